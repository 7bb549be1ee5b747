/*
 * Opens a slider in a popup window next to its control and makes one interactive change of each
 * opening. DoPopupMenu builds the window on first use, places it, shows it and begins the change.
 * Presses outside, wheel turns, keys and loss of activation lead the window to Close, which tells
 * the owner through PopupWindowClosing and then hides. mPopupOpen lets the change end once per
 * opening, and mClosedByPressOnControl carries news of the closing press from the window to the
 * next DoPopupMenu.
 */
#include <qelui/controls/sliders/UI_PopupSlider.h>

#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/input/MouseEvent.h>
#include <qelui/ui/node/FindAncestor.h>
#include <qelui/ui/window/InputState.h>
#include <qelui/ui/window/OS_Window.h>

#include <utility>

namespace qelui::controls {

using namespace ui;
using namespace limner;

namespace {

constexpr double kFirstExtentEnd = 100;
constexpr double kFirstValue = 50;
/// The frame's width, between the container's edge and the slider.
constexpr float kFrameWidth = 1;

// Reads the live button state and pointer, since its caller handles an activation change, which
// brings no mouse event. The right and bottom edges are excluded: a frame at x 10 with width 20
// holds 10 to 29.
bool IsPrimaryButtonDownOver(const UI_Node& node)
{
    if ((utility::GetCurrentMouseButtonState() & MouseButton::Left) == MouseButton::None)
        return false;
    const Rect32 frame = node.UI_LocalToGlobal(node.UI_GetLocalRect());
    const Point32 pointer = GetGlobalMousePosition();
    return pointer.x >= frame.x && pointer.y >= frame.y && pointer.x < frame.x + frame.width &&
           pointer.y < frame.y + frame.height;
}

} // namespace

// The popup's right edge lines up with the control's, and popupWidth is what it adds on the left:
// a control at x 200, 50 wide, with popupWidth 100 gives a popup from 100 to 250.
Rect32 PlacePopupSlider(const Rect32& c, std::int32_t popupWidth, std::int32_t popupHeight, const Rect32& monitor)
{
    const std::int32_t below = c.y + c.height;
    Rect32 r(c.x - popupWidth, below, c.width + popupWidth, popupHeight);
    const std::int32_t bottom = monitor.y + monitor.height;
    // With a monitor from 0 to 1080, a control at y 1040 of height 20 and a popup of 30, the
    // bottom would be 1090, so the popup moves up to 1010. One that ends exactly at 1080 stays
    // below.
    if (bottom < below + popupHeight) {
        // Above when there is room up to the monitor's top, else below, cut at the bottom.
        if (c.y - popupHeight > monitor.y)
            r.y = c.y - popupHeight;
        else
            r.height = bottom - below;
    }
    return r;
}

// The frame

PopupSliderViewContainer::PopupSliderViewContainer(bool transparentBackground, bool doubleBuffered)
    : OS_PopupViewContainer(transparentBackground, doubleBuffered)
{
    UI_SetNodeID("PopupSliderViewContainer");
}

PopupSliderViewContainer::~PopupSliderViewContainer() = default;

void PopupSliderViewContainer::UI_Draw(Limner* limner) const
{
    OS_PopupViewContainer::UI_Draw(limner);
    const SupplierInterface* const supplier = limner->GetSupplier();
    SurfaceInterface* const surface = limner->GetSurface();
    if (!supplier || !surface)
        return;
    constexpr float kHalf = kFrameWidth / 2;
    const RectF bounds = UI_GetLocalRectF();
    const ScSurfaceState crisp(*surface, AntiAliasPolicy::None);
    PathP frame(supplier);
    // A stroke straddles its path, so the path runs half a width inside: for a width of 100 it
    // goes from 0.5 to 99.5 and the line fills the outermost pixels.
    frame->AddRect(RectF(kHalf, kHalf, bounds.width - kFrameWidth, bounds.height - kFrameWidth));
    surface->StrokePath(PenP(supplier, GetColor(kColorPopupBorder), kFrameWidth), frame);
}

void PopupSliderViewContainer::UI_SizeChanged(const RectF& bounds)
{
    OS_PopupViewContainer::UI_SizeChanged(bounds);
    // The window sizes its container before the slider is put in, so there may be no child yet.
    if (ChildSize() == 0)
        return;
    const RectF local = UI_GetLocalRectF();
    Children().front()->UI_SetLocalRectF(local.Deflated(kFrameWidth));
}

// The window

UI_SliderPopupWindow::UI_SliderPopupWindow(const SupplierInterface* supplier, UI_PopupSlider* owner)
    : OS_PopupWindow(supplier),
      mOwner(owner),
      mViewContainer(MakeRef<PopupSliderViewContainer>(/*transparentBackground=*/false, /*doubleBuffered=*/true)),
      mMouseFilter(UI_NodeManager::Get(), this)
{
    UI_SetNodeID("UI_SliderPopupWindow");
    // Repeated by DoPopupMenu at each opening, because the control may have moved under another
    // root since.
    FindOwnerWindow();
    mViewContainer->UI_SetLocalRectF(RectF(UI_GetLocalRect()));
    mViewContainer->UI_Show(true);
    ChildPushBack(mViewContainer);
}

UI_SliderPopupWindow::~UI_SliderPopupWindow()
{
    SetOwner(nullptr);
}

void UI_SliderPopupWindow::FindOwnerWindow()
{
    UI_Node* const root = mOwner ? mOwner->UI_GetRootNode() : nullptr;
    SetOwner(root ? dynamic_cast<OS_Window*>(root) : nullptr);
}

// The owner hears first, while the window is still up. If hiding then deactivates the window and
// leads back here, mPopupOpen is already false and the change is not ended twice.
void UI_SliderPopupWindow::Close(bool cancelled)
{
    // A listener may release the popup slider, and with it this window.
    const KeepAlive alive(this);
    if (mOwner) {
        const UI_PopupSliderPtr owner(mOwner);
        owner->PopupWindowClosing(cancelled);
    }
    UI_Show(false);
}

bool UI_SliderPopupWindow::UI_DoPreMouseEvent(UI_Node* target, const MouseEvent& event)
{
    // A root target, this window's own background among them, has no holder above it: it counts as outside.
    if (target && FindAncestor<UI_SliderPopupWindow>(*target) == this)
        return false;
    const bool press = event.IsAction(MouseEvent::Action::ButtonDown);
    if (!press && !event.IsAction(MouseEvent::Action::Wheel))
        return false;
    const KeepAlive alive(this);
    // Read before Close, which clears it through PopupWindowClosing.
    const bool wasOpen = mOwner && mOwner->IsPopupOpen();
    if (const UI_PopupSliderPtr owner = mOwner) {
        // Hiding a window can take longer than the toggler waits: the press that closes the popup on its own control
        // is told apart by itself.
        const bool onControl = press && target && (target == owner.get() || target->UI_IsChildOf(*owner));
        // When deactivation came first, UI_ActivationChanged has set the flag and closed the
        // popup, so wasOpen is false here and the old flag must be kept. A press elsewhere or a
        // wheel turn clears it, so that the next press on the control opens the popup.
        owner->mClosedByPressOnControl = onControl && (wasOpen || owner->mClosedByPressOnControl);
    }
    if (wasOpen || UI_IsShown())
        Close(/*cancelled=*/false);
    // The press goes on to its target.
    return false;
}

bool UI_SliderPopupWindow::UI_DoMouseEvent(UI_Node* /*target*/, const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::ButtonDown) && !event.IsAction(MouseEvent::Action::ButtonUp))
        return false;
    Close(/*cancelled=*/false);
    return true;
}

bool UI_SliderPopupWindow::UI_DoKeyboardEvent(UI_Node* /*target*/, const KeyboardEvent& event)
{
    // A key held down since before the opening sends repeats, which must not close the popup at
    // once.
    if (!event.IsActionKeyDown() || event.IsRepeat())
        return false;
    if (event.IsKeyDown(Key::Return) || event.IsKeyDown(Key::KeypadEnter) || event.IsKeyDown(Key::Tab)) {
        Close(/*cancelled=*/false);
        return true;
    }
    if (event.IsKeyDown(Key::Escape)) {
        Close(/*cancelled=*/true);
        return true;
    }
    return false;
}

void UI_SliderPopupWindow::UI_ActivationChanged(WindowActivation activation)
{
    const KeepAlive alive(this);
    OS_PopupWindow::UI_ActivationChanged(activation);
    if (activation != WindowActivation::Deactivated)
        return;
    // A press on the control deactivates the window before it arrives there: it must not open the popup again.
    if (mOwner && mOwner->IsPopupOpen() && IsPrimaryButtonDownOver(*mOwner))
        mOwner->mClosedByPressOnControl = true;
    // Losing activation accepts the value, as a press outside does; among this window's handlers,
    // Escape alone cancels.
    Close(/*cancelled=*/false);
}

// The popup slider

UI_PopupSlider::UI_PopupSlider(int popupWidth, int popupHeight)
    : UI_Popup(PopupType::Plain, /*numeric=*/false),
      mSlider(MakeRef<UI_Slider>(SliderDirection::X_POINTER_UP, /*hasBorder=*/false)),
      mPopupWidth(popupWidth),
      mPopupHeight(popupHeight)
{
    UI_SetNodeID(kNodeID);
    mSlider->SetExtent({0, kFirstExtentEnd});
    mSlider->SetValue(kFirstValue);
}

// Other references may keep the window alive longer than this object. It is detached before it is
// hidden, so that a Close set off by the hiding does not call back into an owner that is being
// destroyed.
UI_PopupSlider::~UI_PopupSlider()
{
    mPreCallback.clear();
    mPopupOpen = false;
    if (mPopupWindow) {
        mPopupWindow->DetachOwner();
        try {
            mPopupWindow->UI_Show(false);
        } catch (...) {
            // Nothing may leave a destructor; the window goes with its last reference.
        }
    }
}

bool UI_PopupSlider::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (target != this || IsDisabled())
        return false;
    // A wheel turn is left unhandled here, so the control neither opens its popup nor swallows the
    // scrolling.
    if (event.IsAction(MouseEvent::Action::Wheel) && event.GetMouseWheelDelta() != 0)
        return false;
    return UI_Popup::UI_DoMouseEvent(target, event);
}

void UI_PopupSlider::DoPopupMenu(ModKeys /*modKeys*/)
{
    // The press that closed the popup a moment ago, on this control, must not open it again.
    const bool closedByThisPress = std::exchange(mClosedByPressOnControl, false);
    // The flag was spent above whatever the outcome, so it blocks one opening at most. The toggler
    // is asked last, after the other two tests have passed; PopupWindowClosing calls its EndPopup.
    if (mPopupOpen || closedByThisPress || !GetPopupToggler().DoPopup())
        return;
    const KeepAlive alive(this);
    if (mPreCallback) {
        // Runs on a copy, because the callback may replace or clear mPreCallback while it is
        // executing.
        const PreCallback callback = mPreCallback;
        callback();
        // The callback may itself have opened the popup.
        if (mPopupOpen)
            return;
    }
    SetDownState(true);

    const Rect32 control = RoundToIntegerRect(UI_LocalToGlobalF(UI_GetLocalRectF()), RectRounding::Nearest);
    const utility::OS_MonitorInfo monitors(/*wholeMonitors=*/false);
    const Rect32 placed =
        PlacePopupSlider(control, mPopupWidth, mPopupHeight, monitors.GetMonitorRectFromRect(control));
    if (!mPopupWindow) {
        const SupplierInterface* supplier = UI_GetDrawSupplier();
        if (!supplier)
            supplier = UI_NodeManager::Get()->GetOSDrawSupplier();
        mPopupWindow = MakeRef<UI_SliderPopupWindow>(supplier, this);
        // Done once: later openings reuse the window with the slider and its value in place.
        mPopupWindow->GetViewContainer().ChildPushBack(mSlider);
        mPopupWindow->UI_SetGlobalStructureRect(placed);
    }
    const UI_SliderPopupWindowPtr window = mPopupWindow;
    window->FindOwnerWindow();
    // In window coordinates, hence the origin at 0. It is set at each opening because the height
    // may have been cut at the monitor's edge, and the container's size change fits the slider
    // inside the frame.
    window->GetViewContainer().UI_SetLocalRectF(
        RectF(0, 0, static_cast<float>(placed.width), static_cast<float>(placed.height)));
    window->UI_SetGlobalStructureRect(placed);
    mSlider->UI_Show(true);
    window->UI_Show(true);
    window->UI_Activate();

    // Up to this line PopupWindowClosing returns at once, so a deactivation while the window is
    // being shown cannot finish a change that has not begun.
    mPopupOpen = true;
    mSlider->SetWantsKeyboardFocus(true);
    mSlider->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    BeginInteractiveChange();
}

void UI_PopupSlider::PopupWindowClosing(bool cancelled)
{
    if (!mPopupOpen)
        return;
    const KeepAlive alive(this);
    // Cleared before any listener runs, so a listener that closes the popup again finds nothing
    // left to end.
    mPopupOpen = false;
    GetPopupToggler().EndPopup();
    if (cancelled) {
        CancelInteractiveChange();
    } else {
        FinishedUserChange();
        FinishInteractiveChange();
    }
    UI_Invalidate();
    UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    SetDownState(false);
}

void UI_PopupSlider::ItemHandledMouseEventFunction(const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::ButtonDown) && !event.IsAction(MouseEvent::Action::ButtonUp))
        return;
    const KeepAlive alive(this);
    PopupWindowClosing(/*cancelled=*/false);
    // Read after the listeners have run, since they may have changed the member. The window is
    // hidden directly, as the change has already been ended above.
    if (const UI_SliderPopupWindowPtr window = mPopupWindow)
        window->UI_Show(false);
}

} // namespace qelui::controls
