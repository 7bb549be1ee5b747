#pragma once

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/meters/UI_ProgressBar.h>
#include <qelui/dialogs/progress/ProgressItem.h>

#include <boost/smart_ptr/enable_shared_from_this.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

namespace qelui::utility {

class ProgressItemViewController;
using ProgressItemViewControllerPtr = boost::shared_ptr<ProgressItemViewController>;

/// Shows one progress item inside a cell that its owner gives it: a thin bar, a status text that takes the bar's place
/// while the item waits, is paused or is complete, and, when the owner gives their functions, a cancel and a pause or
/// play button. Owned through a shared pointer; what it installs on the item and on its buttons holds it weakly, and
/// does nothing once it is gone. Main thread only.
class QELUI_API ProgressItemViewController : public boost::enable_shared_from_this<ProgressItemViewController> {
public:
    /// Called on the main thread when the user presses the cancel button, with the controller.
    using CancelFunction = boost::function<void(const ProgressItemViewControllerPtr& controller)>;
    /// Called on the main thread when the user presses the pause or play button; it may change the requested state,
    /// to refuse.
    using PauseFunction =
        boost::function<void(const ProgressItemViewControllerPtr& controller, ProgressItem::ProgressState& requested)>;

    /// The room that each button takes at the cell's right, and its size.
    static constexpr float kButtonAdvance = 21;
    /// The size of each button, square, in pixels.
    static constexpr float kButtonSize = 13;
    /// The height of the bar, in pixels.
    static constexpr float kBarHeight = 12;
    /// The widest that a button's tool tip wraps to, in pixels.
    static constexpr long kToolTipWidth = 400;

    /// @param supplier for fonts and pictures; not owned
    explicit ProgressItemViewController(const limner::SupplierInterface* supplier);
    /// A copy shares the original's controls and functions.
    ProgressItemViewController(const ProgressItemViewController&) = default;
    /// A copy shares the original's controls and functions.
    ProgressItemViewController& operator=(const ProgressItemViewController&) = default;
    virtual ~ProgressItemViewController();

    /// Places the controls into the cell, for an item in `state` with that status text. Without a cancel or pause
    /// function the matching button stays out. Nothing for a null cell.
    void AttachProgressItemControls(const ui::UI_SubViewPtr& cell, const CancelFunction& cancel,
                                    const PauseFunction& pause, ProgressItem::ProgressState state,
                                    const UTF16String& statusText);
    /// Brings the attached controls to what the item holds now, as the notice of its last change would: bar, text
    /// and buttons. For a view that opens after the work has begun, when the notices of the earlier changes went before
    /// it listened. An item without its first progress keeps the look that attaching gave it. Main thread only;
    /// nothing elsewhere.
    void ShowHeldProgress(const ProgressItemPtr& item);
    /// Hides the controls; they stay in their cell.
    void HideProgressItemControls();

    /// The body of the change listener that an owner registers on the item for the controller.
    static void WeakRefToStrongRef_OnProgressValueChanged(const boost::weak_ptr<ProgressItemViewController>& weak,
                                                          const ProgressItemPtr& item, const UTF16String& message);

    /// Made at construction; the cell holds it once it is attached.
    const controls::UI_ProgressBarPtr& GetProgressBar() const { return mProgressBar; }
    /// Shows the status in the bar's place while the item waits, is paused or complete.
    const controls::UI_StaticTextPtr& GetStatusText() const { return mStatusText; }
    /// Made at construction; it goes into the cell only when a cancel function is given.
    const controls::UI_PictureButtonPtr& GetCancelButton() const { return mCancelButton; }
    /// Made at construction; it goes into the cell only when a pause function is given, and its picture follows
    /// IsPaused.
    const controls::UI_PictureButtonPtr& GetPauseButton() const { return mPauseButton; }
    /// The controls show the paused look.
    bool IsPaused() const { return mPaused; }

private:
    enum class Picture { Cancel, Pause, Play };

    void OnProgressValueChanged(const ProgressItemPtr& item, const UTF16String& message);
    /// Sets the bar to the item's percentage, which it returns.
    float SetBarAmount(const ProgressItem& item);
    void OnProgressCanceled(controls::UI_ControlChangedMessage* message);
    void OnProgressPausedOrResumed(controls::UI_ControlChangedMessage* message);
    /// The buttons' picture suppliers; a picture that cannot be had leaves the button without one.
    void ProvideCancelButtonImage(controls::UI_PictureSupplyMessage* message) const;
    void ProvidePauseButtonImage(controls::UI_PictureSupplyMessage* message) const;
    void ProvidePlayButtonImage(controls::UI_PictureSupplyMessage* message) const;
    void ProvideImage(Picture picture, controls::UI_PictureSupplyMessage* message) const;
    void SetPausePicture(Picture picture);
    /// The buttons' handlers, once per button.
    void InstallHandlers();

    controls::UI_ProgressBarPtr mProgressBar;
    controls::UI_StaticTextPtr mStatusText;
    controls::UI_PictureButtonPtr mCancelButton;
    controls::UI_PictureButtonPtr mPauseButton;
    CancelFunction mCancel;
    PauseFunction mPause;
    bool mPaused = false;
    bool mHandlersInstalled = false;
    const limner::SupplierInterface* mSupplier;
};

} // namespace qelui::utility
