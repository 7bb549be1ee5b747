/*
 * Checks a text button's behaviour, its measuring and its painting. Most tests drive the fixture's
 * button with mouse or keys and compare the order of its messages in a MessageLog. Tests that
 * build their own InputDriver with InputRoute::System send the input through Windows, while mInput
 * is the fixture's driver. Logs and counters are emptied by Take, so each expectation covers only
 * what happened since the last one. The painting test needs no window: it draws with given
 * parameters onto a recording canvas and compares the calls layer by layer.
 */
#include <qelui/controls/buttons/UI_ButtonGroup.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using namespace ui;

// Given relative to the button, which is 80 by 22, so it lies well past the right and bottom
// edges.
constexpr PointF kOutside{200, 100};

class ButtonTest : public WindowTest {
protected:
    // The button exists by now, since member initializers run before this body.
    ButtonTest()
    {
        mButton->SetText(L"Save");
        mButton->SetWantsKeyboardFocus(true);
    }
    // One test turns mnemonics on in the manager. Doing the reverse here works even when an
    // assertion ends that test early.
    ~ButtonTest() override { mManager.DisableMnemonics(); }

    // A failed ASSERT leaves only this function, so the calling test goes on and fails at its own
    // expectations.
    void Focus() { ASSERT_TRUE(mButton->UI_GainKeyboardFocus(FocusChangeReason::Programmatic)); }
    // Drops the focus bit, so that the mouse tests compare rollover and down alone, whether or not
    // the press also moved the focus.
    ControlState Look() const { return mButton->GetControlState(/*asDrawn=*/true).Without(kControlFocused); }

    UI_TextButtonPtr mButton = mWindow->Add<UI_TextButton>({10, 10, 80, 22});
};

TEST_F(ButtonTest, FollowsARealDragOutAndBackAndActsOnce)
{
    InputDriver input(*mWindow, InputRoute::System);
    MessageLog log(*mButton, /*interactive=*/false);
    input.MoveTo(*mButton);
    EXPECT_EQ(Look(), kControlRollover);
    input.Press();
    EXPECT_EQ(Look(), kControlRollover | kControlDown);
    input.MoveTo(*mButton, kOutside);
    // With the mouse still held outside, the button shows neither rollover nor down. Coming back
    // brings both without a new press, and only the release inside sends the one message.
    EXPECT_EQ(Look(), ControlState());
    input.MoveTo(*mButton);
    EXPECT_EQ(Look(), kControlRollover | kControlDown);
    input.Release();
    EXPECT_EQ(Look(), kControlRollover);
    EXPECT_EQ(log.Take(), "changed");
}

TEST_F(ButtonTest, OnlyAReleaseInsideActs)
{
    MessageLog log(*mButton);
    mInput.Click(*mButton);
    EXPECT_EQ(log.Take(), "begin changed continue finish");

    mInput.Drag(*mButton, {5, 5}, kOutside);
    EXPECT_EQ(log.Take(), "begin cancel");

    // Escape cancels the press while the mouse is still down. The release that follows is inside
    // the button but must add nothing, so the log ends with the cancel.
    mInput.MoveTo(*mButton);
    mInput.Press();
    mInput.PressKey(Key::Escape);
    mInput.Release();
    EXPECT_EQ(log.Take(), "begin cancel");
    EXPECT_FALSE(mButton->GetDownState());
}

TEST_F(ButtonTest, RepeatsWhileHeldAlsoUnderANewParent)
{
    InputDriver input(*mWindow, InputRoute::System);
    MessageLog log(*mButton);
    input.MoveTo(*mButton);
    // Taken before the press, so that the time spent in handling the press can only lengthen the
    // measured span and never make it too short.
    const auto pressed = std::chrono::steady_clock::now();
    input.Press();
    // Moves the button to another container in the middle of the press. The new parent starts at
    // the window's origin, so the frame at (10, 10) stays under the pointer and the repeats should
    // go on.
    mWindow->Add({0, 0, 200, 200})->ChildPushBack(mButton);
    ASSERT_TRUE(PumpUntil([&] { return log.Count("continue") >= 2; }));
    EXPECT_GE(std::chrono::steady_clock::now() - pressed, Milliseconds(250));
    input.Release();
    // How many times "continue" arrives depends on timing, so the repeats are folded into one
    // before the comparison.
    EXPECT_EQ(log.TakeFolded(), "begin continue changed finish");
}

TEST_F(ButtonTest, LatchesWhenNotSpringLoadedAndCanActAtThePress)
{
    // Without the spring each act flips the value: the click turns the button on and leaves it
    // down, and the next press turns it off.
    mButton->SetSpringLoaded(false);
    mInput.Click(*mButton);
    EXPECT_EQ(mButton->GetValue(), ButtonValue::On);
    EXPECT_TRUE(mButton->GetDownState());

    mButton->SetNotificationOnMouseDown(true);
    // The pointer is still on the button from the click. No release follows, so the value must
    // change at the press itself and no capture may remain.
    mInput.Press();
    EXPECT_EQ(mButton->GetValue(), ButtonValue::Off);
    EXPECT_FALSE(mButton->IsButtonCaptured());
}

TEST_F(ButtonTest, ComesUpWhenDisabledWhileHeld)
{
    MessageLog log(*mButton, /*interactive=*/false);
    mInput.MoveTo(*mButton);
    mInput.Press();
    // Disabling comes between press and release. The button has to come up by itself, and the
    // release must not send "changed".
    mButton->SetDisabled(true);
    mInput.Release();
    EXPECT_FALSE(mButton->GetDownState());
    EXPECT_EQ(log.Take(), "");
}

TEST_F(ButtonTest, KeysPressIt)
{
    Focus();
    MessageLog log(*mButton);
    // A key that comes up without having gone down on this button is ignored, as when it was
    // pressed while something else had the focus.
    mInput.KeyUp(Key::Space);
    EXPECT_EQ(log.Take(), "");
    for (const Key key : {Key::Space, Key::Return, Key::KeypadEnter}) {
        mInput.KeyDown(key);
        // The second KeyDown stands for the repeat of a held key. The log below still shows a
        // single "begin", so the repeat must not start another press.
        mInput.KeyDown(key);
        EXPECT_TRUE(mButton->GetDownState());
        mInput.KeyUp(key);
        EXPECT_EQ(log.Take(), "begin changed continue finish");
    }

    // With the legacy activation off, Return alone does nothing, while Return with Control still
    // presses the button once.
    mButton->SetSupportLegacyWindowsKeyboardActivation(false);
    mInput.PressKey(Key::Return);
    EXPECT_EQ(log.Take(), "");
    mInput.PressKey(Key::Return, kControlKey);
    EXPECT_EQ(log.Count("changed"), 1u);

    // Escape takes the focus off the button, yet PressKey still returns false.
    EXPECT_FALSE(mInput.PressKey(Key::Escape));
    EXPECT_FALSE(mButton->UI_HasKeyboardFocus());
}

TEST_F(ButtonTest, ALossOfFocusUndoesAKeyPressExactlyOnce)
{
    mButton->SetSpringLoaded(false);
    // The button latches, so an undo too many would flip it down and show. Round 0 loses the focus
    // with no key held, round 1 with Space held, and round 2 proves that the press of round 1 is
    // not undone again.
    for (int round = 0; round < 3; ++round) {
        Focus();
        if (round == 1)
            mInput.KeyDown(Key::Space);
        mButton->UI_LoseKeyboardFocus();
        EXPECT_FALSE(mButton->GetDownState()) << round;
    }
}

/// Counts what the system does with an Alt key that nothing took: it opens the window menu, or beeps without one.
class UnclaimedAltKeys {
public:
    // The hook covers this thread alone, which is why it needs no module handle. The count is
    // static and shared, so it starts from zero here, and only one object should live at a time.
    UnclaimedAltKeys() : mHook(SetWindowsHookExW(WH_CALLWNDPROC, &Watch, nullptr, GetCurrentThreadId())) { sCount = 0; }
    ~UnclaimedAltKeys() { UnhookWindowsHookEx(mHook); }
    // A copy would remove the same hook a second time in its destructor.
    UnclaimedAltKeys(const UnclaimedAltKeys&) = delete;
    UnclaimedAltKeys& operator=(const UnclaimedAltKeys&) = delete;

    int Take() { return std::exchange(sCount, 0); }

private:
    // Windows calls a plain function with no object pointer, so the count has to be static.
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam)
    {
        constexpr WPARAM kCommandMask = 0xFFF0; // The low bits of a system command are the system's own.
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The code is tested first, because lParam points to a message only when it is HC_ACTION.
        // The mask makes a word such as 0xF102 compare equal to SC_KEYMENU, which is 0xF100.
        if (code == HC_ACTION && message->message == WM_SYSCOMMAND && (message->wParam & kCommandMask) == SC_KEYMENU)
            ++sCount;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline int sCount = 0;
    HHOOK mHook;
};

TEST_F(ButtonTest, RealAltShowsTheMnemonicAndItsKeyActsUnlessHiddenOrDisabled)
{
    UnclaimedAltKeys unclaimed;
    mManager.EnableMnemonics();
    UTF16String label;
    // The ampersand marks S as the mnemonic.
    mButton->UI_ProcessStringAndSetMnemonic(L"&Save", label);
    MessageLog log(*mButton);
    InputDriver input(*mWindow, InputRoute::System);
    input.HoldModKeys(kAltKey);
    EXPECT_TRUE(mButton->GetDisplayMnemonic());
    input.PressKey(Key::S);
    // Here "changed" comes before "begin", unlike a click or a key press on the focused button,
    // where "begin" is first.
    EXPECT_EQ(log.Take(), "changed begin continue finish");
    EXPECT_EQ(unclaimed.Take(), 0); // No beep.
    input.HoldModKeys(kNoModKeys);

    mButton->SetDisabled(true);
    input.PressKey(Key::S, kAltKey);
    // A disabled button leaves the key alone, so Windows gets it and the hook counts it. The
    // fixture's driver tells the same by returning false.
    EXPECT_GT(unclaimed.Take(), 0);
    EXPECT_FALSE(mInput.PressKey(Key::S, kAltKey));
    // Enabled again before it is hidden, so that hiding is the only reason left for the key to be
    // refused.
    mButton->SetEnabled();
    mButton->UI_Show(false);
    EXPECT_FALSE(mInput.PressKey(Key::S, kAltKey));
    EXPECT_EQ(log.Take(), "");
}

TEST_F(ButtonTest, LabelAndToolTipFollowTheModifierKeys)
{
    mButton->UI_SetToolTip(L"The host's");
    mButton->InsertModifiedName(kNoModKeys, L"Cancel");
    mButton->InsertModifiedName(kAltKey, L"Reset");
    // No name was given for Alt with Control, so the one for Alt is used. The tool tip stays the
    // host's as long as no modified tool tip has been inserted.
    mInput.HoldModKeys(kAltKey | kControlKey);
    EXPECT_EQ(mButton->GetText(), L"Reset");
    EXPECT_EQ(mButton->UI_GetToolTip(), L"The host's");

    mButton->InsertModifiedToolTip(kNoModKeys, L"plain");
    mButton->InsertModifiedToolTip(kShiftKey, L"shift");
    mButton->InsertModifiedToolTip(kAltKey, L"alt");
    mInput.HoldModKeys(kShiftKey | kControlKey);
    EXPECT_EQ(mButton->GetText(), L"Cancel");
    EXPECT_EQ(mButton->UI_GetToolTip(), L"shift");
    // Shift and Alt each have a tool tip, but the pair has none, and neither of the two wins: the
    // plain one is shown.
    mInput.HoldModKeys(kShiftKey | kAltKey);
    EXPECT_EQ(mButton->UI_GetToolTip(), L"plain");
    // Lets go of the keys, so that none stays held after the test.
    mInput.HoldModKeys(kNoModKeys);
}

TEST_F(ButtonTest, MayBeReleasedByTheListenerOfAnyMessage)
{
    const std::function<void(UI_Node&)> gestures[] = {[&](UI_Node& button) { mInput.Click(button); },
                                                      [&](UI_Node&) { mInput.PressKey(Key::Space); }};
    for (const auto& gesture : gestures) {
        // A click and a key press each send four messages, "begin changed continue finish", so the
        // numbers 0 to 3 let the listener remove the button at each of them in turn.
        for (int fatalMessage = 0; fatalMessage < 4; ++fatalMessage) {
            // Keeps only the raw pointer. The reference that Add returned ends with this
            // statement, which leaves the window as the owner.
            UI_TextButton* const button = mWindow->Add<UI_TextButton>({100, 100, 80, 22}).get();
            const UI_WeakNodeRef alive(button);
            // The counter is shared, because the same listener is installed for both kinds of
            // message and has to number them in one sequence.
            const auto listener = MakeListener([this, button, heard = std::make_shared<int>(), fatalMessage] {
                if ((*heard)++ == fatalMessage)
                    mWindow->ChildRemove(UI_NodePtr(button));
            });
            button->NotifyWhenChanged(listener);
            button->NotifyWhenChangedInteractively(listener);
            button->SetWantsKeyboardFocus(true);
            button->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
            gesture(*button);
            EXPECT_EQ(alive.Get(), nullptr) << fatalMessage;
        }
    }
}

TEST_F(ButtonTest, MeasuresItsLabel)
{
    RecordingCanvas canvas;
    EXPECT_EQ(UI_TextButton::UI_GetRecommendedSize(canvas.GetSupplier(), L"abc", 11), PointF(37, 20));
    // Without a supplier the text cannot be measured and 20 by 20 is left, so "abc" accounts for
    // 17 of the 37 above.
    EXPECT_EQ(UI_TextButton::UI_GetRecommendedSize(nullptr, L"abc", 11), PointF(20, 20));
    EXPECT_EQ(mButton->UI_GetRecommendedSize(canvas.GetLimner()), PointF(42, 22));
}

TEST_F(ButtonTest, AGroupMakesItsButtonsAlike)
{
    mButton->SetDefaultAppearance(true);
    // Joining the group gives the button the group's size of 20 by 18 in place of its own 80 by
    // 22, and switches off the default appearance set just before.
    mWindow->Add<UI_ButtonGroup>({0, 0, 100, 100}, 20, 18)->ChildPushBack(mButton);
    EXPECT_EQ(mButton->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 0, 20, 18));
    EXPECT_FALSE(mButton->GetDefaultAppearance() || mButton->ShouldInsetUndrawnSpace());
}

/// One layer of a button's body: a stroke has one colour, a gradient runs from the first to the second, reaching
/// their mean at `middle`.
struct Layer {
    // The colours are indices into the theme. The direction and the middle are compared only when
    // there are two of them.
    RectF bounds;
    std::vector<std::size_t> colors;
    bool downwards = false;
    float middle = 0;
};

TEST_F(ButtonTest, PaintsTheLayersOfEachState)
{
    constexpr RectF kBevel(0, 1, 10, 9), kRing(1, 1, 8, 8), kOutline(1.5f, 1.5f, 7, 7), kFace(2, 2, 6, 6);
    constexpr float kOuter = 0.4121f, kBevelMiddle = 0.3901f, kFlat = 0.4011f, kDeep = 0.7582f;
    constexpr float kSelected = 0.6293f;
    struct Case {
        ControlState state;
        bool selected;
        std::vector<Layer> layers;
    };
    const Case cases[] = {
        {{},
         false,
         {{kBevel, {14, 15}, false, kOuter},
          {kOutline, {300}},
          {kFace, {29, 30}, false, kFlat},
          {kFace, {25, 26}, false, kBevelMiddle}}},
        {kControlFocused | kControlRollover,
         false,
         {{kRing, {18}}, {kOutline, {22}}, {kFace, {33, 34}, false, kFlat}, {kFace, {27, 28}, false, kBevelMiddle}}},
        {kControlDown,
         false,
         {{kBevel, {14, 15}, false, kOuter},
          {kOutline, {21}},
          {kFace, {31, 32}, true, kDeep},
          {kFace, {25, 26}, false, kBevelMiddle},
          {kFace, {41, 42}, false, kBevelMiddle}}},
        {kControlDisabled,
         false,
         {{kBevel, {16, 17}, false, kOuter},
          {kOutline, {47}},
          {kFace, {37, 38}, true, kDeep},
          {{2.5f, 2.5f, 5, 5}, {48}}}},
        {kControlRollover,
         true,
         {{kBevel, {358, 359}, false, kOuter},
          {kOutline, {356}},
          {kFace, {343, 344}, false, kSelected},
          {kFace, {351, 352}, false, kSelected}}},
        {kControlDisabled | kControlDown,
         true,
         {{kBevel, {360, 361}, false, kOuter},
          {kOutline, {357}},
          {kFace, {347, 348}, false, kSelected},
          {kFace, {353, 354}, false, kSelected}}},
    };
    const auto theme = MakeRef<Theme>();
    // Each theme colour carries its own index as its red value, so the red of a recorded call
    // tells which colour was used.
    for (std::size_t id = 0; id < kThemeColorCount; ++id)
        theme->SetColor(id, {static_cast<float>(id), 0, 0});
    // Replaces colour 20 by 300. Only the first case shows it, in its outline; the outlines of the
    // other states use other colours and stay as they are.
    const ColorChangeMap changes{{20, 300}};

    for (const auto& [state, selected, layers] : cases) {
        DrawTextButtonParameters parameters;
        parameters.SetSelectedAppearance(selected);
        parameters.SetRectF({0, 0, 10, 10});
        parameters.SetControlState(state);
        parameters.SetTheme(theme);
        parameters.SetColorChangeMap(&changes);
        RecordingCanvas canvas;
        UI_TextButton::Draw(parameters, canvas.GetLimner());
        EXPECT_EQ(parameters.GetDrawButtonFace(), nullptr);
        // Drawing must leave no saved canvas state behind.
        EXPECT_EQ(canvas.GetStateDepth(), 0);

        // The label's text calls are left out of the count. The assertion also guards the loop,
        // which takes the layers to be the first calls on the canvas.
        ASSERT_EQ(canvas.GetCalls().size() - canvas.GetCalls(DrawKind::Text).size(), layers.size());
        for (std::size_t i = 0; i < layers.size(); ++i) {
            SCOPED_TRACE(::testing::Message()
                         << "state " << state.GetWord() << (selected ? ", selected" : "") << ", layer " << i);
            const DrawCall& call = canvas.GetCalls()[i];
            EXPECT_EQ(call.bounds, layers[i].bounds);
            EXPECT_EQ(call.color.red, layers[i].colors.front());
            if (layers[i].colors.size() > 1) {
                EXPECT_EQ(call.gradient.colors.back().red, layers[i].colors.back());
                EXPECT_EQ(call.gradient.start.y < call.gradient.end.y, layers[i].downwards);
                EXPECT_THAT(call.gradient.positions, ::testing::ElementsAre(0, layers[i].middle, 1));
            }
        }
    }
}

} // namespace
} // namespace qelui::controls
