/*
 * Shows one colour in an optional frame and reports a click to the change listeners. Drawing works
 * from the outside in, each layer covering all but a thin edge of the one before. A click is a
 * left press and then a left release, joined by a flag that the swatches of the process share.
 */
#include <qelui/controls/pickers/UI_Swatch.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/drawing/color/ColorManagement.h>
#include <qelui/drawing/limner/Limner.h>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr float kFrameWidth = 1;
constexpr ColorRGBA kInsetColor{1, 1, 1};
constexpr float kDisabledOpacity = 0.5f;

bool sSwatchPressed = false;

// Returns a new colour at half opacity and leaves the stored one as it was.
AbstractColorPtr Faded(const AbstractColor& color)
{
    return MakeRef<UnManagedRGBA>(color.Convert(ColorDestinationProfile()).WithAlpha(kDisabledOpacity));
}

} // namespace

void UI_Swatch::SetValue(AbstractColorPtr color)
{
    const KeepAlive alive(this);
    SetValueKnown();
    SetAndInvalidate(mColor, color);
}

void UI_Swatch::UI_Draw(Limner* limner) const
{
    const ScSurfaceState state(limner->GetSurface());
    RectF room = UI_GetLocalRectF();
    // Fills the whole room and then shrinks it. A 20 pixel swatch with border and inset gets fills
    // of 20, 18 and at last 16 pixels for the colour.
    const auto paintFrame = [&](const ColorRGBA& color) {
        limner->GetSurface()->PaintRect(color, room);
        room.Inset(kFrameWidth);
    };

    if (mDisplayBorder) {
        const UI_Color border = mBorderState == BorderState::Highlighted ? kColorFocusRing : kColorFrame;
        paintFrame(GetThemeColor(UI_GetColorFromChangeMap(border, &GetColorChangeMap())));
        if (mDisplayInset)
            paintFrame(kInsetColor);
    }
    if (mColor)
        PaintColorManagedRect(*limner, room, UI_LocalToGlobal(Point32()), IsEnabled() ? mColor : Faded(*mColor));
}

bool UI_Swatch::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (IsDisabled())
        return false;
    const KeepAlive alive(this);
    SendHover(event);

    if (event.IsPress(MouseButton::Left)) {
        sSwatchPressed = true;
        return true;
    }
    // Reading the flag also clears it, so a release without a press before it sends nothing.
    if (event.IsRelease(MouseButton::Left) && std::exchange(sSwatchPressed, false)) {
        UI_ControlChangedMessage message(*this);
        SendToChangeListeners(&message);
        return true;
    }
    return false;
}

bool UI_Swatch::UI_DoCursor(UI_Node* target, const PointF& point, ModKeys modKeys)
{
    if (mCursor == kNoCursor || IsDisabled() || target != this)
        return false;
    ShowControlCursor(mCursor);
    return true;
}

} // namespace qelui::controls
