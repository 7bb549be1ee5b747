/*
 * Holds what the colour picker's field views share, and the input capture that runs a drag on
 * them. The view keeps its colour as both RGB and HSB and recomputes its marker whenever colour or
 * mode changes. A left press starts a capture, which turns mouse moves and arrow keys into field
 * points; PickFieldPoint passes these to the host's model. The capture brackets its picks with the
 * view's begin call and either its finish or its cancel calls.
 */
#include <qelui/sharedviews/colorpicker/ColorPickerCaptures.h>

#include "PickToHost.h"

#include <qelui/drawing/limner/SupplierInterface.h>
#include <qelui/drawing/theme/UI_Color.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <cmath>

namespace qelui::sharedui {

using namespace limner;
using namespace ui;

namespace {

constexpr float kDisabledAlpha = 0.25f;
constexpr int kBytesPerPixel = 4;
constexpr float kCellStep = 1.0f;
constexpr float kShiftStep = 10.0f;
constexpr float kControlStep = 0.1f;

double ClampUnit(double value)
{
    // NaN becomes 0 here, since std::clamp would let it through.
    return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
}

} // namespace

// The view

ColorPickerFieldView::ColorPickerFieldView(int width, int height, float margin)
    : mPixels(static_cast<std::size_t>(width) * height), mWidth(width), mHeight(height), mMargin(margin)
{}

ColorPickerFieldView::~ColorPickerFieldView() = default;

void ColorPickerFieldView::SetMode(TamixColorPickerMode mode)
{
    mMode = mode;
    ColorChanged();
}

void ColorPickerFieldView::SetColorRGB(const ColorRGBA& color)
{
    // HSB is computed from the colour as passed in, while the stored RGB is cut to 0 to 1: a red
    // of 1.5 is kept as 1.
    RGBtoHSB<double>(color, mColor.hue, mColor.saturation, mColor.brightness, /*markUndefinedHue=*/false);
    mColor.red = ClampUnit(color.red);
    mColor.green = ClampUnit(color.green);
    mColor.blue = ClampUnit(color.blue);
    ColorChanged();
}

void ColorPickerFieldView::SetColorHSB(double hue, double saturation, double brightness)
{
    mColor.hue = hue;
    mColor.saturation = saturation;
    mColor.brightness = brightness;
    // Without saturation the hue has no effect on the colour, so 0 goes into the conversion.
    // mColor.hue still keeps the given value: hue 200 at saturation 0 stays 200, and is there
    // again when the saturation rises.
    const ColorRGBA color = HSBtoRGB<double>(saturation == 0 ? 0 : hue, saturation, brightness, 1.0f);
    mColor.red = color.red;
    mColor.green = color.green;
    mColor.blue = color.blue;
    ColorChanged();
}

double ColorPickerFieldView::GetChannelFraction(ColorChannel channel) const
{
    switch (channel) {
    case ColorChannel::Hue:
        // Hue is the one channel not stored as 0 to 1, so it is divided by its range.
        return mColor.hue / GetChannelRange(channel);
    case ColorChannel::Saturation:
        return mColor.saturation;
    case ColorChannel::Brightness:
        return mColor.brightness;
    case ColorChannel::Red:
        return mColor.red;
    case ColorChannel::Green:
        return mColor.green;
    case ColorChannel::Blue:
        break;
    }
    return mColor.blue;
}

void ColorPickerFieldView::ColorChanged()
{
    // The marker must be current before the redraw, and a drag takes its starting point from it
    // too.
    mMarker = ComputeMarker();
    UI_Invalidate();
}

bool ColorPickerFieldView::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (target != this || !event.IsPress(MouseButton::Left))
        return false;
    UI_NodeManager::Get()->BeginInputCapture(MakeCapture(event));
    return true;
}

PixelLayout ColorPickerFieldView::ChooseLayout(const SupplierInterface* supplier)
{
    return supplier && supplier->SupportsPixelLayoutARGB() ? PixelLayout::ARGB : PixelLayout::BGRA;
}

// The caller passes true for rendered only when it has just refilled mPixels. Colour management
// changes the pixels in place, so with false they go out as the last call left them.
BufferImageP ColorPickerFieldView::FinishRendering(const SupplierInterface* supplier, PixelLayout layout,
                                                   bool rendered) const
{
    // Never twice over the same pixels; an empty function counts as none.
    if (rendered && mColorManage && *mColorManage)
        (*mColorManage)(mPixels.data(), layout, mWidth, mHeight, mWidth* kBytesPerPixel);
    // The row stride has no padding: a field 256 wide has rows of 1024 bytes.
    return BufferImageP(supplier, static_cast<unsigned>(mWidth), static_cast<unsigned>(mHeight),
                        mWidth * kBytesPerPixel, layout, mPixels.data(), nullptr);
}

float ColorPickerFieldView::GetDrawAlpha() const
{
    return UI_IsEnabled() ? 1.0f : kDisabledAlpha;
}

ColorRGBA ColorPickerFieldView::GetFrameColor() const
{
    ColorRGBA color = GetThemeColor(kColorButtonOutline);
    // The theme's own alpha is scaled, not replaced: 0.8 becomes 0.2 in a disabled view.
    color.alpha *= GetDrawAlpha();
    return color;
}

PointF ColorPickerFieldView::ClampMarker(float x, float y)
{
    const auto clamp = [](float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, kLastFieldCell); };
    return {clamp(x), clamp(y)};
}

// The drag

ColorPickerFieldCapture::ColorPickerFieldCapture(ColorPickerFieldView* view, const MouseEvent& press,
                                                 bool picksHorizontally)
    : InputCapture(view, press), mPicksHorizontally(picksHorizontally)
{}

ColorPickerFieldView* ColorPickerFieldCapture::GetFieldView() const
{
    return utility::CheckedDynamicCast<ColorPickerFieldView>(GetNode().get());
}

void ColorPickerFieldCapture::Begin()
{
    ColorPickerFieldView* const view = GetFieldView();
    const PointF marker = view->GetMarker();
    // The start point is in field coordinates, without the margin, as PickFieldPoint expects on a
    // cancel. A view that picks only vertically has no use for x, so it is 0.
    mStartPoint = mPicksHorizontally ? marker : PointF(0, marker.y);
    // Arrow keys before the first move go from the marker, not from the view's corner.
    mCurrentPoint = {mStartPoint.x + view->GetMargin(), mStartPoint.y + view->GetMargin()};
    // Noted at the start so that Pick can tell a view that lost its host during the drag from one
    // that never had one.
    mHadHost = FindModelHost(*view) != nullptr;
    view->BeginInteractiveChange();
}

bool ColorPickerFieldCapture::DoMouseEvent(const MouseEvent& event)
{
    if (event.IsAction(MouseEvent::Action::Hover))
        return true;
    const bool release = event.IsAction(MouseEvent::Action::ButtonUp);
    if (!release && !event.IsAction(MouseEvent::Action::Move))
        return false;

    const PointF position = event.GetPosition(), previous = GetPreviousMouseEvent().GetPosition();
    const bool moved = position.y != previous.y || (mPicksHorizontally && position.x != previous.x);
    // A press released on the spot has no move, so the release itself picks. Once the mouse has
    // picked, a release at the last position adds nothing. Sideways movement alone does not count
    // in a vertical view.
    if (moved || (release && !mAppliedByMouse)) {
        mAppliedByMouse = true;
        Pick(position, event.GetModKey(), /*continues=*/true);
    }
    return !release;
}

bool ColorPickerFieldCapture::DoKeyboardEvent(const KeyboardEvent& event)
{
    if (!event.IsActionKeyDown())
        return false;
    const KeyboardCode code = event.GetCode();
    const PointF direction = code == Key::Left    ? PointF(-1, 0)
                             : code == Key::Right ? PointF(1, 0)
                             : code == Key::Up    ? PointF(0, -1)
                             : code == Key::Down  ? PointF(0, 1)
                                                  : PointF();
    if (direction == PointF())
        return false;
    // A vertical view leaves Left and Right unhandled.
    if (direction.x != 0 && !mPicksHorizontally)
        return false;
    const ModKeys modKeys = event.GetModKey();
    // Shift is tested first, so Shift with Control steps by 10, not 0.1.
    const float step = modKeys.Test(kShiftKey) ? kShiftStep : modKeys.Test(kControlKey) ? kControlStep : kCellStep;
    // Steps start from the last picked point, not from the mouse pointer, so repeated keys add up.
    Pick({mCurrentPoint.x + direction.x * step, mCurrentPoint.y + direction.y * step}, modKeys,
         /*continues=*/false);
    return true;
}

void ColorPickerFieldCapture::Pick(PointF point, ModKeys modKeys, bool continues)
{
    ColorPickerFieldView* const view = GetFieldView();
    if (mHadHost && !FindModelHost(*view))
        return; // Taken out of its picker during the drag, the view has nothing to pick into.
    const RectF local = view->UI_GetLocalRectF();
    const float margin = view->GetMargin();
    // With margin 4 and a view 264 wide, x is held to 4 to 259, which gives field cells 0 to 255.
    // The view must be wider than twice its margin, since std::clamp needs its lower bound no
    // greater than its upper one.
    if (mPicksHorizontally)
        point.x = std::clamp(point.x, local.x + margin, local.Right() - margin - 1);
    point.y = std::clamp(point.y, local.y + margin, local.Bottom() - margin - 1);
    // The clamped point is kept, so keys pressed against an edge build up no overshoot: at 259
    // Right stays there, and the next Left goes to 258.
    mCurrentPoint = point;
    const PointF field =
        mPicksHorizontally ? PointF(point.x - margin, point.y - margin) : PointF(point.x, point.y - margin);
    view->PickFieldPoint(field);
    // Set for keys and mouse alike, unlike mAppliedByMouse, because a cancel has to undo both.
    mAppliedAny = true;
    if (continues)
        view->ContinueInteractiveChange(modKeys);
}

void ColorPickerFieldCapture::End()
{
    ColorPickerFieldView* const view = GetFieldView();
    if (HasBeenCancelled()) {
        // A cancel takes back what arrow keys picked as well as what the mouse did.
        if (mAppliedAny && FindModelHost(*view)) {
            // This bypasses Pick, which would subtract the margin a second time.
            view->PickFieldPoint(mStartPoint);
            view->ContinueInteractiveChange();
        }
        // Called even if nothing was picked, because Begin has already opened the change.
        view->CancelInteractiveChange();
    } else {
        view->FinishInteractiveChange();
        view->FinishedUserChange();
    }
}

void ColorPickerFieldView::PickFieldPoint(const PointF& point)
{
    // The point goes into the model that PickToHost supplies; the view's own mColor is not written
    // here.
    PickToHost(*this, [&](ColorPickerModel& model) { StoreFieldPoint(model, point); });
}

} // namespace qelui::sharedui
