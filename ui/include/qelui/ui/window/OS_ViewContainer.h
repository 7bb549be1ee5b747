#pragma once

#include <qelui/ui/window/OS_Window.h>

namespace qelui::ui {

/// A node tree in a native window of its own, inside another tree.
/// The window is born as a hidden message-only popup, so that no top-level window is made for it, and becomes a child
/// window once the container is put under a window node.
/// It draws with its parent's supplier, so a container without a parent paints nothing.
class QELUI_API OS_ViewContainer : public OS_Window {
public:
    /// @param doubleBuffered draw the tree off screen first, so that it does not flicker
    explicit OS_ViewContainer(bool doubleBuffered = false);
    ~OS_ViewContainer() override;

    void UI_SetLocalRect(const Rect32& rect) override;
    /// The native window covers every pixel that `rect` touches.
    void UI_SetLocalRectF(const RectF& rect) override;

    /// Hiding cancels the captures that this container holds.
    void UI_Show(bool show) override;

    bool UI_SupportsLimner() const override { return true; }
    void UI_Draw(limner::Limner* limner) const override;
    const limner::SupplierInterface* UI_GetDrawSupplier() const override;

protected:
    void UI_SetParent(UI_Container* parent) override;
    void UI_SynchronizeParent() override;

    /// Whether the tree is drawn off screen first.
    bool UI_GetDoubleBuffered() const { return mDoubleBuffered; }

private:
    void Init();

    bool mDoubleBuffered;
    RectF mLocalRect; ///< As last set, in the parent's coordinates; applied again under each new native parent.
};

using OS_ViewContainerPtr = boost::intrusive_ptr<OS_ViewContainer>;

/// The part of a nested window that its ancestors let show, in screen coordinates.
/// All zero when nothing shows or the window lies in no other window.
QELUI_API Rect32 UI_GetGlobalVisibleRect(const OS_Window* window);

} // namespace qelui::ui
