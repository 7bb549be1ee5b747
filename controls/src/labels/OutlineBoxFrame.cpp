/*
 * Strokes a rounded two-tone frame, one outline offset from the other for an etched look, after
 * clipping out a gap where a header can stand.
 */
#include <qelui/controls/labels/OutlineBoxFrame.h>

#include <qelui/controls/labels/LabelColors.h>
#include <qelui/drawing/helpers/ShapeUtils.h>

namespace qelui::controls {

using namespace limner;

namespace {

constexpr float kLineWidth = 1;
/// Keeps the outer edge of the clip well away from the frame.
constexpr float kClipMargin = 10;

void ClipOut(const RectF& gap, const RectF& rect, Limner* limner)
{
    PathP clip(limner->GetSupplier());
    clip->AddRect(rect.Union(gap).Inflated(kClipMargin));
    if (!gap.IsEmpty())
        clip->AddRect(gap);
    // Under the alternate rule a point inside both rectangles counts as outside, so the gap drops
    // out while the rest stays drawable.
    limner->GetSurface()->Clip(clip, FillType::Alternate);
}

} // namespace

bool DrawOutlineBoxFrame(const RectF& rect, float leftInset, float topInset, float rightInset, float bottomInset,
                         const RectF& gap, float cornerRadius, Limner* limner, const ui::ThemePtr& theme)
{
    const ScSurfaceState state(limner->GetSurface());
    ClipOut(gap, rect, limner);

    const auto stroke = [&](const RectF& outline, ui::UI_Color color) {
        PathP path;
        GetRoundedRectPath(limner->GetSupplier(), outline, cornerRadius, &path);
        limner->GetSurface()->StrokePath(PenP(limner->GetSupplier(), theme->GetColor(color), kLineWidth), path);
    };
    // A stroke is centred on its path, so half a line width keeps it inside. For a 100 by 50 box
    // without insets the highlight runs from (0.5, 1.5) to (99.5, 49.5) and the line, drawn over
    // it, from (1.5, 0.5) to (98.5, 48.5).
    const RectF penRoom = rect.Deflated(leftInset, topInset, rightInset, bottomInset).Deflated(kLineWidth / 2);
    stroke(penRoom.Deflated(0, kLineWidth, 0, 0), kGroupFrameHighlight);
    stroke(penRoom.Deflated(kLineWidth, 0, kLineWidth, kLineWidth), kGroupFrameLine);
    return true;
}

} // namespace qelui::controls
