#pragma once

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/base/UI_ColorChangeSupport.h>
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/controls/tree/UI_MultiColumnTreeHeaderRow.h>
#include <qelui/controls/tree/UI_MultiColumnTreeRow.h>
#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/theme/UI_Color.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/input/MouseEvent.h>

#include <iosfwd>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qelui::controls {

class UI_MultiColumnTree;
class UI_MultiColumnTreeInnerView;
using UI_MultiColumnTreePtr = boost::intrusive_ptr<UI_MultiColumnTree>;
using UI_MultiColumnTreeInnerViewPtr = boost::intrusive_ptr<UI_MultiColumnTreeInnerView>;

/// The view of one cell of a row in view. It draws only the nodes that a client adds to it, clipped to itself; the
/// cell's own content is drawn by the tree's cell callback. It names its row without keeping it alive; the name is
/// cleared when the view leaves its row.
///
/// A view that no client was ever handed, that nobody else holds and that is as it was made may serve a row that comes
/// into view in the same paint as its own row leaves, in place of a new one: a page of rows scrolled makes and destroys
/// no views then.
class QELUI_API CellView : public ui::UI_SubView {
public:
    /// A cell view of `row`, which must outlive the view's stay in it.
    explicit CellView(UI_MultiColumnTreeRow* row) : mRow(row) {}

    /// Moves the view to `row`; the view does not keep it alive.
    void SetTreeRow(const UI_MultiColumnTreeRowPtr& row) { mRow = row.get(); }
    /// Null once the view has left its row.
    UI_MultiColumnTreeRowPtr GetTreeRow() const { return mRow; }
    /// Whether the view is a cell of that very row.
    bool BelongsTo(const UI_MultiColumnTreeRow* row) const { return mRow == row; }

    void UI_Draw(limner::Limner* limner) const override;
    /// Marks nothing while the view has no child, as it then draws nothing: the views of the rows that scroll into
    /// view come and go as they are painted.
    void UI_Invalidate(const Rect32* rect = nullptr, ui::InvalidateFlags flags = {}) override;

private:
    friend class UI_MultiColumnTreeRow;
    friend class IterateOpenedRows;

    UI_MultiColumnTreeRow* mRow;
    /// A client got the view from its row: it may hold on to it or have changed it, so it serves no other row.
    bool mHandedOut = false;
};

/// The scroll view of a tree. Keeps the header row in step with sideways scrolling.
class QELUI_API TreeScrollView : public UI_ScrollView {
public:
    /// A scroll view of `content` with the scroll flags of UI_ScrollView.
    TreeScrollView(Flags flags, ui::UI_SubViewPtr content);
    ~TreeScrollView() override;

    /// The header row's view that moves sideways with the content; null for a tree without header.
    ui::UI_SubView* GetHeaderView() const { return mHeaderView.get(); }
    /// Null when the tree has no header.
    void SetHeaderView(ui::UI_SubViewPtr header) { mHeaderView = std::move(header); }

    void SetTransformMatrixFromScroll(bool fromUser) override;
    /// Scrolls as little as brings the rectangle, in content coordinates, into view; sideways only when
    /// `horizontal`. `alignTop` brings its top to the top of the view.
    /// Held exactly, as the rows' tops are.
    virtual void ScrollRectIntoView(const RectT<double>& rect, bool updateNow, bool horizontal, bool alignTop);

private:
    ui::UI_SubViewPtr mHeaderView;
};

/// The content of a tree: all rows are painted on it, and the cell views, custom child nodes and disclosure
/// triangles of the rows in view are its children.
class QELUI_API UI_MultiColumnTreeInnerView : public ui::UI_SubView {
public:
    /// The content of `tree`, which owns it; the view names its tree without keeping it alive.
    explicit UI_MultiColumnTreeInnerView(UI_MultiColumnTree* tree);
    ~UI_MultiColumnTreeInnerView() override;

    /// Null once the tree has died.
    UI_MultiColumnTree* GetColumnTree() const { return mTree; }

    /// A disabled triangle shows but neither opens nor closes its row; takes effect for the row's triangle now and
    /// later.
    void SetDisclosureTriangleDisabled(const UI_MultiColumnTreeRowPtr& row, bool disabled);
    /// Whether the triangles take the keyboard focus by Tab; applies to those in view and to later ones.
    void SetDisclosureTrianglesWantsFocus(bool wants);
    /// The triangle of a row in view, or null.
    UI_DisclosureTriangleButton* GetDisclosureTriangle(const UI_MultiColumnTreeRow* row) const;

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    /// The tree's cursor override decides, with the point in this view's coordinates.
    bool UI_DoCursor(UI_Node* target, const PointF& point, Flags<unsigned char> modKeys) override;
    /// Hands the row and column under the point, in this view's coordinates, to the tree's context-menu callback,
    /// with the point in the tree's coordinates.
    virtual bool OnContextMenu(const PointF& point, ui::UI_Node& node);

protected:
    friend class UI_MultiColumnTree;
    friend class IterateOpenedRows;
    friend class UI_MCTTestingSupport;

    /// Every layout drops the triangles; the next paint makes those in view. With `keepFocus` a focused triangle's
    /// row is remembered, so that its new triangle takes the focus again, and a triangle that still twirls after a
    /// click stays, so that the click opens or closes its row when the twirl ends. Without it, when every row goes, so
    /// do those that twirl.
    void RemoveAllSpinners(bool keepFocus);
    /// Drops the triangles of the row and of every row below it.
    void RemoveBranchSpinners(const UI_MultiColumnTreeRowPtr& row);
    /// Drops the cell views of the row and of every row below it.
    void RemoveBranchCellViews(const UI_MultiColumnTreeRowPtr& row);
    /// Answers whether a triangle was removed.
    bool RemoveRowChildrensSpinners(const UI_MultiColumnTreeRowPtr& row);
    /// Drops the cell views of the row's children.
    void RemoveRowChildrensCellViews(const UI_MultiColumnTreeRowPtr& row);
    /// Drops the cell view of `column` of the row and of every row below it.
    void RemoveColumnFromRowDeeply(const UI_MultiColumnTreeRowPtr& row, unsigned long column);
    /// The handler of every triangle: opens or closes its row, or with Alt and the option every top-level row.
    void OnSpinButtonChanged(UI_ControlChangedMessage* message);

    /// The selection follows the shown marquee: the rows it meets, and selected rows scrolled out of view. The
    /// rectangle is in this view's coordinates.
    void SetMarqueeRect(bool shown, const RectF& rect);
    /// The same for a rectangle held exactly, as far down a long tree, where a float holds this view's coordinates
    /// only to a pixel or two.
    void SetExactMarqueeRect(bool shown, const RectT<double>& rect);
    /// Answers whether the marquee shows.
    bool GetMarqueeRect(RectF& rect) const;
    /// Paints the marquee's rectangle while it shows.
    void DrawMarqueeRect(limner::Limner* limner) const;

    /// A content point in whole pixels, as the rows' tops are held.
    using ContentPoint = UI_ScrollView::ContentPoint;
    /// Where the drawing coordinates of the rows start, in content coordinates, while they are painted. Drawn there,
    /// rows far down a long tree are handed to the surface as near the view as they show, where a float holds every
    /// pixel and the back end keeps to its whole-pixel ways: the scroll view moves the surface to the first pixel in
    /// view, and the paint draws at content coordinates less this origin. All zeros where the surface cannot be moved
    /// exactly.
    ContentPoint MoveSurfaceToViewedOrigin(limner::Limner* limner) const;

private:
    friend class MarqueeSelectCapture;

    using TriangleMap = std::map<const UI_MultiColumnTreeRow*, UI_DisclosureTriangleButtonPtr>;

    void SetScrollView(UI_ScrollView* scrollView) { mScrollView = scrollView; }
    /// Removes the triangle from the view, but only hides the one whose change is being handled.
    void RemoveSpinner(TriangleMap::iterator entry);
    /// Hides the triangle of a row that leaves the view while the triangle twirls, and keeps it with its row until
    /// the twirl ends, so that its click still opens or closes the row.
    void LetTriangleLeave(const UI_MultiColumnTreeRowPtr& row, TriangleMap::iterator entry);
    /// Takes the triangle out of those that left; answers its row while the row is still in the tree.
    UI_MultiColumnTreeRowPtr TakeLeftRow(const UI_DisclosureTriangleButtonPtr& triangle);

    UI_MultiColumnTree* mTree;
    UI_ScrollView* mScrollView = nullptr;
    bool mSpinnersRemoved = false;
    TriangleMap mTriangles;
    using LeavingTriangle = std::pair<UI_MultiColumnTreeRowPtr, UI_DisclosureTriangleButtonPtr>;
    std::vector<LeavingTriangle> mLeavingTriangles;
    UI_DisclosureTriangleButtonPtr mTriangleInChange;
    const UI_MultiColumnTreeRow* mRowToRefocus = nullptr;
    HeldFunctions mTriangleListeners;
    bool mMarqueeShown = false;
    RectT<double> mMarqueeRect;
    /// The pointer's place held exactly while a click is handled: far down a long tree a float holds it only to a
    /// pixel or two.
    PointT<double> mExactClick;
    /// See MoveSurfaceToViewedOrigin; set while the rows are painted.
    mutable ContentPoint mDrawingOrigin;
};

/// Follows a drag from empty space in a tree with multiple selection: the rows under the rectangle become the
/// selection, and the tree scrolls when the rectangle passes its edges.
class QELUI_API MarqueeSelectCapture : public ui::InputCapture {
public:
    /// A marquee drag of `content` from the press in `initialEvent`.
    MarqueeSelectCapture(UI_MultiColumnTreeInnerView* content, const ui::MouseEvent& initialEvent);
    ~MarqueeSelectCapture() override;

    /// The content view; raises the invalid-type-conversion error when the capture's node is none.
    UI_MultiColumnTreeInnerView* GetInnerView() const;

protected:
    void Begin() override;
    void End() override;
    bool DoKeyboardEvent(const ui::KeyboardEvent&) override { return false; }
    /// The tree's cursor override decides; without one the cursor stays.
    bool DoCursor(const PointF& position, ui::ModKeys modKeys) override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;

private:
    /// The last auto-scroll went towards the start.
    bool mScrolledUp = false;
    bool mScrolledLeft = false;
};

/// Follows a press on a row of a tree that lets its rows be dragged: past 3 pixels it hands the selected rows to the
/// system's drag; a release before that ends as a click.
class QELUI_API RowDragCapture : public ui::InputCapture {
public:
    /// A press of `content` in `initialEvent` that may become a drag of the selected rows.
    RowDragCapture(UI_MultiColumnTreeInnerView* content, const ui::MouseEvent& initialEvent);
    ~RowDragCapture() override;

    /// The content view; raises the invalid-type-conversion error when the capture's node is none.
    UI_MultiColumnTreeInnerView* GetInnerView() const;

protected:
    void Begin() override {}
    void End() override;
    bool DoKeyboardEvent(const ui::KeyboardEvent&) override { return false; }
    bool DoCursor(const PointF& position, ui::ModKeys modKeys) override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;

private:
    bool mStarted = false;
};

/// An outline view with columns: hierarchical rows cut into one cell per column, with disclosure triangles, custom
/// child areas below rows, selection, keyboard navigation and client callbacks.
///
/// It keeps no node per row: one walk over the opened rows paints them, hit-tests them and makes the views of the rows
/// in view, so it stays fluid with a million rows. Rows and their geometry are in content coordinates of the content
/// view, which the scroll view moves; the rows' tops are held exactly however far down they are. The client's cell
/// drawing is handed its cell where the limner draws it, in drawing coordinates that start near the view, so that far
/// down a long tree the surface keeps every pixel.
///
/// Nothing is usable before Init. Callbacks may remove or release rows and the tree itself. The host paints every
/// cell's content in the draw callback; appended rows keep their order until SortTree.
///
/// \code
/// const auto tree = MakeRef<UI_MultiColumnTree>(/*numberOfColumns=*/1);
/// tree->Init();
/// tree->SetDrawCellOfRowCallback(MakeSharedFunction<void(limner::Limner*, UI_MultiColumnTree::RowPtr, unsigned long,
///                                                        RectF)>(
///     [tree = tree.get()](limner::Limner* limner, UI_MultiColumnTree::RowPtr row, unsigned long column, RectF cell) {
///         // NameOf is the host's own look-up of a row's name.
///         UI_MultiColumnTree::DrawCellString(limner, tree->UI_GetCurrentTheme(), cell, NameOf(row), ui::kColorText,
///                                            {});
///     }));
/// const auto folder = tree->CreateAndAppendRow(nullptr, /*noLayout=*/true);
/// tree->LayoutAfterAppendRow(tree->CreateAndAppendRow(folder, /*noLayout=*/true));
/// \endcode
class QELUI_API UI_MultiColumnTree : public ui::UI_SubView, public UI_ColorChangeSupport {
public:
    using RowPtr = UI_MultiColumnTreeRowPtr;
    using RowList = TreeRowList;
    using ScrollFlags = qelcore::utility::Flags<unsigned long>;

    /// Where a row's disclosure triangle sits: at the row's top, or centred in its height.
    enum class SpinnerAlignment : int { Top = 0, Centered = 1 };

    /// What a drag does to the tree, told to the drop-support callback.
    enum class DropAction : int { Enter = 0, Over = 1, Leave = 2, Drop = 3 };

    /// What the drop-support callback gets. A callback that answers true for an action gives its answer in `result`.
    struct DropSupportData {
        /// As the drop target gave it, in the tree's coordinates.
        PointF point;
        datatransfer::OS_ReceiveData* data = nullptr;
        /// The effect to report: ui::kDropEffectCopy, kDropEffectMove or kDropEffectLink.
        long* effect = nullptr;
        /// The row to drop onto, or null for a drop between rows.
        RowPtr row;
        /// The opened row below which a drop lands; -1 above the first row, -2 nowhere.
        long betweenRowIndex = kNoDropPlace;
        bool result = false;
    };

    /// Where the pointer is when the cursor override is asked.
    enum class CursorHint : int { OverContent = 0, RowDrag = 1, Marquee = 2 };

    /// The drag type of rows: an 8-byte identity a row, meaningful only inside the program that started the drag.
    static constexpr wchar_t kRowsDraggedDataType[] = L"QEL/MCT/RowsDragType";
    static constexpr long kDropAboveFirstRow = -1;
    static constexpr long kNoDropPlace = -2;

    static constexpr unsigned long kNoColumn = UI_MultiColumnTreeRow::kNoColumn;
    static constexpr unsigned long kDefaultNumberOfColumns = 1;
    static constexpr float kDefaultRowHeight = 18;
    static constexpr float kDefaultColumnWidth = 70;
    static constexpr float kDefaultHierarchyIndent = 20;
    static constexpr float kDefaultDragBetweenRowsEdgeTolerance = 4;

    // Callbacks

    using ColumnMovedFunction = SharedFunction<void(unsigned long from, unsigned long to)>;
    using ColumnResizedFunction = SharedFunction<void(unsigned long column, float previousWidth)>;
    using RowSortingFunction = SharedFunction<bool(UI_MultiColumnTreeRow* a, UI_MultiColumnTreeRow* b)>;
    using CellTextFunction = SharedFunction<UTF16String(RowPtr row, unsigned long column)>;
    using CustomChildTextFunction = SharedFunction<UTF16String(RowPtr row)>;
    using ContextMenuFunction =
        SharedFunction<bool(RowPtr row, const PointF& point, ui::UI_Node& node, unsigned long column)>;
    using DrawCellFunction = SharedFunction<void(limner::Limner*, RowPtr row, unsigned long column, RectF cell)>;
    using DrawBackgroundFunction = SharedFunction<void(limner::Limner*, RectF rect)>;
    using ConstrainHitAreaFunction = SharedFunction<void(RowPtr row, unsigned long column, RectF& area)>;
    using RowOpenFunction = SharedFunction<void(RowPtr row, bool open)>;
    using SelectionColorFunction = SharedFunction<ui::UI_Color()>;
    using DragOverColorFunction = SharedFunction<ui::UI_Color(RowPtr row, float& alpha)>;
    using DragOverBetweenColorFunction = SharedFunction<ui::UI_Color(unsigned long index, float& alpha)>;
    using SelectionChangedFunction = SharedFunction<void(const RowList& previous)>;
    using CellSelectionChangedFunction = SharedFunction<void(long previousCell, PointF* point)>;
    using RowClickFunction =
        SharedFunction<void(RowPtr row, const PointF& point, ui::ModKeys modKeys, unsigned long column)>;
    using RowVisibilityFunction = SharedFunction<void(RowPtr row)>;
    using RowsBeingDraggedFunction = SharedFunction<bool(const ui::MouseEvent& event)>;
    using DropSupportFunction = SharedFunction<bool(DropAction action, DropSupportData* data)>;
    using CursorOverrideFunction = SharedFunction<bool(const PointF& point, Flags<unsigned char> modKeys, CursorHint)>;

    /// Defers the sorting, opened-row recomputation and layout of OpenRow and CloseRow to its end; nested guards lay
    /// out once, when the outermost ends.
    class QELUI_API ScDeferLayoutForOpenAndCloseRow {
    public:
        /// Turns the tree's layout off until the guard's end; `tree` must not be null.
        explicit ScDeferLayoutForOpenAndCloseRow(UI_MultiColumnTreePtr tree);
        ScDeferLayoutForOpenAndCloseRow(const ScDeferLayoutForOpenAndCloseRow&) = default;
        ScDeferLayoutForOpenAndCloseRow& operator=(const ScDeferLayoutForOpenAndCloseRow&) = delete;
        ~ScDeferLayoutForOpenAndCloseRow();

    private:
        UI_MultiColumnTreePtr mTree;
        bool mSavedLayoutEnabled;
    };

    /// A tree of `numberOfColumns` columns, 70 wide each, and rows `rowHeight` high; call Init before use.
    UI_MultiColumnTree(unsigned long numberOfColumns = kDefaultNumberOfColumns, float rowHeight = kDefaultRowHeight);
    ~UI_MultiColumnTree() override;

    /// Builds the scroll view (with these flags) and the content view.
    virtual void Init(ScrollFlags scrollFlags = {});

    // Rows. Each operation that lays out takes `noLayout`, so that clients change many rows and lay out once with
    // LayoutAfterAppendRow, LayoutAfterInsertRow or LayoutAfterRemoveRow.

    /// An open row appended to the parent's children, or to the top level for null; null before Init.
    RowPtr CreateAndAppendRow(const RowPtr& parent, bool noLayout);
    /// An open row inserted as InsertRow does; null when it could not be inserted or before Init.
    RowPtr CreateAndInsertRow(const RowPtr& parent, const RowPtr& after, bool noLayout, bool noSort);
    /// Answers the row's index among its siblings, or -1 for a null row or before Init.
    long AppendRow(const RowPtr& row, const RowPtr& parent, bool noLayout);
    /// Behind `after`, or at the front for null. -1 when `after` is none of the siblings: nothing is inserted.
    long InsertRow(const RowPtr& row, const RowPtr& parent, const RowPtr& after, bool noLayout, bool noSort);
    /// Deselects the row and what lies below it. `topLevelOnly` leaves child rows alone. The row keeps its children.
    bool RemoveRow(const RowPtr& row, bool topLevelOnly, bool noLayout);
    /// Lays out once at the end.
    void RemoveRows(RowList rows, bool topLevelOnly);
    /// Dismantles the subtree below the row.
    void RemoveChildRows(const RowPtr& row, bool silent);
    /// Empties the tree and its selection, telling the selection callbacks unless `silent`, and lays out.
    virtual void RemoveAllRows(bool silent);
    /// Lays out after rows were appended with `noLayout`; `row` is the last appended, or null. It paints and brings a
    /// child row into view, and after any other append scrolls to the end: a host that wants a filled tree to open at
    /// its top calls ScrollToTop once it is filled.
    void LayoutAfterAppendRow(const RowPtr& row);
    /// Sorts unless `noSort`, lays out, and scrolls `row` into view when it is given.
    void LayoutAfterInsertRow(const RowPtr& row, bool noSort);
    /// Lays out after rows were removed with `noLayout`; keeps a selection when the tree must have one.
    void LayoutAfterRemoveRow();

    // Opening and closing

    /// Opens the row, sorts its children and lays out (unless a ScDeferLayoutForOpenAndCloseRow is in scope), and
    /// shows its custom child. Nothing for null.
    void OpenRow(const RowPtr& row);
    /// Closes the row, lays out (unless deferred) and hides its custom child. Nothing for null.
    void CloseRow(const RowPtr& row);
    /// Opens every top-level row, laying out once.
    void OpenAllTopLevelRows();
    /// Closes every top-level row, laying out once.
    void CloseAllTopLevelRows();
    /// False for null.
    bool IsRowOpen(const RowPtr& row) const { return row && row->IsOpen(); }
    /// Raises the contract error for a null row. `height` counts only when `has` is set.
    void SetRowHasCustomChild(const RowPtr& row, bool has, float height);
    /// A disabled triangle shows but neither opens nor closes its row; nothing before Init.
    void SetDisclosureTriangleDisabled(const RowPtr& row, bool disabled);

    // The opened rows: the rows in display order, descending only through open rows without a custom child.

    /// The opened rows in display order.
    const RowList& GetOpenedRows() const { return mOpenedRows; }
    /// The opened rows that the last paint found in view.
    const RowList& GetVisibleRows() const { return mVisibleRows; }
    /// Null for an index past the last opened row.
    RowPtr GetOpenedRow(unsigned long index) const;
    /// -1 for a null row or one that is not opened.
    long GetOpenedRowIndex(const RowPtr& row) const { return GetOpenedRowIndex(row.get()); }
    /// -1 for a null row or one that is not opened.
    long GetOpenedRowIndex(const UI_MultiColumnTreeRow* row) const;
    /// The index of the first opened row that the last paint found in view; -1 when none was.
    long GetFirstVisibleOpenedRowIndex() const;
    /// The index of the last opened row that the last paint found in view; -1 when none was.
    long GetLastVisibleOpenedRowIndex() const;
    /// The nearest user-selectable opened row after (before) the row; null when none.
    virtual RowPtr GetNextOpenedRow(const RowPtr& row);
    /// See GetNextOpenedRow.
    virtual RowPtr GetPreviousOpenedRow(const RowPtr& row);
    /// The top-level row at `index`; null past the last.
    RowPtr GetRow(unsigned long index) const;
    /// The index among the top-level rows; -1 for null, a child row or a row of another tree.
    long GetRowIndex(const RowPtr& row) const;
    /// Whether the last paint found the row in view.
    bool IsRowVisible(const RowPtr& row) const;
    /// With `withChildren`, the top-level rows and their direct children.
    unsigned long CountRows(bool withChildren) const;
    /// 1 for a top-level row, 2 for its children, and so on. The row must not be null.
    long GetRowDepth(const RowPtr& row) const { return static_cast<long>(row->GetLevel()) + 1; }
    /// The indent before the row's first cell: a step for each level above it, and one more when children are allowed.
    float GetRowHierarchyIndent(const RowPtr& row) const;

    // Properties

    /// In pixels; also the vertical scroll bar's line, plus 1. Renumbers the opened rows.
    void SetRowHeight(float height);
    /// In pixels; 18 by default.
    float GetRowHeight() const { return mRowHeight; }
    /// The height of the empty row shown below the last one; the row height.
    float GetExtraEmptyLastRowHeight() const { return mRowHeight; }
    /// Whether dragging the scroll bar's thumb stops at whole rows.
    void SetSnapRowsOnThumbScroll(bool snap);
    /// See SetSnapRowsOnThumbScroll.
    bool ShouldSnapRowsOnThumbScroll() const { return mSnapRowsOnThumbScroll; }
    /// Lines between the rows and between the columns; repaints.
    void SetDrawGridLines(bool rows, bool columns);
    /// Replaces the theme's colour of the row lines; repaints.
    void SetRowGridLineColor(const limner::ColorRGBA& color);
    /// Replaces the theme's colour of the column lines; repaints.
    void SetColumnGridLineColor(const limner::ColorRGBA& color);
    /// Sets both line colours at once.
    void SetGridLineColors(const limner::ColorRGBA& rows, const limner::ColorRGBA& columns);
    /// Goes back to the theme's colour of the row lines; repaints.
    void ClearCustomRowGridLineColor();
    /// Goes back to the theme's colour of the column lines; repaints.
    void ClearCustomColumnGridLineColor();
    /// Write the colour only when one is set, and answer whether it is.
    bool GetRowGridLineColor(limner::ColorRGBA& color) const;
    /// See GetRowGridLineColor.
    bool GetColumnGridLineColor(limner::ColorRGBA& color) const;
    /// The column that carries the hierarchy indent and the triangles.
    void SetDrawSpinnerBeforeColumn(unsigned long column);
    /// See SetDrawSpinnerBeforeColumn.
    unsigned long GetDrawSpinnerBeforeColumn() const { return mDrawSpinnerBeforeColumn; }
    /// A frame around the tree; repaints when it changes.
    void SetShowBorder(bool show);
    /// See SetShowBorder.
    bool ShouldShowBorder() const { return mShowBorder; }
    /// Repaints when the alignment changes.
    void SetSpinnerAlignment(SpinnerAlignment alignment);
    /// Top by default.
    SpinnerAlignment GetSpinnerAlignment() const { return mSpinnerAlignment; }
    /// One empty row's height below the last row.
    void SetShowExtraEmptyLastRow(bool show);
    /// See SetShowExtraEmptyLastRow.
    bool GetShowExtraEmptyLastRow() const { return mShowExtraEmptyLastRow; }
    /// Reserves one indent step for the triangles.
    void SetAllowChildren(bool allow) { mAllowChildren = allow; }
    /// See SetAllowChildren.
    bool GetAllowChildren() const { return mAllowChildren; }
    /// In pixels; the step of each level. Takes effect at the next layout.
    void SetDefaultHierarchyIndent(float indent) { mDefaultHierarchyIndent = indent; }
    /// In pixels; 20 by default.
    float GetDefaultHierarchyIndent() const { return mDefaultHierarchyIndent; }
    /// Alt with a click on a triangle opens or closes every top-level row.
    void SetAllowOpeningAndClosingAllRowsAtOnceViaOptionKey(bool allow)
    {
        mAllowOpeningAndClosingAllRowsAtOnceViaOptionKey = allow;
    }
    /// See SetAllowOpeningAndClosingAllRowsAtOnceViaOptionKey.
    bool GetAllowOpeningAndClosingAllRowsAtOnceViaOptionKey() const
    {
        return mAllowOpeningAndClosingAllRowsAtOnceViaOptionKey;
    }
    /// Whether the selection shows the focus colours while the tree has the keyboard focus; repaints.
    void SetIndicateFocus(bool indicate);
    /// The scroll view that holds the rows; null before Init.
    UI_ScrollViewPtr GetScrollView() const { return mScrollView; }
    /// The view that the rows' cells lie in; null before Init.
    ui::UI_SubViewPtr GetContentView() const { return mContentView; }
    /// The size of the cells' text, in points.
    static float GetCellTextFontSize() { return kCellTextFontSize; }
    /// The inset of the cells' text from a cell's left, in pixels.
    static float GetCellTextLeftInset() { return kCellTextLeftInset; }

    // Layout and scrolling

    /// The width that the triangle column needs for the opened rows.
    float GetOpenedRowsSpinnerColumnMinWidth() const;
    /// The same as GetOpenedRowsSpinnerColumnMinWidth.
    float GetOpenedRowsFirstColumnMinWidth() const { return GetOpenedRowsSpinnerColumnMinWidth(); }
    /// Scrolls to the first row.
    void ScrollToTop();
    /// Scrolls to the last row.
    void ScrollToBottom();
    /// Vertically only; nothing for a null row, one that is not opened, or a missing column. Every opened row's cell
    /// rectangles are computed on the way, those of rows out of view too.
    void ScrollRowIntoView(const RowPtr& row, bool alignTop, int column);
    /// Both ways, for the one selected row; column 0 includes the indent.
    void ScrollCellIntoView(unsigned long column, bool alignTop);
    /// One line a row in tree order, children of closed rows too: tab-indented by level, each cell's text followed
    /// by the separator, in UTF-8. Nothing without a cell-data callback.
    void DumpDataToStream(std::ostream& out, const UTF16String& separator);

    // Drawing

    /// Draws one line of cell text with the theme's UI font at the default size, inset from the cell's left.
    static void DrawCellString(limner::Limner* limner, const boost::intrusive_ptr<ui::Theme>& theme, RectF rect,
                               const UTF16String& text, ui::UI_Color color, const UTF16String& fontStyle);
    /// With truncation None the text is clipped to the rectangle.
    static void DrawCellString(limner::Limner* limner, RectF rect, const UTF16String& text,
                               const limner::ColorRGBA& color, float fontSize, float leftInset,
                               const UTF16String& fontName, const UTF16String& fontStyle,
                               limner::TextAlignment alignment, limner::TextTruncation truncation);

    // Selection

    /// Off, no click or key selects a row; rows can still be selected by the host.
    void SetSupportUserSelectableRows(bool support) { mSupportUserSelectableRows = support; }
    /// Whether a click selects a single cell of the selected row.
    void SetSupportUserSelectableCells(bool support) { mSupportUserSelectableCells = support; }
    /// See SetSupportUserSelectableCells.
    bool GetSupportUserSelectableCells() const { return mSupportUserSelectableCells; }
    /// Whether Shift and Ctrl clicks and the marquee select several rows.
    void SetSupportMultipleSelections(bool support) { mSupportMultipleSelections = support; }
    /// See SetSupportMultipleSelections.
    bool GetSupportMultipleSelections() const { return mSupportMultipleSelections; }
    /// Off, the tree keeps one row selected.
    void SetSupportNoneSelected(bool support) { mSupportNoneSelected = support; }
    /// A press on no row empties the selection, when the tree may have none.
    void SetSupportDeselectAllOnEmptyTreeClick(bool support) { mSupportDeselectAllOnEmptyTreeClick = support; }

    /// A row that is selected already stays where it is, unless `exclusive` makes it the only one.
    void SelectRow(const RowPtr& row, bool exclusive, bool silent, bool clearCell);
    /// Rows already selected, and repeats, are skipped.
    void SelectRows(RowList rows, bool exclusive, bool silent, bool clearCell);
    /// `all` empties the selection, whatever non-null row is given.
    void DeselectRow(const RowPtr& row, bool all, bool silent);
    /// The user-selectable opened rows; notifies even when nothing changed.
    void SelectAllRows(bool silent);
    /// Empties the selection; the selection callbacks hear of it unless `silent`.
    void DeselectAllRows(bool silent);
    /// Whether the row is in the selection; false for null.
    bool IsRowSelected(const RowPtr& row) const { return IsRowSelected(row.get()); }
    /// Whether the row is in the selection; false for null.
    bool IsRowSelected(const UI_MultiColumnTreeRow* row) const { return row && mSelectedSet.contains(row); }
    /// Whether any row is selected.
    bool IsAnyRowSelected() const { return !mSelectedRows.empty(); }
    /// Whether exactly one row is selected.
    bool IsSingleRowSelected() const { return mSelectedRows.size() == 1; }
    /// In the order in which they were selected.
    void GetSelectedRows(RowList& rows) const { rows = mSelectedRows; }
    /// The selection as it was before its last change.
    void GetPreviouslySelectedRows(RowList& rows) const { rows = mPreviouslySelectedRows; }
    /// In opened order; rows that are not opened first, in their selection order.
    void GetSelectedRowsSortByRowIndex(RowList& rows) const;
    /// Of the one selected row; a null point scrolls the cell into view.
    void SelectCell(unsigned long column, bool silent, PointF* point);
    /// No cell is selected any more; repaints. Tells nobody.
    void ClearCellSelection();
    /// -1 for none.
    long GetSelectedCellOfSelectedRow() const;
    /// What a press on `row` does to the selection with those modifier keys: a plain press selects the row alone, Ctrl
    /// toggles it, Shift extends from the anchor.
    void SelectRowsLogicallyOnMouseDown(const RowPtr& row, ui::ModKeys modKeys);
    /// What a release on `row` does to the selection, as a press left it.
    void SelectRowsLogicallyOnMouseUp(const RowPtr& row, ui::ModKeys modKeys);

    // Keys

    /// Whether the tree takes the keyboard focus; on by default.
    virtual void SetWantsKeyboardFocus(bool wants) { mWantsKeyboardFocus = wants; }
    /// See SetWantsKeyboardFocus.
    bool GetWantsKeyboardFocus() const { return mWantsKeyboardFocus; }
    /// Letters and other keys select the next row whose first cell starts with them.
    void SetSupportNonArrowKeysToSelectRow(bool support) { mSupportNonArrowKeysToSelectRow = support; }
    /// Tab, Return and their Shift forms move the selected cell, wrapping to the next or previous row.
    bool HandleKeysToSelectCell(const ui::KeyboardEvent& event);

    // Columns and sorting

    /// The number of columns.
    unsigned long GetNumberOfColumns() const { return mNumberOfColumns; }
    /// New columns are 70 wide.
    void SetNumberOfColumns(unsigned long count);
    /// 0 for a missing column.
    float GetColumnWidth(unsigned long column) const;
    /// A missing column or a negative width changes no width, but still lays out and notifies.
    void SetColumnWidth(unsigned long column, float width);
    /// Puts the column before the column at `to`, or last for -1.
    void MoveColumn(unsigned long from, long to, bool silent);
    /// Removes the column and its cells from every row; the column must exist.
    void RemoveColumn(unsigned long column);
    /// Columns that take up the difference between the columns' width and the view's.
    void SetAutoResizableColumns(const std::vector<unsigned long>& columns);
    /// The columns given to SetAutoResizableColumns.
    const std::vector<unsigned long>& GetAutoResizableColumns() const { return mAutoResizableColumns; }
    /// No column takes up the difference any more.
    void ClearAutoResizeableColumns() { mAutoResizableColumns.clear(); }
    /// Sorts with the row sorting function, stably, and lays out.
    void SortTree();
    /// What the cell-sort-data callback answers for the cell; empty without one.
    UTF16String GetCellSortData(const RowPtr& row, unsigned long column);
    /// Whether the disclosure triangles take the keyboard focus by Tab.
    void SetDisclosureTrianglesWantsFocus(bool wants);

    /// Shows the header above the rows; null removes it. UI_MultiColumnTreeHeaderRow's constructor calls it.
    void SetHeaderRow(UI_MultiColumnTreeHeaderRowPtr header);
    /// Null when the tree has no header.
    UI_MultiColumnTreeHeaderRowPtr GetHeaderRow() const;

    // Dragging rows. A drag shows the selected rows, and a tree that takes the drop moves them there, also out of
    // another tree of the program. A tree takes drops only with a drop-support callback, in a window that takes drops.

    /// The tree hands its selected rows to the system's drag; needs the rows-being-dragged callback.
    void SetAllowRowDragging(bool allow) { mAllowRowDragging = allow; }
    /// Shown under the pointer while rows are dragged; none by default.
    void SetDragImage(const limner::ImageP& image) { mDragImage = image; }
    /// The clipboard type under which rows are dragged.
    const UTF16String& GetRowsDraggedDataType() const { return mRowsDraggedDataType; }
    /// Registers `type` with the system and drags rows under it from now on.
    void SetRowsDraggedDataType(const UTF16String& type);
    /// The tree follows a drag over it: where it would land, scrolling at the edges.
    void SetSupportDragOverRow(bool support) { mSupportDragOverRow = support; }
    /// The frame that tells that a drop would be taken.
    void ShowDragFeedback(bool show);
    /// Rows may be dropped onto a row, not only between rows.
    void SetAllowDropOverRows(bool allow) { mAllowDropOverRows = allow; }
    /// See SetAllowDropOverRows.
    bool GetAllowDropOverRows() const { return mAllowDropOverRows; }
    /// Near a row's top or bottom edge a drop goes between rows.
    void SetDragBetweenRowsEdgeTolerance(float tolerance) { mDragBetweenRowsEdgeTolerance = tolerance; }
    /// In pixels; 4 by default.
    float GetDragBetweenRowsEdgeTolerance() const { return mDragBetweenRowsEdgeTolerance; }
    /// The rows that a drag's bytes name: none unless they are the rows of the drag that a tree of this program runs.
    virtual void GetRowsBeingDragged(const std::vector<unsigned char>& payload,
                                     std::vector<UI_MultiColumnTreeRow*>& rows);

    /// Replaces the one function told after a column moved.
    void SetColumnMovedCallback(const ColumnMovedFunction& function) { mColumnMoved = function; }
    /// Replaces the one function told after a column's width changed.
    void SetColumnResizedCallback(const ColumnResizedFunction& function) { mColumnResized = function; }
    /// Replaces the function that orders sibling rows: true when `a` goes before `b`. Null keeps the order of
    /// insertion.
    void SetRowSortingFunction(const RowSortingFunction& function) { mRowSorting = function; }
    /// Replaces the function that gives a cell's text for sorting and for typed selection.
    void SetCellSortDataFunction(const CellTextFunction& function) { mCellSortData = function; }
    /// Replaces the function asked about a context click on a row; true when it showed a menu.
    void SetRowContextMenuCallback(const ContextMenuFunction& function) { mContextMenu = function; }
    /// Replaces the function that paints a cell; without one cells are left empty. The cell it is handed is where the
    /// limner draws it, which is not the row's cell rectangle in content coordinates (GetCellRect).
    void SetDrawCellOfRowCallback(const DrawCellFunction& function) { mDrawCell = function; }
    /// Replaces the function that gives a cell's text for DumpDataToStream.
    void SetRequestDataForCellOfRowCallback(const CellTextFunction& function) { mCellData = function; }
    /// Replaces the function that gives a custom child's text for DumpDataToStream.
    void SetRequestDataForCustomChildOfRowCallback(const CustomChildTextFunction& function)
    {
        mCustomChildData = function;
    }
    /// Replaces the function that paints behind the rows; without one the theme's background is painted.
    void SetDrawTreeBackgroundCallback(const DrawBackgroundFunction& function) { mDrawBackground = function; }
    /// Replaces the function that narrows the area of a cell that takes clicks.
    void SetConstrainHitDetectAreaOfCellCallback(const ConstrainHitAreaFunction& function) { mConstrainHit = function; }
    /// Replaces the function told when the user opens or closes a row by its triangle.
    void SetRowDisclosureChangedCallback(RowOpenFunction& function) { mRowDisclosureChanged = function; }
    /// Replaces the function told whenever a row opens or closes.
    void SetRowOpenStateChangedCallback(RowOpenFunction& function) { mRowOpenStateChanged = function; }
    /// Replaces the function that chooses the selection's colour.
    void SetRowSelectionColorCallback(SelectionColorFunction& function) { mSelectionColor = function; }
    /// Replaces the function that chooses the colour of a row that a drag is over, and its opacity.
    void SetRowDragOverColorCallback(DragOverColorFunction& function) { mDragOverColor = function; }
    /// Replaces the function that chooses the colour of the line between rows where a drop would land, and its opacity.
    void SetRowDragOverBetweenColorCallback(DragOverBetweenColorFunction& function) { mBetweenColor = function; }
    /// Adds a function told after each change of the selection, with the selection before it; functions added earlier
    /// stay.
    void SetRowsSelectionChangedCallback(const SelectionChangedFunction& function);
    /// Adds a function told after each change of the selected cell; functions added earlier stay.
    void SetCellSelectionChangedCallback(const CellSelectionChangedFunction& function);
    /// Adds a function told of a press on a row, before the selection changes; null for a press on no row.
    void SetRowSingleClickDownCallback(const RowClickFunction& function);
    /// Adds a function told of a press on a row, after the selection changed; null for a press on no row.
    void SetRowSingleClickDownCallback2(const RowClickFunction& function);
    /// Adds a function told of a release on a row.
    void SetRowSingleClickUpCallback(const RowClickFunction& function);
    /// Adds a function told of a double click on a row.
    void SetRowDoubleClickedCallback(const RowClickFunction& function);
    /// Adds a function told just before a row comes into view or leaves it.
    void SetRowVisibilityAboutToChangeCallback(const RowVisibilityFunction& function);
    /// Adds a function told after a row came into view or left it.
    void SetRowVisibilityChangedCallback(const RowVisibilityFunction& function);
    /// Answering true, the callback runs the drag itself. Also allows row dragging.
    void SetSelectedRowsBeingDraggedCallback(const RowsBeingDraggedFunction& function);
    /// Makes the tree a drop target; answering true for an action, the callback handles it.
    void SetDropSupportCallback(const DropSupportFunction& function) { mDropSupport = function; }
    /// Answering true, the callback has set the cursor.
    void SetCursorOverride(CursorOverrideFunction function) { mCursorOverride = std::move(function); }
    /// The function given to SetCursorOverride; null when none.
    CursorOverrideFunction GetCursorOverrideFxn() const { return mCursorOverride; }
    /// Empties every callback, copies that others hold of the listed ones too.
    void ResetAllCallbacks();

    // Node hooks

    void UI_Draw(limner::Limner* limner) const override;
    void UI_Invalidate(const Rect32* rect = nullptr, ui::InvalidateFlags flags = {}) override;
    /// Moves the rows' pixels inside the frame, over a background of one opaque colour that the tree paints itself.
    bool UI_MoveChildPixels(const UI_Node& child, const Rect32& area, const Point32& offset) override;
    /// Inside the frame when it shows: a native control in a cell leaves the frame's line to the tree.
    RectF UI_GetOSControlsRectF() const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_WantsKeyboardFocus() const override { return mWantsKeyboardFocus && !UI_IsDisabled(); }
    bool UI_WantsKeyboardFocusFromAdvance() const override { return UI_WantsKeyboardFocus(); }
    bool UI_InvalidateOnKeyboardFocusChange(bool) const override { return true; }
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;
    bool UI_DisplaysToolTipForChild(const UI_Node*) const override { return true; }
    bool UI_WantsDragDropEvents() const override { return mDropSupport != nullptr; }
    bool UI_HandleDragEnter(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;
    bool UI_HandleDragOver(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;
    void UI_HandleDragLeave(datatransfer::OS_ReceiveData& data) override;
    bool UI_HandleDrop(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;

protected:
    friend class IterateOpenedRows;
    friend class UI_MultiColumnTreeInnerView;
    friend class UI_MultiColumnTreeHeaderRow;
    friend class RowDragCapture;
    friend class MarqueeSelectCapture;

    void UI_SizeChanged(const RectF& bounds) override;

    /// Lists the opened rows again from the top-level rows, and numbers them.
    void ComputeOpenedRowsList();
    /// Sum of the row heights and open custom child heights, without separators.
    float GetOpenedRowsHeight(bool& hasCustomChildren) const;

    /// Places the header row and the scroll view in `rect`, the tree's new bounds.
    virtual void UpdateSize(const RectF& rect);
    /// Sizes the content to the opened rows and the columns, places the custom children and repaints.
    virtual void LayoutRows();
    /// Gives every opened row's custom child that width.
    void SetRowCustomChildWidths(float width);
    /// Paints behind the rows: the background callback's picture, or the theme's background.
    virtual void DrawBackground(limner::Limner* limner) const;
    /// Paints the border, or the drag feedback's frame while it shows.
    virtual void DrawFrame(limner::Limner* limner) const;
    /// Asks the background callback to paint `rect`; false when there is none.
    virtual bool DoRequestDrawTreeBackground(limner::Limner* limner, const RectF& rect) const;
    /// Asks the cell callback to paint a cell; nothing without one.
    virtual void DoRequestDrawCellOfRow(limner::Limner* limner, UI_MultiColumnTreeRow* row, unsigned long column,
                                        const RectF& cell) const;
    /// Writes one line for the row, then for its children, as DumpDataToStream does.
    void RecursivelyDumpDataOfRow(std::ostream& out, const RowPtr& row, unsigned long level,
                                  const UTF16String& separator);

    /// Sorts the top-level rows and the children of open rows, without laying out; nothing without a sorting function.
    void SortTreeOnly();
    /// Sorts the children of the open row, and theirs; nothing for null, a closed row or no sorting function.
    void SortOpenedRows(const RowPtr& row);
    /// Gives the auto-resizable columns the difference between the columns' width and the view's.
    void ResizeColumnsIfNeeded();

    /// Calls the column-moved function.
    virtual void NotifyOfColumnMoved(unsigned long from, unsigned long to);
    /// Calls the column-resized function.
    virtual void NotifyOfColumnResized(unsigned long column, float previousWidth);
    /// Calls the functions added with SetRowVisibilityAboutToChangeCallback.
    virtual void NotifyOfRowVisibilityAboutToChange(const RowPtr& row);
    /// Calls the functions added with SetRowVisibilityChangedCallback.
    virtual void NotifyOfRowVisibilityChanged(const RowPtr& row);
    /// Calls the selection-changed functions with the selection before the change.
    virtual void NotifyOfSelectionChanged(const RowList& previous);
    /// Calls the cell-selection-changed functions with the cell selected before.
    virtual void NotifyOfCellSelectionChanged(unsigned long previousCell, PointF* point);
    /// Calls the functions added with SetRowSingleClickDownCallback.
    virtual void NotifyOfRowSingleClickDown(const RowPtr& row, const PointF& point, ui::ModKeys modKeys,
                                            unsigned long column);
    /// Calls the functions added with SetRowSingleClickDownCallback2.
    virtual void NotifyOfRowSingleClickDown2(const RowPtr& row, const PointF& point, ui::ModKeys modKeys,
                                             unsigned long column);
    /// Calls the functions added with SetRowSingleClickUpCallback.
    virtual void NotifyOfRowSingleClickUp(const RowPtr& row, const PointF& point, ui::ModKeys modKeys,
                                          unsigned long column);
    /// Calls the functions added with SetRowDoubleClickedCallback.
    virtual void NotifyOfRowDoubleClicked(const RowPtr& row, const PointF& point, ui::ModKeys modKeys,
                                          unsigned long column);
    /// Asks the context-menu callback; false without one.
    virtual bool NotifyOfRowContextMenu(const RowPtr& row, const PointF& point, ui::UI_Node& node,
                                        unsigned long column);
    /// Lets the hit-area callback narrow `area`, which it gets as the whole cell.
    virtual void RequestConstrainedHitDetectAreaOfCell(const RowPtr& row, unsigned long column, RectF& area) const;
    /// The row selected last; null when none is.
    virtual RowPtr GetLastSelectedRow();
    /// Asks the rows-being-dragged callback; true when it ran the drag itself.
    virtual bool NotifySelectedRowsBeingDragged(const ui::MouseEvent& event);
    /// Asks the drop-support callback about the step; false without one.
    virtual bool NotifyDropSupport(DropAction action, DropSupportData* data);
    /// A drop onto a row, or between rows, of rows that do not hold the place themselves.
    virtual bool IsDropValid(const DropSupportData& data, const std::vector<UI_MultiColumnTreeRow*>& rows);
    /// Starts the system's drag of the selected rows, unless the client's callback runs it.
    void OnSelectedRowsBeingDragged(const ui::MouseEvent& event);

    /// Up, Down, Home, End and the page keys, with Shift extending the selection.
    bool HandleArrowKeysToSelectRow(const ui::KeyboardEvent& event);
    /// Ctrl+A selects every row when several may be selected.
    bool HandleKeysToSelectAllRows(const ui::KeyboardEvent& event);
    /// Ctrl+Shift+A empties the selection.
    bool HandleKeysToClearSelection(const ui::KeyboardEvent& event);
    /// Ctrl+Tab and Ctrl+Shift+Tab move the keyboard focus out of the tree.
    bool HandleKeysToAdvanceFocus(const ui::KeyboardEvent& event);
    /// Jumps to the next row whose column-0 sort text starts with the typed character, wrapping.
    bool HandleNonArrowKeysToSelectRow(const ui::KeyboardEvent& event);

    /// Takes the row and every row below it out of the selection, and forgets it as anchor.
    void DeselectSubtree(UI_MultiColumnTreeRow* row, bool silent);

private:
    static constexpr float kCellTextFontSize = 11.0f;
    static constexpr float kCellTextLeftInset = 5.0f;

    void FillOpenedRows(UI_MultiColumnTreeRow* row);
    /// Gives the opened rows from `first` on their index and top.
    void NumberOpenedRows(std::size_t first);
    /// Bottom of the last opened row, its separator included.
    double GetOpenedRowsBottom() const { return mOpenedRowsBottom; }
    /// Takes the row's triangle, cell views and custom child node out of the content view; answers the cell views, in
    /// the order of their columns.
    ui::UI_NodeList DropRowViews(const RowPtr& row);
    void KeepASelection(const RowPtr& row);
    void AddSelected(const RowPtr& row);
    void ClearSelected();
    bool EraseSelected(const UI_MultiColumnTreeRow* row);
    bool HasViews() const { return mScrollView && mContentView; }
    const limner::ColorRGBA& ThemeColor(ui::UI_Color id) const;
    void MoveSelectionTo(const RowPtr& row, ui::ModKeys modKeys);
    /// Shift+Page Up and Down: from the anchor, or the far end of its range, by a page.
    void ExtendSelectionByPage(bool up);
    /// Page Up and Down: the first or last row in view, then a page further.
    void PageWithoutShift(bool up);
    /// Answers the drop-support callback's answer, or whether the drag's rows may land here.
    bool EvaluateDrop(DropAction action, const PointF& point, datatransfer::OS_ReceiveData& data, long& effect);
    /// Moves the rows of the drag in progress to where the drop lands.
    void MoveDroppedRows(const std::vector<UI_MultiColumnTreeRow*>& rows, bool ontoRow);
    /// Rows that move to another tree, and their descendants, leave this one's view at once.
    void DropViewsOfRowsLeaving(const std::unordered_set<const UI_MultiColumnTreeRow*>& rows);
    /// The header that this tree sorts with leaves: its comparison goes too.
    void ForgetRowSortingFunction(const RowSortingFunction& function);

    class ScSortPass;

    UI_ScrollViewPtr mScrollView;
    UI_MultiColumnTreeInnerViewPtr mContentView;

    UI_MultiColumnTreeHeaderRowPtr mHeaderRow;
    ColumnMovedFunction mColumnMoved;
    ColumnResizedFunction mColumnResized;
    RowSortingFunction mRowSorting;
    CellTextFunction mCellSortData;
    ContextMenuFunction mContextMenu;
    DrawCellFunction mDrawCell;
    CellTextFunction mCellData;
    CustomChildTextFunction mCustomChildData;
    DrawBackgroundFunction mDrawBackground;
    ConstrainHitAreaFunction mConstrainHit;
    RowOpenFunction mRowDisclosureChanged;
    RowOpenFunction mRowOpenStateChanged;
    SelectionColorFunction mSelectionColor;
    DragOverColorFunction mDragOverColor;
    DragOverBetweenColorFunction mBetweenColor;
    SharedFunctions<void(const RowList&)> mSelectionChanged;
    SharedFunctions<void(long, PointF*)> mCellSelectionChanged;
    SharedFunctions<void(RowPtr, const PointF&, ui::ModKeys, unsigned long)> mClickDown;
    SharedFunctions<void(RowPtr, const PointF&, ui::ModKeys, unsigned long)> mClickDown2;
    SharedFunctions<void(RowPtr, const PointF&, ui::ModKeys, unsigned long)> mClickUp;
    SharedFunctions<void(RowPtr, const PointF&, ui::ModKeys, unsigned long)> mDoubleClicked;
    SharedFunctions<void(RowPtr)> mVisibilityAboutToChange;
    SharedFunctions<void(RowPtr)> mVisibilityChanged;
    RowsBeingDraggedFunction mRowsBeingDragged;
    DropSupportFunction mDropSupport;
    CursorOverrideFunction mCursorOverride;

    bool mSupportUserSelectableRows = true;
    bool mSupportUserSelectableCells = false;
    bool mSupportMultipleSelections = false;
    bool mSupportNoneSelected = true;
    bool mSupportDeselectAllOnEmptyTreeClick = true;
    bool mSupportNonArrowKeysToSelectRow = true;
    bool mSupportDragOverRow = false;
    bool mShowDragFeedback = false;
    bool mIndicateFocus = true;
    bool mWantsKeyboardFocus = false;
    bool mDisclosureTrianglesWantFocus = false;
    bool mAllowChildren = true;
    bool mAllowOpeningAndClosingAllRowsAtOnceViaOptionKey = false;
    bool mShowExtraEmptyLastRow = false;
    unsigned long mNumberOfColumns;
    float mRowHeight;
    std::vector<float> mColumnWidths;
    bool mDrawRowGridLines = true;
    bool mDrawColumnGridLines = false;
    bool mIsDragOver = false;
    bool mIsDropValid = false;
    bool mDragAutoScrolled = false;
    bool mLastClickWasToggle = false;
    bool mLayoutEnabled = true;
    float mDefaultHierarchyIndent = kDefaultHierarchyIndent;
    RowList mTopLevelRows;
    RowList mSelectedRows;
    std::unordered_set<const UI_MultiColumnTreeRow*> mSelectedSet;
    RowList mPreviouslySelectedRows;
    RowList mOpenedRows;
    double mOpenedRowsBottom = 0;
    /// Rows came or went without a recomputation of the opened rows.
    bool mOpenedRowsStale = false;
    bool mHasOpenCustomChildren = false;
    RowList mVisibleRows;
    unsigned long mSelectedCellOfSelectedRow = kNoColumn;
    RowPtr mDragOverRow;
    long mDragOverBetweenRowIndex = kNoDropPlace;
    UTF16String mRowsDraggedDataType = kRowsDraggedDataType;
    limner::ImageP mDragImage;
    bool mAllowRowDragging = false;
    unsigned long mDrawSpinnerBeforeColumn = 0;
    std::vector<unsigned long> mAutoResizableColumns;
    bool mHasCustomRowGridLineColor = false;
    bool mHasCustomColumnGridLineColor = false;
    limner::ColorRGBA mRowGridLineColor{1, 1, 1, 1};
    limner::ColorRGBA mColumnGridLineColor{1, 1, 1, 1};
    bool mShowBorder = true;
    bool mSnapRowsOnThumbScroll = false;
    bool mAllowDropOverRows = true;
    RowPtr mAnchorRow;
    float mDragBetweenRowsEdgeTolerance = kDefaultDragBetweenRowsEdgeTolerance;
    SpinnerAlignment mSpinnerAlignment = SpinnerAlignment::Top;
};

/// The one walk over a tree's opened rows, run by its constructor: it paints (with a drawing context), hit-tests a
/// point, collects the rows that touch a region, drops every row's views, or computes every opened row's cell
/// rectangles. Painting also makes and removes the views of the rows that come into and leave the view.
class QELUI_API IterateOpenedRows {
public:
    /// What the walk does; each constructor chooses one.
    enum class Mode : int { Draw = 0, Point = 1, Region = 2, Visibility = 3, CellRects = 4 };

    /// Paints the rows in view with `limner`, and makes the views of the rows that come into view.
    IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, limner::Limner* limner);
    /// Finds the row and cell under `point`, in the content's coordinates.
    IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, PointF point, bool unused);
    /// The same for a point held exactly, as far down a long tree, where a float holds the content's coordinates only
    /// to a pixel or two.
    IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, PointT<double> point, bool unused);
    /// Collects the opened rows that touch `region`, in the content's coordinates.
    IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, RectF region, bool unused);
    /// The same for a region held exactly.
    IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, const RectT<double>& region, bool unused);
    /// Drops the views of every row, as all rows leave the view.
    explicit IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content);
    /// Computes the cell rectangles of every opened row, those out of view too; `row` is held while the walk runs.
    IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, UI_MultiColumnTreeRowPtr row);
    virtual ~IterateOpenedRows();

    /// The row under the point; null when none was hit.
    UI_MultiColumnTreeRowPtr GetMouseHitRow() const { return mHitRow; }
    /// kNoColumn when nothing was hit.
    unsigned long GetMouseHitCellIdx() const { return mHitCell; }
    /// The rows that touch the region, in display order.
    TreeRowList GetDetectedRowsInRegion() const { return mDetectedRows; }

protected:
    /// Runs the walk of the chosen mode; the constructors call it. A subclass whose steps differ runs it again from
    /// its own constructor, as the constructors of this class call only their own steps.
    virtual void Iterate();
    /// Moves the indent from the row just walked to `next`, the next opened row to walk; nothing for null, the end.
    /// Into a row's children the indent grows by the tree's step, back out it shrinks by a step a level left, and a
    /// sibling keeps it: each row gets the indent of its level, a step a level, plus one when the tree allows
    /// children, also where the walk starts below rows out of view or leaves out rows outside the paint.
    virtual void ComputeHierIndentForNextRow(const UI_MultiColumnTreeRow* next);
    /// Paints the selection behind a selected row.
    virtual void DrawRowSelectionState();
    /// Paints the highlight of the row that a drag is over.
    virtual void DrawRowDragOverState();
    /// Paints the selected cell of the selected row.
    virtual void DrawCellSelectionState(const RectF& rect);
    /// Paints a column line at the cell's left or right.
    virtual void DrawColumnGridLine(bool atCellLeft);
    /// Paints the line below a row.
    virtual void DrawRowGridLine();
    /// Paints the line where a drop between rows would land.
    virtual void DrawDragOverBetweenRowLine();
    /// Notes a drop place below the last row.
    virtual void UpdateDragOverAfterFinalRow();
    /// Paints the line below the last row when the tree shows lines.
    virtual void DrawFinalRowLineIfNeeded();
    /// Makes the cell views of a row that is in view.
    virtual void HandleCellInView();
    /// Makes the views of rows that came into view and drops those of rows that left it, telling the visibility
    /// functions.
    virtual void UpdateRowVisibility(const TreeRowList& visible);
    /// Makes the triangle and cell views of a row that came into view.
    virtual void HandleShowRow(const UI_MultiColumnTreeRowPtr& row);
    /// Drops the views of a row that left the view.
    virtual void HandleHideRow(const UI_MultiColumnTreeRowPtr& row);
    /// Fills the current row's rectangle with `color`.
    virtual void DrawRowBackground(const limner::ColorRGBA& color);

    /// @name The indent
    /// The offset of the current row's content in the column of the triangles, in pixels.
    ///@{
    float GetIndent() const { return mIndent; }
    void SetIndent(float indent) { mIndent = indent; }
    ///@}
    /// The row being walked; null before the first.
    const UI_MultiColumnTreeRow* GetCurrentRow() const { return mRow; }

private:
    IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, Mode mode);
    /// Lays out the cells of the current row, and acts on those in view.
    void WalkRow(UI_MultiColumnTreeRow* row, std::size_t index);
    /// Whether a column of the row is wide enough to show, as WalkRow finds it.
    bool HasCellInView(const UI_MultiColumnTreeRow& row) const;
    /// The bottom of the viewed rectangle, in content coordinates, held exactly.
    double ViewedBottom() const;
    /// The viewed rectangle in drawing coordinates.
    RectF DrawnViewed() const;
    /// The current row across the view, in drawing coordinates.
    RectF RowSpan() const;
    /// How far the row's first cell is indented for its level.
    float RowIndent(const UI_MultiColumnTreeRow& row) const;
    void PlaceTriangle();
    /// Where the current row's triangle goes, before its first cell.
    RectT<double> GetTriangleRect(const UI_DisclosureTriangleButton& triangle) const;
    const limner::ColorRGBA& Color(ui::UI_Color id) const;
    /// Notes a row line across the content at `top`, to be stroked with the others; see mRowLines.
    void DrawLineAcross(float top, const limner::ColorRGBA& color);
    /// Strokes the row lines noted so far, at once.
    void StrokeRowLines();
    /// Keeps a cell view that left its row for a row that comes into view in this walk, when it may serve one as if it
    /// were new; else lets it go.
    void KeepSpareCellView(ui::UI_NodePtr view);
    /// A view for a cell of `row`: a spare one, or else a new one.
    boost::intrusive_ptr<CellView> TakeCellView(UI_MultiColumnTreeRow* row);

    UI_MultiColumnTreeRowPtr mHitRow;
    unsigned long mHitCell = UI_MultiColumnTreeRow::kNoColumn;
    /// The cells' spans for rows of that indent, made once a walk: the walk's rows share them.
    const TreeCellSpansPtr& SpansFor(float indent);

    Mode mMode;
    /// See SpansFor.
    std::vector<std::pair<float, TreeCellSpansPtr>> mSpansByIndent;
    UI_MultiColumnTreeInnerViewPtr mContent;
    UI_MultiColumnTree* mTree;
    limner::Limner* mLimner = nullptr;
    PointT<double> mPoint;
    bool mStop = false;
    RectF mContentRect;
    RectF mViewed;
    /// The viewed rectangle's top in content coordinates, held exactly.
    double mViewedTop = 0;
    float mIndent = 0;
    /// Where drawing coordinates start in content coordinates: the viewed origin while painting, else 0.
    double mOriginX = 0, mOriginY = 0;
    /// The current row's top in content coordinates, and in drawing coordinates.
    double mRowTop = 0;
    float mX = 0, mY = 0;
    std::size_t mOpenedIndex = 0;
    unsigned long mColumn = 0;
    bool mInView = false, mSelected = false, mRowPainted = false;
    bool mDragOver = false, mDropLine = false;
    UI_MultiColumnTreeRow* mRow = nullptr;
    /// The current cell in content coordinates, and in drawing coordinates.
    RectF mCell, mDrawnCell;
    RectT<double> mRegion;
    TreeRowList mDetectedRows;
    std::unordered_set<const UI_MultiColumnTreeRow*> mDetectedSet;
    UI_MultiColumnTreeRowPtr mTargetRow;
    /// The row lines noted since the last stroke of them, start and end points in turn, all of one colour: they are
    /// stroked together, as the surface leaves the pixels at the ends of a stroke's lines to GDI+, and one stroke of
    /// GDI+ costs about as much as thirty.
    std::vector<PointF> mRowLines;
    limner::ColorRGBA mRowLinesColor;
    /// The cell views of rows that left the view in this walk, hidden, empty and out of the content, for the rows that
    /// come; those left over go with the walk.
    std::vector<boost::intrusive_ptr<CellView>> mSpareCellViews;
};

/// Works a row's disclosure triangle as a click would.
class QELUI_API UI_MCTTestingSupport {
public:
    /// Nothing for null arguments or a row without a triangle in view.
    static void ExpandCollapseRow(UI_MultiColumnTreeInnerView* content, UI_MultiColumnTreeRow* row, ui::ModKeys modKeys,
                                  bool open);
};

} // namespace qelui::controls
