#pragma once

#include <qelui/ui/node/UI_WeakNodeRef.h>
#include <qelui/ui/window/OS_Window.h>

namespace qelui::ui {

class UI_SubWindowView;

/// The native child window of a UI_SubWindowView. It hands its mouse, cursor and drag events to a node of the tree, as
/// if they had arrived there. Only mouse positions are converted; the other points stay in this window's coordinates.
class QELUI_API SubWindow : public OS_Window {
public:
    /// Creates the native window, hidden. The root of the view's tree must be a window.
    explicit SubWindow(UI_SubWindowView* view);

    /// The proxy may be null, and is not kept alive.
    void SetProxy(UI_Node* proxy) { mProxy = UI_WeakNodeRef(proxy); }
    /// The node that gets the events: the proxy, or its parent when it has kStateMouseBeforeChildren. May be null.
    UI_Node* GetProxyOrParent();
    /// The same, for a caller that only reads.
    const UI_Node* GetProxyOrParent() const;

    bool UI_DoCursor(UI_Node* target, const PointF& point, ModKeys modKeys) override;

    bool UI_WantsDragDropEvents() const override { return true; }
    bool UI_HandleDragEnter(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;
    bool UI_HandleDragOver(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;
    void UI_HandleDragLeave(datatransfer::OS_ReceiveData& data) override;
    bool UI_HandleDrop(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;

protected:
    UI_Node* UI_GetMouseProxy(MouseEvent* event) override;

    /// Null once the view is gone.
    UI_SubWindowView* GetView() const;

private:
    UI_WeakNodeRef mProxy;
    UI_WeakNodeRef mView;
};

using SubWindowPtr = boost::intrusive_ptr<SubWindow>;

} // namespace qelui::ui
