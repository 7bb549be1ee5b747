// Drawing rectangles, paths and images.

#include "BlendCache.h"
#include "GdiOutput.h"
#include "GdiPlusMaps.h"
#include "KnownStrokes.h"
#include "MemoryBitmap.h"
#include "OSBrushInterface.h"
#include "OSImageSources.h"
#include "OSPathInterface.h"
#include "OSPenInterface.h"
#include "ScPixelFrame.h"
#include "TextCaches.h"
#include "WholePixels.h"

#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/RectMath.h>

#include <boost/container/small_vector.hpp>
#include <boost/container/static_vector.hpp>

#include <cmath>
#include <limits>

namespace qelui::limner {

namespace {

thread_local std::uint64_t tStrokesByGdiPlus = 0;
thread_local std::uint64_t tFillCallsByGdi = 0;

/// GDI+ gives up on outlines and gradients whose coordinates are too large for it, which is no reason to end a paint.
void CheckStatusButOverflow(Gdiplus::Status status)
{
    if (status != Gdiplus::ValueOverflow)
        CheckStatus(status);
}

/// The bytes of a pixel that a device of 24 or 32 bits keeps as colour.
constexpr Gdiplus::ARGB kColourBytes = 0xFFFFFF;

/// How many rectangles a fill or a stroke along pixels usually paints, held without taking memory: a divider, the four
/// sides of a frame.
constexpr std::size_t kUsualFills = 4;

OwnedImageAttributes CreateFadingAttributes(float opacity)
{
    const Gdiplus::ColorMatrix scaleAlpha = {{
        {1, 0, 0, 0, 0},
        {0, 1, 0, 0, 0},
        {0, 0, 1, 0, 0},
        {0, 0, 0, opacity, 0},
        {0, 0, 0, 0, 1},
    }};
    OwnedImageAttributes attributes;
    CheckStatus(GdipCreateImageAttributes(attributes.Receive()));
    CheckStatus(GdipSetImageAttributesColorMatrix(attributes.Get(), Gdiplus::ColorAdjustTypeDefault, TRUE, &scaleAlpha,
                                                  nullptr, Gdiplus::ColorMatrixFlagsDefault));
    return attributes;
}

} // namespace

std::uint64_t CountStrokesByGdiPlus()
{
    return tStrokesByGdiPlus;
}

std::uint64_t CountFillCallsByGdi()
{
    return tFillCallsByGdi;
}

bool OSSurfaceInterface::NeedsHalfPixelShift(bool onWholePixels) const
{
    return !onWholePixels || GetAntiAliasPolicy() != AntiAliasPolicy::None;
}

Gdiplus::GpPath* OSSurfaceInterface::GetNativeToDraw(const OSPathInterface& path,
                                                     std::optional<FillType> fillType) const
{
    if (!GetTransform().IsTranslation())
        return fillType ? path.GetNative(*fillType) : path.GetNative();
    return fillType ? path.GetNativeOnSteps(*fillType) : path.GetNativeOnSteps();
}

namespace {

std::int64_t PixelCount(const Rect32& rect)
{
    return rect.IsEmpty() ? 0 : std::int64_t{rect.width} * rect.height;
}

/// Whether a fill of the pixels covers all of the held pixels that the clip lets through, as a view's background covers
/// its window's fill in a paint of a part of the view.
bool CoversWithinClip(const Rect32& pixels, const Rect32& held, const PixelRects& clip)
{
    return std::ranges::all_of(clip.Get(), [&](const Rect32& rect) {
        const Rect32 shown = rect.Intersection(held);
        return shown.IsEmpty() || pixels.Contains(shown);
    });
}

} // namespace

bool OSSurfaceInterface::PaintRectsByGdi(Gdiplus::ARGB color, std::span<const RectF> rects)
{
    const std::optional<GdiOutput> gdi = MakeGdiOutput();
    if (!gdi)
        return false;
    const std::optional<Gdiplus::PointF> move = GetDeviceTranslation();
    if (!move)
        return false;
    const MatrixF transform = MatrixF::Translation(move->X, move->Y);
    if (!MovesByWholePixels(transform))
        return false;
    boost::container::small_vector<Rect32, kUsualFills> pixels;
    for (const RectF& rect : rects) {
        const RectF device = transform.Map(rect);
        if (!IsExactlyWhole(device.x) || !IsExactlyWhole(device.y) || !IsExactlyWhole(device.Right()) ||
            !IsExactlyWhole(device.Bottom()))
            return false;
        pixels.push_back(RoundToIntegerRect(device));
    }
    if (pixels.size() != 1) {
        PaintHeldFill();
        if (!gdi->FillRects(color, pixels))
            return false;
        ++tFillCallsByGdi;
        std::ranges::for_each(pixels, [this](const Rect32& rect) { NotePaintedOver(rect); });
        return true;
    }
    HoldFill(*gdi, pixels.front(), color);
    // The fill reaches the device within its clip alone: of the pieces that it filled, the largest is kept.
    Rect32 largest;
    for (const Rect32& clip : gdi->GetClip().Get()) {
        const Rect32 piece = pixels.front().Intersection(clip);
        if (PixelCount(piece) > PixelCount(largest))
            largest = piece;
    }
    NotePaintedOver(pixels.front());
    NoteSolidFill(largest, color);
    return true;
}

void OSSurfaceInterface::HoldFill(const GdiOutput& gdi, const Rect32& pixels, Gdiplus::ARGB color)
{
    // A change of clip paints the held fill first, so that one held now lies under the same clip as this one.
    if (mHeldFill && mHeldFill->clip == gdi.GetClip() && CoversWithinClip(pixels, mHeldFill->pixels, gdi.GetClip()))
        mHeldFill.reset();
    PaintHeldFill();
    mHeldFill = HeldFill{.pixels = pixels, .color = color, .clip = gdi.GetClip(), .format = gdi.GetDeviceFormat()};
}

void OSSurfaceInterface::PaintHeldFill() const
{
    if (!mHeldFill)
        return;
    const HeldFill held = *mHeldFill;
    mHeldFill.reset();
    if (GdiOutput(mOutputGraphics, held.clip, held.format).FillRects(held.color, std::span(&held.pixels, 1)))
        ++tFillCallsByGdi;
}

void OSSurfaceInterface::NoteSolidFill(const Rect32& pixels, Gdiplus::ARGB color)
{
    NotePaintedOver(pixels);
    if (pixels.IsEmpty())
        return;
    CutSolidArea();
    mSolidArea.push_back({pixels, color});
    KeepLargestSolidPieces();
}

void OSSurfaceInterface::NotePaintedOver(const Rect32& pixels)
{
    // The area before its cuts holds all that it holds after them. Pixels within the last that were noted leave
    // nothing more to cut, as a fill notes the pixels that it paints and then those of its own that it keeps.
    if ((!mPaintedOver.empty() && mPaintedOver.back().Contains(pixels)) ||
        std::ranges::none_of(mSolidArea, [&](const SolidPiece& piece) { return piece.pixels.Intersects(pixels); }))
        return;
    mPaintedOver.push_back(pixels);
    if (mPaintedOver.size() >= kMostPaintedOver)
        CutSolidArea();
}

void OSSurfaceInterface::CutSolidArea() const
{
    for (const Rect32& pixels : mPaintedOver) {
        // A piece that the paint missed stays as it is; one that it reached gives way, where it stands, to what is left
        // of it: the rows above and below the cut, and beside it on its rows, which the cut does not reach.
        for (auto at = mSolidArea.begin(); at != mSolidArea.end();) {
            const SolidPiece piece = *at;
            const Rect32& area = piece.pixels;
            const Rect32 cut = area.Intersection(pixels);
            if (cut.IsEmpty()) {
                ++at;
                continue;
            }
            const Rect32 parts[] = {{area.x, area.y, area.width, cut.y - area.y},
                                    {area.x, cut.Bottom(), area.width, area.Bottom() - cut.Bottom()},
                                    {area.x, cut.y, cut.x - area.x, cut.height},
                                    {cut.Right(), cut.y, area.Right() - cut.Right(), cut.height}};
            boost::container::static_vector<SolidPiece, std::size(parts)> left;
            for (const Rect32& part : parts) {
                if (!part.IsEmpty())
                    left.push_back({part, piece.color});
            }
            if (left.empty()) {
                at = mSolidArea.erase(at);
                continue;
            }
            *at = left.front();
            at = mSolidArea.insert(std::next(at), std::next(left.begin()), left.end()) +
                 static_cast<std::ptrdiff_t>(left.size() - 1);
        }
        KeepLargestSolidPieces();
    }
    mPaintedOver.clear();
}

void OSSurfaceInterface::KeepLargestSolidPieces() const
{
    if (mSolidArea.size() <= kSolidPieces)
        return;
    std::ranges::sort(mSolidArea, std::ranges::greater(),
                      [](const SolidPiece& piece) { return PixelCount(piece.pixels); });
    mSolidArea.resize(kSolidPieces);
}

std::optional<Gdiplus::ARGB> OSSurfaceInterface::FindSolidColorOf(const Rect32& pixels) const
{
    if (mLayersBorrowing > 0 || pixels.IsEmpty())
        return std::nullopt;
    CutSolidArea();
    const auto holding =
        std::ranges::find_if(mSolidArea, [&](const SolidPiece& piece) { return piece.pixels.Contains(pixels); });
    return holding == mSolidArea.end() ? std::nullopt : std::optional(holding->color);
}

void OSSurfaceInterface::PaintRect(const ColorRGBA& color, const RectF& rect)
{
    PaintPixels(ToGdiplusARGB(color), rect);
}

void OSSurfaceInterface::PaintPixels(Gdiplus::ARGB argb, const RectF& rect)
{
    if (rect.IsEmpty())
        return;

    const bool shifted = NeedsHalfPixelShift(RectF(RoundToIntegerRect(rect)) == rect);
    const ScPixelFrame frame(*this, shifted);
    // Unsmoothed, a rectangle on whole pixels covers each of its pixels wholly.
    if (IsOpaque(argb) && !shifted && PaintRectsByGdi(argb, std::span(&rect, 1))) {
        mDirty = true;
        return;
    }

    // A fill that the cache of blends copies back needs no brush.
    PaintHeldFill();
    PaintThroughBlendCache(
        [&](BlendKey& key) {
            key.Add(BlendKind::Rect).Add(argb).Add(rect.x).Add(rect.y).Add(rect.width).Add(rect.height);
            return std::optional(rect);
        },
        [&] {
            const OwnedBrush brush = CreateSolidFill(argb);
            CheckStatus(GdipFillRectangle(mOutputGraphics, brush.Get(), rect.x, rect.y, rect.width, rect.height));
        },
        IsOnExactStep(rect.x) && IsOnExactStep(rect.y) && IsOnExactStep(rect.Right()) && IsOnExactStep(rect.Bottom()),
        KeepFrom::FirstSighting, shifted ? std::nullopt : std::optional(argb));
    ForgetSolidArea();
    mDirty = true;
}

void OSSurfaceInterface::PaintPixels(Gdiplus::ARGB argb, std::span<const RectF> rects)
{
    // GDI spends on each call about what it spends on filling a row of a window: the rows of a list are one call.
    boost::container::small_vector<RectF, kUsualFills> shown;
    std::ranges::copy_if(rects, std::back_inserter(shown), [](const RectF& rect) { return !rect.IsEmpty(); });
    const bool whole =
        std::ranges::all_of(shown, [](const RectF& rect) { return RectF(RoundToIntegerRect(rect)) == rect; });
    if (IsOpaque(argb) && whole && !NeedsHalfPixelShift(/*onWholePixels=*/true)) {
        const ScPixelFrame frame(*this, /*halfPixelShift=*/false);
        if (PaintRectsByGdi(argb, shown)) {
            mDirty = true;
            return;
        }
    }
    for (const RectF& rect : shown)
        PaintPixels(argb, rect);
}

void OSSurfaceInterface::FillPath(const BrushInterface& brush, const PathInterface& path, FillType fillType)
{
    PaintHeldFill();
    const auto& osBrush = BackEndCast<OSBrushInterface>(&brush);
    const auto& osPath = BackEndCast<OSPathInterface>(&path);
    Gdiplus::GpPath* const native = GetNativeToDraw(osPath, fillType);
    const ScPixelFrame frame(*this, NeedsHalfPixelShift(osPath.IsIntegral()));
    const auto* solid = FindBackEndObject<OSSolidBrushInterface>(&osBrush);
    const ShadeFilled filled = solid ? FillSolidByGdi(solid->GetColor(), native) : ShadeFilled::Refused;
    // As with gradients, a fill that the shade cache gives from its next sighting on is not kept as a blend too.
    if (filled == ShadeFilled::SeenFirst) {
        CheckStatus(GdipFillPath(mOutputGraphics, osBrush.GetNative(), native));
    } else if (filled == ShadeFilled::Refused) {
        PaintThroughBlendCache(
            [&](BlendKey& key) {
                key.Add(BlendKind::Fill);
                return osBrush.Describe(key) ? osPath.Describe(key) : std::nullopt;
            },
            [&] { CheckStatus(GdipFillPath(mOutputGraphics, osBrush.GetNative(), native)); },
            osPath.IsStraightOnExactSteps());
    }
    ForgetSolidArea();
    mDirty = true;
}

void OSSurfaceInterface::StrokePath(const PenInterface& pen, const PathInterface& path)
{
    PaintHeldFill();
    if (!(pen.GetWidth() > 0))
        return;

    const auto& osPen = BackEndCast<OSPenInterface>(&pen);
    const auto& osPath = BackEndCast<OSPathInterface>(&path);
    if (!StrokeAlongPixels(osPen, osPath))
        StrokeByGdiPlus(osPen, osPath);
}

void OSSurfaceInterface::StrokePathOver(const PenInterface& pen, const PathInterface& path, const ColorRGBA& beneath)
{
    PaintHeldFill();
    if (!(pen.GetWidth() > 0))
        return;

    const auto& osPen = BackEndCast<OSPenInterface>(&pen);
    const auto& osPath = BackEndCast<OSPathInterface>(&path);
    if (!StrokeOverKnownColor(osPen, osPath, ToGdiplusARGB(beneath)) && !StrokeAlongPixels(osPen, osPath))
        StrokeByGdiPlus(osPen, osPath);
}

bool OSSurfaceInterface::StrokeOverKnownColor(const OSPenInterface& pen, const OSPathInterface& path,
                                              Gdiplus::ARGB beneath)
{
    // An opaque line is filled along pixels whatever lies below it. A see-through one blends with what lies below,
    // which the caller knows to be one opaque colour: unsmoothed, on a device of known pixels, moved by whole pixels,
    // GDI+ leaves the same pixels of it wherever it comes again, which is learnt from its first stroke.
    const std::optional<Gdiplus::ARGB> color = pen.GetPlainLineColor();
    if (!color || IsOpaque(*color) || !IsOpaque(beneath) || !TextCaches::OfThisThread().enabled)
        return false;
    if (GetAntiAliasPolicy() != AntiAliasPolicy::None || !GetState().mInexactClips.empty() ||
        !MovesByWholePixels(GetTransform()) || !path.IsStraightOnExactSteps())
        return false;
    const std::optional<GdiOutput> gdi = GetGdiOutput();
    const std::optional<Gdiplus::PointF> move = gdi ? GetDeviceTranslation() : std::nullopt;
    const std::optional<TextModes> modes = move ? GetModes() : std::nullopt;
    if (!modes || !IsExactlyWhole(move->X) || !IsExactlyWhole(move->Y))
        return false;
    const std::optional<OSPathInterface::AxisFigures> figures = path.GetAxisFigures();
    if (!figures || figures->empty() ||
        std::ranges::any_of(*figures, [](const OSPathInterface::AxisFigure& figure) { return figure.closed; }))
        return false;

    KnownStrokes::Key key{.color = *color, .beneath = beneath, .format = gdi->GetDeviceFormat(), .modes = *modes};
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    RectF bounds(kUnbounded, kUnbounded, 0, 0);
    float right = -kUnbounded, bottom = -kUnbounded;
    for (const auto& [from, to, closed] : *figures) {
        key.points.insert(key.points.end(), {from.x, from.y, to.x, to.y});
        bounds.x = std::min({bounds.x, from.x, to.x});
        bounds.y = std::min({bounds.y, from.y, to.y});
        right = std::max({right, from.x, to.x});
        bottom = std::max({bottom, from.y, to.y});
    }
    // A path of whole points is not shifted by half a pixel as others are.
    key.points.push_back(path.IsIntegral() ? 1.0f : 0.0f);
    // GDI+ changes no pixel beyond half the pen's width about a straight line's points; a pixel around that is read
    // too when the line is learnt, to see that it does not.
    constexpr float kHalf = 0.5f;
    constexpr long kAround = 1;
    const Point32 origin(std::lround(move->X), std::lround(move->Y));
    const auto left = static_cast<long>(std::floor(bounds.x - kHalf)),
               top = static_cast<long>(std::floor(bounds.y - kHalf));
    const Rect32 cover(left, top, static_cast<long>(std::ceil(right + kHalf)) - left,
                       static_cast<long>(std::ceil(bottom + kHalf)) - top);
    const Rect32 device = cover.Translated(origin);
    const std::span<const Rect32> clip = gdi->GetClip().Get();
    if (std::ranges::none_of(clip, [&](const Rect32& rect) { return rect.Intersects(device); }))
        return true;

    KnownStrokes& strokes = KnownStrokes::OfThisThread();
    KnownStrokes::Stroke* const stroke = strokes.Find(key);
    if (stroke && (!stroke->trust.IsTrusted() || stroke->cover != cover))
        return false;
    if (stroke && !stroke->trust.ShouldCheck()) {
        for (const KnownStrokes::Run& run : stroke->runs) {
            const Rect32 pixels[] = {run.pixels.Translated(device.Origin())};
            gdi->FillRects(run.color, pixels);
        }
        stroke->trust.AnsweredUnchecked();
        NotePaintedOver(device);
        mDirty = true;
        return true;
    }

    // GDI+ strokes the line, whose pixels are then read to learn it or to check what was learnt. A line that its clip
    // cuts is not learnt, as the pixels beyond the clip are not known.
    const bool whole = std::ranges::any_of(clip, [&](const Rect32& rect) { return rect.Contains(device); });
    if (!stroke && !whole) {
        StrokeByGdiPlus(pen, path);
        return true;
    }
    const Rect32 reach = stroke ? device : device.Inflated(kAround, kAround);
    const auto read = [&](KnownStrokes::Read which) -> const Gdiplus::ARGB* {
        MemoryBitmap* const into = strokes.GetScratch(which, reach.width, reach.height);
        if (!into)
            return nullptr;
        const utility::ScSelectObject selection(into->dc.get(), into->bitmap.get());
        const bool done = GdiOutput::ReadPixels(gdi->Lend(), reach, into->dc.get());
        GdiFlush();
        return done ? into->pixels : nullptr;
    };
    const Gdiplus::ARGB* const below = stroke ? nullptr : read(KnownStrokes::Read::Before);
    StrokeByGdiPlus(pen, path);
    const Gdiplus::ARGB* const stroked = read(KnownStrokes::Read::After);
    if (!stroked)
        return true;
    if (!stroke) {
        if (below)
            strokes.Learn(key, reach.Translated(-origin.x, -origin.y), cover, below, stroked);
        return true;
    }
    bool agreed = true;
    for (const Rect32& rect : clip) {
        const Rect32 shown = rect.Intersection(device);
        for (long y = shown.y; agreed && y < shown.Bottom(); ++y) {
            const long at = (y - device.y) * device.width + (shown.x - device.x);
            agreed =
                std::equal(stroked + at, stroked + at + shown.width, stroke->pixels.begin() + at,
                           [](Gdiplus::ARGB one, Gdiplus::ARGB other) { return ((one ^ other) & kColourBytes) == 0; });
        }
    }
    stroke->trust.Checked(agreed);
    return true;
}

void OSSurfaceInterface::StrokeByGdiPlus(const OSPenInterface& osPen, const OSPathInterface& osPath)
{
    ++tStrokesByGdiPlus;
    Gdiplus::GpPath* const native = GetNativeToDraw(osPath, std::nullopt);
    const ScPixelFrame frame(*this, NeedsHalfPixelShift(osPath.IsIntegral()));
    PaintThroughBlendCache(
        [&](BlendKey& key) -> std::optional<RectF> {
            key.Add(BlendKind::Stroke);
            const std::optional<float> reach = osPen.Describe(key, /*joins=*/!osPath.HasOnlySingleSegments());
            const std::optional<RectF> bounds = reach ? osPath.Describe(key) : std::nullopt;
            return bounds ? std::optional(bounds->Inflated(*reach)) : std::nullopt;
        },
        [&] { CheckStatusButOverflow(GdipDrawPath(mOutputGraphics, osPen.GetNative(), native)); },
        osPath.IsStraightOnExactSteps());
    ForgetSolidArea();
    mDirty = true;
}

bool OSSurfaceInterface::StrokeAlongPixels(const OSPenInterface& pen, const OSPathInterface& path)
{
    // GDI+ strokes a line or a rectangle about as slowly as it fills the area that it spans. Unsmoothed, a line one
    // pixel wide through the centres of pixels covers wholly the pixels between its ends, and a rectangle through them
    // the pixels of its edges, each once: those are fills on whole pixels. The centres of a line's end pixels lie on
    // its flat ends, in or out by the rule of the rasteriser, and are left to a stroke of the line's first and last
    // half pixel; a line whose ends lie on the edges of pixels instead, as a line drawn along a row of pixels from one
    // side of it to the other does, covers wholly the pixels between them and no other. GDI+ strokes a see-through
    // colour otherwise than it fills it on displays and on bitmaps of 24 bits, so that is left to it.
    const std::optional<Gdiplus::ARGB> color = pen.GetPlainLineColor();
    if (!color || !IsOpaque(*color))
        return false;
    if (GetAntiAliasPolicy() != AntiAliasPolicy::None || !MovesByWholePixels(GetTransform()))
        return false;
    const std::optional<OSPathInterface::AxisFigures> figures = path.GetAxisFigures();
    constexpr float kHalf = 0.5f, kPixel = 1;
    const auto onCentre = [](float value) { return IsExactlyWhole(value - kHalf); };
    const auto centred = [&](const OSPathInterface::AxisFigure& figure) {
        return onCentre(figure.from.x) && onCentre(figure.from.y) && onCentre(figure.to.x) && onCentre(figure.to.y);
    };
    // An open line across the centres of a row or a column of pixels, from the edge of one pixel to that of another.
    const auto edgeToEdge = [&](const OSPathInterface::AxisFigure& figure) {
        const bool across = figure.from.y == figure.to.y;
        return !figure.closed &&
               (across ? onCentre(figure.from.y) && IsExactlyWhole(figure.from.x) && IsExactlyWhole(figure.to.x)
                       : onCentre(figure.from.x) && IsExactlyWhole(figure.from.y) && IsExactlyWhole(figure.to.y));
    };
    if (!figures || !std::ranges::all_of(*figures, [&](const OSPathInterface::AxisFigure& figure) {
            return centred(figure) || edgeToEdge(figure);
        }))
        return false;

    // Where the rasteriser puts a line's end pixels depends on the way that the line runs and on its length, except
    // where GDI+ strokes by GDI, as it does where the surface paints by GDI, and the line runs right or down: the first
    // and last half pixel of such a line cover its end pixels as it does. On displays and on bitmaps of 24 bits GDI+
    // may end a line from edge to edge that runs left or up a pixel off the pixels between its ends, whatever the clip,
    // so that is left to it too.
    const std::optional<GdiOutput> gdi = GetGdiOutput();
    if (!std::ranges::all_of(*figures, [&](const OSPathInterface::AxisFigure& figure) {
            const bool forward = figure.from.x <= figure.to.x && figure.from.y <= figure.to.y;
            return figure.closed || (forward && (gdi || edgeToEdge(figure)));
        }))
        return false;

    const Gdiplus::ARGB ink = *color;
    // The first and last half pixel of a line, each with the pixels that its stroke may change: those of the half pixel
    // and half a pixel around it; beside the pixels between a line's ends, which its fill paints already in the same
    // opaque colour, only the end's own pixel.
    struct End {
        PointF from, to;
        RectF reach;
    };
    const auto around = [](const PointF& from, const PointF& to) {
        return RectF(std::min(from.x, to.x) - kHalf, std::min(from.y, to.y) - kHalf, std::abs(to.x - from.x) + kPixel,
                     std::abs(to.y - from.y) + kPixel);
    };
    // Only a clip whose pixels are known has bounds that tell whether it holds a pixel; GDI+'s bounds of another may
    // be rounded.
    const bool pixelsKnown = GetState().mClipPixels.has_value();
    const auto endReach = [&](const PointF& end, const PointF& inner) {
        return pixelsKnown ? RectF(end.x - kHalf, end.y - kHalf, kPixel, kPixel) : around(end, inner);
    };
    boost::container::small_vector<End, kUsualFills> ends;
    // The pixels that the figures cover wholly, filled together.
    boost::container::small_vector<RectF, kUsualFills> fills;
    for (const auto& [from, to, closed] : *figures) {
        if (closed) {
            const RectF outer(from.x - kHalf, from.y - kHalf, to.x - from.x + kPixel, to.y - from.y + kPixel);
            fills.push_back({outer.x, outer.y, outer.width, kPixel});
            // A rectangle one pixel high, as a divider drawn as the outline of its row is, has one row of pixels.
            if (outer.height > kPixel)
                fills.push_back({outer.x, outer.Bottom() - kPixel, outer.width, kPixel});
            fills.push_back({outer.x, outer.y + kPixel, kPixel, outer.height - 2 * kPixel});
            fills.push_back({outer.Right() - kPixel, outer.y + kPixel, kPixel, outer.height - 2 * kPixel});
            continue;
        }
        const bool across = from.y == to.y;
        if (edgeToEdge({from, to, closed})) {
            const PointF start(std::min(from.x, to.x), std::min(from.y, to.y));
            fills.push_back(across ? RectF(start.x, start.y - kHalf, std::abs(to.x - from.x), kPixel)
                                   : RectF(start.x - kHalf, start.y, kPixel, std::abs(to.y - from.y)));
            continue;
        }
        const float length = across ? std::abs(to.x - from.x) : std::abs(to.y - from.y);
        if (length < 2 * kPixel) {
            ends.push_back({from, to, around(from, to)});
            continue;
        }
        // The pixel after the first end, from its top left corner.
        const PointF corner = across ? PointF(from.x + kHalf, from.y - kHalf) : PointF(from.x - kHalf, from.y + kHalf);
        fills.push_back(across ? RectF(corner.x, corner.y, length - kPixel, kPixel)
                               : RectF(corner.x, corner.y, kPixel, length - kPixel));
        const PointF half = (to - from) * (kHalf / length);
        ends.push_back({from, from + half, endReach(from, from + half)});
        ends.push_back({to - half, to, endReach(to, to - half)});
    }
    PaintPixels(ink, fills);
    if (ends.empty())
        return true;

    // Ends whose pixels the clip's bounds leave out are not stroked at all, as those of rows that run under a frame
    // which clips them. GDI+ spends on a stroke about what filling its bounds takes, so the ends go in a stroke for
    // each column or row of pixels that they lie in.
    const RectF bounds(GetClipBounds());
    struct Line {
        bool across;
        float place;
        PathP ends;
    };
    std::vector<Line> lines;
    for (const auto& [from, to, reach] : ends) {
        if (reach.Intersection(bounds).IsEmpty())
            continue;
        const bool across = from.y == to.y;
        const float place = across ? from.x : from.y;
        auto line =
            std::ranges::find_if(lines, [&](const Line& kept) { return kept.across == across && kept.place == place; });
        if (line == lines.end())
            line = lines.insert(lines.end(), {across, place, PathP(GetSupplier())});
        line->ends->MoveTo(from);
        line->ends->LineTo(to);
    }
    for (const Line& line : lines)
        StrokeByGdiPlus(pen, BackEndCast<OSPathInterface>(line.ends.Get()));
    return true;
}

ShadeFilled OSSurfaceInterface::FillSolidByGdi(Gdiplus::ARGB color, Gdiplus::GpPath* path)
{
    if (!IsOpaque(color))
        return ShadeFilled::Refused;
    TextCaches& caches = TextCaches::OfThisThread();
    if (!caches.enabled)
        return ShadeFilled::Refused;
    const std::optional<GdiOutput> gdi = GetGdiOutput();
    return gdi ? caches.shades.FillSolid(mOutputGraphics, color, path, mScratchMatrix.Get(), *gdi)
               : ShadeFilled::Refused;
}

void OSSurfaceInterface::ShadePath(const ShaderInterface& shader, const PathInterface& path, FillType)
{
    PaintHeldFill();
    const auto& osBrush = BackEndCast<OSBrushInterface>(&shader);
    const auto& osPath = BackEndCast<OSPathInterface>(&path);
    Gdiplus::GpPath* const native = GetNativeToDraw(osPath, FillType::Winding);
    const ScPixelFrame frame(*this, /*halfPixelShift=*/true);
    const auto* linear = FindBackEndObject<OSLinearGradientBrushInterface>(&shader);
    const std::optional<GdiOutput> gdi = GetGdiOutput();
    TextCaches& caches = TextCaches::OfThisThread();
    const ShadeFilled filled = linear && caches.enabled
                                   ? caches.shades.Fill(mOutputGraphics, linear->GetStops(), native,
                                                        mScratchMatrix.Get(), gdi ? &*gdi : nullptr)
                                   : ShadeFilled::Refused;
    const auto fill = [&] { CheckStatusButOverflow(GdipFillPath(mOutputGraphics, osBrush.GetNative(), native)); };
    // A fill that the shade cache gives from its next sighting on is not kept as a blend too: keeping one costs a
    // tenth of the paint, and the paint may never come again.
    if (filled == ShadeFilled::SeenFirst) {
        fill();
    } else if (filled == ShadeFilled::Refused) {
        PaintThroughBlendCache(
            [&](BlendKey& key) {
                key.Add(BlendKind::Shade);
                return osBrush.Describe(key) ? osPath.Describe(key) : std::nullopt;
            },
            fill, osPath.IsStraightOnExactSteps());
    }
    ForgetSolidArea();
    mDirty = true;
}

void OSSurfaceInterface::DrawImageImpl(const ImageInterface& image, const PointF& topLeft, float opacity)
{
    PaintHeldFill();
    if (!(opacity > 0 && opacity <= 1))
        return;

    const auto& osImage = BackEndCast<OSImageInterface>(&image);
    const PointF size(osImage.GetPixelSize());
    const OwnedImageAttributes attributes = opacity < 1 ? CreateFadingAttributes(opacity) : OwnedImageAttributes();
    const ScPixelFrame frame(*this, /*halfPixelShift=*/false, ScPixelFrame::Step::None);
    CheckStatus(GdipDrawImageRectRect(mOutputGraphics, osImage.GetNative(), topLeft.x, topLeft.y, size.x, size.y, 0, 0,
                                      size.x, size.y, Gdiplus::UnitPixel, attributes.Get(), nullptr, nullptr));
    ForgetSolidArea();
    mDirty = true;
}

void OSSurfaceInterface::DrawImagePartImpl(const ImageInterface& image, const Rect32& part, const PointF& topLeft,
                                           float opacity)
{
    PaintHeldFill();
    const auto& osImage = BackEndCast<OSImageInterface>(&image);
    const Point32 size = osImage.GetPixelSize();
    const Rect32 inside = part.Intersection(Rect32(0, 0, size.x, size.y));
    if (!(opacity > 0 && opacity <= 1) || inside.IsEmpty())
        return;

    const OwnedImageAttributes attributes = opacity < 1 ? CreateFadingAttributes(opacity) : OwnedImageAttributes();
    const ScPixelFrame frame(*this, /*halfPixelShift=*/false, ScPixelFrame::Step::None);
    const auto [x, y, width, height] = RectF(inside);
    CheckStatus(GdipDrawImageRectRect(mOutputGraphics, osImage.GetNative(), topLeft.x + x, topLeft.y + y, width, height,
                                      x, y, width, height, Gdiplus::UnitPixel, attributes.Get(), nullptr, nullptr));
    ForgetSolidArea();
    mDirty = true;
}

} // namespace qelui::limner
