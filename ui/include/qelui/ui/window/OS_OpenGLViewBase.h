#pragma once

#include <qelui/ui/window/OS_ViewContainer.h>

namespace qelui::ui {

/// A view container whose content is rendered with OpenGL. It has a rendering context while it has a parent, and
/// gets a new one with each new parent. Hosts derive from OS_OpenGLView.
class QELUI_API OS_OpenGLViewBase : public OS_ViewContainer {
public:
    /// A view without a rendering context until it has a parent.
    OS_OpenGLViewBase();

    const limner::SupplierInterface* UI_GetDrawSupplier() const override;
    void UI_SetParent(UI_Container* parent) override;

    /// Renders one frame; nothing is drawn through the limner.
    void UI_Draw(limner::Limner* limner) const override;

protected:
    /// Makes what the content needs, with the new context current.
    virtual void InitOpenGL() = 0;
    /// Also called while there is nothing to release.
    virtual void EndOpenGL() = 0;
    /// Prepares a frame, with the view's context current.
    virtual void PreDrawOpenGL() const = 0;
    /// Draws the content, with the view's context current.
    virtual void DrawOpenGL() const = 0;
    /// Follows every PreDrawOpenGL(), also when DrawOpenGL() raises.
    virtual void PostDrawOpenGL() const = 0;
};

} // namespace qelui::ui
