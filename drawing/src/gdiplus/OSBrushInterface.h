#pragma once

#include "ShadeCache.h"

#include <qelui/core/utility/SmallBlockAllocator.h>
#include <qelui/drawing/gdiplus/GdiPlusOwner.h>
#include <qelui/drawing/limner/BrushInterface.h>
#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/drawing/limner/ShaderInterface.h>

namespace qelui::limner {

class BlendKey;

/// The owner of a GDI+ brush. To GDI+ a shader is a brush too, so the surface casts both to this class.
class OSBrushInterface : public BrushInterface {
public:
    /// Raises DrawingError::Unspecified where GDI+ cannot make the brush.
    Gdiplus::GpBrush* GetNative() const
    {
        if (!mBrush)
            mBrush = CreateNative();
        return mBrush.Get();
    }

    /// Writes down all that the pixels of a fill depend on besides its path; false where the brush cannot tell.
    virtual bool Describe(BlendKey& key) const;

protected:
    /// Makes the GDI+ brush of a kind that leaves it until its first use; empty for the others.
    virtual OwnedBrush CreateNative() const;

    mutable OwnedBrush mBrush;
};

class OSSolidBrushInterface final : public OSBrushInterface,
                                    public qelcore::utility::SmallBlockAllocator::Allocated<OSSolidBrushInterface> {
public:
    explicit OSSolidBrushInterface(const ColorRGBA& color);

    Gdiplus::ARGB GetColor() const { return mColor; }
    bool Describe(BlendKey& key) const override;

private:
    /// Most solid brushes paint text that GDI draws, or fills that it makes: they never need a brush of GDI+.
    OwnedBrush CreateNative() const override;

    Gdiplus::ARGB mColor;
};

// References to a shader are counted on its shader side only.
class OSLinearShaderInterface : public LinearShaderInterface, public OSBrushInterface {};
class OSRadialShaderInterface : public RadialShaderInterface, public OSBrushInterface {};

/// Repeats beyond its two points.
class OSLinearGradientBrushInterface final
    : public OSLinearShaderInterface,
      public qelcore::utility::SmallBlockAllocator::Allocated<OSLinearGradientBrushInterface> {
public:
    OSLinearGradientBrushInterface(const PointF& start, const PointF& end, const ColorRGBA* colors,
                                   const float* positions, unsigned count);

    const LinearGradientStops& GetStops() const { return mStops; }
    bool Describe(BlendKey& key) const override;

private:
    LinearGradientStops mStops;
};

/// Paints nothing outside its circle.
class OSRadialGradientBrushInterface final
    : public OSRadialShaderInterface,
      public qelcore::utility::SmallBlockAllocator::Allocated<OSRadialGradientBrushInterface> {
public:
    OSRadialGradientBrushInterface(const PointF& center, const PointF& rim, const ColorRGBA& centerColor,
                                   const ColorRGBA& rimColor);

private:
    OwnedPath mBoundaryPath;
};

} // namespace qelui::limner
