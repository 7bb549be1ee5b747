/*
 * Tests two containers that show one page at a time: one picks the page by a row of tabs, the
 * other by a list of names. Pages are made without a parent and handed to AddTab, which brings the
 * new page to the front and hides the others. From then on a click on a tab or name, or a call
 * such as DisplayTab, changes the page. The last tests keep the tab row or the list alive after
 * its container is released and then change the selection.
 */
#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/controls/tabs/TabColors.h>
#include <qelui/controls/tabs/UI_PanelContainer.h>
#include <qelui/controls/tabs/UI_TabContainer.h>
#include <qelui/controls/tabs/UI_TabWell.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/PainterCheck.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using ::testing::ElementsAre;

// The frame matters to the panel container, which sizes itself from its pages. The tab container
// gives its pages their size, so its tests leave the frame empty.
UI_TabViewPtr MakePage(const wchar_t* name, const RectF& frame = {})
{
    auto page = MakeRef<UI_TabView>();
    page->SetName(name);
    page->UI_SetLocalRectF(frame);
    return page;
}

RectF Frame(const ui::UI_Node& node)
{
    return node.UI_GetLocalRectF(/*inParent=*/true);
}

class TabContainerTest : public ControlTest {
protected:
    // Gives one flag per tab, in tab order, so a single comparison shows both that the right page
    // is visible and that the others are hidden.
    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (std::size_t i = 0; i < mTabs->GetTabCount(); ++i)
            shown.push_back(mTabs->GetTabView(i)->UI_IsShown());
        return shown;
    }

    boost::intrusive_ptr<UI_TabContainer> mTabs = mWindow->Add<UI_TabContainer>({0, 0, 300, 200});
};

// The border takes one pixel at the left, right and bottom, leaving 298 of the 300 pixels of
// width. The well takes the top 21 rows, and the pages the 200 - 21 - 1 = 178 below it. An index
// past the last tab gives null, not an error.
TEST_F(TabContainerTest, TheWellAndThePagesFillTheBorderedArea)
{
    mTabs->AddTab(MakePage(L"One"));
    EXPECT_EQ(Frame(*mTabs->GetTabWell()), RectF(1, 0, 298, 21));
    EXPECT_EQ(Frame(*mTabs->GetTabViewContainer()), RectF(1, 21, 298, 178));
    EXPECT_EQ(Frame(*mTabs->GetTabView(0)), RectF(0, 0, 298, 178));
    EXPECT_EQ(mTabs->GetTabView(1), nullptr);

    // Never read, but it has to be alive while painting: it makes the default theme paint colours
    // that GetColorId can turn back into ids.
    const ScColorIdDefaultTheme ids;
    const std::vector<DrawCall> fills = Paint(*mTabs).GetCalls(DrawKind::Fill);
    ASSERT_GE(fills.size(), 3u);
    // Left, right and bottom strips, in the free column and row around the pages.
    EXPECT_EQ(fills[0].bounds, RectF(0, 20, 1, 180));
    EXPECT_EQ(fills[1].bounds, RectF(299, 20, 1, 180));
    EXPECT_EQ(fills[2].bounds, RectF(0, 199, 300, 1));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetColorId(fills[i].color), kTabOutlineQuiet);
}

TEST_F(TabContainerTest, OnlyThePageOfTheFrontTabShows)
{
    for (const wchar_t* name : {L"One", L"Two", L"Three"})
        mTabs->AddTab(MakePage(name));
    EXPECT_THAT(Shown(), ElementsAre(false, false, true));
    EXPECT_EQ(mTabs->GetFrontTabIndex(), 2u);

    mInput.Click(*mTabs->GetTabWell()->GetTabItem(0));
    EXPECT_THAT(Shown(), ElementsAre(true, false, false));
    EXPECT_EQ(mTabs->GetFocusedTabView(), mTabs->GetTabView(0));

    // The new page goes in at index 1 and becomes the front tab, while the pages behind it move up
    // by one. The page that was showing, at index 0, is hidden.
    mTabs->AddTab(MakePage(L"Inserted"), 1);
    EXPECT_THAT(Shown(), ElementsAre(false, true, false, false));
    EXPECT_EQ(mTabs->GetTabWell()->GetTabItem(1)->GetText(), L"Inserted");
}

TEST_F(TabContainerTest, ARefusedClickKeepsTheOldPageAndTheFocus)
{
    mTabs->AddTab(MakePage(L"One"));
    mTabs->AddTab(MakePage(L"Two"));
    ASSERT_TRUE(mTabs->GetTabView(1)->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic));
    std::vector<std::uint64_t> asked;
    // The callback is asked before anything changes, with the index of the clicked tab, and
    // returning false refuses the click. It must be asked exactly once, and the page at index 1
    // stays in front.
    mTabs->SetRequestTabClickedNotify(
        MakeSharedFunction<bool(const boost::intrusive_ptr<UI_TabContainer>&, std::uint64_t)>(
            [&](const boost::intrusive_ptr<UI_TabContainer>& container, std::uint64_t index) {
                EXPECT_EQ(container, mTabs);
                asked.push_back(index);
                return false;
            }));
    mInput.Click(*mTabs->GetTabWell()->GetTabItem(0));
    EXPECT_THAT(asked, ElementsAre(0u));
    EXPECT_THAT(Shown(), ElementsAre(false, true));
    EXPECT_EQ(mTabs->GetFocusedTabView(), mTabs->GetTabView(1));
}

// The keyboard focus is on the page, not on the container itself, yet the container's border
// changes colour. The first fill is the border's left strip. Setting the page as the focused view
// again must leave the focus where it is.
TEST_F(TabContainerTest, AFocusedContainerDrawsItsBorderInTheFocusColour)
{
    mTabs->AddTab(MakePage(L"One"));
    ASSERT_TRUE(mTabs->GetTabView(0)->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic));
    const ScColorIdDefaultTheme ids;
    const std::vector<DrawCall> fills = Paint(*mTabs).GetCalls(DrawKind::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(GetColorId(fills[0].color), kTabOutlineFocused);
    mTabs->SetFocusedTabView(mTabs->GetTabView(0));
    EXPECT_EQ(ui::UI_Node::UI_GetKeyboardFocusLeafNode(), mTabs->GetTabView(0));
}

// A failed AddTab leaves no trace: the count stays 0. An index is bad once it lies beyond the end,
// as 3 does in an empty container. With no tabs the front index is the largest 64-bit value, so
// callers must test for it before using it as an index.
TEST_F(TabContainerTest, BadPagesAndIndexesRaiseTheContractError)
{
    EXPECT_THAT([&] { mTabs->AddTab(nullptr); }, RaisesContractError());
    EXPECT_THAT([&] { mTabs->AddTab(MakePage(L"Far"), 3); }, RaisesContractError());
    EXPECT_EQ(mTabs->GetTabCount(), 0u);
    EXPECT_EQ(mTabs->GetFrontTabIndex(), std::numeric_limits<std::uint64_t>::max());
}

class PanelContainerTest : public ControlTest {
protected:
    boost::intrusive_ptr<UI_PanelContainer> mPanels = mWindow->Add<UI_PanelContainer>({30, 40, 10, 10});
};

// The width is the list's 150 plus the widest page's 400, and the height is the tallest page's
// 350; the corner stays at 30, 40. The first page is stretched from 300 to 350 high even though it
// is hidden by then.
TEST_F(PanelContainerTest, TheContainerTakesTheSizeOfItsPagesAndTheListWhereItStands)
{
    mPanels->AddTab(MakePage(L"Large", {0, 0, 400, 300}));
    mPanels->AddTab(MakePage(L"Tall", {0, 0, 200, 350}));
    EXPECT_EQ(Frame(*mPanels), RectF(30, 40, 550, 350));
    EXPECT_EQ(mPanels->GetListRect(), RectF(0, 0, 150, 350));
    EXPECT_EQ(mPanels->GetTabViewRect(), RectF(150, 0, 400, 350));
    auto& pages = *mPanels->GetTabViewContainer();
    EXPECT_EQ(Frame(*pages.ChildGet(0)), RectF(0, 0, 400, 350));
    EXPECT_FALSE(pages.ChildGet(0)->UI_IsShown());
    EXPECT_TRUE(pages.ChildGet(1)->UI_IsShown());
    EXPECT_GT(mPanels->GetRecommendedSelectionControlSize().x, UI_PanelContainer::kNameMargin);
}

TEST_F(PanelContainerTest, AClickOnANameShowsThatPageAlone)
{
    for (const wchar_t* name : {L"One", L"Two", L"Three"})
        mPanels->AddTab(MakePage(name, {0, 0, 200, 120}));
    auto& pages = *mPanels->GetTabViewContainer();
    UI_ListBox& list = *mPanels->GetList();
    ASSERT_EQ(list.CountItems(), 3u);
    mInput.Click(*list.GetItem(0));
    EXPECT_EQ(mPanels->GetSelectedListItemIndex(), 0u);
    EXPECT_TRUE(pages.ChildGet(0)->UI_IsShown());
    EXPECT_FALSE(pages.ChildGet(1)->UI_IsShown());
    EXPECT_FALSE(pages.ChildGet(2)->UI_IsShown());
    // Changing the page from code must hide the page chosen by the click, just as a click on
    // another name would.
    mPanels->DisplayTab(2);
    EXPECT_FALSE(pages.ChildGet(0)->UI_IsShown());
    EXPECT_TRUE(pages.ChildGet(2)->UI_IsShown());
}

} // namespace
} // namespace qelui::controls

namespace qelui::controls {
namespace {

using namespace qelui::testing;

TEST_F(TabContainerTest, AWellThatOutlivesItsContainerReportsToNobody)
{
    mTabs->AddTab(MakePage(L"One"));
    mTabs->AddTab(MakePage(L"Two"));
    const boost::intrusive_ptr<UI_TabWell> well = mTabs->GetTabWell();
    // The window and the fixture both hold a reference, so both must let go before the container
    // can be destroyed. The second tab is in front by then, so SetFrontmost(0) is a real change,
    // one the well would normally report to its container.
    mWindow->ChildRemove(mTabs);
    mTabs.reset();
    well->SetFrontmost(0);
    EXPECT_EQ(well->GetFrontmost(), 0);
}

TEST_F(PanelContainerTest, AListThatOutlivesItsContainerCallsNobody)
{
    mPanels->AddTab(MakePage(L"One", {0, 0, 50, 50}));
    mPanels->AddTab(MakePage(L"Two", {0, 0, 50, 50}));
    const boost::intrusive_ptr<UI_ListBox> list = mPanels->GetList();
    mWindow->ChildRemove(mPanels);
    mPanels.reset();
    // Adding the second page brought it to the front, so choosing item 0 changes the selection
    // while the container is gone. The list must still do its own part and end with only that item
    // selected.
    list->SelectItem(0, /*exclusive=*/true, /*select=*/true);
    EXPECT_THAT(list->GetSelectedItems(), ElementsAre(0u));
}

} // namespace
} // namespace qelui::controls
