#pragma once

#include <qelui/controls/base/DrawParameters.h>
#include <qelui/controls/base/UI_ControlView.h>

namespace qelui::controls {

/// An etched separator along the longer side of its rectangle; a square one is vertical. It is crisp when it is 2
/// thick, and soft-edged otherwise.
class QELUI_API UI_Divider : public UI_ControlView {
public:
    /// A divider that takes its direction from its shape; its node id is "UI_Divider".
    UI_Divider();

    /// Uses only the record's rectangle and theme.
    static void Draw(const DrawParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;
};

} // namespace qelui::controls
