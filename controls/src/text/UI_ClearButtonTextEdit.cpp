/*
 * Adds a clear button to a text edit, inside its addon subview. A click on the button empties the
 * text, tells the edit's listeners and hides the button, while ShowHideButton shows it again for a
 * known value that is not empty. The constructor connects the button's picture and click and the
 * edit's own changes to handlers that capture this.
 */
#include <qelui/controls/text/UI_ClearButtonTextEdit.h>

#include <qelui/controls/base/ControlServices.h>

namespace qelui::controls {

namespace {

constexpr float kAddonWidth = 15;
constexpr float kButtonNarrowerBy = 2.5f;

} // namespace

UI_ClearButtonTextEdit::UI_ClearButtonTextEdit(EditTextFlags flags, EditTextAlignment alignment)
    : UI_TextEdit(flags, alignment)
{
    UI_SetNodeID("UI_ClearButtonTextEdit");
    SetAddonSubviewWidth(kAddonWidth);
    GetAddonSubView()->ChildPushBack(mClearButton);

    mClearButton->SetDisplayBorderNever(true);
    mClearButton->SetDisplayBorderAlways(false);
    mClearButton->SetChangeFocusOnClick(false);
    mClearButton->SetDownOffset(GetDefaultClearButtonDownOffset());
    mClearButton->SetImageSupplyFunction(HoldListener<UI_PictureSupplyMessage>(
        mListeners, [this](UI_PictureSupplyMessage* request) { GetClearButtonImage(request); }));
    mClearButton->NotifyWhenChanged(HoldListener<UI_ButtonChangedMessage>(mListeners, [this](auto* message) {
        // The message sent for the cleared text may lead a listener to release the edit, which is
        // still needed to hide the button.
        const KeepAlive alive(this);
        ButtonChanged(message);
    }));

    NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mListeners, [this](auto* message) { EditTextChangedInteractively(message); }));
    NotifyWhenChanged(
        HoldListener<UI_ControlChangedMessage>(mListeners, [this](auto* message) { EditTextChanged(message); }));
}

void UI_ClearButtonTextEdit::ButtonChanged(UI_ButtonChangedMessage*)
{
    const KeepAlive alive(this);
    // The text is emptied before the message goes out, so listeners that read the value find it
    // already cleared.
    SetValue({});
    SendValueChangedMessage();
    // Hidden even when a listener has put text back, until the next change shows it.
    mClearButton->UI_Show(false);
}

void UI_ClearButtonTextEdit::GetClearButtonImage(UI_PictureSupplyMessage* request)
{
    const bool rollover = request->GetStateFlags().Test(kControlRollover);
    request->SetImage(GetThemedLibraryImage(UI_GetDrawSupplier(),
                                            rollover ? "SP_ClearEditControl_Xs_R" : "SP_ClearEditControl_Xs_N"));
}

void UI_ClearButtonTextEdit::ShowHideButton()
{
    // An unknown value hides the button even if some text is stored.
    mClearButton->UI_Show(IsValueKnown() && !GetValue().empty());
}

void UI_ClearButtonTextEdit::UI_SizeChanged(const RectF& bounds)
{
    // The button is 2.5 narrower than it is high: a size of 14 gives 11.5 by 14.
    mClearButton->UI_SetLocalRectF({0, 0, mClearButtonSize - kButtonNarrowerBy, mClearButtonSize});
    UI_TextEdit::UI_SizeChanged(bounds);
}

} // namespace qelui::controls
