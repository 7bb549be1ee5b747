/*
 * Shows a content view through a clipped, scaled and shifted window with a scroll bar on each
 * axis. The scroll position is held twice: exactly, as doubles in mPosition, and rounded, in the
 * float matrix of the transform view that parents the content. Layout sizes the bars and the
 * visible area and hands the position to the bars; SetTransformMatrixFromScroll reads it back from
 * them, and ScrollContentTo stores position and matrix together. Offsets and bar drags change the
 * bars first and then take that same path. The manual variant at the end keeps its own position
 * and does not read the bars for it.
 */
#include <qelui/controls/scrolling/UI_ScrollView.h>

#include <qelui/core/config/Error.h>
#include <qelui/core/math/Math.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace ui;
using qelcore::geom::ScaleMatrixT;

namespace {

// These indexes rest on the order in which the constructor pushes the children. Inline views are
// appended after the bars, so adding or removing one shifts none of the three.
constexpr std::size_t kTransformIndex = 0;
constexpr std::size_t kBarXIndex = 1;
constexpr std::size_t kBarYIndex = 2;
/// Bars snap to whole pixels while the content is drawn at this scale.
constexpr float kScaleTolerance = 1e-6f;

} // namespace

// The transform view

UI_ScrollTransformView::UI_ScrollTransformView()
{
    UI_SetNodeID("UI_ScrollTransformView");
    // The matrix is to move the content and not this view, whose own rectangle stays put as the
    // clip.
    UI_SetMatrixOnlyForChildren(true);
}

UI_ScrollTransformView::~UI_ScrollTransformView() = default;

// Notes the surface's transform for as long as the children draw, so that content can call
// MoveSurfaceToViewedOrigin from its own drawing and learn where the surface stood before the
// scroll was applied.
void UI_ScrollTransformView::UI_Draw(limner::Limner* limner) const
{
    const limner::ScSurfaceState state(limner->GetSurface());
    UI_ClipToRect(UI_GetLocalRectF(), limner);
    // Clears the noted transform on any way out, an exception included. An empty value is how
    // MoveSurfaceToViewedOrigin tells that no draw through this view is under way.
    struct ScChildrenDrawTransform {
        std::optional<MatrixF>& held;
        ~ScChildrenDrawTransform() { held.reset(); }
    } drawing{mChildrenDrawTransform};
    mChildrenDrawTransform = limner->GetSurface()->GetTransform();
    UI_SubView::UI_Draw(limner);
}

// Gives the matrix with the scroll position in doubles. A position of 16777217 is held by the
// float matrix as -16777216; that equals the position cast to float, so -16777217 is returned.
qelcore::geom::ScaleMatrixT<double> UI_ScrollTransformView::UI_GetExactMatrix() const
{
    const ScaleMatrixF held = UI_GetMatrix();
    const auto* const scroller = dynamic_cast<const UI_ScrollView*>(UI_GetParentNode());
    if (!scroller)
        return qelcore::geom::MatrixCast<double>(held);
    // The scroll position as it is held, while the float matrix is the one made of it.
    const UI_ScrollView::ContentPoint position = scroller->GetScrollPosition();
    // A mismatch means that the matrix was not made from the current position, for instance
    // between the two assignments in ScrollContentTo. The float matrix is then the one in force
    // and is merely widened.
    if (static_cast<float>(-position.x) != held.tx || static_cast<float>(-position.y) != held.ty)
        return qelcore::geom::MatrixCast<double>(held);
    return {-position.x, -position.y, held.sx, held.sy};
}

// Structure

UI_ScrollView::UI_ScrollView(Flags flags, UI_SubViewPtr content) : mFlags(flags)
{
    UI_SetNodeID("UI_ScrollView");
    const RectF bounds = UI_GetLocalRectF();

    // Pushed before the bars, since the getters find the children by index.
    const auto transform = MakeRef<UI_ScrollTransformView>();
    transform->UI_Show(true);
    transform->UI_SetLocalRectF(bounds);
    ChildPushBack(transform);

    if (!content)
        content = MakeRef<UI_SubView>();
    // Content is present from here on, an empty view standing in for null, so GetContentView can
    // take the transform view's first child without asking.
    content->UI_Show(true);
    content->UI_SetLocalRectF(bounds);
    transform->ChildPushBack(content);

    // Horizontal before vertical, to match kBarXIndex and kBarYIndex.
    for (const Flags barFlags : {UI_ScrollBar::kHorizontal, UI_ScrollBar::kVertical}) {
        const auto bar = MakeRef<UI_ScrollBar>(barFlags);
        bar->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
            mBarListeners, [this](UI_InteractiveControlChangedMessage* message) { ScrollBarChanged(message); }));
        ChildPushBack(bar);
    }
    if (flags.Test(kNoHorizontalScrollBar))
        GetScrollBarX()->UI_SetEnabled(false);
    if (flags.Test(kNoVerticalScrollBar))
        GetScrollBarY()->UI_SetEnabled(false);
    if (flags.Test(kMouseBeforeChildren))
        SetState(kStateMouseBeforeChildren, true);
    // When a derived view is being built, its part does not exist yet, so the position is applied
    // here by this class's own SetTransformMatrixFromScroll.
    Layout(bounds);
}

UI_ScrollView::~UI_ScrollView()
{
    RemoveAnimationTimer();
}

UI_ScrollTransformView* UI_ScrollView::GetTransformView()
{
    return utility::CheckedDynamicCast<UI_ScrollTransformView>(ChildGet(kTransformIndex).get());
}

const UI_ScrollTransformView* UI_ScrollView::GetTransformView() const
{
    return utility::CheckedDynamicCast<const UI_ScrollTransformView>(ChildGet(kTransformIndex).get());
}

UI_SubView* UI_ScrollView::GetContentView()
{
    return utility::CheckedDynamicCast<UI_SubView>(GetTransformView()->ChildGet(0).get());
}

const UI_SubView* UI_ScrollView::GetContentView() const
{
    return utility::CheckedDynamicCast<const UI_SubView>(GetTransformView()->ChildGet(0).get());
}

UI_ScrollBar* UI_ScrollView::GetScrollBarX()
{
    return utility::CheckedDynamicCast<UI_ScrollBar>(ChildGet(kBarXIndex).get());
}

const UI_ScrollBar* UI_ScrollView::GetScrollBarX() const
{
    return utility::CheckedDynamicCast<const UI_ScrollBar>(ChildGet(kBarXIndex).get());
}

UI_ScrollBar* UI_ScrollView::GetScrollBarY()
{
    return utility::CheckedDynamicCast<UI_ScrollBar>(ChildGet(kBarYIndex).get());
}

const UI_ScrollBar* UI_ScrollView::GetScrollBarY() const
{
    return utility::CheckedDynamicCast<const UI_ScrollBar>(ChildGet(kBarYIndex).get());
}

void UI_ScrollView::SetScale(const PointF& scale)
{
    // A zero scale would leave a matrix without an inverse, and the mapping from view to content
    // needs one. The finite test also turns away infinity, which would pass the comparison with
    // zero.
    qelcore::config::Require(std::isfinite(scale.x) && std::isfinite(scale.y) && scale.x > 0 && scale.y > 0);
    if (scale == mScale)
        return;
    const KeepAlive alive(this);
    mScale = scale;
    UI_Invalidate();
    Update();
}

void UI_ScrollView::SetScrollBarSize(float size)
{
    const KeepAlive alive(this);
    mScrollBarSize = size;
    Update();
}

void UI_ScrollView::SetInlineView(UI_SubViewPtr& slot, UI_SubViewPtr view)
{
    if (slot == view)
        return;
    // The slot is emptied before the old view is removed, so code that runs during the removal
    // does not find a view there that is on its way out. A null new view just clears the slot.
    const KeepAlive alive(this);
    // The view before leaves the children, so that the view holds one inline view a bar.
    if (slot)
        ChildRemove(std::exchange(slot, nullptr));
    slot = std::move(view);
    if (slot)
        ChildPushBack(slot);
    Update();
}

bool UI_ScrollView::CanScroll() const
{
    return GetScrollBarX()->IsSlideable() || GetScrollBarY()->IsSlideable();
}

// Layout

void UI_ScrollView::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    Layout(bounds);
    UI_InteractiveControlView::UI_SizeChanged(bounds);
}

// Works in view units, after scaling: measures the unscrolled content, decides which bars show,
// gives the rest of the bounds to the transform view, limits the old position to the new sizes,
// and passes the result through the bars back into mPosition and the matrix.
void UI_ScrollView::Layout(const RectF& bounds)
{
    // The getters below need the transform view and both bars, so a call that comes before all
    // three are children does nothing.
    if (ChildSize() <= kBarYIndex)
        return;
    const KeepAlive alive(this);
    UI_ScrollTransformView* const transform = GetTransformView();
    UI_SubView* const content = GetContentView();
    UI_ScrollBar* const barX = GetScrollBarX();
    UI_ScrollBar* const barY = GetScrollBarY();
    const float s = mScrollBarSize;

    // The scroll position is taken as it is held, exactly.
    const ContentPoint scrolled = std::exchange(mPosition, {});
    // With the translation gone and mPosition zeroed, the mapping gives the place the content has
    // when unscrolled. The old position is then subtracted just once, below.
    transform->UI_SetMatrix(ScaleMatrixF::Scaling(mScale.x, mScale.y));
    const ScaleMatrixF contentToView = content->UI_GetSelfToParentMatrix();
    // A content rectangle that a float holds is mapped as a float, as it always was.
    const RectF heldContent(mContentRect);
    const RectT<double> c = RectT<double>(heldContent) == mContentRect
                                ? RectT<double>(contentToView.Map(heldContent))
                                : qelcore::geom::MatrixCast<double>(contentToView).Map(mContentRect);
    double left = c.x - scrolled.x;
    double top = c.y - scrolled.y;

    // An inline view counts only while it is shown. It then permits the bar of its axis even where
    // the flags rule that bar out.
    const bool inlineX = mHorizontalInline && mHorizontalInline->UI_IsShown();
    const bool inlineY = mVerticalInline && mVerticalInline->UI_IsShown();
    const bool allowedX = inlineX || !mFlags.Test(kNoHorizontalScrollBar);
    const bool allowedY = inlineY || !mFlags.Test(kNoVerticalScrollBar);
    bool showX = false, showY = false;
    RectF v = bounds;

    // Without bars on screen v stays the full bounds. The extents and values are still set further
    // down, as the bars carry the position even when hidden.
    if (!mFlags.Test(kNoScrollBars) && !mFlags.Test(kPanMode)) {
        // The bar strips meet with one pixel of overlap. In bounds 200 wide with bars of 16, this
        // one spans 0 to 185 while the vertical one starts at 184, so their edges coincide instead
        // of doubling.
        RectF h(bounds.x, bounds.y + bounds.height - s, bounds.width - s + 1, s);
        if (inlineX) {
            const RectF frame = mHorizontalInline->UI_GetLocalRectF(/*inParent=*/true);
            mHorizontalInline->UI_SetLocalRectF({0, h.y, frame.width, frame.height});
            // The far end of the strip is kept and only its start moves. An inline view 60 wide
            // turns a bar from 0 to 185 into one from 60 to 185.
            const float right = h.x + h.width;
            h.x = frame.width;
            h.width = right - h.x;
        }
        RectF w(bounds.x + bounds.width - s, bounds.y, s, bounds.height - s + 1);
        if (inlineY) {
            const RectF frame = mVerticalInline->UI_GetLocalRectF(/*inParent=*/true);
            mVerticalInline->UI_SetLocalRectF({w.x, 0, frame.width, frame.height});
            const float bottom = w.y + w.height;
            w.y = frame.height;
            w.height = bottom - w.y;
        }
        const float roomBesideY = w.x - bounds.x;
        const float roomAboveX = h.y - bounds.y;

        if (mFlags.Test(kAlwaysShowScrollBars)) {
            showX = allowedX;
            showY = allowedY;
        } else {
            // One bar takes room from the other axis, so the need is judged twice: against the
            // full bounds, then against the room left beside the other bar. In bounds of 200 by
            // 100 with bars of 16, content of 190 by 300 fits in width at first; the vertical bar
            // leaves 184, so both bars show.
            const bool needX = inlineX || (allowedX && c.width > bounds.width);
            const bool needY = allowedY && c.height > bounds.height;
            if (needX || needY) {
                showX = inlineX || (allowedX && c.width > roomBesideY);
                showY = inlineY || (allowedY && c.height > roomAboveX);
                if (showX && !showY)
                    showY = inlineY || needY;
                else if (showY && !showX)
                    showX = inlineX || needX;
            }
        }
        // A bar that stands alone runs on through the corner that the other would have taken.
        if (showX && !showY)
            h.width = bounds.x + bounds.width - h.x;
        if (showY && !showX)
            w.height = bounds.y + bounds.height - w.y;

        // The visible area ends where the bar begins, at the strip's own edge, so content is not
        // drawn beneath it.
        if (showX) {
            barX->UI_SetLocalRectF(h);
            v.height = h.y - bounds.y;
        } else {
            barX->UI_SetEnabled(false);
        }
        if (showY) {
            barY->UI_SetLocalRectF(w);
            v.width = w.x - bounds.x;
        } else {
            barY->UI_SetEnabled(false);
        }
    }

    // Bounds narrower than a shown bar leave a negative size: 10 wide with a bar of 16 gives -6.
    // The transform view is hidden then and keeps its former rectangle.
    if (v.width <= 0 || v.height <= 0) {
        transform->UI_Show(false);
    } else {
        transform->UI_SetLocalRectF(v);
        transform->UI_Show(true);
    }

    // No blank beyond the content's end while it can be scrolled back, and never past its start.
    if (v.x + v.width > left + c.width)
        left += std::min(v.x + v.width - (left + c.width), v.x - left);
    // With 100 visible of 300, scrolled to 250, top is -250 and the content ends at 50. The blank
    // of 50 is below the 250 that can be scrolled back, so top becomes -200 and the position 200.
    // Content of 60 at position 0 has nothing to scroll back, so the minimum is 0 and it stays at
    // the start.
    if (v.y + v.height > top + c.height)
        top += std::min(v.y + v.height - (top + c.height), v.y - top);
    const PointT<double> position(v.x - left, v.y - top);

    // The extent is the content's scaled length and the value is the visible span within it. For
    // 300 units of content, 100 of them visible from 200 on, these are {0, 300} and {200, 300}.
    barX->SetExtent({0, c.width});
    barX->SetValue({position.x, position.x + v.width});
    barY->SetExtent({0, c.height});
    barY->SetValue({position.y, position.y + v.height});

    // Until here mPosition is zero from the exchange above; this call fills it again from the
    // bars, so it has to follow their SetValue. No glide is carried over a layout.
    SetTransformMatrixFromScroll(/*fromUser=*/false);

    // A content longer than a float holds to the pixel keeps its exact size, so that its last pixel is hit as the
    // others are.
    const RectT<double> covered(0, 0, std::max(c.width, position.x + v.width),
                                std::max(c.height, position.y + v.height));
    // The content is made at least as large as the visible area, so content 60 high in a view of
    // 100 gets a height of 100 and also covers the space below its end. A matrix without an
    // inverse leaves the content's rectangle as it is.
    if (contentToView.IsInvertible()) {
        const RectF heldCovered(covered);
        if (RectT<double>(heldCovered) == covered)
            content->UI_SetLocalRectF(contentToView.Inverse().Map(heldCovered));
        else
            content->UI_SetExactLocalRect(qelcore::geom::MatrixCast<double>(contentToView).Inverse().Map(covered));
    }

    // A shown bar may have nothing to scroll, as under kAlwaysShowScrollBars; it then stays
    // visible but disabled.
    barX->UI_Show(showX);
    if (showX)
        barX->UI_SetEnabled(barX->IsScrollable());
    barY->UI_Show(showY);
    if (showY)
        barY->UI_SetEnabled(barY->IsScrollable());
}

RectF UI_ScrollView::GetViewableRectF() const
{
    return GetTransformView()->UI_GetLocalRectF();
}

ScaleMatrixT<double> UI_ScrollView::GetExactContentToView() const
{
    // As the node tree composes it, but with the scroll position as it is held rather than as the float matrix holds
    // it.
    const UI_SubView* const content = GetContentView();
    using ExactMatrix = ScaleMatrixT<double>;
    ExactMatrix matrix =
        ExactMatrix::Translation(PointT<double>(content->UI_GetLocalRectF(/*inParent=*/true).Origin()));
    // A matrix that is meant just for the content's children does not move the content itself, so
    // it has no part here.
    if (!content->UI_GetMatrixOnlyForChildren()) {
        const ScaleMatrixF own = content->UI_GetMatrix();
        matrix *= ExactMatrix{own.tx, own.ty, own.sx, own.sy};
    }
    const ScaleMatrixF scroll = GetTransformView()->UI_GetMatrix();
    // The position counts in scaled units, so it is applied as a translation after the scale and
    // is not multiplied by it.
    return matrix * ExactMatrix{-mPosition.x, -mPosition.y, scroll.sx, scroll.sy};
}

// Finds the content point at the top left of the visible area. At scale 2 and position 300, with
// no other offsets, that is 150. A mapping without an inverse gives the zero point.
UI_ScrollView::ContentPoint UI_ScrollView::GetViewedContentOrigin() const
{
    const ScaleMatrixT<double> contentToView = GetExactContentToView();
    if (!contentToView.IsInvertible())
        return {};
    const PointT<double> origin = contentToView.Inverse().Map(PointT<double>(GetViewableRectF().TopLeft()));
    return {origin.x, origin.y};
}

RectF UI_ScrollView::GetViewedContentRectF() const
{
    const ScaleMatrixT<double> contentToView = GetExactContentToView();
    if (!contentToView.IsInvertible())
        return {};
    const ScaleMatrixT<double> viewToContent = contentToView.Inverse();
    const RectT<double> viewable(GetViewableRectF());
    // A mirrored axis would make the scaled size negative, so here the rectangle is mapped as a
    // whole.
    if (viewToContent.sx <= 0 || viewToContent.sy <= 0)
        return RectF(viewToContent.Map(viewable));
    // The size is scaled, not told from two mapped corners: far down a long content a float holds the corners only to
    // a few pixels, and the view would seem a pixel taller or shorter there than at the top.
    const PointT<double> origin = viewToContent.Map(viewable.TopLeft());
    return RectF(
        RectT<double>(origin.x, origin.y, viewable.width * viewToContent.sx, viewable.height * viewToContent.sy));
}

// The origin comes in doubles, as it can be far down the content; the size is about that of the
// view, for which a float is fine enough.
RectT<double> UI_ScrollView::GetExactViewedContentRect() const
{
    const ContentPoint origin = GetViewedContentOrigin();
    const RectF viewed = GetViewedContentRectF();
    return {origin.x, origin.y, viewed.width, viewed.height};
}

// Lets content draw near zero instead of at huge coordinates that a float rounds. The surface is
// moved to the transform view's origin and the content point lying there is returned, so a caller
// draws point p at p minus the result. The early exits return zero and leave the surface alone,
// and the same sum holds for them.
UI_ScrollView::ContentPoint UI_ScrollView::MoveSurfaceToViewedOrigin(limner::Limner* limner) const
{
    const UI_ScrollTransformView* const transform = GetTransformView();
    const UI_SubView* const content = GetContentView();
    const std::optional<MatrixF>& drawn = transform->GetChildrenDrawTransform();
    limner::SurfaceInterface& surface = *limner->GetSurface();
    const MatrixF now = surface.GetTransform();
    const auto movesOnly = [](const MatrixF& m) { return m.m11 == 1 && m.m22 == 1 && m.m12 == 0 && m.m21 == 0; };
    const ScaleMatrixF scroll = transform->UI_GetMatrix();
    const ScaleMatrixF own = content->UI_GetMatrixOnlyForChildren() ? ScaleMatrixF() : content->UI_GetMatrix();
    // The sums below treat the way to the surface as a plain move, so a scale or rotation in any
    // step, or a call outside the transform view's draw, keeps the surface unchanged.
    if (!drawn || !movesOnly(now) || !movesOnly(*drawn) || scroll.sx != 1 || scroll.sy != 1 || own.sx != 1 ||
        own.sy != 1)
        return {};
    // The content's place in this view, each step held exactly: the scroll position is one of them.
    const RectF frame = content->UI_GetLocalRectF(/*inParent=*/true);
    const double x = static_cast<double>(frame.x) + own.tx - mPosition.x;
    const double y = static_cast<double>(frame.y) + own.ty - mPosition.y;
    // The surface's own move must be the same but for what a float loses of it: else the content is drawn by another
    // way than through this view, and keeps the surface as it is.
    constexpr double kFloatSteps = 1.0 / (1 << 22);
    // The slack is one pixel plus a share that grows with the offset, as float rounding does. At
    // an offset of 20000000 it is about 5.8 pixels.
    constexpr double kPixel = 1;
    const auto agrees = [&](double exact, double held, double size) {
        return std::abs(exact - held) <= kPixel + std::abs(size) * kFloatSteps;
    };
    if (!agrees(drawn->dx + x, now.dx, x) || !agrees(drawn->dy + y, now.dy, y))
        return {};
    // A move by the surface's own offset, back, leaves no rounding: then the first pixel in view.
    surface.Transform(MatrixF(1, 0, 0, 1, -now.dx, -now.dy));
    surface.Transform(MatrixF(1, 0, 0, 1, drawn->dx, drawn->dy));
    return {-x, -y};
}

// Programmatic scrolling

void UI_ScrollView::SetTransformMatrixFromScroll(bool fromUser)
{
    // Held for the whole call, since the steps below may set off code that drops the last
    // reference to this view.
    const KeepAlive alive(this);
    const UI_ScrollBar* const barX = GetScrollBarX();
    const UI_ScrollBar* const barY = GetScrollBarY();
    // An axis that is not scrolling is put at its start, whatever value its bar holds.
    const double x = IsScrolling(*barX) ? barX->GetValue().first : 0;
    const double y = IsScrolling(*barY) ? barY->GetValue().first : 0;
    ScrollContentTo({x, y}, mScale, /*invalidateContent=*/true);
    if (fromUser)
        SetVelocityFromScrollChange();
    else
        SetAnimationVelocity({0, 0});
    UpdateAnimation();
}

// Keeps mPosition and the float matrix in step, which UI_GetExactMatrix relies on. Pixels already
// on screen are moved where possible; otherwise the matrix is set and the content redrawn if the
// caller asks for it.
void UI_ScrollView::ScrollContentTo(const ContentPoint& position, const PointF& scale, bool invalidateContent)
{
    UI_ScrollTransformView* const transform = GetTransformView();
    const ScaleMatrixF matrix{static_cast<float>(-position.x), static_cast<float>(-position.y), scale.x, scale.y};
    // A layout that leaves the content where it was changes none of its pixels.
    if (position == mPosition && matrix == transform->UI_GetMatrix())
        return;
    // Has to be tried before mPosition changes, because the shift is worked out from the old
    // position. On success the content is not invalidated.
    if (MoveContentPixels(position, scale)) {
        mPosition = position;
        transform->UI_SetMatrixOfMovedPixels(matrix);
        return;
    }
    mPosition = position;
    transform->UI_SetMatrix(matrix);
    if (invalidateContent)
        GetContentView()->UI_Invalidate();
}

// Returns false when the pixels cannot be reused, and the caller must then redraw. The shift is
// the old position minus the new: going from 100 to 130 gives -30, so the content moves up by 30.
bool UI_ScrollView::MoveContentPixels(const ContentPoint& to, const PointF& scale)
{
    const auto whole = [](auto value) { return value == std::round(value); };
    const UI_ScrollTransformView* const transform = GetTransformView();
    // From the positions as they are held: far down a long content their floats may differ by two for a pixel.
    const PointT<double> shift(mPosition.x - to.x, mPosition.y - to.y);
    // Content that is not opaque shows what lies behind it, and that would be dragged along with
    // the pixels. Scaled content or a shift by part of a pixel has no exact copy among the pixels
    // drawn.
    if (!mContentOpaque || !transform->UI_IsShown() || transform->UI_GetMatrix().GetScale() != PointF(1, 1) ||
        scale != PointF(1, 1) || shift == PointT<double>() || !whole(shift.x) || !whole(shift.y))
        return false;
    const RectF frame = transform->UI_GetLocalRectF(/*inParent=*/true);
    if (!whole(frame.x) || !whole(frame.y) || !whole(frame.width) || !whole(frame.height))
        return false;
    // A shift of the whole view or more, as a page step is, keeps none of its pixels: there is nothing to move, and
    // no need to ask the window, which would answer so after calls to the window server.
    if (std::abs(shift.x) >= frame.width || std::abs(shift.y) >= frame.height)
        return false;
    return UI_MoveChildPixels(*transform, transform->UI_GetLocalRect(/*inParent=*/true),
                              {std::lround(shift.x), std::lround(shift.y)});
}

// An offset says how the content moves, so the bars go the other way: -30 raises the value by 30.
// A given start range replaces the value first, so the offset counts from there and not from where
// the bar is now.
bool UI_ScrollView::OffsetBars(const PointT<double>& offset, const Range* horizontal, const Range* vertical)
{
    bool changed = false;
    const auto scroll = [&](UI_ScrollBar& bar, const Range* start, double delta) {
        if (!IsScrolling(bar))
            return;
        const Range before = bar.GetValue();
        if (start)
            bar.SetValue(*start);
        bar.OffsetScroll(-delta);
        // Compared with the value before the start range was applied. A bar at 50, set to start at
        // 40 and moved by 10, is back at 50 and counts as unchanged.
        changed |= bar.GetValue() != before;
    };
    scroll(*GetScrollBarX(), horizontal, offset.x);
    scroll(*GetScrollBarY(), vertical, offset.y);
    return changed;
}

void UI_ScrollView::DoOffsetScroll(const PointF& offset, const Range* horizontal, const Range* vertical, bool updateNow,
                                   bool fromUser)
{
    const KeepAlive alive(this);
    // At the end of the range the bars do not move, and the call ends without touching the matrix,
    // the velocity or the screen.
    if (!OffsetBars(PointT<double>(offset), horizontal, vertical))
        return;
    SetTransformMatrixFromScroll(fromUser);
    if (updateNow)
        UI_UpdateNow(kUpdateAll);
}

void UI_ScrollView::ScrollIntoView(const RectF& rect, bool updateNow)
{
    ScrollExactRectIntoView(RectT<double>(rect), updateNow);
}

void UI_ScrollView::ScrollExactRectIntoView(const RectT<double>& rect, bool updateNow)
{
    const ContentPoint origin = GetViewedContentOrigin();
    const RectF viewed = GetViewedContentRectF();
    // Gives the least offset that brings a span into view, the start taking precedence. For a view
    // from 100 to 200, a span from 230 to 250 gives -50 and one starting at 80 gives 20. A span
    // that starts before the view and is longer than it is lined up by its start.
    const auto along = [](double start, double length, double viewStart, double viewLength) {
        if (start < viewStart)
            return viewStart - start;
        if (start + length > viewStart + viewLength)
            return (viewStart + viewLength) - (start + length);
        return 0.0;
    };
    // The bars count in scaled units.
    const PointF scale = GetContentView()->UI_GetSelfToParentMatrix().GetScale();
    OffsetScrollExactly({along(rect.x, rect.width, origin.x, viewed.width) * scale.x,
                         along(rect.y, rect.height, origin.y, viewed.height) * scale.y},
                        updateNow);
}

void UI_ScrollView::OffsetScrollExactly(const PointT<double>& offset, bool updateNow)
{
    // An offset that a float holds goes the way that a derived view may have chosen; a longer one, far down a long
    // content, is given to the bars as it is.
    const PointF held(offset);
    // The test is whether a float holds the value exactly, not how long it is: 0.5 takes this
    // branch, while 0.1 does not if a bar can slide.
    if (PointT<double>(held) == offset || !CanScroll()) {
        DoOffsetScroll(held, nullptr, nullptr, updateNow, /*fromUser=*/false);
        return;
    }
    const KeepAlive alive(this);
    if (!OffsetBars(offset, nullptr, nullptr))
        return;
    SetTransformMatrixFromScroll(/*fromUser=*/false);
    if (updateNow)
        UI_UpdateNow(kUpdateAll);
}

void UI_ScrollView::ScrollBarChanged(UI_InteractiveControlChangedMessage* message)
{
    const KeepAlive alive(this);
    const ChangeMessage step = message->GetChangeMessage();
    if (step == ChangeMessage::Continue) {
        if (auto* const bar = dynamic_cast<UI_ScrollBar*>(message->GetControl())) {
            // The scale up to the root counts here, not just this view's own, since the snapping
            // is for pixels on screen.
            const PointF scale = UI_GetSelfToRootMatrix(*GetContentView()).GetScale();
            if (qelcore::math::IsNearlyEqual(scale.x, 1.0f, kScaleTolerance) &&
                qelcore::math::IsNearlyEqual(scale.y, 1.0f, kScaleTolerance)) {
                // Whole values are what MoveContentPixels needs to reuse pixels. A value of {10.4,
                // 110.4} becomes {10, 110}, so the visible length stays 100.
                const auto round = [](Range range) { return Range(std::round(range.first), std::round(range.second)); };
                bar->SetExtent(round(bar->GetExtent()));
                bar->SetValue(round(bar->GetValue()));
            }
        }
        // The content is moved before the step is passed on below, so whoever hears of the change
        // finds the new position in place.
        SetTransformMatrixFromScroll(/*fromUser=*/true);
    }
    // The bar's steps are passed on as steps of this view's own interactive change, so listeners
    // to the view need not know its bars.
    switch (step) {
    case ChangeMessage::Begin:
        BeginInteractiveChange();
        break;
    case ChangeMessage::Continue:
        ContinueInteractiveChange(message->GetModKeys());
        // Drawn at once, so that the content keeps up with the bar during a drag.
        GetTransformView()->UI_UpdateNow(kUpdateAll);
        break;
    case ChangeMessage::Finish:
        FinishInteractiveChange();
        break;
    case ChangeMessage::Cancel:
        CancelInteractiveChange();
        break;
    }
}

// The manual scroll view

UI_ManualScrollView::UI_ManualScrollView(UI_SubViewPtr content) : UI_ScrollView(kNoScrollBars, std::move(content)) {}

UI_ManualScrollView::~UI_ManualScrollView() = default;

// Takes the position from this view's own ranges instead of the bars. It sets no velocity and does
// not invalidate the content itself.
void UI_ManualScrollView::SetTransformMatrixFromScroll(bool /*fromUser*/)
{
    const KeepAlive alive(this);
    ScrollContentTo({mHorizontalPosition.first, mVerticalPosition.first}, GetScale(), /*invalidateContent=*/false);
    UpdateAnimation();
}

void UI_ManualScrollView::DoOffsetScroll(const PointF& offset, const Range* /*horizontal*/, const Range* /*vertical*/,
                                         bool updateNow, bool /*fromUser*/)
{
    const KeepAlive alive(this);
    // The offset is applied without any limit, so the position can pass either end of the content.
    // The start ranges are ignored, and there is no early return for an offset of zero.
    mHorizontalPosition.first -= offset.x;
    mVerticalPosition.first -= offset.y;
    SetTransformMatrixFromScroll(/*fromUser=*/false);
    if (updateNow)
        UI_UpdateNow(kUpdateAll);
}

} // namespace qelui::controls
