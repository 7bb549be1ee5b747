// The archived dialogs of the dialogs page, opened and worked with real input through the system.

#include "GalleryPageTest.h"
#include "frame/Widgets.h"

#include <qelui/dialogs/archived/UI_PagedDialog.h>
#include <qelui/dialogs/archived/UI_ProgressDialog.h>
#include <qelui/dialogs/archived/UI_TabStopDialog.h>

#include <gtest/gtest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace qelui::dialogs;
using ui::Key;

// Opens modal dialogs from the dialogs page, works them from inside and reads the outcome off the
// gallery's status line. Most tests go through one helper, which schedules the inner work, clicks
// the action and pumps until the work has run and no modal window is left. The work must therefore
// close the dialog or leave it to end by itself in time. The test that replaces the page under its
// dialog does its own scheduling, because it starts the action with a key.
class DialogsPageInputTest : public GalleryPageTest {
protected:
    DialogsPageInputTest() : GalleryPageTest(L"dialogs") { PumpUntilSettled(); }

    gallery::Action& ActionNamed(const wchar_t* label)
    {
        for (gallery::Action* action : FindOnPage<gallery::Action>()) {
            if (action->GetLabel() == label)
                return *action;
        }
        throw std::runtime_error("no such action");
    }

    /// Clicks the action and runs `work` inside the dialog that it opens, which must have closed by the deadline.
    template <class Dialog>
    void OpenAndWork(const wchar_t* action, const std::function<void(Dialog&, InputDriver&)>& work,
                     Milliseconds deadline = kDefaultDeadline)
    {
        const ModalWatchdog watchdog(deadline);
        bool worked = false;
        // Scheduled before the click, so that it runs from the message loop once the dialog is up.
        const DelayedCall call(
            [&] {
                auto* dialog = dynamic_cast<Dialog*>(mManager.GetModalWindow());
                // On a missing dialog or one of another type this leaves only the lambda; `worked`
                // then stays false and fails the check at the end.
                ASSERT_NE(dialog, nullptr);
                // Lets the new dialog settle before the work aims clicks at its controls.
                PumpUntilSettled();
                InputDriver input(*dialog, InputRoute::System);
                work(*dialog, input);
                worked = true;
            },
            Milliseconds(100));
        mUser.Click(ActionNamed(action));
        // HasRun() keeps the wait from ending before the dialog has opened, when there is no modal
        // window yet.
        EXPECT_TRUE(PumpUntil([&] { return call.HasRun() && !mManager.HasModalWindow(); }));
        EXPECT_TRUE(worked);
    }

    InputDriver mUser{*mWindow, InputRoute::System};
};

TEST_F(DialogsPageInputTest, ACancelableProgressStopsAtItsButtonAndTheOtherIgnoresEscapeAndTheCloseBox)
{
    OpenAndWork<UI_ProgressDialog>(L"Progress, cancelable\x2026", [](UI_ProgressDialog& dialog, InputDriver& input) {
        // Return must not act as the cancel button; only the click that follows may stop the
        // progress.
        input.PressKey(Key::Return);
        EXPECT_FALSE(dialog.IsClosePosted());
        input.Click(*dialog.GetCancelButton());
    });
    // Only the start is compared, as the number of steps done by then depends on timing.
    EXPECT_TRUE(mWindow->GetStatus().starts_with(L"Progress: stopped after ")) << mWindow->GetStatus();

    // Nothing shortens this one: its 200 steps of 25 ms, each shown, take more than 5 s, and far longer on a busy
    // machine.
    constexpr Milliseconds kWholeCopy{60'000};
    OpenAndWork<UI_ProgressDialog>(
        L"Progress, not cancelable\x2026",
        [](UI_ProgressDialog& dialog, InputDriver& input) {
            EXPECT_FALSE(dialog.GetCancelButton()->UI_IsShown());
            input.PressKey(Key::Escape);
            // SendMessageW returns only after the dialog has handled the message, so the next line
            // already sees its effect.
            SendMessageW(dialog.GetPlatformWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
            EXPECT_FALSE(dialog.IsClosePosted());
        },
        kWholeCopy);
    EXPECT_EQ(mWindow->GetStatus(), L"Progress: all 200 copied");
}

TEST_F(DialogsPageInputTest, ThePagedSettingsShowTheClickedPageAndTellEveryPageTheAnswer)
{
    OpenAndWork<UI_PagedDialog>(L"Paged settings\x2026", [](UI_PagedDialog& dialog, InputDriver& input) {
        EXPECT_EQ(dialog.GetActivePageID(), 1u);
        const float row = dialog.GetPageList()->GetRowHeight();
        // Two and a half rows down is the middle of the third row; page IDs count from 1, so page
        // 3 must become active.
        input.Click(*dialog.GetPageList(), {20, row * 2.5f});
        EXPECT_EQ(dialog.GetActivePageID(), 3u);
        input.Click(*dialog.GetOKButton());
    });
    EXPECT_EQ(mWindow->GetStatus(), L"Settings: OK, Files has 2 checked"); // The last page reports last.
}

TEST_F(DialogsPageInputTest, ThePagedSettingsTellNothingToAPageThatClosedUnderThem)
{
    // Started by a key, the action runs without the tree holding its page.
    gallery::Action& action = ActionNamed(L"Paged settings\x2026");
    action.UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
    // Becomes null once the page is destroyed, without keeping it alive.
    const ui::UI_WeakNodeRef left(&mWindow->GetPage());
    UTF16String status;
    const ModalWatchdog watchdog(kDefaultDeadline);
    const DelayedCall call(
        [&] {
            auto* dialog = dynamic_cast<UI_PagedDialog*>(mManager.GetModalWindow());
            ASSERT_NE(dialog, nullptr);
            PumpUntilSettled();
            // Replaces the page that started the dialog while the dialog is still open. The status
            // is saved only afterwards, so it already includes whatever the new page shows.
            mWindow->OpenPage(*gallery::PageEntry::Find(L"welcome"));
            ASSERT_EQ(left.Get(), nullptr);
            status = mWindow->GetStatus();
            // Closes with OK, the answer that would otherwise be reported in the status.
            InputDriver(*dialog, InputRoute::System).Click(*dialog->GetOKButton());
        },
        Milliseconds(100));
    InputDriver(*mWindow).PressKey(Key::Space);
    ASSERT_TRUE(PumpUntil([&] { return call.HasRun() && !mManager.HasModalWindow(); }));
    EXPECT_EQ(left.Get(), nullptr);
    // A report from the closed dialog would have overwritten the saved status.
    EXPECT_EQ(mWindow->GetStatus(), status);
}

TEST_F(DialogsPageInputTest, TheTabStopDialogAddsARightStopWhereTheRulerIsClicked)
{
    OpenAndWork<UI_TabStopDialog>(L"Tab stops\x2026", [](UI_TabStopDialog& dialog, InputDriver& input) {
        // The kind of stop is chosen before the ruler is clicked, because it applies to the stop
        // that the click adds.
        input.Click(*dialog.GetJustifyButtons()[2]);
        input.Click(*dialog.GetRuler(), {250, 5});
        input.Click(*dialog.GetOKButton());
    });
    // The single ruler click adds one stop, so a total of 3 means that the dialog opened with two.
    EXPECT_EQ(mWindow->GetStatus(), L"Tab stops: OK, 3 stops");
}

} // namespace
} // namespace qelui::controls
