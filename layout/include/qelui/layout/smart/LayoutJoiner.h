#pragma once

#include <qelui/layout/smart/StrategicLayoutDecorator.h>

namespace qelui::layout {

/// Places a second layout, which is not null, beside the decorated one; chains of these make rows and columns.
/// SetLocation goes by the size that the joined layout had at the last GetInitialSize, or at construction.
class QELUI_API LayoutJoiner : public StrategicLayoutDecorator {
public:
    /// Places `joined` beside `decorated` as `placement` says; `extraSpace` decides who gets the room that is left.
    LayoutJoiner(SmartLayoutPtr joined, SmartLayoutPtr decorated, LayoutPlacementAlgorithmPtr placement,
                 ExtraSpaceAlgorithmPtr extraSpace);

    void SetLocation(const RectF& location) override;
    PointF GetInitialSize() override;

protected:
    SmartLayoutPtr mJoinedLayout;
};

} // namespace qelui::layout
