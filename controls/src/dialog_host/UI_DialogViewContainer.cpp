/*
 * Hosts a dialog's controls and turns button presses, Return, Escape and Tab into answers and
 * focus moves. A key passes the checks of UI_DoPreKeyboardEvent into UI_DoKeyboardEvent, which
 * presses a button or, when there is none, runs a callback or the default close. Buttons set with
 * notify report back through listeners, so mouse and keyboard meet in DefaultClose, which records
 * the response and asks the post-close callback. A callback may drop the container or call back
 * into it, so a KeepAlive and a re-entry flag stand around that question.
 */
#include <qelui/controls/dialog_host/UI_DialogViewContainer.h>

#include "DialogSupport.h"

#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/text/UI_HotText.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/theme/UI_Color.h>
#include <qelui/ui/node/FindAncestor.h>
#include <qelui/ui/window/InputState.h>

namespace qelui::ui {

using namespace controls;

namespace {

/// Calls a copy, as a callback may replace itself.
template <class Signature, class... Args>
auto Call(const SharedFunction<Signature>& callback, Args... args)
{
    const boost::function<Signature> function = *callback;
    return function(args...);
}

bool IsReturnOrEnter(const KeyboardEvent& event)
{
    return event.CompareCode(Key::Return) || event.CompareCode(Key::KeypadEnter);
}

bool IsPlainReturnOrEnter(const KeyboardEvent& event)
{
    return event.CompareShortcut(Key::Return, kNoModKeys) || event.CompareShortcut(Key::KeypadEnter, kNoModKeys);
}

bool IsPushButton(const UI_Node* node)
{
    return dynamic_cast<const UI_TextButton*>(node) || dynamic_cast<const UI_PictureButton*>(node);
}

void PressAfterEndingEdit(const UI_ButtonPtr& button, UI_Node::CommitChangeReason reason, ModKeys modKeys)
{
    // The edit ends before the press, so whoever hears of the press finds the text already
    // accepted or cancelled.
    EndPendingEdit(reason);
    button->PerformAction(/*down=*/true, modKeys, /*interactive=*/false);
}

void Focus(const UI_ButtonPtr& button)
{
    Require(button);
    button->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
}

} // namespace

UI_DialogViewContainer::UI_DialogViewContainer(bool transparentBackground, bool buffered)
    : OS_ViewContainer(buffered),
      mTransparentBackground(transparentBackground),
      mKeyboardFilter(UI_NodeManager::Get(), this)
{}

// Buttons and the answer

void UI_DialogViewContainer::SetOkButton(UI_ButtonPtr button, bool notify)
{
    // Without notify the button is still pressed by Return and can take the focus, but its changes
    // do not reach DefaultCloseOk from here and it gets no default appearance.
    mOkButton = std::move(button);
    if (mOkButton && notify) {
        mOkButton->NotifyWhenChanged(HoldListener<UI_ControlChangedMessage>(
            mButtonListeners, [this](UI_ControlChangedMessage* message) { OkButtonChanged(message); }));
        mOkButton->SetDefaultAppearance(true);
    }
}

// Sets no default appearance: FindDefaultButton looks for that mark, and Return could then press
// Cancel.
void UI_DialogViewContainer::SetCancelButton(UI_ButtonPtr button, bool notify)
{
    mCancelButton = std::move(button);
    if (mCancelButton && notify)
        mCancelButton->NotifyWhenChanged(HoldListener<UI_ControlChangedMessage>(
            mButtonListeners, [this](UI_ControlChangedMessage* message) { CancelButtonChanged(message); }));
}

void UI_DialogViewContainer::OkButtonChanged(UI_ControlChangedMessage*)
{
    DefaultCloseOk();
}

void UI_DialogViewContainer::CancelButtonChanged(UI_ControlChangedMessage*)
{
    DefaultCloseCancel();
}

void UI_DialogViewContainer::SetButtons(UI_ButtonPtr ok, UI_ButtonPtr cancel)
{
    SetOkButton(std::move(ok), /*notify=*/true);
    SetCancelButton(std::move(cancel), /*notify=*/true);
}

void UI_DialogViewContainer::SetOkButtonOnFocus()
{
    Focus(mOkButton);
}

void UI_DialogViewContainer::SetCancelButtonOnFocus()
{
    Focus(mCancelButton);
}

void UI_DialogViewContainer::DefaultCloseOk()
{
    DefaultClose(Response::Ok, mCloseOkHandled);
}

void UI_DialogViewContainer::DefaultCloseCancel()
{
    DefaultClose(Response::Cancel, mCloseCancelHandled);
}

// The reference is to mCloseOkHandled or mCloseCancelHandled, so each answer keeps its own result.
void UI_DialogViewContainer::DefaultClose(Response response, bool& handled)
{
    handled = false; // It stays so when the callback raises.
    handled = AskPostCloseCallback(response);
}

bool UI_DialogViewContainer::AskPostCloseCallback(Response response)
{
    const KeepAlive alive(this);
    // Stored before the callback runs, and also on a nested call: if a callback asked about Ok
    // calls DefaultCloseCancel, the response ends as Cancel, the nested call returns false, and
    // the outer one still returns the callback's own result.
    mResponse = response;
    // A callback that closes the dialog itself is not asked again about that close, which then goes ahead.
    if (!mPostCloseCallback || mAskingPostCloseCallback)
        return false;
    mAskingPostCloseCallback = true;
    // Clears the flag when the callback raises too; left set, it would keep the callback from
    // being asked again. As it is declared after alive, it runs while the container still exists.
    const ScExit asked([this] { mAskingPostCloseCallback = false; });
    return Call(mPostCloseCallback, response);
}

// Keys

bool UI_DialogViewContainer::UI_DoPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (mPreventPreKeyboardEvents || !target)
        return false;
    if (target != this && target != UI_GetParentNode() && !target->UI_IsChildOf(*this))
        return false;
    // These targets get a plain Return themselves. With a modifier held the test fails, and the
    // key goes on to UI_DoKeyboardEvent, which heeds it if mReturnWithAnyModKeys is set.
    if (IsPlainReturnOrEnter(event) && (IsPushButton(target) || IsLeftToTextEdit(*target, event)))
        return false;
    return UI_DoKeyboardEvent(target, event);
}

bool UI_DialogViewContainer::IsLeftToTextEdit(const UI_Node& target, const KeyboardEvent& event) const
{
    // A multi-line edit keeps Return but not keypad Enter: with mTextEditReturnClosesDialog set,
    // Enter there still answers the dialog.
    const UI_TextEdit* edit = FindAncestor<UI_TextEdit>(target);
    return edit && ((edit->IsMultiline() && event.CompareCode(Key::Return)) ||
                    (!mTextEditReturnClosesDialog && edit->UI_HasKeyboardFocus()));
}

bool UI_DialogViewContainer::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (!event.IsActionKeyDown())
        return false;
    Require(target);
    const KeepAlive alive(this);

    if (const bool forward = event.IsKeyDown(Key::Tab); forward || event.IsKeyDown(Key::Tab, kShiftKey)) {
        if (AncestorTakesTab(*target, event))
            return true;
        // The move starts from the target's place among its siblings. For the dialog's parent, or
        // a target without a parent container, the target itself serves as the container.
        UI_Container* siblings = target == UI_GetParentNode() ? nullptr : target->UI_GetParentContainer();
        UI_AdvanceFocus(forward, target->UI_GetIndex(), siblings ? siblings : target);
        return true;
    }

    // Comes after Tab, so Tab still moves the focus out of a text control that keeps Return and
    // Escape.
    if (UI_NodeManager::Get()->IsBlockingDialogsFromStealingHotTextEditTextKeys() &&
        (FindAncestor<UI_HotText>(*target) || FindAncestor<UI_TextEdit>(*target)))
        return false;

    // The character that follows the key must go: the dialog's window would take it for a second press.
    if (mReturnWithAnyModKeys ? IsReturnOrEnter(event) : IsPlainReturnOrEnter(event)) {
        utility::ConsumeNextCharacter(kReturnCharacter);
        HandleReturnKey(event);
        return true;
    }
    if (event.IsKeyDown(Key::Escape)) {
        utility::ConsumeNextCharacter(kEscapeCharacter);
        HandleEscapeKey(event);
        return true;
    }
    return false;
}

bool UI_DialogViewContainer::AncestorTakesTab(UI_Node& target, const KeyboardEvent& event)
{
    // The dialog is made before its controls, so it filters keys before them. A filter around the focus, such as a
    // radio group that is one Tab stop, is nearer to the focus and has the first say.
    if (!target.UI_IsChildOf(*this))
        return false;
    // Stops short of this container, whose own filter could lead through UI_DoKeyboardEvent back
    // to here without end. The pointer holds each node while its filter runs.
    for (UI_NodePtr node(target.UI_GetParentNode()); node && node.get() != this; node = node->UI_GetParentNode()) {
        if (node->UI_DoPreKeyboardEvent(&target, event))
            return true;
    }
    return false;
}

// Searches depth first, so a button inside a child is found before the child itself and before
// later siblings. Disabled or hidden buttons are passed over.
UI_Button* UI_DialogViewContainer::FindDefaultButton(const UI_Container* container)
{
    for (const UI_NodePtr& child : container->Children()) {
        if (UI_Button* inside = FindDefaultButton(child.get()))
            return inside;
        auto* const button = dynamic_cast<UI_Button*>(child.get());
        if (button && button->GetDefaultAppearance() && button->IsEnabled() && button->UI_AreAllParentsVisible())
            return button;
    }
    return nullptr;
}

void UI_DialogViewContainer::HandleReturnKey(const KeyboardEvent& event)
{
    UI_Button* const defaultButton = FindDefaultButton(this);
    // The marked default button goes before mOkButton, so Return follows the default appearance
    // when it has moved to another button. The local pointer keeps the button alive through the
    // press.
    if (const UI_ButtonPtr button = defaultButton ? defaultButton : mOkButton)
        PressAfterEndingEdit(button, CommitChangeReason::Accept, event.GetModKey());
    else
        OnReturnKey();
}

void UI_DialogViewContainer::HandleEscapeKey(const KeyboardEvent& event)
{
    if (const UI_ButtonPtr button = mCancelButton)
        PressAfterEndingEdit(button, CommitChangeReason::Cancel, event.GetModKey());
    else
        OnEscapeKey();
}

void UI_DialogViewContainer::OnReturnKey()
{
    if (mReturnCallback)
        Call(mReturnCallback);
    else
        DefaultCloseOk();
}

void UI_DialogViewContainer::OnEscapeKey()
{
    if (mEscapeCallback)
        Call(mEscapeCallback);
    else
        DefaultCloseCancel();
}

// Look

void UI_DialogViewContainer::UI_Draw(limner::Limner* limner) const
{
    constexpr limner::ColorRGBA kTransparent{0, 0, 0, 0};

    const KeepAlive alive(this);
    UI_DispatchDrawFromRoot(mTransparentBackground ? kTransparent : GetThemeColor(kColorBackground), limner,
                            UI_GetDoubleBuffered());
    // Drawn last, so that the controls do not cover the border.
    if (mDrawBorder)
        utils::DrawOutline(limner, UI_GetLocalRectF(), GetThemeColor(kColorBorder), /*radius=*/0);
}

void UI_DialogViewContainer::UI_NodeChanged(NodeChange change)
{
    OS_ViewContainer::UI_NodeChanged(change);
    if (change == NodeChange::Visibility && mVisibilityCallback)
        Call(mVisibilityCallback);
}

} // namespace qelui::ui
