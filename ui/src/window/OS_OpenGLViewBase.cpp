#include <qelui/ui/window/OS_OpenGLViewBase.h>

#include <qelui/ui/node/UI_NodeManager.h>

namespace qelui::ui {

OS_OpenGLViewBase::OS_OpenGLViewBase() : OS_ViewContainer(/*doubleBuffered=*/false)
{
    UI_SetNodeID("OS_OpenGLView");
}

const limner::SupplierInterface* OS_OpenGLViewBase::UI_GetDrawSupplier() const
{
    const UI_NodeManager* manager = UI_NodeManager::Get();
    return manager ? manager->GetOSDrawSupplier() : nullptr;
}

void OS_OpenGLViewBase::UI_SetParent(UI_Container* parent)
{
    const KeepAlive self(this);
    EndOpenGL();
    OS_ViewContainer::UI_SetParent(parent);
    if (parent)
        InitOpenGL();
}

void OS_OpenGLViewBase::UI_Draw(limner::Limner*) const
{
    const KeepAlive self(this);
    PreDrawOpenGL();
    const ScExit finishFrame([this] { PostDrawOpenGL(); });
    DrawOpenGL();
}

} // namespace qelui::ui
