#pragma once

#include <qelui/ui/window/OS_Window.h>

namespace qelui::ui {

/// A borderless, top-most window with a shadow that a click does not activate: the base of drop-down lists and
/// flyouts. Its native window exists from construction, hidden and empty; its rectangle is in screen coordinates.
///
/// A popup has no owner window, so the system would hand the activation of a popup that hides to whatever window it
/// finds, or to none. A popup that was made active and is still active when it hides gives it back to the window that
/// had it before.
class QELUI_API OS_PopupWindow : public OS_Window {
public:
    /// @param supplier draws the popup's nodes; it must outlive the popup
    explicit OS_PopupWindow(const limner::SupplierInterface* supplier);

    /// Remembers the window that is active, unless it is this one, and activates this.
    void UI_Activate() override;
    /// An active popup that hides activates the window that was active when it was activated, while that is still
    /// shown and enabled.
    void UI_Show(bool show) override;

    bool UI_SupportsLimner() const override { return true; }
    const limner::SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }

protected:
    /// Creates the native window over the whole pixels that `rect` touches.
    virtual void UI_CreatePopupWindow(const RectF& rect);

private:
    const limner::SupplierInterface* mSupplier;
    HWND mActivatedFrom = nullptr; ///< The window that was active when the popup was activated.
};

using OS_PopupWindowPtr = boost::intrusive_ptr<OS_PopupWindow>;

} // namespace qelui::ui
