#include <qelui/controls/containers/MoveNodeCapture.h>

#include <qelui/controls/containers/UI_ControlsContainer.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace ui;

namespace {

constexpr float kLargeStep = 10;
constexpr float kFineStep = 0.1f;

/// A nudge of one step by an arrow key: along which axis, and which way.
struct Nudge {
    Key key;
    bool vertical;
    float sign;
};

constexpr Nudge kNudges[] = {
    {Key::Left, false, -1},
    {Key::Right, false, 1},
    {Key::Up, true, -1},
    {Key::Down, true, 1},
};

} // namespace

MoveNodeCapture::MoveNodeCapture(UI_ControlView* control, UI_ControlsContainer* container,
                                 const MouseEvent& initialEvent)
    : InputCapture(container, initialEvent),
      mControl(control),
      mStartRect(control->UI_GetLocalRectF(/*inParent=*/true)),
      mMouseDisabled(initialEvent.HasModKey(kAltKey))
{}

MoveNodeCapture::~MoveNodeCapture() = default;

PointF MoveNodeCapture::GetStepUnit() const
{
    return UI_Node::UI_GetSelfToRootMatrix(*mControl).Inverse().GetScale();
}

void MoveNodeCapture::MoveTo(const PointF& position)
{
    const RectF frame = mControl->UI_GetLocalRectF(/*inParent=*/true);
    if (frame.Origin() != position)
        mControl->UI_SetLocalRectF({position.x, position.y, frame.width, frame.height});
}

bool MoveNodeCapture::DoMouseEvent(const MouseEvent& event)
{
    if (mMouseDisabled || !event.IsAction(MouseEvent::Action::Move))
        return false;
    const PointF unit = GetStepUnit();
    const PointF moved = event.GetPosition() - GetPreviousMouseEvent().GetPosition();
    const PointF delta(moved.x * unit.x, moved.y * unit.y);
    PointF position = mControl->UI_GetLocalRectF(/*inParent=*/true).Origin() + delta;
    if (WithoutCapsLock(event.GetModKey()) == kShiftKey) {
        // Along the axis of the larger movement since the press; a tie keeps the vertical one.
        PointF offset = position - mStartRect.Origin();
        if (std::abs(offset.x) <= std::abs(offset.y))
            offset.x = 0;
        else
            offset.y = 0;
        position = mStartRect.Origin() + offset;
    }
    MoveTo(position);
    return true;
}

bool MoveNodeCapture::DoKeyboardEvent(const KeyboardEvent& event)
{
    if (!event.IsActionKeyDown())
        return false;
    const auto nudge = std::ranges::find_if(kNudges, [&](const Nudge& n) { return event.CompareCode(n.key); });
    if (nudge == std::end(kNudges))
        return false;

    PointF unit = GetStepUnit();
    if (event.HasModKey(kShiftKey))
        unit = unit * kLargeStep;
    else if (event.HasModKey(kControlKey))
        unit = unit * kFineStep;
    const float step = nudge->sign * (nudge->vertical ? unit.y : unit.x);

    const RectF frame = mControl->UI_GetLocalRectF(/*inParent=*/true);
    if (event.HasModKey(kCapsLockKey)) {
        // A control shrinks to nothing, never to a negative size.
        RectF resized = frame;
        float& extent = nudge->vertical ? resized.height : resized.width;
        extent = std::max(extent + step, 0.0f);
        if (resized != frame)
            mControl->UI_SetLocalRectF(resized);
    } else {
        MoveTo(frame.Origin() + (nudge->vertical ? PointF(0, step) : PointF(step, 0)));
    }
    return true;
}

void MoveNodeCapture::End()
{
    if (HasBeenCancelled() && mControl->UI_GetLocalRectF(/*inParent=*/true) != mStartRect)
        mControl->UI_SetLocalRectF(mStartRect);
}

} // namespace qelui::controls
