/*
 * Supplies the shared behaviour of drawing surfaces: narrowing rectangles to the clip, placing
 * images at the right scale, and plain defaults for caching and kept drawings. Image calls reduce
 * to a clip, a transform and `DrawImageImpl`, with a `ScSurfaceState` declared before the surface
 * is changed. Clip narrowing relies on `IsWithinClipBounds` alone, so it follows whatever a
 * surface answers there.
 */
#include <qelui/drawing/limner/SurfaceInterface.h>

#include <qelui/drawing/limner/BitmapCacheInterface.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/ScSurfaceState.h>

#include <boost/numeric/conversion/cast.hpp>

#include <numeric>

namespace qelui::limner {

namespace {

unsigned long sRedrawDebugFlashDelay = 0;

/// Moves the edge at `outer` toward `inner` over everything that `isVisible(from, to)` rules out.
template <typename Probe>
long NarrowEdge(long outer, long inner, const Probe& isVisible)
{
    // `std::midpoint` rounds toward its first argument, so `middle` equals `outer` once the two
    // are neighbours, which ends the loop in either direction. With 0 as outer, 100 as inner and
    // nothing visible before 30, outer goes 0, 25, 28, 29, 30.
    for (long middle = std::midpoint(outer, inner); middle != outer; middle = std::midpoint(outer, inner)) {
        if (isVisible(std::min(outer, middle), std::max(outer, middle)))
            inner = middle;
        else
            outer = middle;
    }
    return outer;
}

/// Narrows `rect` along the axis of `start` and `length` to the strips that may show on the surface.
Rect32 NarrowAxis(const SurfaceInterface& surface, const Rect32& rect, long Rect32::* start, long Rect32::* length)
{
    if (rect.*length <= 0)
        return rect;

    const auto strip = [&](long from, long to) {
        Rect32 result = rect;
        result.*start = from;
        result.*length = to - from;
        return result;
    };
    const auto isVisible = [&](long from, long to) { return surface.IsWithinClipBounds(strip(from, to)); };

    // The far edge is narrowed only as far as the near edge already found. A wholly hidden
    // rectangle from 0 to 8 ends as the strip from 7 to 8 rather than empty, because the last unit
    // is not probed.
    const long end = qelcore::math::SaturatingAdd(rect.*start, rect.*length);
    const long from = NarrowEdge(rect.*start, end, isVisible);
    return strip(from, NarrowEdge(end, from, isVisible));
}

float GetUnitsPerPixel(const ImageInterface& image)
{
    // The ratio is inverted as an exact fraction before the conversion: a ratio of 2 gives 0.5.
    return boost::rational_cast<float>(1 / image.GetScaleRatio());
}

} // namespace

void SetRedrawDebugFlashDelay(unsigned long milliseconds)
{
    sRedrawDebugFlashDelay = milliseconds;
}

unsigned long GetRedrawDebugFlashDelay()
{
    return sRedrawDebugFlashDelay;
}

void SurfaceInterface::ClipToRect(const RectF& rect)
{
    // The supplier must not be null, as the path would then not be created for the next line to
    // use.
    const PathP path(GetSupplier());
    path->AddRect(rect);
    Clip(path, FillType::Winding);
}

MatrixF SurfaceInterface::GetTransform() const
{
    MatrixF matrix;
    GetTransform(&matrix);
    return matrix;
}

void SurfaceInterface::GetOutputTransform(MatrixF* matrix) const
{
    *matrix = MatrixF();
}

void SurfaceInterface::GetTransformToScreen(MatrixF* matrix) const
{
    GetTransform(matrix);
}

PointF SurfaceInterface::GetTransformToScreenScale() const
{
    MatrixF matrix;
    GetTransformToScreen(&matrix);
    // The length of each matrix row gives the scale even under rotation: a quarter turn at double
    // size has 0 and 2 in a row, and still yields 2.
    return {std::hypot(matrix.m11, matrix.m12), std::hypot(matrix.m21, matrix.m22)};
}

bool SurfaceInterface::IsWithinClipBounds(const Rect32& rect) const
{
    return GetClipBounds().Intersects(rect);
}

Rect32 SurfaceInterface::GetMinimumClipBounds(const Rect32& rect) const
{
    // The second pass probes with the height already narrowed, so it can cut off columns that show
    // only outside those rows.
    return GetMinimumHorizontalClipBounds(GetMinimumVerticalClipBounds(rect));
}

Rect32 SurfaceInterface::GetMinimumHorizontalClipBounds(const Rect32& rect) const
{
    return NarrowAxis(*this, rect, &Rect32::x, &Rect32::width);
}

Rect32 SurfaceInterface::GetMinimumVerticalClipBounds(const Rect32& rect) const
{
    return NarrowAxis(*this, rect, &Rect32::y, &Rect32::height);
}

void SurfaceInterface::DrawImage(const SupplierInterface* supplier, const ImageInterface& image,
                                 const RectF& destination, const RectF* source, float opacity)
{
    const RectF part = source ? *source : RectF(Rect32(0, 0, image.GetWidth(), image.GetHeight()));
    // Leaving here also keeps the divisions by the part's size below from dividing by zero.
    if (destination.IsEmpty() || part.IsEmpty())
        return;

    const ScSurfaceState state(*this);
    const PathP outline(supplier);
    outline->AddRect(destination);
    // The clip is set before the transform, as `destination` is in the caller's coordinates. It
    // also hides the rest of the image, which is drawn whole.
    Clip(outline, FillType::Winding);

    if (destination.Size() == part.Size())
        SetAntiAliasPolicy(AntiAliasPolicy::None);
    const float unitsPerPixel = GetUnitsPerPixel(image);
    // The leftmost matrix applies first. For a part at 10 of width 20 and a destination at 100 of
    // width 40, pixel 40 of an image at ratio 2 goes to 20, 10, 20 and then 120.
    Transform(MatrixF::Scaling(unitsPerPixel, unitsPerPixel) * MatrixF::Translation(-part.Origin()) *
              MatrixF::Scaling(destination.width / part.width, destination.height / part.height) *
              MatrixF::Translation(destination.Origin()));
    DrawImageImpl(image, PointF(), opacity);
}

void SurfaceInterface::DrawImage(const ImageInterface& image, const PointF& topLeft, float opacity)
{
    const PointF scale = GetTransformToScreenScale();
    // Rounding up prefers shrinking a finer variant to enlarging a coarser one: a scale of 1.25
    // asks for ratio 2.
    const float wholeScale = std::ceil(std::max(scale.x, scale.y));
    // NaN falls back to 1, as it has no integer value; a scale too large for `int` makes
    // `numeric_cast` throw.
    const int wantedRatio = std::isnan(wholeScale) ? 1 : boost::numeric_cast<int>(double{wholeScale});
    // With `nearest` set the result is not null, since the search starts from the image itself.
    const ImageInterface& variant = *image.FindVariant(wantedRatio, /*nearest=*/true);
    if (variant.GetScaleRatio() == ImageInterface::kNormalRes) {
        DrawImageImpl(variant, topLeft, opacity);
        return;
    }

    const ScSurfaceState state(*this);
    const float unitsPerPixel = GetUnitsPerPixel(variant);
    Transform(MatrixF::Scaling(unitsPerPixel, unitsPerPixel));
    // Dividing cancels the scaling just applied: at ratio 2, a left edge of 10 is passed as 20 and
    // lands at 10 again.
    DrawImageImpl(variant, topLeft / unitsPerPixel, opacity);
}

void SurfaceInterface::DrawImagePartImpl(const ImageInterface& image, const Rect32& part, const PointF& topLeft,
                                         float opacity)
{
    if (part.IsEmpty())
        return;
    const ScSurfaceState state(*this);
    const PathP outline(GetSupplier());
    // `topLeft` is the place of the whole image, not of the part: with 100 and a part at 16, the
    // clip begins at 116 while the image is still drawn from 100.
    outline->AddRect(RectF(topLeft.x + static_cast<float>(part.x), topLeft.y + static_cast<float>(part.y),
                           static_cast<float>(part.width), static_cast<float>(part.height)));
    Clip(outline, FillType::Winding);
    DrawImageImpl(image, topLeft, opacity);
}

CacheInterfacePtr SurfaceInterface::PushCacheStack(const RectF& rect, CachePreference)
{
    const CacheInterfacePtr cache = MakeRef<BitmapCacheInterface>(*this, rect);
    // A cache that got no surface is dropped and null returned, so the caller has to test the
    // result.
    return cache->GetSurface() ? cache : nullptr;
}

void SurfaceInterface::PopCacheStack(CacheInterfacePtr, CachePreference) {}

void SurfaceInterface::StrokePathOver(const PenInterface& pen, const PathInterface& path, const ColorRGBA&)
{
    StrokePath(pen, path);
}

void SurfaceInterface::DrawKept(const DrawingKey&, const RectF&, const std::function<void()>& draw)
{
    // This default keeps nothing: it ignores the key and the bounds and draws anew on each call.
    draw();
}

void SurfaceInterface::DrawCache(const CacheInterface& cache)
{
    const auto* bitmapCache = dynamic_cast<const BitmapCacheInterface*>(&cache);
    if (!bitmapCache)
        ThrowDrawingError(DrawingError::Unspecified);

    SurfaceInterface* const bitmap = bitmapCache->GetSurface();
    const ImageInterfacePtr image = bitmap ? bitmap->GetSurfaceImage() : nullptr;
    MatrixF pixelsToUser = bitmapCache->GetSurfaceTransform();
    // The cache's transform is inverted to lead from its pixels back to user space. The surface's
    // own is inverted on a temporary copy, only to learn whether it can be; if not, nothing is
    // drawn.
    if (!image || !pixelsToUser.Invert() || !GetTransform().Invert())
        return;

    const ScSurfaceState state(*this);
    Transform(pixelsToUser);
    DrawImageImpl(*image, PointF(), /*opacity=*/1.0f);
}

} // namespace qelui::limner
