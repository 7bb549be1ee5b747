/*
 * Fills typed handles for pens, brushes, shaders, fonts, paths, surfaces and image buffers with
 * objects that a supplier makes. Each constructor forwards to the method of its own class that
 * asks the supplier for the object and hands the result to `Replace`. Those methods test the
 * supplier first, so a null one asks for nothing and leaves the handle as it was. A handle
 * constructed from a null supplier therefore stays as default construction left it, which its user
 * has to allow for before dereferencing it.
 */
#include <qelui/drawing/limner/Handles.h>

namespace qelui::limner {

PenP::PenP(const SupplierInterface* supplier, const ColorRGBA& color, float width)
{
    Reset(supplier, color, width);
}

// The new pen is made before `Replace` is entered, so if `NewPen` throws, the handle still has its
// former pen. The other handles keep to the same order.
void PenP::Reset(const SupplierInterface* supplier, const ColorRGBA& color, float width)
{
    if (supplier)
        Replace(supplier->NewPen(color, width));
}

BrushP::BrushP(const SupplierInterface* supplier, const ColorRGBA& color)
{
    Reset(supplier, color);
}

void BrushP::Reset(const SupplierInterface* supplier, const ColorRGBA& color)
{
    if (supplier)
        Replace(supplier->NewSolidBrush(color));
}

LinearShaderP::LinearShaderP(const SupplierInterface* supplier, const PointF& start, const PointF& end,
                             const ColorRGBA& startColor, const ColorRGBA& endColor)
{
    Reset(supplier, start, end, startColor, endColor);
}

// The supplier's two-colour overload places these colours at the positions 0 and 1.
void LinearShaderP::Reset(const SupplierInterface* supplier, const PointF& start, const PointF& end,
                          const ColorRGBA& startColor, const ColorRGBA& endColor)
{
    if (supplier)
        Replace(supplier->NewLinearShader(start, end, startColor, endColor));
}

LinearShaderP::LinearShaderP(const SupplierInterface* supplier, const PointF& start, const PointF& end,
                             const ColorRGBA* colors, const float* positions, unsigned count)
{
    Reset(supplier, start, end, colors, positions, count);
}

// `count` covers both arrays: a shader of two colours comes with two positions and a count of 2.
void LinearShaderP::Reset(const SupplierInterface* supplier, const PointF& start, const PointF& end,
                          const ColorRGBA* colors, const float* positions, unsigned count)
{
    if (supplier)
        Replace(supplier->NewLinearShader(start, end, colors, positions, count));
}

LinearShaderP::LinearShaderP(const SupplierInterface* supplier, const PointF& start, const PointF& end,
                             const ColorStops& stops)
{
    ResetFromSupplier(supplier, start, end, stops);
}

// `stops` needs at least one entry, as the supplier's overload requires it; under a null supplier
// the stops are not looked at.
void LinearShaderP::ResetFromSupplier(const SupplierInterface* supplier, const PointF& start, const PointF& end,
                                      const ColorStops& stops)
{
    if (supplier)
        Replace(supplier->NewLinearShader(start, end, stops));
}

FontP::FontP(const SupplierInterface* supplier, const wchar_t* family, const wchar_t* style, float size)
{
    AcquireFont(supplier, family, style, size);
}

void FontP::AcquireFont(const SupplierInterface* supplier, const wchar_t* family, const wchar_t* style, float size)
{
    if (supplier)
        Replace(supplier->NewFont(family, style, size));
}

PathP::PathP(const SupplierInterface* supplier)
{
    New(supplier);
}

// Calling this on a filled handle replaces its path rather than adding to it.
void PathP::New(const SupplierInterface* supplier)
{
    if (supplier)
        Replace(supplier->NewPath());
}

SurfaceP::SurfaceP(const SupplierInterface* supplier, unsigned width, unsigned height, bool forScreen)
{
    ResetFromSupplier(supplier, width, height, forScreen);
}

void SurfaceP::ResetFromSupplier(const SupplierInterface* supplier, unsigned width, unsigned height, bool forScreen)
{
    if (supplier)
        Replace(supplier->NewBitmapSurface(width, height, forScreen));
}

SurfaceP::SurfaceP(const SupplierInterface* supplier, SurfaceInterface* reference, bool opaque, const Rect32* limit)
{
    ResetFromSupplier(supplier, reference, opaque, limit);
}

void SurfaceP::ResetFromSupplier(const SupplierInterface* supplier, SurfaceInterface* reference, bool opaque,
                                 const Rect32* limit)
{
    if (supplier)
        Replace(supplier->NewLayerSurface(reference, opaque, limit));
}

BufferImageP::BufferImageP(const SupplierInterface* supplier, unsigned width, unsigned height, int rowBytes,
                           PixelLayout layout, void* pixels, DataDeleterPtr owner)
{
    // `owner` is taken by value and moved at each hop, so it must not be used after this line.
    CreateFromSupplier(supplier, width, height, rowBytes, layout, pixels, std::move(owner));
}

void BufferImageP::CreateFromSupplier(const SupplierInterface* supplier, unsigned width, unsigned height, int rowBytes,
                                      PixelLayout layout, void* pixels, DataDeleterPtr owner)
{
    // Under a null supplier the move does not happen, and `owner` ends with this call instead of
    // passing to an image.
    if (supplier)
        Replace(supplier->NewImageBuffer(width, height, rowBytes, layout, pixels, std::move(owner)));
}

} // namespace qelui::limner
