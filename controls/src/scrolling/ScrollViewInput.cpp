/*
 * Turns presses, wheel turns and timer ticks into panning, zooming, line scrolling and coasting of
 * a scroll view. UI_DoMouseEvent starts one of two input captures: the panning one moves the
 * content with the pointer, while the wheel one hands each turn to DoWheelMouseEvent and keeps a
 * run of turns together until a pause, a press, the pointer's leaving or a turn that moves
 * nothing. When the run ends, EndWheelMouseEvent catches up on hover and transform. Coasting lives
 * in mVelocity, which wheel turns and sampled scroll positions set and UpdateAnimation spends step
 * by step.
 */
#include <qelui/controls/scrolling/ScrollCaptures.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <windows.h>

#include <cmath>

namespace qelui::controls {

using namespace ui;

namespace {

/// The step of the coasting timer: 60 a second.
constexpr float kAnimationInterval = 1.0f / 60.0f;
/// Each wheel notch with Control changes the scale by this much, and the scale stays at least as large.
constexpr float kZoomStep = 0.1f;
constexpr float kMinScale = 0.1f;
/// A coasting content at this speed or slower, in units a second, comes to rest.
constexpr float kRestingSpeed = 1;
constexpr int kWheelScrollsPage = -1;

// An empty result means that the system gave no answer; DoWheelMouseEvent then scrolls one line a
// notch.
std::optional<int> AskSystemForWheelScrollLines()
{
    UINT lines = 0;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        return std::nullopt;
    // WHEEL_PAGESCROLL is UINT_MAX: as a signed value, the page.
    return static_cast<int>(lines);
}

WheelScrollLinesQuery gWheelScrollLines = AskSystemForWheelScrollLines;

float Length(const PointF& vector)
{
    return std::hypot(vector.x, vector.y);
}

} // namespace

// Returns the query that was in force, so that a caller can put it back later. A null query
// restores the system's own, so gWheelScrollLines can be called without a check.
WheelScrollLinesQuery SetWheelScrollLinesQuery(WheelScrollLinesQuery query)
{
    return std::exchange(gWheelScrollLines, query ? query : AskSystemForWheelScrollLines);
}

// Mouse and cursor

bool UI_ScrollView::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (mFlags.Test(kNoScrollBars))
        return false;
    const KeepAlive alive(this);
    // With Caps Lock left in, the comparisons with kNoModKeys and kControlKey would fail whenever
    // it is on.
    const ModKeys modKeys = WithoutCapsLock(event.GetModKey());
    const bool panPress = event.IsMiddleButtonSingleDown() || (mFlags.Test(kPanMode) && event.IsLeftButtonSingleDown());
    if (panPress && CanScroll() && !mFlags.Test(kNoPanning)) {
        if (modKeys != kNoModKeys)
            return false;
        UI_NodeManager::Get()->BeginInputCapture(MakeRef<PanScrollCapture>(this, event));
    } else if (event.IsAction(MouseEvent::Action::Wheel)) {
        // Such a view leaves the plain wheel to its children.
        if (mFlags.Test(kMouseBeforeChildren) && !modKeys.Test(kControlKey))
            return false;
        // The local reference keeps the capture alive for the call after next, even if the node
        // manager has let go of it by then.
        const auto capture = MakeRef<WheelScrollCapture>(this, event);
        UI_NodeManager::Get()->BeginInputCapture(capture);
        capture->ScrollByInitialEvent();
    } else {
        return false;
    }
    // With kPassMouseEvents the view still acts on the event but reports it as unhandled.
    return !mFlags.Test(kPassMouseEvents);
}

bool UI_ScrollView::UI_DoCursor(UI_Node* target, const PointF& point, qelcore::utility::Flags<unsigned char> modKeys)
{
    if (mFlags.Test(kPanMode) && !mFlags.Test(kNoPanning) && CanScroll()) {
        ShowControlCursor(utility::kCursorOpenHand);
        return true;
    }
    return UI_InteractiveControlView::UI_DoCursor(target, point, modKeys);
}

// The wheel

bool UI_ScrollView::DoWheelMouseEvent(const MouseEvent& event, bool& scrolled)
{
    if (mFlags.Test(kNoScrollBars) || !event.IsAction(MouseEvent::Action::Wheel))
        return false;
    const KeepAlive alive(this);
    const bool handled = !mFlags.Test(kPassMouseEvents);
    const int notches = event.GetMouseWheelDelta();
    if (notches == 0)
        return handled;
    const ModKeys modKeys = WithoutCapsLock(event.GetModKey());

    // Control must be the only modifier: Control with Shift falls through to ordinary scrolling.
    if (mFlags.Test(kZoomWithWheel) && modKeys == kControlKey) {
        UI_SubView* const content = GetContentView();
        const PointF pointer = UI_LocalToGlobalF(event.GetPosition());
        // The content point under the pointer has to be taken before the scale changes, since it
        // is what the zoom holds in place.
        const PointF anchor = content->UI_GlobalToLocalF(pointer);
        const auto zoom = [&](float scale) {
            // Two notches at scale 1 give 1.2; three notches back at 0.2 would give -0.1 and stop
            // at 0.1.
            const float zoomed = scale + static_cast<float>(notches) * kZoomStep;
            return zoomed < kMinScale ? kMinScale : zoomed;
        };
        const PointF scale(zoom(mScale.x), zoom(mScale.y));
        if (scale != mScale) {
            mScale = scale;
            UI_Invalidate();
            Update();
            scrolled = true;
        }
        // Needs the new scale in force: the anchor is mapped back to global coordinates, and the
        // difference is how far it slid from the pointer. With the content's origin at 0, an
        // anchor at 100 under a pointer at 100 lands at 120 after a zoom from 1 to 1.2, so the
        // content moves by -20.
        DoOffsetScroll(pointer - content->UI_LocalToGlobalF(anchor), nullptr, nullptr, /*updateNow=*/false,
                       /*fromUser=*/false);
        return handled;
    }
    if (mFlags.Test(kMouseBeforeChildren) && !modKeys.Test(kControlKey))
        return false;

    UI_ScrollBar* bar = nullptr;
    // A vertical wheel falls back to the horizontal bar when the vertical one cannot scroll, but a
    // horizontal wheel does not turn to the vertical bar.
    const bool horizontalWheel = event.IsHorizontalScroll();
    if (!horizontalWheel && IsScrolling(*GetScrollBarY()))
        bar = GetScrollBarY();
    else if (IsScrolling(*GetScrollBarX()))
        bar = GetScrollBarX();
    if (!bar)
        return false;
    const bool vertical = bar == GetScrollBarY();

    if (mAnimationEnabled) {
        // Each notch adds one page a second to the speed, so quick turns build up: two notches
        // with a page of 300 add 600, and two notches the other way take them off again.
        const auto push = static_cast<float>(notches * bar->GetEffectivePageSize());
        SetAnimationVelocity(mVelocity + (vertical ? PointF(0, push) : PointF(push, 0)));
        UpdateAnimation();
        // The turn counts as scrolling even if this step moves nothing; otherwise
        // WheelScrollCapture would take it for the end of the extent and finish the run.
        scrolled = true;
        return handled;
    }

    // A positive delta scrolls towards the start. Only an unmodified horizontal wheel on the
    // horizontal bar can have this turned round, by kHorizontalWheelWithSlider.
    bool decrease = notches > 0;
    if (!vertical && mFlags.Test(kHorizontalWheelWithSlider) && modKeys == kNoModKeys && horizontalWheel)
        decrease = notches < 0;
    float count = static_cast<float>(std::abs(notches));
    bool page = false;
    // Asked at each turn, so a changed setting takes effect at once. Two notches at three lines
    // give a count of 6; with the page setting the count stays 2 and means pages.
    const int lines = gWheelScrollLines().value_or(1);
    if (lines == kWheelScrollsPage)
        page = true;
    else
        count *= static_cast<float>(lines);
    const Range before = bar->GetValue();
    bar->DoScroll(decrease, page, count);
    scrolled |= bar->GetValue() != before;
    return handled;
}

// Runs once for a whole run of turns, with the event of the last one, and does nothing if none of
// them scrolled.
void UI_ScrollView::EndWheelMouseEvent(const MouseEvent& event, bool scrolled)
{
    if (!scrolled)
        return;
    const KeepAlive alive(this);
    // The item now under the pointer shows its hover.
    UI_UpdateMouseOverState(MouseEvent(MouseEvent::Action::Hover, MouseButton::None, 0, event.GetPosition(),
                                       event.GetModKey(), event.GetOSEvent()));
    SetTransformMatrixFromScroll(/*fromUser=*/true);
    UI_UpdateNow(kUpdateAll);
}

// Coasting

void UI_ScrollView::SetAnimationEnabled(bool enabled)
{
    // A repeated call must not touch the running timer or the speed.
    if (enabled == mAnimationEnabled)
        return;
    RemoveAnimationTimer();
    if (enabled)
        CreateAnimationTimer();
    else
        SetAnimationVelocity({0, 0}); // lets the tooltips back
    mAnimationEnabled = enabled;
}

void UI_ScrollView::CreateAnimationTimer()
{
    mAnimationTimer = UI_NodeManager::Get()->GetUniqueTimerID();
    UI_InstallTimer(kAnimationInterval, mAnimationTimer);
}

void UI_ScrollView::RemoveAnimationTimer()
{
    // The id is already zero when the timer is removed, so a second call does nothing.
    if (mAnimationTimer != 0)
        UI_RemoveTimer(std::exchange(mAnimationTimer, 0));
}

bool UI_ScrollView::UI_DoTimerNotify(long id)
{
    // Zero stands for no timer, so an id of zero must not match an mAnimationTimer that is unset.
    if (id != 0 && id == mAnimationTimer) {
        UpdateAnimation();
        return true;
    }
    return UI_InteractiveControlView::UI_DoTimerNotify(id);
}

// Changes of speed go through here because mToolTipSuspension has to follow them: it is created as
// the speed leaves zero and dropped as it returns there. Going from one nonzero speed to another
// leaves it as it is.
void UI_ScrollView::SetAnimationVelocity(const PointF& velocity)
{
    const PointF rest;
    if (mVelocity == rest && velocity != rest && !mToolTipSuspension)
        mToolTipSuspension.emplace();
    else if (mVelocity != rest && velocity == rest)
        mToolTipSuspension.reset();
    mVelocity = velocity;
}

// Measures the speed from two successive samples: 30 units in 0.05 seconds make 600 units a
// second. The first call has nothing to compare with and only records its sample.
void UI_ScrollView::SetVelocityFromScrollChange()
{
    const utility::OS_Time now = utility::CurrentTime();
    // The content's origin in global coordinates, from the scroll position as it is held: far down a long content
    // its float holds it only to a pixel or two, and the speed would be told from those.
    const UI_ScrollTransformView* const transform = GetTransformView();
    const PointT<double> viewOrigin(transform->UI_LocalToGlobalF(PointF()));
    const PointT<double> contentOrigin = GetContentView()->UI_GetExactSelfToParentMatrix().GetTranslation();
    const PointT<double> position(viewOrigin.x + contentOrigin.x, viewOrigin.y + contentOrigin.y);
    if (mAnimationEnabled && mLastSample.IsValid()) {
        const PointF moved(static_cast<float>(position.x - mLastSampledPosition.x),
                           static_cast<float>(position.y - mLastSampledPosition.y));
        const double seconds = now - mLastSample;
        // Two samples at the same instant would divide by zero, and a content that has not moved
        // keeps the speed it had.
        if (seconds != 0 && moved != PointF())
            SetAnimationVelocity(moved * static_cast<float>(1 / seconds));
    }
    mLastSampledPosition = position;
    mLastSample = now;
}

// Does one step of coasting over the time since the last one. The first step has no earlier time,
// so it only records the clock.
void UI_ScrollView::UpdateAnimation()
{
    const KeepAlive alive(this);
    const utility::OS_Time now = utility::CurrentTime();
    const UI_NodeManager* const manager = UI_NodeManager::Get();
    // While the view or one of its bars has the input, coasting waits and the speed is kept.
    const bool held = manager->GetActiveInputCapture(this) || manager->GetActiveInputCapture(GetScrollBarX()) ||
                      manager->GetActiveInputCapture(GetScrollBarY());
    const double seconds = mLastStep.IsValid() ? now - mLastStep : 0;
    if (mAnimationEnabled && !held && seconds != 0) {
        const float speed = Length(mVelocity);
        PointF velocity;
        if (speed > kRestingSpeed) {
            // The friction is lost in full at every step, whatever its length.
            float slower = speed - mFriction / static_cast<float>(seconds);
            // Also catches a negative result, where the friction exceeds the speed and the content
            // would otherwise start to move backwards.
            if (slower < kRestingSpeed)
                slower = 0;
            // Both axes shrink by the same factor, so the direction of the movement is kept.
            velocity = mVelocity * (slower / speed);
        }
        if (velocity != PointF())
            DoOffsetScroll(velocity * static_cast<float>(seconds), nullptr, nullptr, /*updateNow=*/false,
                           /*fromUser=*/false);
        SetAnimationVelocity(velocity);
    }
    // Recorded even while coasting waits, so that the first step after a release does not cover
    // the whole time of the hold.
    mLastStep = now;
}

// Panning

PanScrollCapture::PanScrollCapture(UI_ScrollView* view, const MouseEvent& initialEvent)
    : InputCapture(view, initialEvent),
      mStartX(view->GetScrollBarX()->GetValue()),
      mStartY(view->GetScrollBarY()->GetValue())
{}

PanScrollCapture::~PanScrollCapture() = default;

UI_ScrollView* PanScrollCapture::GetScrollView() const
{
    return utility::CheckedDynamicCast<UI_ScrollView>(GetNode().get());
}

void PanScrollCapture::Begin()
{
    GetScrollView()->BeginInteractiveChange();
    ShowControlCursor(utility::kCursorOpenHand);
}

bool PanScrollCapture::DoMouseEvent(const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::Move))
        return false;
    if (event.GetPosition() == GetPreviousMouseEvent().GetPosition())
        return true;
    const UI_ScrollViewPtr view = GetScrollView();
    const Range beforeX = view->GetScrollBarX()->GetValue();
    const Range beforeY = view->GetScrollBarY()->GetValue();
    // The offset is measured from the press and applied to the values held then, not added move by
    // move. Rounding therefore does not pile up, and bringing the pointer back brings the content
    // back.
    view->DoOffsetScroll(event.GetPosition() - GetInitialMouseEvent().GetPosition(), &mStartX, &mStartY,
                         /*updateNow=*/true, /*fromUser=*/true);
    if (view->GetScrollBarX()->GetValue() != beforeX || view->GetScrollBarY()->GetValue() != beforeY)
        view->ContinueInteractiveChange(GetInitialMouseEvent().GetModKey());
    return true;
}

bool PanScrollCapture::DoCursor(const PointF& /*position*/, ModKeys /*modKeys*/)
{
    ShowControlCursor(utility::kCursorClosedHand);
    return true;
}

// A cancelled pan puts back the values that the bars had at the press, leaving a disabled bar
// alone, and reports them with a last continue before the cancel.
void PanScrollCapture::End()
{
    const UI_ScrollViewPtr view = GetScrollView();
    if (!HasBeenCancelled()) {
        view->FinishInteractiveChange();
        view->FinishedUserChange();
    } else {
        for (const auto& [bar, start] : {std::pair(view->GetScrollBarX(), mStartX), {view->GetScrollBarY(), mStartY}}) {
            if (bar->IsEnabled())
                bar->SetValueRange(start);
        }
        // Content and bars go back together.
        view->SetTransformMatrixFromScroll(/*fromUser=*/false);
        view->ContinueInteractiveChange();
        view->CancelInteractiveChange();
    }
    ShowControlCursor(utility::kCursorOpenHand);
}

// Wheel tracking

WheelScrollCapture::WheelScrollCapture(UI_ScrollView* view, const MouseEvent& initialEvent)
    : InputCapture(view, initialEvent), mView(view), mEvent(initialEvent)
{}

WheelScrollCapture::~WheelScrollCapture() = default;

bool WheelScrollCapture::ScrollByInitialEvent()
{
    return mView->DoWheelMouseEvent(mEvent, mScrolled);
}

void WheelScrollCapture::Begin()
{
    RestartTimer();
}

void WheelScrollCapture::End()
{
    RemoveTimer();
}

void WheelScrollCapture::RestartTimer()
{
    // Each restart takes a fresh id, so a late tick of the replaced timer fails the comparison in
    // DoTimerNotify and cannot cut the run short.
    RemoveTimer();
    mTimer = UI_NodeManager::Get()->GetUniqueTimerID();
    mView->UI_InstallTimer(kEndDelay, mTimer);
}

void WheelScrollCapture::RemoveTimer()
{
    if (mTimer != 0)
        mView->UI_RemoveTimer(std::exchange(mTimer, 0));
}

void WheelScrollCapture::Finish()
{
    // Ending the capture may drop the node manager's reference to this object, which is still in
    // use here.
    const boost::intrusive_ptr<WheelScrollCapture> alive(this);
    RemoveTimer();
    mView->EndWheelMouseEvent(mEvent, mScrolled);
    // Another capture may have taken over by now, and that one must not be ended.
    if (UI_NodeManager::Get()->GetInputCapture() == this)
        UI_NodeManager::Get()->EndInputCapture(/*cancel=*/false);
}

bool WheelScrollCapture::DoTimerNotify(long timerID)
{
    if (timerID == 0 || timerID != mTimer)
        return false;
    Finish();
    return true;
}

bool WheelScrollCapture::DoMouseEvent(const MouseEvent& event)
{
    if (event.IsAction(MouseEvent::Action::Move)) {
        const RectF bounds = mView->UI_GetLocalRectF();
        // A move within the view leaves the run going; it returns false either way.
        if (bounds.IsEmpty() || !bounds.Contains(event.GetPosition()))
            Finish();
        return false;
    }
    // A press ends the run as a pause would; the node manager then gives it to the node under the pointer.
    if (event.IsAction(MouseEvent::Action::ButtonDown)) {
        Finish();
        return false;
    }
    if (!event.IsAction(MouseEvent::Action::Wheel))
        return mTimer != 0;
    // Finish passes this event on, so the hover is worked out where the last turn took place.
    mEvent = event;
    // Kept apart from mScrolled, which covers the whole run: an earlier turn that scrolled must
    // not hide that this one moved nothing.
    bool moved = false;
    const bool handled = mView->DoWheelMouseEvent(event, moved);
    mScrolled |= moved;
    // A turn that moves nothing, at the end of the extent, ends the run: the node manager then gives it to the node
    // under the pointer, which may be another view that can scroll by it.
    if (!moved && event.GetMouseWheelDelta() != 0) {
        Finish();
        return false;
    }
    RestartTimer();
    return mTimer != 0 && handled;
}

} // namespace qelui::controls
