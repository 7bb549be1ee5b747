#pragma once

#include <qelui/drawing/limner/CacheInterface.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/ScSurfaceState.h>

#include <optional>
#include <typeindex>

namespace qelui::limner {

/// A cache in an offscreen bitmap, whose surface takes the target's local coordinates.
/// It stays valid while supplier class, rectangle and policies stay and the transform changes by whole pixels only.
class QELUI_API BitmapCacheInterface : public CacheInterface {
public:
    /// The cache has no surface when the rectangle is empty.
    BitmapCacheInterface(const SurfaceInterface& target, const RectF& rect);

    SurfaceInterface* GetSurface() const override { return mSurface.Get(); }
    bool IsValid(const SurfaceInterface& target, const RectF& rect) const override;

    /// The whole pixels of the target's output that the bitmap covers.
    const Rect32& GetSurfaceDestRect() const { return mSurfaceDestRect; }
    /// From the target's local coordinates to the bitmap's pixels.
    const MatrixF& GetSurfaceTransform() const { return mSurfaceTransform; }

private:
    SurfaceP mSurface;
    RectF mRect;
    Rect32 mSurfaceDestRect;
    MatrixF mSurfaceTransform;
    std::type_index mSupplierType;
    AntiAliasPolicy mAntiAliasPolicy;
    InterpolationPolicy mInterpolationPolicy;
    std::optional<ScSurfaceState> mHeldState;
};

} // namespace qelui::limner
