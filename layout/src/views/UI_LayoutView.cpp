/*
 * Lays out the children of a sub-view along one axis, giving them the size they need and moving
 * the later ones by the growth of those before. AutoLayoutSubView runs an AutoLayoutPass, whose
 * LayOut first recurses into the child, through AutoLayoutSubView again for a laid-out view or
 * through Descend for another node, so sizes are settled from the inside out. Run then evens out
 * the cross extents if asked to, and GrowView fits the view itself. UI_LayoutView starts this from
 * AutoLayout and keeps its settings as flags on the sub-view.
 */
#include <qelui/layout/views/UI_LayoutView.h>

#include "ScLayoutsChildren.h"

#include <qelui/layout/geometry/Bounded.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qelui::ui {
namespace {

UI_SubView* AsLaidOutView(UI_Node& node)
{
    auto* view = dynamic_cast<UI_SubView*>(&node);
    return view && view->UI_GetSubViewLayoutFlags().Test(kAutoLayoutEnabled) ? view : nullptr;
}

/// A length made safe to set: a NaN gives way to `fallback`, and nothing lies beyond the bounded range.
float SafeLength(float length, float fallback)
{
    return layout::Bounded(std::isnan(length) ? fallback : length);
}

RectF SafeFrame(const RectF& frame, const RectF& fallback)
{
    return {SafeLength(frame.x, fallback.x), SafeLength(frame.y, fallback.y), SafeLength(frame.width, fallback.width),
            SafeLength(frame.height, fallback.height)};
}

/// Sets a child's frame without letting a sub-view move its own children by their bindings meanwhile.
void SetChildFrame(UI_Node& child, const RectF& frame)
{
    if (auto* view = dynamic_cast<UI_SubView*>(&child)) {
        const ScLayoutsChildren still(*view, false);
        view->UI_SetLocalRectF(frame);
    } else {
        child.UI_SetLocalRectF(frame);
    }
}

/// Reaches the laid-out views below a node that is not laid out itself.
void Descend(UI_Node& node, limner::Limner* limner)
{
    const UI_NodeList children = node.Children();
    for (const UI_NodePtr& child : children) {
        if (UI_SubView* view = AsLaidOutView(*child))
            AutoLayoutSubView(view, limner);
        else
            Descend(*child, limner);
    }
}

/// The working state of one view's pass.
class AutoLayoutPass {
public:
    AutoLayoutPass(UI_SubView& view, limner::Limner* limner)
        : mView(view), mLimner(limner), mHorizontal(view.UI_GetSubViewLayoutFlags().Test(kAutoLayoutHorizontal))
    {}

    void Run()
    {
        const Flags<unsigned char> flags = mView.UI_GetSubViewLayoutFlags();
        // Sorting a copy leaves the view's own child order as it was. std::sort is not stable, so
        // children at the same position may be laid out in either order.
        std::vector<UI_NodePtr> children(mView.Children().begin(), mView.Children().end());
        std::sort(children.begin(), children.end(),
                  [this](const UI_NodePtr& a, const UI_NodePtr& b) { return Precedes(*a, *b); });
        for (const UI_NodePtr& child : children)
            LayOut(*child);
        if (flags.Test(kAutoLayoutScaleChildren))
            ScaleChildren(children);
        GrowView(flags.Test(kAutoLayoutMaintainMargins));
    }

private:
    /// By the coordinate along the main axis; a NaN one comes last, so that the order stays strict.
    bool Precedes(const UI_Node& a, const UI_Node& b) const
    {
        Require(a.UI_GetParentNode() == b.UI_GetParentNode());
        const float first = MainPosition(a), second = MainPosition(b);
        if (std::isnan(first))
            return false;
        return std::isnan(second) || first < second;
    }

    float MainPosition(const UI_Node& node) const
    {
        const RectF frame = node.UI_GetLocalRectF(/*inParent=*/true);
        return mHorizontal ? frame.x : frame.y;
    }

    void LayOut(UI_Node& child)
    {
        const RectF old = child.UI_GetLocalRectF(/*inParent=*/true);
        RectF frame = old;
        if (UI_SubView* view = AsLaidOutView(child)) {
            AutoLayoutSubView(view, mLimner);
            frame = child.UI_GetLocalRectF(/*inParent=*/true);
        } else {
            Descend(child, mLimner);
            const PointF recommended = child.UI_GetRecommendedSize(mLimner);
            // Sizes only go up here: a width of 50 with a recommended 62.3 becomes 63, and with a
            // recommended 40 it stays 50.
            if (recommended.x > frame.width)
                frame.width = std::ceil(recommended.x);
            if (recommended.y > frame.height)
                frame.height = std::ceil(recommended.y);
        }
        mWidest = std::max(mWidest, frame.width);
        mTallest = std::max(mTallest, frame.height);

        if (mHorizontal) {
            // The shift is applied before this child's own growth is added. If a child at 0 grows
            // from 50 to 60, it stays at 0 and the next one moves from 55 to 65, which keeps the
            // gap of 5.
            frame.x = std::floor(frame.x + mShift);
            frame.y = std::floor(frame.y);
            mShift += frame.width - old.width;
            mCrossGrowth = std::max(mCrossGrowth, frame.height - old.height);
        } else {
            frame.x = std::floor(frame.x);
            frame.y = std::floor(frame.y + mShift);
            mShift += frame.height - old.height;
            mCrossGrowth = std::max(mCrossGrowth, frame.width - old.width);
        }
        frame.width = std::ceil(frame.width);
        frame.height = std::ceil(frame.height);
        // Once mShift is NaN, say after an infinite width was subtracted from itself, the later
        // children keep their old place along the main axis.
        frame = SafeFrame(frame, old);
        SetChildFrame(child, frame);

        mRight = std::max(mRight, frame.Right());
        mBottom = std::max(mBottom, frame.Bottom());
    }

    // Gives the children one cross extent: in a horizontal pass, heights of 20, 35 and 28 all
    // become 35. Sub-views are set directly and not through SetChildFrame, so their own children
    // may follow by their bindings.
    void ScaleChildren(const std::vector<UI_NodePtr>& children) const
    {
        for (const UI_NodePtr& child : children) {
            RectF frame = child->UI_GetLocalRectF(/*inParent=*/true);
            (mHorizontal ? frame.height : frame.width) = layout::Bounded(mHorizontal ? mTallest : mWidest);
            child->UI_SetLocalRectF(frame);
        }
    }

    void GrowView(bool maintainMargins)
    {
        // A NaN counts as growth, as any change would.
        if (mShift == 0 && mCrossGrowth == 0)
            return;
        const RectF old = mView.UI_GetLocalRectF(/*inParent=*/true);
        PointF size;
        // In a horizontal pass, a view of 200 by 100 with a shift of 10 and a cross growth of 5
        // becomes 210 by 105, which keeps the space after the last child. Without margins to
        // maintain, the view ends at the farthest child edges, which can also make it smaller.
        if (maintainMargins) {
            const float horizontalGrowth = mHorizontal ? mShift : mCrossGrowth;
            const float verticalGrowth = mHorizontal ? mCrossGrowth : mShift;
            size = {old.width + horizontalGrowth, old.height + verticalGrowth};
        } else {
            size = {mRight, mBottom};
        }
        const RectF frame(old.x, old.y, std::ceil(size.x), std::ceil(size.y));
        mView.UI_SetLocalRectF(SafeFrame(frame, old));
    }

    UI_SubView& mView;
    limner::Limner* mLimner;
    bool mHorizontal;
    float mShift = 0;       ///< Along the main axis, before the next child.
    float mCrossGrowth = 0; ///< The greatest growth across the main axis.
    float mWidest = 0;
    float mTallest = 0;
    float mRight = 0;
    float mBottom = 0;
};

} // namespace

void AutoLayoutSubView(UI_SubViewPtr view, limner::Limner* limner)
{
    Require(view != nullptr);
    // A disabled view returns before the limner is checked, so the limner may be null for it.
    if (!view->UI_GetSubViewLayoutFlags().Test(kAutoLayoutEnabled))
        return;
    Require(limner != nullptr);
    // Held through the whole pass, GrowView included, so that the view's new size does not move
    // the children just placed.
    const ScLayoutsChildren still(*view, false);
    AutoLayoutPass(*view, limner).Run();
}

UI_LayoutView::UI_LayoutView()
{
    SetLayoutMode(kHorizontalMode);
    SetScaleChildren(false);
    SetLayoutEnabled(true);
    SetMaintainMargins(true);
}

UI_LayoutView::~UI_LayoutView() = default;

void UI_LayoutView::UI_Draw(limner::Limner* limner) const
{
    UI_Node::UI_Draw(limner);
}

void UI_LayoutView::AutoLayout(limner::Limner* limner)
{
    AutoLayoutSubView(this, limner);
}

void UI_LayoutView::SetFlag(Flags<unsigned char> flag, bool on)
{
    // Starts from the current flags and changes one, so the other settings keep their values.
    UI_SetSubViewLayoutFlags(UI_GetSubViewLayoutFlags().Set(flag, on));
}

} // namespace qelui::ui
