#pragma once

#include <qelui/layout/smart/LayoutDecorator.h>
#include <qelui/layout/smart/LayoutPlacementAlgorithm.h>

namespace qelui::layout {

/// A decorator with an area of its own beside the decorated object. mInitialSize is the size of that area, and
/// SetLocation leaves its rectangle in mLocation. Both strategies must be set when it is measured or placed.
class QELUI_API StrategicLayoutDecorator : public LayoutDecorator {
public:
    StrategicLayoutDecorator(const PointF& ownSize, SmartLayoutPtr decorated, LayoutPlacementAlgorithmPtr placement,
                             ExtraSpaceAlgorithmPtr extraSpace);

    void SetLocation(const RectF& location) override;
    PointF GetInitialSize() override;

    virtual LayoutPlacementAlgorithmPtr GetLayoutPlacementAlgorithm() { return mLayoutPlacementAlgorithm; }
    virtual void SetLayoutPlacementAlgorithm(LayoutPlacementAlgorithmPtr placement);

    virtual ExtraSpaceAlgorithmPtr GetExtraSpaceAlgorithm() { return mExtraSpaceAlgorithm; }
    virtual void SetExtraSpaceAlgorithm(ExtraSpaceAlgorithmPtr extraSpace);

protected:
    LayoutPlacementAlgorithmPtr mLayoutPlacementAlgorithm;
    ExtraSpaceAlgorithmPtr mExtraSpaceAlgorithm;
};

} // namespace qelui::layout
