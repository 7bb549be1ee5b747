#pragma once

#include <qelui/ui/node/UI_SubView.h>
#include <qelui/ui/window/OS_Window.h>

namespace qelui::ui {

/// A sub-view that hosts one native control: it keeps the control at the view's place, unscaled, cut to what the
/// ancestors let show, and visible only while they all are.
///
/// The adapter holds a transform container, which holds an OS view container. Add the control's window node (the
/// OS view) to GetOSViewContainer() and show it; the container's window does the cutting and the hiding.
/// The control takes its place when the adapter is next given a parent, moved or shown.
class QELUI_API UI_OSSubViewAdapter : public UI_SubView {
public:
    /// An adapter with its transform container and its OS view container, but no control yet.
    UI_OSSubViewAdapter();

    /// @name OS view container
    /// The native container to which the control's window node is added.
    ///@{
    OS_Window* GetOSViewContainer();
    const OS_Window* GetOSViewContainer() const;
    ///@}

    /// The hosted control. Raises unless HasOSChildView().
    OS_Window* GetOSView();
    /// The same, for a caller that only reads.
    const OS_Window* GetOSView() const;

    /// Whether a control has been added to the OS view container.
    bool HasOSChildView() const;

    void UI_Draw(limner::Limner* limner) const override;

protected:
    /// @name Transform container
    /// The sub-view between the adapter and the OS view container, which keeps the control unscaled.
    ///@{
    UI_SubView* GetTransformContainer();
    const UI_SubView* GetTransformContainer() const;
    ///@}

    void UI_NodeChanged(NodeChange change) override;

private:
    bool IsOSChildViewValid() const;
    void SubViewParentVisibilityChanged();
    void SubViewParentChanged();
    void SubViewParentTransformChanged();
    void ClipOSControlUsingContainer(const Rect32& globalRect);

    bool mUpdatingTransform = false;
};

using UI_OSSubViewAdapterPtr = boost::intrusive_ptr<UI_OSSubViewAdapter>;

} // namespace qelui::ui
