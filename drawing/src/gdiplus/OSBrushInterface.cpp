/*
 * Makes the GDI+ brushes for solid colours and for linear and radial gradients, and describes
 * fills for a key. A solid brush keeps just its colour until GetNative first calls CreateNative,
 * while the gradients fill mBrush in their constructors. Solid and linear brushes can describe
 * themselves; the radial one keeps the base's answer of false.
 */
#include "OSBrushInterface.h"

#include "BlendCache.h"
#include "GdiPlusCalls.h"
#include "GdiPlusMaps.h"

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qelui::limner {

namespace {

// Added ahead of a brush's own values, the kind keeps the keys of different kinds apart.
enum class BrushKind : int { Solid, LinearGradient };

} // namespace

bool OSBrushInterface::Describe(BlendKey&) const
{
    return false;
}

OwnedBrush OSBrushInterface::CreateNative() const
{
    return {};
}

bool OSSolidBrushInterface::Describe(BlendKey& key) const
{
    key.Add(BrushKind::Solid).Add(mColor);
    return true;
}

bool OSLinearGradientBrushInterface::Describe(BlendKey& key) const
{
    key.Add(BrushKind::LinearGradient)
        .Add(mStops.start)
        .Add(mStops.end)
        .Add(std::span<const Gdiplus::ARGB>(mStops.colors))
        .Add(std::span<const float>(mStops.positions));
    return true;
}

OSSolidBrushInterface::OSSolidBrushInterface(const ColorRGBA& color) : mColor(ToGdiplusARGB(color)) {}

OwnedBrush OSSolidBrushInterface::CreateNative() const
{
    return CreateSolidFill(mColor);
}

OSLinearGradientBrushInterface::OSLinearGradientBrushInterface(const PointF& start, const PointF& end,
                                                               const ColorRGBA* colors, const float* positions,
                                                               unsigned count)
{
    // Fewer than two stops are refused here, and numeric_cast throws for a count that an INT
    // cannot hold.
    if (!colors || !positions || boost::numeric_cast<INT>(count) < 2)
        ThrowDrawingError(DrawingError::Unspecified);
    mStops.start = {start.x, start.y};
    mStops.end = {end.x, end.y};
    mStops.colors.resize(count);
    std::transform(colors, colors + count, mStops.colors.begin(), ToGdiplusARGB);
    mStops.positions.assign(positions, positions + count);
    // Made at once, so that a failure shows in the constructor rather than at the first fill.
    mBrush = CreateLinearGradient(mStops);
}

OSRadialGradientBrushInterface::OSRadialGradientBrushInterface(const PointF& center, const PointF& rim,
                                                               const ColorRGBA& centerColor, const ColorRGBA& rimColor)
{
    // The rim is any point on the circle: center (10, 10) and rim (13, 14) give radius 5, and so a
    // box from (5, 5) with sides of 10.
    const float radius = std::hypot(rim.x - center.x, rim.y - center.y);
    CheckStatus(GdipCreatePath(Gdiplus::FillModeAlternate, mBoundaryPath.Receive()));
    CheckStatus(GdipAddPathEllipse(mBoundaryPath.Get(), center.x - radius, center.y - radius, 2 * radius, 2 * radius));
    OwnedPathGradient gradient;
    CheckStatus(GdipCreatePathGradientFromPath(mBoundaryPath.Get(), gradient.Receive()));
    CheckStatus(GdipSetPathGradientCenterColor(gradient.Get(), ToGdiplusARGB(centerColor)));

    // GDI+ carries the last surround colour on around the boundary.
    Gdiplus::ARGB surroundColor = ToGdiplusARGB(rimColor);
    // GDI+ takes the count by pointer and may write to it, so it needs a variable.
    INT surroundCount = 1;
    CheckStatus(GdipSetPathGradientSurroundColorsWithCount(gradient.Get(), &surroundColor, &surroundCount));
    mBrush = std::move(gradient);
}

} // namespace qelui::limner
