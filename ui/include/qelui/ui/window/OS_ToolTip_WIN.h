#pragma once

#include <qelui/platform/win32/Handles.h>
#include <qelui/ui/window/UI_ToolTip.h>

namespace qelui::ui {

/// A tooltip shown by the system's tooltip control. The constructors open it; see CreateUI_ToolTip().
class QELUI_API OS_ToolTip_WIN : public UI_ToolTip {
public:
    /// A tip that follows the pointer; `width` is the widest it may get, in pixels, or 0 for the system's choice.
    OS_ToolTip_WIN(const UTF16String& text, const UI_Node* owner, long width);
    /// A tip at a fixed `location`, in screen pixels.
    OS_ToolTip_WIN(const UTF16String& text, const UI_Node* owner, const PointF& location, long width);

    void UpdateTooltipText(const UTF16String& text) override;
    void SetLocation(const PointF& location) override;

private:
    void Open();
    void RequireWindow() const;
    void MoveTo(const Point32& location) const;
    LRESULT SendTool(UINT message, WPARAM wParam, const Point32& location);

    /// Where the tip's top-left corner belongs now.
    Point32 GetLocation() const;

    utility::ScDestroyWindow mWindow;
};

} // namespace qelui::ui
