#pragma once

#include <qelui/layout/views/UI_Grid.h>
#include <qelui/layout/views/UI_LayoutFormatter.h>
#include <qelui/ui/node/UI_SubView.h>

#include <memory>

namespace qelui::ui {

/// A sub-view whose children sit in the cells of a grid: each child belongs to the cell that holds its origin, rows
/// and columns grow to fit their children, and the children move with their cells. Its formatter does the sizing
/// and placing.
///
/// Until its first size change, and at every one in edit mode, the view gives its grid one row for every 32 units of
/// its height and one column for every 90 of its width, plus one. Row heights and column widths also travel as texts
/// of numbers separated by commas.
class QELUI_API UI_GridView : public UI_SubView {
public:
    static constexpr float kRowPitch = 32;
    static constexpr float kColumnPitch = 90;
    static constexpr long kDefaultMargin = 4;
    /// The most rows or columns that a size gives, so that a huge frame makes no huge table.
    static constexpr unsigned long long kMaxLinesFromSize = 512;
    /// How far from its cell's origin AddNodeToSelectedCell puts a node.
    static constexpr float kNodeInset = 4;

    /// `size` chooses the grid's size as a frame would; the view's frame is left alone.
    explicit UI_GridView(const PointF& size);
    ~UI_GridView() override;

    /// Fills every cell from the children, then lays the view out.
    virtual void UpdateGrid(const limner::SupplierInterface* supplier);
    /// Hands the view to its formatter, if it has one.
    virtual void RecalcLayout(const limner::SupplierInterface* supplier);

    void UI_SetLocalRectF(const RectF& frame) override;
    void UI_Draw(limner::Limner* limner) const override;

    /// The formatter, which the view owns; null when it has none.
    layout::UI_LayoutFormatter* GetLayoutFormatter() const { return mFormatter.get(); }
    /// Takes ownership; null leaves the view without one. Handing over the formatter already held does nothing.
    void SetLayoutFormatter(layout::UI_LayoutFormatter* formatter);

    /// @name Grid
    /// The grid of rows, columns and cells.
    ///@{
    UI_Grid& GetGrid() { return mGrid; }
    const UI_Grid& GetGrid() const { return mGrid; }
    ///@}
    /// Gives the grid that many rows and columns, as UI_Grid::SetGridSize does.
    void SetGridSize(unsigned long long rows, unsigned long long columns) { mGrid.SetGridSize(rows, columns); }
    /// The local bounds less the margins; cell frames are in local coordinates too.
    RectF GetGridRectF() const;

    /// @name Margins
    /// The room between the view's edges and the grid area, left and right, top and bottom.
    ///@{
    void GetMargins(long& horizontal, long& vertical) const;
    void SetMargins(long horizontal, long vertical);
    ///@}

    /// Whether the host adds each new child to the selected cell; the node archives read it.
    bool GetAddNodeToSelectedCell() const { return mAddNodeToSelectedCell; }
    /// Sets what GetAddNodeToSelectedCell answers.
    void SetAddNodeToSelectedCellState(bool add) { mAddNodeToSelectedCell = add; }
    /// Moves the node, size kept, to the selected cell's origin plus kNodeInset and adds it to that cell; does
    /// nothing without a selected cell. The node does not become a child here.
    void AddNodeToSelectedCell(UI_NodePtr node);
    /// Moves a node from one cell to another (`to` must not be null), keeping its offset from the cell's origin; a
    /// negative offset becomes kNodeInset.
    void MoveNode(UI_CellPtr from, UI_CellPtr to, UI_NodePtr node);

    /// @name Initialized
    /// Whether the size of the view sets the number of rows and columns no more (outside edit mode).
    ///@{
    bool IsInitialized() const { return mInitialized; }
    void SetIsInitialzed(bool initialized) { mInitialized = initialized; }
    ///@}
    /// @name Edit mode
    /// In edit mode every size change resizes the grid, and frame changes move no child by its binding.
    ///@{
    bool IsEditMode() const { return mEditMode; }
    void SetEditMode(bool editMode) { mEditMode = editMode; }
    ///@}

    /// @name Grid lines
    /// The grid line under a point in local coordinates, or -1. A row's line is hit from the line to 4 below it, a
    /// column's within 2 of it.
    ///@{
    int GetRowGuideForPosition(PointF point) const;
    int GetColumnGuideForPosition(PointF point) const;
    ///@}

    /// What stands between two sizes of a text.
    static constexpr wchar_t kListSeparator = L',';
    /// @name Sizes as text
    /// Numbers in the stream's default notation with kListSeparator between them, no spaces.
    ///@{
    UTF16String GetRowHeightsAsString() const;
    UTF16String GetColumnWidthsAsString() const;
    ///@}
    /// @name Setting sizes from text
    /// Reads the pieces between commas in order; a row or column whose piece is missing, not a number or not finite
    /// keeps its value, and pieces beyond the count are ignored.
    ///@{
    void SetRowHeightsFromString(const UTF16String& text);
    void SetColumnWidthsFromString(const UTF16String& text);
    ///@}

    /// @name Cell borders
    /// Whether every grid view outlines its cells.
    ///@{
    static void SetDrawCellBordersState(bool draw) { sDrawCellBorders = draw; }
    static bool CanDrawCellBorders() { return sDrawCellBorders; }
    ///@}
    /// Outlines each visible cell of `grid`, thicker when selected, and the grid area.
    static void Draw(const RectF& gridArea, const UI_Grid& grid, limner::Limner* limner);

protected:
    void UI_SizeChanged(const RectF& bounds) override;

private:
    static bool sDrawCellBorders;

    UI_Grid mGrid;
    std::unique_ptr<layout::UI_LayoutFormatter> mFormatter;
    long mHorizontalMargin = kDefaultMargin;
    long mVerticalMargin = kDefaultMargin;
    bool mAddNodeToSelectedCell = false;
    bool mInitialized = false;
    bool mEditMode = false;
};

using UI_GridViewPtr = boost::intrusive_ptr<UI_GridView>;

} // namespace qelui::ui
