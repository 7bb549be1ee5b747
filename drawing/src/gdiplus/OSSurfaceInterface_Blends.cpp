// Paints that blend with the pixels below them, copied from the thread's cache where they come again.

#include <qelui/drawing/gdiplus/OSSurfaceInterface.h>

#include "BlendCache.h"
#include "GdiOutput.h"
#include "SolidBlendTable.h"
#include "TextCaches.h"
#include "TextLines.h"
#include "WholePixels.h"

#include <qelui/drawing/limner/RectMath.h>

#include <algorithm>
#include <cmath>

namespace qelui::limner {

namespace {

template <class Mode, auto Get>
bool AddMode(Gdiplus::GpGraphics* graphics, BlendKey& key)
{
    Mode mode{};
    if (Get(graphics, &mode) != Gdiplus::Ok)
        return false;
    key.Add(mode);
    return true;
}

/// The system's settings that text of the system's smoothing, and ClearType text, depend on.
void AddFontSmoothingSettings(BlendKey& key)
{
    BOOL smoothing = FALSE;
    UINT type = 0, contrast = 0, orientation = 0;
    SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0);
    SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0);
    SystemParametersInfoW(SPI_GETFONTSMOOTHINGCONTRAST, 0, &contrast, 0);
    SystemParametersInfoW(SPI_GETFONTSMOOTHINGORIENTATION, 0, &orientation, 0);
    key.Add(smoothing).Add(type).Add(contrast).Add(orientation);
}

/// All modes of the graphics that its painting may depend on, with those that the surface read before.
bool AddModes(Gdiplus::GpGraphics* graphics, const TextModes& modes, BlendKey& key)
{
    const Gdiplus::TextRenderingHint hint = modes.hint;
    INT originX = 0, originY = 0;
    key.Add(modes.pixelOffset).Add(modes.smoothing).Add(modes.compositing).Add(modes.quality);
    const bool read = AddMode<Gdiplus::InterpolationMode, GdipGetInterpolationMode>(graphics, key) &&
                      GdipGetRenderingOrigin(graphics, &originX, &originY) == Gdiplus::Ok;
    if (!read)
        return false;
    key.Add(modes.contrast).Add(hint).Add(originX).Add(originY);
    if (hint == Gdiplus::TextRenderingHintSystemDefault || hint == Gdiplus::TextRenderingHintClearTypeGridFit)
        AddFontSmoothingSettings(key);
    return true;
}

} // namespace

void OSSurfaceInterface::PaintThroughBlendCache(const BlendDescription& describe, const std::function<void()>& paint,
                                                bool movesWithWholePixels, KeepFrom keepFrom,
                                                std::optional<Gdiplus::ARGB> solidFill)
{
    // The cache copies pixels that the surface does not follow, or GDI+ paints them.
    ForgetSolidArea();
    TextCaches& caches = TextCaches::OfThisThread();
    const std::optional<GdiOutput> device = caches.enabled ? GetDeviceOutput() : std::nullopt;
    const std::optional<MatrixF> transform = device ? GetDeviceTransform() : std::nullopt;
    BlendKey key;
    const std::optional<RectF> bounds = transform ? describe(key) : std::nullopt;
    if (!bounds) {
        paint();
        return;
    }
    // GDI+ covers the pixels in which a shape lies. A shape of straight lines at coordinates on sixteenths of a pixel,
    // moved so, is laid out exactly and changes no pixel beyond its bounds; its paint is found again where only the
    // pixels beside it changed, as those beside a bar when the rows of a list move past it. Others may reach into the
    // next pixel as GDI+ rounds.
    const bool translation = transform->IsTranslation();
    const bool exact =
        movesWithWholePixels && translation && IsOnExactStep(transform->dx) && IsOnExactStep(transform->dy);
    const std::optional<TextModes> modes = GetModes();
    if (!modes) {
        paint();
        return;
    }
    const Gdiplus::PixelOffsetMode pixelOffset = modes->pixelOffset;
    // Where pixels are not offset, a pixel's centre lies on its whole coordinate.
    const bool offset =
        pixelOffset == Gdiplus::PixelOffsetModeHalf || pixelOffset == Gdiplus::PixelOffsetModeHighQuality;
    const float toPixelEdges = offset ? 0.0f : 0.5f;
    const RectF reach = bounds->Inflated(kRoundingMargin);
    const RectF pixels = exact ? transform->Map(*bounds).Translated(PointF(toPixelEdges, toPixelEdges))
                               : transform->Map(*bounds).Inflated(kRoundingMargin);
    if (!IsWithinDeviceReach(reach) || !IsWithinDeviceReach(pixels)) {
        paint();
        return;
    }

    // GDI+ paints nothing beyond its clip.
    Rect32 clipBounds;
    for (const Rect32& rect : device->GetClip().Get())
        clipBounds = clipBounds.IsEmpty() ? rect : clipBounds.Union(rect);
    const Rect32 area = RoundToIntegerRect(pixels).Intersection(clipBounds);
    // A paint that the clip lets no pixel of through changes none: the cache's copies rest on that too. GDI+ would
    // still blend all that the shape spans off the device and back, as for the sides of a frame beside the strip that
    // a scroll brings into view.
    if (area.IsEmpty())
        return;
    if (!BlendCache::Holds(area) || !AddModes(mOutputGraphics, *modes, key)) {
        paint();
        return;
    }
    // GDI+ lays a shape out in device coordinates of a fixed number of fractional bits and covers pixels by where the
    // shape lies within them, so a shape of straight lines moved by whole pixels, at coordinates that floats hold
    // exactly, covers the same pixels moved alike; the formats that the cache serves are not dithered. Such a paint is
    // keyed by what its translation has beyond whole pixels and by its area and clip from the whole pixel of the
    // translation, and is found again where it scrolls over the same pixels. Curves are not: GDI+ flattens them where
    // they lie, and a ring moved by whole pixels has been seen to cover other pixels. Nor is text: GDI+ may round its
    // glyphs' places on the device. A paint under a transform that scales or turns, as an arrow drawn in a square of
    // its own is, is kept with that transform, where GDI+ covers the same pixels again.
    const bool moves = exact;
    const Point32 origin =
        moves ? Point32(static_cast<long>(std::floor(transform->dx)), static_cast<long>(std::floor(transform->dy)))
              : Point32();
    key.Add(translation);
    if (!translation)
        key.Add(transform->m11).Add(transform->m12).Add(transform->m21).Add(transform->m22);
    key.Add(transform->dx - static_cast<float>(origin.x)).Add(transform->dy - static_cast<float>(origin.y));
    // Only the clip within the area tells which of its pixels the paint may change; the rest of it, which changes with
    // every update region, as while a window is resized, would keep the same paint from being found again.
    for (const Rect32& rect : device->GetClip().Get()) {
        if (const Rect32 within = rect.Intersection(area); !within.IsEmpty())
            key.Add(within.Translated(-origin));
    }
    // Of the pixels that a clip off whole pixels touches, GDI+ lets through those that the clip as it was given says.
    for (const InexactClip& clip : GetState().mInexactClips) {
        const MatrixF& clipTransform = clip.transform;
        key.Add(clip.rect.x).Add(clip.rect.y).Add(clip.rect.width).Add(clip.rect.height);
        key.Add(clipTransform.m11).Add(clipTransform.m12).Add(clipTransform.m21).Add(clipTransform.m22);
        key.Add(clipTransform.dx).Add(clipTransform.dy);
    }
    // A fill of one colour that covers whole pixels exactly blends each of them alike, which a table does for less.
    const RectF filled = transform->Map(*bounds);
    std::optional<SolidFillStandIn> standIn =
        solidFill && translation && GetState().mInexactClips.empty() && IsExactlyWhole(filled.x) &&
                IsExactlyWhole(filled.y) && IsExactlyWhole(filled.Right()) && IsExactlyWhole(filled.Bottom())
            ? SolidFillStandIn::Make(mOutputGraphics, *device, *solidFill, RoundToIntegerRect(filled))
            : std::nullopt;
    caches.blends.Paint(*device, std::move(key), area, paint, origin, keepFrom, standIn ? &*standIn : nullptr);
}

} // namespace qelui::limner
