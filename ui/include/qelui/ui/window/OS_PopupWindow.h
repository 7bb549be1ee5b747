#pragma once

#include <qelui/ui/window/OS_Window.h>

namespace qelui::ui {

/// A borderless, top-most window with a shadow that a click does not activate: the base of drop-down lists and
/// flyouts. Its native window exists from construction, hidden and empty; its rectangle is in screen coordinates.
class QELUI_API OS_PopupWindow : public OS_Window {
public:
    /// @param supplier draws the popup's nodes; it must outlive the popup
    explicit OS_PopupWindow(const limner::SupplierInterface* supplier);

    bool UI_SupportsLimner() const override { return true; }
    const limner::SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }

protected:
    /// Creates the native window over the whole pixels that `rect` touches.
    virtual void UI_CreatePopupWindow(const RectF& rect);

private:
    const limner::SupplierInterface* mSupplier;
};

using OS_PopupWindowPtr = boost::intrusive_ptr<OS_PopupWindow>;

} // namespace qelui::ui
