/*
 * Draws the picker's two-channel square with its round marker, and handles its cursor and drags.
 * Drawing goes through RenderField, which turns mode and colour into a gradient and rewrites the
 * shared pixels only if that gradient or the pixel layout differs from the last one. The
 * remembered gradients, the layout and the pixels therefore have to change together.
 */
#include <qelui/sharedviews/colorpicker/ColorPickerCaptures.h>

#include "FieldRendering.h"

#include <cstring>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

namespace qelui::sharedui {

using namespace limner;
using namespace ui;

namespace {

constexpr float kMarkerRadius = 5.25f;
constexpr float kFullCircle = 360.0f;
constexpr float kMarkerPenWidth = 1.0f;
constexpr float kFramePenWidth = 2.0f;
/// Luma at which the marker turns from white to black.
constexpr double kLightLuma = 0.5;
constexpr double kRedLuma = 0.299, kGreenLuma = 0.587, kBlueLuma = 0.114;

} // namespace

ColorPickerSquareView::ColorPickerSquareView() : ColorPickerFieldView(kFieldCells, kFieldCells, kMargin)
{
    // RenderField compares against these, so kNeverRendered must be a value that no ramp starts
    // with; otherwise the first draw could skip the rendering.
    mLastRGBGradient.fill(kNeverRendered);
    mLastHSBGradient.fill(kNeverRendered);
    SetColorHSB(0, 0, 0);
}

ColorPickerSquareView::~ColorPickerSquareView() = default;

PointF ColorPickerSquareView::ComputeMarker() const
{
    const FieldChannels channels = GetFieldChannels(GetMode());
    return ClampMarker(
        static_cast<float>(GetChannelFraction(channels.squareHorizontal) * kLastFieldCell),
        static_cast<float>(kLastFieldCell - GetChannelFraction(channels.squareVertical) * kLastFieldCell));
}

void ColorPickerSquareView::StoreFieldPoint(ColorPickerModel& model, const PointF& point) const
{
    model.SetSquareViewCoords(point);
}

boost::intrusive_ptr<ColorPickerFieldCapture> ColorPickerSquareView::MakeCapture(const MouseEvent& press)
{
    return MakeRef<ColorPickerSquareCapture>(this, press);
}

// Returns whether the pixels were rewritten. The gradient holds only the slider's channel as a
// variable, so in Red mode a change of green or blue moves the marker but leaves the field as it
// is.
bool ColorPickerSquareView::RenderField(PixelLayout layout) const
{
    const ViewColor& color = GetViewColor();
    // The same gradient has another byte order in another layout, so a change of layout forces a
    // rendering.
    const bool layoutChanged = layout != mLastLayout;
    mLastLayout = layout;
    std::array<int, kGradientValues> rgb{};
    std::array<double, kGradientValues> hsb{};
    if (IsRGBMode(GetMode())) {
        const RGBGradient gradient = MakeSquareRGBGradient(GetMode(), color.red, color.green, color.blue);
        // Flattens three ramps of three numbers into nine plain values; kGradientValues must not
        // be smaller than that.
        std::memcpy(rgb.data(), gradient.data(), sizeof gradient);
        // The RGB and HSB modes share one pixel buffer. Spoiling the other kind's record makes a
        // later return to that kind render again, even with an unchanged gradient.
        mLastHSBGradient[0] = kNeverRendered;
        if (rgb == mLastRGBGradient && !layoutChanged)
            return false;
        mLastRGBGradient = rgb;
        RenderRGBField(GetPixels(), GetFieldWidth(), GetFieldHeight(), gradient, layout);
    } else {
        const HSBGradient gradient = MakeSquareHSBGradient(GetMode(), color.hue, color.saturation, color.brightness);
        std::memcpy(hsb.data(), gradient.data(), sizeof gradient);
        mLastRGBGradient[0] = kNeverRendered;
        if (hsb == mLastHSBGradient && !layoutChanged)
            return false;
        mLastHSBGradient = hsb;
        RenderHSBField(GetPixels(), GetFieldWidth(), GetFieldHeight(), gradient, layout);
    }
    // Counts real renderings only, as both early returns skip it.
    ++mRenderingCount;
    return true;
}

void ColorPickerSquareView::UI_Draw(Limner* limner) const
{
    const SupplierInterface* const supplier = limner->GetSupplier();
    SurfaceInterface* const surface = limner->GetSurface();
    const ScSurfaceState state(surface);
    const float margin = GetMargin(), width = float(GetFieldWidth()), height = float(GetFieldHeight());
    const RectF frame(margin - 1, margin - 1, width + margin, height + margin);
    utils::ClipToRect(frame, limner);
    UI_ClipToSelf(limner);

    const float alpha = GetDrawAlpha();
    const PenP white(supplier, {1, 1, 1, alpha}, kMarkerPenWidth), black(supplier, {0, 0, 0, alpha}, kMarkerPenWidth);

    const PixelLayout layout = ChooseLayout(supplier);
    // RenderField has to run first, since its result tells FinishRendering whether the pixels are
    // new.
    const BufferImageP image = FinishRendering(supplier, layout, /*rendered=*/RenderField(layout));
    surface->DrawImage(*image, PointF(margin, margin), alpha);

    const ViewColor& color = GetViewColor();
    // Green weighs most: pure green has luma 0.587 and gets a black marker, pure red has 0.299 and
    // gets a white one.
    const double luma = kRedLuma * color.red + kGreenLuma * color.green + kBlueLuma * color.blue;
    const PathP marker(supplier);
    const PointF center = GetMarker() + PointF(margin, margin);
    marker->AddArc(center, kMarkerRadius, 0, kFullCircle);
    surface->StrokePath(luma >= kLightLuma ? black : white, marker);

    // Stroked last, so that the outline covers a marker that reaches over the field's edge.
    const PathP outline(supplier);
    outline->AddRect(frame);
    surface->StrokePath(PenP(supplier, GetFrameColor(), kFramePenWidth), outline);
}

bool ColorPickerSquareView::UI_DoCursor(UI_Node* target, const PointF& point, Flags<unsigned char> /*modKeys*/)
{
    // The margin does not count as field. A view no larger than its margins leaves an empty
    // rectangle, which is refused below.
    const RectF field = UI_GetLocalRectF().Deflated(GetMargin(), GetMargin());
    if (!UI_IsEnabled() || target != this || field.IsEmpty() || !field.Contains(point))
        return false;
    controls::ShowControlCursor(utility::kCursorRing);
    return true;
}

// The drag

ColorPickerSquareCapture::ColorPickerSquareCapture(ColorPickerSquareView* view, const MouseEvent& press)
    : ColorPickerFieldCapture(view, press, /*picksHorizontally=*/true)
{}

ColorPickerSquareView* ColorPickerSquareCapture::GetView() const
{
    return utility::CheckedDynamicCast<ColorPickerSquareView>(GetNode().get());
}

// Keeps the ring for the whole drag: when the view refuses, for instance because the pointer has
// left the field, the ring is shown here. Passing the view as its own target satisfies that test
// in UI_DoCursor.
bool ColorPickerSquareCapture::DoCursor(const PointF& position, ModKeys modKeys)
{
    ColorPickerSquareView* const view = GetView();
    if (!view->UI_DoCursor(view, position, modKeys))
        controls::ShowControlCursor(utility::kCursorRing);
    return true;
}

} // namespace qelui::sharedui
