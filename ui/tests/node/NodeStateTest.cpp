/*
 * Exercises the state that a node shares with its subtree or its window: being disabled, keyboard
 * focus, activation, timers and membership of a window. A test builds a small tree of spies,
 * changes one node, and compares the log that the spies share, or the manager's focus leaf, with
 * what should follow. Trees hang from the fixture's root, which is in no window, or from a
 * TestWindow where timers or window notes matter. Building a tree writes to the same log, so a
 * test empties or filters it before it compares.
 */
#include "SpyView.h"

namespace qelui::ui::node_tests {
namespace {

using NodeStateTest = SpyTest;

TEST_F(NodeStateTest, DisablingReachesEachNodeWhoseStateChanges)
{
    const SpyPtr a = Add(*mRoot, "a"), b = Add(*mRoot, "b");
    const SpyPtr underA = Add(*a, "underA"), underB = Add(*b, "underB");
    // With b disabled on its own account, the root's changes stop there: b hears of them, but
    // underB is disabled before and after and hears nothing.
    b->UI_SetDisabled(true);
    Take();

    for (const bool disabled : {true, false}) {
        mRoot->UI_SetDisabled(disabled);
        // The repeated call changes nothing and must add nothing, so the list below holds one
        // entry for each node.
        mRoot->UI_SetDisabled(disabled);
        EXPECT_THAT(Take(), ElementsAre("root:disabled", "a:disabled", "underA:disabled", "b:disabled"));
        EXPECT_EQ(underA->UI_IsDisabled(), disabled);
        EXPECT_TRUE(underB->UI_IsDisabled());
    }

    // The loop ended with the root enabled, so a is enabled when it moves. Its subtree takes on
    // the disabled state of b by joining it and drops it by leaving.
    b->ChildPushBack(a);
    EXPECT_TRUE(underA->UI_IsDisabled());
    b->ChildRemove(a);
    EXPECT_TRUE(underA->UI_IsEnabled());
}

TEST_F(NodeStateTest, AHookThatEnablesAgainLeavesNoChildDisabled)
{
    const SpyPtr a = Add(*mRoot, "a"), b = Add(*mRoot, "b");
    // The hook enables the root while the disabling is still on its way from a to b. The outer
    // walk must not go on to disable b with a state that is out of date.
    a->Once("disabled", [&] { mRoot->UI_SetEnabled(true); });
    mRoot->UI_SetEnabled(false);
    EXPECT_TRUE(a->UI_IsEnabled() && b->UI_IsEnabled());
}

TEST_F(NodeStateTest, DisablingTheFocusedViewMovesTheFocusOnOrDropsIt)
{
    const auto window = MakeRef<TestWindow>();
    const SpyPtr second = AddFocused(*window, "second");
    const SpyPtr group = Add(*window, "group");
    const SpyPtr first = AddFocused(*group, "first");

    // The focus is on first, which took it last. Disabling its parent is enough to push it out,
    // and second is the view left that wants it.
    group->UI_SetDisabled(true);
    EXPECT_EQ(mManager.GetKeyboardFocusLeafNode(), second);
    // No enabled view wants the focus now, so it must not stay on second or return to first, whose
    // group is still disabled.
    second->UI_SetDisabled(true);
    EXPECT_FALSE(second->UI_HasKeyboardFocus() || first->UI_HasKeyboardFocus());
}

TEST_F(NodeStateTest, InstalledFunctionsAreCalledUntilTheyAreEmptied)
{
    Log calls;
    const auto note = [&](const char* text) { return MakeSharedFunction([&calls, text] { calls.push_back(text); }); };
    const auto size = note("size");
    const auto commit = MakeSharedFunction<void(UI_Node::CommitChangeReason)>([&](UI_Node::CommitChangeReason reason) {
        calls.push_back(reason == UI_Node::CommitChangeReason::Accept ? "accept" : "cancel");
    });
    mRoot->UI_InstallSizeChangedNotifyFunction(size);
    mRoot->UI_InstallDisabledStateChangedNotifyFunction(note("disabled"));
    mRoot->InstallCommitChangedNotifyFunction(commit);
    // Installing the same function twice makes it run twice for one commit, hence the two "accept"
    // entries.
    mRoot->InstallCommitChangedNotifyFunction(commit);

    mRoot->UI_SetLocalRect({0, 0, 1, 1});
    // The node shares this function with the test, so emptying it here silences the node too: the
    // second resize adds no "size".
    size->clear();
    mRoot->UI_SetLocalRect({0, 0, 2, 2});
    mRoot->UI_SetDisabled(true);
    mRoot->CommitChangeTransaction(UI_Node::CommitChangeReason::Accept);
    EXPECT_THAT(calls, ElementsAre("size", "disabled", "accept", "accept"));
}

// Gives tests access to UI_ActivationChanged, so that they can play a window's activation by
// calling it directly.
class ActivatableView : public SpyView {
public:
    using SpyView::SpyView;
    using SpyView::UI_ActivationChanged;
};

TEST_F(NodeStateTest, ActivationDecidesWhichWindowHasTheFocus)
{
    using enum UI_Node::WindowActivation;
    const auto first = MakeRef<ActivatableView>("first", mLog), second = MakeRef<ActivatableView>("second", mLog);
    first->wantsFocus = second->wantsFocus = true;
    const SpyPtr field = AddFocused(*first, "field");

    // The window wants the focus as well, but field inside it already has it and must keep it.
    first->UI_ActivationChanged(Activated);
    EXPECT_EQ(mManager.GetKeyboardFocusLeafNode(), field);

    // Back to the same window: the focus returns to where it was.
    mManager.SetApplicationFrontmost(false);
    // The activation arrives before the application is frontmost again. The call that follows
    // restores the focus and must agree with the window chosen here.
    first->UI_ActivationChanged(ClickActivated);
    mManager.SetApplicationFrontmost(true);
    EXPECT_EQ(mManager.GetKeyboardFocusLeafNode(), field);

    // Back to another window: that one keeps it.
    mManager.SetApplicationFrontmost(false);
    // The focus remembered from before was field in the first window; the newly activated window
    // has to win over it.
    second->UI_ActivationChanged(ClickActivated);
    mManager.SetApplicationFrontmost(true);
    EXPECT_EQ(mManager.GetKeyboardFocusLeafNode(), second);

    second->UI_ActivationChanged(Deactivated);
    EXPECT_EQ(mManager.GetKeyboardFocusLeafNode(), nullptr);
}

TEST_F(NodeStateTest, ASubtreeThatLeavesItsWindowLosesItsTimers)
{
    const auto window = MakeRef<TestWindow>();
    const SpyPtr panel = Add(*window, "panel"), stays = Add(*window, "stays");
    const SpyPtr inner = Add(*panel, "inner");
    // Timer 1 exists once on each view. Ids belong to the view, so losing it on panel and inner
    // leaves the one on stays alone.
    for (const SpyPtr& view : {panel, inner, stays})
        view->UI_InstallTimer(10, 1);

    window->ChildRemove(panel);
    // The panel is put back before the check, so that the timers are seen to be gone for good and
    // not merely idle outside the window.
    window->ChildPushBack(panel);
    EXPECT_FALSE(panel->UI_RemoveTimer(1) || inner->UI_RemoveTimer(1));
    EXPECT_TRUE(stays->UI_RemoveTimer(1));
}

TEST_F(NodeStateTest, ATimerAnywhereInALeavingSubtreeLeavesWithIt)
{
    const auto window = MakeRef<TestWindow>();
    // One view holds a timer in each round, so neither the top of the subtree nor a node below it
    // can be missed because the other was found.
    for (const bool onInner : {false, true}) {
        SCOPED_TRACE(onInner);
        const SpyPtr panel = Add(*window, "panel");
        const SpyPtr inner = Add(*panel, "inner");
        const SpyPtr& holder = onInner ? inner : panel;
        holder->UI_InstallTimer(10, 1);

        window->ChildRemove(panel);
        window->ChildPushBack(panel);
        EXPECT_FALSE(holder->UI_RemoveTimer(1));
    }
}

TEST_F(NodeStateTest, ASubtreeHearsThatItJoinsOrLeavesAWindowWhicheverNodeOfItItJoins)
{
    const auto windowNotes = [this] {
        // The whole log is taken and the other kinds of entry are dropped, so each check sees just
        // the window notes since the previous one.
        Log notes;
        std::ranges::copy_if(std::exchange(mLog, {}), std::back_inserter(notes),
                             [](const std::string& note) { return note.ends_with(":window"); });
        return notes;
    };
    const auto window = MakeRef<TestWindow>();
    const SpyPtr page = Add(*window, "page");
    const SpyPtr tab = Add(*page, "tab");
    EXPECT_THAT(windowNotes(), ElementsAre("page:window", "tab:window"));

    // Built apart, out of any window, and then put below a node that is in one.
    const SpyPtr picker = Make("picker");
    const SpyPtr field = Add(*picker, "field");
    EXPECT_THAT(windowNotes(), IsEmpty());
    tab->ChildPushBack(picker);
    EXPECT_THAT(windowNotes(), ElementsAre("picker:window", "field:window"));
    tab->ChildRemove(picker);
    EXPECT_THAT(windowNotes(), ElementsAre("picker:window", "field:window"));

    // A tree that is in no window tells nobody.
    const SpyPtr apart = Add(*mRoot, "apart");
    apart->ChildPushBack(picker);
    apart->ChildRemove(picker);
    EXPECT_THAT(windowNotes(), IsEmpty());

    // The picker was removed earlier, so only page and tab are left to hear this, the upper node
    // first.
    window->ChildRemove(page);
    EXPECT_THAT(windowNotes(), ElementsAre("page:window", "tab:window"));
}

} // namespace
} // namespace qelui::ui::node_tests
