#pragma once

#include <qelui/layout/geometry/Axis.h>
#include <qelui/layout/smart/ExtraSpaceAlgorithm.h>

namespace qelui::layout {

/// Decides where a decorator's own area lies in relation to its decorated object ("DO").
class QELUI_API LayoutPlacementAlgorithm : public RefCountedObject {
public:
    /// Splits `location` between the two.
    virtual void GetRects(const RectF& location, const PointF& ownSize, const PointF& decoratedSize, RectF& ownRect,
                          RectF& decoratedRect, ExtraSpaceAlgorithmPtr extraSpace) = 0;

    virtual PointF GetCombinedSize(const PointF& ownSize, const PointF& decoratedSize) = 0;
};

using LayoutPlacementAlgorithmPtr = boost::intrusive_ptr<LayoutPlacementAlgorithm>;

/// Puts the own area at one edge of the location. Across that axis both rectangles span the whole location.
///
/// When room is short the own area is served first; if not even that fits, it takes the whole location and the
/// decorated object gets (0, 0, 0, 0).
class QELUI_API LayoutPlacement_Beside : public LayoutPlacementAlgorithm {
public:
    void GetRects(const RectF& location, const PointF& ownSize, const PointF& decoratedSize, RectF& ownRect,
                  RectF& decoratedRect, ExtraSpaceAlgorithmPtr extraSpace) override;
    PointF GetCombinedSize(const PointF& ownSize, const PointF& decoratedSize) override;

protected:
    enum class Edge { Leading, Trailing };

    LayoutPlacement_Beside(Axis axis, Edge edge) : mAxis(axis), mEdge(edge) {}

private:
    Axis mAxis;
    Edge mEdge;
};

class QELUI_API LayoutPlacement_LeftOfDO : public LayoutPlacement_Beside {
public:
    LayoutPlacement_LeftOfDO() : LayoutPlacement_Beside(Axis::Horizontal, Edge::Leading) {}

    static LayoutPlacementAlgorithmPtr GetSharedPtr();
};

class QELUI_API LayoutPlacement_RightOfDO : public LayoutPlacement_Beside {
public:
    LayoutPlacement_RightOfDO() : LayoutPlacement_Beside(Axis::Horizontal, Edge::Trailing) {}

    static LayoutPlacementAlgorithmPtr GetSharedPtr();
};

class QELUI_API LayoutPlacement_AboveDO : public LayoutPlacement_Beside {
public:
    LayoutPlacement_AboveDO() : LayoutPlacement_Beside(Axis::Vertical, Edge::Leading) {}

    static LayoutPlacementAlgorithmPtr GetSharedPtr();
};

class QELUI_API LayoutPlacement_BelowDO : public LayoutPlacement_Beside {
public:
    LayoutPlacement_BelowDO() : LayoutPlacement_Beside(Axis::Vertical, Edge::Trailing) {}

    static LayoutPlacementAlgorithmPtr GetSharedPtr();
};

} // namespace qelui::layout
