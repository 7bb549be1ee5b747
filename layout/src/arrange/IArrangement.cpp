/*
 * Default ratings of an offered size, as areas: how far the minimum size exceeds it, and how much
 * of it expansion leaves unused.
 */
#include <qelui/layout/arrange/IArrangement.h>

namespace qelui::arrange::impl {

float IArrangement::OverflowArea(const PointF& size) const
{
    const PointF needed = MinSize();
    return needed.y * std::max(0.0f, needed.x - size.x) + needed.x * std::max(0.0f, needed.y - size.y);
}

float IArrangement::WastedArea(const PointF& size)
{
    return size.x * size.y - ExpandedWidth(size.x) * ExpandedHeight(size.y);
}

} // namespace qelui::arrange::impl
