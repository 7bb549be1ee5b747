#pragma once

#include <qelui/controls/dialog_host/UI_DialogViewContainer.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_Window.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace qelui::ui {

using DialogFlags = Flags<unsigned long>;
/// What the library's own dialogs pass; the bit changes nothing.
inline constexpr DialogFlags kDialogStandard{0x1};
/// Leaves WS_EX_DLGMODALFRAME out.
inline constexpr DialogFlags kDialogWithoutModalFrame{0x2};
/// A small title bar, whatever style was asked for.
inline constexpr DialogFlags kDialogToolWindow{0x4};
/// Frameless, topmost and with a shadow, whatever style or other flag was asked for.
inline constexpr DialogFlags kDialogShadowedPopup{0x8};

/// The owner of a dialog, given as a node or as a native window. Null is no owner.
class QELUI_API DialogOwner {
public:
    /// No owner.
    DialogOwner(std::nullptr_t = nullptr) {}
    /// The owner `window`; null is no owner.
    DialogOwner(HWND window) : mWindow(window) {}
    /// The nearest window above the node, or else the node itself. A node outside every window is no owner.
    DialogOwner(const UI_Node* node);

    /// The owner's native window; null for no owner.
    HWND GetPlatformWindow() const { return mWindow; }

private:
    HWND mWindow = nullptr;
};

/// Marks the classes that are dialogs of the system's window manager.
class OS_DialogBase {};

/// A top-level dialog window with a modal loop. Its only child is a UI_DialogViewContainer, which takes the content.
/// Most dialogs derive from UI_Dialog, which adds the usual ways to close.
///
/// It is made hidden, and closing hides it again. A dialog runs once: after PostClose its loop ends at once.
class QELUI_API OS_Dialog : public OS_Window, public OS_DialogBase {
public:
    using ContainerFactory = boost::function<UI_DialogViewContainer*(bool, const UTF16String&)>;

    static constexpr char kCreationFailedKey[] =
        "$$$/qelui/ui/Error/UnableToCreateDialog=Unable to create the dialog window.";

    /// Raises kCreationFailedKey when the system makes no window.
    /// @param position of the frame's top left corner, on the screen.
    /// @param size of the content.
    /// @param center call Center(), while the whole frame still has the size of the content.
    /// @param plainPopup no frame and no background.
    /// @param buffered draw the content off screen first.
    /// @param windowStyle in place of the style that follows from the other arguments, unless it is 0.
    /// @param containerFactory is never called.
    OS_Dialog(const UTF16String& title, PointF position, const PointF& size, bool resizable, DialogOwner owner,
              bool center = false, bool plainPopup = false, bool opaqueBackground = true, bool buffered = true,
              DWORD windowStyle = 0, DialogFlags flags = kDialogStandard,
              const ContainerFactory& containerFactory = {});
    /// Ends the modal state, if that still lasts.
    ~OS_Dialog() override;

    /// The container of the dialog's content; the dialog owns it.
    UI_DialogViewContainerPtr GetDialogViewContainer() const { return mContainer; }
    /// The node of the owner window; null when there is none on this thread.
    UI_Node* GetDialogParent() const { return UI_GetWindow(mOwnerWindow); }

    // Running

    /// BeginModal, ModalLoop and EndModal.
    virtual void RunModal();
    /// Shows and activates the dialog, and disables its owner, the owner's other windows and the owner's own owners.
    virtual void BeginModal();
    /// Handles the messages that wait; for a caller that goes on working between BeginModal and EndModal.
    virtual void ModalDuring();
    /// Enables exactly what BeginModal disabled, activates the window that was active before, and hides the dialog.
    virtual void EndModal();
    /// Ends the loop after the message that is being handled. A dialog shown without a modal loop is hidden at once,
    /// and is not marked as closed.
    virtual void PostClose();
    /// Whether PostClose has posted the close of a modal run; it stays so from then on.
    bool IsClosePosted() const { return mClosePosted; }

    /// Return or Escape was typed into the dialog's own window.
    virtual void OnReturnKey() {}
    /// See OnReturnKey.
    virtual void OnEscapeKey() {}
    /// The close box was clicked; it never destroys the window.
    virtual void OnCloseButton() {}

    // Size and place

    /// Sizes the frame around content of that size, and fits the container to it. The container does not follow when
    /// the user resizes the dialog: a resizable dialog sees to that in UI_SizeChanged.
    virtual void SetContentSize(PointF size);

    /// The content sizes between which the user may resize. An edge that cannot move offers no sizing cursor.
    PointF GetMinimumSize() const;
    /// See GetMinimumSize.
    void SetMinimumSize(PointF size);
    /// The largest content size that the user may resize to.
    PointF GetMaximumSize() const;
    /// See GetMinimumSize.
    void SetMaximumSize(PointF size);

    /// Centres the dialog over its owner, or on the monitor where it would stick out. Without an owner, or with a
    /// minimised one, it goes to the centre of the primary monitor.
    void Center();

protected:
    /// Handles messages until the close is posted, the native window is gone or WM_QUIT comes, which is consumed.
    virtual void ModalLoop();
    /// When false, the modal state leaves activation alone at both of its ends.
    virtual bool ActivatesWindowOnBeginModal() const { return true; }

    void UI_HandleOSEvent(OS_Event* event) override;
    bool UI_PaintBackground(OS_Event* event) const override;
    void UI_PostClose() override;

private:
    static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    /// What the frame adds to the content's width and height.
    Point32 GetFrameSize() const;

    HWND mOwnerWindow;
    UI_DialogViewContainerPtr mContainer;
    Point32 mMinimumTrackSize; ///< Both with the frame.
    Point32 mMaximumTrackSize;

    bool mClosePosted = false;
    bool mInModal = false;
    bool mActivated = false;
    HWND mPreviouslyActiveWindow = nullptr;
    std::vector<HWND> mDisabledWindows;
    std::optional<UI_NodeManager::SetModalWindow> mModalGuard;
};

using OS_DialogPtr = boost::intrusive_ptr<OS_Dialog>;

} // namespace qelui::ui
