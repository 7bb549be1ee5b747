/*
 * Paints two colours one above the other, the new over the initial, inside a theme-coloured frame,
 * and turns a press into a pick. The stored colours stay as they were given; clamping, colour
 * management and dimming work on copies at each draw. A press goes to the model and its host
 * through PickToHost, not into the view's own colours.
 */
#include <qelui/sharedviews/colorpicker/ColorPickerChipView.h>

#include "PickToHost.h"

#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/UI_Color.h>
#include <qelui/ui/input/MouseEvent.h>

#include <algorithm>
#include <cmath>

namespace qelui::sharedui {

using namespace limner;
using namespace ui;

namespace {

constexpr float kDisabledAlpha = 0.25f;
constexpr float kFramePenWidth = 2.0f;
constexpr float kHalf = 0.5f;

ColorRGBA Clamped(ColorRGBA color)
{
    // NaN needs its own test, because std::clamp would hand it back unchanged.
    for (float* channel : {&color.red, &color.green, &color.blue, &color.alpha})
        *channel = std::isnan(*channel) ? 0.0f : std::clamp(*channel, 0.0f, 1.0f);
    return color;
}

} // namespace

ColorPickerChipView::ColorPickerChipView() = default;

ColorPickerChipView::~ColorPickerChipView() = default;

void ColorPickerChipView::SetColor(const ColorRGBA& color)
{
    mNewColor = color;
    UI_Invalidate();
}

void ColorPickerChipView::UI_Draw(Limner* limner) const
{
    ColorRGBA newColor = Clamped(mNewColor), initColor = Clamped(mInitColor);
    if (mColorManage && *mColorManage) {
        (*mColorManage)(newColor);
        (*mColorManage)(initColor);
    }
    const float alpha = UI_IsEnabled() ? 1.0f : kDisabledAlpha;
    // This replaces the colours' own alpha, so a translucent colour still shows at full strength
    // in an enabled view.
    newColor.alpha = initColor.alpha = alpha;

    const SupplierInterface* const supplier = limner->GetSupplier();
    SurfaceInterface* const surface = limner->GetSurface();
    const float width = float(mWidth), height = float(mHeight);
    const auto fill = [&](const ColorRGBA& color, float top) {
        const PathP half(supplier);
        half->AddRect(RectF(mMargin, top, width, height * kHalf));
        surface->FillPath(BrushP(supplier, color), half, FillType::Winding);
    };
    fill(newColor, mMargin);
    // With margin 4 and height 40 the new colour fills 4 to 24 and the initial one 24 to 44.
    fill(initColor, mMargin + float(mHeight / 2));

    ColorRGBA frameColor = GetThemeColor(kColorButtonOutline);
    frameColor.alpha *= alpha;
    const PathP frame(supplier);
    frame->AddRect(RectF(mMargin - 1, mMargin - 1, width + mMargin, height + mMargin));
    surface->StrokePath(PenP(supplier, frameColor, kFramePenWidth), frame);
}

bool ColorPickerChipView::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (target != this || !event.IsAction(MouseEvent::Action::ButtonDown))
        return false;
    // The model gets the point without the margin: a press at (10, 30) with margin 4 arrives as
    // (6, 26).
    const PointF point(event.GetPosition().x - mMargin, event.GetPosition().y - mMargin);
    PickToHost(
        *this, [&](ColorPickerModel& model) { model.SetChipViewCoords(point); }, &ColorPickerModelHost::ChipPressed);
    return true;
}

} // namespace qelui::sharedui
