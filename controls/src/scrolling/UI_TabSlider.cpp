#include <qelui/controls/scrolling/UI_TabSlider.h>

#include <qelui/controls/scrolling/ScrollingColors.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>

namespace qelui::controls {

using namespace limner;

UI_TabSlider::UI_TabSlider() : UI_ScrollBar(kHorizontal | kNoArrows) {}

UI_TabSlider::~UI_TabSlider() = default;

void UI_TabSlider::UI_Draw(Limner* limner) const
{
    {
        const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
        const RectF bounds = UI_GetLocalRectF();
        PathP track(limner->GetSupplier());
        track->AddRect(bounds);
        UI_ClipToRect(bounds, limner);
        limner->GetSurface()->FillPath(BrushP(limner->GetSupplier(), ui::GetColor(kTabSliderTrack)), track);
    }
    UI_Node::UI_Draw(limner);
}

} // namespace qelui::controls
