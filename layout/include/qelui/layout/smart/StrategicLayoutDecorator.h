#pragma once

#include <qelui/layout/smart/LayoutDecorator.h>
#include <qelui/layout/smart/LayoutPlacementAlgorithm.h>

namespace qelui::layout {

/// A decorator with an area of its own beside the decorated object. mInitialSize is the size of that area, and
/// SetLocation leaves its rectangle in mLocation. Both strategies must be set when it is measured or placed.
class QELUI_API StrategicLayoutDecorator : public LayoutDecorator {
public:
    /// `ownSize` is the size of the decorator's own area; the two strategies may be null only until it is measured or
    /// placed.
    StrategicLayoutDecorator(const PointF& ownSize, SmartLayoutPtr decorated, LayoutPlacementAlgorithmPtr placement,
                             ExtraSpaceAlgorithmPtr extraSpace);

    void SetLocation(const RectF& location) override;
    PointF GetInitialSize() override;

    /// @name Placement
    /// Where the own area lies in relation to the decorated object.
    ///@{
    virtual LayoutPlacementAlgorithmPtr GetLayoutPlacementAlgorithm() { return mLayoutPlacementAlgorithm; }
    virtual void SetLayoutPlacementAlgorithm(LayoutPlacementAlgorithmPtr placement);
    ///@}

    /// @name Extra space
    /// Who gets the room that is left between the own area and the decorated object.
    ///@{
    virtual ExtraSpaceAlgorithmPtr GetExtraSpaceAlgorithm() { return mExtraSpaceAlgorithm; }
    virtual void SetExtraSpaceAlgorithm(ExtraSpaceAlgorithmPtr extraSpace);
    ///@}

protected:
    LayoutPlacementAlgorithmPtr mLayoutPlacementAlgorithm;
    ExtraSpaceAlgorithmPtr mExtraSpaceAlgorithm;
};

} // namespace qelui::layout
