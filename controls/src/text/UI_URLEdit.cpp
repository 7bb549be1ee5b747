#include <qelui/controls/text/UI_URLEdit.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/core/utility/Browser.h>

namespace qelui::controls {

using namespace ui;

namespace {

// The children keep these distances from the control's edges at any size.
constexpr RectF kInitialFrame{0, 0, 100, 0};
constexpr RectF kTextEditFrame{0, 0, 78, 0};
constexpr RectF kButtonFrame{81, 0, 19, 19};

} // namespace

UI_URLEdit::UI_URLEdit(EditTextFlags flags) : mTextEdit(MakeRef<UI_TextEdit>(flags.Without(kEditMultiLine)))
{
    UI_SetLayoutsChildren(true);
    UI_SetLocalRectF(kInitialFrame);

    mTextEdit->SetUnknownStateText({});
    mButton->SetImageSupplyFunction(MakeListener<UI_PictureSupplyMessage>([](UI_PictureSupplyMessage* request) {
        request->SetImage(GetThemedLibraryImage(request->GetDrawSupplier(), "SP_GoTo_Md_N"));
    }));
    mButton->NotifyWhenChanged(HoldListener(mListeners, [this] { OnButtonClicked(); }));

    const auto add = [this](const UI_SubViewPtr& child, const RectF& frame, LayoutBinding binding) {
        child->UI_SetLocalRectF(frame);
        child->UI_SetLayoutBinding(binding);
        child->UI_Show(true);
        ChildPushBack(child);
    };
    add(mTextEdit, kTextEditFrame, kBindStretch);
    add(mButton, kButtonFrame, kBindMoveWithRight);
}

void UI_URLEdit::OnButtonClicked()
{
    qelcore::utility::OpenURLInDefaultBrowser(GetValue());
}

bool UI_URLEdit::UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent& event)
{
    const bool isShortcut = event.IsKeyDown(Key::Return, kControlKey) || event.IsKeyDown(Key::KeypadEnter, kControlKey);
    if (!isShortcut || event.IsRepeat())
        return false;
    OnButtonClicked();
    return true;
}

bool UI_URLEdit::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    // When the text edit gives the focus up, handing it back would keep its session from ever ending.
    if (reason == FocusChangeReason::Transferred && mTextEdit->UI_HasKeyboardFocus())
        return UI_ControlView::UI_GainKeyboardFocus(reason);
    return mTextEdit->UI_GainKeyboardFocus(reason);
}

void UI_URLEdit::UI_DisabledStateChanged()
{
    const KeepAlive alive(this);
    mTextEdit->UI_SetDisabled(IsDisabled());
    mButton->UI_SetDisabled(IsDisabled());
    UI_ControlView::UI_DisabledStateChanged();
}

} // namespace qelui::controls
