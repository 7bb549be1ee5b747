#pragma once

#include <qelui/layout/arrange/AbstractArrangeableGroup.h>
#include <qelui/layout/geometry/Axis.h>
#include <qelui/layout/geometry/Bounded.h>

namespace qelui::arrange::impl {

using layout::Across;
using layout::Along;
using layout::Axis;
using layout::Bounded;
using layout::Length;
using layout::MakePoint;
using layout::Start;

inline bool NeedsNoMoreRoom(const PointF& size, const PointF& than)
{
    return size.x <= than.x && size.y <= than.y;
}

/// The spacing and margins that a group gives one row or column.
struct LineMetrics {
    /// Margins apply only to a top-level line. Without a group everything is 0.
    LineMetrics(Axis axis, const AbstractArrangeableGroup* group, bool isTopLevel) : axis(axis)
    {
        if (!group)
            return;
        spacing = Bounded(axis == Axis::Horizontal ? group->HorizontalSpacing() : group->VerticalSpacing());
        if (isTopLevel) {
            inset = Bounded(PointF(group->LeftMargin(), group->TopMargin()));
            margins = inset + Bounded(PointF(group->RightMargin(), group->BottomMargin()));
        }
    }

    float Gaps(std::size_t memberCount) const
    {
        return memberCount == 0 ? 0 : spacing * static_cast<float>(memberCount - 1);
    }

    // The search for cuts predicts the sizes of arrangements to the last bit, so both use these.

    /// `sum` adds the members' lengths from first to last.
    float Length(std::size_t memberCount, float sum) const { return Along(margins, axis) + Gaps(memberCount) + sum; }
    float Thickness(float thickest) const { return std::max(0.0f, thickest) + Along(margins, Across(axis)); }

    PointF Size(std::size_t memberCount, float sum, float thickest) const
    {
        return MakePoint(axis, Length(memberCount, sum), Thickness(thickest));
    }

    /// `sizeOf` picks the minimum or the preferred size.
    PointF Size(const ArrangementList& members, PointF (IArrangement::*sizeOf)() const) const
    {
        float sum = 0;
        float thickest = 0;
        for (const IArrangementPtr& member : members) {
            const PointF size = (*member.*sizeOf)();
            sum += Along(size, axis);
            thickest = std::max(thickest, Along(size, Across(axis)));
        }
        return Size(members.size(), sum, thickest);
    }

    Axis axis;
    float spacing = 0;
    PointF inset;   ///< Left and top.
    PointF margins; ///< Left plus right, and top plus bottom.
};

} // namespace qelui::arrange::impl
