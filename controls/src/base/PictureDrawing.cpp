/*
 * Draws a scaled image from an origin rounded down to whole units, and skips images that are null
 * or scaled too small to see.
 */
#include <qelui/controls/base/PictureDrawing.h>

#include <cmath>

namespace qelui::controls {

using namespace limner;

namespace {

constexpr float kVanishingScale = 0.01f;

} // namespace

PointF GetPictureSize(const ImageInterface* image)
{
    return image ? PointF(Point32(image->GetWidth(), image->GetHeight())) : PointF();
}

float GetPictureOpacity(ControlState state, const ui::Theme& theme)
{
    return state.Test(kControlDisabled) ? theme.GetColor(ui::kColorDisabledOpacity).alpha : 1;
}

// Rejects NaN, infinity and magnitudes up to kVanishingScale on either axis. The sign does not
// matter: (-1, 1) passes and (0, 1) does not.
bool IsVisibleScale(const PointF& scale)
{
    const auto isVisible = [](float factor) { return std::isfinite(factor) && std::abs(factor) > kVanishingScale; };
    return isVisible(scale.x) && isVisible(scale.y);
}

// The changes stay on the surface, which is why DrawScaledPicture opens a saved state first. An
// origin of (10.7, -0.2) becomes (10, -1).
void TransformForPicture(SurfaceInterface& surface, const PointF& origin, const PointF& scale)
{
    surface.SetInterpolationPolicy(InterpolationPolicy::LowQuality);
    surface.Transform(MatrixF::Scaling(scale.x, scale.y) *
                      MatrixF::Translation(std::floor(origin.x), std::floor(origin.y)));
}

void DrawScaledPicture(Limner* limner, const ImageInterface* image, const PointF& origin, const PointF& scale,
                       float opacity)
{
    if (!image || !IsVisibleScale(scale))
        return;
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState state(surface);
    TransformForPicture(surface, origin, scale);
    surface.DrawImage(*image, PointF(), opacity);
}

} // namespace qelui::controls
