/*
 * Ends a layout tree at a UI node, whose local rectangle follows the layout's bounded location.
 */
#include <qelui/layout/smart/UI_NodeLayout.h>

#include <qelui/layout/geometry/Bounded.h>

namespace qelui::layout {

UI_NodeLayout::UI_NodeLayout(ui::UI_NodePtr node, const PointF& initialSize)
    : SmartLayout(initialSize), mNode(std::move(node))
{}

void UI_NodeLayout::SetLocation(const RectF& location)
{
    // A null node is skipped, though its layout keeps its initial size.
    if (const ui::UI_NodePtr node = mNode)
        node->UI_SetLocalRectF(Bounded(location));
}

} // namespace qelui::layout
