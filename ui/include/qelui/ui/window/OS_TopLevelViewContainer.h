#pragma once

#include <qelui/ui/window/OS_ViewContainer.h>

namespace qelui::ui {

/// A view container that stands for itself: it is visible when its native window is, and Tab moves the focus in it.
class QELUI_API OS_TopLevelViewContainer : public OS_ViewContainer {
public:
    /// See OS_ViewContainer for `doubleBuffered`.
    explicit OS_TopLevelViewContainer(bool doubleBuffered = false);

    bool UI_AreAllParentsVisible() const override;
    bool UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event) override;
};

} // namespace qelui::ui
