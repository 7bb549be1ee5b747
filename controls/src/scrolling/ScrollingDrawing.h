#pragma once

#include <qelui/drawing/limner/Limner.h>

namespace qelui::controls {

/// A scroll button's face and lit fills lie this far within its edge.
inline constexpr float kScrollButtonFaceInset = 1;

/// Strokes one line a unit wide.
inline void StrokeLine(limner::Limner* limner, const PointF& from, const PointF& to, const limner::ColorRGBA& color)
{
    limner::PathP line(limner->GetSupplier());
    line->MoveTo(from);
    line->LineTo(to);
    limner->GetSurface()->StrokePath(limner::PenP(limner->GetSupplier(), color), line);
}

} // namespace qelui::controls
