#include "PicturePair.h"

#include <qelui/core/config/Error.h>

namespace qelui::controls {

using namespace limner;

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
    const ScSurfaceState state(limner->GetSurface());
    const PathP path(limner->GetSupplier());
    for (const RectF& rect : clip)
        path->AddRect(rect);
    limner->GetSurface()->Clip(path, FillType::Winding);
    limner->GetSurface()->DrawImage(*image, PointF(), /*opacity=*/1.0f);
}

} // namespace qelui::controls
