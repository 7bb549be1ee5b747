#include <qelui/controls/tree/UI_MultiColumnTree.h>

#include <qelui/core/text/Strings.h>
#include <qelui/core/text/TextUtils.h>

#include <algorithm>
#include <ostream>
#include <utility>

namespace qelui::controls {

namespace {

constexpr RectF kInitialContentRect{0, 0, 10, 10};
constexpr float kEmptyContentHeight = 10;
constexpr float kTopInsetWithoutHeader = 1;
constexpr float kColumnSeparator = 1;
/// ScrollToTop and ScrollToBottom bring a sliver of this height into view.
constexpr float kEdgeSliver = 2;

} // namespace

// The scroll view

TreeScrollView::TreeScrollView(Flags flags, ui::UI_SubViewPtr content) : UI_ScrollView(flags, std::move(content)) {}

TreeScrollView::~TreeScrollView() = default;

void TreeScrollView::SetTransformMatrixFromScroll(bool fromUser)
{
    const float left = GetViewedContentRectF().x;
    UI_ScrollView::SetTransformMatrixFromScroll(fromUser);
    // The header follows the columns across.
    if (mHeaderView && GetViewedContentRectF().x != left)
        mHeaderView->UI_Invalidate();
}

void TreeScrollView::ScrollRectIntoView(const RectT<double>& rect, bool updateNow, bool horizontal, bool alignTop)
{
    const RectF viewed = GetViewedContentRectF();
    const ContentPoint origin = GetViewedContentOrigin();
    const double viewedBottom = origin.y + viewed.height;
    const double rectBottom = rect.y + rect.height;
    double dy = 0;
    if (alignTop || rect.y < origin.y)
        dy = origin.y - rect.y;
    else if (rectBottom > viewedBottom)
        dy = viewedBottom - rectBottom;
    double dx = 0;
    if (horizontal) {
        const double viewedRight = origin.x + viewed.width;
        if (rect.x < origin.x)
            dx = origin.x - rect.x;
        else if (rect.x + rect.width > viewedRight)
            dx = viewed.width >= rect.width ? viewedRight - (rect.x + rect.width) : origin.x - rect.x;
    }
    OffsetScrollExactly({dx, dy}, updateNow);
}

// Building and sizing

void UI_MultiColumnTree::Init(ScrollFlags scrollFlags)
{
    const KeepAlive alive(this);
    mContentView = MakeRef<UI_MultiColumnTreeInnerView>(this);
    mContentView->UI_SetLocalRectF(kInitialContentRect);
    const auto scrollView = MakeRef<TreeScrollView>(scrollFlags, mContentView);
    // The rows are painted over the tree's background.
    scrollView->SetContentOpaque(true);
    mScrollView = scrollView;
    ChildPushBack(mScrollView);
    RectF r = UI_GetLocalRectF();
    if (mHeaderRow) {
        const float headerHeight = mHeaderRow->UI_GetLocalRectF().height;
        r.height = r.y + r.height - headerHeight;
        r.y = headerHeight;
        scrollView->SetHeaderView(mHeaderRow);
    } else {
        r.y += kTopInsetWithoutHeader;
        r.height -= kTopInsetWithoutHeader;
    }
    mScrollView->SetContentRectF(UI_GetLocalRectF());
    mScrollView->UI_Show(true);
    mScrollView->UI_SetLocalRectF(r);
    mContentView->SetScrollView(mScrollView.get());
    if (UI_ScrollBar* const bar = mScrollView->GetScrollBarY()) {
        bar->SetLineSize(mRowHeight + 1);
        if (mSnapRowsOnThumbScroll)
            bar->SetSnapLinesOnThumbScroll(true);
    }
    UpdateSize(UI_GetLocalRectF());
    UI_Invalidate();
}

void UI_MultiColumnTree::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    UI_SubView::UI_SizeChanged(bounds);
    UpdateSize(bounds);
    ResizeColumnsIfNeeded();
}

void UI_MultiColumnTree::UpdateSize(const RectF& rect)
{
    if (mHeaderRow)
        mHeaderRow->UI_SetLocalRectF({rect.x, rect.y, rect.width, mHeaderRow->GetDesiredHeight()});
    if (!mScrollView)
        return;
    if (mHeaderRow) {
        const float headerHeight = mHeaderRow->UI_GetLocalRectF().height;
        mScrollView->UI_SetLocalRectF({rect.x, headerHeight, rect.width, rect.y + rect.height - headerHeight});
    } else {
        mScrollView->UI_SetLocalRectF(
            {rect.x, rect.y + kTopInsetWithoutHeader, rect.width, rect.height - kTopInsetWithoutHeader});
    }
    mScrollView->Update();
}

void UI_MultiColumnTree::SetHeaderRow(UI_MultiColumnTreeHeaderRowPtr header)
{
    const KeepAlive alive(this);
    if (header == mHeaderRow)
        return;
    if (const UI_MultiColumnTreeHeaderRowPtr previous = std::exchange(mHeaderRow, nullptr)) {
        ChildRemove(previous);
        previous->DetachFromTree();
    }
    mHeaderRow = std::move(header);
    const RectF r = UI_GetLocalRectF();
    if (mHeaderRow) {
        mHeaderRow->UI_SetLocalRectF({0, 0, r.width, mHeaderRow->GetDesiredHeight()});
        mHeaderRow->UI_Show(true);
        ChildPushBack(mHeaderRow);
    }
    if (mScrollView)
        static_cast<TreeScrollView&>(*mScrollView).SetHeaderView(mHeaderRow);
    UpdateSize(r);
    LayoutRows();
    UI_Invalidate();
}

UI_MultiColumnTreeHeaderRowPtr UI_MultiColumnTree::GetHeaderRow() const
{
    return mHeaderRow;
}

void UI_MultiColumnTree::ForgetRowSortingFunction(const RowSortingFunction& function)
{
    if (mRowSorting == function)
        mRowSorting.reset();
}

void UI_MultiColumnTree::LayoutRows()
{
    if (!HasViews())
        return;
    const KeepAlive alive(this);
    mContentView->RemoveAllSpinners(/*keepFocus=*/true);
    if (mOpenedRowsStale)
        ComputeOpenedRowsList();
    // Each row takes its height and a separator, and an open custom child its own height and a separator more.
    double bottom = GetOpenedRowsBottom();
    if (bottom == 0)
        bottom = kEmptyContentHeight;
    if (mShowExtraEmptyLastRow)
        bottom += mRowHeight;
    float width = 0;
    for (unsigned long column = 0; column < mNumberOfColumns; ++column)
        width += GetColumnWidth(column) + kColumnSeparator;
    if (mHasOpenCustomChildren)
        SetRowCustomChildWidths(width);
    mScrollView->SetExactContentRect({0, 0, width, bottom});
    UpdateSize(UI_GetLocalRectF());
    mScrollView->Update();
    ResizeColumnsIfNeeded();
    mScrollView->UI_Invalidate();
    mContentView->UI_Invalidate();
}

void UI_MultiColumnTree::SetRowCustomChildWidths(float width)
{
    for (const RowPtr& row : mOpenedRows)
        if (const ui::UI_SubViewPtr custom = row->GetCustomChild()) {
            const RectF frame = custom->UI_GetLocalRectF(/*inParent=*/true);
            const PointT<double> origin = custom->UI_GetExactOrigin();
            custom->UI_SetExactLocalRect({origin.x, origin.y, width, frame.height});
        }
}

float UI_MultiColumnTree::GetOpenedRowsSpinnerColumnMinWidth() const
{
    long depth = 1, deepest = 1;
    bool childrenAtDeepest = false;
    std::vector<const UI_MultiColumnTreeRow*> ancestors;
    for (std::size_t i = 0; i + 1 < mOpenedRows.size(); ++i) {
        const UI_MultiColumnTreeRow* const row = mOpenedRows[i].get();
        const UI_MultiColumnTreeRow* const next = mOpenedRows[i + 1].get();
        if (next->GetParentRowPointer() == row) {
            ++depth;
            deepest = std::max(deepest, depth);
            ancestors.push_back(row);
            childrenAtDeepest = false;
            if (depth == deepest)
                childrenAtDeepest = next->HasChild();
        } else if (next->GetParentRowPointer() != row->GetParentRowPointer()) {
            while (!ancestors.empty() && ancestors.back() != next->GetParentRowPointer()) {
                ancestors.pop_back();
                --depth;
            }
        } else if (depth == deepest && row->HasChild()) {
            childrenAtDeepest = true;
        }
    }
    const float width = static_cast<float>(deepest) * mDefaultHierarchyIndent;
    return childrenAtDeepest ? width : width - mDefaultHierarchyIndent;
}

// Scrolling

void UI_MultiColumnTree::ScrollToTop()
{
    if (!HasViews())
        return;
    RectT<double> rect({}, mContentView->UI_GetExactFrame().Size());
    rect.height = kEdgeSliver;
    static_cast<TreeScrollView&>(*mScrollView).ScrollRectIntoView(rect, true, false, false);
}

void UI_MultiColumnTree::ScrollToBottom()
{
    if (!HasViews())
        return;
    // The content's size held exactly, which a float holds only to a pixel or two along a tree past 2^24 pixels.
    RectT<double> rect({}, mContentView->UI_GetExactFrame().Size());
    rect.y = rect.y + rect.height - kEdgeSliver;
    rect.height = kEdgeSliver;
    static_cast<TreeScrollView&>(*mScrollView).ScrollRectIntoView(rect, true, false, false);
}

void UI_MultiColumnTree::ScrollRowIntoView(const RowPtr& row, bool alignTop, int column)
{
    if (!HasViews() || !row || GetOpenedRowIndex(row) < 0 || column < 0 ||
        static_cast<unsigned long>(column) >= mNumberOfColumns)
        return;
    const KeepAlive alive(this);
    const IterateOpenedRows rects(mContentView, row);
    RectT<double> rect(row->GetCellRect(static_cast<unsigned long>(column)));
    rect.y = row->mTop;
    if (rect.width != 0 && rect.height != 0)
        static_cast<TreeScrollView&>(*mScrollView).ScrollRectIntoView(rect, true, false, alignTop);
}

void UI_MultiColumnTree::ScrollCellIntoView(unsigned long column, bool alignTop)
{
    if (!HasViews() || mSelectedRows.size() != 1 || column >= mNumberOfColumns)
        return;
    const KeepAlive alive(this);
    const RowPtr row = mSelectedRows.front();
    if (GetOpenedRowIndex(row) < 0)
        return;
    const IterateOpenedRows rects(mContentView, row);
    RectT<double> rect(row->GetCellRect(column));
    rect.y = row->mTop;
    if (column == 0) {
        rect.width += rect.x;
        rect.x = 0;
    }
    static_cast<TreeScrollView&>(*mScrollView).ScrollRectIntoView(rect, true, true, alignTop);
}

// The text dump

void UI_MultiColumnTree::DumpDataToStream(std::ostream& out, const UTF16String& separator)
{
    if (!mCellData)
        return;
    const KeepAlive alive(this);
    for (const RowPtr& row : RowList(mTopLevelRows))
        RecursivelyDumpDataOfRow(out, row, 0, separator);
}

void UI_MultiColumnTree::RecursivelyDumpDataOfRow(std::ostream& out, const RowPtr& row, unsigned long level,
                                                  const UTF16String& separator)
{
    using qelcore::utility::UTF16to8;
    const std::string lineEnding = UTF16to8(qelcore::utility::GetLineEnding());
    const std::string separator8 = UTF16to8(separator);
    out << std::string(level, '\t');
    out.flush();
    for (unsigned long column = 0; column < mNumberOfColumns; ++column) {
        out << UTF16to8((*mCellData)(row, column)) << separator8;
        out.flush();
    }
    out << lineEnding;
    out.flush();
    if (row->HasCustomChild() && mCustomChildData) {
        out << UTF16to8((*mCustomChildData)(row)) << lineEnding;
        out.flush();
        return;
    }
    for (const RowPtr& child : RowList(row->GetChildRows()))
        RecursivelyDumpDataOfRow(out, child, level + 1, separator);
}

} // namespace qelui::controls
