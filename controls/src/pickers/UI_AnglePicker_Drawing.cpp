#include <qelui/controls/pickers/PickerColors.h>
#include <qelui/controls/pickers/UI_AnglePicker.h>

#include "DialDrawing.h"

namespace qelui::controls {

using namespace dial;

namespace {

constexpr float kFaceRadius = 0.45f;
constexpr float kDotRadius = 0.03f;
/// The shadows of the ring and the dot lie this much down and right.
constexpr PointF kShadowCentre{0.525f, 0.525f};
constexpr float kUnknownRadius = 0.3f;

} // namespace

void UI_AnglePicker::Draw(ControlState state, bool valueUnknown, double screenAngle, bool, float, const RectF& rect,
                          const PointF&, limner::Limner* limner, const ColorChangeMap* colorChangeMap)
{
    const ScUnitSquare square(limner, rect);
    if (!square.IsReady())
        return;
    // A disabled dial fades as the knob does, and does not light up under the pointer.
    const float fade = DisabledFade(state);
    const bool lit = state.Test(kControlRollover) && !state.Test(kControlDisabled);
    const limner::ColorRGBA face =
        Faded(GetMappedColor(lit ? kAngleDialFaceRollover : kAngleDialFace, colorChangeMap), fade);
    const limner::ColorRGBA ring = state.Test(kControlFocused) ? ui::GetColor(ui::kColorFocusRing)
                                                               : Faded(ui::GetColor(ui::kColorButtonOutline), fade);
    const limner::ColorRGBA shadow = Faded(ui::GetColor(kAngleDialShadow), fade);

    square.Fill(square.Circle(kCentre, kFaceRadius), face);
    square.Stroke(square.Circle(kShadowCentre, kFaceRadius), shadow);
    square.Stroke(square.Circle(kCentre, kFaceRadius), ring);
    square.Fill(square.Circle(kShadowCentre, kDotRadius), shadow);
    square.Fill(square.Circle(kCentre, kDotRadius), ring);
    if (valueUnknown) {
        square.StrokeUnknown(kUnknownRadius, Faded(ui::GetColor(kAngleDialUnknown), fade));
    } else {
        // Half a pixel short of the ring.
        const float length = kFaceRadius - square.GetPixel() / 2;
        square.Stroke(square.Line(kCentre, PointAt(screenAngle, length)),
                      Faded(ui::GetColor(ui::kColorButtonOutline), fade));
    }
}

} // namespace qelui::controls
