/*
 * Draws a round dial and changes its value by dragging or with the arrow keys. Both inputs go
 * through SetValue, which holds the value within the limits before UI_AnglePicker gets it. For
 * painting, UI_Draw collects the current state and hands it to Draw, which works from its
 * arguments alone, in unit-square coordinates, and layers bezel, body, cap and pointer from back
 * to front.
 */
#include <qelui/controls/pickers/UI_Knob.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/pickers/PickerColors.h>

#include "DialDrawing.h"

namespace qelui::controls {

using namespace dial;
using namespace ui;

namespace {

// Lower than the middle by 0.05: the bezel reaches from 0.07 to 1.03 and so shows mostly below the
// body.
constexpr PointF kBezelCentre{0.5f, 0.55f};
constexpr float kBezelRadius = 0.48f;
constexpr PointF kBezelShadeFrom{0.5f, 0};
constexpr PointF kBezelShadeTo{0.5f, 1.1f};
constexpr float kBodyRadius = 0.45f;
// These ends fit a body of radius 0.45 round 0.5. The cap is shaded between the same points, so
// with its radius of 0.3 it shows just the stretch from 0.2 to 0.8, without the end colours.
constexpr PointF kBodyShadeFrom{0.5f, 0.05f};
constexpr PointF kBodyShadeTo{0.5f, 0.95f};
constexpr float kCapRadius = 0.3f;
constexpr float kDotRadius = 0.03f;
constexpr float kPointerLength = 0.4f;
constexpr float kUnknownRadius = 0.3f;
/// Value 0 points straight up.
constexpr double kUpward = 90;

/// The knob's colours: mapped, and faded while it is disabled, but for the focus ring.
class KnobColors {
public:
    KnobColors(ControlState state, const ColorChangeMap* changes) : mChanges(changes), mFade(DisabledFade(state)) {}

    limner::ColorRGBA operator()(UI_Color id) const { return Faded(GetMappedColor(id, mChanges), mFade); }

private:
    const ColorChangeMap* mChanges;
    float mFade;
};

/// Fills a circle with a gradient from top to bottom, or with the mean of its colours where the supplier does not
/// shade.
void ShadeCircle(const ScUnitSquare& square, const limner::PathP& circle, const PointF& from, const PointF& to,
                 const limner::ColorRGBA& top, const limner::ColorRGBA& bottom)
{
    if (!square.GetSupplier()->GetShadersEnabled()) {
        constexpr float kMean = 0.5f;
        square.Fill(circle,
                    {top.red + (bottom.red - top.red) * kMean, top.green + (bottom.green - top.green) * kMean,
                     top.blue + (bottom.blue - top.blue) * kMean, top.alpha + (bottom.alpha - top.alpha) * kMean});
        return;
    }
    square.GetSurface().ShadePath(limner::LinearShaderP(square.GetSupplier(), from, to, top, bottom), circle,
                                  limner::FillType::Winding);
}

} // namespace

UI_Knob::UI_Knob()
{
    UI_SetNodeID("UI_Knob");
    // A drag counts from the value at its start, so the press itself must not change the value.
    SetPressSetsValue(false);
}

UI_Knob::~UI_Knob() = default;

void UI_Knob::SetValue(double value)
{
    // The limits may come in either order: with a minimum of 100 and a maximum of -100, 150
    // becomes 100. Equal limits pin the value to that one number.
    if (mMaxValue > mMinValue)
        value = mMinValue > value ? mMinValue : value > mMaxValue ? mMaxValue : value;
    else
        value = mMaxValue > value ? mMaxValue : value > mMinValue ? mMinValue : value;
    UI_AnglePicker::SetValue(value);
}

void UI_Knob::DoScrub(const PointF& current, const PointF&, const PointF& initial, double startValue, ModKeys modKeys)
{
    // Measured from where the drag began, not from the last position, so going back there gives
    // startValue again, even after a stop at a limit. y grows downwards, hence the minus below: 10
    // right and 5 up make 15 steps.
    const PointF offset = current - initial;
    // Right and up turn it up.
    SetValue(startValue + double(offset.x - offset.y) * GetStep(modKeys));
}

bool UI_Knob::UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent& event)
{
    if (IsDisabled() || !event.IsActionKeyDown() || !GetAllowIncAdjustments())
        return false;
    int direction = 0;
    if (event.CompareCode(Key::Up) || event.CompareCode(Key::Right))
        direction = +1;
    else if (event.CompareCode(Key::Down) || event.CompareCode(Key::Left))
        direction = -1;
    else
        return false;

    // Created before change and so released after it, which keeps this alive for the end of the
    // interactive change too.
    const KeepAlive alive(this);
    SetValue(GetValue() + direction * GetStep(event.GetModKey()));
    FinishedUserChange();
    ScBeginAndEndInteractiveChange change(this);
    ContinueInteractiveChange(event.GetModKey());
    change.Finish();
    return true;
}

bool UI_Knob::UI_DoCursor(UI_Node* target, const PointF& point, ModKeys)
{
    if (IsDisabled() || target != this || !UI_GetLocalRectF().Contains(point))
        return false;
    ShowControlCursor(utility::kCursorScrub);
    return true;
}

void UI_Knob::UI_Draw(limner::Limner* limner) const
{
    // In the dial's rectangle, which the hit test also uses.
    Draw(GetDrawnState(), IsValueUnknown(), GetValue(), GetDefaultAppearance(), GetDrawnStrokeSize(), GetDialRect(),
         GetDrawnContentOffset(), limner, &GetColorChangeMap(), /*withIndicator=*/true);
    UI_Node::UI_Draw(limner);
}

void UI_Knob::Draw(ControlState state, bool valueUnknown, double value, bool, float, const RectF& rect, const PointF&,
                   limner::Limner* limner, const ColorChangeMap* colorChangeMap, bool withIndicator)
{
    const ScUnitSquare square(limner, rect);
    if (!square.IsReady())
        return;
    const KnobColors color(state, colorChangeMap);
    const bool rollover = state.Test(kControlRollover);

    ShadeCircle(square, square.Circle(kBezelCentre, kBezelRadius), kBezelShadeFrom, kBezelShadeTo, color(kKnobBezelTop),
                color(kKnobBezelBottom));
    // Has the bezel's radius of 0.48 but the body's centre, so the body, drawn later with 0.45,
    // leaves it visible.
    if (state.Test(kControlFocused) && !state.Test(kControlDisabled))
        square.Stroke(square.Circle(kCentre, kBezelRadius), GetMappedColor(kColorFocusRing, colorChangeMap));

    const limner::PathP body = square.Circle(kCentre, kBodyRadius);
    ShadeCircle(square, body, kBodyShadeFrom, kBodyShadeTo, color(kKnobBodyTop), color(kKnobBodyBottom));
    square.Stroke(body, color(kKnobBodyOutline));
    ShadeCircle(square, square.Circle(kCentre, kCapRadius), kBodyShadeFrom, kBodyShadeTo,
                color(rollover ? kKnobCapRolloverTop : kKnobCapTop),
                color(rollover ? kKnobCapRolloverBottom : kKnobCapBottom));
    // Without the indicator the picture ends with the cap, a bare face that shows no value.
    if (!withIndicator)
        return;
    square.Fill(square.Circle(kCentre, kDotRadius), color(kKnobCentreDot));
    // The value is used as an angle in degrees, so values a full turn apart, such as 30 and 390,
    // look the same.
    if (valueUnknown)
        square.StrokeUnknown(kUnknownRadius, color(kKnobUnknown));
    else
        square.Stroke(square.Line(kCentre, PointAt(value - kUpward, kPointerLength)), color(kKnobPointer));
}

} // namespace qelui::controls
