/*
 * Checks how native mouse, wheel and keyboard messages become events of a focused probe view.
 * Input comes in three ways: through a driver on the system route, as messages sent or posted
 * straight to the window, and as a bare message handed to the conversion function. The probe
 * gathers the events, and the tests compare their counts, positions, buttons and modifiers.
 * Further tests cover captures cancelled by the system or by Escape, the queries for held keys,
 * and the mapping between key codes and system codes.
 */
#include "window/ProbeView.h"

#include <qelui/platform/win32/Handles.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/window/InputState.h>

namespace qelui::ui::window_tests {
namespace {

using Action = MouseEvent::Action;
using KeyAction = KeyboardEvent::Action;
using WheelAxis = MouseEvent::WheelAxis;

/// Sets what GetKeyState answers, for a scope.
class ScKeyState {
public:
    // Keys in neither list count as up and not toggled, whatever the real keyboard says. The table
    // belongs to the calling thread, and the destructor puts the saved one back.
    explicit ScKeyState(const std::vector<int>& down, const std::vector<int>& toggled = {})
    {
        GetKeyState(VK_SHIFT); // Lets the system catch up first.
        GetKeyboardState(mPrevious);
        BYTE state[256]{};
        // The high bit of an entry means down and the lowest one toggled. They are combined with
        // or, so that a key may be in both lists.
        for (const int key : down)
            state[key] |= 0x80;
        for (const int key : toggled)
            state[key] |= 1;
        SetKeyboardState(state);
    }
    ~ScKeyState() { SetKeyboardState(mPrevious); }

private:
    BYTE mPrevious[256];
};

class WindowInput : public WindowTest {
protected:
    // Runs after the members below are made, so the view exists; without the focus, key events
    // would not reach it.
    WindowInput() { mView->UI_GainKeyboardFocus(FocusChangeReason::Programmatic); }

    std::vector<int> ClickCounts(Action action) const
    {
        std::vector<int> counts;
        for (const MouseEvent& event : mView->MouseEvents(action))
            counts.push_back(event.GetClickCount());
        return counts;
    }

    // The point is in the window's client coordinates, so the default (20, 20) is (10, 10) in the
    // view.
    void SendMouse(std::initializer_list<UINT> messages, const Point32& point = {20, 20})
    {
        for (const UINT message : messages)
            Send(*mWindow, message, 0, Pack(point));
    }

    boost::intrusive_ptr<ProbeView> mView = mWindow->Add<ProbeView>({10, 10, 100, 100});
    InputDriver mUser{*mWindow, InputRoute::System};
};

// The double click gives 1 and 2, the further press carries the series on to 3, and the separate
// click after it starts again at 1, though it is at the same place.
TEST_F(WindowInput, RealClicksCountOneTwoThree)
{
    mUser.DoubleClick(*mView, {5, 7});
    mUser.Press(MouseButton::Left, /*clickCount=*/3);
    mUser.Release();
    mUser.Click(*mView, {5, 7});
    EXPECT_THAT(ClickCounts(Action::ButtonDown), ElementsAre(1, 2, 3, 1));
    EXPECT_THAT(ClickCounts(Action::ButtonUp), ElementsAre(1, 2, 3, 1));
    EXPECT_EQ(mView->mouseEvents.back().GetPosition(), PointF(5, 7));
}

TEST_F(WindowInput, AClickSeriesEndsWithAnotherButtonOrAMoveAway)
{
    // The double click counts 2 by itself. A move to the same point keeps the series, so the next
    // press is 3, and one pixel further it is 4; at (60, 60) it starts again at 1. The last line
    // gives 2 for the double click, then 1 for each new button.
    SendMouse({WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    SendMouse({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}, {21, 21});
    SendMouse({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}, {60, 60});
    SendMouse({WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_MBUTTONDOWN});
    EXPECT_THAT(ClickCounts(Action::ButtonDown), ElementsAre(2, 3, 4, 1, 2, 1, 1));
    EXPECT_EQ(mView->mouseEvents.back().GetButton(), MouseButton::Middle);
}

TEST_F(WindowInput, OnlyTheLastOfABurstOfMovesIsDispatched)
{
    // Posted and not sent, so that all three wait in the queue together. The one at 40 survives,
    // which is 30 in the view, and its buttons come from the flags in the message.
    for (const long x : {20, 30, 40})
        PostMessageW(mWindow->GetPlatformWindow(), WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, Pack({x, 20}));
    PumpMessages();
    const auto moves = mView->MouseEvents(Action::Move);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].GetPosition(), PointF(30, 10));
    EXPECT_EQ(moves[0].GetButton(), MouseButton::Left | MouseButton::Right);
}

TEST_F(WindowInput, LeavingHandsTheHoverToTheWindowUnderThePointer)
{
    const auto other = MakeRef<TestWindow>(Rect32(520, 100, 100, 100));
    const auto otherView = other->Add({0, 0, 100, 100});
    mUser.MoveTo(*mView);
    EXPECT_TRUE(mView->UI_IsMouseOver());

    // The pointer already stands over the other window when the leave message is handled. The
    // hover must pass over within that message, since no move is pumped for the other window.
    SetCursorPos(550, 150);
    Send(*mWindow, WM_MOUSELEAVE);
    EXPECT_FALSE(mView->UI_IsMouseOver());
    EXPECT_TRUE(otherView->UI_IsMouseOver());

    mUser.MoveTo(*otherView);
    mUser.Leave();
    EXPECT_FALSE(other->UI_IsMouseOver());
}

TEST_F(WindowInput, PenAndFingerAreToldFromTheMouse)
{
    using SubType = MouseEvent::SubType;
    // The pen and the touch value differ only in the lowest byte, 0x00 against 0x85. The third
    // value has other upper bytes and counts as the mouse, as zero does.
    const std::pair<LPARAM, SubType> cases[] = {
        {0xFF515700, SubType::Pen}, {0xFF515785, SubType::Touch}, {0xFF515600, SubType::Mouse}, {0, SubType::Mouse}};
    for (const auto& [extraInfo, expected] : cases) {
        // The value belongs to the thread and not to the message, so it has to be set before each
        // send; the last case leaves it at zero.
        SetMessageExtraInfo(extraInfo);
        SendMouse({WM_LBUTTONUP});
        EXPECT_EQ(mView->mouseEvents.back().GetMouseSubType(), expected) << extraInfo;
    }
}

// Whole notches are counted towards zero, so -359 gives -2, but a turn of less than one notch
// still counts as one in its direction: 60 gives 1 and -30 gives -1. The horizontal wheel has its
// sign turned round.
TEST_F(WindowInput, TheWheelTurnsInNotches)
{
    struct Case {
        UINT message;
        short delta;
        int notches;
        WheelAxis axis = WheelAxis::Vertical;
    };
    for (const auto& [message, delta, notches, axis] :
         {Case{WM_MOUSEWHEEL, 240, 2}, Case{WM_MOUSEWHEEL, -359, -2}, Case{WM_MOUSEWHEEL, 60, 1},
          Case{WM_MOUSEWHEEL, -30, -1}, Case{WM_MOUSEWHEEL, 0, 0},
          Case{WM_MOUSEHWHEEL, 120, -1, WheelAxis::Horizontal}}) {
        // Wheel messages carry screen coordinates. With the client area at (100, 100) and the view
        // at (10, 10), the point (115, 117) becomes (5, 7).
        Send(*mWindow, message, MAKEWPARAM(0, delta), Pack({115, 117}));
        const MouseEvent& event = mView->mouseEvents.back();
        EXPECT_EQ(std::tuple(event.GetMouseWheelDelta(), event.GetMouseWheelAxis(), event.GetPosition()),
                  std::tuple(notches, axis, PointF(5, 7)))
            << delta;
    }
}

TEST_F(WindowInput, TheWheelGoesToTheEnabledWindowUnderThePointer)
{
    const auto other = MakeRef<TestWindow>(Rect32(520, 100, 100, 100));
    const auto otherView = other->Add<ProbeView>({0, 0, 100, 100});
    mWindow->UI_Activate();

    mUser.MoveTo(*otherView, {5, 7});
    mUser.Wheel(-2);
    ASSERT_EQ(otherView->MouseEvents(Action::Wheel).size(), 1u);
    EXPECT_EQ(otherView->mouseEvents.back().GetMouseWheelDelta(), -2);
    EXPECT_EQ(otherView->mouseEvents.back().GetPosition(), PointF(5, 7));

    // The message goes to the first window with a point over the disabled one, and the count must
    // stay at the 1 from before.
    EnableWindow(other->GetPlatformWindow(), FALSE);
    Send(*mWindow, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), Pack({550, 150}));
    EXPECT_EQ(otherView->MouseEvents(Action::Wheel).size(), 1u);
}

TEST_F(WindowInput, LosingTheNativeCaptureCancelsTheDrag)
{
    const auto capture = MakeRef<InputCapture>(mView, MouseEvent(Action::ButtonDown, MouseButton::Left, 1, {}));
    mManager.BeginInputCapture(capture);
    EXPECT_EQ(GetCapture(), mWindow->GetPlatformWindow());
    // The system tells the window of the loss during this call, so the drag is cancelled without
    // any pumping of messages.
    ReleaseCapture();
    EXPECT_TRUE(capture->HasBeenCancelled());
    EXPECT_FALSE(mManager.HasCapture());
}

TEST_F(WindowInput, EscapeReachesADragBegunAfterAForeignChildTookTheFocus)
{
    const utility::ScDestroyWindow button(CreateWindowW(L"BUTTON", L"native", WS_CHILD | WS_VISIBLE, 120, 10, 60, 20,
                                                        mWindow->GetPlatformWindow(), nullptr, nullptr, nullptr));
    // Key messages go to the window with the focus, here a native button that knows nothing of the
    // drag. Beginning the capture must therefore bring the focus back, or Escape would never
    // arrive.
    SetFocus(button.Get());
    ASSERT_EQ(GetFocus(), button.Get());

    const auto capture = MakeRef<InputCapture>(mView, MouseEvent(Action::ButtonDown, MouseButton::Left, 1, {}));
    mManager.BeginInputCapture(capture);
    EXPECT_EQ(GetFocus(), mWindow->GetPlatformWindow());
    mUser.PressKey(Key::Escape);
    EXPECT_TRUE(capture->HasBeenCancelled());
    EXPECT_FALSE(mManager.HasCapture());
}

TEST_F(WindowInput, BothRoutesOfTheDriverGiveTheSameKeyEvents)
{
    using Summary = std::tuple<KeyAction, int, short, int>;
    const auto record = [&](InputDriver& driver) {
        driver.PressKey(Key::A, kControlKey);
        driver.PressKey(Key::Left);
        driver.PressKey(Key::KeypadEnter);
        driver.Type(L"b?\n");
        std::vector<Summary> summaries;
        // The exchange empties the view's list, so the second recording does not contain the
        // first.
        for (const KeyboardEvent& event : std::exchange(mView->keyEvents, {}))
            summaries.emplace_back(event.GetAction(), event.GetCharacter(), event.GetOSCode(),
                                   event.GetModKey().GetWord());
        return summaries;
    };
    const std::vector<Summary> real = record(mUser);
    // Only a superset is asked for, as the keys bring further events. The left arrow and the
    // keypad's Enter report negated codes, and Control with A reports the letter and not a control
    // character. The full lists of both routes are compared below.
    EXPECT_THAT(real, ::testing::IsSupersetOf({
                          Summary(KeyAction::KeyDown, 'A', 'A', kControlKey.GetWord()),
                          Summary(KeyAction::Character, 'A', 'A', kControlKey.GetWord()),
                          Summary(KeyAction::KeyDown, 0, -VK_LEFT, 0),
                          Summary(KeyAction::KeyUp, 0, -VK_RETURN, 0),
                          Summary(KeyAction::Character, '?', VK_OEM_2, kShiftKey.GetWord()),
                      }));
    EXPECT_EQ(record(mInput), real);
}

TEST_F(WindowInput, KeyMessagesAreConvertedByTheStateOfTheKeyboard)
{
    // A character message holds the character and not the key, so the key Q can be found only by
    // its scan code.
    const WORD scanQ = LOWORD(MapVirtualKeyW('Q', MAPVK_VK_TO_VSC));
    // The flags are the upper half of the message's lParam. The rows hold the cases where the key
    // alone misleads: AltGr shows as Control and Alt but reports Alt alone, and Home from the
    // keypad with Num Lock on means that Shift is held, though the table has it up. The repeat bit
    // counts for a key going down and not for one going up.
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        WORD keyFlags;
        std::vector<int> down, toggled;
        wchar_t character;
        short osCode;
        ModKeys modKeys;
        bool repeat = false;
    } cases[] = {
        {"AltGr", WM_CHAR, '@', scanQ, {VK_CONTROL, VK_MENU, VK_RMENU}, {}, '@', 'Q', kAltKey},
        {"Caps Lock", WM_CHAR, 'Q', scanQ, {}, {VK_CAPITAL}, 'Q', 'Q', kCapsLockKey},
        {"right Control", WM_KEYDOWN, VK_CONTROL, KF_EXTENDED, {VK_CONTROL}, {}, 0, VK_CONTROL, kControlKey},
        {"keypad Home", WM_KEYDOWN, VK_HOME, KF_REPEAT, {}, {}, 0, VK_HOME, kNoModKeys, true},
        {"Shift and keypad 7", WM_KEYUP, VK_HOME, KF_REPEAT, {}, {VK_NUMLOCK}, '7', VK_NUMPAD7, kShiftKey},
        {"Home with Num Lock", WM_SYSKEYDOWN, VK_HOME, KF_EXTENDED, {}, {VK_NUMLOCK}, 0, -VK_HOME, kNoModKeys},
        {"no key message", WM_SYSDEADCHAR + 1, 'A', 0, {}, {}, 0, -1, kNoModKeys},
    };
    for (const auto& each : cases) {
        // Lives for one row, so no row sees the keys of the one before.
        const ScKeyState keys(each.down, each.toggled);
        const OS_Event message(nullptr, each.message, each.wParam, MAKELPARAM(1, each.keyFlags));
        const KeyboardEvent event = UI_GetKeyboardEventFromOSEvent(&message);
        EXPECT_EQ(std::tuple(event.GetCharacter(), event.GetOSCode(), event.GetModKey(), event.IsRepeat()),
                  std::tuple(each.character, each.osCode, each.modKeys, each.repeat))
            << each.name;
    }
}

TEST_F(WindowInput, AnInputMethodsCharacterArrivesOnceAndADeadOneNever)
{
    Send(*mWindow, WM_DEADCHAR, '^');
    Send(*mWindow, WM_IME_CHAR, 0x4E2D);
    // Default handling of WM_IME_CHAR posts a WM_CHAR. Pumping lets it arrive, so a character
    // taken from both messages would be counted twice.
    PumpMessages();
    ASSERT_EQ(mView->keyEvents.size(), 1u);
    EXPECT_EQ(mView->keyEvents[0].GetCharacter(), 0x4E2D);
}

TEST_F(WindowInput, HeldKeysAndButtonsAreReported)
{
    EXPECT_FALSE(utility::IsKeyPressed(Key::Left));
    mUser.HoldModKeys(kControlKey);
    mUser.KeyDown(Key::Left);
    mUser.MoveTo(*mView);
    mUser.Press(MouseButton::Right);
    // A move made while Control is held, so that the last mouse event has a modifier to report.
    mUser.MoveBy({5, 5});

    EXPECT_TRUE(utility::IsKeyPressed(Key::Left));
    EXPECT_FALSE(utility::IsKeyPressed(Key::Command));
    EXPECT_TRUE(utility::AreModKeysDown(kControlKey));
    // All the keys asked for must be down; Control alone does not satisfy Control with Shift.
    EXPECT_FALSE(utility::AreModKeysDown(kControlKey | kShiftKey));
    EXPECT_EQ(utility::GetCurrentMouseButtonState(), MouseButton::Right);
    EXPECT_EQ(mView->mouseEvents.back().GetModKey(), kControlKey);
}

TEST_F(WindowInput, ConsumingAKeyTakesOneMessageAndNeverTheRequestToQuit)
{
    PostMessageW(mWindow->GetPlatformWindow(), WM_CHAR, 'a', 0);
    PostMessageW(mWindow->GetPlatformWindow(), WM_CHAR, 'b', 0);
    utility::ConsumeNextKeyEvent();
    PumpMessages();
    ASSERT_EQ(mView->keyEvents.size(), 1u);
    EXPECT_EQ(mView->keyEvents[0].GetCharacter(), 'b');

    PostQuitMessage(0);
    // A request to quit can come out of the queue even when other messages are asked for, so the
    // call has to leave it in place or post it again.
    utility::ConsumeNextKeyEvent();
    MSG quit;
    // Also takes the request off the queue, where it would end a later message loop of this
    // thread.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Maps each code to a system code, builds an event from that and expects the first code back.
// Codes without a key are skipped.
TEST(KeyboardCodeToOSCode, IsTheInverseOfWhatEventsReport)
{
    int keys = 0;
    for (const unsigned long bits : {0ul, kKeypadKeyBit, kPrintableKeyBit, kPrintableKeyBit | kKeypadKeyBit}) {
        for (unsigned long low = 0; low < 256; ++low) {
            const KeyboardCode code(bits | low);
            const short osCode = utility::KeyboardCodeToOSCode(code.GetValue());
            if (osCode == KeyboardEvent::kNoOSCode)
                continue;
            ++keys;
            // A printable code needs its character in the event too, while the others are told by
            // the system code alone.
            const wchar_t label = code.IsPrintable() ? code.GetCharacter() : 0;
            EXPECT_EQ(KeyboardEvent(KeyAction::KeyDown, label, osCode).GetCode(), code) << std::hex << (bits | low);
        }
    }
    constexpr int kControlKeys = 50, kKeypadControlKeys = 11, kPrintableKeys = 47, kKeypadPrintableKeys = 15;
    // Without this count of 50 + 11 + 47 + 15 = 123 keys, a mapping that knew no key at all would
    // pass, since the loop skips what has no code.
    EXPECT_EQ(keys, kControlKeys + kKeypadControlKeys + kPrintableKeys + kKeypadPrintableKeys);
}

} // namespace
} // namespace qelui::ui::window_tests
