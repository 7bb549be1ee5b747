// Drawings that their callers describe whole, given back from the thread's cache of blends where they come again.

#include <qelui/drawing/gdiplus/OSSurfaceInterface.h>

#include "BlendCache.h"
#include "GdiOutput.h"
#include "MemoryBitmap.h"
#include "TextCaches.h"
#include "WholePixels.h"

#include <qelui/drawing/limner/DrawingKey.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/drawing/limner/SampledTrust.h>
#include <qelui/platform/win32/Handles.h>

#include <algorithm>
#include <optional>
#include <span>

namespace qelui::limner {

namespace {

/// A kept drawing is keyed by all that it reads, so that a copy is wrong only where a key left something out, and only
/// once that has changed: the first few copies are checked, as a window's first repaint, and then a sample of them.
constexpr int kCheckedCopies = 3;

/// Whether copies of kept drawings may stand in for the drawings on this thread.
SampledTrust& KeptDrawingTrust()
{
    thread_local SampledTrust trust({}, kCheckedCopies);
    return trust;
}

/// The device pixels of an area, read into a bitmap of their own.
class AreaPixels {
public:
    AreaPixels(const GdiOutput& device, const Rect32& area)
        : mArea(area), mBitmap(MemoryBitmap::Make(area.width, area.height))
    {
        if (!mBitmap)
            return;
        mSelection.emplace(mBitmap->dc.get(), mBitmap->bitmap.get());
        if (!GdiOutput::ReadPixels(device.Lend(), area, mBitmap->dc.get()))
            return;
        GdiFlush();
        mPixels = mBitmap->pixels;
    }

    /// False where they could not be read.
    bool IsRead() const { return mPixels != nullptr; }
    /// Rows from the top, as wide as the area; null where they could not be read.
    const Gdiplus::ARGB* Get() const { return mPixels; }

    bool operator==(const AreaPixels& other) const
    {
        const auto count = static_cast<std::size_t>(mArea.width) * static_cast<std::size_t>(mArea.height);
        return mPixels && other.mPixels && mArea == other.mArea && std::equal(mPixels, mPixels + count, other.mPixels);
    }

private:
    Rect32 mArea;
    std::optional<MemoryBitmap> mBitmap;
    std::optional<utility::ScSelectObject> mSelection; ///< After the bitmap, so as to go before it.
    const Gdiplus::ARGB* mPixels = nullptr;
};

} // namespace

void OSSurfaceInterface::PaintKeptInTiles(const BlendDescription& describe, const std::function<void()>& draw,
                                          const RectF& bounds, bool movesWithWholePixels)
{
    // The clip of a tile lies on whole device pixels only where the transform moves by whole pixels.
    const std::optional<GdiOutput> device = GetDeviceOutput();
    const std::optional<MatrixF> transform = device ? GetDeviceTransform() : std::nullopt;
    Rect32 area;
    if (device && transform && MovesByWholePixels(*transform)) {
        const RectF pixels = transform->Map(bounds).Inflated(kRoundingMargin);
        Rect32 clipBounds;
        for (const Rect32& rect : device->GetClip().Get())
            clipBounds = clipBounds.IsEmpty() ? rect : clipBounds.Union(rect);
        if (IsWithinDeviceReach(pixels))
            area = RoundToIntegerRect(pixels).Intersection(clipBounds);
    }
    if (!transform || area.IsEmpty() || BlendCache::Holds(area)) {
        PaintThroughBlendCache(describe, draw, movesWithWholePixels);
        return;
    }
    // Tiles as tall as the area where the cache keeps that height, as wide as it then keeps; halves of it otherwise.
    long height = area.height;
    while (height > 1 && !BlendCache::Holds({0, 0, 1, height}))
        height = (height + 1) / 2;
    long width = std::min(area.width, static_cast<long>(BlendCache::kMaxPixelsOfOne) / height);
    while (width > 1 && !BlendCache::Holds({0, 0, width, height}))
        --width;
    const PointF offset(transform->dx, transform->dy);
    for (long top = area.y; top < area.Bottom(); top += height) {
        for (long left = area.x; left < area.Right(); left += width) {
            const Rect32 tile = Rect32(left, top, width, height).Intersection(area);
            const ScSurfaceState state(*this);
            ClipToRect(RectF(tile).Translated(-offset));
            PaintThroughBlendCache(describe, draw, movesWithWholePixels);
        }
    }
}

void OSSurfaceInterface::DrawKept(const DrawingKey& key, const RectF& bounds, const std::function<void()>& draw)
{
    PaintHeldFill();
    ForgetSolidArea();
    SampledTrust& trust = KeptDrawingTrust();
    // A layer draws it: around a whole drawing there, the pixels that the cache reads and writes are not those that
    // the drawing's own paints leave.
    if (mReferenceSurface || !trust.IsTrusted() || !TextCaches::OfThisThread().enabled) {
        draw();
        return;
    }
    // A drawing of straight edges whose bounds lie on whole pixels, moved so, reaches no pixel beyond them, and is
    // found again wherever it comes so over the same pixels, whatever lies beside it. Others are kept at their place
    // and read a pixel beyond their bounds, as GDI+ rounds into the next pixel: smoothed edges off whole pixels, as
    // those of a thumb in a bar placed off them, were seen to reach one pixel beyond.
    const bool moves = key.GetMovesWithWholePixels() && LiesOnWholePixels(bounds);
    const auto describe = [&](BlendKey& blend) -> std::optional<RectF> {
        const std::string& bytes = key.GetBytes();
        blend.Add(BlendKind::Kept).Add(moves).Add(std::span(bytes.data(), bytes.size()));
        return bounds;
    };
    if (!trust.ShouldCheck()) {
        PaintKeptInTiles(describe, draw, bounds, moves);
        trust.AnsweredUnchecked();
        return;
    }

    // The cache's answer, copied or drawn, against the drawing itself over the pixels that it was given.
    const std::optional<GdiOutput> device = GetDeviceOutput();
    const std::optional<MatrixF> transform = device ? GetDeviceTransform() : std::nullopt;
    if (!device || !transform) {
        draw();
        return;
    }
    const GdiOutput& output = *device;
    const RectF pixels = transform->Map(bounds).Inflated(kRoundingMargin);
    Rect32 clipBounds;
    for (const Rect32& rect : output.GetClip().Get())
        clipBounds = clipBounds.IsEmpty() ? rect : clipBounds.Union(rect);
    const Rect32 area = IsWithinDeviceReach(pixels) ? RoundToIntegerRect(pixels).Intersection(clipBounds) : Rect32();
    const std::optional<AreaPixels> before =
        area.IsEmpty() ? std::nullopt : std::optional<AreaPixels>(std::in_place, output, area);
    if (!before || !before->IsRead()) {
        draw();
        return;
    }
    PaintKeptInTiles(describe, draw, bounds, moves);
    const AreaPixels answered(output, area);
    // Where the pixels below cannot be put back, the answer stands unchecked.
    if (!answered.IsRead() || !output.CopyPixels(area, before->Get()))
        return;
    draw();
    const AreaPixels drawn(output, area);
    if (drawn.IsRead())
        trust.Checked(answered == drawn);
}

} // namespace qelui::limner
