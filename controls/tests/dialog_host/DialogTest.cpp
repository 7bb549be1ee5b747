/*
 * Checks how a modal dialog disables and gives back its owner, moves the focus, turns keys, clicks
 * and close requests into a response, and ends its loop. Tests that need real input go through
 * RunWhile, which acts from inside the running loop; others call BeginModal and EndModal around
 * direct calls, so that no loop runs between the steps. The fixture's window is the usual owner,
 * and ExpectOwnerBack checks its state after a dialog has gone. The last tests need no running
 * dialog: they feed tables of arguments to the functions that compute styles, sizing hits and
 * placement.
 */
#include "dialog_host/ButtonsDialog.h"
#include "dialog_host/DialogWindow.h"

#include <qelui/platform/win32/Conversions.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/HeapUse.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/UITest.h>
#include <qelui/testing/WindowCount.h>

#include <gmock/gmock.h>

namespace qelui::ui::dialog_tests {
namespace {

UI_Node* FocusLeaf()
{
    return UI_Node::UI_GetKeyboardFocusLeafNode();
}

// Holds what the tests share about the owner: mWindow is the window that a dialog disables while
// it is modal. ExpectOwnerBack looks at the system's state and at the node manager's record of
// modal windows, because either could be left behind without the other.
class DialogTest : public WindowTest {
protected:
    HWND Owner() const { return mWindow->GetPlatformWindow(); }

    /// Whether the owner is usable again, as it was before the dialog.
    void ExpectOwnerBack() const
    {
        EXPECT_TRUE(IsWindowEnabled(Owner()));
        EXPECT_EQ(GetActiveWindow(), Owner());
        EXPECT_FALSE(mManager.HasModalWindow());
    }
};

// One pass runs for each radio button that can be on. The owner's button is clicked while the
// dialog is modal and must log nothing, which shows that the disabled owner gets no input.
TEST_F(DialogTest, OwnerIgnoresClicksTabWalksTheControlsAndReturnAnswersOk)
{
    const auto ownerButton = mWindow->Add<UI_TextButton>({10, 10, 60, 22});
    MessageLog ownerLog(*ownerButton, /*interactive=*/false);
    // The radio group is one stop, at the button that is on, wherever that stands among its buttons.
    for (const std::size_t on : {std::size_t{0}, std::size_t{2}}) {
        // Index 1 is left out because that button is disabled.
        SCOPED_TRACE(on);
        ButtonsDialog dialog(mWindow.get());
        dialog.group->SetIndex(static_cast<int>(on));
        dialog.dialog->SetInitialFocus(dialog.check);

        std::vector<UI_Node*> stops;
        const Response response = RunWhile(dialog, [&] {
            EXPECT_FALSE(IsWindowEnabled(Owner()));
            EXPECT_EQ(GetActiveWindow(), dialog.GetWindow());
            InputDriver(*mWindow, InputRoute::System).Click(*ownerButton);
            EXPECT_EQ(ownerLog.Take(), "");

            InputDriver input(*dialog.dialog, InputRoute::System);
            // The focus is recorded once before the first Tab, so eight key presses give nine
            // stops, and the first one is the initial focus.
            stops.push_back(FocusLeaf());
            for (const ModKeys modKeys :
                 {kNoModKeys, kShiftKey, kNoModKeys, kNoModKeys, kNoModKeys, kNoModKeys, kShiftKey, kNoModKeys}) {
                input.PressKey(Key::Tab, modKeys);
                stops.push_back(FocusLeaf());
            }
            // The check box leaves Return to the dialog, which presses its default button.
            input.PressKey(Key::Return);
        });

        UI_Node* const radio = dialog.radios[on].get();
        // The stops trace the keys in order: check box at the start, Tab to the radio button,
        // Shift+Tab back, Tab to the radio button again, then OK and Cancel. The next Tab wraps
        // from the last control to the check box, Shift+Tab wraps back to Cancel, and the final
        // Tab leaves the check box focused for Return.
        const std::vector<UI_Node*> expected{dialog.check.get(), radio,
                                             dialog.check.get(), radio,
                                             dialog.ok.get(),    dialog.cancel.get(),
                                             dialog.check.get(), dialog.cancel.get(),
                                             dialog.check.get()};
        EXPECT_EQ(stops, expected);
        EXPECT_EQ(response, Response::Ok);
        EXPECT_NE(dialog.check->GetValue(), CheckboxValue::Checked); // Return did not press it.
        EXPECT_FALSE(IsWindowVisible(dialog.GetWindow()));
        ExpectOwnerBack();
    }
}

// Each way of closing gets a new dialog and is run from inside the loop. The close box is imitated
// by sending WM_SYSCOMMAND, which is handled before SendMessageW returns.
TEST_F(DialogTest, EscapeAndTheCloseBoxAnswerCancel)
{
    const struct {
        const char* name;
        std::function<void(ButtonsDialog&)> close;
    } kCases[] = {
        {"Escape",
         [](ButtonsDialog& dialog) { InputDriver(*dialog.dialog, InputRoute::System).PressKey(Key::Escape); }},
        {"close box", [](ButtonsDialog& dialog) { SendMessageW(dialog.GetWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4",
         [](ButtonsDialog& dialog) { InputDriver(*dialog.dialog, InputRoute::System).PressKey(Key::F4, kAltKey); }},
        {"Cancel button",
         [](ButtonsDialog& dialog) { InputDriver(*dialog.dialog, InputRoute::System).Click(*dialog.cancel); }},
        {"Space on the focused Cancel button",
         [](ButtonsDialog& dialog) {
             dialog.dialog->SetCancelButtonOnFocus();
             EXPECT_TRUE(HasKeyboardFocusInDialog(*dialog.cancel)); // It looks like the default button now.
             InputDriver(*dialog.dialog, InputRoute::System).PressKey(Key::Space);
         }},
    };
    for (const auto& [name, close] : kCases) {
        SCOPED_TRACE(name);
        ButtonsDialog dialog(mWindow.get());
        EXPECT_EQ(RunWhile(dialog, [&] { close(dialog); }), Response::Cancel);
        EXPECT_TRUE(IsWindow(dialog.GetWindow())); // Closing hides; it does not destroy.
        ExpectOwnerBack();
    }
}

// The same dialog is closed twice without a loop and then once with one. Without a loop a close
// hides the window and sets the response, but must not leave the close marked as posted, as the
// later modal run has to start afresh. Only the close inside the loop leaves IsClosePosted true.
TEST_F(DialogTest, ADialogShownWithoutALoopClosesEachTimeAndThenRunsModally)
{
    ButtonsDialog dialog(mWindow.get());
    for (const bool byCloseBox : {true, false}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "OK button");
        dialog.dialog->UI_Show(true);
        ASSERT_TRUE(IsWindowVisible(dialog.GetWindow()));
        if (byCloseBox)
            SendMessageW(dialog.GetWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            InputDriver(*dialog.dialog, InputRoute::System).Click(*dialog.ok);
        EXPECT_FALSE(IsWindowVisible(dialog.GetWindow()));
        EXPECT_FALSE(dialog.dialog->IsClosePosted());
        EXPECT_EQ(dialog.GetResponse(), byCloseBox ? Response::Cancel : Response::Ok);
    }
    EXPECT_EQ(RunWhile(dialog, [&] { SendMessageW(dialog.GetWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }),
              Response::Cancel);
    EXPECT_TRUE(dialog.dialog->IsClosePosted());
    ExpectOwnerBack();
}

TEST_F(DialogTest, TheInvalidationsOfATurnReachTheSystemTogether)
{
    ButtonsDialog dialog(mWindow.get());
    dialog.dialog->UI_Show(true);
    OS_Window& content = *dialog.dialog->GetDialogViewContainer();
    // Painting that is still due from showing the dialog must be finished first, otherwise the
    // update region would not be empty and the checks below could not tell new invalidations from
    // old ones.
    PumpUntilSettled();
    ASSERT_FALSE(GetUpdateRect(content.GetPlatformWindow(), nullptr, FALSE));

    for (const UI_TextButtonPtr& button : {dialog.ok, dialog.cancel})
        button->UI_Invalidate();
    for (const HWND window : {content.GetPlatformWindow(), dialog.GetWindow()})
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "no call to the system before the turn ends";

    // This hands the collected invalidations to the system without waiting for the turn to end.
    // They must still be unpainted afterwards, as the update region is read next.
    content.UI_UpdateNow(UpdateFlags());
    // GetUpdateRgn fills a region that already exists, so an empty one is made for it.
    const utility::UniqueRegion update(CreateRectRgn(0, 0, 0, 0));
    GetUpdateRgn(content.GetPlatformWindow(), update.get(), FALSE);
    // Both buttons reach the system; the region may be widened to the boxes that the paint will paint, which lie
    // within the buttons' bounds.
    for (const RECT& button : {RECT{70, 100, 140, 122}, RECT{150, 100, 220, 122}}) {
        const utility::UniqueRegion uncovered(CreateRectRgnIndirect(&button));
        // Subtracting the update region from the button leaves the part that was not invalidated.
        // An empty result means that the whole button is covered.
        CombineRgn(uncovered.get(), uncovered.get(), update.get(), RGN_DIFF);
        RECT box{};
        EXPECT_EQ(GetRgnBox(uncovered.get(), &box), NULLREGION) << button.left;
    }
    RECT bounds{};
    GetRgnBox(update.get(), &bounds);
    // The covering checks give the least the region may hold, and this box gives the most. The
    // buttons span x from 70 to 140 and from 150 to 220, so together they make a box at 70 that is
    // 150 wide, and 22 high from y 100.
    EXPECT_EQ(utility::WINtoQEL(bounds), Rect32(70, 100, 150, 22));
}

// Two loops are nested: the second dialog is owned by the first and runs inside the action of the
// first. Ending the inner loop must enable and activate the first dialog and make it the modal
// window again, while the outermost owner stays disabled until the first dialog ends as well.
TEST_F(DialogTest, ASecondDialogGivesTheFirstBack)
{
    ButtonsDialog first(mWindow.get(), L"First");
    const Response response = RunWhile(first, [&] {
        ButtonsDialog second(first.dialog.get(), L"Second");
        EXPECT_EQ(RunWhile(second,
                           [&] {
                               EXPECT_FALSE(IsWindowEnabled(first.GetWindow()));
                               EXPECT_EQ(mManager.GetModalWindow(), second.dialog.get());
                               InputDriver(*second.dialog, InputRoute::System).PressKey(Key::Escape);
                           }),
                  Response::Cancel);

        EXPECT_TRUE(IsWindowEnabled(first.GetWindow()));
        EXPECT_EQ(GetActiveWindow(), first.GetWindow());
        EXPECT_EQ(mManager.GetModalWindow(), first.dialog.get());
        EXPECT_FALSE(IsWindowEnabled(Owner()));
        InputDriver(*first.dialog, InputRoute::System).PressKey(Key::Return);
    });
    EXPECT_EQ(response, Response::Ok);
    ExpectOwnerBack();
}

// The key-up of the Escape that closed a dialog over another reaches the one below, whose focused button keeps the
// focus.
TEST_F(DialogTest, TheEscapeThatClosesADialogLeavesTheFocusOfTheOneBelow)
{
    ButtonsDialog first(mWindow.get(), L"First");
    // The second dialog runs its loop inside the change notification of the check box, so the
    // click on that box does not return until the second dialog has closed.
    first.check->NotifyWhenChanged(MakeListener([&] {
        ButtonsDialog second(first.dialog.get(), L"Second");
        second.dialog->SetInitialFocus(second.ok);
        // Only the key-down is sent here. The matching key-up is sent to the first dialog after
        // the click returns, as happens when a user lets go of the key after the dialog has
        // closed.
        EXPECT_EQ(RunWhile(second, [&] { InputDriver(*second.dialog, InputRoute::System).KeyDown(Key::Escape); }),
                  Response::Cancel);
    }));
    RunWhile(first, [&] {
        InputDriver input(*first.dialog, InputRoute::System);
        input.Click(*first.check);
        input.KeyUp(Key::Escape);
        EXPECT_EQ(FocusLeaf(), first.check.get());
        EXPECT_TRUE(first.check->UI_HasKeyboardFocus(/*leafOnly=*/true));
        // Return ends the outer loop through the first dialog's default button. The check box does
        // not react to it, so its listener does not open another dialog.
        input.PressKey(Key::Return);
    });
}

// The key event is passed straight to the container between BeginModal and EndModal, so no loop is
// needed. With OK disabled, the extra button that has the default appearance is pressed instead.
// Once that one is hidden no button is usable, yet the key still counts as handled and the dialog
// stays open.
TEST_F(DialogTest, ReturnPressesTheFirstUsableDefaultButtonElseNothing)
{
    const KeyboardEvent returnKey(KeyboardEvent::Action::KeyDown, 0, VK_RETURN);
    ButtonsDialog dialog(mWindow.get());
    UI_DialogViewContainer& content = *dialog.dialog->GetDialogViewContainer();
    const auto apply = AddChild<UI_TextButton>(content, {10, 100, 50, 22});
    apply->SetDefaultAppearance(true);
    MessageLog applyLog(*apply, /*interactive=*/false);
    dialog.ok->SetDisabled(true);
    dialog.dialog->BeginModal();

    EXPECT_TRUE(content.UI_DoPreKeyboardEvent(dialog.check.get(), returnKey));
    EXPECT_EQ(applyLog.Take(), "changed");
    // The button keeps its default appearance, so only its being hidden rules it out.
    apply->UI_Show(false);
    EXPECT_TRUE(content.UI_DoPreKeyboardEvent(dialog.check.get(), returnKey));
    EXPECT_EQ(applyLog.Take(), "");
    EXPECT_FALSE(dialog.dialog->IsClosePosted()); // The OK button is disabled.
    dialog.dialog->EndModal();
}

// The callback gets the response, and returning true keeps the dialog open. The response is stored
// even when the close is refused, so GetResponse reads Ok while IsClosePosted is still false.
TEST_F(DialogTest, APostCloseCallbackMayKeepTheDialogOpen)
{
    const KeyboardEvent returnKey(KeyboardEvent::Action::KeyDown, 0, VK_RETURN);
    ButtonsDialog dialog(mWindow.get());
    UI_DialogViewContainer& content = *dialog.dialog->GetDialogViewContainer();
    std::vector<Response> asked;
    bool keepOpen = true;
    dialog.dialog->SetPostCloseCallback(MakeSharedFunction<bool(Response)>([&](Response response) {
        asked.push_back(response);
        return keepOpen;
    }));
    dialog.dialog->BeginModal();

    content.UI_DoPreKeyboardEvent(dialog.check.get(), returnKey);
    EXPECT_FALSE(dialog.dialog->IsClosePosted());
    EXPECT_EQ(dialog.GetResponse(), Response::Ok);
    keepOpen = false;
    content.UI_DoPreKeyboardEvent(dialog.check.get(), returnKey);
    EXPECT_TRUE(dialog.dialog->IsClosePosted());
    content.UI_DoPreKeyboardEvent(dialog.check.get(), returnKey); // Once closed, nobody is asked again.
    // Had this close been acted on, it would have recorded Cancel. The response stays Ok and the
    // callback's list stays at two entries, one for the refused close and one for the accepted
    // close.
    SendMessageW(dialog.GetWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(asked, (std::vector{Response::Ok, Response::Ok}));
    EXPECT_EQ(dialog.GetResponse(), Response::Ok);
    dialog.dialog->EndModal();
}

// A close from inside the callback overrides both the callback's own answer and the response that
// started it. In the first case Ok is asked about, Cancel is set from inside, and the callback
// then returns true, which alone would keep the dialog open; the dialog still closes, with Cancel.
TEST_F(DialogTest, APostCloseCallbackThatClosesAgainIsAskedOnceAndItsCloseGoesAhead)
{
    // Each closes the dialog once more from inside the callback, which is not asked about that close.
    const struct {
        const char* name;
        void (UI_Dialog::*first)();
        void (UI_Dialog::*again)();
        // What the callback returns: true asks to keep the dialog open.
        bool answer;
        Response expected;
    } kCases[] = {
        {"OK, then Cancel from inside", &UI_Dialog::DefaultCloseOk, &UI_Dialog::DefaultCloseCancel, true,
         Response::Cancel},
        {"Cancel, then OK from inside", &UI_Dialog::DefaultCloseCancel, &UI_Dialog::DefaultCloseOk, false,
         Response::Ok},
        {"OK, then OK again from inside", &UI_Dialog::DefaultCloseOk, &UI_Dialog::DefaultCloseOk, true, Response::Ok},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        ButtonsDialog dialog(mWindow.get());
        constexpr int kMostAsks = 5; // A test that fails ends rather than recurs without end.
        std::vector<Response> asked;
        dialog.dialog->SetPostCloseCallback(MakeSharedFunction<bool(Response)>([&](Response response) {
            asked.push_back(response);
            // The size is tested after the push, so if the nested close did ask again, the fifth
            // call would be the last and the size check below would report it.
            if (asked.size() < kMostAsks)
                (dialog.dialog.get()->*test.again)();
            return test.answer;
        }));
        dialog.dialog->BeginModal();
        (dialog.dialog.get()->*test.first)();
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_TRUE(dialog.dialog->IsClosePosted());
        EXPECT_EQ(dialog.GetResponse(), test.expected);
        dialog.dialog->EndModal();
    }
}

// The listener drops the test's hold on the dialog while the dialog's own loop and the click that
// called the listener are still on the stack. RunWhile cannot be used here, because it reads the
// response from the dialog after the loop.
TEST_F(DialogTest, AListenerMayCloseAndReleaseItsDialog)
{
    auto dialog = std::make_unique<ButtonsDialog>(mWindow.get());
    // The loop is started through this plain pointer, which holds no reference. It must not be
    // used once RunModal has returned, since the dialog has been released by then.
    UI_Dialog* const running = dialog->dialog.get();
    const auto closeAndRelease = MakeListener<UI_ControlChangedMessage>([&](auto* message) {
        // This reference keeps the check box alive while it is taken out of its parent and while
        // the dialog that also refers to it is released.
        const UI_NodePtr control = message->GetControl();
        control->UI_GetParentContainer()->ChildRemove(control);
        dialog->dialog->DefaultCloseOk();
        dialog.reset();
    });
    dialog->check->NotifyWhenChanged(closeAndRelease);

    const ModalWatchdog watchdog;
    const DelayedCall click([&] { InputDriver(*running, InputRoute::System).Click(*dialog->check); });
    running->RunModal();
    EXPECT_EQ(dialog, nullptr);
    ExpectOwnerBack();
}

// Destroying the window ends the loop without any close request, so the response says nothing and
// is ignored. The dialog object outlives its window, and then reports a null platform window.
TEST_F(DialogTest, TheLoopEndsWhenTheWindowIsDestroyed)
{
    ButtonsDialog dialog(mWindow.get());
    RunWhile(dialog, [&] { DestroyWindow(dialog.GetWindow()); });
    EXPECT_EQ(dialog.dialog->GetPlatformWindow(), nullptr);
    ExpectOwnerBack();
}

TEST_F(DialogTest, TheLoopEndsWhenTheOwnerIsDestroyed)
{
    // The test makes its own owner because the owner gets destroyed, and the fixture's window has
    // to survive. Windows destroys owned windows along with their owner, which is why the dialog's
    // window is gone too. With no owner left to enable, only the modal record is checked at the
    // end.
    const auto owner = MakeRef<TestWindow>(Rect32(150, 150, 300, 200));
    ButtonsDialog dialog(owner.get());
    RunWhile(dialog, [&] {
        EXPECT_FALSE(owner->UI_IsEnabled());
        DestroyWindow(owner->GetPlatformWindow());
    });
    EXPECT_EQ(dialog.dialog->GetPlatformWindow(), nullptr);
    EXPECT_FALSE(mManager.HasModalWindow());
}

// EndModal is never called here, so enabling the owner and clearing the modal record must come
// from the destruction of the dialog.
TEST_F(DialogTest, DestroyingARunningDialogEnablesTheOwner)
{
    auto dialog = std::make_unique<ButtonsDialog>(mWindow.get());
    dialog->dialog->BeginModal();
    EXPECT_FALSE(IsWindowEnabled(Owner()));
    dialog.reset();
    EXPECT_TRUE(IsWindowEnabled(Owner()));
    EXPECT_FALSE(mManager.HasModalWindow());
}

TEST_F(DialogTest, WhatOutlivesTheDialogCallsNothingOfIt)
{
    auto dialog = std::make_unique<ButtonsDialog>(mWindow.get());
    // These references keep the container and both buttons alive after the dialog is gone, so that
    // calls the dialog had registered on them can be tried out. The buttons have to be copied
    // before the reset, which also destroys the struct's members.
    const UI_DialogViewContainerPtr content = dialog->dialog->GetDialogViewContainer();
    const UI_TextButtonPtr ok = dialog->ok;
    content->SetCancelButton(dialog->cancel, /*notify=*/true);
    const UI_TextButtonPtr cancel = dialog->cancel;
    dialog.reset();

    // The buttons still press, and Return still reaches the container; none of it reaches the dialog.
    const KeyboardEvent returnKey(KeyboardEvent::Action::KeyDown, 0, VK_RETURN);
    content->ChildRemove(ok);
    content->ChildRemove(cancel);
    // Cancel is pressed last, so Cancel is the response that must remain.
    for (const UI_TextButtonPtr& button : {ok, cancel})
        button->PerformAction(/*down=*/true, kNoModKeys, /*interactive=*/false);
    EXPECT_EQ(content->GetResponse(), Response::Cancel); // From the container's own handler.
    content->SetCancelButton(nullptr, /*notify=*/false);
    content->SetOkButton(nullptr, /*notify=*/false);
    // Both buttons have been cleared, so Return has nothing to press. The container must set Ok by
    // itself, which shows as a change from the Cancel checked above.
    EXPECT_TRUE(content->UI_DoKeyboardEvent(content.get(), returnKey));
    EXPECT_EQ(content->GetResponse(), Response::Ok);
}

// Two initial focus targets that cannot take the focus are treated differently. A button that was
// never added to the tree is forgotten, leaving a null initial focus and no exception. A disabled
// control inside the tree passes the focus on to the next usable one, here from radio button 1 to
// 2.
TEST_F(DialogTest, AnInitialFocusOutsideTheTreeIsDroppedOnce)
{
    ButtonsDialog dialog(mWindow.get());
    dialog.dialog->SetInitialFocus(MakeRef<UI_TextButton>());
    EXPECT_NO_THROW(dialog.dialog->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    EXPECT_EQ(dialog.dialog->GetInitialFocus(), nullptr);

    dialog.dialog->BeginModal();
    dialog.dialog->SetInitialFocus(dialog.radios[1]); // Disabled: the next one takes the focus.
    EXPECT_TRUE(dialog.dialog->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    EXPECT_EQ(FocusLeaf(), dialog.radios[2].get());
    dialog.dialog->EndModal();
}

// OS_Dialog by itself stays visible after a close request and ends only through PostClose.
// ModalDuring is called from within the running loop to show that it does not block when no
// message is waiting.
TEST_F(DialogTest, APlainDialogIgnoresItsCloseBoxAndRunsOnce)
{
    const auto dialog = MakeRef<OS_Dialog>(L"Plain", PointF(50, 50), kContentSize, /*resizable=*/false, Owner());
    const ModalWatchdog watchdog;
    const DelayedCall close([&] {
        SendMessageW(dialog->GetPlatformWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(IsWindowVisible(dialog->GetPlatformWindow()));
        dialog->ModalDuring(); // Returns when nothing waits.
        dialog->PostClose();
    });
    dialog->RunModal();
    EXPECT_TRUE(IsWindow(dialog->GetPlatformWindow()));
    ExpectOwnerBack();

    // No action is scheduled for this run, so it can only return because the earlier close is
    // remembered.
    dialog->RunModal(); // Once closed, it only shows and hides again.
    EXPECT_FALSE(IsWindowVisible(dialog->GetPlatformWindow()));
    ExpectOwnerBack();
}

// Any node inside a window leads to that window, while a node outside a window and a null node
// both give no owner. The cast selects the constructor that takes a node.
TEST_F(DialogTest, AnOwnerIsTheWindowOfANode)
{
    const auto inside = mWindow->Add({0, 0, 10, 10});
    const auto outside = MakeRef<UI_SubView>();
    EXPECT_EQ(DialogOwner(mWindow.get()).GetPlatformWindow(), Owner());
    EXPECT_EQ(DialogOwner(inside.get()).GetPlatformWindow(), Owner());
    EXPECT_EQ(DialogOwner(outside.get()).GetPlatformWindow(), nullptr);
    EXPECT_EQ(DialogOwner(static_cast<const UI_Node*>(nullptr)).GetPlatformWindow(), nullptr);
}

TEST_F(DialogTest, AWindowThatCannotBeMadeRaises)
{
    // This handle value is expected to name no window, so creating a dialog owned by it must fail
    // and raise the error with the creation key.
    const HWND noWindow = reinterpret_cast<HWND>(0x7FF0);
    EXPECT_THAT([&] { MakeRef<OS_Dialog>(L"", PointF(), kContentSize, /*resizable=*/false, noWindow); },
                RaisesKey(OS_Dialog::kCreationFailedKey));
}

TEST_F(DialogTest, TheContentGetsExactlyTheSizeAsked)
{
    // At first the frame is as small as asked, so smaller than the caption.
    const auto dialog = MakeRef<OS_Dialog>(L"Tiny", PointF(50, 50), PointF(10, 10), /*resizable=*/false, nullptr);
    EXPECT_EQ(dialog->UI_GetLocalRect().Size(), Point32(10, 10));
    // Fractions are cut off, not rounded: 180.7 becomes 180 and 90.2 becomes 90. The container
    // must follow the new size and fill the whole client area.
    dialog->SetContentSize({180.7f, 90.2f});
    EXPECT_EQ(dialog->UI_GetLocalRect().Size(), Point32(180, 90));
    EXPECT_EQ(dialog->GetDialogViewContainer()->UI_GetLocalRect(), dialog->UI_GetLocalRect());
}

TEST_F(DialogTest, DialogsMadeAndDestroyedKeepNothing)
{
    // What the system keeps for a dialog window is some 40 bytes; its heap moves by more than that on its own, so the
    // middle growth of a few rounds of many dialogs is compared.
    constexpr int kWarmUp = 50, kRounds = 3, kDialogs = 200;
    constexpr std::ptrdiff_t kMostBytesPerDialog = 8;
    const auto makeAndDestroy = [&] {
        MakeRef<UI_Dialog>(GetNodeManager().GetOSDrawSupplier(), L"", PointF(), kContentSize, /*resizable=*/false,
                           Owner());
    };
    const int windows = CountThreadWindows();
    // The first dialogs may cause allocations that are kept for reuse, so they are made before
    // anything is measured.
    for (int i = 0; i < kWarmUp; ++i)
        makeAndDestroy();
    PumpMessages();
    std::vector<std::ptrdiff_t> growths;
    for (int round = 0; round < kRounds; ++round) {
        const std::size_t before = CountProcessHeapBytes();
        const HeapUse use = MeasureHeapUse([&] {
            for (int i = 0; i < kDialogs; ++i)
                makeAndDestroy();
            // Pumping belongs inside the measured part, so that whatever the dialogs left in the
            // message queue is dealt with before the heap is read.
            PumpMessages();
        });
        EXPECT_LE(use.retainedBytes, 0);
        // If the heap shrank, the unsigned difference wraps around, and the cast turns it back
        // into a negative growth.
        growths.push_back(static_cast<std::ptrdiff_t>(CountProcessHeapBytes() - before));
    }
    std::ranges::sort(growths);
    // After sorting, index 1 of the three rounds is the middle value, so one unusual round in
    // either direction does not decide the result.
    EXPECT_LT(growths[kRounds / 2], kDialogs * kMostBytesPerDialog) << ::testing::PrintToString(growths);
    EXPECT_EQ(CountThreadWindows(), windows);
}

/// Styles read settings of the node manager.
using DialogWindow = UITest;

// Rows that differ in one argument show its effect. Resizable adds 0x00040000, the sizing frame,
// to the standard style. A given style that is not zero replaces the computed style completely but
// leaves the extended style alone. For a tool window, plainPopup makes no difference, and with the
// shadowed popup flag the resizable argument adds no sizing frame.
TEST_F(DialogWindow, StylesFollowTheArguments)
{
    const struct {
        bool resizable, plainPopup;
        DWORD givenStyle;
        DialogFlags flags;
        DWORD style, exStyle;
    } kCases[] = {
        {false, false, 0, kDialogStandard, 0x86C80080, 0x00010101},
        {true, false, 0, kDialogStandard, 0x86CC0080, 0x00010101},
        {false, false, 0, kDialogWithoutModalFrame, 0x86C80080, 0x00010100},
        {false, false, WS_POPUP, kDialogStandard, WS_POPUP, 0x00010101},
        {false, true, 0, kDialogStandard, 0x84000000, 0x00010000},
        {false, true, WS_POPUP | WS_BORDER, kDialogStandard, WS_POPUP | WS_BORDER, 0x00010000},
        {false, false, 0, kDialogToolWindow, 0x80C80000, 0x00000080},
        {true, true, 0, kDialogToolWindow, 0x80CC0000, 0x00000080},
        {true, false, 0, kDialogToolWindow | kDialogShadowedPopup, 0x86000000, 0x08010008},
    };
    for (const auto& [resizable, plainPopup, givenStyle, flags, style, exStyle] : kCases) {
        const DialogStyles styles = ResolveDialogStyles(resizable, plainPopup, givenStyle, flags);
        EXPECT_EQ(styles.style, style) << std::hex << style;
        EXPECT_EQ(styles.exStyle, exStyle) << std::hex << style;
    }
}

// A hit on a corner keeps only the direction that may still change: HTTOPLEFT becomes HTTOP when
// the width is fixed and HTLEFT when the height is. An edge with no direction left becomes
// HTBORDER, which does not size the window. The caption is passed through in every case, so the
// dialog can still be moved.
TEST_F(DialogWindow, AFixedDirectionOffersNoSizingEdge)
{
    const struct {
        LRESULT hit;
        LRESULT fixedWidth, fixedHeight;
    } kCases[] = {
        {HTLEFT, HTBORDER, HTLEFT},       {HTRIGHT, HTBORDER, HTRIGHT},       {HTTOP, HTTOP, HTBORDER},
        {HTBOTTOM, HTBOTTOM, HTBORDER},   {HTTOPLEFT, HTTOP, HTLEFT},         {HTTOPRIGHT, HTTOP, HTRIGHT},
        {HTBOTTOMLEFT, HTBOTTOM, HTLEFT}, {HTBOTTOMRIGHT, HTBOTTOM, HTRIGHT}, {HTCAPTION, HTCAPTION, HTCAPTION},
    };
    for (const auto& [hit, fixedWidth, fixedHeight] : kCases) {
        EXPECT_EQ(RestrictSizingHit(hit, false, false), hit);
        EXPECT_EQ(RestrictSizingHit(hit, true, false), fixedWidth) << hit;
        EXPECT_EQ(RestrictSizingHit(hit, false, true), fixedHeight) << hit;
        EXPECT_EQ(RestrictSizingHit(hit, true, true), hit == HTCAPTION ? HTCAPTION : HTBORDER) << hit;
    }
}

/// Work areas at given rectangles.
class FixedMonitors : public utility::MonitorInfo {
public:
    explicit FixedMonitors(std::vector<Rect32> rects) { mMonitorRects.assign(rects.begin(), rects.end()); }
    // Doing nothing here keeps the given rectangles from being replaced by those of the machine
    // that runs the test.
    void Update() const override {}
    const void* GetMonitorIDFromRect(const Rect32&) const override { return this; }
};

// In the first row x is 100 + (400 - 200) / 2 = 200, and y comes to 200 likewise. In the second,
// centring gives (-200, -100), which sticks out, so the frame is centred on the 1280 by 1000
// screen at (440, 350). In the third, centring gives (-160, 200); the frame is wider than the
// screen, so x moves to the edge at 0 and y stays.
TEST(DialogPlacementTest, ADialogStaysOnItsMonitorAndAWiderOneStartsAtItsEdge)
{
    const Rect32 screen(0, 0, 1280, 1000), right(1280, 0, 1024, 768);
    const FixedMonitors monitors({screen, right});
    const struct {
        const char* name;
        Rect32 frame, owner, placed;
    } cases[] = {
        {"centred over its owner", {0, 0, 200, 100}, {100, 100, 400, 300}, {200, 200, 200, 100}},
        {"sticking out: centred on the monitor", {0, 0, 400, 300}, {-100, 0, 200, 100}, {440, 350, 400, 300}},
        {"wider than the monitor", {0, 0, 1466, 300}, {0, 0, 1146, 700}, {0, 200, 1466, 300}},
        {"taller too", {0, 0, 1466, 1200}, {0, 0, 1146, 700}, {0, 0, 1466, 1200}},
        {"wider than the second monitor", {0, 0, 1100, 200}, {1400, 100, 600, 400}, {1280, 200, 1100, 200}},
    };
    for (const auto& [name, frame, owner, placed] : cases)
        EXPECT_EQ(CenterOverOwner(frame, owner, monitors), placed) << name;
}

// The monitor spans x from 100 to 900 and y from 50 to 650. A frame at (700, 500) sized 300 by 200
// would end at 1000 and 700, so it moves back to (600, 450). Along an axis where the frame is
// larger than the monitor, it starts at the left or top edge.
TEST(DialogPlacementTest, KeepsAFrameOnTheMonitorAlongEachAxis)
{
    const Rect32 monitor(100, 50, 800, 600);
    const struct {
        Rect32 frame, kept;
    } cases[] = {
        {{200, 100, 300, 200}, {200, 100, 300, 200}}, {{-40, 100, 300, 200}, {100, 100, 300, 200}},
        {{700, 500, 300, 200}, {600, 450, 300, 200}}, {{-160, 100, 1466, 200}, {100, 100, 1466, 200}},
        {{300, -90, 200, 900}, {300, 50, 200, 900}},  {{300, 200, 800, 600}, {100, 50, 800, 600}},
    };
    for (const auto& [frame, kept] : cases)
        EXPECT_EQ(KeepOnMonitor(frame, monitor), kept) << frame;
    // An empty monitor rectangle leaves the frame where it was, even at negative coordinates.
    EXPECT_EQ(KeepOnMonitor({-160, -20, 1466, 200}, {}), Rect32(-160, -20, 1466, 200)) << "no monitor";
    // The width does not fit, so x is the monitor's left edge, while y is still centred: 50 + (600
    // - 200) / 2 = 250.
    EXPECT_EQ(CenterOnMonitor({0, 0, 1466, 200}, monitor), Rect32(100, 250, 1466, 200));
    EXPECT_EQ(CenterOnMonitor({0, 0, 200, 100}, monitor), Rect32(400, 300, 200, 100));
}

} // namespace
} // namespace qelui::ui::dialog_tests
