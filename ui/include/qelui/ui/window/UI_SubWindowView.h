#pragma once

#include <qelui/ui/node/UI_SubView.h>
#include <qelui/ui/window/SubWindow.h>

namespace qelui::ui {

/// A view with a native child window exactly over it, for content that needs a window handle of its own.
/// The window is made when the view first finds itself in a window, and then follows its place and visibility.
class QELUI_API UI_SubWindowView : public UI_SubView {
public:
    /// Makes a subclass of SubWindow. When it answers null, it is asked again the next time that the view is moved in
    /// or between trees.
    using Factory = SharedFunction<SubWindowPtr(UI_SubWindowView* view)>;

    /// `factory` makes the sub window; an empty one makes a plain SubWindow.
    explicit UI_SubWindowView(Factory factory = {});
    ~UI_SubWindowView() override;

    /// See SubWindow::SetProxy(). Does nothing before there is a sub window.
    void SetProxy(UI_Node* proxy);
    /// Null before there is a sub window.
    virtual HWND GetPlatformWindow(bool required = false) const;
    /// The native window will outlive the view, hidden and without a parent; destroying it is then up to the host.
    void ReleaseWindowOwnership() { mOwnershipReleased = true; }

    /// Shows the sub window when the view and all above it are shown, and else hides it.
    void CheckRootWindowChanged();

    void UI_Show(bool show) override;
    /// Does nothing: a child window has no opacity.
    void UI_SetOpacity(float) override {}

protected:
    void UI_SizeChanged(const RectF& bounds) override;
    void UI_NodeChanged(NodeChange change) override;

    /// Makes the sub window through the factory, if there is none yet.
    void CreateSubWindow();
    /// The sub window covers every pixel that the view touches.
    void SyncSubWindowBounds();

private:
    void FollowIntoWindow();

    SubWindowPtr mSubWindow;
    Factory mFactory;
    bool mOwnershipReleased = false;
};

using UI_SubWindowViewPtr = boost::intrusive_ptr<UI_SubWindowView>;

} // namespace qelui::ui
