#pragma once

#include <qelui/testing/PixelProbe.h>
#include <qelui/ui/node/UI_SubView.h>
#include <qelui/ui/window/OS_Window.h>

namespace qelui::testing {

/// Makes a node, gives it its frame, appends it to `parent` and shows it.
template <class Node = ui::UI_SubView, class... Args>
boost::intrusive_ptr<Node> AddChild(ui::UI_Node& parent, const RectF& frame, Args&&... args)
{
    auto child = MakeRef<Node>(std::forward<Args>(args)...);
    ui::UI_Node& node = *child;
    node.UI_SetLocalRectF(frame);
    parent.ChildPushBack(child);
    node.UI_Show(true);
    return child;
}

/// A shown, active top-level window that paints its nodes over white.
class TestWindow : public ui::OS_Window {
public:
    static constexpr Rect32 kDefaultFrame{100, 100, 400, 300};
    static constexpr DWORD kBorderless = WS_POPUP;

    /// @param frame on the screen; for a borderless window it is the client area too
    explicit TestWindow(const Rect32& frame = kDefaultFrame, DWORD style = kBorderless);

    template <class Node = ui::UI_SubView, class... Args>
    boost::intrusive_ptr<Node> Add(const RectF& frame, Args&&... args)
    {
        return AddChild<Node>(*this, frame, std::forward<Args>(args)...);
    }

    /// Takes the place of the node manager's supplier, for measuring and painting. It must outlive the window.
    void SetDrawSupplier(const limner::SupplierInterface* supplier) { mSupplier = supplier; }

    /// Paints what is invalid, and reads a pixel of the client area back.
    COLORREF ReadPixel(const Point32& point);
    /// Paints what is invalid, and reads the client area back, row by row from the top.
    std::vector<Pixel> ReadPixels();

    bool UI_SupportsLimner() const override { return true; }
    const limner::SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }
    void UI_Draw(limner::Limner* limner) const override;

private:
    const limner::SupplierInterface* mSupplier;
};

using TestWindowPtr = boost::intrusive_ptr<TestWindow>;

/// A TestWindow that paints its update region over white through a layer, as a host's window that draws from its root
/// does: a paint of a part of it then begins its layer elsewhere than a paint of the whole.
class LayeredTestWindow : public TestWindow {
public:
    using TestWindow::TestWindow;

    void UI_Draw(limner::Limner* limner) const override;
};

} // namespace qelui::testing
