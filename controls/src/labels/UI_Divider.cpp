/*
 * Draws a divider as a dark and a light band side by side, running along the longer side of its
 * rectangle. Bar reduces both directions to one case, so the drawing code need not ask which way
 * it lies. Draw then picks two thin lines for an unmagnified divider two units thick, and two
 * filled halves otherwise.
 */
#include <qelui/controls/labels/UI_Divider.h>

#include <qelui/drawing/limner/Limner.h>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr float kCrispThickness = 2;

/// A divider's rectangle as a corner and the vectors across and along it.
struct Bar {
    explicit Bar(const RectF& rect) : origin(rect.Origin()), across(rect.width, 0), along(0, rect.height)
    {
        // A 100 by 2 rectangle swaps to across (0, 2) and along (100, 0); a square stays upright.
        if (rect.width > rect.height)
            std::swap(across, along);
    }

    /// The point at the bar's start that lies this part of the way across.
    PointF At(float part) const { return origin + across * part; }
    float Thickness() const { return across.x + across.y; }

    PointF origin, across, along;
};

bool Magnifies(const SurfaceInterface& surface)
{
    const MatrixF transform = surface.GetTransform();
    // Compares the squared length of the transformed x axis, which needs no root: a scale of 2
    // gives 4.
    return transform.m11 * transform.m11 + transform.m12 * transform.m12 > 1;
}

void StrokeLine(Limner* limner, const Bar& bar, float part, const ColorRGBA& color)
{
    PathP line(limner->GetSupplier());
    line->MoveTo(bar.At(part));
    line->LineTo(bar.At(part) + bar.along);
    limner->GetSurface()->StrokePath(PenP(limner->GetSupplier(), color), line);
}

/// Fills the half that begins this part of the way across: with a gradient, or else flat.
void FillHalf(Limner* limner, const Bar& bar, float part, const ColorRGBA& first, const ColorRGBA& last,
              const ColorRGBA& flat)
{
    const SupplierInterface* const supplier = limner->GetSupplier();
    const PointF start = bar.At(part), end = bar.At(part + 0.5f);
    PathP half(supplier);
    half->AddRect(RectF::FromCorners(start, end + bar.along));
    if (supplier->GetShadersEnabled())
        limner->GetSurface()->ShadePath(LinearShaderP(supplier, start, end, first, last), half);
    else
        limner->GetSurface()->FillPath(BrushP(supplier, flat), half);
}

} // namespace

UI_Divider::UI_Divider()
{
    UI_SetNodeID("UI_Divider");
}

void UI_Divider::Draw(const DrawParameters& parameters, Limner* limner)
{
    if (parameters.GetRectF().IsEmpty())
        return;
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::None);
    UI_ClipToRect(parameters.GetRectF(), limner);

    const Bar bar(parameters.GetRectF());
    const ColorRGBA& dark = parameters.GetThemeColor(kColorEtchedLineDark);
    const ColorRGBA& light = parameters.GetThemeColor(kColorEtchedLineLight);
    if (bar.Thickness() == kCrispThickness && !Magnifies(*limner->GetSurface())) {
        // At a thickness of 2 these parts lie at 0.5 and 1.5, the middles of the two unit rows.
        StrokeLine(limner, bar, 0.25f, dark);
        StrokeLine(limner, bar, 0.75f, light);
    } else {
        const ColorRGBA& edge = parameters.GetThemeColor(kColorBackground);
        // The gradients run from the background to dark and from light back to it, so the sharp
        // step is in the middle and the outer edges fade.
        FillHalf(limner, bar, 0, edge, dark, /*flat=*/dark);
        FillHalf(limner, bar, 0.5f, light, edge, /*flat=*/light);
    }
}

void UI_Divider::UI_Draw(Limner* limner) const
{
    Draw(DrawParameters(this), limner);
    UI_ControlView::UI_Draw(limner);
}

} // namespace qelui::controls
