/*
 * Combines two layouts into one that is measured and placed as a whole. LayoutJoiner sets one
 * beside the other through a placement algorithm, while ParentChildLayoutJoiner nests a child in
 * the coordinates of its parent.
 */
#include <qelui/layout/smart/LayoutJoiner.h>
#include <qelui/layout/smart/ParentChildLayoutJoiner.h>

namespace qelui::layout {

LayoutJoiner::LayoutJoiner(SmartLayoutPtr joined, SmartLayoutPtr decorated, LayoutPlacementAlgorithmPtr placement,
                           ExtraSpaceAlgorithmPtr extraSpace)
    : StrategicLayoutDecorator({}, std::move(decorated), std::move(placement), std::move(extraSpace)),
      mJoinedLayout(std::move(joined))
{
    Require(mJoinedLayout != nullptr);
    mInitialSize = mJoinedLayout->GetInitialSize();
}

void LayoutJoiner::SetLocation(const RectF& location)
{
    const KeepAlive keepAlive(this);
    StrategicLayoutDecorator::SetLocation(location);
    // The joined layout gets mLocation as it stands after the base call, not the location passed
    // in, so the order matters.
    mJoinedLayout->SetLocation(mLocation);
}

PointF LayoutJoiner::GetInitialSize()
{
    // The joined layout's size serves as this decorator's own size, so it is refreshed before the
    // base works out its result.
    mInitialSize = mJoinedLayout->GetInitialSize();
    return StrategicLayoutDecorator::GetInitialSize();
}

ParentChildLayoutJoiner::ParentChildLayoutJoiner(SmartLayoutPtr parent, SmartLayoutPtr child)
    : SmartLayout({}), mParentLayout(std::move(parent)), mChildLayout(std::move(child))
{
    Require(mParentLayout && mChildLayout);
    ParentChildLayoutJoiner::GetInitialSize();
}

void ParentChildLayoutJoiner::SetLocation(const RectF& location)
{
    const KeepAlive keepAlive(this);
    // The child has the parent's size but starts at zero: (30, 40) sized 100 by 50 becomes (0, 0)
    // sized 100 by 50.
    const RectF inside({}, location.Size());
    mParentLayout->SetLocation(location);
    mChildLayout->SetLocation(inside);
}

PointF ParentChildLayoutJoiner::GetInitialSize()
{
    const PointF parent = mParentLayout->GetInitialSize();
    const PointF child = mChildLayout->GetInitialSize();
    return mInitialSize = {std::max(parent.x, child.x), std::max(parent.y, child.y)};
}

} // namespace qelui::layout
