#include <qelui/ui/window/OS_ViewContainer.h>

#include "window/VisibleRect.h"

#include <qelui/drawing/limner/Limner.h>
#include <qelui/ui/node/UI_NodeManager.h>

namespace qelui::ui {

namespace {

Rect32 CoveredPixels(const RectF& rect)
{
    return limner::RoundToIntegerRect(rect, limner::RectRounding::Outward);
}

} // namespace

OS_ViewContainer::OS_ViewContainer(bool doubleBuffered) : mDoubleBuffered(doubleBuffered)
{
    Init();
}

OS_ViewContainer::~OS_ViewContainer()
{
    GuardedCall([this] { OS_ViewContainer::UI_Show(false); });
}

void OS_ViewContainer::Init()
{
    UI_SetNodeID("OS_ViewContainer");
    UI_CreateWindow(L"OS_ViewContainer", HWND_MESSAGE, {}, WS_POPUP | WS_CLIPCHILDREN, WS_EX_NOACTIVATE);
}

void OS_ViewContainer::UI_SetLocalRect(const Rect32& rect)
{
    mLocalRect = RectF(rect);
    OS_Window::UI_SetLocalRect(rect);
}

void OS_ViewContainer::UI_SetLocalRectF(const RectF& rect)
{
    mLocalRect = rect;
    OS_Window::UI_SetLocalRect(CoveredPixels(rect));
}

void OS_ViewContainer::UI_Show(bool show)
{
    const KeepAlive self(this);
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!show && manager && manager->HasCapture() && manager->GetCaptureView() == this)
        manager->EndActiveCaptures(/*cancel=*/true);
    OS_Window::UI_Show(show);
}

void OS_ViewContainer::UI_SetParent(UI_Container* parent)
{
    const KeepAlive self(this);
    OS_Window::UI_SetParent(parent);
    UI_SynchronizeParent();
}

void OS_ViewContainer::UI_SynchronizeParent()
{
    const KeepAlive self(this);
    UI_SynchronizeParentForPopupBornWindow();
    OS_Window::UI_SynchronizeParent();
    if (UI_GetParentOSNode())
        UI_SetLocalRect(CoveredPixels(mLocalRect));
}

const limner::SupplierInterface* OS_ViewContainer::UI_GetDrawSupplier() const
{
    const UI_Node* parent = UI_GetParentNode();
    return parent ? parent->UI_GetDrawSupplier() : nullptr;
}

void OS_ViewContainer::UI_Draw(limner::Limner* limner) const
{
    if (!mDoubleBuffered) {
        UI_Node::UI_Draw(limner);
        return;
    }
    const limner::SupplierInterface* supplier = limner->GetSupplier();
    const limner::SurfaceP layer(supplier, limner->GetSurface(), /*opaque=*/true, /*limit=*/nullptr);
    limner::Limner layerLimner(supplier, layer.Get());
    UI_Node::UI_Draw(&layerLimner);
}

Rect32 ClipToNodeAndAncestors(Rect32 globalRect, const UI_Node& node)
{
    ScaleMatrixF toRoot;
    for (const UI_Node* each : node.UI_GetNodeParents()) {
        toRoot = each->UI_GetSelfToParentMatrix() * toRoot;
        globalRect = globalRect.Intersection(CoveredPixels(toRoot.Map(each->UI_GetOSControlsRectF())));
    }
    return globalRect;
}

Rect32 UI_GetGlobalVisibleRect(const OS_Window* window)
{
    Require(window);
    const OS_Window* host = window->UI_GetParentOSNode();
    if (!host)
        return {};
    return ClipToNodeAndAncestors(host->UI_LocalToGlobal(window->UI_GetLocalRect(/*inParent=*/true)),
                                  *window->UI_GetParentNode());
}

} // namespace qelui::ui
