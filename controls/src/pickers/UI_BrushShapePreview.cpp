/*
 * Draws a brush tip as an ellipse, with its two variation extremes at either side when asked. Each
 * draw picks one scale from the diameter and its variation, stores it in mScale, hands it to the
 * callback if there is one, and uses it for every ellipse, so their sizes stay comparable.
 */
#include <qelui/controls/pickers/UI_BrushShapePreview.h>

#include <qelui/controls/pickers/PickerColors.h>
#include <qelui/core/geom/Matrix.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/limner/Limner.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace limner;

namespace {

/// What the shape keeps clear of the edges of its third of the preview.
constexpr double kScaleMargin = 6;
constexpr float kFrameInset = 1;
constexpr double kPercent = 100;

} // namespace

UI_BrushShapePreview::UI_BrushShapePreview(double angle, double roundness, double diameter, double angleVariation,
                                           double roundnessVariation, double diameterVariation, bool showVariation)
    : mAngle(angle),
      mRoundness(roundness),
      mDiameter(diameter),
      mAngleVariation(angleVariation),
      mRoundnessVariation(roundnessVariation),
      mDiameterVariation(diameterVariation),
      mShowVariation(showVariation)
{}

// Returns 1 when the shape fits, otherwise the largest power of one half that makes it fit. With a
// diameter of 100 and a size of 50 by 60, room is 44 and ratio 0.44: 1/2 is too large, 1/4 fits,
// and the shape becomes 25 wide.
double UI_BrushShapePreview::ComputeScale(double diameter, const PointF& size) const
{
    const double room = std::min(size.x, size.y) - kScaleMargin;
    // Negated as a whole, so that a diameter that is not a number also gives 1.
    if (!(diameter > 0 && room > 0 && diameter > room))
        return 1;
    const double ratio = room / diameter;
    double divisor = 2;
    // Past 2^1024 the divisor is infinite and its inverse 0, which ends the walk for an infinite diameter.
    while (1 / divisor > ratio)
        divisor *= 2;
    return 1 / divisor;
}

void UI_BrushShapePreview::DrawShape(double centerX, double centerY, double roundness, double angle, double diameter,
                                     double scale, const ColorRGBA& color, Limner* limner) const
{
    // A variation can push the sum out of range: 90 + 20 is held at 100, a circle.
    const double round = std::clamp(roundness, 0.0, kPercent);
    const double width = diameter * scale;
    const double height = width * round / kPercent;
    // An infinite diameter arrives with scale 0; their product is not a number, so nothing is
    // drawn.
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(angle) || std::isnan(round))
        return;

    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState state(surface, AntiAliasPolicy::HighQuality);
    const PointF center(static_cast<float>(centerX), static_cast<float>(centerY));
    MatrixF rotation;
    qelcore::geom::RotateAboutPoint(rotation, static_cast<float>(-angle), center);
    surface.Transform(rotation);

    PathP ellipse;
    GetEllipsePath(limner->GetSupplier(),
                   {static_cast<float>(centerX - width / 2), static_cast<float>(centerY - height / 2),
                    static_cast<float>(width), static_cast<float>(height)},
                   &ellipse);
    surface.FillPath(BrushP(limner->GetSupplier(), color), ellipse, FillType::Winding);
}

void UI_BrushShapePreview::UI_Draw(Limner* limner) const
{
    const RectF bounds = UI_GetLocalRectF();
    const float third = bounds.width / 3;
    if (mShowBorder)
        utils::DrawOutline(limner, bounds, GetThemeColor(kBrushPreviewFrame), 0, utils::kAllCorners, 1);
    const RectF inside(bounds.x + kFrameInset, bounds.y + kFrameInset, bounds.width - 2 * kFrameInset,
                       bounds.height - 2 * kFrameInset);
    utils::DrawRect(limner, inside, GetThemeColor(kBrushPreviewField));

    // The absolute value makes room for the larger extreme whatever the sign: 80 with -20 is
    // measured as 100. It counts even while the variation is hidden.
    mScale = ComputeScale(std::abs(mDiameterVariation) + mDiameter, {third, inside.height});
    if (IsCallable(mScaleChanged))
        (*mScaleChanged)(mScale);

    const double middleY = inside.y + inside.height / 2.0;
    DrawShape(inside.x + inside.width / 2.0, middleY, mRoundness, mAngle, mDiameter, mScale,
              GetThemeColor(kBrushPreviewShape), limner);
    if (mShowVariation) {
        // For bounds from 0 to 120 this is 1 + 119 = 120, which puts the centres at 20 and 100,
        // the middles of the outer thirds.
        const double edges = inside.x + (inside.x + inside.width);
        const ColorRGBA& color = GetThemeColor(kBrushPreviewVariation);
        DrawShape(edges / 6, middleY, mRoundness - mRoundnessVariation, mAngle - mAngleVariation,
                  mDiameter - mDiameterVariation, mScale, color, limner);
        DrawShape(5 * edges / 6, middleY, mRoundness + mRoundnessVariation, mAngle + mAngleVariation,
                  mDiameter + mDiameterVariation, mScale, color, limner);
    }
}

} // namespace qelui::controls
