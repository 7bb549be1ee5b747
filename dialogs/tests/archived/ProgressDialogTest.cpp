/*
 * Checks a progress dialog: what its percentage, time field and bar show for given amounts, how
 * its Cancel button grows, and which input ends its modal loop. The remaining time is worked out
 * from the time that has passed, so the table test advances a ManualClock inside the loop before
 * it calls SetProgress. EndsTheRun performs an action inside the loop and closes the dialog itself
 * if the action did not, which lets a test ask about input that must leave the dialog open.
 */
#include <qelui/dialogs/archived/UI_ProgressDialog.h>

#include <qelui/testing/ManualClock.h>
#include <qelui/testing/UITest.h>

#include <gtest/gtest.h>

namespace qelui::dialogs {
namespace {

using namespace controls;
using namespace qelui::testing;
using ui::Key;
using Response = ui::UI_Dialog::Response;

class ProgressDialogTest : public WindowTest {
protected:
    UI_ProgressDialogPtr MakeDialog(bool cancelable = true)
    {
        return MakeRef<UI_ProgressDialog>(mManager.GetOSDrawSupplier(), L"Copying", L"Copying 3 files.", mWindow.get(),
                                          /*frameless=*/false, cancelable);
    }

    /// Runs the dialog with `act` inside its loop. When the loop outlasts the action, it is ended after a look
    /// whether it was still open; answers whether `act` ended it.
    static bool EndsTheRun(UI_ProgressDialog& dialog, const std::function<void()>& act)
    {
        const ModalWatchdog watchdog;
        // Stays true unless the delayed call finds the dialog still open. A call that did not run
        // would leave it true as well, which is why HasRun is checked after the loop.
        bool ended = true;
        const DelayedCall call([&] {
            act();
            PumpUntilSettled();
            if (!dialog.IsClosePosted()) {
                ended = false;
                // RunModal returns only once the dialog closes, so a run that the action left open
                // has to be ended here.
                dialog.PostClose();
            }
        });
        dialog.RunModal();
        EXPECT_TRUE(call.HasRun());
        return ended;
    }
};

TEST_F(ProgressDialogTest, TheContentIsTheArchivedRootAndStartsAtNoProgress)
{
    const auto dialog = MakeDialog();
    EXPECT_EQ(dialog->GetDialogViewContainer()->UI_GetLocalRectF(), RectF(0, 0, 363, 139));
    EXPECT_EQ(dialog->GetPercentageField()->GetValue(), L"0%");
    EXPECT_EQ(dialog->GetEstimatedTimeField()->GetValue(), L"");
    EXPECT_EQ(dialog->GetCancelButton()->GetText(), L"Cancel");
    EXPECT_EQ(dialog->UI_GetNodeID(), "Copying");
}

TEST_F(ProgressDialogTest, SetProgressShowsThePercentageAndTheEstimateWithoutWrapping)
{
    // The largest 32-bit value. A percentage needs amount times 100, which for this amount does
    // not fit in 32 bits, so the rows with it show whether the arithmetic wraps.
    constexpr std::uint32_t kMax = 4'294'967'295;
    // The time left is elapsed * (total - amount) / amount. For 1 of 1000 after 60 seconds that is
    // 59,940 seconds, or 16 hours and 39 minutes with the zero seconds left out; for 400 of 1000
    // after 2483.333 it is 3725 seconds, or 1 hour, 2 minutes and 5 seconds. Percentages are cut,
    // not rounded to the nearest, and may pass 100: 1 of 1000 gives 0% and 120 of 100 gives 120%.
    // A caller's text takes the place of the estimate, but an amount of 0 leaves the field alone
    // even when a text is given.
    const struct {
        std::uint32_t amount, total;
        const wchar_t* text;
        double elapsed;
        const wchar_t* percentage;
        const wchar_t* time; // Null: the field keeps what it showed.
        // The bar gets the caller's numbers except when the total is 0: then 30 of 0 becomes 30 of
        // 30, and 0 of 0 becomes 0 of 1, so the bar's total is not 0.
        std::uint32_t barAmount, barTotal;
    } kCases[] = {
        {0, 100, L"", 10, L"0%", nullptr, 0, 100},
        {50, 100, L"", 10, L"50%", L"Estimated Time Remaining: 10 Seconds", 50, 100},
        {1, 1000, L"", 60, L"0%", L"Estimated Time Remaining: 16 Hours, 39 Minutes", 1, 1000},
        {400, 1000, L"", 2483.333, L"40%", L"Estimated Time Remaining: 1 Hour, 2 Minutes, 5 Seconds", 400, 1000},
        {100, 100, L"", 10, L"100%", L"", 100, 100},
        {120, 100, L"", 10, L"120%", L"", 120, 100},
        {30, 0, L"", 10, L"100%", L"", 30, 30},
        {0, 0, L"", 10, L"0%", nullptr, 0, 1},
        {10, 100, L"Reading", 10, L"10%", L"Reading", 10, 100},
        {0, 100, L"Reading", 10, L"0%", nullptr, 0, 100},
        {kMax, kMax, L"", 10, L"100%", L"", kMax, kMax},
        {kMax, 100, L"", 10, L"4294967295%", L"", kMax, 100},
        {4'000'000'000, kMax, L"", 10, L"93%", L"Estimated Time Remaining: 1 Second", 4'000'000'000, kMax},
        {1, kMax, L"", 10, L"0%", nullptr, 1, kMax}, // An estimate of 1,361 years: the time is not checked here.
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.amount << " of " << c.total);
        ManualClock clock;
        const auto dialog = MakeDialog();
        // Tells a field that was left alone, which still reads "before", from one that was
        // emptied.
        dialog->GetEstimatedTimeField()->SetValue(L"before");
        const DelayedCall call([&] {
            // The clock moves inside the loop because time spent before the run gives no estimate.
            clock.Advance(c.elapsed);
            dialog->SetProgress(c.amount, c.total, c.text);
            dialog->PostClose();
        });
        const ModalWatchdog watchdog;
        dialog->RunModal();
        EXPECT_EQ(dialog->GetPercentageField()->GetValue(), c.percentage);
        if (c.time) {
            // A null time with an amount other than 0 is the row of 1 in kMax, whose time text
            // goes unchecked.
            EXPECT_EQ(dialog->GetEstimatedTimeField()->GetValue(), c.time);
        } else if (c.amount == 0) {
            EXPECT_EQ(dialog->GetEstimatedTimeField()->GetValue(), L"before");
        }
        EXPECT_EQ(dialog->GetProgressBar()->GetAmount(), c.barAmount);
        EXPECT_EQ(dialog->GetProgressBar()->GetTotal(), c.barTotal);
    }
}

TEST_F(ProgressDialogTest, BeforeTheRunThereIsNoEstimateAndTheShowFlagsEmptyTheFields)
{
    const auto dialog = MakeDialog();
    dialog->SetProgress(50, 100, L"");
    EXPECT_EQ(dialog->GetEstimatedTimeField()->GetValue(), L""); // No time has passed.
    dialog->SetProgress(50, 100, L"Reading");
    EXPECT_EQ(dialog->GetEstimatedTimeField()->GetValue(), L"Reading");

    dialog->ShowPercentComplete(false);
    dialog->ShowTimeRemaining(false);
    // Even a text from the caller stays hidden while the time field is switched off, and both
    // flags have to hold for later updates.
    dialog->SetProgress(60, 100, L"Reading");
    EXPECT_EQ(dialog->GetPercentageField()->GetValue(), L"");
    EXPECT_EQ(dialog->GetEstimatedTimeField()->GetValue(), L"");

    dialog->ForceFinishProgress();
    EXPECT_EQ(dialog->GetProgressBar()->GetAmount(), 100u);
    EXPECT_EQ(dialog->GetProgressBar()->GetTotal(), 100u);
    dialog->SetUnknownProgress();
    EXPECT_EQ(dialog->GetPercentageField()->GetValue(), L"");
    dialog->SetExtraText(L"Almost done.");
    EXPECT_EQ(dialog->GetControl<UI_StaticText>("ExtraMessageField")->GetValue(), L"Almost done.");
}

TEST_F(ProgressDialogTest, ALongerCancelTextWidensTheButtonToTheLeft)
{
    const auto dialog = MakeDialog();
    const RectF archived = dialog->GetCancelButton()->UI_GetLocalRectF(/*inParent=*/true);
    dialog->SetCancelText(L"Stop");
    // A text that fits leaves the frame exactly as it was; the button does not shrink to "Stop".
    EXPECT_EQ(dialog->GetCancelButton()->UI_GetLocalRectF(/*inParent=*/true), archived);

    dialog->SetCancelText(L"Stop copying the remaining files now");
    const RectF wider = dialog->GetCancelButton()->UI_GetLocalRectF(/*inParent=*/true);
    EXPECT_GT(wider.width, archived.width);
    // The right edge stays at 347, which is 16 short of the content's width of 363, so the added
    // width goes to the left. The sum of two floats may round, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(wider.x + wider.width, 347);
    EXPECT_FLOAT_EQ(wider.y + wider.height, archived.y + archived.height);
}

TEST_F(ProgressDialogTest, ReturnNeverEndsTheRunAndTheCancelPathsEndOnlyACancelableOne)
{
    const struct {
        const char* name;
        std::function<void(UI_ProgressDialog&)> act;
        // Holds for a dialog built cancelable. One built otherwise is expected to outlast each of
        // the five actions, so the loops below make ten runs, of which three end by their action.
        bool endsCancelable;
    } kCases[] = {
        {"Return", [](UI_ProgressDialog& d) { InputDriver(d, InputRoute::System).PressKey(Key::Return); }, false},
        {"Return on the focused button",
         [](UI_ProgressDialog& d) {
             // With the focus on Cancel, Return would be expected to press it; the dialog must
             // stay open even so.
             d.GetCancelButton()->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
             InputDriver(d, InputRoute::System).PressKey(Key::Return);
         },
         false},
        {"Escape", [](UI_ProgressDialog& d) { InputDriver(d, InputRoute::System).PressKey(Key::Escape); }, true},
        {"close box", [](UI_ProgressDialog& d) { SendMessageW(d.GetPlatformWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); },
         true},
        {"Cancel button", [](UI_ProgressDialog& d) { InputDriver(d, InputRoute::System).Click(*d.GetCancelButton()); },
         true},
    };
    for (const bool cancelable : {true, false}) {
        for (const auto& [name, act, endsCancelable] : kCases) {
            SCOPED_TRACE(::testing::Message() << name << (cancelable ? ", cancelable" : ", not cancelable"));
            const auto dialog = MakeDialog(cancelable);
            EXPECT_EQ(dialog->GetCancelButton()->UI_IsShown(), cancelable);
            EXPECT_EQ(EndsTheRun(*dialog, [&] { act(*dialog); }), cancelable && endsCancelable);
            // In the other runs EndsTheRun closes the dialog with PostClose, so the response would
            // say nothing about the action.
            if (cancelable && endsCancelable) {
                EXPECT_EQ(dialog->GetDialogViewContainer()->GetResponse(), Response::Cancel);
            }
        }
    }
}

TEST_F(ProgressDialogTest, DisableCancelButtonShowsTheButtonOfADialogBuiltNotCancelable)
{
    const auto dialog = MakeDialog(/*cancelable=*/false);
    EXPECT_TRUE(dialog->GetCancelButton()->UI_IsDisabled());
    // The button starts both hidden and disabled, so enabling it has to undo both.
    dialog->DisableCancelButton(false);
    EXPECT_TRUE(dialog->GetCancelButton()->UI_IsShown());
    EXPECT_FALSE(dialog->GetCancelButton()->UI_IsDisabled());
}

TEST_F(ProgressDialogTest, TheDestructorEndsAPressInsideTheDialogAndLeavesOthersAlone)
{
    const auto outside = mWindow->Add<UI_TextButton>({10, 10, 80, 20});
    for (const bool inside : {true, false}) {
        SCOPED_TRACE(inside ? "inside" : "outside");
        auto dialog = MakeDialog();
        dialog->UI_Show(true);
        PumpUntilSettled();
        // This reference keeps the pressed button alive after the dialog is released, so only the
        // dialog's own destructor can be what ends the press.
        ui::UI_NodePtr pressed = inside ? ui::UI_NodePtr(dialog->GetCancelButton()) : ui::UI_NodePtr(outside);
        InputDriver input(inside ? static_cast<ui::OS_Window&>(*dialog) : static_cast<ui::OS_Window&>(*mWindow));
        input.MoveTo(*pressed);
        input.Press();
        // Without a capture at this point the checks after the reset would prove nothing.
        ASSERT_TRUE(mManager.HasInputCapture());
        dialog.reset();
        EXPECT_EQ(mManager.HasInputCapture(), !inside);
        // The press on the outside button is still held here and would otherwise carry over into
        // whatever runs next.
        mManager.EndInputCapture(/*cancel=*/true);
    }
}

} // namespace
} // namespace qelui::dialogs
