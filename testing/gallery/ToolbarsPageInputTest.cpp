// The tool bars page worked with real input through the system.

#include "GalleryPageTest.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/toolbars/ToolBarPopupWindow.h>
#include <qelui/controls/toolbars/UI_ButtonBar.h>
#include <qelui/controls/toolbars/UI_ToolBar.h>
#include <qelui/testing/InputDriver.h>
#include <qelui/testing/RealDrag.h>

#include <gtest/gtest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

// Clicks, drags and keys on the tool bars page. The bars and button bars are borrowed from the
// page in tree order, and the tests address them by that position.
class ToolbarsPageInputTest : public GalleryPageTest {
protected:
    ToolbarsPageInputTest() : GalleryPageTest(L"toolbars")
    {
        mBars = FindOnPage<UI_ToolBar>();
        mButtonBars = FindOnPage<UI_ButtonBar>();
    }

    // Looks only at direct children and answers the first match, or null when no tool there has
    // the id. The parent may be a bar's well or the editor's palette.
    static ToolBarItem* ItemOf(const UI_Node& parent, std::uint32_t tool)
    {
        for (const UI_NodePtr& child : parent.Children())
            if (auto* item = dynamic_cast<ToolBarItem*>(child.get()); item && item->GetToolID() == tool)
                return item;
        return nullptr;
    }

    /// The tools on the bar with their columns; a spacer, whose id is new in each bar, counts as 0.
    static std::vector<std::pair<std::uint32_t, std::int32_t>> ActiveTools(const UI_ToolBar& bar)
    {
        std::vector<std::pair<std::uint32_t, std::int32_t>> tools;
        // Tools that are not active are left out, so comparing two lists compares what stands on
        // the bars and in which column, not what else they could offer.
        for (const auto& info : bar.GetToolBarItems())
            if (info->IsActiveControl())
                tools.emplace_back(info->GetToolbarItemType() == ToolBarItemInfo::kSpacer ? 0 : info->GetToolID(),
                                   info->GetColumn());
        return tools;
    }

    std::vector<UI_ToolBar*> mBars;
    std::vector<UI_ButtonBar*> mButtonBars;
};

// Tool ids as the page gives them to its first bar.
constexpr std::uint32_t kPencil = 1, kZoom = 4, kStop = 7;

TEST_F(ToolbarsPageInputTest, ToolsClickAndTheEditorTakesAToolFromItsPalette)
{
    ASSERT_GE(mBars.size(), 3u);
    UI_ToolBar& bar = *mBars.front();
    InputDriver user(*mWindow, InputRoute::System);
    auto* pencil = dynamic_cast<PictureToolBarItem*>(ItemOf(*bar.GetWell(), kPencil));
    ASSERT_TRUE(pencil);
    user.Click(*pencil->GetPictureButton());
    EXPECT_TRUE(PumpUntil([&] { return mWindow->GetStatus() == L"Centred: Pencil"; })) << mWindow->GetStatus();
    // A disabled tool reports nothing.
    user.Click(*ItemOf(*bar.GetWell(), kStop));
    // That nothing happens cannot be polled for, so the test gives a wrong report a fixed time to
    // arrive and then looks for the old text.
    PumpFor(Milliseconds(100));
    EXPECT_EQ(mWindow->GetStatus(), L"Centred: Pencil");

    user.Click(*bar.GetPlusButton());
    // An assertion rather than an expectation, because the popup window and its palette are used
    // right below.
    ASSERT_TRUE(PumpUntil([&] { return bar.IsButtonEditorOpen(); }));
    EXPECT_TRUE(mBars[1]->UI_IsDisabled()) << "the rest of the window waits for the editor";
    ToolBarPopupWindow& editor = *bar.GetPopupWindow();
    const ToolBarItem* palette = ItemOf(*editor.GetPalette(), kZoom);
    ASSERT_TRUE(palette);

    // The palette's Zoom tool, dropped at the right end of the bar.
    const RectF well = bar.GetWell()->UI_GetLocalRectF();
    bool dropped = false;
    {
        const RealDrag drag(Point32(palette->UI_LocalToGlobalF(palette->UI_GetLocalRectF().Center())),
                            Point32(bar.GetWell()->UI_LocalToGlobalF(PointF(well.width - 20, 12))));
        // Waits for both the release and the tool's new state, so that no later click starts while
        // the drag still holds the button.
        dropped = PumpUntil([&] { return drag.IsReleased() && bar.GetToolBarItem(kZoom)->IsActiveControl(); });
    }
    EXPECT_TRUE(dropped);
    // The item information has already changed; this checks that the well also holds a node for
    // the tool.
    ASSERT_TRUE(ItemOf(*bar.GetWell(), kZoom));

    user.Click(*editor.GetOKButton());
    ASSERT_TRUE(PumpUntil([&] { return !bar.IsButtonEditorOpen(); }));
    EXPECT_FALSE(mBars[1]->UI_IsDisabled());
    EXPECT_FALSE(bar.IsToolEnabled(kStop)) << "disabled again after the editor";
    // Only the start of the status is compared, and the whole text is printed if it differs.
    EXPECT_TRUE(mWindow->GetStatus().starts_with(L"Centred: editor closed")) << mWindow->GetStatus();

    // The layout string gives another bar the same tools.
    StdString layout;
    bar.SerializeOutToString(layout);
    // The copy starts without the first bar's tools, so an equal list can only come from the
    // layout string.
    const auto copy = MakeRef<UI_ToolBar>(L"Copy");
    copy->SerializeInFromString(layout, /*replace=*/true);
    EXPECT_EQ(ActiveTools(*copy), ActiveTools(bar));
}

TEST_F(ToolbarsPageInputTest, ANarrowWindowMovesToolsIntoTheChevron)
{
    ASSERT_FALSE(mBars.empty());
    UI_ToolBar& bar = *mBars.front();
    // The chevron has to be hidden at first, or the wait after the narrowing would succeed without
    // any change.
    EXPECT_FALSE(bar.GetChevronPopup()->UI_IsShown());
    const Rect32 frame = mWindow->UI_GetGlobalStructureRect();
    // Takes 600 off the width and keeps the corner: a frame 1000 wide becomes 400. The saved frame
    // is put back below to show that the tools return from the chevron.
    mWindow->UI_SetGlobalStructureRect({frame.x, frame.y, frame.width - 600, frame.height});
    EXPECT_TRUE(PumpUntil([&] { return bar.GetChevronPopup()->UI_IsShown(); }));
    EXPECT_GT(bar.GetChevronPopup()->Size(), 0u);
    mWindow->UI_SetGlobalStructureRect(frame);
    EXPECT_TRUE(PumpUntil([&] { return !bar.GetChevronPopup()->UI_IsShown(); }));
}

TEST_F(ToolbarsPageInputTest, ButtonBarsKeepOneSegmentDown)
{
    ASSERT_GE(mButtonBars.size(), 2u);
    UI_ButtonBar& texts = *mButtonBars.front();
    InputDriver user(*mWindow, InputRoute::System);
    // Each entry pairs a button with the value that the bar reports while that button is down; the
    // first one stands for 1.
    user.Click(*texts.GetButtons()[0].first);
    EXPECT_TRUE(PumpUntil([&] { return texts.GetValue() == 1; }));
    // Right passes over the disabled Month.
    user.PressKey(Key::Right);
    // Two presses lead from value 1 to 4, because one of the values between belongs to the
    // disabled button.
    user.PressKey(Key::Right);
    EXPECT_TRUE(PumpUntil([&] { return texts.GetValue() == 4; })) << texts.GetValue();
    int down = 0;
    // The bar's value names one button only, so the buttons are counted themselves to find another
    // that stayed down.
    for (const auto& [button, value] : texts.GetButtons())
        down += button->GetValue() == ButtonValue::On ? 1 : 0;
    EXPECT_EQ(down, 1);

    UI_ButtonBar& pictures = *mButtonBars[1];
    user.Click(*pictures.GetButtons()[1].first);
    EXPECT_TRUE(PumpUntil([&] { return pictures.GetValue() == 2; }));
    // The button at index 1 has the value 2; the one before it must not stay down beside it.
    EXPECT_EQ(pictures.GetButtons()[0].first->GetValue(), ButtonValue::Off);
}

} // namespace
} // namespace qelui::controls
