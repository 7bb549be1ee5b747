#include "PicturePair.h"

#include <qelui/core/config/Error.h>

namespace qelui::controls {

using namespace limner;

namespace {

/// Pixels of the picture drawn beyond those that can show, on each side.
constexpr int kPartMargin = 2;

} // namespace

bool RemakePictures(const SupplierInterface* supplier, const Rect32& cover, SurfaceP& first, SurfaceP& second)
{
    if (!supplier || cover.IsEmpty())
        return false;
    if (first) {
        const ImageInterfacePtr image = first->GetSurfaceImage();
        if (image && image->GetWidth() == cover.width && image->GetHeight() == cover.height)
            return false;
    }
    const auto width = static_cast<unsigned>(cover.width), height = static_cast<unsigned>(cover.height);
    try {
        first.ResetFromSupplier(supplier, width, height, /*forScreen=*/false);
        second.ResetFromSupplier(supplier, width, height, /*forScreen=*/false);
        return true;
    } catch (const qelcore::config::Error&) {
        // Too large for a picture, say: the control then draws nothing.
        first = second = SurfaceP();
        return false;
    }
}

void DrawPictureInside(Limner* limner, const SurfaceP& picture, std::initializer_list<RectF> clip)
{
    const ImageInterfacePtr image = picture->GetSurfaceImage();
    if (!image)
        return;
    SurfaceInterface* const surface = limner->GetSurface();
    // The pixels that can show, asked before the clip below, whose fractional edges the surface answers for slowly.
    Rect32 shown;
    for (const RectF& rect : clip)
        shown = shown.Union(PixelCover(rect));
    shown = shown.Intersection(surface->GetClipBounds());

    const ScSurfaceState state(surface);
    const PathP path(limner->GetSupplier());
    for (const RectF& rect : clip)
        path->AddRect(rect);
    surface->Clip(path, FillType::Winding);
    const MatrixF transform = surface->GetTransform();
    if (image->GetScaleRatio() == ImageInterface::kNormalRes && transform.IsTranslation()) {
        // One pixel of the picture to one of the surface: the part that the clip lets through, with a margin that keeps
        // the edges of the part, where a back end may sample otherwise, outside the clip.
        const Rect32 part = shown.IsEmpty() ? Rect32() : shown.Inflated(kPartMargin);
        surface->DrawImagePartImpl(*image, part, PointF(), /*opacity=*/1.0f);
        return;
    }
    surface->DrawImage(*image, PointF(), /*opacity=*/1.0f);
}

} // namespace qelui::controls
