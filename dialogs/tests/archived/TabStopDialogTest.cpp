/*
 * Tests a tab stop dialog against a client that keeps its stops in a vector. The dialog reads and
 * changes the stops through the client interface, so a click on the ruler can be checked by
 * looking into the vector afterwards. The other tests cover the justification buttons, which act
 * as one group, and the layout when the window is resized.
 */
#include <qelui/dialogs/archived/UI_TabStopDialog.h>

#include <qelui/testing/UITest.h>

#include <gtest/gtest.h>

namespace qelui::dialogs {
namespace {

using namespace controls;
using namespace qelui::testing;
using Justification = TabStopInfo::JustificationType;

/// The host's stops, in a vector.
struct Stops : TabStopClientInterface {
    TabStopInfo GetTabStop(std::int32_t index) const override { return stops.at(index); }
    // An index equal to the count appends, which is how a new stop arrives. A larger or negative
    // index makes at() throw std::out_of_range.
    void SetTabStop(std::int32_t index, const TabStopInfo& stop) override
    {
        if (index == GetTabStopCount())
            stops.push_back(stop);
        else
            stops.at(index) = stop;
    }
    // The index must name an existing stop, since erase does no range check of its own.
    void RemoveTabStop(std::int32_t index) override { stops.erase(stops.begin() + index); }
    std::int32_t GetTabStopCount() const override { return static_cast<std::int32_t>(stops.size()); }

    std::vector<TabStopInfo> stops{{Justification::Left, 40}};
};

class TabStopDialogTest : public WindowTest {
protected:
    // Declared before the dialog because members are initialised in order and the dialog's
    // initialiser takes the client.
    boost::intrusive_ptr<Stops> mStops = MakeRef<Stops>();
    UI_TabStopDialogPtr mDialog =
        MakeRef<UI_TabStopDialog>(mStops, mManager.GetOSDrawSupplier(), L"Tabs", PointF(40, 40), 0, mWindow.get());

    std::vector<ButtonValue> Values() const
    {
        std::vector<ButtonValue> values;
        for (const auto& button : mDialog->GetJustifyButtons())
            values.push_back(button->GetValue());
        return values;
    }
};

TEST_F(TabStopDialogTest, TheJustificationButtonsAreOneGroupThatIsNeverEmpty)
{
    using enum ButtonValue;
    EXPECT_EQ(Values(), (std::vector{On, Off, Off}));
    mDialog->UI_Show(true);
    PumpUntilSettled();
    InputDriver input(*mDialog, InputRoute::System);
    const auto& buttons = mDialog->GetJustifyButtons();

    input.Click(*buttons[2]);
    EXPECT_EQ(Values(), (std::vector{Off, Off, On}));
    input.Click(*buttons[2]); // Clicking the pressed button leaves it down.
    EXPECT_EQ(Values(), (std::vector{Off, Off, On}));
    EXPECT_EQ(mDialog->GetSelectedJustification(), Justification::Right);

    // A new stop on the ruler takes the chosen justification, at the end of the client's list.
    input.Click(*mDialog->GetRuler(), {150, 5});
    // The client began with one stop, so the new one must be at index 1, and the next line may
    // index it only if it is there.
    ASSERT_EQ(mStops->stops.size(), 2u);
    EXPECT_EQ(mStops->stops[1].justification, Justification::Right);

    input.Click(*buttons[1]);
    EXPECT_EQ(Values(), (std::vector{Off, On, Off}));
    mDialog->UI_Show(false);
}

TEST_F(TabStopDialogTest, TheWindowResizesOnlyAcrossAndTheRulerAndButtonsFollow)
{
    // Minimum and maximum share the height of 149, which is what fixes the height while the width
    // may range from 215 to 16000.
    EXPECT_EQ(mDialog->GetMinimumSize(), PointF(215, 149));
    EXPECT_EQ(mDialog->GetMaximumSize(), PointF(16000, 149));
    const RectF ruler = mDialog->GetRuler()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF ok = mDialog->GetOKButton()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF cancel = mDialog->GetCancelButton()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF left = mDialog->GetJustifyButtons()[0]->UI_GetLocalRectF(/*inParent=*/true);

    Rect32 window = mDialog->UI_GetGlobalStructureRect();
    window.width += 100;
    window.height += 60; // The height cannot change.
    mDialog->UI_SetGlobalStructureRect(window);
    const RectF content = mDialog->GetDialogViewContainer()->UI_GetLocalRectF();
    EXPECT_EQ(content.height, 149);
    // The content began 350 wide and takes the whole 100 that the window gained. The ruler widens
    // by it, OK and Cancel move by it, and the first justification button stays put.
    EXPECT_EQ(content.width, 450);
    EXPECT_EQ(mDialog->GetRuler()->UI_GetLocalRectF(/*inParent=*/true),
              RectF(ruler.x, ruler.y, ruler.width + 100, ruler.height));
    EXPECT_EQ(mDialog->GetOKButton()->UI_GetLocalRectF(/*inParent=*/true),
              RectF(ok.x + 100, ok.y, ok.width, ok.height));
    EXPECT_EQ(mDialog->GetCancelButton()->UI_GetLocalRectF(/*inParent=*/true),
              RectF(cancel.x + 100, cancel.y, cancel.width, cancel.height));
    EXPECT_EQ(mDialog->GetJustifyButtons()[0]->UI_GetLocalRectF(/*inParent=*/true), left);

    // Far below the minimum, so the content must stop at 215. The limit applies to the content's
    // width, not to the window's outer frame.
    window.width = 50;
    mDialog->UI_SetGlobalStructureRect(window);
    EXPECT_EQ(mDialog->GetDialogViewContainer()->UI_GetLocalRectF().width, 215);
}

TEST_F(TabStopDialogTest, TheRulerUsesTheClientAndItsZoom)
{
    EXPECT_EQ(mDialog->GetRuler()->GetJustificationPopupWindow()->GetOwner(),
              static_cast<ui::UI_Window*>(mDialog.get()));
    // Stops does not override GetZoom, so this reads the interface's default of 1.
    EXPECT_EQ(mStops->GetZoom(), 1);
}

} // namespace
} // namespace qelui::dialogs
