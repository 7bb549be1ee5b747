// The tabs page worked with real input through the system.

#include "frame/GalleryWindow.h"

#include <qelui/controls/tabs/UI_TabContainer.h>
#include <qelui/controls/tabs/UI_TabWell.h>
#include <qelui/testing/FindNodes.h>
#include <qelui/testing/UITest.h>

#include <gtest/gtest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

// Works the page's tabs by hit-testing real clicks and wheel turns, then polls for each result.
class TabsPageInputTest : public UITest {
protected:
    TabsPageInputTest()
    {
        mWindow->UI_Show(true);
        mWindow->UI_Activate();
        mWindow->OpenPage(*gallery::PageEntry::Find(L"tabs"));
        // The page must be open before its nodes are collected. The walk also goes into the
        // containers, so mWells holds the containers' own wells besides the free-standing ones.
        CollectNodes(mWindow->GetPage(), mContainers);
        CollectNodes(mWindow->GetPage(), mWells);
    }
    // Runs before the window member is released, so a capture left by a failed assertion is
    // cancelled while its window still lives.
    ~TabsPageInputTest() override { mManager.EndActiveCaptures(/*cancel=*/true); }

    boost::intrusive_ptr<gallery::GalleryWindow> mWindow = MakeRef<gallery::GalleryWindow>();
    std::vector<UI_TabContainer*> mContainers;
    std::vector<UI_TabWell*> mWells;
};

TEST_F(TabsPageInputTest, ClicksShowPagesAndTheWheelAndCloseBoxesWorkTheWell)
{
    ASSERT_GE(mContainers.size(), 2u);
    InputDriver user(*mWindow, InputRoute::System);

    UI_TabContainer& many = *mContainers.front();
    ASSERT_EQ(many.GetTabCount(), 12u);
    // Twelve tabs have the indexes 0 to 11, so the last one starts in front and the click on tab
    // 10 has to change something.
    EXPECT_EQ(many.GetFrontTabIndex(), 11u);
    UI_TabWell& manyWell = *many.GetTabWell();
    const UI_TabItem& previous = *manyWell.GetTabItem(10);
    user.Click(previous, {6, 8});
    EXPECT_TRUE(PumpUntil([&] { return many.GetFrontTabIndex() == 10; }));
    EXPECT_TRUE(many.GetTabView(10)->UI_IsShown());
    EXPECT_FALSE(many.GetTabView(11)->UI_IsShown());

    // The well with a flyout is the first well that is not a container's.
    UI_TabWell* panels = nullptr;
    for (UI_TabWell* well : mWells) {
        if (!dynamic_cast<UI_TabContainer*>(well->UI_GetParentNode()) && well->GetTabCount() > 3) {
            panels = well;
            break;
        }
    }
    ASSERT_TRUE(panels);
    const std::int64_t front = panels->GetFrontmost();
    user.MoveTo(*panels->GetTabItem(0), {6, 8});
    // A negative notch is towards the user and steps back one tab, so the front index must start
    // above 0.
    user.Wheel(-1);
    EXPECT_TRUE(PumpUntil([&] { return panels->GetFrontmost() == front - 1; }));

    const std::size_t count = panels->GetTabCount();
    // The front tab is the one closed, so the well has to choose another. The reference is not
    // used after the click, which may end the tab's life.
    UI_TabItem& closing = *panels->GetTabItem(static_cast<std::size_t>(panels->GetFrontmost()));
    user.Click(*closing.ChildGet(1));
    EXPECT_TRUE(PumpUntil([&] { return panels->GetTabCount() == count - 1; }));
    EXPECT_TRUE(panels->FrontmostIsValid());
}

} // namespace
} // namespace qelui::controls
