/*
 * Follows a key from the recorder through the filters to the focused view and on to its ancestors.
 * The tests use one chain of views, outer, inner and field, with the focus on field; they filter,
 * disable or remove links of the chain and check from the log who still gets the key. The last
 * test follows the modifier keys to their listeners and to the cursor.
 */
#include "InputTest.h"

#include <qelui/ui/input/RecorderHooks.h>
#include <qelui/ui/input/UI_ModKeyNotifier.h>

namespace qelui::ui::input_test {
namespace {

using KeyFilter = UI_NodeManager::AddAndRemoveKeyboardEventFilterNode;

class KeyboardDispatchTest : public InputTest {
protected:
    KeyboardDispatchTest()
    {
        mOuter.onKey = LogKeyDowns("outer");
        mInner.onKey = LogKeyDowns("inner");
        mField.onKey = LogKeyDowns("field");
        Focus(mField);
    }

    // Each view is the parent of the next, so the order of declaration matters; the three exist
    // before the constructor's body touches them.
    Probe& mOuter = Add(*mWindow, "outer", {0, 0, 400, 300});
    Probe& mInner = Add(mOuter, "inner");
    Probe& mField = AddFocusable(mInner, "field");
};

TEST_F(KeyboardDispatchTest, AKeyPassesTheRecorderAndFiltersAndThenClimbsFromTheFocus)
{
    ScValue recording(GetRecorderHooks().keyboardEvent, [](UI_Node* target, const KeyboardEvent& event) {
        if (event.IsActionKeyDown())
            mLog.Add("recorder:", NameOf(target));
    });
    // This hook stays silent because the custom function below sets useResult and thereby replaces
    // it. That function's expression always returns false, so the key goes on.
    mOuter.onPreKey = LogKeyDowns("replaced");
    mOuter.UI_SetCustomPreKeyboardEventFunction(MakeSharedFunction<bool(UI_Node*, const KeyboardEvent&, bool&)>(
        [](UI_Node*, const KeyboardEvent&, bool& useResult) { return !(useResult = true); }));
    mInner.onPreKey = LogKeyDowns("filter");
    KeyFilter first(&mManager, &mOuter), second(&mManager, &mInner);

    EXPECT_FALSE(mInput.PressKey(Key::F1));
    EXPECT_EQ(mLog.Take(), "recorder:field filter field inner outer");

    mInner.onPreKey = LogKeyDowns("filter", /*handles=*/true);
    EXPECT_TRUE(mInput.PressKey(Key::F1));
    EXPECT_EQ(mLog.Take(), "recorder:field filter");
}

TEST_F(KeyboardDispatchTest, DisabledNodesArePassedOverAndOnlyCharactersCanBeStopped)
{
    // Disabling inner also silences field below it, so outer takes the key. A character stops at
    // inner all the same, because inner is still asked whether to pass it to the parent.
    mInner.UI_SetDisabled(true);
    mInner.passesCharacters = false;
    mOuter.onKey = [](const KeyboardEvent&) { return true; };

    EXPECT_TRUE(UI_Node::UI_DispatchKeyboardEvent(&mField, {KeyboardEvent::Action::KeyDown, 'A', 'A'}));
    EXPECT_FALSE(UI_Node::UI_DispatchKeyboardEvent(&mField, {KeyboardEvent::Action::Character, 'a', 'A'}));
    EXPECT_FALSE(UI_Node::UI_DispatchKeyboardEvent(nullptr, {KeyboardEvent::Action::KeyDown, 'A', 'A'}));
    EXPECT_EQ(mLog.Take(), "");
}

TEST_F(KeyboardDispatchTest, AnAncestorMayDestroyItself)
{
    // Outer stays in the tree but gets nothing once inner has gone.
    mInner.onKey = [&](const KeyboardEvent&) { return Remove(mInner), false; };
    EXPECT_FALSE(mInput.KeyDown(Key::F1));
    EXPECT_EQ(mLog.Take(), "field");
}

TEST_F(KeyboardDispatchTest, ANodeThatAHookTakesOutOfTheTreeGetsNoMoreOfTheKey)
{
    // The field's own function goes on to its hook, unless it took the field out; what left with it gets nothing, nor
    // what lay above.
    mField.UI_SetCustomKeyboardEventFunction(MakeSharedFunction<bool(UI_Node*, const KeyboardEvent&, bool&)>(
        [this](UI_Node*, const KeyboardEvent& event, bool&) {
            if (event.IsActionKeyDown())
                Remove(mInner);
            return false;
        }));
    EXPECT_FALSE(mInput.KeyDown(Key::F1));
    EXPECT_EQ(mLog.Take(), "");
}

TEST_F(KeyboardDispatchTest, EachChangeOfModifiersReachesListenersAndTheCursorOnce)
{
    mInput.PressKey(Key::F1);
    SetCursorPos(300, 300);
    testing::PumpMessages();
    mInput.MoveTo(mOuter);
    mLog.Take();

    HeldFunctions held;
    UI_ModKeyNotifier::Get()->InstallModKeyChangedFunction(
        held.Hold<void(ModKeys)>([](ModKeys keys) { mLog.Add("keys:", +keys.GetWord()); }));
    mOuter.onCursor = [](const PointF& point, ModKeys keys) { return mLog.Add(At(point), +keys.GetWord()), true; };
    mField.onKey = [](const KeyboardEvent&) { return true; };

    // Shift changes the state twice, to 2 and back to 0; F1 in between changes nothing and so adds
    // no entry.
    mInput.PressKey(Key::F1, kShiftKey);
    EXPECT_EQ(mLog.Take(), "keys:2 (200,200)2 keys:0 (200,200)0");

    // A key that was released while another application was active.
    UI_ModKeyNotifier::Get()->DispatchModKeyEvent(kAltKey);
    // Coming to the front replaces the 16 set by the line above with 0, as no key is held.
    mManager.SetApplicationFrontmost(true);
    EXPECT_EQ(mLog.Take(), "keys:16 keys:0");
}

} // namespace
} // namespace qelui::ui::input_test
