#include <qelui/controls/tree/UI_MultiColumnTreeRow.h>

#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/core/utility/OwnHeap.h>

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>
#include <typeinfo>

namespace qelui::controls {
namespace {

/// The heap of rows, made with the first row.
qelcore::utility::OwnHeap& RowHeap()
{
    static qelcore::utility::OwnHeap heap;
    return heap;
}

/// The view as one of the tree's cell views, or null. The tree's own kind, which every row in view has, is told by its
/// type alone, sparing a search of the class tree for each view of each row that scrolls past.
CellView* AsCellView(ui::UI_SubView* view)
{
    if (view && typeid(*view) == typeid(CellView))
        return static_cast<CellView*>(view);
    return dynamic_cast<CellView*>(view);
}

} // namespace

UI_MultiColumnTreeRow::UI_MultiColumnTreeRow(bool open) : mOpen(open) {}

UI_MultiColumnTreeRow::UI_MultiColumnTreeRow(const UI_MultiColumnTreeRow& other)
    : RefCountedObject(other),
      mChildRows(other.mChildRows ? std::make_unique<TreeRowList>(*other.mChildRows) : nullptr),
      mParentRow(other.mParentRow),
      mLook(other.mLook ? std::make_unique<RowLook>(*other.mLook) : nullptr),
      mCells(other.mCells ? std::make_unique<RowCells>(*other.mCells) : nullptr),
      mSpans(other.mSpans),
      mSpansTop(other.mSpansTop),
      mCustomChildHeight(other.mCustomChildHeight),
      mFontSize(other.mFontSize),
      mOpen(other.mOpen),
      mHasCustomChild(other.mHasCustomChild),
      mCanHaveChildren(other.mCanHaveChildren),
      mHasCustomBackgroundColor(other.mHasCustomBackgroundColor),
      mHasCustomTextColor(other.mHasCustomTextColor),
      mUserSelectable(other.mUserSelectable)
{}

UI_MultiColumnTreeRow::~UI_MultiColumnTreeRow()
{
    RemoveAllChildRows();
    mParentRow = nullptr;
    DetachCellViews();
    mCells.reset();
    mLook.reset();
}

void* UI_MultiColumnTreeRow::operator new(std::size_t bytes)
{
    return RowHeap().Allocate(bytes);
}

void UI_MultiColumnTreeRow::operator delete(void* row) noexcept
{
    RowHeap().Free(row);
}

const TreeRowList& UI_MultiColumnTreeRow::GetChildRows() const
{
    static const TreeRowList none;
    return mChildRows ? *mChildRows : none;
}

TreeRowList& UI_MultiColumnTreeRow::ChildList()
{
    if (!mChildRows)
        mChildRows = std::make_unique<TreeRowList>();
    return *mChildRows;
}

unsigned long UI_MultiColumnTreeRow::CountChildRows() const
{
    return boost::numeric_cast<unsigned long>(GetChildRows().size());
}

UI_MultiColumnTreeRowPtr UI_MultiColumnTreeRow::GetChildRow(unsigned long index)
{
    const TreeRowList& children = GetChildRows();
    return index < children.size() ? children[index] : nullptr;
}

long UI_MultiColumnTreeRow::GetChildRowIndex(const UI_MultiColumnTreeRowPtr& row) const
{
    const TreeRowList& children = GetChildRows();
    const auto found = std::find(children.begin(), children.end(), row);
    return !row || found == children.end() ? -1 : static_cast<long>(found - children.begin());
}

unsigned long UI_MultiColumnTreeRow::GetLevel() const
{
    unsigned long level = 0;
    for (const UI_MultiColumnTreeRow* parent = mParentRow; parent; parent = parent->mParentRow)
        ++level;
    return level;
}

bool UI_MultiColumnTreeRow::IsADescendent(const UI_MultiColumnTreeRowPtr& row) const
{
    const TreeRowList& children = GetChildRows();
    return std::any_of(children.begin(), children.end(), [&](const UI_MultiColumnTreeRowPtr& child) {
        return child == row || child->IsADescendent(row);
    });
}

long UI_MultiColumnTreeRow::AppendChildRow(const UI_MultiColumnTreeRowPtr& row)
{
    if (!row)
        return -1;
    TreeRowList& children = ChildList();
    children.push_back(row);
    row->mParentRow = this;
    return static_cast<long>(children.size()) - 1;
}

long UI_MultiColumnTreeRow::InsertChildRow(const UI_MultiColumnTreeRowPtr& row, const UI_MultiColumnTreeRowPtr& after)
{
    if (!row)
        return -1;
    long index = 0;
    if (after) {
        const long afterIndex = GetChildRowIndex(after);
        if (afterIndex < 0)
            return -1;
        index = afterIndex + 1;
    }
    TreeRowList& children = ChildList();
    children.insert(children.begin() + index, row);
    row->mParentRow = this;
    return index;
}

bool UI_MultiColumnTreeRow::RemoveChildRow(const UI_MultiColumnTreeRowPtr& row)
{
    const long index = GetChildRowIndex(row);
    if (index < 0)
        return false;
    row->mParentRow = nullptr;
    mChildRows->erase(mChildRows->begin() + index);
    return true;
}

void UI_MultiColumnTreeRow::RemoveAllChildRows()
{
    if (!mChildRows)
        return;
    // A copy of a row shares its children; they belong to the row that is their parent.
    for (const UI_MultiColumnTreeRowPtr& child : *mChildRows)
        if (child->mParentRow == this) {
            child->RemoveAllChildRows();
            child->mParentRow = nullptr;
        }
    mChildRows.reset();
}

UI_MultiColumnTreeRow::RowLook& UI_MultiColumnTreeRow::Look()
{
    if (!mLook)
        mLook = std::make_unique<RowLook>();
    return *mLook;
}

UI_MultiColumnTreeRow::CellViews::List::iterator UI_MultiColumnTreeRow::CellViews::find(unsigned long column)
{
    const auto entry = std::ranges::lower_bound(mEntries, column, {}, &Entry::first);
    return entry != mEntries.end() && entry->first == column ? entry : mEntries.end();
}

UI_MultiColumnTreeRow::CellViews::List::const_iterator
UI_MultiColumnTreeRow::CellViews::find(unsigned long column) const
{
    const auto entry = std::ranges::lower_bound(mEntries, column, {}, &Entry::first);
    return entry != mEntries.end() && entry->first == column ? entry : mEntries.end();
}

ui::UI_SubViewPtr& UI_MultiColumnTreeRow::CellViews::operator[](unsigned long column)
{
    const auto entry = std::ranges::lower_bound(mEntries, column, {}, &Entry::first);
    if (entry != mEntries.end() && entry->first == column)
        return entry->second;
    return mEntries.emplace(entry, column, nullptr)->second;
}

UI_MultiColumnTreeRow::RowCells& UI_MultiColumnTreeRow::Cells()
{
    if (!mCells)
        mCells = std::make_unique<RowCells>();
    return *mCells;
}

const UTF16String& UI_MultiColumnTreeRow::GetFontName() const
{
    static const UTF16String none;
    return mLook ? mLook->fontName : none;
}

const UTF16String& UI_MultiColumnTreeRow::GetFontStyle() const
{
    static const UTF16String none;
    return mLook ? mLook->fontStyle : none;
}

void UI_MultiColumnTreeRow::SetCustomChild(ui::UI_SubViewPtr child)
{
    if (child || mLook)
        Look().customChild = std::move(child);
}

RectF UI_MultiColumnTreeRow::GetCellRect(unsigned long column) const
{
    if (mSpans)
        return column < mSpans->spans.size() ? RectF(mSpans->ExactCellAt(column, mSpansTop)) : RectF();
    if (!mCells)
        return {};
    const auto found = mCells->rects.find(column);
    return found == mCells->rects.end() ? RectF() : found->second;
}

RectT<double> UI_MultiColumnTreeRow::GetExactCellRect(unsigned long column) const
{
    if (mSpans && column < mSpans->spans.size())
        return mSpans->ExactCellAt(column, mSpansTop);
    return RectT<double>(GetCellRect(column));
}

ui::UI_SubViewPtr UI_MultiColumnTreeRow::GetCellView(unsigned long column) const
{
    ui::UI_SubView* const view = CellViewOf(column);
    if (CellView* const cell = AsCellView(view))
        cell->mHandedOut = true;
    return view;
}

ui::UI_SubView* UI_MultiColumnTreeRow::CellViewOf(unsigned long column) const
{
    if (!mCells)
        return nullptr;
    const auto found = mCells->views.find(column);
    return found == mCells->views.end() ? nullptr : found->second.get();
}

unsigned long UI_MultiColumnTreeRow::GetCellViewIndex(const CellView& view) const
{
    if (mCells)
        for (const auto& [column, cell] : mCells->views)
            if (cell.get() == &view)
                return column;
    return kNoColumn;
}

void UI_MultiColumnTreeRow::SetBackgroundColor(const limner::ColorRGBA& color)
{
    Look().backgroundColor = color;
    mHasCustomBackgroundColor = true;
}

bool UI_MultiColumnTreeRow::GetBackgroundColor(limner::ColorRGBA& color) const
{
    if (mHasCustomBackgroundColor)
        color = mLook->backgroundColor;
    return mHasCustomBackgroundColor;
}

void UI_MultiColumnTreeRow::SetTextColor(const limner::ColorRGBA& color)
{
    Look().textColor = color;
    mHasCustomTextColor = true;
}

bool UI_MultiColumnTreeRow::GetTextColor(limner::ColorRGBA& color) const
{
    if (mHasCustomTextColor)
        color = mLook->textColor;
    return mHasCustomTextColor;
}

void UI_MultiColumnTreeRow::OwnCellRects()
{
    if (!mSpans)
        return;
    std::map<unsigned long, RectF>& rects = Cells().rects;
    rects.clear();
    for (std::size_t column = 0; column < mSpans->spans.size(); ++column)
        rects.emplace_hint(rects.end(), static_cast<unsigned long>(column),
                           RectF(mSpans->ExactCellAt(column, mSpansTop)));
    mSpans.reset();
}

void UI_MultiColumnTreeRow::SetCellRect(unsigned long column, const RectF& rect)
{
    OwnCellRects();
    Cells().rects[column] = rect;
    if (const auto view = mCells->views.find(column); view != mCells->views.end() && view->second)
        view->second->UI_SetLocalRectF(rect);
}

void UI_MultiColumnTreeRow::EraseCellRect(unsigned long column)
{
    OwnCellRects();
    if (mCells)
        mCells->rects.erase(column);
}

void UI_MultiColumnTreeRow::SetCellRects(const TreeCellSpansPtr& spans, double top)
{
    const std::size_t count = spans->spans.size();
    // Rectangles beyond the spans stay the row's own, beside the new ones.
    const bool beyond = mSpans ? mSpans->spans.size() > count
                               : mCells && !mCells->rects.empty() && mCells->rects.rbegin()->first >= count;
    if (beyond) {
        for (std::size_t column = 0; column < count; ++column)
            SetCellRect(static_cast<unsigned long>(column), RectF(spans->ExactCellAt(column, top)));
        return;
    }
    if (mCells)
        mCells->rects.clear();
    mSpans = spans;
    mSpansTop = top;
    if (mCells)
        for (const auto& [column, view] : mCells->views)
            if (view && column < count)
                view->UI_SetExactLocalRect(spans->ExactCellAt(column, top));
}

void UI_MultiColumnTreeRow::SetCellView(unsigned long column, ui::UI_SubViewPtr view)
{
    Cells().views[column] = std::move(view);
}

ui::UI_SubViewPtr UI_MultiColumnTreeRow::PopCellView(unsigned long column)
{
    if (!mCells)
        return nullptr;
    const auto found = mCells->views.find(column);
    if (found == mCells->views.end())
        return nullptr;
    ui::UI_SubViewPtr view = std::move(found->second);
    mCells->views.erase(found);
    if (mCells->views.empty() && mCells->rects.empty())
        mCells.reset();
    if (CellView* const cell = AsCellView(view.get()))
        cell->SetTreeRow(nullptr);
    return view;
}

ui::UI_NodeList UI_MultiColumnTreeRow::PopCellViews()
{
    ui::UI_NodeList views;
    if (!mCells)
        return views;
    views.reserve(static_cast<std::size_t>(mCells->views.end() - mCells->views.begin()));
    for (auto& [column, view] : mCells->views) {
        if (CellView* const cell = AsCellView(view.get()))
            cell->SetTreeRow(nullptr);
        if (view)
            views.emplace_back(std::move(view));
    }
    mCells->views.clear();
    if (mCells->rects.empty())
        mCells.reset();
    return views;
}

void UI_MultiColumnTreeRow::DetachCellViews()
{
    if (!mCells)
        return;
    for (const auto& [column, view] : mCells->views)
        if (CellView* const cell = AsCellView(view.get()); cell && cell->BelongsTo(this))
            cell->SetTreeRow(nullptr);
}

void UI_MultiColumnTreeRow::MoveCell(unsigned long from, unsigned long to)
{
    OwnCellRects();
    const auto count = static_cast<unsigned long>(mCells ? mCells->rects.size() : 0);
    std::map<unsigned long, RectF> rects;
    CellViews views;
    unsigned long k = 0;
    const auto copy = [&](unsigned long source) {
        rects[k] = GetCellRect(source);
        views[k] = CellViewOf(source);
        ++k;
    };
    for (unsigned long i = 0; i < count; ++i) {
        if (i == from)
            continue;
        if (i == to)
            copy(from);
        copy(i);
    }
    if (to == kNoColumn)
        copy(from);
    RowCells& cells = Cells();
    cells.rects = std::move(rects);
    cells.views = std::move(views);
}

} // namespace qelui::controls
