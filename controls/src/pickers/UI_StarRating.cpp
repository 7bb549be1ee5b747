/*
 * Shows a number as a row of stars and lets the user change it by mouse or keyboard. Input is
 * turned into a number and given to SetValue, which drops what lies outside 0 to the star count,
 * so the handlers check no limits themselves. The radii follow from the height, and the row width
 * from the radius, the gap and the count, so it is calculated again whenever one of these changes.
 * Draw takes its settings from a StarRatingParams copied from the control.
 */
#include <qelui/controls/pickers/UI_StarRating.h>

#include <qelui/controls/pickers/PickerColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Limner.h>

#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kOutlineWidth = 1.5f;
/// The shading runs from the upper left of the first star, at -120 degrees, to the point opposite.
constexpr float kShadingAngle = -2.0943952f;
/// A star is two pixels smaller than the control is high.
constexpr float kStarMargin = 2;
// Measured against the full size of the star, so the inner radius is half the outer one: a height
// of 22 gives 10 and 5.
constexpr float kInnerRadiusRatio = 0.25f;

/// The inside of a star: shaded from top to bottom where the supplier shades, else flat in the top colour.
class StarFill {
public:
    StarFill(const SupplierInterface* supplier, const PointF& from, const PointF& to, UI_Color top, UI_Color bottom)
    {
        if (supplier->GetShadersEnabled())
            mShader = LinearShaderP(supplier, from, to, GetColor(top), GetColor(bottom));
        else
            mBrush = BrushP(supplier, GetColor(top));
    }

    void Fill(SurfaceInterface& surface, const PathP& path) const
    {
        if (mShader)
            surface.ShadePath(mShader, path, FillType::Winding);
        else
            surface.FillPath(mBrush, path, FillType::Winding);
    }

private:
    // The constructor sets one of these two, and Fill tells by mShader which one it was.
    LinearShaderP mShader;
    BrushP mBrush;
};

// The keyboard handler subtracts L'0' from the character, so nothing but 0 to 9 may pass.
bool IsMainKeyboardDigit(KeyboardCode code)
{
    return code.IsPrintable() && !code.IsExtended() && code.GetCharacter() >= L'0' && code.GetCharacter() <= L'9';
}

} // namespace

UI_StarRating::UI_StarRating()
{
    UI_SetClipToSelfEnabled(true);
}

// Stores a value in range and tells the listeners if it differs from the last. Fractions are kept:
// 2.5 is stored as it is, though it fills two stars.
void UI_StarRating::SetValue(double value)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(value >= 0 && value <= static_cast<double>(mNumberStars)))
        return;
    if (value == mValue) {
        // The stored number made known, without a message.
        SetValueKnown();
        return;
    }
    // A listener of the value message may release the control.
    const KeepAlive alive(this);
    mValue = value;
    SetValueKnown();
    UI_Invalidate();
    SendValueChangedMessage();
}

void UI_StarRating::SetNumberStars(std::uint64_t count)
{
    if (count > kMaxStars)
        return;
    mNumberStars = count;
    mRowWidth = CalculateRowWidth();
    UI_Invalidate();
}

void UI_StarRating::SetNumberPoints(std::uint64_t count)
{
    if (count < kMinPoints || count > kMaxPoints)
        return;
    mNumberPoints = count;
    UI_Invalidate();
}

void UI_StarRating::SetHorizontalGap(float gap)
{
    // The negation also catches NaN. Infinity passes the first test, and would make the row width
    // infinite.
    if (!(gap >= 0) || !std::isfinite(gap))
        return;
    mHorizontalGap = gap;
    mRowWidth = CalculateRowWidth();
    UI_Invalidate();
}

void UI_StarRating::SetAngle(float degrees)
{
    mAngle = degrees;
    UI_Invalidate();
}

float UI_StarRating::CalculateRowWidth() const
{
    // The row ends half a gap after the last star. With radius 10, gap 7 and five stars that is 27
    // * 5 - 3.5 = 131.5, while the last star ends at 128.
    return (2 * mRadius + mHorizontalGap) * static_cast<float>(mNumberStars) - mHorizontalGap * 0.5f;
}

void UI_StarRating::UI_SetLocalRectF(const RectF& frame)
{
    const KeepAlive alive(this);
    UI_InteractiveControlView::UI_SetLocalRectF(frame);
    // The height is read back from the control after the base class has set the frame. The radii
    // must be in place before CalculateRowWidth uses them.
    const float height = UI_GetLocalRectF().height;
    mRadius = (height - kStarMargin) * 0.5f;
    mInnerRadius = (height - kStarMargin) * kInnerRadiusRatio;
    mRowWidth = CalculateRowWidth();
}

// Drawing

StarRatingParams::StarRatingParams(const UI_StarRating& rating)
    : DrawParameters(&rating),
      numberStars(rating.mNumberStars),
      numberPoints(rating.mNumberPoints),
      horizontalGap(rating.mHorizontalGap),
      radius(rating.mRadius),
      innerRadius(rating.mInnerRadius),
      angle(rating.mAngle),
      value(rating.mValue)
{}

// Leaves both radii as they are. Draw paints nothing unless the radius is above 0.
void StarRatingParams::SetDefaults()
{
    numberStars = 5;
    numberPoints = 5;
    horizontalGap = 7;
    // Five points lie 72 degrees apart, so starting at 54 they also fall on 126, 198, 270 and 342.
    // With y growing downwards, 270 is the tip that stands straight up.
    angle = 54;
    value = 0;
}

void UI_StarRating::CreateStarPath(const PointF& center, float radius, float innerRadius, std::uint64_t points,
                                   float degrees, PathP& path)
{
    // Also keeps a count of 0 away from the division below.
    if (points < kMinPoints)
        return;
    const float step = kTwoPi / static_cast<float>(points);
    const float start = degrees / 180 * kPi;
    const auto at = [&](float r, float angle) { return center + PointF(std::cos(angle), std::sin(angle)) * r; };
    path->MoveTo(at(radius, start));
    // Each round adds the notch half a step back and then the tip. With five points the first
    // round goes to 36 and 72 degrees past the start, and the last tip falls on the first again.
    for (std::uint64_t k = 1; k <= points; ++k) {
        const float angle = static_cast<float>(k) * step + start;
        path->LineTo(at(innerRadius, angle - step / 2));
        path->LineTo(at(radius, angle));
    }
    path->ClosePath();
}

void UI_StarRating::Draw(const StarRatingParams& params, Limner* limner)
{
    // A control lower than two pixels has a negative radius, and NaN fails the comparison as well;
    // neither is drawn.
    if (!(params.radius > 0) || !std::isfinite(params.radius))
        return;
    const SupplierInterface* supplier = limner->GetSupplier();
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState outer(surface, AntiAliasPolicy::AntiAliased);

    PenP pen(supplier, GetColor(kStarOutline), 1);
    pen->SetWidth(kOutlineWidth);
    const float radius = params.radius;
    // The star is two pixels smaller than the height, so one pixel down centres it: at height 22
    // the centre is at y 11.
    const PointF center(radius, radius + 1);
    PathP path(supplier);
    CreateStarPath(center, radius, params.innerRadius, params.numberPoints, params.angle, path);
    const auto step = MatrixF::Translation(2 * radius + params.horizontalGap, 0);

    // The shading runs across the first star; the step transform carries it along to the others.
    const PointF from = center + PointF(std::cos(kShadingAngle), std::sin(kShadingAngle)) * radius;
    const PointF to(2 * radius - from.x, 2 * radius - from.y);
    const StarFill filled(supplier, from, to, kStarFilledTop, kStarFilledBottom);
    const StarFill empty(supplier, from, to, kStarEmptyTop, kStarEmptyBottom);
    {
        // Takes back the shifts made in the loop, so the focus frame below starts at the first
        // star again.
        const ScSurfaceState row(surface);
        // Star i is filled when the value is at least i + 1. A value of 3.5 fills stars 0 to 2;
        // there are no half stars.
        for (std::uint64_t i = 0; i < params.numberStars; ++i) {
            (params.value - 1.0 >= static_cast<double>(i) ? filled : empty).Fill(surface, path);
            surface.StrokePath(pen, path);
            surface.Transform(step);
        }
    }

    if (params.IsFocused()) {
        const ScSurfaceState focus(surface);
        RectF frame = params.GetRectF();
        // The same sum as in CalculateRowWidth, taken from the parameters. The two must stay
        // alike, or the focus ring and the clickable width differ.
        frame.width =
            (2 * radius + params.horizontalGap) * static_cast<float>(params.numberStars) - params.horizontalGap * 0.5f;
        utils::DrawOutline(limner, frame, GetColor(kColorFocusRing), 0, utils::kNoCorners, 1);
    }
}

void UI_StarRating::UI_Draw(Limner* limner) const
{
    Draw(StarRatingParams(*this), limner);
}

// Input

double UI_StarRating::StarAt(float x) const
{
    // The first third of the first star means 0. After that the borders lie in the middle of the
    // gaps: with radius 10 and gap 7, x up to 6.67 gives 0, x 7 gives 1, and 2 begins at 23.5.
    if (x <= 2 * mRadius / 3)
        return 0;
    return std::floor((x - mRadius) / (2 * mRadius + mHorizontalGap) + 0.5) + 1;
}

bool UI_StarRating::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (IsDisabled())
        return true;
    const KeepAlive alive(this);
    SendHover(event);
    if (!event.IsAction(MouseEvent::Action::ButtonDown) || event.GetPosition().x > mRowWidth)
        return false;

    UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
    const double star = StarAt(event.GetPosition().x);
    // A click on the star that is already the value clears the rating.
    SetValue(star == mValue ? 0 : star);
    return true;
}

bool UI_StarRating::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    // Caps Lock does not count as a modifier here; with another one held the key is left
    // unhandled.
    if (IsDisabled() || event.GetModKey().Without(kCapsLockKey) || !event.IsActionKeyDown())
        return false;
    const KeyboardCode code = event.GetCode();
    // A step or digit out of range still counts as handled: Left at 0 asks for -1 and 7 may exceed
    // the star count, and SetValue drops both.
    if (code == Key::Left)
        SetValue(mValue - 1);
    else if (code == Key::Right)
        SetValue(mValue + 1);
    else if (IsMainKeyboardDigit(code))
        SetValue(code.GetCharacter() - L'0');
    else
        return false;
    return true;
}

} // namespace qelui::controls
