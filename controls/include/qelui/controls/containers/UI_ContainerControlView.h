#pragma once

#include <qelui/controls/base/UI_ControlView.h>

namespace qelui::controls {

class UI_ControlsContainer;

/// A control made of child controls that the user may rearrange: it holds a controls container, its first child,
/// which always fills it. Put the controls into the container's content view.
///
///     const auto view = MakeRef<UI_ContainerControlView>();
///     view->GetControlsContainer()->GetContentView()->ChildPushBack(slider);
class QELUI_API UI_ContainerControlView : public UI_ControlView {
public:
    /// A view whose first child is a new, shown controls container.
    UI_ContainerControlView();
    ~UI_ContainerControlView() override;

    /// Raises the invalid-type-conversion error when the first child is no longer a controls container.
    UI_ControlsContainer* GetControlsContainer();
    /// The same on a constant view.
    const UI_ControlsContainer* GetControlsContainer() const;

protected:
    void UI_SizeChanged(const RectF& bounds) override;
};

using UI_ContainerControlViewPtr = boost::intrusive_ptr<UI_ContainerControlView>;

} // namespace qelui::controls
