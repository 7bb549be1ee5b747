/*
 * Draws a triangle that points right or down and turns it step by step after a click. The click
 * does not report the change at once: it records the start time and installs a timer, whose ticks
 * redraw the button until the duration is over. FinishTwirl then sends the message that was held
 * back. The angle is worked out from the clock at each draw, so a late or lost tick skips steps
 * but does not lengthen the turn.
 */
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>

#include "BareToggle.h"

#include <qelui/controls/base/PictureDrawing.h>
#include <qelui/controls/buttons/ButtonColors.h>

#include <array>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr long kSize = DrawTrianglePicture::kSize;
constexpr int kTwirlFrames = DrawTrianglePicture::kTwirlFrames;
constexpr float kTwirlDegrees = 90;

using Triangle = std::array<PointF, 3>;
constexpr Triangle kPointingRight{{{4, 3}, {10, 7}, {4, 11}}};
// Not an exact quarter turn of the other shape: turning that one about (7, 7) puts its tip at (7,
// 10), while this one has it at (7, 11).
constexpr Triangle kPointingDown{{{3, 5}, {11, 5}, {7, 11}}};

// Turns elapsed time into whole steps, rounding down. If there were 5 frames in 0.5 seconds, a
// time of 0.25 would give floor(2.5) = 2 steps, or 36 degrees. The result stays below 90, since
// the full turn is the other resting shape. A time outside the duration gives 0.
float TwirledDegrees(double time, double duration)
{
    const bool twirling = time >= 0 && time < duration;
    return twirling ? static_cast<float>(FloorToInt(time / duration * kTwirlFrames)) * kTwirlDegrees / kTwirlFrames : 0;
}

// Disabled comes first, then focus. Without focus the label colours apply; with it the focus
// colour does, in full under the mouse and otherwise faded.
ColorRGBA TriangleColor(ControlState state, const Theme& theme)
{
    if (state.Test(kControlDisabled))
        return theme.GetColor(kColorLabelDisabled);
    const bool rollover = state.Test(kControlRollover);
    if (!state.Test(kControlFocused))
        return theme.GetColor(rollover ? kColorLabelRollover : kColorLabel);
    const ColorRGBA& focus = theme.GetColor(kColorFocusRing);
    // Only the alpha of kDisclosureFocusOpacity is used; its other channels have no effect.
    return rollover ? focus : focus.WithAlpha(theme.GetColor(kDisclosureFocusOpacity).alpha);
}

} // namespace

UI_DisclosureTriangleButton::UI_DisclosureTriangleButton() : mTwirlTimerID(UI_NodeManager::Get()->GetUniqueTimerID())
{
    UI_SetNodeID("UI_DisclosureTriangleButton");
    SetImageSupplyFunction(
        MakeListener<UI_PictureSupplyMessage>([this](auto* request) { GetPictureButtonImage(request); }));
    MakeBareToggle(*this);
}

// The twirl

void UI_DisclosureTriangleButton::SendButtonChangedMessage(ModKeys modKeys)
{
    // The message goes out when the turn ends, by which time the keys may have been released, so
    // their state at the click is kept.
    mPendingModKeys = modKeys;
    // Without a parent recipient there is no animation, and the message goes out at once.
    if (!UI_GetParentEventRecipientNode()) {
        FinishTwirl();
        return;
    }
    mTwirlStart = utility::CurrentTime();
    InstallTwirlTimer();
}

void UI_DisclosureTriangleButton::InstallTwirlTimer()
{
    // One tick for each step: 5 frames in 0.5 seconds would tick every 0.1 seconds.
    UI_InstallTimer(static_cast<float>(mTwirlDuration / kTwirlFrames), mTwirlTimerID);
}

void UI_DisclosureTriangleButton::UI_NodeChanged(NodeChange change)
{
    UI_PictureTextButton::UI_NodeChanged(change);
    // A new parent has cost the button its timers.
    if (change == NodeChange::Parent && mTwirlStart.IsValid())
        InstallTwirlTimer();
}

// Gives the seconds since the click, or kNoTwirl both when no turn runs and when its time is up.
// In the second case mTwirlStart stays valid until the next tick calls FinishTwirl. The timer
// handler tells the two results apart by sign, so kNoTwirl must be negative.
double UI_DisclosureTriangleButton::GetAnimationTime() const
{
    if (!mTwirlStart.IsValid())
        return kNoTwirl;
    const double elapsed = utility::CurrentTime() - mTwirlStart;
    return elapsed < mTwirlDuration ? elapsed : kNoTwirl;
}

bool UI_DisclosureTriangleButton::UI_DoTimerNotify(long id)
{
    if (id != mTwirlTimerID)
        return UI_PictureTextButton::UI_DoTimerNotify(id);
    if (GetAnimationTime() >= 0) {
        UI_Invalidate();
        UI_UpdateNow();
    } else {
        FinishTwirl();
    }
    return true;
}

void UI_DisclosureTriangleButton::FinishTwirl()
{
    // Before the send: a listener may start the next twirl, or run a message loop.
    mTwirlStart = {};
    UI_RemoveTimer(mTwirlTimerID);
    UI_Invalidate();
    UI_PictureTextButton::SendButtonChangedMessage(mPendingModKeys);
}

// The picture

Rect32 UI_DisclosureTriangleButton::GetImageRect() const
{
    return {0, 0, kSize, kSize};
}

// Supplies an image of the right size for layout; the visible triangle comes from DrawPicture. The
// image is made once and stays owned by the button, as the request gets a bare pointer. Without a
// supplier it remains null, and the next request tries again.
void UI_DisclosureTriangleButton::GetPictureButtonImage(UI_PictureSupplyMessage* request)
{
    if (const SupplierInterface* const supplier = UI_GetDrawSupplier(); supplier && !mPictureImage) {
        mPictureSurface.ResetFromSupplier(supplier, kSize, kSize, /*forScreen=*/true);
        mPictureImage = mPictureSurface->GetSurfaceImage();
    }
    request->SetImage(mPictureImage.get());
}

void UI_DisclosureTriangleButton::DrawPicture(const DrawPictureTextButtonParameters& parameters, Limner* limner) const
{
    // Declared before the face that refers to it, so that it is destroyed after it.
    const DrawTrianglePicture triangle(limner->GetSupplier(), parameters.GetScale(), IsButtonCaptured(),
                                       GetAnimationTime(), mTwirlDuration, GetValue() == ButtonValue::On);
    const ScButtonFace face(parameters, triangle);
    UI_Button::Draw(parameters, limner);
}

DrawTrianglePicture::DrawTrianglePicture(const SupplierInterface* supplier, const PointF& scale, bool pressed,
                                         double animationTime, double twirlDuration, bool open)
    : mSupplier(supplier), mScale(scale), mDegrees(TwirledDegrees(animationTime, twirlDuration)), mOpen(open)
{}

void DrawTrianglePicture::DrawFace(ControlState state, const RectF& rect, const PointF& offset, Limner* limner,
                                   const ThemePtr& theme, const ColorChangeMap* colorChanges) const
{
    if (!IsVisibleScale(mScale))
        return;
    constexpr float kHalfSize = kSize / 2.0f;
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState surfaceState(surface, AntiAliasPolicy::HighQuality);
    // Centres the picture vertically only; its x comes from the offset. With the rectangle's
    // centre at y = 10 and a scaled half size of 7, the top lies at 3.
    TransformForPicture(surface, offset + PointF(0, rect.Center().y - kHalfSize * mScale.y), mScale);
    // The turn starts from the resting shape of the current value and heads for the other one, so
    // an open triangle turns the opposite way.
    if (mDegrees != 0)
        surface.Transform(MatrixF::Rotation(mOpen ? -mDegrees : mDegrees, {kHalfSize, kHalfSize}));

    const SupplierInterface* const supplier = mSupplier ? mSupplier : limner->GetSupplier();
    const auto& [first, second, third] = mOpen ? kPointingDown : kPointingRight;
    PathP path(supplier);
    path->MoveTo(first);
    // Ends at the first corner again, which closes the outline without ClosePath.
    for (const PointF& corner : {second, third, first})
        path->LineTo(corner);
    surface.FillPath(BrushP(supplier, TriangleColor(state, *theme)), path);
}

} // namespace qelui::controls
