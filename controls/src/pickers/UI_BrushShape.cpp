/*
 * Shows a brush tip as an ellipse, with an arrow along its long axis for the angle and two dots on
 * its short axis for the roundness, and lets the user drag both. Init works out centre and radii
 * from the frame, and CalcHandleSize derives the dots from them whenever a property changes. A
 * press on a dot starts a roundness drag; a press elsewhere turns the arrow to the pointer and
 * starts an angle drag. BrushShapeCapture then turns each pointer position into a value through
 * AngleTowards or RoundnessAt, and puts the first value back if the drag is cancelled.
 */
#include <qelui/controls/pickers/BrushShapeCapture.h>
#include <qelui/controls/pickers/PickerColors.h>

#include <qelui/core/geom/Matrix.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
/// The long axis and the drawn arrow, in sixteenths of the square's side.
constexpr double kRadiusSixteenths = 5;
constexpr double kAxisRadiusSixteenths = 7;
constexpr double kSixteenth = 0.0625;
// The short radius is kept in whole eighths of a pixel. Adding 4 and shifting right by 3 rounds it
// to the nearest pixel, halves upwards, for negative offsets too: -12 eighths become -1.
constexpr int kEighthsPerPixel = 8;
constexpr int kHalfPixelInEighths = 4;
/// Each dot answers to the 7 x 7 square around it.
constexpr float kHandleReachBefore = 3;
constexpr float kHandleReachAfter = 4;
constexpr float kDotRadius = 2;
/// How far the drawn short axis reaches past the dots.
constexpr float kShortAxisOverhang = 8;
/// The barbs of the arrow: their length is a tenth of the side, and they stand 30 degrees off the axis.
constexpr double kBarbLengthRatio = 0.1;
constexpr double kBarbAngle = std::numbers::pi / 6;
constexpr double kAngleSnap = 15;
/// Shift rounds the angle up from 8 degrees past a step, not from half a step.
constexpr double kAngleSnapOffset = 7;
constexpr double kRoundnessSnap = 10;
constexpr float kUnknownMarkSize = 10;
constexpr float kUnknownMarkRise = 10;
constexpr float kUnknownMarkGap = 5;
constexpr float kUnknownMarkFontSize = 12;
constexpr std::size_t kMarkFont = 0;
constexpr wchar_t kUnknownMark[] = L"?";
constexpr float kAxisPenWidth = 0.8f;

double RoundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

/// Saturates, and counts what is not a number as 0.
int ToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Clamped first, because converting a double that does not fit into an int is undefined.
    return static_cast<int>(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

/// The largest odd whole number of pixels up to the side; 0 below one pixel.
double OddSide(float side)
{
    // Written as a negation so that NaN ends up here as well.
    if (!(side >= 1))
        return 0;
    const double whole = std::floor(std::min<double>(side, UINT32_MAX));
    // 100 and 99.7 both give 99. An odd side has a middle pixel, so the centre falls on a half:
    // 49.5.
    return std::fmod(whole, 2) == 0 ? whole - 1 : whole;
}

bool HasShift(ModKeys modKeys)
{
    return modKeys.Test(kShiftKey);
}

} // namespace

void UI_BrushShape::Init()
{
    // Drawing and hit tests are in the control's own coordinates, so the centre is too.
    const RectF frame = UI_GetLocalRectF();
    const double width = OddSide(frame.width);
    const double height = OddSide(frame.height);
    // The shape fits the shorter side, but is centred in both. A frame of 101 by 80 gives a size
    // of 79, a centre of (50.5, 39.5), a radius of 24.6875 and an arrow that reaches 34.5625.
    mSize = std::min(width, height);
    mCenter = {static_cast<float>(width / 2), static_cast<float>(height / 2)};
    mRadius = mSize * kRadiusSixteenths * kSixteenth;
    mAxisRadius = mSize * kAxisRadiusSixteenths * kSixteenth;
    // Must come last, as it reads the centre and the radius set above.
    CalcHandleSize();
}

void UI_BrushShape::CalcHandleSize()
{
    const int radius8 = ToInt(mRadius * kEighthsPerPixel);
    // A radius of 24.6875 is 197 eighths once the fraction is cut off. At half of kMaxRoundness
    // that makes 98.5, rounded up to 99 eighths, or 12 whole pixels.
    mShortRadius8 = ToInt(RoundHalfUp(radius8 * mRoundness / kMaxRoundness));
    // The short axis stands a quarter turn ahead of the angle. At angle 0 and 99 eighths the
    // offset is (0, -12), which puts mHandleA 12 pixels above the centre and mHandleB 12 below.
    const double phi = mAngle / kDegreesPerRadian + std::numbers::pi / 2;
    const int offsetX8 = ToInt(RoundHalfUp(mShortRadius8 * std::cos(phi)));
    const int offsetY8 = ToInt(RoundHalfUp(mShortRadius8 * std::sin(phi)));
    const PointF offset(static_cast<float>((offsetX8 + kHalfPixelInEighths) >> 3),
                        -static_cast<float>((offsetY8 + kHalfPixelInEighths) >> 3));
    mHandleA = mCenter + offset;
    mHandleB = mCenter - offset;
}

bool UI_BrushShape::ChangeBrushShapeProperty(double value, double& property, bool& known)
{
    // Setting a number makes the property known, even when the number is the same. An equal number
    // still counts as a change if the property was unknown before.
    const bool wasKnown = std::exchange(known, true);
    if (value == property && wasKnown)
        return false;
    property = value;
    CalcHandleSize();
    UI_Invalidate();
    return true;
}

bool UI_BrushShape::SetAngle(double degrees)
{
    if (std::isnan(degrees))
        return false;
    // Angles out of range stop at the limit and are not wrapped round. NaN is turned away first,
    // because clamp would let it through.
    return ChangeBrushShapeProperty(std::clamp(degrees, kMinAngle, kMaxAngle), mAngle, mAngleKnown);
}

bool UI_BrushShape::SetRoundness(double percent)
{
    if (std::isnan(percent))
        return false;
    return ChangeBrushShapeProperty(std::clamp(percent, kMinRoundness, kMaxRoundness), mRoundness, mRoundnessKnown);
}

void UI_BrushShape::SetAngleUnknown()
{
    if (!mAngleKnown)
        return;
    // An unknown angle is drawn as 0, with a question mark beside it. This call marks the angle as
    // known, so the flag can only be cleared afterwards.
    ChangeBrushShapeProperty(0, mAngle, mAngleKnown);
    mAngleKnown = false;
    // Needed although the helper invalidates too: if the angle was 0 already, the helper returns
    // early and the question mark would not appear.
    UI_Invalidate();
}

void UI_BrushShape::SetRoundnessUnknown()
{
    if (!mRoundnessKnown)
        return;
    // An unknown roundness is shown as a full circle. The flag and the redraw follow the same
    // order as in SetAngleUnknown.
    ChangeBrushShapeProperty(kMaxRoundness, mRoundness, mRoundnessKnown);
    mRoundnessKnown = false;
    UI_Invalidate();
}

// Input

bool UI_BrushShape::IsOnHandle(const PointF& point) const
{
    const auto inSquare = [&](const PointF& handle) {
        // The square is closed at the left and top and open at the right and bottom: a dot at 50.5
        // takes in 47.5 up to just below 54.5.
        return point.x >= handle.x - kHandleReachBefore && point.x < handle.x + kHandleReachAfter &&
               point.y >= handle.y - kHandleReachBefore && point.y < handle.y + kHandleReachAfter;
    };
    return inSquare(mHandleA) || inSquare(mHandleB);
}

double UI_BrushShape::AngleTowards(const PointF& point, ModKeys modKeys) const
{
    // y is negated, as it grows downwards on the screen; the result runs counter-clockwise from
    // the right, between -180 and 180.
    const float direction = std::atan2(-(point.y - mCenter.y), point.x - mCenter.x);
    const double degrees = static_cast<double>(direction) * kDegreesPerRadian;
    // With Shift, 22 degrees give 15 and 23 give 30.
    return HasShift(modKeys) ? std::floor((degrees + kAngleSnapOffset) / kAngleSnap) * kAngleSnap : degrees;
}

std::optional<double> UI_BrushShape::RoundnessAt(const PointF& point, ModKeys modKeys) const
{
    // Without a radius there is nothing to measure against, and the division below would be by
    // zero.
    if (!(mRadius > 0))
        return std::nullopt;
    const double dx = point.x - mCenter.x;
    const double dy = point.y - mCenter.y;
    double distance;
    // The roundness follows the pointer's distance from the long axis. Upright and level axes are
    // handled apart: the tangent has no usable value at 90 degrees, and on a level axis the
    // distance is simply the height.
    if (std::abs(mAngle) == 90) {
        distance = std::abs(dx);
    } else if (mAngle == 0 || std::abs(mAngle) == 180) {
        distance = std::abs(dy);
    } else {
        const double slope = std::tan(mAngle / kDegreesPerRadian);
        // Distance of a point from a line; dy is added and not subtracted because y grows
        // downwards. At 45 degrees, a point 10 right and 10 up lies on the axis and gives 0, while
        // 10 right and 10 down gives about 14.1.
        distance = std::abs(dx * slope + dy) / std::sqrt(slope * slope + 1);
    }
    const double percent = distance / mRadius * kMaxRoundness;
    // With Shift, 44 gives 40 and 45 gives 50. The result may exceed the maximum when the pointer
    // is outside the ellipse; SetRoundness clamps it.
    return HasShift(modKeys) ? std::floor((percent + kRoundnessSnap / 2) / kRoundnessSnap) * kRoundnessSnap : percent;
}

bool UI_BrushShape::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (IsDisabled())
        return false;
    const KeepAlive alive(this);
    SendHover(event);
    if (!event.IsPress(MouseButton::Left))
        return false;

    UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
    const PointF point = event.GetPosition();
    // Tested first, since a press on a dot must not turn the arrow. Nothing changes until the
    // pointer moves.
    if (IsOnHandle(point)) {
        UI_NodeManager::Get()->BeginInputCapture(MakeRef<BrushShapeCapture>(this, event, /*roundnessMode=*/true));
        return true;
    }

    if (const double angle = AngleTowards(point, event.GetModKey()); angle != mAngle) {
        // The turn is complete in itself, with its own interactive change, before the drag opens
        // another. The capture reads its start value after this, so cancelling the drag goes back
        // to the angle set here.
        SetAngle(angle);
        FinishedUserChange();
        ScBeginAndEndInteractiveChange change(this);
        ContinueInteractiveChange(event.GetModKey());
        change.Finish();
    }
    UI_NodeManager::Get()->BeginInputCapture(MakeRef<BrushShapeCapture>(this, event, /*roundnessMode=*/false));
    return true;
}

// Dragging

BrushShapeCapture::BrushShapeCapture(UI_BrushShapePtr shape, const MouseEvent& press, bool roundnessMode)
    : InputCapture(shape, press), mRoundnessMode(roundnessMode)
{}

UI_BrushShape* BrushShapeCapture::GetBrushShape() const
{
    return utility::CheckedDynamicCast<UI_BrushShape>(GetNode().get());
}

void BrushShapeCapture::Begin()
{
    UI_BrushShape& shape = *GetBrushShape();
    mStartValue = mRoundnessMode ? shape.GetRoundness() : shape.GetAngle();
    shape.BeginInteractiveChange();
}

bool BrushShapeCapture::DoMouseEvent(const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::Move))
        return false;
    UI_BrushShape& shape = *GetBrushShape();
    const KeepAlive alive(&shape);
    if (mRoundnessMode) {
        if (const auto roundness = shape.RoundnessAt(event.GetPosition(), event.GetModKey());
            roundness && *roundness != shape.GetRoundness())
            shape.SetRoundness(*roundness);
    } else if (const double angle = shape.AngleTowards(event.GetPosition(), event.GetModKey());
               angle != shape.GetAngle()) {
        shape.SetAngle(angle);
    }
    // Sent for each move, even when the value has stayed the same.
    shape.ContinueInteractiveChange(event.GetModKey());
    return true;
}

void BrushShapeCapture::End()
{
    UI_BrushShape& shape = *GetBrushShape();
    const KeepAlive alive(&shape);
    if (HasBeenCancelled()) {
        // The value is put back before the last Continue, so that listeners read the old value
        // once more and only then hear of the cancellation.
        if (mRoundnessMode)
            shape.SetRoundness(mStartValue);
        else
            shape.SetAngle(mStartValue);
        shape.ContinueInteractiveChange();
        shape.CancelInteractiveChange();
    } else {
        shape.FinishInteractiveChange();
        shape.FinishedUserChange();
    }
}

// Drawing

void UI_BrushShape::UI_Draw(Limner* limner) const
{
    if (IsDisabled())
        return;
    const SupplierInterface* supplier = limner->GetSupplier();
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState state(surface, AntiAliasPolicy::HighQuality);

    const ColorRGBA& ink = GetThemeColor(kBrushShapeInk);
    PenP greyPen(supplier, GetThemeColor(kBrushShapeAxis));
    greyPen->SetWidth(kAxisPenWidth);
    const PenP blackPen(supplier, ink, 1);
    const BrushP blackBrush(supplier, ink);

    const RectF bounds = UI_GetLocalRectF();
    surface.PaintRect(GetThemeColor(kBrushShapeField), bounds);
    if (mShowBorder)
        utils::DrawOutline(limner, bounds, ink, 0, utils::kAllCorners, 1);

    const double radians = mAngle / kDegreesPerRadian;
    const auto along = [](double angle) { return PointF(float(std::cos(angle)), float(-std::sin(angle))); };
    const PointF axis = along(radians);
    // Perpendicular to the axis: at angle 0 the axis points right and this points down. Adding it
    // to the centre leads to the side of mHandleB.
    const PointF across(float(std::sin(radians)), float(std::cos(radians)));
    const PointF& c = mCenter;
    const float barb = static_cast<float>(mSize * kBarbLengthRatio);
    const PointF tip = c + axis * float(mAxisRadius);
    // Each barb runs back from the tip. This end is kept because the question mark for the angle
    // is placed by it.
    const PointF secondBarb = tip - along(radians - kBarbAngle) * barb;

    PathP path(supplier);
    path->MoveTo(c - axis * float(mAxisRadius));
    path->LineTo(tip);
    path->MoveTo(tip);
    path->LineTo(tip - along(radians + kBarbAngle) * barb);
    path->MoveTo(tip);
    path->LineTo(secondBarb);

    const auto drawMark = [&](const RectF& rect, float fontSize) {
        utils::DrawString(limner, GetThemeFontName(kMarkFont).c_str(), ink, kUnknownMark, rect, fontSize,
                          TextAlignment::Left, TextTruncation::EndEllipsis);
    };
    if (!mAngleKnown)
        drawMark({secondBarb.x, secondBarb.y - kUnknownMarkRise, kUnknownMarkSize, kUnknownMarkSize},
                 kUnknownMarkFontSize);

    // The same rounding as in CalcHandleSize, but applied to the length and not to each
    // coordinate. On a slanted axis the drawn dots can therefore lie slightly apart from the
    // handles that are hit-tested.
    const float shortRadius = static_cast<float>((mShortRadius8 + kHalfPixelInEighths) >> 3);
    path->MoveTo(c - across * (shortRadius + kShortAxisOverhang));
    path->LineTo(c + across * (shortRadius + kShortAxisOverhang));
    // Arrow and short axis share one path and are stroked together, before the dots, so that the
    // dots cover the line.
    surface.StrokePath(greyPen, path);

    const PointF dotB = c + across * shortRadius;
    for (const PointF& dot : {c - across * shortRadius, dotB}) {
        PathP circle(supplier);
        circle->AddArc(dot, kDotRadius, 0, 360);
        surface.StrokePath(blackPen, circle);
        surface.FillPath(blackBrush, circle, FillType::Winding);
    }
    if (!mRoundnessKnown)
        drawMark({dotB.x + kUnknownMarkGap, dotB.y, kUnknownMarkSize, kUnknownMarkSize}, GetThemeFontSize(kMarkFont));

    const float radius = static_cast<float>(mRadius);
    PathP ellipse;
    // The ellipse is built lying level around the centre and turned by the surface.
    GetEllipsePath(supplier, {c.x - radius, c.y - shortRadius, 2 * radius, 2 * shortRadius}, &ellipse);
    MatrixF rotation;
    // Negated for the same reason as y in `along`: a positive angle goes counter-clockwise on the
    // screen.
    qelcore::geom::RotateAboutPoint(rotation, static_cast<float>(-mAngle), c);
    // Has to come after the rest of the drawing, which already has the angle worked into its
    // points and would be turned twice.
    surface.Transform(rotation);
    surface.StrokePath(blackPen, ellipse);
}

} // namespace qelui::controls
