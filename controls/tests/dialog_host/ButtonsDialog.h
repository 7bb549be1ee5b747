/*
 * Builds a dialog with known controls at fixed places and runs its modal loop while a test acts on
 * it from inside. The constructor does the whole set-up, so a test can still change controls,
 * callbacks or the initial focus before the loop starts. RunWhile then schedules the action,
 * blocks in the loop until the dialog ends, and reads the response from the content container.
 */
#pragma once

#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>
#include <qelui/testing/UITest.h>

namespace qelui::ui::dialog_tests {

using namespace controls;
using namespace qelui::testing;
using Response = UI_Dialog::Response;

inline constexpr PointF kContentSize{240, 130};

/// A dialog over the test window: OK and Cancel, a check box and a radio group of three with one button disabled.
struct ButtonsDialog {
    explicit ButtonsDialog(DialogOwner owner, const UTF16String& title = L"Buttons")
    {
        dialog = MakeRef<UI_Dialog>(GetNodeManager().GetOSDrawSupplier(), title, PointF(), kContentSize,
                                    /*resizable=*/false, owner);
        UI_DialogViewContainer& content = *dialog->GetDialogViewContainer();
        check = AddFocusable<UI_Checkbox>(content, {10, 10, 100, 16}, L"Check");
        group = AddChild<UI_RadioGroup>(content, {10, 30, 100, 60});
        for (const float y : {5.0f, 22.0f, 39.0f})
            radios.push_back(AddFocusable<UI_RadioButton>(*group, {5, y, 90, 16}, L"Radio"));
        // Tests rely on this gap: they select index 0 or 2, and expect a focus meant for index 1
        // to land on 2.
        radios[1]->SetDisabled(true);
        ok = AddFocusable<UI_TextButton>(content, {70, 100, 70, 22}, L"OK");
        cancel = AddFocusable<UI_TextButton>(content, {150, 100, 70, 22}, L"Cancel");
        dialog->SetButtons(ok, cancel);
        dialog->Center();
    }

    template <class Button>
    static boost::intrusive_ptr<Button> AddFocusable(UI_Node& parent, const RectF& frame, const wchar_t* text)
    {
        const auto button = AddChild<Button>(parent, frame);
        button->SetText(text);
        button->SetWantsKeyboardFocus(true);
        return button;
    }

    HWND GetWindow() const { return dialog->GetPlatformWindow(); }
    Response GetResponse() const { return dialog->GetDialogViewContainer()->GetResponse(); }

    UI_DialogPtr dialog;
    UI_CheckboxPtr check;
    UI_RadioGroupPtr group;
    std::vector<UI_RadioButtonPtr> radios;
    UI_TextButtonPtr ok;
    UI_TextButtonPtr cancel;
};

/// Runs the dialog's modal loop, and `act` from inside it. Answers the dialog's response.
inline Response RunWhile(ButtonsDialog& dialog, std::function<void()> act)
{
    const ModalWatchdog watchdog;
    // This has to be set up before RunModal, which blocks, so `act` must itself bring about the
    // end of the dialog. It must not release the dialog, whose response is read afterwards.
    const DelayedCall call(std::move(act));
    dialog.dialog->RunModal();
    EXPECT_TRUE(call.HasRun());
    return dialog.GetResponse();
}

} // namespace qelui::ui::dialog_tests
