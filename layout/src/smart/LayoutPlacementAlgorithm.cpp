/*
 * Divides a rectangle along one axis between a layout's own part and the layout it decorates, with
 * the own part at the leading or the trailing edge. GetCombinedSize is the measuring half: lengths
 * add up along the axis, and the larger one counts across it.
 */
#include <qelui/layout/smart/LayoutPlacementAlgorithm.h>

#include "SharedInstance.h"

namespace qelui::layout {

void LayoutPlacement_Beside::GetRects(const RectF& location, const PointF& ownSize, const PointF& decoratedSize,
                                      RectF& ownRect, RectF& decoratedRect, ExtraSpaceAlgorithmPtr extraSpace)
{
    const float room = Length(location, mAxis);
    const float end = End(location, mAxis);
    const float ownLength = Along(ownSize, mAxis);
    const float decoratedLength = Along(decoratedSize, mAxis);
    const auto putAtEnd = [&](RectF& rect, float start) {
        Start(rect, mAxis) = start;
        Length(rect, mAxis) = end - start;
    };

    ownRect = decoratedRect = location;
    // The own part has first claim: if it is longer than the room, it keeps the whole location and
    // the decorated part gets nothing.
    if (ownLength > room) {
        decoratedRect = {};
        return;
    }

    // With room 100, own length 30 and decorated length 50, a leading own part takes 0 to 30 and
    // the decorated part 50 to 100. The gap of 20 is left to the extra space algorithm. With room
    // 60 the decorated part is cut to 30 to 60.
    const bool hasExtraSpace = room > ownLength + decoratedLength;
    if (mEdge == Edge::Leading) {
        Length(ownRect, mAxis) = ownLength;
        putAtEnd(decoratedRect, hasExtraSpace ? end - decoratedLength : End(ownRect, mAxis));
    } else {
        putAtEnd(ownRect, end - ownLength);
        Length(decoratedRect, mAxis) = hasExtraSpace ? decoratedLength : room - Length(ownRect, mAxis);
    }
    if (!hasExtraSpace)
        return;

    // An algorithm is needed only when space is left over; otherwise null is accepted.
    Require(extraSpace != nullptr);
    if (mAxis == Axis::Horizontal)
        extraSpace->AdjustRectsHorizontally(ownRect, decoratedRect);
    else
        extraSpace->AdjustRectsVertically(ownRect, decoratedRect);
}

PointF LayoutPlacement_Beside::GetCombinedSize(const PointF& ownSize, const PointF& decoratedSize)
{
    return MakePoint(mAxis, Along(ownSize, mAxis) + Along(decoratedSize, mAxis),
                     std::max(Along(ownSize, Across(mAxis)), Along(decoratedSize, Across(mAxis))));
}

LayoutPlacementAlgorithmPtr LayoutPlacement_LeftOfDO::GetSharedPtr()
{
    return SharedInstance<LayoutPlacement_LeftOfDO>();
}

LayoutPlacementAlgorithmPtr LayoutPlacement_RightOfDO::GetSharedPtr()
{
    return SharedInstance<LayoutPlacement_RightOfDO>();
}

LayoutPlacementAlgorithmPtr LayoutPlacement_AboveDO::GetSharedPtr()
{
    return SharedInstance<LayoutPlacement_AboveDO>();
}

LayoutPlacementAlgorithmPtr LayoutPlacement_BelowDO::GetSharedPtr()
{
    return SharedInstance<LayoutPlacement_BelowDO>();
}

} // namespace qelui::layout
