/*
 * Builds small node trees under a test window and checks that a path of identifiers taken from a
 * node, or written by hand, leads GetNode back to that node, or to nullptr where several nodes
 * match. The fixture names its window "Main", so a path written by hand starts with a top-level
 * step of that id. The last case does the same kind of check for menu item ids, on menus it builds
 * itself.
 */
#include <qelui/automation/actions/MenuItemId.h>
#include <qelui/automation/actions/MouseAction.h>
#include <qelui/automation/actions/ParentToChildIdContainer.h>
#include <qelui/ui/node/UI_SubView.h>

#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include "FakeInput.h"
#include "TraceCapture.h"

namespace qelui::automateui {
namespace {

using namespace qelui::testing;
using ui::UI_NodePtr;
using ui::UI_SubView;
using utility::OS_MenuPtr;
using Enforcement = ParentToChildIdContainer::IndexEnforcement;

class NodePathTest : public UITest {
protected:
    NodePathTest() { mWindow->UI_SetNodeID("Main"); }

    // The parent keeps the child alive, so a caller may drop the returned pointer. An empty id is
    // allowed and leaves the node unnamed, as the paged dialog case needs.
    boost::intrusive_ptr<UI_SubView> Add(ui::UI_Node& parent, const StdString& id, const RectF& frame)
    {
        auto node = AddChild(parent, frame);
        node->UI_SetNodeID(id);
        return node;
    }

    TestWindowPtr mWindow = MakeRef<TestWindow>();
};

TEST_F(NodePathTest, SiblingsWithOneIdAreRankedInReadingOrder)
{
    // The nodes are added out of reading order, so ranks taken from the order of adding would
    // fail. The one at y 5 comes first despite its x of 90; then at y 10, x 20 comes before x 40.
    const auto second = Add(*mWindow, "OK", {40, 10, 10, 10});
    const auto first = Add(*mWindow, "OK", {20, 10, 10, 10});
    const auto top = Add(*mWindow, "OK", {90, 5, 10, 10});
    const auto unique = Add(*mWindow, "Cancel", {0, 0, 10, 10});
    EXPECT_EQ(ChildIdentifier::DetermineIdIndexForNode(top), 1);
    EXPECT_EQ(ChildIdentifier::DetermineIdIndexForNode(first), 2);
    EXPECT_EQ(ChildIdentifier::DetermineIdIndexForNode(second), 3);
    // Ranks among equal ids start at 1; 0 marks an id that no sibling shares.
    EXPECT_EQ(ChildIdentifier::DetermineIdIndexForNode(unique), 0);

    for (const UI_NodePtr& node : {UI_NodePtr(second), UI_NodePtr(first), UI_NodePtr(top), UI_NodePtr(unique)})
        EXPECT_EQ(ParentToChildIdContainer(node, nullptr).GetNode(nullptr, ParentToChildIdContainer::kPreferIndex),
                  node);
}

TEST_F(NodePathTest, PathRunsFromTheWindowDown)
{
    const auto group = Add(*mWindow, "Group", {0, 0, 100, 100});
    const auto leaf = Add(*group, "Leaf", {5, 5, 10, 10});
    const ParentToChildIdContainer path(leaf, nullptr);
    EXPECT_THAT(path, ::testing::ElementsAre(ChildIdentifier(ChildIdentifier::kTopLevel, "Main", -1),
                                             ChildIdentifier(ChildIdentifier::kChild, "Group", 0),
                                             ChildIdentifier(ChildIdentifier::kChild, "Leaf", 0)));
    // Built up to a stop node, it resolves from there.
    const ParentToChildIdContainer below(leaf, group);
    // The stop node is not part of the path, so only the step to "Leaf" is left, and GetNode must
    // be given that same node to start from.
    EXPECT_EQ(below.size(), 1u);
    EXPECT_EQ(below.GetNode(group, ParentToChildIdContainer::kRequireIndex), leaf);
}

TEST_F(NodePathTest, IndexEnforcement)
{
    const auto only = Add(*mWindow, "OK", {0, 0, 10, 10});
    ParentToChildIdContainer path;
    path.emplace_back(ChildIdentifier::kTopLevel, "Main", -1);
    // Asks for the second "OK" where there is one alone, so the id matches and the index cannot.
    path.emplace_back(ChildIdentifier::kChild, "OK", 2);
    const struct {
        Enforcement enforcement;
        bool found;
    } kCases[] = {
        {ParentToChildIdContainer::kIgnoreIndex, true},
        {ParentToChildIdContainer::kRequireIndex, false},
        {ParentToChildIdContainer::kPreferIndex, true}, // the index finds nothing, the id alone finds it
    };
    for (const auto& test : kCases)
        EXPECT_EQ(path.GetNode(nullptr, test.enforcement) == only, test.found) << test.enforcement;
}

TEST_F(NodePathTest, AmbiguousAndEmptyPathsGiveNoNode)
{
    const auto inFirst = Add(*mWindow, "OK", {0, 0, 10, 10});
    EXPECT_EQ(ParentToChildIdContainer().GetNode(nullptr, ParentToChildIdContainer::kPreferIndex), nullptr);

    // Both windows are called "Main" and hold an equal "OK", so no index can tell the two matches
    // apart. The twin has to stay alive until the lookup is done.
    const TestWindowPtr twin = MakeRef<TestWindow>();
    twin->UI_SetNodeID("Main");
    Add(*twin, "OK", {0, 0, 10, 10});
    EXPECT_EQ(ParentToChildIdContainer(inFirst, nullptr).GetNode(nullptr, ParentToChildIdContainer::kPreferIndex),
              nullptr);
}

TEST_F(NodePathTest, PagesOneOverTheOtherWithoutIdsAreToldApart)
{
    // The pages of a paged dialog: roots of one rectangle and no id, the pages after the first hidden, each with a box
    // at the same place and with the same id.
    const RectF kPage{0, 0, 200, 150};
    std::vector<UI_NodePtr> pages;
    std::vector<UI_NodePtr> boxes;
    for (int page = 0; page < 3; ++page) {
        pages.push_back(Add(*mWindow, "", kPage));
        boxes.push_back(Add(*pages.back(), "Box", {10, 10, 16, 16}));
        pages.back()->UI_Show(page == 0);
    }
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // Equal rectangles leave position with nothing to rank by, so the order of adding decides:
        // pages 0, 1 and 2 get 1, 2 and 3. Hidden pages count as well.
        EXPECT_EQ(ChildIdentifier::DetermineIdIndexForNode(pages[page]), static_cast<std::int32_t>(page) + 1);
        const ParentToChildIdContainer path(boxes[page], nullptr);
        EXPECT_EQ(path.CountNamedNodes(), 1u) << page;
        EXPECT_EQ(path.GetNode(nullptr, ParentToChildIdContainer::kPreferIndex), boxes[page]) << page;
    }
    // A sibling with the id that sits above them all comes first; the pages keep their order after it.
    const auto above = Add(*mWindow, "", {0, -10, 200, 10});
    EXPECT_EQ(ChildIdentifier::DetermineIdIndexForNode(above), 1);
    // The path is built anew because an index holds only for the siblings present when it was
    // taken: the third page has moved from 3 to 4.
    EXPECT_EQ(ParentToChildIdContainer(boxes[2], nullptr).GetNode(nullptr, ParentToChildIdContainer::kPreferIndex),
              boxes[2]);
}

TEST_F(NodePathTest, APlayedPathThatNamesSeveralNodesIsReportedAndPlaysNothing)
{
    const auto inFirst = Add(*mWindow, "OK", {0, 0, 10, 10});
    const TestWindowPtr twin = MakeRef<TestWindow>();
    twin->UI_SetNodeID("Main");
    Add(*twin, "OK", {0, 0, 10, 10});
    const FakeInput input;
    const TraceCapture trace;
    MouseAction click;
    click.SetActionType(MouseAction::kClick);
    click.SetButton(MouseAction::kLeft);
    click.SetNumClicks(1);
    click.SetNodeIdentifier(ParentToChildIdContainer(inFirst, nullptr));
    EXPECT_FALSE(click.Play());
    EXPECT_TRUE(input.sent.empty());
    EXPECT_THAT(TraceCapture::LinesWith("A played step is skipped"),
                ::testing::ElementsAre(::testing::HasSubstr("Main > OK names 2 nodes")));

    // One that names no node is no ambiguity.
    twin->UI_SetNodeID("Other");
    // The click still holds the path "Main > OK". With the twin renamed and this node too, that
    // path matches nothing.
    inFirst->UI_SetNodeID("Gone");
    EXPECT_FALSE(click.Play());
    // The capture still holds the line from the first play, so a size of 1 means that the second
    // play added none.
    EXPECT_EQ(TraceCapture::LinesWith("A played step is skipped").size(), 1u);
}

TEST_F(NodePathTest, OneNodeReachedAlongSeveralBranchesIsOneMatch)
{
    // Down and back up reaches the same child once for every sibling that shares the id.
    Add(*mWindow, "Row", {0, 0, 10, 10});
    Add(*mWindow, "Row", {0, 20, 10, 10});
    const auto target = Add(*mWindow, "Target", {0, 40, 10, 10});
    ParentToChildIdContainer path;
    path.emplace_back(ChildIdentifier::kTopLevel, "Main", -1);
    // Each round doubles the branches, as both rows match. Thirty rounds make 2^30, about a
    // billion, so the lookup finishes only if branches that meet at one node are merged.
    for (int round = 0; round < 30; ++round) {
        path.emplace_back(ChildIdentifier::kChild, "Row", -1);
        path.emplace_back(ChildIdentifier::kParent, "", -1);
    }
    path.emplace_back(ChildIdentifier::kChild, "Target", 0);
    EXPECT_EQ(path.GetNode(nullptr, ParentToChildIdContainer::kPreferIndex), target);

    // A path far deeper than any stack would allow to recurse.
    ParentToChildIdContainer deep;
    deep.emplace_back(ChildIdentifier::kTopLevel, "Main", -1);
    // Even steps go down to the first "Row" and odd steps back up. The last step, 99,999, is odd,
    // so the path ends at the window.
    for (int step = 0; step < 100'000; ++step)
        deep.emplace_back(step % 2 ? ChildIdentifier::kParent : ChildIdentifier::kChild, "Row", 1);
    EXPECT_EQ(deep.GetNode(nullptr, ParentToChildIdContainer::kPreferIndex), mWindow);
}

TEST_F(NodePathTest, MenuItemIds)
{
    const OS_MenuPtr menu = utility::CreateOSMenu();
    const OS_MenuPtr sub = utility::CreateOSMenu();
    sub->AppendItem(L"&Deep", 7);
    menu->AppendItem(L"&Open", 1);
    menu->AppendItem(L"More", 0, sub);
    menu->AppendItem(L"Again", 7);

    EXPECT_EQ(MenuItemStringId(L"&Open").GetIndex(*menu), 0);
    // The ampersand belongs to the text that is compared.
    EXPECT_EQ(MenuItemStringId(L"Open").GetIndex(*menu), -1);
    EXPECT_EQ(MenuItemIndexId(2).GetIndex(*menu), 2);
    EXPECT_EQ(MenuItemIndexId(3).GetIndex(*menu), -1);
    // GetIndex looks at the menu's own items only: "&Deep" in the submenu has command 7 too, yet
    // the answer is "Again" at 2.
    EXPECT_EQ(MenuItemCommandId(7).GetIndex(*menu), 2);
    EXPECT_EQ(MenuItemCommandId(7).GetIndex(*utility::CreateOSMenu()), -1);

    // The submenu of an earlier item is searched before the later items.
    MultiMenuItemId id;
    ASSERT_TRUE(BuildMenuItemIdForCommand(id, *menu, 7));
    // One id for "More" and one for "&Deep" within it.
    ASSERT_EQ(id.GetMenuItemIdList().size(), 2u);
    const auto* last = dynamic_cast<const MenuItemStringId*>(id.GetFinalItemId().get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetValue(), L"&Deep");
    const OS_MenuPtr parent = id.GetNestedParentMenu(*menu);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetItemText(0), L"&Deep");

    // A command that is not found leaves the id as it was, still with its two parts.
    EXPECT_FALSE(BuildMenuItemIdForCommand(id, *menu, 99));
    EXPECT_EQ(id.GetMenuItemIdList().size(), 2u);
    // With no ids there is nothing to descend into, so the menu itself is the parent.
    EXPECT_EQ(MultiMenuItemId().GetNestedParentMenu(*menu), menu);
    const MultiMenuItemId missing(
        MenuItemIdList{MakeRef<MenuItemStringId>(L"None"), MakeRef<MenuItemStringId>(L"&Deep")});
    EXPECT_EQ(missing.GetNestedParentMenu(*menu), nullptr);
}

} // namespace
} // namespace qelui::automateui
