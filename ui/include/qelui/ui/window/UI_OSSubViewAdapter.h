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
    UI_OSSubViewAdapter();

    OS_Window* GetOSViewContainer();
    const OS_Window* GetOSViewContainer() const;

    /// The hosted control. Raises unless HasOSChildView().
    OS_Window* GetOSView();
    const OS_Window* GetOSView() const;

    bool HasOSChildView() const;

    void UI_Draw(limner::Limner* limner) const override;

protected:
    UI_SubView* GetTransformContainer();
    const UI_SubView* GetTransformContainer() const;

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
