/*
 * Keeps the nodes of one cell with their offsets from the cell's origin, so that nodes can follow
 * when the cell moves. mNodes and mOffsets are parallel lists: an index means the same node in
 * both, and each change must touch both. FetchNodes rebuilds them from a view, and
 * UpdateNodesPosition applies them.
 */
#include <qelui/layout/views/UI_Cell.h>

#include <qelui/layout/geometry/Bounded.h>
#include <qelui/ui/node/UI_SubView.h>

#include <algorithm>

namespace qelui::ui {

UI_Cell::~UI_Cell() = default;

UI_NodePtr UI_Cell::GetNode(long index) const
{
    Require(index >= 0 && static_cast<std::size_t>(index) < mNodes.size());
    return mNodes[static_cast<std::size_t>(index)];
}

PointF UI_Cell::GetNodeOffset(long index) const
{
    Require(index >= 0 && static_cast<std::size_t>(index) < mOffsets.size());
    return mOffsets[static_cast<std::size_t>(index)];
}

void UI_Cell::AddNode(UI_NodePtr node)
{
    Require(node != nullptr);
    if (std::ranges::find(mNodes, node) != mNodes.end())
        return;
    // A node at (25, 40) in a cell at (20, 30) gets the offset (5, 10).
    const PointF offset = node->UI_GetLocalRectF(/*inParent=*/true).Origin() - mFrame.Origin();
    AppendNode(std::move(node), offset);
}

void UI_Cell::AppendNode(UI_NodePtr node, const PointF& offset)
{
    mNodes.push_back(std::move(node));
    mOffsets.push_back(offset);
}

void UI_Cell::RemoveNode(const UI_NodePtr& node)
{
    const auto found = std::ranges::find(mNodes, node);
    if (found == mNodes.end())
        return;
    // The offset goes first, while the iterator still gives the index; erasing the node
    // invalidates it.
    mOffsets.erase(mOffsets.begin() + (found - mNodes.begin()));
    mNodes.erase(found);
}

void UI_Cell::FetchNodes(UI_SubView& view)
{
    mNodes.clear();
    mOffsets.clear();
    if (mFrame.IsEmpty())
        return;
    for (const UI_NodePtr& child : view.Children()) {
        const PointF origin = child->UI_GetLocalRectF(/*inParent=*/true).Origin();
        // The origin alone decides, so a node that reaches beyond the cell still belongs to it.
        if (mFrame.Contains(origin))
            AppendNode(child, origin - mFrame.Origin());
    }
}

void UI_Cell::UpdateNodesPosition()
{
    // A node's own layout may remove others from the view; the cell keeps them alive until it lets them go.
    const std::vector<UI_NodePtr> nodes = mNodes;
    const std::vector<PointF> offsets = mOffsets;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const PointF size = nodes[i]->UI_GetLocalRectF().Size();
        nodes[i]->UI_SetLocalRectF(layout::Bounded(RectF(mFrame.Origin() + offsets[i], size)));
    }
}

PointF UI_Cell::RecalcCellSize(limner::Limner* limner)
{
    PointF need;
    const std::vector<UI_NodePtr> nodes = mNodes;
    const std::vector<PointF> offsets = mOffsets;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PointF size = nodes[i]->UI_GetLocalRectF().Size();
        const PointF recommended = layout::Bounded(nodes[i]->UI_GetRecommendedSize(limner));
        if (recommended.x > size.x || recommended.y > size.y) {
            // This moves the node to zero, but its stored offset is untouched, so
            // UpdateNodesPosition can put it back.
            nodes[i]->UI_SetLocalRectF({PointF(), recommended});
            // Read back, as the node may settle on another size than the one it was given.
            size = nodes[i]->UI_GetLocalRectF().Size();
        }
        // Measured from the cell's origin: a node 30 wide at offset 4 needs 34.
        need.x = std::max(need.x, size.x + offsets[i].x);
        need.y = std::max(need.y, size.y + offsets[i].y);
    }
    return need;
}

} // namespace qelui::ui
