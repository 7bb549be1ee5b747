#pragma once

#include <qelui/platform/Api.h>
#include <qelui/ui/node/UI_SubView.h>

namespace qelui::controls {

/// A plain view that paints the placard colour of its theme behind its children.
class QELUI_API UI_PlacardContainer : public ui::UI_SubView {
public:
    /// An empty container; its node id is "UI_PlacardContainer".
    UI_PlacardContainer();
    ~UI_PlacardContainer() override;

    void UI_Draw(limner::Limner* limner) const override;
};

} // namespace qelui::controls
