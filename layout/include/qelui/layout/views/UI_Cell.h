#pragma once

#include <qelui/ui/node/UI_Node.h>

#include <vector>

namespace qelui::ui {

class UI_SubView;

/// One cell of a UI_Grid: its frame in the grid view's coordinates and the child nodes of the view whose origins lie
/// in it, each with its offset from the cell's origin, so that the nodes can move with the cell.
/// A copy shares the nodes.
class QELUI_API UI_Cell : public RefCountedObject {
public:
    UI_Cell() = default;
    UI_Cell(const UI_Cell& other) = default;
    UI_Cell& operator=(const UI_Cell& other) = default;
    ~UI_Cell() override;

    /// @name Frame
    /// The cell's frame, in the grid view's coordinates.
    ///@{
    RectF GetLocalRectF() const { return mFrame; }
    void SetLocalRectF(const RectF& frame) { mFrame = frame; }
    ///@}
    /// Whether the outline is drawn; a cell outside the grid area is not.
    bool IsVisible() const { return mVisible; }
    /// Shows or hides the outline; see IsVisible.
    void SetVisible(bool visible) { mVisible = visible; }
    /// @name Selection
    /// Whether the cell is the grid's selected one, which is outlined thicker.
    ///@{
    bool IsSelected() const { return mSelected; }
    void SetSelected(bool selected) { mSelected = selected; }
    ///@}

    /// Whether no node lies in the cell.
    bool IsEmpty() const { return mNodes.empty(); }
    /// How many nodes lie in the cell.
    std::size_t GetNodeCount() const { return mNodes.size(); }
    /// `index` must be below the number of nodes.
    UI_NodePtr GetNode(long index) const;
    /// The node's origin less the cell's, when it joined.
    PointF GetNodeOffset(long index) const;

    /// Appends a node at its present offset; a node already in the cell stays as it is.
    void AddNode(UI_NodePtr node);
    /// Does nothing for a node that is not in the cell.
    void RemoveNode(const UI_NodePtr& node);

    /// Takes, in child order, the children of `view` whose origin lies in the frame (right and bottom edges excluded).
    virtual void FetchNodes(UI_SubView& view);
    /// Moves every node to the cell's origin plus its offset, keeping its size.
    virtual void UpdateNodesPosition();

    /// The size that the nodes need from the cell's origin. A node smaller than its recommended size takes exactly
    /// that size, and stands at its parent's origin until UpdateNodesPosition.
    PointF RecalcCellSize(limner::Limner* limner);

private:
    friend class UI_Grid;
    /// Appends without looking for the node first; for callers that know that the cell is fresh.
    void AppendNode(UI_NodePtr node, const PointF& offset);

    std::vector<UI_NodePtr> mNodes;
    std::vector<PointF> mOffsets; ///< Parallel to mNodes.
    RectF mFrame;
    bool mVisible = true;
    bool mSelected = false;
};

using UI_CellPtr = boost::intrusive_ptr<UI_Cell>;

} // namespace qelui::ui
