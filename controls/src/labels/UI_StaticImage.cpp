/*
 * Draws a picture at an offset with its own opacity, dimmed further while the control is disabled.
 */
#include <qelui/controls/labels/UI_StaticImage.h>

#include <qelui/controls/base/PictureDrawing.h>

namespace qelui::controls {

using namespace limner;

UI_StaticImage::UI_StaticImage()
{
    UI_SetNodeID("UI_StaticImage");
}

// Starts at the origin, so mImageOffset is not part of it.
Rect32 UI_StaticImage::GetImageRect() const
{
    return {Point32(), Point32(GetPictureSize(GetImage()))};
}

void UI_StaticImage::Draw(const ImageInterface& image, float alpha, Limner* limner, const PointF& offset)
{
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState state(surface);
    surface.SetInterpolationPolicy(InterpolationPolicy::LowQuality);
    surface.DrawImage(image, offset, alpha);
}

void UI_StaticImage::UI_Draw(Limner* limner) const
{
    const KeepAlive alive(this);
    if (const ImageInterface* const image = GetImage()) {
        // Of the theme colour only the alpha counts, and it multiplies: mAlpha 0.5 with a theme
        // alpha of 0.4 draws at 0.2.
        const float dimming = IsDisabled() ? GetThemeColor(ui::kColorDisabledOpacity).alpha : 1;
        Draw(*image, mAlpha * dimming, limner, mImageOffset);
    }
    UI_Node::UI_Draw(limner);
}

} // namespace qelui::controls
