/*
 * Joins an up and a down button into one control and turns their presses into calls of two
 * handlers. The listeners made in the constructor lead button messages to OnUpButtonChange and
 * OnDownButtonChange, which pass on the Continue messages. When the stepper draws, it first
 * settles whether both buttons show a frame, hands that style to them and then draws as a node.
 * The button supplies its frame settings and lends a DrawStepper as the face that paints the
 * arrow.
 */
#include <qelui/controls/pickers/UI_Stepper.h>

#include <qelui/controls/pickers/StepperColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>

#include <boost/numeric/conversion/cast.hpp>

#include <array>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

using StepperDirection = DrawStepper::StepperDirection;
using StepperStyle = UI_Stepper::StepperStyle;

namespace {

constexpr float kArrowWidth = 6.0f;
constexpr float kArrowHeight = 4.0f;
/// How far the shadow lies below the arrow: under dark marks it falls below, under light ones it glows above.
constexpr float kDarkMarkShadowOffset = 2.0f;
constexpr float kLightMarkShadowOffset = -1.0f;

struct ArrowColors {
    UI_Color shadow, apex, base;
};
constexpr ArrowColors kNormalArrow{kStepperArrowShadow, kStepperArrowApex, kStepperArrowBase};
constexpr ArrowColors kRolloverArrow{kStepperArrowShadowRollover, kStepperArrowApexRollover, kStepperArrowBaseRollover};
constexpr ArrowColors kPressedArrow{kStepperArrowShadowPressed, kStepperArrowApexPressed, kStepperArrowBasePressed};
constexpr ArrowColors kDisabledArrow{kStepperArrowShadowDisabled, kStepperArrowApexDisabled, kStepperArrowBaseDisabled};

// The order of the tests ranks the states. A pressed button under the mouse can have both flags,
// and pressed must win over rollover, as disabled wins over both.
const ArrowColors& ColorsOfState(ControlState state)
{
    if (state.Test(kControlDisabled))
        return kDisabledArrow;
    if (state.Test(kControlDown))
        return kPressedArrow;
    if (state.Test(kControlRollover))
        return kRolloverArrow;
    return kNormalArrow;
}

float Round(float value)
{
    return static_cast<float>(RoundToInt(value));
}

} // namespace

// The arrow

void DrawStepper::DrawFace(ControlState state, const RectF& rect, const PointF& offset, Limner* limner,
                           const ThemePtr& theme, const ColorChangeMap* colorChanges) const
{
    const ArrowColors& ids = ColorsOfState(state);
    // An id goes through the change map first and is then looked up in the theme, so a control can
    // replace single colours.
    const auto color = [&](UI_Color id) { return theme->GetColor(UI_GetColorFromChangeMap(id, colorChanges)); };

    // In a rectangle from 0 to 16 the arrow runs from 5 to 11 with its tip at 8.
    const float left = rect.x + (rect.width - kArrowWidth) / 2;
    const float right = rect.x + (rect.width + kArrowWidth) / 2;
    const float middle = (left + right) / 2;
    const bool up = mDirection == StepperDirection::Up;
    // The arrow is centred vertically. In a height of 12 the up arrow has its base at 8 and its
    // tip at 4, and the down arrow the reverse. Rounding puts the flat base on a whole pixel.
    const float baseY = up ? Round(rect.y + rect.height - (rect.height - kArrowHeight) / 2)
                           : Round(rect.y + (rect.height - kArrowHeight) / 2);
    const float apexY = Round(up ? baseY - kArrowHeight : baseY + kArrowHeight);
    // The tip must stay last: the gradient below starts from triangle[2].
    const std::array<PointF, 3> triangle{PointF(right, baseY), PointF(left, baseY), PointF(middle, apexY)};
    const auto outline = [&](float dy) {
        PathP path(limner->GetSupplier());
        path->MoveTo(triangle[0].x, triangle[0].y + dy);
        path->LineTo(triangle[1].x, triangle[1].y + dy);
        path->LineTo(triangle[2].x, triangle[2].y + dy);
        path->ClosePath();
        return path;
    };

    const float shadowOffset = GetIconType() == kIconTypeDark ? kDarkMarkShadowOffset : kLightMarkShadowOffset;
    // The shadow goes first, so the arrow covers the part where they overlap.
    limner->GetSurface()->FillPath(BrushP(limner->GetSupplier(), color(ids.shadow)), outline(shadowOffset),
                                   FillType::Winding);
    utils::HandleGradient(limner, outline(0), triangle[2], PointF(middle, baseY), color(ids.apex), color(ids.base));
}

// The buttons

UI_Stepper::UI_StepperUpDownButton::UI_StepperUpDownButton(StepperDirection direction) : mDirection(direction)
{
    UI_SetNodeID("UI_StepperUpDownButton");
}

void UI_Stepper::UI_StepperUpDownButton::UI_Draw(Limner* limner) const
{
    DrawStepperParameters parameters(this);
    // The stepper hands down Buttons or Arrows just before it draws, so both buttons get their
    // frames together. A button that still holds ButtonsOnHover decides by the mouse over itself.
    const bool likeButton =
        mDrawStyle == StepperStyle::Buttons || (mDrawStyle == StepperStyle::ButtonsOnHover && UI_IsMouseOver(false));
    parameters.SetDrawContainer(likeButton);
    parameters.SetDrawOutline(likeButton);
    parameters.SetInsetUndrawnSpace(false);
    parameters.SetDrawOuterBevelOutline(false);
    parameters.SetDrawInnerBevelOutline(false);
    // Added to the offset already there, so a pressed button keeps whatever shift its parameters
    // came with.
    if (parameters.IsDown())
        parameters.SetOffset(parameters.GetOffset() + GetDownOffset());
    const DrawStepper face(mDirection);
    // The face is lent to the parameters for the Draw call. It is declared first so that it
    // outlives the loan, since locals are destroyed in reverse order.
    const ScButtonFace withFace(parameters, face);
    Draw(parameters, limner);
    UI_DispatchDrawToChildren(limner);
}

DrawStepperParameters::DrawStepperParameters(const UI_Stepper::UI_StepperUpDownButton* button)
    : DrawButtonParameters(button)
{
    // Without a button the direction is left alone; SetDefaults makes it Up.
    if (button)
        mDirection = button->GetDirection();
}

void DrawStepperParameters::SetDefaults()
{
    DrawButtonParameters::SetDefaults();
    mDirection = StepperDirection::Up;
}

// The stepper

UI_Stepper::UI_Stepper()
{
    UI_SetNodeID("UI_Stepper");
    mDownButton = MakeRef<UI_StepperUpDownButton>(StepperDirection::Down);
    mUpButton = MakeRef<UI_StepperUpDownButton>(StepperDirection::Up);
    for (const UI_StepperUpDownButtonPtr& button : {mDownButton, mUpButton}) {
        button->UI_Show(true);
        ChildPushBack(button);
    }
    // The listeners refer to this stepper, so they are held in mListeners, where the destructor
    // can drop them together.
    mUpButton->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mListeners, [this](auto* message) { OnUpButtonChange(message); }));
    mDownButton->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mListeners, [this](auto* message) { OnDownButtonChange(message); }));
}

UI_Stepper::~UI_Stepper()
{
    // A press capture may keep a button, and with it these listeners, alive for a while.
    mListeners.Clear();
}

void UI_Stepper::SetDrawStyle(StepperStyle style)
{
    if (style == mDrawStyle)
        return;
    mDrawStyle = style;
    for (const UI_StepperUpDownButtonPtr& button : {mUpButton, mDownButton})
        if (button)
            button->SetDrawStyle(style);
    UI_Invalidate();
}

// Wraps a handler that takes no message. An empty one gives an empty result, so the IsCallable
// tests at the call still tell that there is nothing to do. The inner test repeats the question at
// call time, since the shared function may have been emptied since.
UI_Stepper::StepHandler UI_Stepper::IgnoringTheMessage(const SharedFunction<void()>& handler)
{
    if (!handler)
        return {};
    return MakeSharedFunction<void(UI_InteractiveControlChangedMessage*)>([handler](auto*) {
        if (IsCallable(handler))
            (*handler)();
    });
}

void UI_Stepper::OnUpButtonChange(UI_InteractiveControlChangedMessage* message)
{
    // A button can send other change messages around a press; stepping on Continue alone keeps
    // them from counting as steps.
    if (message->GetChangeMessage() != ChangeMessage::Continue || !IsCallable(mUpHandler))
        return;
    // The handler may release the stepper or replace itself. The stepper and a copy of the handler
    // are held until it returns.
    const KeepAlive alive(this);
    const StepHandler handler = mUpHandler;
    (*handler)(message);
}

void UI_Stepper::OnDownButtonChange(UI_InteractiveControlChangedMessage* message)
{
    if (message->GetChangeMessage() != ChangeMessage::Continue || !IsCallable(mDownHandler))
        return;
    // Held for the same reasons as in OnUpButtonChange.
    const KeepAlive alive(this);
    const StepHandler handler = mDownHandler;
    (*handler)(message);
}

bool UI_Stepper::ShouldDrawLikeButton() const
{
    switch (mDrawStyle) {
    case StepperStyle::Buttons:
        return true;
    case StepperStyle::ButtonsOnHover:
        // This is the rollover state of the stepper, not of one button, so the mouse over either
        // half shows both frames.
        return GetControlState(true).Test(kControlRollover);
    case StepperStyle::Arrows:
        break;
    }
    return false;
}

void UI_Stepper::UI_SizeChanged(const RectF& bounds)
{
    UI_ControlView::UI_SizeChanged(bounds);
    const RectF local = UI_GetLocalRectF();
    constexpr float kHalf = 0.5f;
    const float half = (local.height + 1) * kHalf;
    // The cast cuts off the fraction: a height of 21 gives 11 and a height of 20 gives 10. NaN is
    // turned into 0 first, and numeric_cast throws for a number too large for long.
    float upHeight = std::isnan(half) ? 0.0f : boost::numeric_cast<long>(half);
    if (mUpButton) {
        mUpButton->UI_SetLocalRectF({0, 0, local.width, upHeight});
        // Read back, so that the down button joins the height the up button really has. At a
        // height of 20 the up button covers 0 to 10 and the down button 9 to 20.
        upHeight = mUpButton->UI_GetLocalRectF().height;
    }
    // One pixel of overlap, so that the two outlines share a line.
    if (mDownButton)
        mDownButton->UI_SetLocalRectF({0, upHeight - 1, local.width, local.height - upHeight + 1});
}

void UI_Stepper::UI_Draw(Limner* limner) const
{
    // The style is worked out for this draw and set on the buttons only. mDrawStyle stays
    // ButtonsOnHover, so the next draw can decide anew.
    const StepperStyle style = ShouldDrawLikeButton() ? StepperStyle::Buttons : StepperStyle::Arrows;
    for (const UI_StepperUpDownButtonPtr& button : {mDownButton, mUpButton})
        if (button)
            button->SetDrawStyle(style);
    UI_Node::UI_Draw(limner);
}

} // namespace qelui::controls
