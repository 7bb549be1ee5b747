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
    /// The window's native menu bar; null for a window without one.
    virtual HMENU GetPlatformMenu() const = 0;

    /// Sets the title in the window's frame.
    virtual void UI_SetTitle(const UTF16String& title) = 0;
    /// Whether the window is minimised now.
    virtual bool UI_IsMinimized() const = 0;
    /// Minimises the window, or restores it from being minimised.
    virtual void UI_Minimize(bool minimize) = 0;
    /// Brings the window to the front and makes it the active one.
    virtual void UI_Activate() = 0;

    /// The whole window, frame included, in global coordinates.
    virtual Rect32 UI_GetGlobalStructureRect() const = 0;
    /// Moves and sizes the whole window, frame included, to a rectangle in global coordinates.
    virtual void UI_SetGlobalStructureRect(const Rect32& rect) = 0;
    /// The client area; the same operation as UI_Node::UI_GetLocalRect.
    virtual Rect32 UI_GetLocalRect(bool inParent = false) const = 0;
    /// Moves the window, keeping its size, so that its client area's top left corner lies at `origin` in its parent's
    /// coordinates.
    virtual void UI_Move(const Point32& origin) = 0;
    /// The width and height that the frame and the title take.
    virtual Point32 UI_GetWindowChromeSize();

    /// Answers the size to use in place of the one that the user is dragging the window to.
    virtual Point32 UI_HandleConstrainDuringLiveResize(Point32 proposedSize);
    /// @name Constraining the client area
    /// Whether UI_HandleConstrainDuringLiveResize works on the size of the client area rather than of the whole window.
    ///@{
    void UI_SetLiveResizeConstrainsClientArea(bool constrains) { mLiveResizeConstrainsClientArea = constrains; }
    bool UI_IsClientAreaConstrainedDuringLiveResize() const { return mLiveResizeConstrainsClientArea; }
    ///@}

    /// The owner is not kept alive.
    UI_Window* GetOwner() const { return mOwner; }
    /// Sets the owner, which is not kept alive; null for none.
    void SetOwner(UI_Window* owner) { mOwner = owner; }
    /// Whether this window, or one of its owners at any depth, is the top modal window.
    bool OwnedByModalWindow() const;

protected:
    /// Called while the native window is being destroyed, after WM_DESTROY has been handled.
    virtual void UI_DuringClose() = 0;
    /// Called after the native window is gone; the node may be released here.
    virtual void UI_PostClose() = 0;

private:
    UI_Window* mOwner = nullptr;
    bool mLiveResizeConstrainsClientArea = false;
};

} // namespace qelui::ui
