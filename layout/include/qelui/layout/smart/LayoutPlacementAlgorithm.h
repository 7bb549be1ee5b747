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

    /// The least size that holds both, placed as this algorithm places them.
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
    /// At which edge of the location the own area lies: the left or top one, or the right or bottom one.
    enum class Edge { Leading, Trailing };

    /// The own area at `edge` along `axis`.
    LayoutPlacement_Beside(Axis axis, Edge edge) : mAxis(axis), mEdge(edge) {}

private:
    Axis mAxis;
    Edge mEdge;
};

/// The own area to the left of the decorated object.
class QELUI_API LayoutPlacement_LeftOfDO : public LayoutPlacement_Beside {
public:
    /// Puts the own area at the left edge.
    LayoutPlacement_LeftOfDO() : LayoutPlacement_Beside(Axis::Horizontal, Edge::Leading) {}

    /// The one instance, which every decorator may share.
    static LayoutPlacementAlgorithmPtr GetSharedPtr();
};

/// The own area to the right of the decorated object.
class QELUI_API LayoutPlacement_RightOfDO : public LayoutPlacement_Beside {
public:
    /// Puts the own area at the right edge.
    LayoutPlacement_RightOfDO() : LayoutPlacement_Beside(Axis::Horizontal, Edge::Trailing) {}

    /// The one instance, which every decorator may share.
    static LayoutPlacementAlgorithmPtr GetSharedPtr();
};

/// The own area above the decorated object.
class QELUI_API LayoutPlacement_AboveDO : public LayoutPlacement_Beside {
public:
    /// Puts the own area at the top edge.
    LayoutPlacement_AboveDO() : LayoutPlacement_Beside(Axis::Vertical, Edge::Leading) {}

    /// The one instance, which every decorator may share.
    static LayoutPlacementAlgorithmPtr GetSharedPtr();
};

/// The own area below the decorated object.
class QELUI_API LayoutPlacement_BelowDO : public LayoutPlacement_Beside {
public:
    /// Puts the own area at the bottom edge.
    LayoutPlacement_BelowDO() : LayoutPlacement_Beside(Axis::Vertical, Edge::Trailing) {}

    /// The one instance, which every decorator may share.
    static LayoutPlacementAlgorithmPtr GetSharedPtr();
};

} // namespace qelui::layout
