#pragma once

#include <qelui/controls/dialog_host/OS_Dialog.h>

namespace qelui::ui {

/// The base of ordinary dialogs. The OK button and Return close it with Response::Ok; the Cancel button, Escape and the
/// close box with Response::Cancel. A dialog that is given a node id of its own has its position saved by PrefManager.
///
///     const auto* supplier = UI_NodeManager::GetConst()->GetOSDrawSupplier(); // the supplier that nodes draw with
///     const auto dialog = MakeRef<UI_Dialog>(supplier, L"Rename", PointF(), PointF(300, 100), false, owner);
///     ... add controls to dialog->GetDialogViewContainer() ...
///     dialog->SetButtons(ok, cancel);
///     dialog->Position();
///     dialog->RunModal();
///     if (dialog->GetDialogViewContainer()->GetResponse() == UI_Dialog::Response::Ok)
class QELUI_API UI_Dialog : public OS_Dialog {
public:
    using Response = UI_DialogViewContainer::Response;
    using PostCloseCallback = UI_DialogViewContainer::PostCloseCallback;

    /// @param supplier draws the content, and must outlive the dialog. See OS_Dialog for the rest.
    UI_Dialog(const limner::SupplierInterface* supplier, const UTF16String& title, PointF position, const PointF& size,
              bool resizable, DialogOwner owner, bool center = false, bool plainPopup = false,
              bool opaqueBackground = true, bool buffered = true, DWORD windowStyle = 0,
              DialogFlags flags = kDialogStandard, const ContainerFactory& containerFactory = {});
    ~UI_Dialog() override;

    /// The caller puts the buttons into the content. The OK button gets the default appearance. Either may be null.
    void SetOkButton(controls::UI_ButtonPtr button);
    /// Pressing it closes with Cancel; either may be null.
    void SetCancelButton(controls::UI_ButtonPtr button);
    /// Both, as SetOkButton and SetCancelButton make them.
    void SetButtons(controls::UI_ButtonPtr ok, controls::UI_ButtonPtr cancel);

    // These go to the container.

    /// Gives the OK button the keyboard focus; it must have been set.
    void SetOkButtonOnFocus();
    /// Gives the Cancel button the keyboard focus; it must have been set.
    void SetCancelButtonOnFocus();
    /// Replaces the function asked when the dialog closes; see UI_DialogViewContainer.
    void SetPostCloseCallback(const PostCloseCallback& callback);
    /// Replaces the function called when the dialog is shown or hidden.
    void SetDialogVisibilityChangedCallback(const SharedFunction<void()>& callback);
    /// Whether Return in a text edit closes the dialog; on at first.
    void SetTextEditReturnClosesDialog(bool closes);
    /// Lets Return and Enter act with any modifier keys too.
    void AllowUnmodifiedEnterAndReturnKeys(bool allow);
    /// Stores the response in the container.
    virtual void SetResponse(Response response);

    // Closing

    /// Each saves the position, stores its response and posts the close, unless the post-close callback objects.
    /// Once the close is posted they do nothing.
    virtual void DefaultCloseOk();
    /// See DefaultCloseOk.
    virtual void DefaultCloseCancel();

    /// Commits a pending edit and closes, unless the OK button is disabled.
    void OnReturnKey() override;
    /// Cancels a drag, drops a pending edit and closes.
    void OnEscapeKey() override;
    void OnCloseButton() override { DefaultCloseCancel(); }

    // Place

    /// Goes to the saved position, within reach of the user, or else to the centre.
    void Position();
    /// Stores the dialog's screen position under its node id, when a position store is found.
    void SavePosition();

    // Focus

    /// Gets the focus the next time that the dialog does, or hands it to the next in tab order if it cannot take it.
    UI_NodePtr GetInitialFocus() const { return mInitialFocus; }
    /// See GetInitialFocus.
    void SetInitialFocus(UI_NodePtr node) { mInitialFocus = std::move(node); }

    bool UI_GainKeyboardFocus(FocusChangeReason reason) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event) override;

    bool UI_SupportsLimner() const override { return true; }
    const limner::SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }

private:
    const limner::SupplierInterface* mSupplier;
    UI_NodePtr mInitialFocus;
    HeldFunctions mHeldFunctions;
};

using UI_DialogPtr = boost::intrusive_ptr<UI_Dialog>;

/// Whether the node itself has the keyboard focus and lies in a UI_Dialog. Return then presses it and not the default
/// button, so a push button shows the default ring.
QELUI_API bool HasKeyboardFocusInDialog(const UI_Node& node);

} // namespace qelui::ui
