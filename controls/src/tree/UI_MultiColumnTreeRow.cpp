#include <qelui/controls/tree/UI_MultiColumnTreeRow.h>

#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/core/utility/OwnHeap.h>

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>

namespace qelui::controls {
namespace {

/// The heap of rows, made with the first row.
qelcore::utility::OwnHeap& RowHeap()
{
    static qelcore::utility::OwnHeap heap;
    return heap;
}

} // namespace

UI_MultiColumnTreeRow::UI_MultiColumnTreeRow(bool open) : mOpen(open) {}

UI_MultiColumnTreeRow::UI_MultiColumnTreeRow(const UI_MultiColumnTreeRow& other)
    : RefCountedObject(other),
      mChildRows(other.mChildRows),
      mParentRow(other.mParentRow),
      mOpen(other.mOpen),
      mHasCustomChild(other.mHasCustomChild),
      mCustomChildHeight(other.mCustomChildHeight),
      mCellRects(other.mCellRects),
      mCellViews(other.mCellViews),
      mCustomChild(other.mCustomChild),
      mCanHaveChildren(other.mCanHaveChildren),
      mBackgroundColor(other.mBackgroundColor),
      mHasCustomBackgroundColor(other.mHasCustomBackgroundColor),
      mTextColor(other.mTextColor),
      mHasCustomTextColor(other.mHasCustomTextColor),
      mFontSize(other.mFontSize),
      mFontName(other.mFontName),
      mFontStyle(other.mFontStyle),
      mUserSelectable(other.mUserSelectable)
{}

UI_MultiColumnTreeRow::~UI_MultiColumnTreeRow()
{
    RemoveAllChildRows();
    mParentRow = nullptr;
    DetachCellViews();
    mCellViews.clear();
    mCustomChild.reset();
}

void* UI_MultiColumnTreeRow::operator new(std::size_t bytes)
{
    return RowHeap().Allocate(bytes);
}

void UI_MultiColumnTreeRow::operator delete(void* row) noexcept
{
    RowHeap().Free(row);
}

unsigned long UI_MultiColumnTreeRow::CountChildRows() const
{
    return boost::numeric_cast<unsigned long>(mChildRows.size());
}

UI_MultiColumnTreeRowPtr UI_MultiColumnTreeRow::GetChildRow(unsigned long index)
{
    return index < mChildRows.size() ? mChildRows[index] : nullptr;
}

long UI_MultiColumnTreeRow::GetChildRowIndex(const UI_MultiColumnTreeRowPtr& row) const
{
    const auto found = std::find(mChildRows.begin(), mChildRows.end(), row);
    return !row || found == mChildRows.end() ? -1 : static_cast<long>(found - mChildRows.begin());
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
    return std::any_of(mChildRows.begin(), mChildRows.end(), [&](const UI_MultiColumnTreeRowPtr& child) {
        return child == row || child->IsADescendent(row);
    });
}

long UI_MultiColumnTreeRow::AppendChildRow(const UI_MultiColumnTreeRowPtr& row)
{
    if (!row)
        return -1;
    mChildRows.push_back(row);
    row->mParentRow = this;
    return static_cast<long>(mChildRows.size()) - 1;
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
    mChildRows.insert(mChildRows.begin() + index, row);
    row->mParentRow = this;
    return index;
}

bool UI_MultiColumnTreeRow::RemoveChildRow(const UI_MultiColumnTreeRowPtr& row)
{
    const long index = GetChildRowIndex(row);
    if (index < 0)
        return false;
    row->mParentRow = nullptr;
    mChildRows.erase(mChildRows.begin() + index);
    return true;
}

void UI_MultiColumnTreeRow::RemoveAllChildRows()
{
    // A copy of a row shares its children; they belong to the row that is their parent.
    for (const UI_MultiColumnTreeRowPtr& child : mChildRows)
        if (child->mParentRow == this) {
            child->RemoveAllChildRows();
            child->mParentRow = nullptr;
        }
    mChildRows.clear();
}

RectF UI_MultiColumnTreeRow::GetCellRect(unsigned long column) const
{
    const auto found = mCellRects.find(column);
    return found == mCellRects.end() ? RectF() : found->second;
}

ui::UI_SubViewPtr UI_MultiColumnTreeRow::GetCellView(unsigned long column) const
{
    const auto found = mCellViews.find(column);
    return found == mCellViews.end() ? nullptr : found->second;
}

unsigned long UI_MultiColumnTreeRow::GetCellViewIndex(const CellView& view) const
{
    for (const auto& [column, cell] : mCellViews)
        if (cell.get() == &view)
            return column;
    return kNoColumn;
}

void UI_MultiColumnTreeRow::SetBackgroundColor(const limner::ColorRGBA& color)
{
    mBackgroundColor = color;
    mHasCustomBackgroundColor = true;
}

bool UI_MultiColumnTreeRow::GetBackgroundColor(limner::ColorRGBA& color) const
{
    if (mHasCustomBackgroundColor)
        color = mBackgroundColor;
    return mHasCustomBackgroundColor;
}

void UI_MultiColumnTreeRow::SetTextColor(const limner::ColorRGBA& color)
{
    mTextColor = color;
    mHasCustomTextColor = true;
}

bool UI_MultiColumnTreeRow::GetTextColor(limner::ColorRGBA& color) const
{
    if (mHasCustomTextColor)
        color = mTextColor;
    return mHasCustomTextColor;
}

void UI_MultiColumnTreeRow::SetCellRect(unsigned long column, const RectF& rect)
{
    mCellRects[column] = rect;
    if (const auto view = mCellViews.find(column); view != mCellViews.end() && view->second)
        view->second->UI_SetLocalRectF(rect);
}

void UI_MultiColumnTreeRow::SetCellView(unsigned long column, ui::UI_SubViewPtr view)
{
    mCellViews[column] = std::move(view);
}

ui::UI_SubViewPtr UI_MultiColumnTreeRow::PopCellView(unsigned long column)
{
    const auto found = mCellViews.find(column);
    if (found == mCellViews.end())
        return nullptr;
    ui::UI_SubViewPtr view = std::move(found->second);
    mCellViews.erase(found);
    if (auto* const cell = dynamic_cast<CellView*>(view.get()))
        cell->SetTreeRow(nullptr);
    return view;
}

void UI_MultiColumnTreeRow::DetachCellViews()
{
    for (const auto& [column, view] : mCellViews)
        if (auto* const cell = dynamic_cast<CellView*>(view.get()); cell && cell->BelongsTo(this))
            cell->SetTreeRow(nullptr);
}

void UI_MultiColumnTreeRow::MoveCell(unsigned long from, unsigned long to)
{
    const auto count = static_cast<unsigned long>(mCellRects.size());
    std::map<unsigned long, RectF> rects;
    std::map<unsigned long, ui::UI_SubViewPtr> views;
    unsigned long k = 0;
    const auto copy = [&](unsigned long source) {
        rects[k] = GetCellRect(source);
        views[k] = GetCellView(source);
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
    mCellRects = std::move(rects);
    mCellViews = std::move(views);
}

} // namespace qelui::controls
