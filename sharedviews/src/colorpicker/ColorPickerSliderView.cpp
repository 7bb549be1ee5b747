/*
 * Draws the picker's one-channel slider and starts the drags on it. The mode picks the channel;
 * its fraction sets the marker's height, with the full value at the top, and the same mode drives
 * the pixels that RenderSliderField writes. Unlike the square, the slider renders its field again
 * on every draw.
 */
#include <qelui/sharedviews/colorpicker/ColorPickerCaptures.h>

#include "FieldRendering.h"

#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

namespace qelui::sharedui {

using namespace limner;
using namespace ui;

namespace {

constexpr float kFramePenWidth = 2.0f;
constexpr float kTrianglePenWidth = 1.75f;
// Both the length of a triangle and half the height of its base, so each is 4 long and 8 high.
constexpr float kTriangleSize = 4.0f;
/// The left triangle's edge, from the view's left; the right one stands this far past the field.
constexpr float kTriangleInset = 1.0f;
constexpr float kRightTriangleGap = 3.0f;

} // namespace

ColorPickerSliderView::ColorPickerSliderView() : ColorPickerFieldView(kWidth, kFieldCells, kMargin)
{
    SetColorHSB(0, 0, 0);
}

ColorPickerSliderView::~ColorPickerSliderView() = default;

PointF ColorPickerSliderView::ComputeMarker() const
{
    const double value = GetChannelFraction(GetFieldChannels(GetMode()).slider);
    // The y axis runs down while the channel grows upwards: a fraction of 0.25 puts the marker
    // three quarters of the way down. RenderSliderField starts its ramps at the top for the same
    // reason.
    return ClampMarker(0, kLastFieldCell - static_cast<float>(value * kLastFieldCell));
}

void ColorPickerSliderView::StoreFieldPoint(ColorPickerModel& model, const PointF& point) const
{
    model.SetSliderViewCoords(point);
}

boost::intrusive_ptr<ColorPickerFieldCapture> ColorPickerSliderView::MakeCapture(const MouseEvent& press)
{
    return MakeRef<ColorPickerSliderCapture>(this, press);
}

void ColorPickerSliderView::UI_Draw(Limner* limner) const
{
    const SupplierInterface* const supplier = limner->GetSupplier();
    SurfaceInterface* const surface = limner->GetSurface();
    const float margin = GetMargin(), width = float(GetFieldWidth()), height = float(GetFieldHeight());
    const ViewColor& color = GetViewColor();
    const PixelLayout layout = ChooseLayout(supplier);
    RenderSliderField(GetPixels(), GetFieldWidth(), GetFieldHeight(), GetMode(),
                      {color.red, color.green, color.blue, color.hue, color.saturation, color.brightness}, layout);
    // The pixels were just rewritten, so this is true on every draw.
    const BufferImageP image = FinishRendering(supplier, layout, /*rendered=*/true);
    surface->DrawImage(*image, PointF(margin, margin), GetDrawAlpha());

    const ScSurfaceState state(surface);
    const ColorRGBA frameColor = GetFrameColor();
    const PathP frame(supplier);
    // The path lies 1 outside the field and the pen is 2 wide, so the stroke ends at the field's
    // edge and covers none of its cells.
    frame->AddRect(RectF(margin - 1, margin - 1, width + 2, height + 2));
    surface->StrokePath(PenP(supplier, frameColor, kFramePenWidth), frame);

    // The marker is in field coordinates, so the margin is added to reach the view's.
    const float y = margin + GetMarker().y, s = kTriangleSize;
    const PathP triangles(supplier);
    triangles->MoveTo(kTriangleInset, y - s);
    triangles->LineTo(kTriangleInset, y + s);
    triangles->LineTo(kTriangleInset + s, y);
    triangles->ClosePath();
    // The base of the right triangle; its tip lies s further left, 3 past the field's right edge,
    // and points at the field.
    const float x0 = width + margin + kRightTriangleGap + s;
    triangles->MoveTo(x0, y + s);
    triangles->LineTo(x0, y - s);
    triangles->LineTo(x0 - s, y);
    triangles->ClosePath();
    surface->StrokePath(PenP(supplier, frameColor, kTrianglePenWidth), triangles);
}

ColorPickerSliderCapture::ColorPickerSliderCapture(ColorPickerSliderView* view, const MouseEvent& press)
    : ColorPickerFieldCapture(view, press, /*picksHorizontally=*/false)
{}

ColorPickerSliderView* ColorPickerSliderCapture::GetView() const
{
    return utility::CheckedDynamicCast<ColorPickerSliderView>(GetNode().get());
}

} // namespace qelui::sharedui
