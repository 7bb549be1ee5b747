#include <qelui/controls/numbers/UI_HotEditControlBaseT.h>

#include <qelui/controls/numbers/UI_HotTextUnitNumber.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

#include <stdexcept>

namespace qelui::controls {

using namespace ui;

namespace {

/// An editor ends its edit from within its own window's procedure, so it must outlive that.
constexpr float kEditorRemovalSeconds = 1;

} // namespace

template <class Editor>
UI_HotEditControlBaseT<Editor>::UI_HotEditControlBaseT() : mRemovalTimerID(UI_NodeManager::Get()->GetUniqueTimerID())
{}

template <class Editor>
bool UI_HotEditControlBaseT<Editor>::IsEditingInPlace() const
{
    const std::size_t index = GetInlineEditControlIndex();
    return index < ChildSize() && Children()[index]->UI_IsShown();
}

template <class Editor>
auto UI_HotEditControlBaseT<Editor>::GetInlineEditControl(bool allowNull) const -> EditorPtr
{
    const std::size_t index = GetInlineEditControlIndex();
    const EditorPtr editor = index < ChildSize() ? dynamic_cast<Editor*>(Children()[index].get()) : nullptr;
    if (!editor && !allowNull)
        throw std::runtime_error("Failed to get inline text edit number!");
    return editor;
}

template <class Editor>
void UI_HotEditControlBaseT<Editor>::SetUnknownStateText(const UTF16String& text)
{
    mUnknownStateText = text;
    if (IsValueUnknown())
        SetText(text.c_str(), /*makeKnown=*/true);
}

template <class Editor>
void UI_HotEditControlBaseT<Editor>::KnownValueStateChanged()
{
    if (IsValueUnknown())
        SetText(mUnknownStateText.c_str(), /*makeKnown=*/false);
}

template <class Editor>
void UI_HotEditControlBaseT<Editor>::OpenEditor(bool beginsOwnChange, FocusChangeReason reason,
                                                const std::function<EditorPtr()>& make,
                                                const std::function<void(Editor&)>& start)
{
    const KeepAlive alive(this);
    RemoveInPlaceEditControl(/*alwaysRemoveTimer=*/false);

    const EditorPtr editor = make();
    ChildPushBack(editor);
    editor->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mEditorListener, [this, beginsOwnChange](UI_InteractiveControlChangedMessage* message) {
            EditControlChanged(message, beginsOwnChange);
        }));
    editor->UI_Show(true);
    editor->UI_GainKeyboardFocus(reason);

    if (IsEditingInPlace() && editor->UI_GetParentNode() == this) {
        start(*editor);
        ShowControlCursor(utility::kCursorIBeam);
    }
}

template <class Editor>
void UI_HotEditControlBaseT<Editor>::EditControlChanged(UI_InteractiveControlChangedMessage* message,
                                                        bool beginsOwnChange)
{
    const KeepAlive alive(this);
    switch (message->GetChangeMessage()) {
    case ChangeMessage::Begin:
        mWasUnknownBeforeEdit = IsValueUnknown();
        if (beginsOwnChange)
            BeginInteractiveChange();
        break;
    case ChangeMessage::Continue:
        if (mLiveUpdate)
            UpdateValueFromEdit();
        ContinueInteractiveChange(message);
        break;
    case ChangeMessage::Finish:
    case ChangeMessage::Cancel:
        EndInPlaceEdit(message);
        break;
    }
}

template <class Editor>
void UI_HotEditControlBaseT<Editor>::EndInPlaceEdit(UI_InteractiveControlChangedMessage* message)
{
    // Whatever moves the focus from here on must not end the edit a second time.
    mEditorListener.Clear();

    if (message->GetChangeMessage() == ChangeMessage::Finish) {
        if (!mLiveUpdate)
            UpdateValueFromEdit();
        FinishInteractiveChange();
        FinishedUserChange();
    } else {
        if (mWasUnknownBeforeEdit)
            SetValueUnknown();
        CancelInteractiveChange();
    }

    utility::CheckedDynamicCast<Editor>(message->GetControl())->UI_Show(false);
    UI_InstallTimer(kEditorRemovalSeconds, mRemovalTimerID);
    UI_Invalidate();
}

template <class Editor>
void UI_HotEditControlBaseT<Editor>::RemoveInPlaceEditControl(bool alwaysRemoveTimer)
{
    const KeepAlive alive(this);
    const bool hasEditor = GetInlineEditControlIndex() < ChildSize();
    if (hasEditor) {
        const EditorPtr editor = GetInlineEditControl(/*allowNull=*/false);
        mEditorListener.Clear();
        ChildRemove(editor);
    }
    if (hasEditor || alwaysRemoveTimer)
        UI_RemoveTimer(mRemovalTimerID);
}

template <class Editor>
bool UI_HotEditControlBaseT<Editor>::UI_DoTimerNotify(long timerID)
{
    if (timerID != mRemovalTimerID)
        return UI_HotText::UI_DoTimerNotify(timerID);

    // A listener that heard of the last edit's end may have begun the next.
    if (IsEditingInPlace())
        UI_RemoveTimer(mRemovalTimerID);
    else
        RemoveInPlaceEditControl(/*alwaysRemoveTimer=*/true);
    return true;
}

template <class Editor>
bool UI_HotEditControlBaseT<Editor>::UI_HitTest(const PointF& point) const
{
    return IsEditingInPlace() ? UI_Node::UI_HitTest(point) : UI_HotText::UI_HitTest(point);
}

template <class Editor>
bool UI_HotEditControlBaseT<Editor>::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    if (reason != FocusChangeReason::Advance)
        return UI_HotText::UI_GainKeyboardFocus(reason);
    if (!UI_WantsKeyboardFocus() || IsDisabled())
        return false;
    BeginInPlaceEdit(/*beginsOwnChange=*/true, reason, kNothingTyped);
    return true;
}

template class UI_HotEditControlBaseT<UI_TextEdit>;
template class UI_HotEditControlBaseT<UI_NumberEdit>;
template class UI_HotEditControlBaseT<UI_UnitNumberEdit>;

} // namespace qelui::controls
