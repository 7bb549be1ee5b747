#include <qelui/controls/containers/UI_ContainerControlView.h>

#include <qelui/controls/containers/UI_ControlsContainer.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

namespace qelui::controls {

UI_ContainerControlView::UI_ContainerControlView()
{
    UI_SetNodeID("UI_ContainerControlView");
    const auto container = MakeRef<UI_ControlsContainer>();
    container->UI_SetLocalRectF(UI_GetLocalRectF());
    container->UI_Show(true);
    ChildPushBack(container);
}

UI_ContainerControlView::~UI_ContainerControlView() = default;

UI_ControlsContainer* UI_ContainerControlView::GetControlsContainer()
{
    return utility::CheckedDynamicCast<UI_ControlsContainer>(ChildSize() ? ChildGet(0).get() : nullptr);
}

const UI_ControlsContainer* UI_ContainerControlView::GetControlsContainer() const
{
    return utility::CheckedDynamicCast<const UI_ControlsContainer>(ChildSize() ? ChildGet(0).get() : nullptr);
}

void UI_ContainerControlView::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    // A host that has taken the container out has nothing here to follow the size.
    if (ChildSize() != 0) {
        if (const ui::UI_NodePtr container = ChildGet(0); dynamic_cast<UI_ControlsContainer*>(container.get()))
            container->UI_SetLocalRectF({0, 0, bounds.width, bounds.height});
    }
    UI_ControlView::UI_SizeChanged(bounds);
}

} // namespace qelui::controls
