/*
 * Turns the well's records into child nodes and places them in rows and columns, centred on column
 * 0 or starting at the left. The records in mItems are the source; mRowCount and mRows are derived
 * from them, and the nodes are thrown away and rebuilt from them. A full pass counts and measures
 * the rows, shares spare width among variable-width records, makes the nodes, then places them,
 * hiding what does not fit and listing it for the chevron popup. Each step reads what the earlier
 * ones stored, so the order has to hold.
 */
#include <qelui/controls/toolbars/ToolBarItemWell.h>

#include "ToolBarGrid.h"

#include <qelui/drawing/resources/CursorID.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/UI_ToolTipManager.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qelui::controls {

using namespace ui;

namespace {

/// Keeps snapping from falling one step short through rounding.
constexpr double kSnapTolerance = 0.0001;

std::int32_t SaturateColumn(std::int64_t column)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(column, INT32_MIN, INT32_MAX));
}

/// A record's width where it counts for its neighbours.
double NeighbourWidth(const ToolBarItemInfo& info, bool editing)
{
    if (info.GetToolbarItemType() == ToolBarItemInfo::kSpacer)
        return ToolBarItemWell::kSpacerWidth;
    const RectF size = info.GetControlSize(/*calculated=*/!editing);
    return size.width > 0 && size.height > 0 ? size.width : ToolBarItemInfo::kDefaultWidth;
}

} // namespace

// Sorts by ToolBarItemInfoCompare and keeps the list order of records that compare equal.
// std::sort is not stable by itself, so each record is moved out together with its old index, and
// that index breaks ties between duplicates in one grid place.
void SortByGrid(ToolBarItemInfoList& records)
{
    std::vector<std::pair<ToolBarItemInfoPtr, std::size_t>> ordered;
    ordered.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        ordered.emplace_back(std::move(records[i]), i);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (ToolBarItemInfoCompare()(a.first, b.first))
            return true;
        return !ToolBarItemInfoCompare()(b.first, a.first) && a.second < b.second;
    });
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = std::move(ordered[i].first);
}

namespace {

// Half open, so that buttons side by side do not both claim a point: with x 0 and width 24, 0 is
// inside and 24 belongs to the neighbour.
bool Contains(const RectF& rect, const PointF& point)
{
    return rect.x <= point.x && point.x < rect.x + rect.width && rect.y <= point.y && point.y < rect.y + rect.height;
}

} // namespace

/// The rectangles of one placement pass: each row sorted once, with running widths, so that a record's place is a
/// binary search and not a walk over its row.
class ToolBarItemWell::Placement {
public:
    // The running widths are a snapshot taken here, while Bounds asks a record for its own size at
    // each call. A Placement is therefore good for one pass, built after widths and row properties
    // are up to date. It refers to the well and must not outlive it.
    Placement(const ToolBarItemWell& well, const RectF& bounds, const ToolBarItemInfoList& records)
        : mWell(well), mBounds(bounds)
    {
        for (auto& [row, set] : well.MakeRowSets(records)) {
            RowLayout& layout = mRows[row];
            layout.set = std::move(set);
            // The leading 0 makes sums one longer than columns; sums[i] is the width of the first
            // i records. Widths 24, 6 and 30 give 0, 24, 30, 60.
            layout.sums.push_back(0);
            for (const auto& info : layout.set) {
                layout.columns.push_back(info->GetColumn());
                layout.sums.push_back(layout.sums.back() + NeighbourWidth(*info, well.mEditing));
            }
            const auto anchor = std::find_if(layout.set.begin(), layout.set.end(),
                                             [](const auto& info) { return info->GetColumn() == 0; });
            if (anchor != layout.set.end())
                layout.anchor = anchor->get();
        }
    }

    const ToolBarItemInfoList& RowSet(std::uint32_t row) const
    {
        static const ToolBarItemInfoList kEmpty;
        const auto found = mRows.find(row);
        return found == mRows.end() ? kEmpty : found->second.set;
    }

    // Lines the records up outwards from column 0. In a centred well 200 wide with a 24 wide
    // record in column 0, x0 is 88 and column 1 starts at 88 + 24 = 112. To the left the sum
    // includes the record's own width: column -1 with width 30 starts at 88 - 30 = 58, and column
    // -2 with width 20 at 88 - 50 = 38.
    RectF Bounds(const ToolBarItemInfo& info) const
    {
        const double centre = mWell.mLeftJustify ? 0.0 : std::trunc(mBounds.width * 0.5 + 0.5);
        const bool spacer = info.GetToolbarItemType() == ToolBarItemInfo::kSpacer;
        const PointF own = OwnSize(info);
        const float y = mWell.GetRowTop(info.GetRow());
        const float w = spacer ? kSpacerWidth : own.x;
        const float h = spacer ? kSpacerHeight : own.y;
        const std::int32_t column = info.GetColumn();
        if (column == 0) {
            const double x = mWell.mLeftJustify ? 0.0 : centre - (spacer ? kSpacerWidth / 2 : w * 0.5);
            return {static_cast<float>(x), y, w, h};
        }

        double w0 = own.x;
        const auto row = mRows.find(info.GetRow());
        if (row != mRows.end() && row->second.anchor)
            w0 = row->second.anchor->GetToolbarItemType() == ToolBarItemInfo::kSpacer ? kSpacerWidth
                                                                                      : OwnSize(*row->second.anchor).x;
        const double x0 = mWell.mLeftJustify ? 0.0 : std::trunc(centre - w0 * 0.5 + 0.5);
        double x = x0;
        if (row != mRows.end()) {
            const RowLayout& layout = row->second;
            if (column < 0)
                x = x0 - layout.SumOfColumns(column, -1);
            else
                x = x0 + layout.SumOfColumns(0, static_cast<std::int64_t>(column) - 1);
        }
        return {static_cast<float>(x), y, w, h};
    }

private:
    struct RowLayout {
        ToolBarItemInfoList set;
        std::vector<std::int32_t> columns;
        std::vector<double> sums;
        const ToolBarItemInfo* anchor = nullptr;

        /// The widths of the records whose columns lie from first to last.
        double SumOfColumns(std::int64_t first, std::int64_t last) const
        {
            // Both ends are included and duplicates all count. For columns -1, 0, 1, 1, 3 the
            // range 0 to 2 covers indexes 1 to 3 and gives sums[4] - sums[1]. The halving needs
            // ascending columns, which relies on the sorting in MakeRowSets.
            const auto begin = std::lower_bound(columns.begin(), columns.end(), first,
                                                [](std::int32_t c, std::int64_t v) { return c < v; });
            const auto end = std::upper_bound(columns.begin(), columns.end(), last,
                                              [](std::int64_t v, std::int32_t c) { return v < c; });
            return end <= begin ? 0.0 : sums[end - columns.begin()] - sums[begin - columns.begin()];
        }
    };

    // Width and height fall back together: a record 40 wide and 0 high loses the 40 too and fills
    // one grid cell, or takes the default size where no grid is set.
    PointF OwnSize(const ToolBarItemInfo& info) const
    {
        const RectF size = info.GetControlSize(/*calculated=*/!mWell.mEditing);
        if (size.width > 0 && size.height > 0)
            return size.Size();
        return {mWell.mColumnGrid > 0 ? mWell.mColumnGrid : ToolBarItemInfo::kDefaultWidth,
                mWell.mRowGrid > 0 ? mWell.mRowGrid : ToolBarItemInfo::kDefaultHeight};
    }

    const ToolBarItemWell& mWell;
    RectF mBounds;
    std::map<std::uint32_t, RowLayout> mRows;
};

ToolBarItemWell::ToolBarItemWell(const UTF16String& wellName, const ControlListener& changeNotifier,
                                 const UI_PicturePopupPtr& chevronPopup, ChevronMap& chevronMap,
                                 ToolBarItemInfoList& items)
    : mWellName(wellName),
      mChevronPopup(chevronPopup),
      mChevronMap(chevronMap),
      mItems(items),
      mChangeNotifier(changeNotifier),
      mDragOutTimerID(UI_NodeManager::Get()->GetUniqueTimerID()),
      mNoDropCursorID(utility::kCursorNotAllowed)
{
    UI_SetNodeID("ToolBarItemWell");
    mRows[0] = {kDefaultRowHeight, -1, 0, false};
    // One function shared by the items it is given to. It holds a bare this, so an item must drop
    // it before the well goes; ReleaseItem and the destructor see to that.
    mDragSupport = MakeSharedFunction<bool(UI_Button::DropAction, UI_Button::DropSupportData*)>(
        [this](UI_Button::DropAction action, UI_Button::DropSupportData* data) {
            return DragButtonHandler(action, data);
        });
}

ToolBarItemWell::~ToolBarItemWell()
{
    // Items that someone else still holds must not call a well that is gone.
    for (const auto& child : Children())
        if (auto* item = dynamic_cast<PictureToolBarItem*>(child.get()))
            item->SetDragSupportFxn(nullptr);
}

// Rebuilds nothing: CreateToolBarItem passes the flag to an item as it makes it, so existing
// children are not told. UI_Draw relies on the zeroed margins and gap when it adds up row heights.
void ToolBarItemWell::SetDrawPictureButtonsPlain(bool plain)
{
    mPlain = plain;
    mTopMargin = mRowGap = mBottomMargin = 0;
}

void ToolBarItemWell::SetResourceManagerImageCache(const utility::ResourceManager* resources,
                                                   const utility::LimnerImageResourceCache* imageCache)
{
    mResources = resources;
    mImageCache = imageCache;
}

// The tool id is stored before the early return, because a new tool in an unchanged space needs no
// layout but does change the tool tip.
void ToolBarItemWell::SetReservedRightSpaceInFirstRow(float space, std::uint32_t toolID)
{
    mReservedToolID = toolID;
    if (space == mReservedRightSpace)
        return;
    mReservedRightSpace = space;
    UpdatedToolBarItems();
}

void ToolBarItemWell::SetInactiveEdges(float top, float bottom, float left, float right)
{
    top = std::max(top, 0.0f);
    bottom = std::max(bottom, 0.0f);
    left = std::max(left, 0.0f);
    right = std::max(right, 0.0f);
    if (top == mEdgeTop && bottom == mEdgeBottom && left == mEdgeLeft && right == mEdgeRight)
        return;
    mEdgeTop = top;
    mEdgeBottom = bottom;
    mEdgeLeft = left;
    mEdgeRight = right;
    RepositionToolBarItems();
}

// Runs the full pass after the records have changed. Rows must be measured before widths are
// shared, since the sharing reads the row properties, and nodes must exist before the last step
// can show, hide and list them.
void ToolBarItemWell::UpdatedToolBarItems()
{
    const KeepAlive alive(this);
    UpdateFormatProperties();
    ResizeVariableWidthItems();
    RefreshToolBarItems();
    RepositionToolBarItems();
}

void ToolBarItemWell::UI_SizeChanged(const RectF&)
{
    ResizeVariableWidthItems();
    RepositionToolBarItems();
}

// Rows

float ToolBarItemWell::SnapDown(float x) const
{
    if (!(mColumnGrid > 0))
        return x;
    // Cuts to whole cells after adding the tolerance: with a grid of 8, 20 is 2.5 cells and gives
    // 16, while 23.9999, a rounding error below 24, gives 24 and not 16.
    return static_cast<float>(std::trunc(x / mColumnGrid + kSnapTolerance) * mColumnGrid);
}

float ToolBarItemWell::SnapUp(float x) const
{
    if (!(mColumnGrid > 0))
        return x;
    const float down = SnapDown(x);
    return x - down >= kSnapTolerance ? down + mColumnGrid : down;
}

ToolBarItemWell::RowProperties ToolBarItemWell::Row(std::uint32_t row) const
{
    // Rows without a tool of their own have the default height; only rows with tools (and row 0) are stored.
    const auto found = mRows.find(row);
    if (found != mRows.end())
        return found->second;
    return {mRowGrid > 0 ? mRowGrid : kDefaultRowHeight, -1, 0, false};
}

float ToolBarItemWell::GetRowHeight(std::uint32_t row, bool withGap) const
{
    if (row >= mRowCount)
        return 0;
    return Row(row).height + (withGap ? mRowGap : 0);
}

float ToolBarItemWell::GetRowNeededWidth(std::uint32_t row) const
{
    return row < mRowCount ? Row(row).neededWidth : 0;
}

bool ToolBarItemWell::GetRowHasVariableWidth(std::uint32_t row) const
{
    return row < mRowCount && Row(row).variableWidth;
}

std::int32_t ToolBarItemWell::GetMaxColumnIndex(std::uint32_t row) const
{
    return row < mRowCount ? Row(row).lastColumn : -1;
}

float ToolBarItemWell::GetRowTop(std::uint32_t row) const
{
    // Rows below the count without an entry have the default height; rows from the count on have none.
    const std::uint32_t counted = std::min(row, mRowCount);
    const double defaultHeight = mRowGrid > 0 ? mRowGrid : kDefaultRowHeight;
    // Starts as if each counted row had the default height, then corrects the stored ones, so the
    // cost depends on the entries and not on the row number. With a default of 20 and row 0 stored
    // at 30, the top of row 3 in a well of four rows is 60 + 10, plus the margin and three gaps.
    double heights = defaultHeight * counted;
    for (const auto& [r, properties] : mRows) {
        if (r >= counted)
            break;
        heights += properties.height - defaultHeight;
    }
    return static_cast<float>(mTopMargin + heights + static_cast<double>(row) * mRowGap);
}

float ToolBarItemWell::GetWellHeight() const
{
    if (mRowCount == 0)
        return mTopMargin + mBottomMargin;
    // The top of the row past the end includes the gap after the last row, which is taken off
    // again. Two rows of 20, a gap of 2 and margins of 3 above and 1 below give 47 - 2 + 1 = 46.
    return static_cast<float>(GetRowTop(mRowCount) - mRowGap + mBottomMargin);
}

void ToolBarItemWell::UpdateFormatProperties()
{
    // In 64 bits: a record in the last row of the 32-bit range must not wrap the count to 0.
    std::uint64_t rows = 1;
    for (const auto& info : mItems)
        if (info->IsActiveControl())
            rows = std::max<std::uint64_t>(rows, std::uint64_t{info->GetRow()} + 1);
    mRowCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(rows, mMaxRows));
    UpdateRowProperties();
}

// Rebuilds mRows from the records in rows below mRowCount, so the count must be right first. It
// also writes to the records: snapped minimum and default widths, and the height the callback asks
// for. Widths already snapped stay as they are when it runs again.
void ToolBarItemWell::UpdateRowProperties()
{
    mRows.clear();
    const float defaultHeight = mRowGrid > 0 ? mRowGrid : kDefaultRowHeight;
    const float defaultWidth = mColumnGrid > 0 ? mColumnGrid : ToolBarItemInfo::kDefaultWidth;
    if (mRowCount > 0)
        mRows[0] = {0, -1, mReservedRightSpace, false};
    const GetControlHeightFunction controlHeight = mGetControlHeight;
    for (const auto& info : mItems) {
        // Records beyond the rows, as a layout string can give, get no node and take no room.
        if (!info->IsActiveControl() || info->GetRow() >= mRowCount)
            continue;
        RowProperties& row = mRows[info->GetRow()];
        if (info->GetColumn() > row.lastColumn && info->GetColumn() < kLastColumnLimit)
            row.lastColumn = info->GetColumn();
        const RectF size = info->GetControlSize(/*calculated=*/false);
        float w = size.width;
        float h = size.height;
        if (info->GetIsVariableWidth()) {
            w = info->GetMinimumVisibleWidth();
            if (mColumnGrid > 0) {
                // Both widths go up to whole cells, and the default may not fall below the
                // minimum. With a grid of 8, a minimum of 20 becomes 24; a default of 10 becomes
                // 16 and is then raised to 24.
                info->SetMinimumVisibleWidth(SnapUp(info->GetMinimumVisibleWidth()));
                w = info->GetMinimumVisibleWidth();
                info->SetDefaultButtonWidth(std::max(SnapUp(info->GetDefaultButtonWidth()), w));
            }
            row.variableWidth = true;
        }
        if (info->GetIsVariableHeight() && IsCallable(controlHeight)) {
            float asked = 0;
            (*controlHeight)(info->GetToolID(), asked);
            info->SetCalculatedHeight(asked);
            h = asked;
        }
        if (h == 0)
            h = defaultHeight;
        if (w == 0)
            w = defaultWidth;
        row.neededWidth += w;
        row.height = std::max(row.height, h);
    }
    for (auto& [r, row] : mRows)
        if (row.height == 0)
            row.height = defaultHeight;
}

// Does not check rows against mRowCount, so a caller that cares tests the key. The sets point to
// the same records as the list, so a width set through a set reaches mItems.
std::map<std::uint32_t, ToolBarItemInfoList> ToolBarItemWell::MakeRowSets(const ToolBarItemInfoList& records) const
{
    std::map<std::uint32_t, ToolBarItemInfoList> sets;
    for (const auto& info : records)
        if (info->IsActiveControl())
            sets[info->GetRow()].push_back(info);
    for (auto& [row, set] : sets)
        SortByGrid(set);
    return sets;
}

// Shares each row's width among its variable-width records. Say 200 units are left after the fixed
// ones, and two records have minimums 40 and 20 and defaults 60 and 40. The 100 above the defaults
// is split 60 to 40, giving widths of 120 and 80. With 80 left, the first gets its default of 60
// and the second its minimum of 20. With less than 60 left, both keep their minimum and the row
// runs over.
void ToolBarItemWell::ResizeVariableWidthItems()
{
    const RectF bounds = UI_GetLocalRectF();
    const auto sets = MakeRowSets(mItems);
    for (const auto& [r, set] : sets) {
        if (r >= mRowCount || !Row(r).variableWidth)
            continue;
        // Outside plain mode RepositionToolBarItems hides an item whose right edge is not strictly
        // inside the well. Without a grid one unit therefore stays free, or a full row would lose
        // its last item.
        double avail = bounds.width - (mColumnGrid > 0 ? 0 : 1);
        if (r == 0)
            avail -= mReservedRightSpace;
        double sumMin = 0, sumDefault = 0;
        for (const auto& info : set) {
            if (info->GetIsVariableWidth()) {
                sumMin += info->GetMinimumVisibleWidth();
                sumDefault += info->GetDefaultButtonWidth();
            } else {
                const RectF size = info->GetControlSize(/*calculated=*/false);
                avail -= size.width > 0 && size.height > 0 ? size.width : ToolBarItemInfo::kDefaultWidth;
            }
        }
        const double aboveMin = avail - sumMin;
        const double aboveDefault = avail - sumDefault;
        double remaining = aboveDefault > 0 ? aboveDefault : aboveMin;
        const bool bonusAllowed = r != 0 || mReservedRightSpace == 0;
        // The part of the width behind the last whole cell: 205 with a grid of 10 leaves 5, and
        // without a grid it is 0. It can go to the record in the last column, but not in row 0
        // while space is reserved on its right.
        const double bonus = bounds.width - SnapDown(bounds.width);
        const std::int32_t lastColumn = Row(r).lastColumn;
        for (const auto& info : set) {
            if (!info->GetIsVariableWidth())
                continue;
            const double minW = info->GetMinimumVisibleWidth();
            const double defW = info->GetDefaultButtonWidth();
            const bool getsBonus = bonusAllowed && info->GetColumn() == lastColumn;
            double w = minW;
            if (aboveMin < 0) {
                w = minW;
            } else if (aboveDefault < 0) {
                // Records come in column order, so those further left are raised to their default
                // first, and the one where the spare width runs out takes what is left.
                double d = defW - minW;
                if (d > remaining) {
                    d = mColumnGrid > 0 ? SnapDown(static_cast<float>(remaining)) : remaining;
                    if (getsBonus)
                        d += bonus;
                }
                remaining -= d;
                w = minW + d;
            } else {
                // A row whose default widths are all 0 shares nothing out.
                double add = sumDefault > 0 ? defW / sumDefault * aboveDefault : 0;
                if (mColumnGrid > 0) {
                    add = SnapUp(static_cast<float>(add));
                    // Rounding up can ask for more than is left, so one cell is given back. With a
                    // grid of 10 and 30 to share between two equal records, each 15 becomes 20;
                    // the first takes 20 and the second is cut to 10.
                    if (add > remaining)
                        add -= mColumnGrid;
                    if (getsBonus)
                        add += bonus;
                }
                remaining -= add;
                w = defW + add;
            }
            info->SetCalculatedWidth(static_cast<float>(w));
        }
    }
}

RectF ToolBarItemWell::CalculateButtonBounds(const RectF& bounds, const ToolBarItemInfo& info) const
{
    return Placement(*this, bounds, mItems).Bounds(info);
}

// Finds the cell under a point, using the given records for the columns. With four rows of 20, no
// margin or gap and mMaxRows 4, y 45 finds row 3 as the first that starts below it and so gives
// row 2. A point above the rows gives row 0.
ToolBarItemWell::GridPosition ToolBarItemWell::CalculateGridPosition(const RectF& bounds, const PointF& point,
                                                                     const ToolBarItemInfoList& records) const
{
    // Row tops rise with the row, so the first row whose top lies below the point is found by halving.
    GridPosition position;
    position.row = mMaxRows == 0 ? 0 : mMaxRows - 1;
    std::uint64_t low = 1, high = mMaxRows; // the answer r lies in [low, high); high means none
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (point.y < GetRowTop(static_cast<std::uint32_t>(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    if (low < mMaxRows)
        position.row = static_cast<std::uint32_t>(low - 1);

    const Placement placement(*this, bounds, records);
    for (const auto& info : placement.RowSet(position.row)) {
        const RectF button = placement.Bounds(*info);
        if (button.width > 0 && button.height > 0 && Contains(button, point)) {
            position.column = info->GetColumn();
            return position;
        }
    }
    // A point beside the buttons gets a marker instead of a record's column: before the first one
    // in the left half of a centred well, otherwise after the last.
    position.column = !mLeftJustify && point.x < bounds.width * 0.5f ? kBeforeFirstColumn : kAfterLastColumn;
    return position;
}

// Gives the column next to the outermost active record: with columns -2 to 3 in use, 4 on the
// right and -3 on the left. Gaps in between are not looked for, and an empty row gives 0.
std::int32_t ToolBarItemWell::FindLastFreeColumn(std::uint32_t row, bool right) const
{
    std::optional<std::int32_t> smallest, largest;
    for (const auto& info : mItems) {
        if (!info->IsActiveControl() || info->GetRow() != row)
            continue;
        smallest = std::min(smallest.value_or(INT32_MAX), info->GetColumn());
        largest = std::max(largest.value_or(INT32_MIN), info->GetColumn());
    }
    if (!smallest || !largest)
        return 0;
    return right ? SaturateColumn(std::int64_t{*largest} + 1) : SaturateColumn(std::int64_t{*smallest} - 1);
}

// Places the existing children and lists those that do not fit. It measures the rows again but
// does not count them, so after a change of records UpdateFormatProperties has to come first.
void ToolBarItemWell::RepositionToolBarItems()
{
    const KeepAlive alive(this);
    const RectF bounds = UI_GetLocalRectF();
    // Map and popup are emptied together and filled together below, so that a key in the map is
    // also the tool's position in the popup.
    mChevronMap.clear();
    if (mChevronPopup)
        mChevronPopup->DeleteAllItems();
    UpdateRowProperties();

    RectF visible = bounds;
    // The fit test below is strict at the right and bottom. The extra 0.1 lets an item end exactly
    // at the edge in plain mode: 200 > 200 fails, 200.1 > 200 holds.
    if (mPlain) {
        visible.width += 0.1f;
        visible.height += 0.1f;
    }
    const bool edged = mEdgeTop > 0 || mEdgeBottom > 0 || mEdgeLeft > 0 || mEdgeRight > 0;
    const Placement placement(*this, bounds, mItems);
    std::int32_t hidden = 0;
    const UI_NodeList children = Children();
    for (const auto& child : children) {
        auto* item = dynamic_cast<ToolBarItem*>(child.get());
        if (!item || !item->GetToolInfo())
            continue;
        const ToolBarItemInfo& info = *item->GetToolInfo();
        const RectF b = placement.Bounds(info);
        const bool fits = visible.width > 0 && visible.height > 0 && !(b.x < visible.x) && !(b.y < visible.y) &&
                          visible.x + visible.width > b.x + b.width && visible.y + visible.height > b.y + b.height;
        if (!fits) {
            item->UI_Show(false);
            if (info.GetToolbarItemType() != ToolBarItemInfo::kSpacer) {
                mChevronMap[hidden] = info.GetToolID();
                if (mChevronPopup)
                    mChevronPopup->AddItem(item->GetToolTip());
                ++hidden;
            }
            continue;
        }
        if (edged) {
            const auto overlap = [](float edge, float distance) {
                return edge > 0 && edge > distance ? edge - distance : 0;
            };
            item->SetInactiveEdges(
                overlap(mEdgeTop, b.y), overlap(mEdgeBottom, (bounds.y + bounds.height) - (b.y + b.height)),
                overlap(mEdgeLeft, b.x), overlap(mEdgeRight, (bounds.x + bounds.width) - (b.x + b.width)));
        }
        item->UI_Show(mEditing || !(info.GetMinimumVisibleWidth() > b.width));
        item->UI_SetLocalRectF(b);
    }
    if (mChevronPopup)
        mChevronPopup->UI_Show(mChevronAllowed && mChevronPopup->Size() > 0);
}

// Makes the node for the record's type, adds it to the children and places it. The place depends
// on all of mItems, so the neighbours need their widths already. Whether the node fits is not
// tested here but in RepositionToolBarItems.
ToolBarItemPtr ToolBarItemWell::CreateToolBarItem(const RectF& bounds, const ToolBarItemInfoPtr& info, bool editing)
{
    ToolBarItemPtr item;
    const auto dress = [&](PictureToolBarItem& picture, bool calculated) {
        picture.NotifyWhenChanged(mChangeNotifier);
        picture.SetDragSupportFxn(mDragSupport);
        picture.SetWantsDragDropEvents(true);
        picture.SetSpringLoaded(info->IsSpringLoaded());
        picture.SetGetImageFunction(mGetImage);
        picture.SetGetTooltipFunction(mGetToolTip);
        picture.SetControlSize(info->GetControlSize(calculated));
        picture.SetToolInfo(info);
        picture.SetDownState(info->IsDown());
    };
    switch (info->GetToolbarItemType()) {
    case ToolBarItemInfo::kSpacer:
        item = MakeRef<SpacerToolBarItem>(mWellName);
        item->SetToolInfo(info);
        break;
    case ToolBarItemInfo::kCustomControl: {
        auto custom = MakeRef<CustomToolBarItem>(mWellName, mResources, mImageCache, mCreateCustom, info->GetToolID());
        custom->SetGetControlHeightFunction(mGetControlHeight);
        dress(*custom, /*calculated=*/!editing);
        item = custom;
        break;
    }
    default: {
        auto picture = MakeRef<PictureToolBarItem>(mWellName, mResources, mImageCache);
        dress(*picture, /*calculated=*/false);
        item = picture;
        break;
    }
    }
    if (mPlain)
        item->SetDrawPictureButtonsPlain();
    item->UI_Show(true);
    item->SetEditingMode(editing);
    ChildPushBack(item);
    item->UI_SetLocalRectF(CalculateButtonBounds(bounds, *info));
    return item;
}

void ToolBarItemWell::RefreshToolBarItems()
{
    RemoveAllItems();
    const RectF bounds = UI_GetLocalRectF();
    const ToolBarItemInfoList records = mItems;
    for (const auto& info : records)
        if (info->IsActiveControl() && info->GetRow() < mMaxRows)
            CreateToolBarItem(bounds, info, /*editing=*/false);
}

// Cuts an item's ties before it is removed. A tip on display for its button is closed, and the
// drag function is taken away because it points to this well, which an item held elsewhere may
// outlive.
void ToolBarItemWell::ReleaseItem(ToolBarItem& item)
{
    if (auto* picture = dynamic_cast<PictureToolBarItem*>(&item)) {
        if (UI_ToolTipManager* tips = UI_NodeManager::Get()->GetToolTipManager();
            tips && tips->OwnerOfDisplayedTip(picture->GetPictureButton().get()))
            tips->DisposeTip();
        picture->SetDragSupportFxn(nullptr);
    }
    item.PostDisposeToolTipCleanup();
}

void ToolBarItemWell::RemoveAllItems()
{
    const UI_NodeList children = Children();
    for (const auto& child : children)
        if (auto* item = dynamic_cast<ToolBarItem*>(child.get()))
            ReleaseItem(*item);
    DeleteChildren();
}

// Moves active records from rows past the limit to an end of row 0, then rebuilds the nodes. With
// a limit of 2, a record at row 3, column 2 goes to column 5 of row 0 if columns 0 to 4 are in use
// there; one from a negative column goes to the left end.
void ToolBarItemWell::SetMaxRows(std::uint32_t maxRows)
{
    if (maxRows == mMaxRows)
        return;
    mMaxRows = maxRows;
    for (const auto& info : mItems) {
        if (!info->IsActiveControl() || info->GetRow() < maxRows)
            continue;
        const std::int32_t column = info->GetColumn();
        info->SetRow(0);
        info->SetColumn(FindLastFreeColumn(0, column >= 0));
    }
    RemoveAllItems();
    const RectF bounds = UI_GetLocalRectF();
    const ToolBarItemInfoList records = mItems;
    for (const auto& info : records)
        if (info->IsActiveControl() && info->GetRow() < maxRows)
            CreateToolBarItem(bounds, info, /*editing=*/false);
}

// Passing true gives empty rows up to mMaxRows their room too, so that GetWellHeight includes
// them; passing false counts the rows from the records again. Neither moves the children.
void ToolBarItemWell::ShowMaxRows(bool all)
{
    if (!all) {
        UpdateFormatProperties();
        return;
    }
    if (mRowCount >= mMaxRows)
        return;
    // Rows without an entry have the row grid's height already.
    for (auto it = mRows.lower_bound(mRowCount); it != mRows.end();)
        it = mRows.erase(it);
    mRowCount = mMaxRows;
}

// Fits the records to a new grid, which is stored first because SnapUp reads it. With rows of 20
// and columns of 8, a record of 30 by 22 becomes 32 by 20. If no record changes, there is no new
// layout.
void ToolBarItemWell::SetGridSize(float rowGrid, float columnGrid)
{
    mRowGrid = rowGrid;
    mColumnGrid = columnGrid;
    bool changed = false;
    for (const auto& info : mItems) {
        RectF size = info->GetControlSize(/*calculated=*/false);
        const RectF before = size;
        if (rowGrid > 0 && size.height != rowGrid)
            size.height = rowGrid;
        if (columnGrid > 0) {
            size.width = SnapUp(size.width);
            if (info->GetIsVariableWidth()) {
                const float snapped = SnapUp(info->GetCalculatedWidth());
                if (snapped != info->GetCalculatedWidth()) {
                    info->SetCalculatedWidth(snapped);
                    changed = true;
                }
            }
        }
        if (size != before) {
            info->SetControlSize(size);
            changed = true;
        }
    }
    if (changed)
        UpdatedToolBarItems();
}

// Lookups

ToolBarItemInfoPtr ToolBarItemWell::FindToolInfoByID(std::uint32_t toolID) const
{
    for (const auto& info : mItems)
        if (info->GetToolID() == toolID)
            return info;
    return nullptr;
}

ToolBarItemInfoPtr ToolBarItemWell::FindToolInfoByGrid(std::uint32_t row, std::int32_t column) const
{
    for (const auto& info : mItems)
        if (info->GetRow() == row && info->GetColumn() == column)
            return info;
    return nullptr;
}

// Searches the nodes, so null means that no node has the id, even if a record does. The pointer
// belongs to the child list and goes stale when the nodes are rebuilt.
ToolBarItem* ToolBarItemWell::FindToolByID(std::uint32_t toolID) const
{
    for (const auto& child : Children())
        if (auto* item = dynamic_cast<ToolBarItem*>(child.get());
            item && item->GetToolInfo() && item->GetToolID() == toolID)
            return item;
    return nullptr;
}

ToolBarItem* ToolBarItemWell::FindToolByGrid(std::uint32_t row, std::int32_t column) const
{
    for (const auto& child : Children())
        if (auto* item = dynamic_cast<ToolBarItem*>(child.get()); item && item->GetToolInfo() &&
                                                                  item->GetToolInfo()->GetRow() == row &&
                                                                  item->GetToolInfo()->GetColumn() == column)
            return item;
    return nullptr;
}

ToolBarItem* ToolBarItemWell::FindInactiveTool() const
{
    for (const auto& child : Children())
        if (auto* item = dynamic_cast<ToolBarItem*>(child.get());
            item && item->GetToolInfo() && !item->GetToolInfo()->IsActiveControl())
            return item;
    return nullptr;
}

} // namespace qelui::controls
