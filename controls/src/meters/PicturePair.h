#pragma once

#include <qelui/drawing/limner/Limner.h>

#include <initializer_list>

namespace qelui::controls {

// The simple level meter and the progress bar draw from two pictures of their whole size: one shows left of the value,
// the other right of it.

/// The whole pixels that a control's rectangle touches.
inline Rect32 PixelCover(const RectF& rect)
{
    return limner::RoundToIntegerRect(rect, limner::RectRounding::Outward);
}

/// Makes both pictures anew for the pixels that `cover` holds, unless the first has that size already, and answers
/// whether it did: the caller then renders them. When they cannot be made both are left empty.
bool RemakePictures(const limner::SupplierInterface* supplier, const Rect32& cover, limner::SurfaceP& first,
                    limner::SurfaceP& second);

/// Draws a picture at the origin, clipped to the union of the rectangles.
void DrawPictureInside(limner::Limner* limner, const limner::SurfaceP& picture, std::initializer_list<RectF> clip);

} // namespace qelui::controls
