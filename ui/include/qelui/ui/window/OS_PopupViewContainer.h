#pragma once

#include <qelui/ui/window/OS_ViewContainer.h>

namespace qelui::ui {

/// A view container that paints the default theme's dialog background, or none, behind its tree.
class QELUI_API OS_PopupViewContainer : public OS_ViewContainer {
public:
    /// With `transparentBackground` it paints no background; see OS_ViewContainer for `doubleBuffered`.
    explicit OS_PopupViewContainer(bool transparentBackground = false, bool doubleBuffered = true);

    void UI_Draw(limner::Limner* limner) const override;

private:
    bool mTransparentBackground;
};

} // namespace qelui::ui
