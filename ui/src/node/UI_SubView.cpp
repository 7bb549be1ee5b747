/*
 * Keeps a view's frame twice, as floats and as doubles, so that places beyond a float's precision
 * survive layout, mapping and repainting. A new frame goes through UI_SetLocalRectF, which
 * repaints the old and new areas, reports the change and then lets the children follow their
 * bindings. Invalidation, pixel moves, capture and focus requests are passed up from parent to
 * parent, converted to the parent's coordinates where they carry an area. An exact frame travels
 * through the shared gExactlySet to the float setter, so frames must be set on one thread.
 */
#include <qelui/ui/node/UI_SubView.h>

#include <qelui/core/utility/Scoped.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/ui/input/UI_NodeTimerManager.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qelui::ui {
namespace {

/// The bindings that concern one axis.
struct AxisBindings {
    LayoutBinding leadingEdge, trailingEdge, center;
};
constexpr AxisBindings kHorizontal{kBindLeftEdge, kBindRightEdge, kBindCenterHorizontally};
constexpr AxisBindings kVertical{kBindTopEdge, kBindBottomEdge, kBindCenterVertically};

// A bound edge moves by the parent's growth and an unbound one stays. When the parent grows from
// 100 to 120, a child at 10 with length 30 becomes 30 and 10 if only its leading edge is bound, 10
// and 50 if only the trailing one is, and 30 and 30 if both are. With neither bound it stays as it
// was.
template <class T>
void FollowParent(T& position, T& length, LayoutBinding binding, const AxisBindings& axis, T oldParentLength,
                  T newParentLength)
{
    // Centering overrides both edges and depends only on the new length: a child of 50 in a parent
    // of 101 goes to 25, the half pixel being cut off.
    if (binding.Test(axis.center)) {
        position = std::trunc((newParentLength - length) / 2);
        return;
    }
    const T growth = newParentLength - oldParentLength;
    const bool leading = binding.Test(axis.leadingEdge);
    if (leading)
        position += growth;
    if (leading != binding.Test(axis.trailingEdge))
        length += leading ? -growth : growth;
}

UI_SubView* AsSubView(UI_Node* node)
{
    // The cast is valid only because UI_IsSubView() is asked first; other nodes and null give
    // null.
    return node && node->UI_IsSubView() ? static_cast<UI_SubView*>(node) : nullptr;
}

const UI_SubView* AsSubView(const UI_Node* node)
{
    return AsSubView(const_cast<UI_Node*>(node));
}

/// An area of the view in its parent's coordinates, outward to whole pixels, from its place as it is held.
Rect32 InParent(const UI_SubView& view, const Rect32& area)
{
    const ScaleMatrixF held = view.UI_GetSelfToParentMatrix();
    const qelcore::geom::ScaleMatrixT<double> exact = view.UI_GetExactSelfToParentMatrix();
    // Where the float matrix loses nothing, the ordinary float mapping is enough.
    if (!qelcore::geom::IsBeyondFloat(exact, held))
        return limner::RoundToIntegerRect(held.Map(RectF(area)));
    // Rounding down on the near sides and up on the far ones covers each pixel touched: 2.3 to 5.1
    // becomes 2 to 6.
    const RectT<double> mapped = exact.Map(RectT<double>(area));
    const double left = std::floor(mapped.x), top = std::floor(mapped.y);
    const double right = std::ceil(mapped.x + mapped.width), bottom = std::ceil(mapped.y + mapped.height);
    // Only whole pixels that a pixel count holds are taken from the exact place.
    constexpr double kLargestPixel = std::numeric_limits<std::int32_t>::max();
    if (!(std::max({std::abs(left), std::abs(top), std::abs(right), std::abs(bottom)}) <= kLargestPixel))
        return limner::RoundToIntegerRect(held.Map(RectF(area)));
    return {static_cast<long>(left), static_cast<long>(top), static_cast<long>(right - left),
            static_cast<long>(bottom - top)};
}

/// The view whose frame UI_SetExactLocalRect is setting, and the frame that it holds exactly. Frames are set on the
/// main thread; the view's own UI_SetLocalRectF takes it.
struct ExactlySet {
    const UI_SubView* view = nullptr;
    RectT<double> frame;
};
ExactlySet gExactlySet;

} // namespace

UI_SubView::UI_SubView()
{
    UI_SetNodeID("UI_SubView");
}

UI_SubView::~UI_SubView()
{
    // The timers refer to this view, so they have to go before it does.
    if (UI_NodeTimerManager* timers = UI_GetTimerManager())
        timers->RemoveAllTimers(this, &mInstalledTimers);
}

bool UI_SubView::UI_IsSubView() const
{
    return true;
}

void UI_SubView::UI_SetParent(UI_Container* parent)
{
    // Leaving the old parent may release the last reference to the view, which is still needed for
    // the notification. That comes after the base call, so that hooks see the new parent.
    const KeepAlive keepAlive(this);
    UI_Node::UI_SetParent(parent);
    UI_DispatchNodeChange(NodeChange::Parent);
}

void UI_SubView::UI_RemoveSubViewTimers()
{
    if (UI_NodeTimerManager* timers = UI_GetTimerManager())
        RemoveSubtreeTimers(*timers);
}

Rect32 UI_SubView::UI_GetLocalRect(bool inParent) const
{
    return limner::RoundToIntegerRect(UI_GetLocalRectF(inParent));
}

// In its own coordinates the view starts at zero; only in the parent's does the frame's origin
// count.
RectF UI_SubView::UI_GetLocalRectF(bool inParent) const
{
    return inParent ? mFrame : RectF({}, mFrame.Size());
}

void UI_SubView::UI_SetLocalRect(const Rect32& frame)
{
    UI_SetLocalRectF(RectF(frame));
}

// The frame is left in gExactlySet while the float setter runs, and the previous value is put back
// afterwards. A position of 16777217 reaches that setter as 16777216, and the doubles restore the
// lost pixel.
void UI_SubView::UI_SetExactLocalRect(const RectT<double>& frame)
{
    const RectF held(frame);
    // Both forms are compared, since different exact frames can round to the same floats.
    if (held == mFrame && frame == mExactFrame)
        return;
    const qelcore::utility::ScValue setting(gExactlySet, ExactlySet{this, frame});
    UI_SetLocalRectF(held);
}

void UI_SubView::UI_SetLocalRectF(const RectF& frame)
{
    // A frame set exactly counts only for the view and the frame that were set with it, not for one that a subclass
    // made of it.
    RectT<double> exact(frame);
    if (gExactlySet.view == this) {
        if (RectF(gExactlySet.frame) == frame)
            exact = gExactlySet.frame;
        // Cleared before any hook runs, so that a further frame set from a hook does not pick up
        // this one.
        gExactlySet = {};
    }
    if (frame == mFrame && exact == mExactFrame)
        return;
    const KeepAlive keepAlive(this);
    const PointF oldSize = mFrame.Size();
    const PointF newSize = frame.Size();

    // Invalidated once with the old frame and once with the new, because the view uncovers the one
    // area and has to be drawn in the other.
    UI_Invalidate();
    mFrame = frame;
    mExactFrame = exact;
    mFrameBeyondFloat = exact != RectT<double>(frame);
    UI_Invalidate();
    // Called for a mere move too, not only when the size differs.
    UI_SizeChanged(UI_GetLocalRectF());
    UI_DispatchNodeChange(NodeChange::Transform);

    // The children follow last, after the view's own hooks have seen the new frame. A view that
    // does not lay out its children only notes its first size that is not empty, from which later
    // layout can measure growth.
    if (mLayoutsChildren)
        UI_LayoutChildren(oldSize, newSize);
    else if (newSize.x > 0 && newSize.y > 0)
        mSizeEstablished = true;
}

void UI_SubView::UI_LayoutChildren(PointF oldSize, PointF newSize)
{
    // The first size only sets the starting point. The children were placed for it, and treating
    // it as growth from nothing would shift them.
    if (!std::exchange(mSizeEstablished, true))
        return;

    const KeepAlive keepAlive(this);
    ForEachChild([&](UI_Node& child) {
        UI_SubView* view = AsSubView(&child);
        if (!view)
            return;
        // A child held beyond its float follows from where it is held, so that far down a long content it keeps
        // what the float loses of its place.
        RectT<double> exact = view->mExactFrame;
        if (view->mFrameBeyondFloat) {
            FollowParent<double>(exact.x, exact.width, view->mLayoutBinding, kHorizontal, oldSize.x, newSize.x);
            FollowParent<double>(exact.y, exact.height, view->mLayoutBinding, kVertical, oldSize.y, newSize.y);
            view->UI_SetExactLocalRect(exact);
            return;
        }
        RectF frame = view->mFrame;
        FollowParent(frame.x, frame.width, view->mLayoutBinding, kHorizontal, oldSize.x, newSize.x);
        FollowParent(frame.y, frame.height, view->mLayoutBinding, kVertical, oldSize.y, newSize.y);
        view->UI_SetLocalRectF(frame);
    });
}

// The frame's origin is applied before the matrix, so scaling moves the view as well: with an
// origin of 10 and a scale of 2, a local 5 becomes 15 and then 30. A matrix meant only for the
// children is left out of the view's own step and is applied in each child's step instead.
ScaleMatrixF UI_SubView::UI_GetSelfToParentMatrix() const
{
    ScaleMatrixF matrix = ScaleMatrixF::Translation(mFrame.Origin());
    if (!mMatrixOnlyForChildren)
        matrix *= UI_GetMatrix();
    if (const UI_SubView* parent = AsSubView(UI_GetParentNode()); parent && parent->mMatrixOnlyForChildren)
        matrix *= parent->UI_GetMatrix();
    return matrix;
}

// Must take the same steps as the float version, because the two are compared to decide whether
// the exact one is needed.
qelcore::geom::ScaleMatrixT<double> UI_SubView::UI_GetExactSelfToParentMatrix() const
{
    using ExactMatrix = qelcore::geom::ScaleMatrixT<double>;
    ExactMatrix matrix = ExactMatrix::Translation(mExactFrame.TopLeft());
    if (!mMatrixOnlyForChildren)
        matrix *= UI_GetExactMatrix();
    if (const UI_SubView* parent = AsSubView(UI_GetParentNode()); parent && parent->mMatrixOnlyForChildren)
        matrix *= parent->UI_GetExactMatrix();
    return matrix;
}

qelcore::geom::ScaleMatrixT<double> UI_SubView::UI_GetExactMatrix() const
{
    return qelcore::geom::MatrixCast<double>(UI_GetMatrix());
}

// The view covers different areas before and after the change, so it is invalidated under both
// matrices.
void UI_SubView::UI_SetMatrix(const ScaleMatrixF& matrix)
{
    UI_Invalidate(nullptr, kInvalidateKeepCache);
    mMatrix = matrix;
    UI_Invalidate(nullptr, kInvalidateKeepCache);
    UI_DispatchNodeChange(NodeChange::Transform);
}

// For a change whose pixels have already been moved on the screen: nothing is invalidated for
// redrawing, only the Limner cache, and an equal matrix does nothing.
void UI_SubView::UI_SetMatrixOfMovedPixels(const ScaleMatrixF& matrix)
{
    if (matrix == mMatrix)
        return;
    mMatrix = matrix;
    UI_InvalidateLimnerCache(/*keepOwn=*/false);
    UI_DispatchNodeChange(NodeChange::Transform);
}

ScaleMatrixF UI_SubView::UI_GetMatrix() const
{
    return mMatrix;
}

void UI_SubView::UI_SetLayoutsChildren(bool layoutsChildren)
{
    mLayoutsChildren = layoutsChildren;
}

void UI_SubView::UI_SetLayoutBinding(LayoutBinding binding)
{
    mLayoutBinding = binding;
}

void UI_SubView::UI_SetSubViewLayoutFlags(Flags<unsigned char> flags)
{
    mSubViewLayoutFlags = flags;
}

void UI_SubView::UI_Show(bool show)
{
    if (mVisible == show)
        return;

    // Only a visible view's invalidation reaches the window.
    mVisible = true;
    UI_Invalidate();
    // The real state is set only after the invalidation, so that hiding repaints what was behind
    // the view just as showing repaints the view.
    mVisible = show;
    UI_InvalidateLimnerCache(/*keepOwn=*/true);
    UI_DispatchNodeChange(NodeChange::Visibility);
}

bool UI_SubView::UI_HitTestExactly(const PointT<double>& point) const
{
    const PointF held(point);
    // If floats hold both the point and the size without loss, UI_HitTest decides; otherwise the
    // test is made on the doubles.
    if (PointT<double>(held) == point && PointT<double>(mFrame.Size()) == mExactFrame.Size())
        return UI_HitTest(held);
    return RectT<double>({}, mExactFrame.Size()).Contains(point);
}

bool UI_SubView::UI_IsChildrenMatrixBeyondFloat() const
{
    return mMatrixOnlyForChildren && qelcore::geom::IsBeyondFloat(UI_GetExactMatrix(), UI_GetMatrix());
}

// A view with an empty frame counts as not shown, whatever its visible flag says.
bool UI_SubView::UI_IsShown() const
{
    return mVisible && !mFrame.IsEmpty();
}

void UI_SubView::UI_SetOpacity(float) {}

// Without a rectangle the whole view is meant; a given one is clipped to the view. The area is
// converted at each level on its way up and stops at a hidden view or when nothing is left of it.
// The base call is made in either case, with the rectangle in local coordinates.
void UI_SubView::UI_Invalidate(const Rect32* rect, InvalidateFlags flags)
{
    if (UI_Node* parent = UI_GetParentNode(); parent && mVisible) {
        Rect32 area = limner::RoundToIntegerRect(UI_GetLocalRectF());
        if (rect)
            area = area.Intersection(*rect);
        if (!area.IsEmpty()) {
            const Rect32 inParent = InParent(*this, area);
            parent->UI_Invalidate(&inParent, flags);
        }
    }
    UI_Node::UI_Invalidate(rect);
}

// Tries to have pixels moved instead of redrawn, asking each parent in turn. False means that the
// move was refused.
bool UI_SubView::UI_MoveChildPixels(const UI_Node& child, const Rect32& area, const Point32& offset)
{
    UI_Node* const parent = UI_GetParentNode();
    if (!parent || !mVisible)
        return false;
    const qelcore::geom::ScaleMatrixT<double> toParent = UI_GetExactSelfToParentMatrix();
    const PointT<double> origin = toParent.GetTranslation();
    // Pixels can be copied unchanged only at a scale of 1 and a whole-pixel place. This is also
    // why the offset is passed up as it is, while the area is shifted: with an origin of 20, an
    // area at 5 becomes 25.
    if (toParent.GetScale() != PointT<double>(1, 1) || origin.x != std::round(origin.x) ||
        origin.y != std::round(origin.y))
        return false;
    const Rect32 shown = area.Intersection(UI_GetLocalRect());
    if (shown.IsEmpty())
        return false;
    // Something lying over the child would be moved along with its pixels.
    if (UI_IsChildCovered(child, shown))
        return false;
    return parent->UI_MoveChildPixels(*this, shown.Translated(std::lround(origin.x), std::lround(origin.y)), offset);
}

void UI_SubView::UI_UpdateNow(UpdateFlags flags)
{
    if (UI_Node* parent = UI_GetParentNode())
        parent->UI_UpdateNow(flags);
}

bool UI_SubView::UI_SupportsLimner() const
{
    return true;
}

void UI_SubView::UI_SetCapture()
{
    // Without a parent the request goes nowhere, as with the other calls that are passed up.
    if (UI_Node* parent = UI_GetParentNode())
        parent->UI_SetCapture();
}

void UI_SubView::UI_ReleaseCapture()
{
    if (UI_Node* parent = UI_GetParentNode())
        parent->UI_ReleaseCapture();
}

void UI_SubView::UI_SetKeyboardFocusWithOS()
{
    if (UI_Node* parent = UI_GetParentNode())
        parent->UI_SetKeyboardFocusWithOS();
}

bool UI_SubView::UI_ReceivesEventsFromOS() const
{
    // Events come to a sub-view through its parents, not from the system directly.
    return false;
}

void UI_SubView::UI_HandleOSEvent(OS_Event*) {}

bool UI_SubView::UI_DispatchEvent(OS_Event*)
{
    return true;
}

void UI_SubView::UI_TurnMnemonicsOnOffForAllChildren(bool on)
{
    const KeepAlive keepAlive(this);
    UI_NodeList queue = Children();
    UI_SetMnemonicDisplay(on);
    // Goes through all descendants level by level. The queue grows during the walk, so it is
    // indexed afresh each time; an iterator could be invalidated by the insertion.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        UI_Node& node = *queue[next];
        queue.insert(queue.end(), node.ChildBegin(), node.ChildEnd());
        node.UI_SetMnemonicDisplay(on);
    }
}

} // namespace qelui::ui
