#pragma once

#include <qelui/controls/buttons/UI_Button.h>
#include <qelui/ui/window/OS_ViewContainer.h>

namespace qelui::ui {

/// The content of a dialog: it paints the background, holds the dialog's answer and keeps the keyboard conventions.
///
/// Tab moves the focus. Return commits a pending edit and presses the first button that has the default appearance, or
/// else the OK button; Escape drops the edit and presses the Cancel button. It sees these keys before the focused node
/// does, but leaves Return to a multi-line text edit, a text button and a picture button.
///
/// Remove a callback by passing null: an emptied one raises boost::bad_function_call.
class QELUI_API UI_DialogViewContainer : public OS_ViewContainer {
public:
    /// A dialog may store further values.
    enum class Response : int { None = -1, Cancel = 0, Ok = 1 };

    /// Answers true when it has dealt with the close itself, which keeps the dialog open.
    using PostCloseCallback = SharedFunction<bool(Response)>;

    /// A container without buttons, whose response is None; `transparentBackground` paints no background.
    explicit UI_DialogViewContainer(bool transparentBackground = false, bool buffered = true);

    // Buttons

    /// @param notify pressing it calls DefaultCloseOk, and it gets the default appearance.
    void SetOkButton(controls::UI_ButtonPtr button, bool notify);
    /// @param notify pressing it calls DefaultCloseCancel.
    void SetCancelButton(controls::UI_ButtonPtr button, bool notify);
    /// Both, with `notify`.
    void SetButtons(controls::UI_ButtonPtr ok, controls::UI_ButtonPtr cancel);
    /// Null until set.
    controls::UI_Button* GetOkButton() const { return mOkButton.get(); }
    /// Null until set.
    controls::UI_Button* GetCancelButton() const { return mCancelButton.get(); }
    /// The button must have been set.
    void SetOkButtonOnFocus();
    /// Gives the Cancel button the keyboard focus; it must have been set.
    void SetCancelButtonOnFocus();

    // The answer

    /// The stored response; None at first.
    Response GetResponse() const { return mResponse; }
    /// Stores the response; sends nothing.
    void SetResponse(Response response) { mResponse = response; }

    /// Each stores its response and asks the post-close callback. Closing the window is left to the dialog.
    void DefaultCloseOk();
    /// See DefaultCloseOk.
    void DefaultCloseCancel();
    /// For a dialog that closes with a response of its own: stores it and answers what the post-close callback
    /// answers, false without one. True keeps the dialog open. A close that the callback itself makes is not asked
    /// about again: it answers false, so that the close goes ahead.
    bool AskPostCloseCallback(Response response);
    /// What the post-close callback last answered.
    bool IsDefaultCloseOkHandled() const { return mCloseOkHandled; }
    /// See IsDefaultCloseOkHandled.
    bool IsDefaultCloseCancelHandled() const { return mCloseCancelHandled; }

    /// Replaces the function asked when the container closes; it answers whether it dealt with the close itself. It
    /// may close the dialog again, with another response: it is not asked about that close, which goes ahead.
    void SetPostCloseCallback(const PostCloseCallback& callback) { mPostCloseCallback = callback; }
    /// Called when the container or its dialog is shown or hidden.
    void SetDialogVisibilityChangedCallback(const SharedFunction<void()>& callback) { mVisibilityCallback = callback; }

    // Keys

    /// Each takes the place of the default close when there is no button to press.
    void SetOnReturnKeyCallBack(const SharedFunction<void()>& callback) { mReturnCallback = callback; }
    /// See SetOnReturnKeyCallBack.
    void SetOnEscapeKeyCallBack(const SharedFunction<void()>& callback) { mEscapeCallback = callback; }

    /// On at first. When off, Return in a text edit only ends the edit.
    bool GetTextEditReturnClosesDialog() const { return mTextEditReturnClosesDialog; }
    /// See GetTextEditReturnClosesDialog.
    void SetTextEditReturnClosesDialog(bool closes) { mTextEditReturnClosesDialog = closes; }
    /// Despite the name: lets Return and Enter act with any modifier keys too.
    void AllowUnmodifiedEnterAndReturnKeys(bool allow) { mReturnWithAnyModKeys = allow; }
    /// The container then only gets the keys that the focused node has left.
    void PreventHandlingPreKeyboardEvents(bool prevent) { mPreventPreKeyboardEvents = prevent; }

    bool UI_WantsKeyboardFocus() const override { return true; }
    bool UI_DoPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event) override;

    // Look

    /// Does not repaint.
    void SetDrawBorder(bool draw) { mDrawBorder = draw; }
    void UI_Draw(limner::Limner* limner) const override;

protected:
    void UI_NodeChanged(NodeChange change) override;

private:
    static controls::UI_Button* FindDefaultButton(const UI_Container* container);

    void OkButtonChanged(controls::UI_ControlChangedMessage* message);
    void CancelButtonChanged(controls::UI_ControlChangedMessage* message);
    void DefaultClose(Response response, bool& handled);
    bool IsLeftToTextEdit(const UI_Node& target, const KeyboardEvent& event) const;
    /// Offers a Tab to the ancestors of `target` inside the dialog, nearest first; answers whether one took it.
    bool AncestorTakesTab(UI_Node& target, const KeyboardEvent& event);
    void HandleReturnKey(const KeyboardEvent& event);
    void HandleEscapeKey(const KeyboardEvent& event);
    void OnReturnKey();
    void OnEscapeKey();

    controls::UI_ButtonPtr mOkButton;
    controls::UI_ButtonPtr mCancelButton;
    Response mResponse = Response::None;
    bool mCloseOkHandled = false;
    bool mCloseCancelHandled = false;
    bool mAskingPostCloseCallback = false;

    bool mTransparentBackground;
    bool mDrawBorder = false;
    bool mTextEditReturnClosesDialog = true;
    bool mReturnWithAnyModKeys = false;
    bool mPreventPreKeyboardEvents = false;

    PostCloseCallback mPostCloseCallback;
    SharedFunction<void()> mVisibilityCallback;
    SharedFunction<void()> mReturnCallback;
    SharedFunction<void()> mEscapeCallback;
    HeldFunctions mButtonListeners;
    UI_NodeManager::AddAndRemoveKeyboardEventFilterNode mKeyboardFilter;
};

using UI_DialogViewContainerPtr = boost::intrusive_ptr<UI_DialogViewContainer>;

} // namespace qelui::ui
