#include "OSBrushInterface.h"

#include "GdiPlusCalls.h"
#include "GdiPlusMaps.h"

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qelui::limner {

OSSolidBrushInterface::OSSolidBrushInterface(const ColorRGBA& color)
{
    mBrush = CreateSolidFill(ToGdiplusARGB(color));
}

OSLinearGradientBrushInterface::OSLinearGradientBrushInterface(const PointF& start, const PointF& end,
                                                               const ColorRGBA* colors, const float* positions,
                                                               unsigned count)
{
    const INT stopCount = boost::numeric_cast<INT>(count);
    if (!colors || !positions || count < 2 || positions[0] != 0 || positions[count - 1] != 1)
        ThrowDrawingError(DrawingError::Unspecified);

    std::vector<Gdiplus::ARGB> stopColors(count);
    std::transform(colors, colors + count, stopColors.begin(), ToGdiplusARGB);

    // The blend takes the place of the two colours that the brush is made with.
    const Gdiplus::PointF from(start.x, start.y);
    const Gdiplus::PointF to(end.x, end.y);
    OwnedLineGradient gradient;
    CheckStatus(GdipCreateLineBrush(&from, &to, stopColors.back(), stopColors.front(), Gdiplus::WrapModeTile,
                                    gradient.Receive()));
    CheckStatus(GdipSetLinePresetBlend(gradient.Get(), stopColors.data(), positions, stopCount));
    mBrush = std::move(gradient);
}

OSRadialGradientBrushInterface::OSRadialGradientBrushInterface(const PointF& center, const PointF& rim,
                                                               const ColorRGBA& centerColor, const ColorRGBA& rimColor)
{
    const float radius = std::hypot(rim.x - center.x, rim.y - center.y);
    CheckStatus(GdipCreatePath(Gdiplus::FillModeAlternate, mBoundaryPath.Receive()));
    CheckStatus(GdipAddPathEllipse(mBoundaryPath.Get(), center.x - radius, center.y - radius, 2 * radius, 2 * radius));
    OwnedPathGradient gradient;
    CheckStatus(GdipCreatePathGradientFromPath(mBoundaryPath.Get(), gradient.Receive()));
    CheckStatus(GdipSetPathGradientCenterColor(gradient.Get(), ToGdiplusARGB(centerColor)));

    // GDI+ carries the last surround colour on around the boundary.
    Gdiplus::ARGB surroundColor = ToGdiplusARGB(rimColor);
    INT surroundCount = 1;
    CheckStatus(GdipSetPathGradientSurroundColorsWithCount(gradient.Get(), &surroundColor, &surroundCount));
    mBrush = std::move(gradient);
}

} // namespace qelui::limner
