#pragma once

#include <qelui/layout/smart/SmartLayout.h>

namespace qelui::layout {

/// Gives the layout of a view the whole location, and the layout of that view's children the same size at (0, 0).
/// Neither may be null. It needs the larger of their widths and the larger of their heights.
class QELUI_API ParentChildLayoutJoiner : public SmartLayout {
public:
    /// `parent` lays out the view, `child` the view's children; neither may be null.
    ParentChildLayoutJoiner(SmartLayoutPtr parent, SmartLayoutPtr child);

    void SetLocation(const RectF& location) override;
    PointF GetInitialSize() override;

protected:
    SmartLayoutPtr mParentLayout;
    SmartLayoutPtr mChildLayout;
};

} // namespace qelui::layout
