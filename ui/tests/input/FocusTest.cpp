/*
 * Moves the keyboard focus through small trees of views and checks who hears of it and where it
 * ends up. A test builds its tree, moves the focus by request, by Tab or by removing views, and
 * compares the log or the name of the focused view. Taking the log empties it, so an expectation
 * covers just the calls since the one before.
 */
#include "InputTest.h"

#include <qelui/ui/input/KeyFocusLock.h>

namespace qelui::ui::input_test {
namespace {

class FocusTest : public InputTest {
protected:
    /// Logs "+node:reason" or "-node:reason" for each notification.
    static void Watch(UI_Node& node)
    {
        node.InstallFocusChangedFunction(
            MakeSharedFunction<void(UI_Node*, FocusChangeReason)>([](UI_Node* changed, FocusChangeReason reason) {
                // The sign comes from the node's state at the time of the call, so it also shows
                // that the state is updated before the node is told.
                mLog.Add(changed->UI_HasKeyboardFocus() ? '+' : '-', NameOf(changed), ':', static_cast<int>(reason));
            }));
    }

    // The action runs while the old focus is being given up, so it can move the focus again or
    // remove views in the middle of the change.
    static void BeforeLosingFocus(UI_Node& node, std::function<void()> action)
    {
        node.UI_SetNotifyBeforeChangingFocusWithOS(
            MakeSharedFunction<void(bool, FocusChangeReason)>([action](bool gaining, FocusChangeReason) {
                if (!gaining)
                    action();
            }));
    }

    static std::string Focused() { return NameOf(UI_Node::UI_GetKeyboardFocusLeafNode()); }

    static std::string Tab(testing::InputDriver& input, int times, ModKeys modKeys = kNoModKeys)
    {
        Log stops;
        for (int i = 0; i < times; ++i) {
            input.PressKey(Key::Tab, modKeys);
            stops.Add(Focused());
        }
        return stops.Take();
    }
};

TEST_F(FocusTest, OnlyNodesThatJoinOrLeaveThePathAndTheTwoLeavesAreNotified)
{
    Probe& form = AddFocusable(*mWindow, "form");
    Probe& group = Add(form, "group");
    Probe& a = AddFocusable(group, "a");
    Probe& b = AddFocusable(form, "b");
    for (Probe* node : {&form, &group, &a, &b})
        Watch(*node);

    EXPECT_TRUE(a.UI_GainKeyboardFocus(FocusChangeReason::MouseClick));
    EXPECT_EQ(mLog.Take(), "+form:2 +group:2 +a:2");
    EXPECT_TRUE(a.UI_GainKeyboardFocus(FocusChangeReason::MouseClick));
    form.UI_GainKeyboardFocusFromOS();
    EXPECT_EQ(mLog.Take(), "");

    Focus(b);
    EXPECT_EQ(mLog.Take(), "-group:3 -a:3 +b:3");
    EXPECT_EQ(UI_Node::UI_GetPreviousKeyboardFocusNode(), &a);

    // Group can't take the focus, so the answer is false, yet the focus moves to form, its nearest
    // focusable ancestor. Form was on the path already and is told because it becomes the leaf;
    // the next step tells it again because it stops being the leaf.
    EXPECT_FALSE(group.UI_GainKeyboardFocus(FocusChangeReason::Mnemonic));
    EXPECT_EQ(mLog.Take(), "-b:1 +form:1");
    Focus(a);
    EXPECT_EQ(mLog.Take(), "+form:3 +group:3 +a:3");

    a.UI_LoseKeyboardFocus();
    EXPECT_EQ(mLog.Take(), "-group:4 -a:4 +form:4");
    mWindow->UI_UpdateKeyboardFocusStateDueToLoss();
    EXPECT_EQ(mLog.Take(), "-form:5");
    EXPECT_EQ(Focused(), "null");
}

TEST_F(FocusTest, AHookMayRedirectTheFocusOrDestroyEitherEnd)
{
    Probe& a = AddFocusable(*mWindow, "a");
    Probe& group = Add(*mWindow, "group");
    Probe& b = AddFocusable(group, "b");
    Probe& c = AddFocusable(group, "c");

    Focus(a);
    // Moving the focus to c inside the hook wins over the request for b that set the hook off.
    BeforeLosingFocus(a, [&] { Focus(c); });
    Focus(b);
    EXPECT_EQ(FocusPath(), "group c");

    const UI_WeakNodeRef destroyed(&group);
    BeforeLosingFocus(c, [&] { Remove(group); });
    Focus(b);
    EXPECT_EQ(destroyed.Get(), nullptr);
    EXPECT_EQ(FocusPath(), "");
}

TEST_F(FocusTest, ALockGivesTheFocusBackUnlessItsNodeIsGone)
{
    Probe& a = AddFocusable(*mWindow, "a");
    Probe& b = AddFocusable(*mWindow, "b");
    Focus(a);
    {
        utility::KeyFocusLock lock;
        Focus(b);
    }
    EXPECT_EQ(Focused(), "a");
    {
        utility::KeyFocusLock lock;
        Focus(b);
        Remove(a);
    }
    EXPECT_EQ(Focused(), "b");
}

TEST_F(FocusTest, TabVisitsEveryFocusableViewOncePerRoundInWeightOrder)
{
    Probe& last = AddFocusable(*mWindow, "e");
    Add(*mWindow, "label");
    Probe& group = Add(*mWindow, "group");
    Probe& first = AddFocusable(*mWindow, "a");
    AddFocusable(group, "d").UI_SetTabOrderWeight(9);
    AddFocusable(group, "disabled").UI_SetDisabled(true);
    Probe& nested = Add(group, "nested");
    AddFocusable(nested, "b");
    Add(nested, "label");
    Probe& hidden = Add(group, "hidden");
    AddFocusable(hidden, "inside hidden");
    hidden.UI_Show(false);
    Probe& c = AddFocusable(group, "c");
    // Weights compare siblings: d has 9 but stays within group, whose weight 1 puts it between a
    // and e with weight 2. That gives a, b, c, d, e.
    last.UI_SetTabOrderWeight(2);
    group.UI_SetTabOrderWeight(1);

    testing::InputDriver user(*mWindow, testing::InputRoute::System);
    for (Probe* node : {&first, &c}) {
        node->onKey = [node](const KeyboardEvent& event) {
            if (event.IsActionKeyChar())
                mLog.Add(NameOf(node), ':', static_cast<int>(event.GetCharacter()));
            return false;
        };
    }
    Focus(first);
    EXPECT_EQ(Tab(user, 5), "b c d e a");
    EXPECT_EQ(Tab(user, 5, kShiftKey), "e d c b a");
    EXPECT_EQ(Tab(mInput, 1, kControlKey), "a");
    mLog.Take();

    // The x arrives as 120, but the Tab that brought the focus to c must not show up there as a
    // character.
    EXPECT_EQ(Tab(user, 2), "b c");
    user.Type(L"x");
    EXPECT_EQ(mLog.Take(), "c:120");

    c.UI_SetDisabled(true);
    EXPECT_EQ(Focused(), "d");
    // The order at the top is now e (2), a (3), group (4), and c is disabled, so from d the stops
    // are e, a, b, d.
    first.UI_SetTabOrderWeight(3);
    group.UI_SetTabOrderWeight(4);
    EXPECT_EQ(Tab(user, 4), "e a b d");
}

TEST_F(FocusTest, TabWrapsInsideAGroupWhoseParentKeepsTheFocus)
{
    Probe& outer = Add(*mWindow, "outer");
    Probe& group = Add(outer, "group");
    Focus(AddFocusable(group, "a"));
    AddFocusable(group, "b");
    AddFocusable(outer, "outside");

    // The flag is on outer but holds the focus in group: from a the stops are b, a, b, and
    // outside, group's sibling, is not reached.
    outer.letsFocusLeaveChildren = false;
    EXPECT_EQ(Tab(mInput, 3), "b a b");
    outer.letsFocusLeaveChildren = true;
    EXPECT_EQ(Tab(mInput, 2), "outside a");
}

TEST_F(FocusTest, AdvancingLeavesATypedKeyInTheQueue)
{
    AddFocusable(*mWindow, "a");
    // Advancing removes a waiting tab character but leaves the x, which PM_REMOVE then clears for
    // the next round.
    for (const WPARAM character : {L'x', L'\t'}) {
        PostMessageW(mWindow->GetPlatformWindow(), WM_CHAR, character, 0);
        EXPECT_TRUE(UI_AdvanceFocus(/*forward=*/true, 0, mWindow.get()));
        MSG left;
        EXPECT_EQ(PeekMessageW(&left, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE) != 0, character == L'x');
    }
    EXPECT_THROW(UI_AdvanceFocus(/*forward=*/true, 0, nullptr), qelcore::config::Error);
}

TEST_F(FocusTest, TabCrossesAVeryLongListOfLabels)
{
    Probe& list = Add(*mWindow, "list");
    // A search that recursed from sibling to sibling would go 20,000 calls deep here.
    for (int i = 0; i < 20'000; ++i)
        list.ChildPushBack(MakeRef<UI_SubView>());
    EXPECT_FALSE(UI_AdvanceFocus(/*forward=*/true, 0, &list));

    AddFocusable(list, "end");
    EXPECT_TRUE(UI_AdvanceFocus(/*forward=*/true, 0, &list));
}

} // namespace
} // namespace qelui::ui::input_test
