#pragma once

#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/platform/Types.h>

namespace qelui::limner {

/// A drawing that is made once and replayed with SurfaceInterface::DrawCache.
class QELUI_API CacheInterface : public RefCountedObject {
public:
    /// The surface that holds the drawing; null when there is none.
    virtual SurfaceInterface* GetSurface() const = 0;

    /// Whether the cache can still stand in for drawing `rect` on `target` as that surface is set up now.
    virtual bool IsValid(const SurfaceInterface& target, const RectF& rect) const = 0;
};

} // namespace qelui::limner
