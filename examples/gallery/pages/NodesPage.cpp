/*
 * Demonstrates how a tree of nodes receives input and adapts to its surroundings. Box is the
 * common building block: it paints itself according to pointer and focus, and reports clicks
 * through its link to the page. DraggableBox and FocusBox replace its click handling, the first by
 * starting an input capture that moves the box, the second by taking the keyboard focus.
 * NativeButtonHost wraps a system button so that it can sit among the nodes. Build adds the
 * sections in turn, and the captions and box names say what should happen.
 */
#include "frame/Page.h"

#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/window/UI_OSSubViewAdapter.h>

#include <algorithm>

namespace gallery {
namespace {

/// A named box that lights up under the pointer and reports the clicks that reach it.
class Box : public UI_SubView {
public:
    Box(Page& page, UTF16String name) : mPage(page), mName(std::move(name)) {}

    void UI_Draw(Limner* limner) const override
    {
        const RectF bounds = UI_GetLocalRectF();
        // Strong light for the box directly under the pointer, weak light for one whose descendant
        // is under it, none otherwise. Over "inner", the boxes "middle" and "outer" thus get 0.18.
        const float light = UI_IsMouseOver(/*leafOnly=*/true) ? 0.45f : UI_IsMouseOver() ? 0.18f : 0;
        utils::DrawRect(limner, bounds,
                        UI_HasKeyboardFocus(/*leafOnly=*/true) ? kAccent : Shade(*this, 2 * kLineShade));
        // Painted over the first rectangle, which stays visible as a frame: 2 wide in the accent
        // colour with the focus, otherwise 1 wide.
        utils::DrawRect(limner, bounds.Deflated(UI_HasKeyboardFocus(/*leafOnly=*/true) ? 2 : 1),
                        MixColors(Shade(*this, kPanelShade), kAccent, light));
        PaintText(*this, limner, mName, {kPadding, 0, bounds.width - kPadding, kLineHeight},
                  UI_IsDisabled() ? TextStyle::Caption : TextStyle::Body);
        UI_SubView::UI_Draw(limner);
    }

    // True for non-leaf changes as well, because the light differs between the two cases: when the
    // pointer moves from a box onto its child, the box has to be redrawn although the pointer is
    // still within it.
    bool UI_InvalidateOnMouseOverChange(bool isLeaf) const override { return true; }

    bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& event) override
    {
        if (!event.IsPress())
            return false;
        const PointF point = event.GetPosition();
        Report(L": click " + ToText(event.GetClickCount()) + L" at " + ToText(point.x) + L", " + ToText(point.y));
        return true;
    }

protected:
    static constexpr float kPadding = 6;
    static constexpr float kLineHeight = 24;

    /// Says what happened on the page's status line, while the page is open: a capture can outlast it.
    void Report(const UTF16String& what) const { mPage.Report(mName + what); }

    PageLink mPage;
    UTF16String mName;
};

/// Follows a drag within its parent, and goes back when that is cancelled.
class DraggableBox : public Box {
public:
    using Box::Box;

    // A left press starts the capture and does not get to Box's handler, so no click is reported.
    // Other presses are not handled here.
    bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& event) override
    {
        if (!event.IsPress(MouseButton::Left))
            return false;
        UI_NodeManager::Get()->BeginInputCapture(MakeRef<Drag>(this, event));
        return true;
    }

private:
    class Drag : public InputCapture {
    public:
        // Runs at the press, before the box has moved, so mStart is the frame in the parent that
        // Cancel returns to.
        Drag(UI_Node* node, const MouseEvent& press)
            : InputCapture(node, press), mStart(node->UI_GetLocalRectF(/*inParent=*/true))
        {}

        bool DoMouseEvent(const MouseEvent& event) override
        {
            if (event.IsAction(MouseEvent::Action::Move)) {
                // The offset is added to the current frame, not to mStart. This relies on
                // positions in the box's own coordinates, which move along with it: pressed at 10
                // and moved to 15, the box shifts by 5 and the pointer is at 10 again. With
                // coordinates that stand still, the offsets would add up.
                const PointF offset = event.GetPosition() - GetInitialMouseEvent().GetPosition();
                GetNode()->UI_SetLocalRectF(
                    KeptInParent(GetNode()->UI_GetLocalRectF(/*inParent=*/true).Translated(offset)));
            }
            if (event.IsRelease()) {
                const PointF place = GetNode()->UI_GetLocalRectF(/*inParent=*/true).Origin();
                Report(L": dropped at " + ToText(place.x) + L", " + ToText(place.y));
            }
            return !event.IsRelease();
        }

        void Cancel() override
        {
            GetNode()->UI_SetLocalRectF(mStart);
            Report(L": drag cancelled, back at " + ToText(mStart.x) + L", " + ToText(mStart.y));
            InputCapture::Cancel();
        }

    private:
        // The cast holds because Drag is created in DraggableBox alone, with this as its node. It
        // has to name DraggableBox and not Box: Report is protected, and C++ grants access to it
        // here through the derived type only.
        void Report(const UTF16String& what) const { static_cast<const DraggableBox&>(*GetNode()).Report(what); }

        /// Dropped past the edge, the box would be out of reach.
        RectF KeptInParent(RectF frame) const
        {
            const UI_Node* const parent = GetNode()->UI_GetParentNode();
            if (!parent)
                return frame;
            // The upper limit is raised to the lower one if the box is larger than its parent,
            // since std::clamp is undefined for crossed limits; such a box sticks to the left or
            // top edge. An 80 by 40 box in a 200 by 130 field keeps x within 0 to 120 and y within
            // 0 to 90.
            const RectF room = parent->UI_GetLocalRectF();
            frame.x = std::clamp(frame.x, room.x, std::max(room.x, room.Right() - frame.width));
            frame.y = std::clamp(frame.y, room.y, std::max(room.y, room.Bottom() - frame.height));
            return frame;
        }

        RectF mStart;
    };
};

/// Takes the keyboard focus and reports what is typed.
class FocusBox : public Box {
public:
    using Box::Box;

    bool UI_WantsKeyboardFocus() const override { return true; }
    bool UI_WantsKeyboardFocusFromAdvance() const override { return true; }
    bool UI_InvalidateOnKeyboardFocusChange(bool isLeaf) const override { return true; }

    bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& event) override
    {
        // The order matters: the focus is requested last, for a press on an enabled box, and the
        // result says whether it was gained.
        return event.IsPress() && UI_IsEnabled() && UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
    }

    bool UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event) override
    {
        if (!event.IsActionKeyChar() || event.GetCharacter() == 0)
            return false;
        Report(UTF16String(L": typed ") + event.GetCharacter());
        return true;
    }
};

void AddHitTesting(Page& page)
{
    page.BeginSection(L"Pointer",
                      L"Only the path under the pointer lights up; a click arrives in the node's own coordinates.");

    const auto outer = page.Add(L"Nested", MakeRef<Box>(page, L"outer"), 200, 130);
    const auto middle = Place(*outer, MakeRef<Box>(page, L"middle"), {20, 26, 160, 90});
    Place(*middle, MakeRef<Box>(page, L"inner"), {20, 26, 120, 50});

    const auto pile = page.Add(L"Overlapping", MakeRef<Box>(page, L"pile"), 200, 130);
    Place(*pile, MakeRef<Box>(page, L"below"), {20, 26, 110, 60});
    Place(*pile, MakeRef<Box>(page, L"on top"), {70, 56, 110, 60});

    const auto zoomed = page.Add(L"Children scaled by 2", MakeRef<Box>(page, L"zoom"), 200, 130);
    zoomed->UI_SetMatrixOnlyForChildren(true);
    // The matrix applies to the children, so the box itself keeps its 200 by 130. The child's {10,
    // 13, 80, 45} comes out as {20, 26, 160, 90}, the same place as "middle" in the nested
    // example.
    zoomed->UI_SetMatrix(ScaleMatrixF::Scaling(2, 2));
    Place(*zoomed, MakeRef<Box>(page, L"scaled"), {10, 13, 80, 45});

    const auto field = page.Add(L"Capture: drag it; Escape cancels", MakePanel(), 200, 130);
    field->UI_SetClipToSelfEnabled(true);
    Place(*field, MakeRef<DraggableBox>(page, L"drag me"), {60, 45, 80, 40});
}

void AddFocus(Page& page)
{
    page.BeginSection(L"Keyboard focus", L"Click a box, then press Tab and Shift+Tab, and type.");

    const auto addGroup = [&](const UTF16String& caption, std::initializer_list<const wchar_t*> names) {
        const auto group = page.Add(caption, MakePanel(), 273, 44);
        RectF frame(10, 10, 78, 24);
        for (const wchar_t* name : names) {
            Place(*group, MakeRef<FocusBox>(page, name), frame);
            // A width of 78 and a gap of 10. Three boxes start at 10, 98 and 186 and end at 264,
            // within the panel's 273; a fourth would not fit.
            frame.x += 88;
        }
        return group;
    };
    addGroup(L"In child order", {L"one", L"two", L"three"});

    const auto weighted = addGroup(L"By weight", {L"six", L"four", L"five"});
    // The first child gets a higher weight than its siblings, which keep theirs, so that Tab
    // visits four, five and then six, as the names count.
    weighted->ChildGet(0)->UI_SetTabOrderWeight(1);

    const auto gaps = addGroup(L"Past a disabled and a hidden one", {L"disabled", L"hidden", L"seven"});
    gaps->ChildGet(0)->UI_SetDisabled(true);
    gaps->ChildGet(1)->UI_Show(false);
}

/// A window of the library around a native button, which tells its parent of a click.
class NativeButtonHost : public OS_Window {
public:
    NativeButtonHost(Page& page, OS_Window& container) : mPage(page)
    {
        UI_CreateWindow(L"", container.GetPlatformWindow(/*required=*/true), {}, WS_CHILD | WS_CLIPCHILDREN, 0);
        // The button is a child of this window, because Windows sends a control's WM_COMMAND to
        // its parent. For the same reason it needs no cleanup of its own: destroying a window
        // destroys its children. It starts without a size and gets one in UI_SizeChanged.
        mButton = CreateWindowW(L"BUTTON", L"BUTTON", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                GetPlatformWindow(/*required=*/true), nullptr, nullptr, nullptr);
    }

protected:
    void UI_HandleOSEvent(OS_Event* event) override
    {
        // For a control's message, lParam carries its window handle and the high word of wParam
        // the notification code. The event goes on to the base class in either case.
        if (event->GetMsg() == WM_COMMAND && reinterpret_cast<HWND>(event->GetLParam()) == mButton &&
            HIWORD(event->GetWParam()) == BN_CLICKED)
            mPage.Report(L"Native button (A native control, cut by its parent): clicked");
        OS_Window::UI_HandleOSEvent(event);
    }

    void UI_SizeChanged(const RectF& bounds) override
    {
        OS_Window::UI_SizeChanged(bounds);
        const Rect32 frame(bounds);
        MoveWindow(mButton, 0, 0, frame.width, frame.height, /*bRepaint=*/TRUE);
    }

private:
    PageLink mPage; ///< The window can outlast the page while the system holds it.
    HWND mButton = nullptr;
};

void AddToolTipsAndTimer(Page& page)
{
    page.BeginSection(L"Tooltips, timers and native controls");

    const auto tips = page.Add(L"Rest on one, then move to the next", MakePanel(), 273, 44);
    Place(*tips, MakeRef<Box>(page, L"first tip"), {10, 10, 122, 24})->UI_SetToolTip(L"This one waits a moment.");
    Place(*tips, MakeRef<Box>(page, L"second tip"), {141, 10, 122, 24})->UI_SetToolTip(L"A neighbour's shows at once.");

    int& ticks = page.Keep<int>();
    const auto clock =
        page.Add(L"A timer", MakeRef<Canvas>([&ticks](const UI_Node& node, Limner* limner) {
                     PaintPanel(node, limner);
                     PaintText(node, limner, ToText(ticks) + (ticks == 1 ? L" half second" : L" half seconds"),
                               node.UI_GetLocalRectF(), TextStyle::Body, TextAlignment::Center);
                 }),
                 273, 44);
    constexpr long kTickTimer = 1;
    // Shares ticks with the paint function above through references, which is why the counter is
    // kept in the page. The id is ignored, as this node gets one timer.
    clock->UI_InstallTimerNotifyFunction(page.Hold<bool(long)>([&ticks, clock](long) {
        ++ticks;
        clock->UI_Invalidate();
        return true;
    }));
    clock->UI_InstallTimer(0.5f, kTickTimer);

    const auto holder = page.Add(L"A native control, cut by its parent", MakePanel(), 273, 44);
    // Reaches from 10 to 310 in a panel 273 wide, so that there is something for the parent to cut
    // off.
    const auto adapter = Place(*holder, MakeRef<UI_OSSubViewAdapter>(), {10, 10, 300, 24});
    const auto host = MakeRef<NativeButtonHost>(page, *adapter->GetOSViewContainer());
    HostNativeView(*adapter, host);
}

void AddBindings(Page& page)
{
    page.BeginSection(L"Bindings", L"Resize the window.");
    const auto area = page.AddFilling(MakePanel());
    area->UI_SetLayoutsChildren(true);

    // The frames below are worked out from the area's present size; the bindings take over when it
    // changes. The area therefore has to be on the page before this line.
    const RectF room = area->UI_GetLocalRectF().Deflated(10);
    const PointF size(110, 24);
    const auto add = [&](const wchar_t* name, const RectF& frame, LayoutBinding binding) {
        Place(*area, MakeRef<Box>(page, name), frame)->UI_SetLayoutBinding(binding);
    };
    add(L"stretches", {room.Origin(), {room.width, size.y}}, kBindRightEdge);
    // Going through Point32 puts the corner on whole coordinates, where half of an odd width would
    // otherwise leave a fraction and blur the edges.
    add(L"stays centred", {PointF(Point32(room.Center() - size / 2)), size},
        kBindCenterHorizontally | kBindCenterVertically);
    add(L"moves down", {room.BottomLeft() - PointF(0, size.y), size}, kBindMoveWithBottom);
    add(L"keeps the corner", {room.BottomRight() - size, size}, kBindMoveWithRight | kBindMoveWithBottom);
}

void Build(Page& page)
{
    AddHitTesting(page);
    AddFocus(page);
    AddToolTipsAndTimer(page);
    AddBindings(page);
}

const PageEntry kEntry{PageEntry::Group::Foundations, L"nodes", L"The tree, and how input finds its way through it",
                       Build};

} // namespace
} // namespace gallery
