/*
 * Walks the tree's opened rows to paint them, find the cell under a point, collect rows a region
 * touches, drop row views or refresh cell rects, as the mode says. Building an IterateOpenedRows
 * runs the walk at once, from Iterate through WalkRow to HandleCellInView, and its results stay in
 * the object. A drawing walk also compares the rows in view with the tree's mVisibleRows and makes
 * or drops their views. It makes the disclosure triangles too, but the content view owns them,
 * keyed by row; their changes come back through OnSpinButtonChanged, which opens or closes the
 * row.
 */
#include <qelui/controls/tree/TreeColors.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>

#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

namespace qelui::controls {

using namespace limner;
using RowPtr = UI_MultiColumnTreeRowPtr;

namespace {

// The left of the first column. SpansFor and WalkRow both start from it and must agree, or the
// stored cell rects would part from the drawn cells.
constexpr float kFirstCellX = 1;
// The gap after each column, also one left out for lack of width, and the strip above a row in
// which its grid line lies.
constexpr float kSeparator = 1;
constexpr float kTriangleInset = 2;
// A one-pixel line centred on a half coordinate fills one row or column of pixels; centred on a
// whole one it would straddle two.
constexpr float kHalfPixel = 0.5f;
constexpr float kDropLineWidth = 3;
// Only a starting value for GetBackgroundColor to overwrite; it is painted with only when that
// call returns true.
constexpr ColorRGBA kNoCustomBackground{1, 1, 1, 1};

} // namespace

// Cell views

void CellView::UI_Draw(Limner* limner) const
{
    // A cell view without children has nothing to paint, so the state is neither saved nor
    // clipped. The cell's own content comes from the tree's draw callback, not from here.
    if (ChildSize() == 0)
        return;
    const ScSurfaceState state(*limner->GetSurface());
    utils::ClipToRect(UI_GetLocalRectF(), limner);
    UI_SubView::UI_Draw(limner);
}

void CellView::UI_Invalidate(const Rect32* rect, ui::InvalidateFlags flags)
{
    // A childless view shows nothing of its own, so a change to it passes no repaint on to the
    // content.
    if (ChildSize() != 0)
        UI_SubView::UI_Invalidate(rect, flags);
}

// The walk

IterateOpenedRows::IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, Mode mode)
    : mMode(mode), mContent(std::move(content)), mTree(mContent->GetColumnTree())
{}

// The content's mDrawingOrigin must be set before this runs, as
// UI_MultiColumnTreeInnerView::UI_Draw does: every drawn coordinate of the walk is taken relative
// to it.
IterateOpenedRows::IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, Limner* limner)
    : IterateOpenedRows(std::move(content), Mode::Draw)
{
    mLimner = limner;
    mOriginX = mContent->mDrawingOrigin.x;
    mOriginY = mContent->mDrawingOrigin.y;
    mContentRect = mContent->UI_GetLocalRectF();
    // The origin is subtracted before the narrowing to float, so that large content offsets cancel
    // out while they are still exact.
    mContentRect.x = static_cast<float>(mContentRect.x - mOriginX);
    mContentRect.y = static_cast<float>(mContentRect.y - mOriginY);
    Iterate();
}

// Widens the point and hands it on; the flag has no effect in either overload.
IterateOpenedRows::IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, PointF point, bool unused)
    : IterateOpenedRows(std::move(content), PointT<double>(point), unused)
{}

IterateOpenedRows::IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, PointT<double> point, bool)
    : IterateOpenedRows(std::move(content), Mode::Point)
{
    mPoint = point;
    Iterate();
}

IterateOpenedRows::IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, RectF region, bool unused)
    : IterateOpenedRows(std::move(content), RectT<double>(region), unused)
{}

// The region is in content coordinates and held in doubles, since it is compared with row tops
// that may be large.
IterateOpenedRows::IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, const RectT<double>& region, bool)
    : IterateOpenedRows(std::move(content), Mode::Region)
{
    mRegion = region;
    Iterate();
}

// Takes the views away from all rows: Iterate passes an empty list of visible rows, so everything
// in mVisibleRows counts as hidden.
IterateOpenedRows::IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content)
    : IterateOpenedRows(std::move(content), Mode::Visibility)
{
    Iterate();
}

IterateOpenedRows::IterateOpenedRows(UI_MultiColumnTreeInnerViewPtr content, UI_MultiColumnTreeRowPtr row)
    : IterateOpenedRows(std::move(content), Mode::CellRects)
{
    mTargetRow = std::move(row);
    Iterate();
}

IterateOpenedRows::~IterateOpenedRows() = default;

// Sends the id through the tree's colour change map first, so that a replacement set on the tree
// wins over the theme's own entry.
const ColorRGBA& IterateOpenedRows::Color(ui::UI_Color id) const
{
    return mContent->GetThemeColor(UI_GetColorFromChangeMap(id, &mTree->GetColorChangeMap()));
}

void IterateOpenedRows::Iterate()
{
    const KeepAlive alive(mContent.get());
    // A walk run again, by a subclass, starts afresh.
    mRow = nullptr;
    mStop = false;
    // Spans are kept for one walk only. Column widths or the row height may change between walks,
    // and old spans would then put cells in the wrong place.
    mSpansByIndent.clear();
    mHitRow = nullptr;
    mHitCell = UI_MultiColumnTreeRow::kNoColumn;
    mDetectedRows.clear();
    mDetectedSet.clear();
    if (mTree->mScrollView) {
        mViewed = mTree->mScrollView->GetViewedContentRectF();
        // The top is taken from the content origin rather than from the float rect beside it,
        // because row tops are compared with it and a float loses pixels far down a long tree.
        mViewedTop = mTree->mScrollView->GetViewedContentOrigin().y;
    }
    if (mMode == Mode::Visibility) {
        UpdateRowVisibility({});
        return;
    }
    const TreeRowList& opened = mTree->mOpenedRows;
    if (mMode == Mode::CellRects) {
        // Every opened row gets its current cells, so that those out of view have them as well as the one asked for;
        // nothing is drawn or made.
        for (std::size_t index = 0; index < opened.size(); ++index)
            WalkRow(opened[index].get(), index);
        return;
    }

    // Rows keep their tops from the layout: only the rows in view are walked. A row's bottom includes its custom
    // child area.
    const double viewTop = mViewedTop, viewBottom = ViewedBottom();
    const auto bottomOf = [this](const UI_MultiColumnTreeRow& row) {
        return row.mTop + mTree->mRowHeight + (row.ShowsCustomChild() ? row.GetCustomChildHeight() : 0);
    };
    // The binary search relies on the bottoms of the opened rows never decreasing from one to the
    // next. A row whose bottom equals the view's top still counts as in view, matching the
    // inclusive test in WalkRow.
    const auto first =
        std::partition_point(opened.begin(), opened.end(), [&](const RowPtr& row) { return bottomOf(*row) < viewTop; });
    TreeRowList visible;
    // Rows above the view are checked here and rows below it after the main loop, so the detected
    // rows come out in tree order. The set keeps a row from being listed twice.
    if (mMode == Mode::Region) {
        // Selected rows outside the view stay in what a marquee covers.
        for (auto row = opened.begin(); row != first; ++row)
            if (mTree->IsRowSelected(*row) && mDetectedSet.insert(row->get()).second)
                mDetectedRows.push_back(*row);
    }
    // A paint walks only the rows, with the separator above each, that meet what it paints; the others stay in view.
    // What it paints is in drawing coordinates, which start at the drawing origin.
    RectF painted = DrawnViewed();
    if (mMode == Mode::Draw)
        painted = painted.Intersection(RectF(mLimner->GetSurface()->GetClipBounds()));
    // The row's extent is shifted by the origin to match the painted rect. With a top of 540, an
    // origin of 500 and a separator of 1, the row starts at 39 for this test, so a paint that
    // touches only its grid line still walks it.
    const auto outsidePaint = [&](const UI_MultiColumnTreeRow& row) {
        return mMode == Mode::Draw && (bottomOf(row) - mOriginY < painted.y ||
                                       row.mTop - kSeparator - mOriginY > static_cast<double>(painted.Bottom()));
    };
    auto row = first;
    for (; row != opened.end() && !mStop && (*row)->mTop <= viewBottom; ++row) {
        const RowPtr current = *row;
        if (outsidePaint(*current)) {
            // A row skipped by a partial paint must still be listed as visible, or
            // UpdateRowVisibility would drop its views although it is on screen.
            if (HasCellInView(*current))
                visible.push_back(current);
            continue;
        }
        // A callback may change the opened rows: stop walking a list that moved.
        WalkRow(current.get(), static_cast<std::size_t>(row - opened.begin()));
        if (mMode == Mode::Draw && mInView)
            visible.push_back(current);
        if (mTree->mOpenedRows.size() != opened.size())
            break;
    }
    if (mMode == Mode::Region)
        for (; row != opened.end(); ++row)
            if (mTree->IsRowSelected(*row) && mDetectedSet.insert(row->get()).second)
                mDetectedRows.push_back(*row);
    // These two steps deal with what lies below the last row, each in its own mode: the first for
    // a point, the second for drawing.
    UpdateDragOverAfterFinalRow();
    DrawFinalRowLineIfNeeded();
    if (mMode == Mode::Draw) {
        // Row lines are gathered during the walk, so the remaining ones must be stroked before the
        // walk ends or they would not appear.
        StrokeRowLines();
        // Comes last because it calls back into the tree and adds and removes child views, which
        // should not happen while rows are still being walked.
        UpdateRowVisibility(visible);
    }
}

double IterateOpenedRows::ViewedBottom() const
{
    return mViewedTop + mViewed.height;
}

RectF IterateOpenedRows::DrawnViewed() const
{
    return {static_cast<float>(mViewed.x - mOriginX), static_cast<float>(mViewedTop - mOriginY), mViewed.width,
            mViewed.height};
}

// The background strip of the current row: as wide as the view rather than the cells, and without
// the custom child area below.
RectF IterateOpenedRows::RowSpan() const
{
    const RectF viewed = DrawnViewed();
    return {viewed.x, mY, viewed.width, mTree->mRowHeight};
}

void IterateOpenedRows::ComputeHierIndentForNextRow(const UI_MultiColumnTreeRow* next)
{
    // The indent of a row's level is what stepping into and out of rows comes to, also for a walk that starts, or
    // goes on, below rows that it leaves out as they lie outside the paint.
    if (next)
        mIndent = RowIndent(*next);
}

// Answers for an unwalked row what mInView says for a walked one: at least one column keeps some
// width once the indent is taken off. A tree whose columns all have zero width has no visible
// rows.
bool IterateOpenedRows::HasCellInView(const UI_MultiColumnTreeRow& row) const
{
    const float indent = RowIndent(row);
    for (unsigned long column = 0; column < mTree->mNumberOfColumns; ++column)
        if (mTree->GetColumnWidth(column) - (column == mTree->mDrawSpinnerBeforeColumn ? indent : 0) > 0)
            return true;
    return false;
}

float IterateOpenedRows::RowIndent(const UI_MultiColumnTreeRow& row) const
{
    // With a step of 16, a row at level 2 is indented by 32, or by 48 when the tree allows
    // children, the extra step being the room for the triangle.
    const float step = mTree->mDefaultHierarchyIndent;
    return static_cast<float>(row.GetLevel()) * step + (mTree->mAllowChildren ? step : 0);
}

// Lays out one row from left to right, paints its background once and passes each cell in view to
// HandleCellInView. Later steps read the members set here, such as mRow, mY and mInView, so they
// are reset for each row before the columns are walked.
void IterateOpenedRows::WalkRow(UI_MultiColumnTreeRow* row, std::size_t index)
{
    ComputeHierIndentForNextRow(row);
    mRow = row;
    mOpenedIndex = index;
    mInView = false;
    mRowPainted = false;
    mSelected = mTree->IsRowSelected(row);
    mDragOver = false;
    mDropLine = false;
    if (mMode == Mode::Draw && mTree->mIsDragOver && mTree->mIsDropValid) {
        const long between = mTree->mDragOverBetweenRowIndex;
        // A drop onto a row takes precedence over one between rows, so a row shows either the
        // highlight or the line. The line normally belongs to the row above the gap; above the
        // first row there is none, so row 0 draws it at its own top.
        if (mTree->mDragOverRow)
            mDragOver = mTree->mDragOverRow.get() == row;
        else
            mDropLine = static_cast<long>(index) == between ||
                        (index == 0 && between == UI_MultiColumnTree::kDropAboveFirstRow);
    }
    mX = kFirstCellX;
    mRowTop = row->mTop;
    mY = static_cast<float>(mRowTop - mOriginY);
    const float rowHeight = mTree->mRowHeight;
    // Rows with the same indent share one spans object and differ only in the top passed with it.
    if (mMode == Mode::Draw || mMode == Mode::CellRects)
        row->SetCellRects(SpansFor(mIndent), mRowTop);
    for (mColumn = 0; mColumn < mTree->mNumberOfColumns && !mStop; ++mColumn) {
        const float width = mTree->GetColumnWidth(mColumn);
        const float inset = mColumn == mTree->mDrawSpinnerBeforeColumn ? mIndent : 0;
        const float w = width - inset;
        // A column narrower than the indent yields an empty cell but still takes up its width.
        // With an indent of 16, a column of 10 starting at 1 moves x to 11, and the separator
        // moves it to 12.
        if (w <= 0)
            mX += width;
        else
            mX += inset;
        // mCell is in content coordinates, for hit tests and triangles; mDrawnCell is the same
        // cell relative to the drawing origin, for painting.
        mCell = RectF(mX, static_cast<float>(mRowTop), std::max(w, 0.0f), rowHeight);
        mDrawnCell = RectF(static_cast<float>(mX - mOriginX), mY, mCell.width, rowHeight);
        if (w <= 0) {
            DrawColumnGridLine(/*atCellLeft=*/true);
        } else {
            const double bottom = mRowTop + rowHeight + (row->ShowsCustomChild() ? row->GetCustomChildHeight() : 0);
            if (mMode == Mode::Draw && row->ShowsCustomChild())
                if (const ui::UI_SubViewPtr custom = row->GetCustomChild())
                    custom->UI_SetExactLocalRect(
                        {0, mRowTop + rowHeight, mContent->UI_GetLocalRectF().width, row->GetCustomChildHeight()});
            // Only the vertical extent matters here: a row counts as in view even when the cell at
            // hand is scrolled out sideways. The custom child area is part of that extent, so a
            // row stays in view while only its child shows.
            if (mMode != Mode::CellRects && bottom >= mViewedTop && mRowTop <= ViewedBottom()) {
                mInView = true;
                // The background spans the whole row, so it is painted once, before the first
                // cell; painting it again for a later cell would cover the earlier ones. Selection
                // wins over a custom background, which wins over the child row colour, and the
                // drag highlight goes on top.
                if (!mRowPainted) {
                    mRowPainted = true;
                    ColorRGBA background = kNoCustomBackground;
                    if (mSelected)
                        DrawRowSelectionState();
                    else if (row->GetBackgroundColor(background))
                        DrawRowBackground(background);
                    else if (row->GetParentRowPointer())
                        DrawRowBackground(Color(kTreeChildRowBackground));
                    if (mDragOver)
                        DrawRowDragOverState();
                }
                if (mCell.Right() > mViewed.x && mCell.x < mViewed.Right())
                    HandleCellInView();
            }
            mX += w;
        }
        mX += kSeparator;
    }
    // Follows the cells because it depends on mInView. The drop line comes after it and so lies
    // over the grid line.
    DrawRowGridLine();
    if (mDropLine)
        DrawDragOverBetweenRowLine();
}

// Gives the cell spans for an indent, making them on first use. With columns of 100 and 50, an
// indent of 16 and the triangle in the first column, the cells are 84 wide at 17 and 50 wide at
// 102. The steps must match those in WalkRow exactly.
const TreeCellSpansPtr& IterateOpenedRows::SpansFor(float indent)
{
    for (const auto& [known, spans] : mSpansByIndent)
        if (known == indent)
            return spans;
    // The walk of a row's cells below, without drawing: each column's left and width where the walk puts them.
    const auto spans = MakeRef<TreeCellSpans>();
    spans->height = mTree->mRowHeight;
    float x = kFirstCellX;
    for (unsigned long column = 0; column < mTree->mNumberOfColumns; ++column) {
        const float width = mTree->GetColumnWidth(column);
        const float inset = column == mTree->mDrawSpinnerBeforeColumn ? indent : 0;
        const float w = width - inset;
        if (w <= 0)
            x += width;
        else
            x += inset;
        spans->spans.emplace_back(x, std::max(w, 0.0f));
        if (w > 0)
            x += w;
        x += kSeparator;
    }
    return mSpansByIndent.emplace_back(indent, spans).second;
}

void IterateOpenedRows::HandleCellInView()
{
    switch (mMode) {
    case Mode::Draw: {
        // The triangle is placed only for a row with children, and only when the column that holds
        // it is in view.
        if (mColumn == mTree->mDrawSpinnerBeforeColumn && mRow->HasChild())
            PlaceTriangle();
        mTree->DoRequestDrawCellOfRow(mLimner, mRow, mColumn, mDrawnCell);
        DrawColumnGridLine(/*atCellLeft=*/false);
        if (mSelected && mColumn == mTree->mSelectedCellOfSelectedRow) {
            RectF frame = mDrawnCell;
            if (mColumn == mTree->mDrawSpinnerBeforeColumn) {
                // The cell starts after the indent, but its selection frame takes in the
                // triangle's area too: a cell at 17 with a width of 84 and an indent of 16 gets a
                // frame at 1 with a width of 100.
                frame.x -= mIndent;
                frame.width += mIndent;
            }
            DrawCellSelectionState(frame);
        }
        break;
    }
    case Mode::Point: {
        // Cleared for each cell tested, so that a place found by an earlier walk does not survive
        // a point that hits nothing.
        mTree->mDragOverBetweenRowIndex = UI_MultiColumnTree::kNoDropPlace;
        RectF area = mCell;
        // The tree may shrink or move the area that reacts to the pointer; an area left empty
        // cannot be hit.
        mTree->RequestConstrainedHitDetectAreaOfCell(mRow, mColumn, area);
        // From the row's top as it is held, which the cell's float holds only to a pixel or two far down a long tree.
        const double top = area.y + (mRowTop - mCell.y);
        // Edges belong to the cell.
        if (area.width > 0 && area.height > 0 && mPoint.x >= area.x && mPoint.x <= area.Right() && mPoint.y >= top &&
            mPoint.y <= top + area.height) {
            mHitRow = mRow;
            mHitCell = mColumn;
            mStop = true;
            if (mTree->mIsDragOver) {
                // Near the top or bottom edge a drop goes between rows; without drops onto rows, everywhere.
                const float tolerance =
                    mTree->mAllowDropOverRows ? mTree->mDragBetweenRowsEdgeTolerance : mCell.height / 2 + 1;
                // With row 3 at 60, a height of 20 and a tolerance of 4, a point at 63 gives index
                // 2, one at 77 gives 3, and one at 70 stays on the row. Without drops onto rows
                // the tolerance is 11, so the two bands overlap and no point is left for the row
                // itself. The cell hit is kept either way.
                if (mRowTop >= mPoint.y - tolerance) {
                    mHitRow.reset();
                    mTree->mDragOverBetweenRowIndex = static_cast<long>(mOpenedIndex) - 1;
                } else if (mRowTop + mCell.height <= mPoint.y + tolerance) {
                    mHitRow.reset();
                    mTree->mDragOverBetweenRowIndex = static_cast<long>(mOpenedIndex);
                }
            }
        }
        break;
    }
    case Mode::Region: {
        RectF area = mCell;
        mTree->RequestConstrainedHitDetectAreaOfCell(mRow, mColumn, area);
        // From the row's top as it is held, as for a point.
        RectT<double> exact(area);
        // Restores the exact top while keeping any shift that the tree made to the area. The
        // difference between area.y and mCell.y is small, so it survives as a float.
        exact.y = area.y + (mRowTop - mCell.y);
        if (!exact.Intersection(mRegion).IsEmpty() && mDetectedSet.insert(mRow).second)
            mDetectedRows.emplace_back(mRow);
        break;
    }
    default:
        break;
    }
}

RectT<double> IterateOpenedRows::GetTriangleRect(const UI_DisclosureTriangleButton& triangle) const
{
    const Rect32 image = triangle.GetImageRect();
    // From the row's top as it is held: the cell's float holds it only to a pixel or two far down a long tree.
    const float below = mTree->mSpinnerAlignment == UI_MultiColumnTree::SpinnerAlignment::Centered
                            ? (mCell.height - static_cast<float>(image.height)) / 2
                            : kTriangleInset;
    // The cell begins after the indent, so stepping back by one hierarchy step lands in the room
    // left for the triangle. With a cell at 17 and a step of 16, the triangle starts at 3.
    return {mCell.x - mTree->mDefaultHierarchyIndent + kTriangleInset, mRowTop + below, static_cast<float>(image.width),
            static_cast<float>(image.height)};
}

void IterateOpenedRows::PlaceTriangle()
{
    auto& triangles = mContent->mTriangles;
    const auto entry = triangles.find(mRow);
    if (entry != triangles.end()) {
        if (entry->second->UI_IsShown()) {
            // A triangle that a layout kept while it twirls follows its row.
            entry->second->UI_SetExactLocalRect(GetTriangleRect(*entry->second));
            return;
        }
        // A hidden entry is one that RemoveSpinner could not take out while its change was being
        // handled. It is replaced here with a new triangle, not shown again.
        mContent->ChildRemove(entry->second);
        triangles.erase(entry);
    }
    const auto triangle = MakeRef<UI_DisclosureTriangleButton>();
    triangle->UI_SetDrawCachePolicy(ui::UI_Node::DrawCachePolicy::DefaultWithPreference);
    triangle->SetWantsKeyboardFocus(mTree->mDisclosureTrianglesWantFocus);
    triangles.emplace(mRow, triangle);
    mContent->ChildPushBack(triangle);
    // RemoveAllSpinners noted the row whose triangle had the keyboard focus; its new triangle
    // takes the focus back, once.
    if (mTree->mDisclosureTrianglesWantFocus && mContent->mRowToRefocus == mRow) {
        triangle->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
        mContent->mRowToRefocus = nullptr;
    }
    triangle->UI_SetExactLocalRect(GetTriangleRect(*triangle));
    triangle->UI_Show(true);
    // The listener captures a plain pointer so that the content does not own itself through its
    // own listener list, which would keep it alive for good.
    UI_MultiColumnTreeInnerView* const content = mContent.get();
    triangle->NotifyWhenChanged(HoldListener<UI_ControlChangedMessage>(
        content->mTriangleListeners,
        [content](UI_ControlChangedMessage* message) { content->OnSpinButtonChanged(message); }));
    triangle->SetValue(mRow->IsOpen() ? ButtonValue::On : ButtonValue::Off);
}

// Brings the tree's visible rows up to date and tells it of each row that came or went. Both
// groups are announced before the list changes, and the views change after it. Rows are hidden
// before others are shown, so that cell views given up by the first can serve the second.
void IterateOpenedRows::UpdateRowVisibility(const TreeRowList& visible)
{
    if (mMode != Mode::Draw && mMode != Mode::Visibility)
        return;
    // A repaint mostly finds the rows that it found before; otherwise the two lists, a page of rows each, are compared
    // sorted, which takes no memory for each row.
    if (std::ranges::equal(visible, mTree->mVisibleRows))
        return;
    const auto sorted = [](const TreeRowList& rows) {
        std::vector<const UI_MultiColumnTreeRow*> pointers;
        pointers.reserve(rows.size());
        for (const RowPtr& row : rows)
            pointers.push_back(row.get());
        std::ranges::sort(pointers);
        return pointers;
    };
    const std::vector<const UI_MultiColumnTreeRow*> now = sorted(visible), before = sorted(mTree->mVisibleRows);
    const auto isIn = [](const std::vector<const UI_MultiColumnTreeRow*>& rows, const RowPtr& row) {
        return std::ranges::binary_search(rows, row.get());
    };
    TreeRowList toHide, toShow;
    for (const RowPtr& row : mTree->mVisibleRows)
        if (!isIn(now, row))
            toHide.push_back(row);
    for (const RowPtr& row : visible)
        if (!isIn(before, row))
            toShow.push_back(row);
    // The notifications may run client code that lets go of the tree.
    const KeepAlive alive(mTree);
    for (const RowPtr& row : toHide)
        mTree->NotifyOfRowVisibilityAboutToChange(row);
    for (const RowPtr& row : toShow)
        mTree->NotifyOfRowVisibilityAboutToChange(row);
    mTree->mVisibleRows = visible;
    for (const RowPtr& row : toHide)
        HandleHideRow(row);
    for (const RowPtr& row : toShow)
        HandleShowRow(row);
}

// Gives a row that came into view one cell view for each column, plus a container if it has a
// custom child. The container is shown only while the row is open. The tree is notified last, when
// the views are all in place.
void IterateOpenedRows::HandleShowRow(const UI_MultiColumnTreeRowPtr& row)
{
    for (unsigned long column = 0; column < mTree->mNumberOfColumns; ++column) {
        const boost::intrusive_ptr<CellView> view = TakeCellView(row.get());
        row->SetCellView(column, view);
        mContent->ChildPushBack(view);
        view->UI_SetExactLocalRect(row->GetExactCellRect(column));
        view->UI_Show(true);
    }
    if (row->HasCustomChild()) {
        const auto custom = MakeRef<ui::UI_SubView>();
        row->SetCustomChild(custom);
        mContent->ChildPushBack(custom);
        custom->UI_SetExactLocalRect({0, row->GetExactCellRect(0).y + mTree->mRowHeight,
                                      mContent->UI_GetLocalRectF().width, row->GetCustomChildHeight()});
        custom->UI_Show(row->IsOpen());
    }
    mTree->NotifyOfRowVisibilityChanged(row);
}

void IterateOpenedRows::HandleHideRow(const UI_MultiColumnTreeRowPtr& row)
{
    // Each view is moved out of the list, because KeepSpareCellView accepts only a view that it
    // alone holds, and the list's reference would count as another.
    for (ui::UI_NodePtr& view : mTree->DropRowViews(row))
        KeepSpareCellView(std::move(view));
    mTree->NotifyOfRowVisibilityChanged(row);
}

namespace {

/// Whether a client gave the view handling of its own, which it would carry to the row that it served next.
bool HasCustomHandling(const ui::UI_Node& view)
{
    return view.GetCustomMouseEventFunction() || view.GetCustomPreMouseEventFunction() ||
           view.GetCustomDoCursorFunction() || view.GetCustomKeyboardFunction() || view.GetCustomPreKeyboardFunction();
}

} // namespace

void IterateOpenedRows::KeepSpareCellView(ui::UI_NodePtr view)
{
    // Only a view of the tree's own kind, that no client was given, that nobody but the walk holds and whose state is
    // a new one's would look new to the row that it serves; all others go now, as they did before.
    ui::UI_Node* const node = view.get();
    // The exact type is compared, so a class derived from CellView is refused; the static cast
    // below relies on this.
    if (!node || typeid(*node) != typeid(CellView))
        return;
    auto* const cell = static_cast<CellView*>(node);
    if (cell->mHandedOut || view->GetRefCount() != 1 || cell->ChildSize() != 0 || cell->UI_GetParentContainer() ||
        cell->UI_HasKeyboardFocus() || HasCustomHandling(*cell))
        return;
    // As a new view is, before the row that it serves places and shows it; hiding it also forgets the pointer over it.
    // None of this shows on a view that nobody else holds, should it still go.
    cell->UI_Show(false);
    cell->UI_SetExactLocalRect({});
    // Checked after hiding and clearing the rect, as those are expected to differ on a used view.
    // Any flag still set means the view is not like a new one, and it is released.
    if (cell->UI_GetStateFlags() == ui::UI_Node::StateFlags{})
        mSpareCellViews.emplace_back(cell);
}

// Reuses a spare view if the walk has one and makes a new one otherwise. A reused view must be
// pointed at its new row, since it still names the old one.
boost::intrusive_ptr<CellView> IterateOpenedRows::TakeCellView(UI_MultiColumnTreeRow* row)
{
    if (mSpareCellViews.empty())
        return MakeRef<CellView>(row);
    boost::intrusive_ptr<CellView> view = std::move(mSpareCellViews.back());
    mSpareCellViews.pop_back();
    view->mRow = row;
    return view;
}

// Painting steps; they act only while drawing.

void IterateOpenedRows::DrawRowBackground(const ColorRGBA& color)
{
    if (mMode == Mode::Draw)
        mLimner->GetSurface()->PaintRect(color, RowSpan());
}

void IterateOpenedRows::DrawRowSelectionState()
{
    if (mMode != Mode::Draw)
        return;
    // The callback names a colour rather than giving one, so its answer goes through the tree's
    // change map like the default.
    const ui::UI_Color id = mTree->mSelectionColor ? (*mTree->mSelectionColor)() : kTreeSelectedRow;
    mLimner->GetSurface()->PaintRect(Color(id), RowSpan());
}

void IterateOpenedRows::DrawRowDragOverState()
{
    if (mMode != Mode::Draw)
        return;
    // A callback may replace the colour and thin it: an alpha of 0.5 halves whatever alpha the
    // theme colour has. Left untouched, the factor of 1 changes nothing.
    ColorRGBA color = Color(kTreeDragOverRow);
    if (const UI_MultiColumnTree::DragOverColorFunction callback = mTree->mDragOverColor) {
        float alpha = 1;
        color = Color((*callback)(RowPtr(mRow), alpha));
        color.alpha *= alpha;
    }
    mLimner->GetSurface()->PaintRect(color, RowSpan());
}

void IterateOpenedRows::DrawCellSelectionState(const RectF& rect)
{
    if (mMode != Mode::Draw)
        return;
    PathP frame(mLimner->GetSupplier());
    // Half a pixel in on each side keeps a one-pixel stroke inside the cell: for a cell from 10 to
    // 110 the path runs from 10.5 to 109.5.
    frame->AddRect(RectF(rect.x + kHalfPixel, rect.y + kHalfPixel, rect.width - 1, rect.height - 1));
    mLimner->GetSurface()->StrokePath(PenP(mLimner->GetSupplier(), Color(kTreeSelectedCellFrame)), frame);
}

namespace {

void StrokeLine(Limner* limner, const PointF& from, const PointF& to, const ColorRGBA& color, float width = 1)
{
    PathP line(limner->GetSupplier());
    line->MoveTo(from);
    line->LineTo(to);
    limner->GetSurface()->StrokePath(PenP(limner->GetSupplier(), color, width), line);
}

} // namespace

// Only queues the line. Lines of one colour are stroked together as a single path, so a change of
// colour first strokes those already waiting.
void IterateOpenedRows::DrawLineAcross(float top, const ColorRGBA& color)
{
    // A line one pixel wide across the content, through the centres of the pixels below `top`.
    if (!mRowLines.empty() && !(color == mRowLinesColor))
        StrokeRowLines();
    mRowLinesColor = color;
    mRowLines.insert(mRowLines.end(), {PointF(mContentRect.x + kHalfPixel, top + kHalfPixel),
                                       PointF(mContentRect.Right() - kHalfPixel, top + kHalfPixel)});
}

void IterateOpenedRows::StrokeRowLines()
{
    if (mRowLines.empty())
        return;
    PathP lines(mLimner->GetSupplier());
    // The points lie in pairs, start then end, each pair being a separate line.
    for (std::size_t i = 0; i + 1 < mRowLines.size(); i += 2) {
        lines->MoveTo(mRowLines[i]);
        lines->LineTo(mRowLines[i + 1]);
    }
    mRowLines.clear();
    mLimner->GetSurface()->StrokePath(PenP(mLimner->GetSupplier(), mRowLinesColor), lines);
}

void IterateOpenedRows::DrawColumnGridLine(bool atCellLeft)
{
    if (mMode != Mode::Draw || !mTree->mDrawColumnGridLines)
        return;
    // For a cell ending at 101 the line runs at 101.5 and fills the separator pixel beside it. For
    // a column without width it is drawn at the left instead.
    const float x = (atCellLeft ? mDrawnCell.x : mDrawnCell.Right()) + kHalfPixel;
    // The row lines above it are painted first, wherever the two meet.
    if (x - kHalfPixel <= mContentRect.x || x + kHalfPixel >= mContentRect.Right())
        StrokeRowLines();
    ColorRGBA color = Color(kTreeColumnGridLine);
    mTree->GetColumnGridLineColor(color);
    StrokeLine(mLimner, {x, mY - kHalfPixel}, {x, mY + mDrawnCell.height - kHalfPixel}, color);
}

void IterateOpenedRows::DrawRowGridLine()
{
    if (mMode != Mode::Draw || !mInView || !mTree->mDrawRowGridLines)
        return;
    ColorRGBA color = Color(kTreeRowGridLine);
    mTree->GetRowGridLineColor(color);
    // One pixel above the row's top, in the separator strip, which is why a paint counts that
    // strip as part of the row.
    DrawLineAcross(mY - 1, color);
}

void IterateOpenedRows::DrawDragOverBetweenRowLine()
{
    if (mMode != Mode::Draw || !mInView || !mDropLine)
        return;
    // The waiting row lines are stroked first, so that the wider drop line lies over them.
    StrokeRowLines();
    const bool below = static_cast<long>(mOpenedIndex) == mTree->mDragOverBetweenRowIndex;
    // For a row drawn at 40 with a height of 20, a drop after it puts the line at 59.5; a drop
    // above the first row puts it at that row's top.
    const float y = below ? mY + mTree->mRowHeight - kHalfPixel : mY;
    ColorRGBA color = Color(kTreeDropLine);
    if (const UI_MultiColumnTree::DragOverBetweenColorFunction callback = mTree->mBetweenColor) {
        float alpha = 1;
        color = Color((*callback)(static_cast<unsigned long>(mOpenedIndex), alpha));
        color.alpha *= alpha;
    }
    StrokeLine(mLimner, {mContentRect.x + kHalfPixel, y}, {mContentRect.x + mContentRect.width - kHalfPixel, y}, color,
               kDropLineWidth);
}

void IterateOpenedRows::UpdateDragOverAfterFinalRow()
{
    if (mMode != Mode::Point || !mTree->mIsDragOver)
        return;
    // Below the last row of a tree that does not fill its view, a drop goes after the last row.
    const double total = mTree->GetOpenedRowsBottom();
    // The rows are shorter than the view here, so the point's y is compared with the view's height
    // directly. With 3 opened rows, a point below them gives index 2, which means after the third
    // row.
    if (total < mViewed.height && mViewed.width > 0 && mPoint.x >= mViewed.x && mPoint.x < mViewed.Right() &&
        mPoint.y >= total && mPoint.y < mViewed.height)
        mTree->mDragOverBetweenRowIndex = static_cast<long>(mTree->mOpenedRows.size()) - 1;
}

void IterateOpenedRows::DrawFinalRowLineIfNeeded()
{
    if (mMode != Mode::Draw || !mTree->mDrawRowGridLines)
        return;
    const double total = mTree->GetOpenedRowsBottom();
    // Rows that fill the view need no closing line, unless the tree shows an extra empty row after
    // them.
    if (total >= mViewed.height && !mTree->mShowExtraEmptyLastRow)
        return;
    ColorRGBA color = Color(kTreeRowGridLine);
    mTree->GetRowGridLineColor(color);
    DrawLineAcross(static_cast<float>(total - mOriginY) - 1, color);
}

// The tree's part in the views of rows in view

ui::UI_NodeList UI_MultiColumnTree::DropRowViews(const RowPtr& row)
{
    // Takes the row's triangle, cell views and custom child out of the content and returns the
    // cell views, so that a walk may reuse them. Without a content view there is nothing to take.
    if (!mContentView)
        return {};
    const KeepAlive alive(mContentView.get());
    auto& triangles = mContentView->mTriangles;
    if (const auto entry = triangles.find(row.get()); entry != triangles.end()) {
        // A triangle in mid twirl has yet to report its click, so it is hidden and set aside
        // rather than removed. The one whose change is being handled right now goes to
        // RemoveSpinner, which only hides it.
        if (entry->second->IsTwirling() && entry->second != mContentView->mTriangleInChange)
            mContentView->LetTriangleLeave(row, entry);
        else
            mContentView->RemoveSpinner(entry);
    }
    // The row's cells leave together: the content closes up and repaints what they covered once.
    ui::UI_NodeList cells = row->PopCellViews();
    mContentView->ChildRemove(cells);
    if (const ui::UI_SubViewPtr custom = row->GetCustomChild()) {
        // The row forgets its custom child before the content removes it; the local pointer keeps
        // the view alive in between.
        row->SetCustomChild(nullptr);
        mContentView->ChildRemove(custom);
    }
    return cells;
}

// The content view's triangles

UI_MultiColumnTreeInnerView::UI_MultiColumnTreeInnerView(UI_MultiColumnTree* tree) : mTree(tree) {}

UI_MultiColumnTreeInnerView::~UI_MultiColumnTreeInnerView() = default;

// Gives null for a row without a triangle in the map; triangles set aside by LetTriangleLeave are
// not found. The pointer is borrowed and lasts only as long as the triangle does.
UI_DisclosureTriangleButton* UI_MultiColumnTreeInnerView::GetDisclosureTriangle(const UI_MultiColumnTreeRow* row) const
{
    const auto entry = mTriangles.find(row);
    return entry == mTriangles.end() ? nullptr : entry->second.get();
}

void UI_MultiColumnTreeInnerView::RemoveSpinner(TriangleMap::iterator entry)
{
    // This triangle's own message is still being handled, so it stays in the map and among the
    // children, only hidden. PlaceTriangle replaces it at the next paint that needs one.
    if (entry->second == mTriangleInChange) {
        entry->second->UI_Show(false);
        return;
    }
    // A copy holds the triangle, since erasing the entry drops the map's reference and may make
    // the iterator's target invalid.
    const UI_DisclosureTriangleButtonPtr triangle = entry->second;
    mTriangles.erase(entry);
    ChildRemove(triangle);
    mSpinnersRemoved = true;
}

void UI_MultiColumnTreeInnerView::LetTriangleLeave(const UI_MultiColumnTreeRowPtr& row, TriangleMap::iterator entry)
{
    const UI_DisclosureTriangleButtonPtr triangle = entry->second;
    mTriangles.erase(entry);
    triangle->UI_Show(false);
    // The row is held together with its triangle, so it can still be opened or closed when the
    // click arrives, even after leaving the view.
    mLeavingTriangles.emplace_back(row, triangle);
    mSpinnersRemoved = true;
}

// Ends a triangle's stay among the leaving ones and gives its row, or null if the triangle was not
// there or the row no longer hangs below a top-level row of this tree.
UI_MultiColumnTreeRowPtr UI_MultiColumnTreeInnerView::TakeLeftRow(const UI_DisclosureTriangleButtonPtr& triangle)
{
    const auto left = std::ranges::find(mLeavingTriangles, triangle, &LeavingTriangle::second);
    if (left == mLeavingTriangles.end())
        return nullptr;
    const UI_MultiColumnTreeRowPtr row = left->first;
    mLeavingTriangles.erase(left);
    ChildRemove(triangle);
    // The row may have gone from the tree meanwhile, or to another tree.
    const UI_MultiColumnTreeRow* top = row.get();
    while (top->GetParentRowPointer())
        top = top->GetParentRowPointer();
    const auto& rows = mTree->mTopLevelRows;
    return std::ranges::find(rows, top, &RowPtr::get) != rows.end() ? row : nullptr;
}

void UI_MultiColumnTreeInnerView::RemoveAllSpinners(bool keepFocus)
{
    mRowToRefocus = nullptr;
    if (!keepFocus) {
        // The list is emptied before the children are removed, so nothing reached from a removal
        // sees half of it.
        for (const auto& [row, triangle] : std::exchange(mLeavingTriangles, {}))
            ChildRemove(triangle);
    }
    for (auto entry = mTriangles.begin(); entry != mTriangles.end();) {
        // Taken before RemoveSpinner, which may erase the entry and with it the iterator.
        const auto next = std::next(entry);
        // Taken out while it twirls, a triangle would never tell of its click, and its row would stay as it was.
        if (keepFocus && entry->second->IsTwirling()) {
            entry = next;
            continue;
        }
        // Remembered before the removal, while the triangle still has the focus; PlaceTriangle
        // hands the focus to its successor.
        if (keepFocus && mTree->mDisclosureTrianglesWantFocus && entry->second->UI_HasKeyboardFocus())
            mRowToRefocus = entry->first;
        RemoveSpinner(entry);
        entry = next;
    }
}

// Goes through the whole branch, closed rows included, since it follows child rows and not the
// opened ones.
void UI_MultiColumnTreeInnerView::RemoveBranchSpinners(const UI_MultiColumnTreeRowPtr& row)
{
    if (const auto entry = mTriangles.find(row.get()); entry != mTriangles.end())
        RemoveSpinner(entry);
    for (const RowPtr& child : row->GetChildRows())
        RemoveBranchSpinners(child);
}

void UI_MultiColumnTreeInnerView::RemoveBranchCellViews(const UI_MultiColumnTreeRowPtr& row)
{
    ChildRemove(row->PopCellViews());
    for (const RowPtr& child : row->GetChildRows())
        RemoveBranchCellViews(child);
}

bool UI_MultiColumnTreeInnerView::RemoveRowChildrensSpinners(const UI_MultiColumnTreeRowPtr& row)
{
    // Cleared first, so that the result tells only of this call; RemoveSpinner sets it when it
    // really takes a triangle out. The row's own triangle stays, and the content is repainted only
    // if something went.
    mSpinnersRemoved = false;
    for (const RowPtr& child : row->GetChildRows())
        RemoveBranchSpinners(child);
    if (mSpinnersRemoved)
        UI_Invalidate();
    return mSpinnersRemoved;
}

void UI_MultiColumnTreeInnerView::RemoveRowChildrensCellViews(const UI_MultiColumnTreeRowPtr& row)
{
    for (const RowPtr& child : row->GetChildRows())
        RemoveBranchCellViews(child);
}

void UI_MultiColumnTreeInnerView::SetDisclosureTriangleDisabled(const UI_MultiColumnTreeRowPtr& row, bool disabled)
{
    if (UI_DisclosureTriangleButton* const triangle = GetDisclosureTriangle(row.get()))
        triangle->UI_SetEnabled(!disabled);
}

void UI_MultiColumnTreeInnerView::SetDisclosureTrianglesWantsFocus(bool wants)
{
    // Covers the triangles that exist now; later ones take the tree's own setting when
    // PlaceTriangle makes them.
    for (const auto& [row, triangle] : mTriangles)
        triangle->SetWantsKeyboardFocus(wants);
}

// Turns a triangle's change into opening or closing its row. Both the content and the tree are
// held, since the callbacks below may release either.
void UI_MultiColumnTreeInnerView::OnSpinButtonChanged(UI_ControlChangedMessage* message)
{
    if (!mTree)
        return;
    const KeepAlive alive(this);
    const KeepAlive treeAlive(mTree);
    ui::ModKeys modKeys;
    if (const auto* const button = dynamic_cast<UI_ButtonChangedMessage*>(message))
        modKeys = button->GetModKeys();
    const UI_DisclosureTriangleButtonPtr triangle = dynamic_cast<UI_DisclosureTriangleButton*>(message->GetControl());
    if (!triangle)
        return;
    const bool open = triangle->GetValue() == ButtonValue::On;
    // Asked before TakeLeftRow, which removes the entry. A triangle that was leaving but whose row
    // is gone from the tree ends here without effect.
    const bool wasLeaving =
        std::ranges::find(mLeavingTriangles, triangle, &LeavingTriangle::second) != mLeavingTriangles.end();
    const RowPtr leftRow = wasLeaving ? TakeLeftRow(triangle) : nullptr;
    if (wasLeaving && !leftRow)
        return;
    // Clears the mark on every way out of the method, including the early returns; a mark left
    // behind would keep RemoveSpinner from ever taking that triangle out.
    struct ScTriangleInChange {
        UI_MultiColumnTreeInnerView& view;
        ~ScTriangleInChange() { view.mTriangleInChange.reset(); }
    } inChange{*this};
    mTriangleInChange = triangle;
    // With this setting and the Alt key held, the click acts on all top-level rows, and the
    // disclosure callback for a single row is not called.
    if (mTree->mAllowOpeningAndClosingAllRowsAtOnceViaOptionKey && modKeys.Test(ui::kAltKey)) {
        if (open)
            mTree->OpenAllTopLevelRows();
        else
            mTree->CloseAllTopLevelRows();
        return;
    }
    RowPtr row = leftRow;
    if (!row) {
        const auto entry = std::find_if(mTriangles.begin(), mTriangles.end(),
                                        [&](const auto& candidate) { return candidate.second == triangle; });
        if (entry == mTriangles.end())
            return;
        // The map knows rows by constant pointer; the counted pointer made here keeps the row
        // alive through the opening and the callback.
        row = const_cast<UI_MultiColumnTreeRow*>(entry->first);
    }
    if (open)
        mTree->OpenRow(row);
    else
        mTree->CloseRow(row);
    // Copied before the call, so that a client replacing the callback from within it does not
    // destroy the function being run. It runs after the row has changed.
    if (const UI_MultiColumnTree::RowOpenFunction callback = mTree->mRowDisclosureChanged)
        (*callback)(row, open);
}

// Acts out a click for tests: sets the triangle's value, then sends the message by hand with the
// given keys. It does nothing for a row that has no triangle in the map, such as one not yet
// painted.
void UI_MCTTestingSupport::ExpandCollapseRow(UI_MultiColumnTreeInnerView* content, UI_MultiColumnTreeRow* row,
                                             ui::ModKeys modKeys, bool open)
{
    if (!content || !row)
        return;
    const UI_DisclosureTriangleButtonPtr triangle = content->GetDisclosureTriangle(row);
    if (!triangle)
        return;
    triangle->SetValue(open ? ButtonValue::On : ButtonValue::Off);
    UI_ButtonChangedMessage message(modKeys, *triangle);
    content->OnSpinButtonChanged(&message);
}

} // namespace qelui::controls
