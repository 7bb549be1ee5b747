/*
 * Turns a single item into one arrangement that carries the item's margins, limits and flags. Each
 * rebuild replaces it, so changed settings take effect with the next rebuild. Sizes seen from
 * outside include the margins, while the item itself is asked and placed without them.
 */
#include <qelui/layout/arrange/Single.h>

#include <qelui/layout/geometry/Bounded.h>

namespace qelui::arrange {
namespace {

using layout::Bounded;

/// An item with its margins, as it was when it last rebuilt.
class SingleArrangement final : public impl::IArrangement {
public:
    // Members are initialised in the order of their declaration: both sizes need mMargins, which
    // in turn needs mInset. A left margin of 10, a right margin of 5 and a minimum width of 100
    // give a minimum of 115.
    explicit SingleArrangement(Single& item)
        : mItem(item),
          mLifeline(item.GetLifeline()),
          mHorizontallyExpandable(item.HorizontallyExpandable()),
          mVerticallyExpandable(item.VerticallyExpandable()),
          mInset(Bounded(PointF(item.LeftMargin(), item.TopMargin()))),
          mMargins(mInset + Bounded(PointF(item.RightMargin(), item.BottomMargin()))),
          mMinSize(Bounded(PointF(item.MinWidth(), item.MinHeight())) + mMargins),
          mPreferredSize(Bounded(PointF(item.PreferredWidth(), item.PreferredHeight())) + mMargins)
    {}

    PointF Arrange(const RectF& rect) override
    {
        // Given a width of 115 from 0 with those margins, the item is placed at 10 with a width of
        // 100. The returned size lacks the margins, and GroupArrangement adds them back through
        // Margins().
        return mLifeline->alive ? Bounded(mItem.Place({rect.Origin() + mInset, rect.Size() - mMargins})) : PointF();
    }

    bool HorizontallyExpandable() const override { return mHorizontallyExpandable; }
    bool VerticallyExpandable() const override { return mVerticallyExpandable; }
    float MinWidth() const override { return mMinSize.x; }
    float MinHeight() const override { return mMinSize.y; }
    float PreferredWidth() const override { return mPreferredSize.x; }
    float PreferredHeight() const override { return mPreferredSize.y; }
    PointF Margins() const override { return mMargins; }

    float ExpandedWidth(float offered) const override
    {
        // Unlike the stored sizes, this asks the item afresh, so it must still be alive; otherwise
        // the preferred size is the answer.
        return mLifeline->alive ? Bounded(mItem.ExpandedWidth(offered - mMargins.x)) + mMargins.x : mPreferredSize.x;
    }

    float ExpandedHeight(float offered) const override
    {
        return mLifeline->alive ? Bounded(mItem.ExpandedHeight(offered - mMargins.y)) + mMargins.y : mPreferredSize.y;
    }

private:
    Single& mItem;
    const IArrangeable::LifelinePtr mLifeline;
    const bool mHorizontallyExpandable;
    const bool mVerticallyExpandable;
    const PointF mInset;
    const PointF mMargins;
    const PointF mMinSize;
    const PointF mPreferredSize;
};

} // namespace

Single::Single(IArrangeable* parent)
{
    // The virtual base is constructed by the most derived class, which need not pass the parent on.
    if (parent)
        SetParent(parent);
}

void Single::RebuildSelf()
{
    mArrangements.Clear();
    mArrangements.AddArrangement(MakeRef<SingleArrangement>(*this));
}

} // namespace qelui::arrange
