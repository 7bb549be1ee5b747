#include <qelui/controls/toolbars/ToolBarPopupWindow.h>
#include <qelui/controls/toolbars/UI_ToolBar.h>
#include <qelui/testing/ControlTest.h>

#include <boost/any.hpp>
#include <boost/numeric/conversion/cast.hpp>

#include <limits>
#include <stdexcept>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using ::testing::ElementsAre;
using Info = ToolBarItemInfo;

class ToolBarLayoutStringTest : public ControlTest {
protected:
    ToolBarLayoutStringTest() { mBar = mWindow->Add<UI_ToolBar>({0, 0, 400, 29}, L"Bar"); }
    ~ToolBarLayoutStringTest() override
    {
        mBar->PrepareForDeletion();
        mWindow->ChildRemove(mBar);
    }

    /// A picture tool, a custom tool with every size rule, a spacer and a palette tool with cycle icons.
    static ToolBarItemInfoList Sample()
    {
        auto cycling = Info::CreatePictureButton(4, 0, 2, 1, 3, /*active=*/false, L"A", L"B", L"Cycle", true, true,
                                                 {0, 0, 30, 25});
        cycling->AddCycleIcons(L"C", L"D");
        cycling->AddCycleIcons(L"E", L"F");
        return {Info::CreatePictureButton(1, 0, -3, 0, 0, true, L"Play", L"Play_D", L"Play \u00e9", true, true,
                                          {1, 2, 30, 25}),
                Info::CreateCustomControl(2, 0, 0, 0, 1, true, L"Field", L"", L"Zoom", true, {0, 0, 60, 25}, 60,
                                          /*variableWidth=*/true, 120, /*variableHeight=*/true),
                Info::CreateToolBarSpacer(0, 1), std::move(cycling)};
    }

    std::size_t ItemNodes() const { return mBar->GetWell()->ChildSize(); }

    UI_ToolBarPtr mBar;
};

TEST_F(ToolBarLayoutStringTest, ALayoutReadsBackAsItWasWritten)
{
    mBar->AddToolBarItems(Sample(), /*replace=*/true);
    mBar->SetDownState(1, true);
    StdString text;
    mBar->SerializeOutToString(text);

    const auto other = mWindow->Add<UI_ToolBar>({0, 40, 400, 29}, L"Bar");
    other->SerializeInFromString(text, /*replace=*/true);
    const ToolBarItemInfoList& read = other->GetToolBarItems();
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0]->GetToolID(), 1u);
    EXPECT_EQ(read[0]->GetColumn(), -3);
    EXPECT_EQ(read[0]->GetToolTip(), L"Play \u00e9");
    EXPECT_EQ(read[0]->GetControlSize(false), RectF(1, 2, 30, 25));
    EXPECT_FALSE(read[0]->IsDown()) << "down states are not saved";
    EXPECT_TRUE(read[0]->IsSpringLoaded());

    EXPECT_EQ(read[1]->GetToolbarItemType(), Info::kCustomControl);
    EXPECT_TRUE(read[1]->GetIsVariableWidth());
    EXPECT_TRUE(read[1]->GetIsVariableHeight());
    EXPECT_EQ(read[1]->GetMinimumVisibleWidth(), 60);
    EXPECT_EQ(read[1]->GetDefaultButtonWidth(), 120);

    EXPECT_EQ(read[2]->GetToolbarItemType(), Info::kSpacer);
    EXPECT_TRUE(read[2]->IsActiveControl());
    EXPECT_EQ(read[2]->GetColumn(), 1);
    EXPECT_NE(read[2]->GetToolID(), mBar->GetToolBarItems()[2]->GetToolID()) << "a spacer gets a fresh id";

    EXPECT_FALSE(read[3]->IsActiveControl());
    EXPECT_EQ(read[3]->GetPaletteRow(), 1u);
    EXPECT_EQ(read[3]->GetPaletteColumn(), 3);
    EXPECT_EQ(read[3]->GetToolIcons(), (Info::ToolIconList{{L"A", L"B"}, {L"C", L"D"}, {L"E", L"F"}}));
    EXPECT_EQ(read[3]->GetCycleIndex(), 0u);
    EXPECT_EQ(other->GetWell()->ChildSize(), 3u);

    // Appending: the same tools once more.
    other->SerializeInFromString(text, /*replace=*/false);
    EXPECT_EQ(other->GetToolBarItems().size(), 8u);
    other->SerializeInFromString(R"({"mToolBarItemsInfo":[]})", /*replace=*/true);
    EXPECT_TRUE(other->GetToolBarItems().empty());
    other->SerializeOutToString(text);
    EXPECT_EQ(text, R"({"mToolBarItemsInfo":[]})");
    other->PrepareForDeletion();
    mWindow->ChildRemove(other);
}

TEST_F(ToolBarLayoutStringTest, OlderKeysAndPictureRulesAreRead)
{
    mBar->SerializeInFromString(
        R"({"mToolBarItemsInfo":[
            {"mToolID":7,"mIsSpacer":true,"mActiveControl":false,"mPaletteRow":2,"mPaletteColumn":5,"mToolIcons":[]},
            {"mToolID":8,"mToolIconsNormal":"Old","mToolIconsDarkNormal":"Old_D","mActiveControl":true,
             "mToolIcons":[{"mNormal":"New"}]},
            {"mToolID":9,"mItemType":1,"mActiveControl":true,"mColumn":1,"mToolIcons":[{"mNormal":"P"}],
             "mVariableWidth":true,"mMinimumVisibleWidth":80,"mDefaultButtonWidth":90},
            {"mToolID":10,"mItemType":2,"mToolIcons":[{}]},
            {"mToolID":11,"mItemType":7,"mToolIcons":[{}]}]})",
        /*replace=*/true);
    const ToolBarItemInfoList& read = mBar->GetToolBarItems();
    ASSERT_EQ(read.size(), 4u) << "an item of an unknown type is skipped";
    EXPECT_EQ(read[0]->GetToolbarItemType(), Info::kSpacer);
    EXPECT_EQ(read[0]->GetPaletteRow(), 2u);
    EXPECT_EQ(read[0]->GetPaletteColumn(), 5);
    EXPECT_EQ(read[1]->GetToolIcons(), (Info::ToolIconList{{L"Old", L"Old_D"}}));
    EXPECT_EQ(read[1]->GetToolbarItemType(), Info::kPictureButton);
    // A picture tool takes the factory's size rules, whatever the string says.
    EXPECT_FALSE(read[2]->GetIsVariableWidth());
    EXPECT_EQ(read[2]->GetDefaultButtonWidth(), 44);
    EXPECT_EQ(read[3]->GetDefaultButtonWidth(), 44);
}

TEST_F(ToolBarLayoutStringTest, ADamagedLayoutLeavesTheBarAsItWas)
{
    enum class Raises { BadCast, OutOfRange, NumberTooLarge };
    struct Case {
        const char* text;
        Raises raises;
    };
    const std::vector<Case> cases = {
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mToolIcons":[{}]},{"mToolID":6,"mToolIc)", Raises::BadCast},
        {"", Raises::BadCast},
        {"null", Raises::BadCast},
        {"[1, 2]", Raises::BadCast},
        {R"({"other":[]})", Raises::BadCast},
        {R"({"mToolBarItemsInfo":{}})", Raises::BadCast},
        {R"({"mToolBarItemsInfo":null})", Raises::BadCast},
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mToolIcons":[{}]}, 3]})", Raises::BadCast},
        {R"({"mToolBarItemsInfo":[{"mToolID":1.5,"mToolIcons":[{}]}]})", Raises::BadCast},
        {R"({"mToolBarItemsInfo":[{"mToolID":"5","mToolIcons":[{}]}]})", Raises::BadCast},
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mActiveControl":1,"mToolIcons":[{}]}]})", Raises::BadCast},
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mToolTip":null,"mToolIcons":[{}]}]})", Raises::BadCast},
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mControlSize":{"size":{"x":"wide"}},"mToolIcons":[{}]}]})",
         Raises::BadCast},
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mToolIcons":[3]}]})", Raises::BadCast},
        {R"({"mToolBarItemsInfo":[{"mToolID":5}]})", Raises::BadCast},
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mToolIcons":[]}]})", Raises::OutOfRange},
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mItemType":2,"mMinimumVisibleWidth":1e999,"mToolIcons":[{}]}]})",
         Raises::NumberTooLarge},
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mItemType":2,"mDefaultButtonWidth":1e999,"mToolIcons":[{}]}]})",
         Raises::NumberTooLarge},
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mDefaultButtonWidth":-1e999,"mToolIcons":[{}]}]})",
         Raises::NumberTooLarge},
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mControlSize":{"size":{"x":1e999}},"mToolIcons":[{}]}]})",
         Raises::NumberTooLarge},
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mControlSize":{"topleft":{"y":-1e300}},"mToolIcons":[{}]}]})",
         Raises::NumberTooLarge},
        {R"({"mToolBarItemsInfo":[{"mToolID":5,"mToolIcons":[{}]},
            {"mToolID":6,"mItemType":2,"mMinimumVisibleWidth":3.5e38,"mToolIcons":[{}]}]})",
         Raises::NumberTooLarge},
    };
    mBar->AddToolBarItems(Sample(), /*replace=*/true);
    StdString before;
    mBar->SerializeOutToString(before);
    const std::size_t nodes = ItemNodes();
    for (const Case& c : cases) {
        for (const bool replace : {true, false}) {
            switch (c.raises) {
            case Raises::BadCast:
                EXPECT_THROW(mBar->SerializeInFromString(c.text, replace), boost::bad_any_cast) << c.text;
                break;
            case Raises::OutOfRange:
                EXPECT_THROW(mBar->SerializeInFromString(c.text, replace), std::out_of_range) << c.text;
                break;
            case Raises::NumberTooLarge:
                EXPECT_THROW(mBar->SerializeInFromString(c.text, replace), boost::numeric::bad_numeric_cast) << c.text;
                break;
            }
            StdString after;
            mBar->SerializeOutToString(after);
            EXPECT_EQ(after, before) << c.text;
            EXPECT_EQ(ItemNodes(), nodes) << c.text;
        }
    }
}

TEST_F(ToolBarLayoutStringTest, ValuesAtTheEndsOfTheirRangesLoadAndLayOut)
{
    mBar->SetMaxRows(2);
    mBar->SerializeInFromString(
        R"({"mToolBarItemsInfo":[
            {"mToolID":1,"mActiveControl":true,"mColumn":-2147483648,"mToolIcons":[{}]},
            {"mToolID":2,"mActiveControl":true,"mColumn":2147483647,"mToolIcons":[{}]},
            {"mToolID":3,"mActiveControl":true,"mRow":4294967295,"mToolIcons":[{}]},
            {"mToolID":4,"mActiveControl":true,"mRow":18446744073709551615,"mColumn":-1,"mToolIcons":[{}]},
            {"mToolID":5,"mItemType":2,"mActiveControl":true,"mVariableWidth":true,"mColumn":1,
             "mMinimumVisibleWidth":3.4e38,"mDefaultButtonWidth":3.4028234663852886e38,"mToolIcons":[{}],
             "mControlSize":{"topleft":{"x":-3.4e38},"size":{"x":3.4e38,"y":1e30}}},
            {"mToolID":6,"mActiveControl":false,"mPaletteRow":4294967295,"mPaletteColumn":2147483647,
             "mToolIcons":[{}]}]})",
        /*replace=*/true);
    ASSERT_EQ(mBar->GetToolBarItems().size(), 6u);
    EXPECT_EQ(mBar->GetToolBarItem(3)->GetRow(), 4294967295u);
    EXPECT_EQ(mBar->GetToolBarItem(2)->GetColumn(), INT32_MAX);
    mBar->UI_SetLocalRectF({0, 0, 300, 29});
    mBar->ShowButtonEditor();
    ASSERT_TRUE(mBar->IsButtonEditorOpen());
    const Point32 size = mBar->GetPopupWindow()->GetPreferredSize();
    EXPECT_EQ(size, Point32(32767, 32767));
    mBar->ClosePopupWindow();
    EXPECT_GE(mBar->GetNumRows(), 1u);

    // What the bar writes reads back, and is written again the same.
    StdString written;
    mBar->SerializeOutToString(written);
    const auto other = mWindow->Add<UI_ToolBar>({0, 40, 400, 29}, L"Bar");
    other->SerializeInFromString(written, /*replace=*/true);
    StdString rewritten;
    other->SerializeOutToString(rewritten);
    EXPECT_EQ(rewritten, written);
    EXPECT_EQ(other->GetToolBarItem(5)->GetDefaultButtonWidth(), std::numeric_limits<float>::max());
    other->PrepareForDeletion();
    mWindow->ChildRemove(other);
}

} // namespace
} // namespace qelui::controls
