#pragma once

#include <qelui/platform/Types.h>
#include <qelui/ui/node/NodeFwd.h>

namespace qelui::ui {

/// The window side of a node that owns a native window; OS_Window implements it.
class QELUI_API UI_Window {
public:
    virtual ~UI_Window() = default;

    /// Null before the native window is created and after it is gone. The argument has no effect.
    virtual HWND GetPlatformWindow(bool required = false) const = 0;
    virtual HMENU GetPlatformMenu() const = 0;

    virtual void UI_SetTitle(const UTF16String& title) = 0;
    virtual bool UI_IsMinimized() const = 0;
    virtual void UI_Minimize(bool minimize) = 0;
    virtual void UI_Activate() = 0;

    /// The whole window, frame included, in global coordinates.
    virtual Rect32 UI_GetGlobalStructureRect() const = 0;
    virtual void UI_SetGlobalStructureRect(const Rect32& rect) = 0;
    /// The client area; the same operation as UI_Node::UI_GetLocalRect.
    virtual Rect32 UI_GetLocalRect(bool inParent = false) const = 0;
    virtual void UI_Move(const Point32& origin) = 0;
    /// The width and height that the frame and the title take.
    virtual Point32 UI_GetWindowChromeSize();

    /// Answers the size to use in place of the one that the user is dragging the window to.
    virtual Point32 UI_HandleConstrainDuringLiveResize(Point32 proposedSize);
    void UI_SetLiveResizeConstrainsClientArea(bool constrains) { mLiveResizeConstrainsClientArea = constrains; }
    bool UI_IsClientAreaConstrainedDuringLiveResize() const { return mLiveResizeConstrainsClientArea; }

    /// The owner is not kept alive.
    UI_Window* GetOwner() const { return mOwner; }
    void SetOwner(UI_Window* owner) { mOwner = owner; }
    /// Whether this window, or one of its owners at any depth, is the top modal window.
    bool OwnedByModalWindow() const;

protected:
    virtual void UI_DuringClose() = 0;
    virtual void UI_PostClose() = 0;

private:
    UI_Window* mOwner = nullptr;
    bool mLiveResizeConstrainsClientArea = false;
};

} // namespace qelui::ui
