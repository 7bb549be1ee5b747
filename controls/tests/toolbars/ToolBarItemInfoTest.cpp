/*
 * Checks how a tool's record is created, changed, copied, ordered and named in drag text. The
 * helpers build records of a fixed size and of a variable one. A record holds a control size given
 * from outside and calculated sizes that start from it and then change on their own; several tests
 * check when one follows the other. Numbers that are not finite raise a contract error at
 * creation, while the setters leave the record as it was.
 */
#include <qelui/controls/toolbars/ToolBarItemInfo.h>
#include <qelui/testing/ErrorMatchers.h>

#include <gmock/gmock.h>

#include <limits>
#include <set>

namespace qelui::controls {
namespace {

using Info = ToolBarItemInfo;

ToolBarItemInfoPtr Picture(std::uint32_t id, std::int32_t row, std::int32_t column, const RectF& size = {})
{
    return Info::CreatePictureButton(id, row, column, 0, 0, /*active=*/true, L"A", L"B", L"tip",
                                     /*springLoaded=*/false, /*enabled=*/true, size);
}

// The minimum of 50 and the default of 100 lie on either side of the width of 60 used below, so a
// test can tell which of the three a getter answers.
ToolBarItemInfoPtr Variable(const RectF& size)
{
    return Info::CreateCustomControl(9, 0, 0, 0, 0, /*active=*/true, L"A", L"B", L"field", /*enabled=*/true, size,
                                     /*minimumVisibleWidth=*/50, /*variableWidth=*/true, /*defaultButtonWidth=*/100,
                                     /*variableHeight=*/true);
}

TEST(ToolBarItemInfoTest, EmptyControlSizesCalculateAsTheDefaultTool)
{
    // One side that is zero or negative is enough to drop both: 0 by 20 calculates as 44 by 25,
    // not as 44 by 20.
    for (const RectF size : {RectF(), RectF(0, 0, 0, 20), RectF(0, 0, 30, 0), RectF(0, 0, -3, 20)}) {
        const auto info = Picture(1, 0, 0, size);
        EXPECT_EQ(info->GetCalculatedWidth(), 44.0f);
        EXPECT_EQ(info->GetCalculatedHeight(), 25.0f);
    }
    const auto sized = Picture(1, 0, 0, {0, 0, 30, 20});
    EXPECT_EQ(sized->GetCalculatedWidth(), 30.0f);
    EXPECT_EQ(sized->GetCalculatedHeight(), 20.0f);
}

TEST(ToolBarItemInfoTest, CreatorsFillTheirKinds)
{
    const auto picture = Picture(5, 2, -3);
    EXPECT_EQ(picture->GetToolbarItemType(), Info::kPictureButton);
    EXPECT_EQ(picture->GetRow(), 2u);
    EXPECT_EQ(picture->GetColumn(), -3);
    EXPECT_EQ(picture->GetDefaultButtonWidth(), 44.0f);
    EXPECT_FALSE(picture->GetIsVariableWidth());
    EXPECT_FALSE(picture->IsDown());

    const auto custom = Variable({0, 0, 60, 22});
    EXPECT_EQ(custom->GetToolbarItemType(), Info::kCustomControl);
    EXPECT_FALSE(custom->IsSpringLoaded());
    EXPECT_EQ(custom->GetMinimumVisibleWidth(), 50.0f);

    const auto bar = Info::CreateToolBarSpacer(1, 4);
    EXPECT_EQ(bar->GetToolbarItemType(), Info::kSpacer);
    EXPECT_TRUE(bar->IsActiveControl());
    EXPECT_EQ(bar->GetToolTip(), L"TOOLBAR SPACER");
    EXPECT_EQ(bar->GetColumn(), 4);

    const auto palette = Info::CreatePaletteSpacer(3, 7);
    EXPECT_FALSE(palette->IsActiveControl());
    EXPECT_EQ(palette->GetToolTip(), L"PALETTE SPACER");
    EXPECT_EQ(palette->GetPaletteRow(), 3u);
    EXPECT_EQ(palette->GetPaletteColumn(), 7);
    EXPECT_EQ(palette->GetRow(), 0u);
    EXPECT_EQ(palette->GetToolIconNormal(), L"");
}

TEST(ToolBarItemInfoTest, SpacersCountTheirIdsDown)
{
    // Spacer ids come from one counter shared by both creators and TakeSpacerID, which uses up an
    // id as well. Other tests in the same process may have moved the counter, so the checks
    // compare differences: n, then n - 1, then n - 2.
    const auto first = Info::CreateToolBarSpacer(0, 0);
    const auto second = Info::CreatePaletteSpacer(0, 0);
    EXPECT_EQ(second->GetToolID(), first->GetToolID() - 1);
    EXPECT_EQ(Info::TakeSpacerID(), second->GetToolID() - 1);
}

TEST(ToolBarItemInfoTest, SettersIgnoreSizesThatAreNotPositive)
{
    const auto info = Variable({0, 0, 60, 22});
    info->SetCalculatedWidth(0);
    info->SetCalculatedHeight(-2);
    info->SetDefaultButtonWidth(-1);
    info->SetMinimumVisibleWidth(0);
    EXPECT_EQ(info->GetCalculatedWidth(), 60.0f);
    EXPECT_EQ(info->GetCalculatedHeight(), 22.0f);
    EXPECT_EQ(info->GetDefaultButtonWidth(), 100.0f);
    EXPECT_EQ(info->GetMinimumVisibleWidth(), 50.0f);
}

TEST(ToolBarItemInfoTest, NumbersThatALayoutStringCannotCarryAreRefusedOrIgnored)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Infinity would pass a plain test for more than zero, and NaN makes such comparisons false,
    // so both need a check of their own.
    for (const float bad : {kInfinity, -kInfinity, kNaN}) {
        SCOPED_TRACE(bad);
        EXPECT_THAT([&] { Picture(1, 0, 0, {0, 0, bad, 20}); }, qelui::testing::RaisesContractError());
        EXPECT_THAT([&] { Picture(1, 0, 0, {bad, 0, 30, 20}); }, qelui::testing::RaisesContractError());
        EXPECT_THAT(
            [&] {
                Info::CreateCustomControl(9, 0, 0, 0, 0, true, L"A", L"B", L"field", true, {}, bad, true, 100, true);
            },
            qelui::testing::RaisesContractError());
        EXPECT_THAT(
            [&] {
                Info::CreateCustomControl(9, 0, 0, 0, 0, true, L"A", L"B", L"field", true, {}, 50, true, bad, true);
            },
            qelui::testing::RaisesContractError());

        const auto info = Variable({0, 0, 60, 22});
        info->SetMinimumVisibleWidth(bad);
        info->SetDefaultButtonWidth(bad);
        // One bad number rejects the whole rectangle: the good height of 30 is not taken either.
        info->SetControlSize({0, 0, bad, 30});
        info->SetControlSize({bad, 0, 70, 30});
        EXPECT_EQ(info->GetMinimumVisibleWidth(), 50.0f);
        EXPECT_EQ(info->GetDefaultButtonWidth(), 100.0f);
        EXPECT_EQ(info->GetControlSize(/*calculated=*/false), RectF(0, 0, 60, 22));
    }
}

TEST(ToolBarItemInfoTest, ControlSizeOnlyGrowsTheCalculatedSizes)
{
    const auto info = Variable({0, 0, 60, 22});
    // An empty side leaves the old rectangle in place and does not grow the other side; otherwise
    // the calculated height of 30 expected below would be 40.
    info->SetControlSize({0, 0, 0, 40});
    EXPECT_EQ(info->GetControlSize(false), RectF(0, 0, 60, 22));

    info->SetControlSize({0, 0, 80, 30});
    EXPECT_EQ(info->GetCalculatedWidth(), 80.0f);
    EXPECT_EQ(info->GetCalculatedHeight(), 30.0f);
    info->SetControlSize({0, 0, 70, 26});
    EXPECT_EQ(info->GetCalculatedWidth(), 80.0f);
    EXPECT_EQ(info->GetCalculatedHeight(), 30.0f);
    EXPECT_EQ(info->GetControlSize(false), RectF(0, 0, 70, 26));
    EXPECT_EQ(info->GetControlSize(true), RectF(0, 0, 80, 30));

    // A fixed tool answers its control size either way.
    const auto fixed = Picture(1, 0, 0, {0, 0, 30, 20});
    fixed->SetCalculatedWidth(90);
    EXPECT_EQ(fixed->GetControlSize(true), RectF(0, 0, 30, 20));
}

TEST(ToolBarItemInfoTest, CopiesForgetCalculatedSizesButKeepTheRest)
{
    const auto info = Variable({0, 0, 60, 22});
    info->SetCalculatedWidth(120);
    info->AddCycleIcons(L"C", L"D");
    info->SetCycleIndex(1);
    info->SetDown(true);
    info->SetActiveControl(false);

    const Info copy(*info);
    // The count belongs to the object and not to its contents: this copy lives on the stack with
    // no pointer to it, so it starts at 0.
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_EQ(copy.GetCalculatedWidth(), 60.0f);
    EXPECT_EQ(copy.GetCycleIndex(), 1u);
    EXPECT_EQ(copy.GetToolIconNormal(), L"C");
    EXPECT_TRUE(copy.IsDown());
    EXPECT_FALSE(copy.IsActiveControl());

    const auto target = Picture(77, 3, 3);
    *target = *info;
    EXPECT_EQ(target->GetToolID(), 9u);
    EXPECT_EQ(target->GetToolbarItemType(), Info::kCustomControl);
    EXPECT_EQ(target->GetCalculatedWidth(), 60.0f);
    EXPECT_EQ(target->GetRefCount(), 1);

    // Assigning a record to itself must change nothing; treated as a normal copy, the width would
    // fall back to 60.
    info->SetCalculatedWidth(130);
    *info = *info;
    EXPECT_EQ(info->GetCalculatedWidth(), 130.0f);
}

TEST(ToolBarItemInfoTest, CycleIconsFollowTheIndex)
{
    const auto info = Picture(1, 0, 0);
    info->AddCycleIcons(L"C", L"D");
    // The record's own icons are index 0 and the added pair is index 1, so 2 is out of range and
    // is ignored until a second pair is added.
    info->SetCycleIndex(2);
    EXPECT_EQ(info->GetCycleIndex(), 0u);
    EXPECT_EQ(info->GetToolIconNormal(), L"A");
    EXPECT_EQ(info->GetToolIconNormalDark(), L"B");
    info->AddCycleIcons(L"E", L"F");
    info->SetCycleIndex(2);
    EXPECT_EQ(info->GetToolIconNormal(), L"E");
    EXPECT_EQ(info->GetToolIconNormalDark(), L"F");
    EXPECT_EQ(info->GetToolIcons().size(), 3u);
}

TEST(ToolBarItemInfoTest, RecordsOrderByRowThenSignedColumn)
{
    const ToolBarItemInfoCompare less;
    EXPECT_TRUE(less(Picture(1, 0, 9), Picture(2, 1, -5)));
    // Read as unsigned, -5 would become 4294967291 and sort behind 0.
    EXPECT_TRUE(less(Picture(1, 1, -5), Picture(2, 1, 0)));
    EXPECT_FALSE(less(Picture(1, 1, 2), Picture(2, 1, 2)));

    // Tools 1 and 3 share a place: a plain set would drop the second of them, while a multiset
    // keeps both in the order of insertion.
    std::multiset<ToolBarItemInfoPtr, ToolBarItemInfoCompare> set;
    for (const auto& info : {Picture(1, 0, 2), Picture(2, 0, -1), Picture(3, 0, 2)})
        set.insert(info);
    std::vector<std::uint32_t> ids;
    for (const auto& info : set)
        ids.push_back(info->GetToolID());
    EXPECT_THAT(ids, ::testing::ElementsAre(2u, 1u, 3u));
}

TEST(ToolBarItemInfoTest, DragTextNamesToolAndWell)
{
    EXPECT_EQ(MakeToolBarItemDragText(L"Bar", 42), L"42:Bar");
    EXPECT_EQ(MakeToolBarItemDragText(L"Bar", std::numeric_limits<std::uint32_t>::max()), L"4294967295:Bar");

    struct Case {
        const wchar_t* text;
        bool accepted;
        bool read; // whether the id was written
        std::uint32_t id;
    };
    // The second part has to begin with the well's name, so BarX passes for Bar and Ba does not,
    // though its id has been written by then. An id without leading digits reads as 0. An empty
    // third part is tolerated, but a filled one refuses the text, as does a missing id or name.
    const Case cases[] = {
        {L"7:Bar", true, true, 7},    {L"7:BarX", true, true, 7},    {L"7:Ba", false, true, 7},
        {L"7:Bar:", true, true, 7},   {L"7:Bar:x", false, false, 0}, {L"x7:Bar", true, true, 0},
        {L" 12:Bar", true, true, 12}, {L"12::Bar", false, false, 0}, {L":Bar", false, false, 0},
        {L"12:", false, false, 0},    {L"", false, false, 0},
    };
    for (const Case& c : cases) {
        constexpr std::uint32_t kUntouched = 555;
        // No case expects 555, so an id that was written as 0 can be told from one left alone.
        std::uint32_t id = kUntouched;
        EXPECT_EQ(ParseToolBarItemDragText(c.text, L"Bar", id), c.accepted) << c.text;
        EXPECT_EQ(id, c.read ? c.id : kUntouched) << c.text;
    }
}

} // namespace
} // namespace qelui::controls
