/*
 * Tests how controls report, draw and forward their state, along with the helpers for alignment,
 * popups and label drawing. The control tests share a fixture that places one OpenControl in a
 * window, drive it through direct calls or simulated input, and compare the messages or states
 * that follow. The label tests draw on a recording canvas and inspect the recorded calls, where
 * the engraving comes before the text.
 */
#include <qelui/controls/base/ControlAlignment.h>
#include <qelui/controls/base/DrawParameters.h>
#include <qelui/controls/base/LabelDrawing.h>
#include <qelui/controls/base/PopupToggler.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;

// Naming the base's members in a struct makes them public here, so the tests can drive an
// interactive change step by step. The flag lets a test switch single-key mnemonics while the
// control has the focus.
struct OpenControl : UI_InteractiveControlView {
    using UI_InteractiveControlView::BeginInteractiveChange;
    using UI_InteractiveControlView::CancelInteractiveChange;
    using UI_InteractiveControlView::ContinueInteractiveChange;
    using UI_InteractiveControlView::FinishInteractiveChange;
    using UI_InteractiveControlView::ForwardInteractiveControlMessageFromChild;
    using UI_InteractiveControlView::IsChangePending;
    using UI_InteractiveControlView::ScBeginAndEndInteractiveChange;
    using UI_InteractiveControlView::SendValueChangedMessage;
    using UI_InteractiveControlView::SetValueKnown;

    bool UI_AllowsSingleKeyMnemonic() override { return allowsSingleKey; }
    bool allowsSingleKey = true;
};

class ControlViewTest : public WindowTest {
protected:
    // Some tests turn mnemonics on and leave it to this destructor to turn them off, which also
    // works when an assertion ends the test early. The body runs before the base is destroyed, so
    // the manager is still there.
    ~ControlViewTest() override { mManager.DisableMnemonics(); }

    boost::intrusive_ptr<OpenControl> mControl = mWindow->Add<OpenControl>({10, 10, 80, 20});
};

TEST_F(ControlViewTest, TellsOfEachChangeOfTheKnownStateOnce)
{
    std::vector<bool> unknown;
    mControl->NotifyWhenUnknownStateChanged(MakeSharedFunction<void(UI_ControlView*)>(
        [&](UI_ControlView* control) { unknown.push_back(control->IsValueUnknown()); }));
    mControl->SetValueUnknown();
    mControl->SetValueKnown();
    mControl->SetValueKnown();
    mControl->SetValueUnknown();
    // Four calls, two reports: the control is expected to start out unknown, so the first call
    // changes nothing, and neither does the second SetValueKnown.
    EXPECT_THAT(unknown, ElementsAre(false, true));
}

TEST_F(ControlViewTest, IsDrawnWithoutASuppressedFocusOrTheRolloverOfAnothersDrag)
{
    mControl->SetWantsKeyboardFocus(true);
    mControl->SetSuppressFocusDrawing(true);
    // Lost is no reason to gain the focus, so the call must refuse it even though the control
    // wants the focus.
    EXPECT_FALSE(mControl->UI_GainKeyboardFocus(FocusChangeReason::Lost));
    ASSERT_TRUE(mControl->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    mInput.MoveTo(*mControl);

    const MouseEvent press(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {});
    // The capturing view lies outside the control, so the pointer is over the control while the
    // drag belongs to another view.
    mManager.BeginInputCapture(MakeRef<InputCapture>(mWindow->Add({200, 200, 10, 10}), press));
    // The real state keeps both flags; only the drawn state drops the rollover because of the
    // capture and the focus because of the suppression.
    EXPECT_EQ(mControl->GetControlState(/*asDrawn=*/false), kControlRollover | kControlFocused);
    EXPECT_EQ(DrawParameters(mControl.get()).GetControlState(), ControlState());

    // Here the capturing view is a child of the control, so the rollover is drawn again. The focus
    // stays hidden.
    mManager.BeginInputCapture(MakeRef<InputCapture>(AddChild(*mControl, {0, 0, 1, 1}), press));
    EXPECT_EQ(mControl->GetControlState(/*asDrawn=*/true), kControlRollover);
    mManager.EndInputCapture(/*cancel=*/true);
}

TEST_F(ControlViewTest, ReadsMnemonicsInEveryForm)
{
    UTF16String shown;
    // While mnemonics are disabled, the ampersand is left in the text.
    EXPECT_FALSE(mControl->UI_ProcessStringAndSetMnemonic(L"&Save", shown));
    EXPECT_EQ(shown, L"&Save");

    mManager.EnableMnemonics();
    // A doubled ampersand stands for a literal one and sets no mnemonic, hence the false.
    EXPECT_FALSE(mControl->UI_ProcessStringAndSetMnemonic(L"R&&D", shown));
    EXPECT_EQ(shown, L"R&D");

    // An index of -1 leaves the search to the control. Keys come back in upper case. In "A && &B"
    // the location counts in the shown text, where the B is at 4; in "Open(O)" it counts in the
    // label, where the O in parentheses is at 5, past the end of the shown "Open". An explicit
    // index wins over the ampersand and leaves it in the text, so index 3 of "O&pen" is the "e".
    const struct {
        const wchar_t* label;
        int index;
        const wchar_t* shown;
        wchar_t key;
        std::size_t location;
    } cases[] = {{L"&save", -1, L"save", L'S', 0},
                 {L"A && &B", -1, L"A & B", L'B', 4},
                 {L"Open(O)", -1, L"Open", L'O', 5},
                 {L"Open", -1, L"Open", L'O', 0},
                 {L"O&pen", 3, L"O&pen", L'E', 3}};
    for (const auto& each : cases) {
        wchar_t key = 0;
        EXPECT_TRUE(mControl->UI_ProcessStringAndSetMnemonicInMultiFormat(each.label, shown, key, each.index));
        EXPECT_EQ(std::tuple(shown, key, mControl->GetMnemonicLocation()),
                  std::tuple(each.shown, each.key, each.location));
    }
    wchar_t key = 0;
    // The label has four characters, so index 4 is the first one out of range.
    EXPECT_THROW(mControl->UI_ProcessStringAndSetMnemonicInMultiFormat(L"Open", shown, key, 4), std::out_of_range);
}

TEST_F(ControlViewTest, ALetterAloneIsAMnemonicOnlyWhileTheFocusAllowsIt)
{
    mManager.EnableMnemonics();
    UTF16String shown;
    mControl->UI_ProcessStringAndSetMnemonic(L"&Save", shown);
    const auto focus = mWindow->Add<OpenControl>({10, 40, 80, 20});
    focus->SetWantsKeyboardFocus(true);
    focus->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);

    // It is the focused control that is asked, not the one that owns the mnemonic.
    focus->allowsSingleKey = false;
    mInput.PressKey(Key::S);
    EXPECT_FALSE(mControl->UI_HasKeyboardFocus());
    focus->allowsSingleKey = true;
    mInput.PressKey(Key::S, kControlKey);
    EXPECT_FALSE(mControl->UI_HasKeyboardFocus()) << "Ctrl+S is the host's shortcut";
    mInput.PressKey(Key::S);
    EXPECT_TRUE(mControl->UI_HasKeyboardFocus());

    // The last key moved the focus to mControl, so it has to go back before the Alt case can show
    // anything.
    focus->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    focus->allowsSingleKey = false;
    // With Alt the mnemonic works even though the focused control does not allow single keys.
    mInput.PressKey(Key::S, kAltKey);
    EXPECT_TRUE(mControl->UI_HasKeyboardFocus());
}

TEST_F(ControlViewTest, AScopedChangeIsCancelledUnlessFinished)
{
    MessageLog log(*mControl);
    {
        // Leaving the block without Finish cancels the change, which gives the first "begin
        // cancel" in the log.
        OpenControl::ScBeginAndEndInteractiveChange change(mControl.get());
        EXPECT_TRUE(mControl->IsChangePending());
    }
    {
        OpenControl::ScBeginAndEndInteractiveChange change(mControl.get());
        change.Finish();
        // The second call must do nothing: the log has a single "finish", and no "cancel" follows
        // at the end of the block.
        change.Finish();
    }
    EXPECT_EQ(log.Take(), "begin cancel begin finish");
    EXPECT_FALSE(mControl->IsChangePending());
}

TEST_F(ControlViewTest, ForwardsAChildsChangeAndLeavesItsMessageAsItWas)
{
    const auto child = AddChild<OpenControl>(*mControl, {0, 0, 10, 10});
    child->NotifyWhenChangedInteractively(
        MakeListener<UI_InteractiveControlChangedMessage>([&](UI_InteractiveControlChangedMessage* message) {
            mControl->ForwardInteractiveControlMessageFromChild(message);
        }));
    const auto expectSender = [](OpenControl& control) {
        control.NotifyWhenChangedInteractively(MakeListener<UI_ControlMessage>(
            [&control](UI_ControlMessage* message) { EXPECT_EQ(message->GetControl(), &control); }));
    };
    // Added after the forwarding listener, so that a sender left pointing at the parent would show
    // up in the child's own message. The parent's listener expects the parent as the sender of the
    // forwarded one.
    expectSender(*child);
    expectSender(*mControl);

    MessageLog log(*mControl);
    child->BeginInteractiveChange();
    child->ContinueInteractiveChange(kShiftKey);
    child->FinishInteractiveChange();
    child->BeginInteractiveChange();
    child->CancelInteractiveChange();
    // The log hangs on the parent, so each entry has been forwarded from the child. A finished
    // change also yields "changed"; a cancelled one does not.
    EXPECT_EQ(log.Take(), "begin continue finish changed begin cancel");
}

TEST_F(ControlViewTest, OutlivesASendInWhichAListenerAddsListenersAndReleasesIt)
{
    std::vector<StdString> heard;
    // A raw pointer, because the listener below empties mControl and a counted reference would
    // keep the control alive and defeat the test.
    OpenControl* const control = mControl.get();
    control->NotifyWhenChanged(MakeListener([&] {
        control->NotifyWhenChanged(MakeListener([&] { heard.push_back("late"); }));
        // Gives up the window's and the fixture's hold on the control in the middle of the send.
        mWindow->ChildRemove(std::exchange(mControl, nullptr));
    }));
    control->NotifyWhenChanged(MakeListener<UI_ControlMessage>(
        [&](UI_ControlMessage* message) { heard.push_back(message->GetControl()->UI_GetNodeID()); }));
    control->SendValueChangedMessage();
    // The second listener still runs and can read the control, while the one added during the send
    // is not called. After the send the pointer must not be used.
    EXPECT_THAT(heard, ElementsAre("UI_InteractiveControlView"));
}

TEST(ControlAlignmentTest, PlacesABoxAlongBothAxes)
{
    const RectF room(10, 20, 100, 40);
    EXPECT_EQ(AlignTextRectInRect(ControlAlignment::Start, room, 20, 10), RectF(10, 20, 20, 10));
    // Half of the spare room goes before the box: 10 + (100 - 20) / 2 = 50 across and 20 + (40 -
    // 10) / 2 = 35 down. End uses all of it, giving 90 and 50.
    EXPECT_EQ(AlignTextRectInRect(ControlAlignment::Center, room, 20, 10), RectF(50, 35, 20, 10));
    EXPECT_EQ(AlignTextRectInRect(ControlAlignment::End, room, 20, 10), RectF(90, 50, 20, 10));
    // A value outside the enumeration yields the whole room.
    EXPECT_EQ(AlignTextRectInRect(ControlAlignment{7}, room, 20, 10), room);
}

TEST(PopupTogglerTest, RefusesOnlyJustAfterAPopupEnded)
{
    PopupToggler toggler;
    EXPECT_TRUE(toggler.DoPopup());
    toggler.EndPopup();
    EXPECT_FALSE(toggler.DoPopup());
    // The refusal wears off by itself, so the test polls instead of waiting for a fixed time. The
    // first call that succeeds ends the loop.
    EXPECT_TRUE(PumpUntil([&] { return toggler.DoPopup(); }));
}

using LabelDrawingTest = UITest;

TEST_F(LabelDrawingTest, TakesItsColorsFromTheStateAndItsAnchorFromTheAlignment)
{
    const struct {
        ControlState state;
        TextAlignment alignment;
        std::size_t shadow, text;
        float anchorX;
    } cases[] = {{{}, TextAlignment::Left, 55, 49, 8},
                 {kControlRollover | kControlDown, TextAlignment::Center, 55, 52, 52},
                 {kControlDisabled | kControlRollover, TextAlignment::Right, 56, 53, 96}};
    for (const auto& each : cases) {
        RecordingCanvas canvas;
        DrawControlLabelText(canvas.GetLimner(), &Theme::Get(), each.state, {0, 0, 100, 20}, /*offset=*/{2, 0},
                             {.text = L"OK", .fontSize = 10, .indent = 6, .alignment = each.alignment}, /*alpha=*/0.5f,
                             nullptr);
        // The alpha of 0.5 passed to the drawing is expected to scale each color's own alpha, not
        // replace it.
        const auto halved = [](std::size_t id) { return GetColor(id).WithAlpha(GetColor(id).alpha / 2); };
        ASSERT_THAT(canvas.GetColors(), ElementsAre(halved(each.shadow), halved(each.text)));
        EXPECT_EQ(canvas.GetCalls()[1].anchor.x, each.anchorX);
        // The shadow is drawn first and one unit lower, so the text lies on top of it.
        EXPECT_EQ(canvas.GetCalls()[0].anchor, canvas.GetCalls()[1].anchor + PointF(0, 1));
    }
}

TEST_F(LabelDrawingTest, TheEngravingEndsWhereItsTextEnds)
{
    const struct {
        TextAlignment alignment;
        bool useMnemonics;
        const wchar_t* text;
        // The last label is wider than its room of 60, which covers text that has to be shortened.
        float width;
    } cases[] = {{TextAlignment::Left, false, L"Name", 100},
                 {TextAlignment::Center, true, L"Week", 100},
                 {TextAlignment::Right, false, L"Help", 100},
                 {TextAlignment::Left, true, L"A label too long for its room", 60}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        RecordingCanvas canvas;
        const RectF room(0, 0, each.width, 20);
        DrawControlLabelText(canvas.GetLimner(), &Theme::Get(), {}, room, /*offset=*/{},
                             {.text = each.text,
                              .fontSize = 10,
                              .indent = 6,
                              .alignment = each.alignment,
                              .useMnemonics = each.useMnemonics},
                             /*alpha=*/0.5f, nullptr);
        const std::vector<DrawCall> texts = canvas.GetCalls(DrawKind::Text);
        // Has to stop the test on failure, as both entries are read by index below.
        ASSERT_EQ(texts.size(), 2u);
        // The engraving must not reach beyond its own measured bounds, whereas the text is limited
        // only by the canvas.
        EXPECT_EQ(texts[0].clip, texts[0].bounds) << "the engraving, clipped to its measured extent";
        EXPECT_EQ(texts[1].clip, RectF(canvas.GetClipBounds())) << "the text itself";
    }
}

} // namespace
} // namespace qelui::controls
