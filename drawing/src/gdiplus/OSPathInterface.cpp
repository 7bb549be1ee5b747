/*
 * Builds a GDI+ path piece by piece and answers questions about its shape. Lines, curves and
 * rectangles record whether float coordinates were used, then go through a private step that calls
 * NoteChange, appends to the native path and moves the current point. The questions about points
 * read them through ReadNative, which fetches them from GDI+ once after a change. Whatever alters
 * the native points must therefore call NoteChange first, and leave mFigureStarted and the current
 * point in step with what it added.
 */
#include "OSPathInterface.h"
#include "WholePixels.h"

#include "BlendCache.h"
#include "GdiPlusCalls.h"
#include "GdiPlusMaps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace qelui::limner {

OSPathInterface::OSPathInterface()
{
    CheckStatus(GdipCreatePath(Gdiplus::FillModeWinding, mPath.Receive()));
}

void OSPathInterface::MoveTo(const PointF& point)
{
    // One call with floats marks the path for good, even if the values are whole, such as 3.0;
    // nothing sets the flag back.
    mIntegral = false;
    StartFigure(point);
}

void OSPathInterface::MoveTo(const Point32& point)
{
    StartFigure(PointF(point));
}

void OSPathInterface::LineTo(const PointF& point)
{
    mIntegral = false;
    AppendLine(point);
}

void OSPathInterface::LineTo(const Point32& point)
{
    AppendLine(PointF(point));
}

void OSPathInterface::BezierTo(const PointF& control1, const PointF& control2, const PointF& end)
{
    mIntegral = false;
    AppendBezier(control1, control2, end);
}

void OSPathInterface::BezierTo(const Point32& control1, const Point32& control2, const Point32& end)
{
    AppendBezier(PointF(control1), PointF(control2), PointF(end));
}

void OSPathInterface::AddRect(const RectF& rect)
{
    mIntegral = false;
    AppendRect(rect);
}

void OSPathInterface::AddRect(const Rect32& rect)
{
    AppendRect(RectF(rect));
}

void OSPathInterface::AddArc(const PointF& center, float radius, float startAngle, float sweepAngle)
{
    // An arc without radius is just its centre, so a line to it keeps the figure connected.
    if (radius == 0) {
        LineTo(center);
        return;
    }

    mIntegral = false;
    NoteChange();
    // MoveTo alone puts no point into the native path, so a line of no length gives the arc a
    // start to be joined to. With centre (50, 50), radius 10, start 0 and sweep 90, the figure
    // goes from (50, 50) to (60, 50) and round to (50, 60). Clearing the flag here lets a second
    // arc continue from the first.
    if (std::exchange(mFigureStarted, false))
        CheckStatus(GdipAddPathLine(mPath.Get(), center.x, center.y, center.x, center.y));
    CheckStatus(GdipAddPathArc(mPath.Get(), center.x - radius, center.y - radius, 2 * radius, 2 * radius, startAngle,
                               sweepAngle));

    // GDI+ works out where the arc ends, and the next line or curve has to begin there.
    if (Gdiplus::PointF end; GdipGetPathLastPoint(mPath.Get(), &end) == Gdiplus::Ok)
        mCurrentPoint = {end.X, end.Y};
}

void OSPathInterface::ClosePath()
{
    NoteChange();
    mFigureStarted = false;
    CheckStatus(GdipClosePathFigure(mPath.Get()));
    // A line added after closing begins where the closed figure began.
    mCurrentPoint = mFirstPoint;
}

// The mode is set on the one native path, so a later call with another type also changes what an
// earlier pointer fills. Points and kinds do not depend on it, so the cached ones stay valid.
Gdiplus::GpPath* OSPathInterface::GetNative(FillType fillType) const
{
    CheckStatus(GdipSetPathFillMode(mPath.Get(), ToGdiplusFillMode(fillType)));
    return mPath.Get();
}

Gdiplus::GpPath* OSPathInterface::GetNativeOnSteps() const
{
    // The work is done once after a change. If mPathOnSteps is still empty afterwards, no copy was
    // needed or the path has no points, and mPath itself is handed out.
    if (!std::exchange(mOnStepsKnown, true)) {
        const std::optional<NativePoints>& native = ReadNative();
        const auto onStep = [](const Gdiplus::PointF& point) {
            return OnShapePointStep(point.X) == point.X && OnShapePointStep(point.Y) == point.Y;
        };
        if (native && !std::ranges::all_of(native->points, onStep)) {
            std::vector<Gdiplus::PointF> points = native->points;
            for (Gdiplus::PointF& point : points)
                point = {OnShapePointStep(point.X), OnShapePointStep(point.Y)};
            // The kinds go over unchanged, so figures, curves and closings stay as they were and
            // only the points move.
            CheckStatus(GdipCreatePath2(points.data(), native->types.data(), static_cast<INT>(points.size()),
                                        Gdiplus::FillModeWinding, mPathOnSteps.Receive()));
        }
    }
    return mPathOnSteps ? mPathOnSteps.Get() : mPath.Get();
}

Gdiplus::GpPath* OSPathInterface::GetNativeOnSteps(FillType fillType) const
{
    Gdiplus::GpPath* const path = GetNativeOnSteps();
    // The mode goes to whichever path is handed out, so mPath keeps its own where a copy stands in
    // for it.
    CheckStatus(GdipSetPathFillMode(path, ToGdiplusFillMode(fillType)));
    return path;
}

namespace {

// The type is a parameter because NativePoints is private to OSPathInterface and cannot be named
// here.
template <class NativePoints>
std::optional<NativePoints> ReadPoints(Gdiplus::GpPath* path)
{
    INT count = 0;
    if (GdipGetPointCount(path, &count) != Gdiplus::Ok || count <= 0)
        return std::nullopt;
    NativePoints native{std::vector<Gdiplus::PointF>(static_cast<std::size_t>(count)),
                        std::vector<BYTE>(static_cast<std::size_t>(count))};
    if (GdipGetPathPoints(path, native.points.data(), count) != Gdiplus::Ok ||
        GdipGetPathTypes(path, native.types.data(), count) != Gdiplus::Ok)
        return std::nullopt;
    return native;
}

} // namespace

// The reference shows the cache itself: the next change to the path empties it, so callers must
// not hold it across one.
const std::optional<OSPathInterface::NativePoints>& OSPathInterface::ReadNative() const
{
    if (!std::exchange(mNativeRead, true))
        mNative = ReadPoints<NativePoints>(mPath.Get());
#ifndef NDEBUG
    else {
        const std::optional<NativePoints> told = ReadPoints<NativePoints>(mPath.Get());
        // Comparing bits lets a NaN equal itself and tells -0 from +0, which comparing floats
        // would not.
        const auto same = [](const Gdiplus::PointF& a, const Gdiplus::PointF& b) {
            return std::bit_cast<std::uint32_t>(a.X) == std::bit_cast<std::uint32_t>(b.X) &&
                   std::bit_cast<std::uint32_t>(a.Y) == std::bit_cast<std::uint32_t>(b.Y);
        };
        Require(told.has_value() == mNative.has_value() &&
                (!told || (told->types == mNative->types && std::ranges::equal(told->points, mNative->points, same))));
    }
#endif
    return mNative;
}

std::optional<RectF> OSPathInterface::Describe(BlendKey& key) const
{
    Gdiplus::FillMode fillMode{};
    const std::optional<NativePoints>& native = ReadNative();
    // Both reads come before the first Add, so a path that cannot be described leaves the key
    // untouched.
    if (!native || GdipGetPathFillMode(mPath.Get(), &fillMode) != Gdiplus::Ok)
        return std::nullopt;
    const auto& [points, types] = *native;

    key.Add(fillMode).Add(std::span<const BYTE>(types));
    // From these starting values the first point sets all four sides. Points (2, 3), (10, 3) and
    // (10, 8) give a rectangle at (2, 3), 8 wide and 5 high. Control points count too, so the
    // bounds enclose each curve.
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const Gdiplus::PointF& point : points) {
        key.Add(point);
        left = std::min(left, point.X);
        top = std::min(top, point.Y);
        right = std::max(right, point.X);
        bottom = std::max(bottom, point.Y);
    }
    return RectF(left, top, right - left, bottom - top);
}

bool OSPathInterface::IsStraightOnExactSteps() const
{
    const std::optional<NativePoints>& native = ReadNative();
    if (!native)
        return false;
    const auto& [points, types] = *native;
    // The mask strips flags such as the closing one from the kind. Arcs fail here as well, since
    // GDI+ keeps them as Bezier curves.
    return std::ranges::none_of(
               types,
               [](BYTE type) { return (type & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeBezier; }) &&
           std::ranges::all_of(
               points, [](const Gdiplus::PointF& point) { return IsOnExactStep(point.X) && IsOnExactStep(point.Y); });
}

bool OSPathInterface::HasOnlySingleSegments() const
{
    const std::optional<NativePoints>& native = ReadNative();
    if (!native || native->types.size() % 2 != 0)
        return false;
    const std::vector<BYTE>& types = native->types;
    // Kinds are compared whole, without the mask, so a closed segment fails by its flag. Start,
    // line, start, line passes; start, line, line, line fails at the second pair.
    for (std::size_t at = 0; at < types.size(); at += 2) {
        if (types[at] != Gdiplus::PathPointTypeStart || types[at + 1] != Gdiplus::PathPointTypeLine)
            return false;
    }
    return true;
}

std::optional<OSPathInterface::AxisFigures> OSPathInterface::GetAxisFigures() const
{
    const std::optional<NativePoints>& native = ReadNative();
    if (!native)
        return std::nullopt;
    const auto& [points, types] = *native;

    constexpr BYTE kKind = Gdiplus::PathPointTypePathTypeMask;
    constexpr std::size_t kSegmentPoints = 2, kRectPoints = 4;
    // Exactly one coordinate must agree: (0, 5) to (9, 5) passes, while a slanted line and one of
    // no length both fail.
    const auto along = [](const Gdiplus::PointF& one, const Gdiplus::PointF& other) {
        return (one.X == other.X) != (one.Y == other.Y);
    };
    AxisFigures figures;
    for (std::size_t at = 0; at < points.size();) {
        // A figure runs up to the next start point, and its last point carries the closing flag.
        std::size_t end = at + 1;
        while (end < points.size() && (types[end] & kKind) != Gdiplus::PathPointTypeStart)
            ++end;
        const std::size_t size = end - at;
        const bool closed = (types[end - 1] & Gdiplus::PathPointTypeCloseSubpath) != 0;
        const bool straight = std::all_of(types.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                          types.begin() + static_cast<std::ptrdiff_t>(end),
                                          [](BYTE type) { return (type & kKind) == Gdiplus::PathPointTypeLine; });
        if (!straight)
            return std::nullopt;
        const auto point = [&](std::size_t i) { return PointF(points[at + i].X, points[at + i].Y); };
        if (size == kSegmentPoints && !closed && along(points[at], points[at + 1])) {
            figures.push_back({point(0), point(1), false});
        } else if (size == kRectPoints && closed) {
            // Opposite corners, and the other two corners between them in either turn.
            const PointF a = point(0), b = point(1), c = point(2), d = point(3);
            const PointF across(c.x, a.y), down(a.x, c.y);
            // For a = (0, 0) and c = (10, 5), b and d must be (10, 0) and (0, 5) in either order.
            // A rectangle without width or height is turned down.
            if (a.x == c.x || a.y == c.y || !((b == across && d == down) || (b == down && d == across)))
                return std::nullopt;
            // Corners are sorted to top left and bottom right whichever way the rectangle was
            // drawn, while a segment keeps its direction.
            figures.push_back(
                {PointF(std::min(a.x, c.x), std::min(a.y, c.y)), PointF(std::max(a.x, c.x), std::max(a.y, c.y)), true});
        } else {
            return std::nullopt;
        }
        at = end;
    }
    return figures;
}

std::optional<RectF> OSPathInterface::GetSoleRect() const
{
    // The count alone is enough, as NoteChange sets it to zero once anything else is added.
    return mRectCount == 1 ? std::optional(mRects.front()) : std::nullopt;
}

void OSPathInterface::NoteChange(const std::optional<RectF>& addedRect)
{
    mPathOnSteps.Reset();
    mOnStepsKnown = false;
    mNativeRead = false;
    mNative.reset();
    // Once false, this stays false. A fifth rectangle, like any line, arc or MoveTo, also drops
    // those noted before, so a partial list is never told.
    mOnlyRects = mOnlyRects && addedRect && mRectCount < kMaxRects;
    if (mOnlyRects)
        mRects[mRectCount++] = *addedRect;
    else
        mRectCount = 0;
}

void OSPathInterface::StartFigure(const PointF& point)
{
    NoteChange();
    // A figure drawn back to its own start, as (0, 0), (10, 0), (10, 10), (0, 0), is closed before
    // the next begins, so a stroke joins there instead of ending in two caps.
    const bool cameFullCircle = !mFigureStarted && mCurrentPoint == mFirstPoint;
    CheckStatus(cameFullCircle ? GdipClosePathFigure(mPath.Get()) : GdipStartPathFigure(mPath.Get()));
    mFigureStarted = true;
    mFirstPoint = mCurrentPoint = point;
}

void OSPathInterface::AppendLine(const PointF& point)
{
    NoteChange();
    mFigureStarted = false;
    // GDI+ takes both ends of a line, so the start comes from the current point, which may be set
    // by a MoveTo that left no native point.
    CheckStatus(GdipAddPathLine(mPath.Get(), mCurrentPoint.x, mCurrentPoint.y, point.x, point.y));
    mCurrentPoint = point;
}

void OSPathInterface::AppendBezier(const PointF& control1, const PointF& control2, const PointF& end)
{
    NoteChange();
    mFigureStarted = false;
    CheckStatus(GdipAddPathBezier(mPath.Get(), mCurrentPoint.x, mCurrentPoint.y, control1.x, control1.y, control2.x,
                                  control2.y, end.x, end.y));
    mCurrentPoint = end;
}

void OSPathInterface::AppendRect(const RectF& rect)
{
    NoteChange(rect);
    mFigureStarted = false;
    CheckStatus(GdipAddPathRectangle(mPath.Get(), rect.x, rect.y, rect.width, rect.height));
    // A line that follows starts from the rectangle's origin.
    mFirstPoint = mCurrentPoint = rect.Origin();
}

} // namespace qelui::limner
