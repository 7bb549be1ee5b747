#include <qelui/controls/toolbars/ToolBarItemWell.h>

#include "ToolBarGrid.h"

#include <qelui/drawing/resources/CursorID.h>
#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/window/InputState.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <unordered_set>

namespace qelui::controls {

using namespace ui;

namespace {

std::int32_t SaturateColumn(std::int64_t column)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(column, INT32_MIN, INT32_MAX));
}

void DisplayCursor(int cursorID)
{
    if (const utility::ResourceManager* resources = UI_NodeManager::Get()->GetResourceManager())
        resources->DisplayCursor(cursorID);
}

/// The text of a drag: whole 16-bit units up to the first zero, since the bytes may come from another program.
UTF16String TextOfBytes(const datatransfer::ByteVector& bytes)
{
    UTF16String text;
    for (std::size_t at = 0; at + sizeof(char16_t) <= bytes.size(); at += sizeof(char16_t)) {
        char16_t unit = 0;
        std::memcpy(&unit, bytes.data() + at, sizeof(unit));
        if (unit == 0)
            break;
        text.push_back(static_cast<UTF16Char>(unit));
    }
    return text;
}

} // namespace

void ToolBarItemWell::SetEditingMode(bool editing)
{
    for (const auto& child : Children())
        if (auto* item = dynamic_cast<ToolBarItem*>(child.get()))
            item->SetEditingMode(editing);
    mEditing = editing;
    UI_Invalidate();
}

std::optional<ToolBarItemWell::ToolDrag> ToolBarItemWell::ReadToolDrag(datatransfer::OS_ReceiveData& data) const
{
    const bool isTool = data.DataAvailable(kPictureToolBarItemType);
    const bool isSpacer = data.DataAvailable(kSpacerToolBarItemType);
    if (!isTool && !isSpacer)
        return std::nullopt;
    datatransfer::ByteVector bytes;
    if (!data.GetAsBytes(isTool ? kPictureToolBarItemType : kSpacerToolBarItemType, bytes))
        return std::nullopt;
    ToolDrag drag{.spacer = !isTool};
    if (!ParseToolBarItemDragText(TextOfBytes(bytes), mWellName, drag.toolID))
        return std::nullopt;
    return drag;
}

bool ToolBarItemWell::UI_HandleDragEnter(PointF, datatransfer::OS_ReceiveData& data, long& effect)
{
    if (!data.DataAvailable(kPictureToolBarItemType) && !data.DataAvailable(kSpacerToolBarItemType))
        return false;
    if (!mEditing) {
        DisplayCursor(mNoDropCursorID);
        return false;
    }
    DisplayCursor(utility::kCursorOpenHand);
    UI_Invalidate();
    effect = kDropEffectMove;
    return true;
}

bool ToolBarItemWell::UI_HandleDragOver(PointF point, datatransfer::OS_ReceiveData& data, long& effect)
{
    if (!mEditing)
        return false;
    const auto drag = ReadToolDrag(data);
    if (!drag)
        return false;
    const KeepAlive alive(this);
    UI_Invalidate();
    effect = drag->spacer ? kDropEffectCopy : kDropEffectMove;

    const RectF bounds = UI_GetLocalRectF();
    // While the pointer stays at one grid place of the state before the preview, the preview stands as it is.
    if (mPreviewAt && mPreviewAt->second == drag->toolID) {
        ToolBarItemInfoList saved;
        saved.reserve(mSavedRecords.size());
        for (const auto& [record, copy] : mSavedRecords)
            saved.push_back(copy);
        if (CalculateGridPosition(bounds, point, mSavedRecords.empty() ? mItems : saved) == mPreviewAt->first)
            return true;
    }

    const bool moved = PopToolBarItemsInfo();
    PushToolBarItemsInfo();
    const GridPosition position = CalculateGridPosition(bounds, point, mItems);
    mPreviewAt = {{position, drag->toolID}};
    const ToolBarItem* target = FindToolByGrid(position.row, position.column);
    if (target && target->GetToolID() == drag->toolID) {
        if (moved)
            RepositionToolBarItems();
        return true;
    }
    if (target && ShiftToolsOut(position.row, position.column, position.column >= 0))
        mPreviewMoved = true;

    // The placeholder gets no node: it only holds its room in the placement.
    mPlaceholder = drag->spacer
                       ? ToolBarItemInfo::CreateToolBarSpacer(static_cast<std::int32_t>(position.row), position.column)
                       : ToolBarItemInfo::CreatePictureButton(ToolBarItemInfo::TakeSpacerID(),
                                                              static_cast<std::int32_t>(position.row), position.column,
                                                              0, 0, /*active=*/true, {}, {}, {},
                                                              /*springLoaded=*/true, /*enabled=*/true, RectF());
    mItems.push_back(mPlaceholder);
    if (moved || mPreviewMoved)
        RepositionToolBarItems();
    return true;
}

void ToolBarItemWell::UI_HandleDragLeave(datatransfer::OS_ReceiveData&)
{
    const KeepAlive alive(this);
    if (mEditing && PopToolBarItemsInfo())
        RepositionToolBarItems();
    DisplayCursor(utility::kCursorArrow);
    UI_Invalidate();
}

bool ToolBarItemWell::UI_HandleDrop(PointF point, datatransfer::OS_ReceiveData& data, long& effect)
{
    if (!mEditing)
        return false;
    const auto drag = ReadToolDrag(data);
    if (!drag)
        return false;
    const KeepAlive alive(this);
    UI_Invalidate();
    effect = drag->spacer ? kDropEffectCopy : kDropEffectMove;
    PopToolBarItemsInfo();

    const RectF bounds = UI_GetLocalRectF();
    GridPosition position = CalculateGridPosition(bounds, point, mItems);
    if (FindToolByGrid(position.row, position.column))
        ShiftToolsOut(position.row, position.column, position.column >= 0);
    else if (position.column != 0)
        position.column = FindLastFreeColumn(position.row, position.column >= 0);

    const auto row = static_cast<std::int32_t>(position.row);
    if (ToolBarItem* node = FindToolByID(drag->toolID)) {
        const ToolBarItemInfoPtr info = node->GetToolInfo();
        const std::uint32_t oldRow = info->GetRow();
        info->SetRow(position.row);
        info->SetColumn(position.column);
        if (oldRow != position.row)
            CompactToolBarItems(oldRow);
    } else if (const ToolBarItemInfoPtr info = FindToolInfoByID(drag->toolID)) {
        // From the palette: its spacer stays there, so that spacers can be dropped any number of times.
        ToolBarItemInfoPtr placed = info;
        if (info->GetToolbarItemType() == ToolBarItemInfo::kSpacer) {
            placed = ToolBarItemInfo::CreateToolBarSpacer(row, position.column);
            mItems.push_back(placed);
        } else {
            info->SetActiveControl(true);
            info->SetRow(position.row);
            info->SetColumn(position.column);
        }
        CreateToolBarItem(bounds, placed, /*editing=*/true);
    }
    CompactToolBarItems(position.row);
    RepositionToolBarItems();
    return true;
}

bool ToolBarItemWell::DragButtonHandler(UI_Button::DropAction action, UI_Button::DropSupportData* data)
{
    const PointF point = UI_GlobalToLocalF(PointF(GetGlobalMousePosition()));
    switch (action) {
    case UI_Button::DropAction::Enter:
        return data && data->data && data->effect && UI_HandleDragEnter(point, *data->data, *data->effect);
    case UI_Button::DropAction::Over:
        return data && data->data && data->effect && UI_HandleDragOver(point, *data->data, *data->effect);
    case UI_Button::DropAction::Drop:
        return data && data->data && data->effect && UI_HandleDrop(point, *data->data, *data->effect);
    case UI_Button::DropAction::Leave: {
        // Moving from a button onto the well is no leave; leaving the window from a button, or cancelling there, is.
        const RectF bounds = UI_GetLocalRectF();
        const bool overWell = bounds.x <= point.x && point.x < bounds.x + bounds.width && bounds.y <= point.y &&
                              point.y < bounds.y + bounds.height;
        if (!overWell && UndoDragPreview())
            DisplayCursor(utility::kCursorArrow);
        return true;
    }
    }
    return false;
}

bool ToolBarItemWell::UndoDragPreview()
{
    const KeepAlive alive(this);
    const bool hadPreview = !mSavedRecords.empty();
    if (PopToolBarItemsInfo() || hadPreview)
        RepositionToolBarItems();
    return hadPreview;
}

void ToolBarItemWell::ToolBarItemDraggedOut()
{
    UI_InstallTimer(kDragOutDelay, mDragOutTimerID);
}

bool ToolBarItemWell::UI_DoTimerNotify(long id)
{
    if (id != mDragOutTimerID)
        return false;
    const KeepAlive alive(this);
    UI_RemoveTimer(id);
    ToolBarItemInfoPtr info;
    if (ToolBarItem* item = FindInactiveTool()) {
        const ToolBarItemPtr held(item);
        info = item->GetToolInfo();
        ReleaseItem(*item);
        ChildRemove(held);
    }
    PopToolBarItemsInfo();
    if (!info)
        return true;
    info->SetActiveControl(false);
    if (info->GetToolbarItemType() == ToolBarItemInfo::kSpacer) {
        const std::uint32_t toolID = info->GetToolID();
        std::erase_if(mItems, [toolID](const ToolBarItemInfoPtr& record) { return record->GetToolID() == toolID; });
    }
    ShiftToolsIn(info->GetRow(), info->GetColumn(), info->GetColumn() >= 0);
    RepositionToolBarItems();
    return true;
}

void ToolBarItemWell::PushToolBarItemsInfo()
{
    if (!mSavedRecords.empty() || mItems.empty())
        return;
    mSavedRecords.reserve(mItems.size());
    for (const auto& info : mItems)
        mSavedRecords.emplace_back(info, MakeRef<ToolBarItemInfo>(*info));
}

bool ToolBarItemWell::PopToolBarItemsInfo()
{
    mPreviewAt.reset();
    if (const ToolBarItemInfoPtr placeholder = std::exchange(mPlaceholder, nullptr))
        std::erase(mItems, placeholder);
    if (mSavedRecords.empty())
        return false;
    // Each copy goes back to the record it was made from, if that is still in the list.
    const std::unordered_set<const ToolBarItemInfo*> present = [this] {
        std::unordered_set<const ToolBarItemInfo*> records;
        for (const auto& info : mItems)
            records.insert(info.get());
        return records;
    }();
    for (const auto& [record, copy] : mSavedRecords)
        if (present.contains(record.get()))
            *record = *copy;
    mSavedRecords.clear();
    return std::exchange(mPreviewMoved, false);
}

bool ToolBarItemWell::ShiftToolsOut(std::uint32_t row, std::int32_t column, bool right)
{
    ToolBarItemInfoList set;
    for (const auto& info : mItems)
        if (info->GetRow() == row)
            set.push_back(info);
    SortByGrid(set);
    return right ? ShiftToolsOutRight(set, column) : ShiftToolsOutLeft(set, column);
}

// Columns are counted in 64 bits: a layout string can put them at the ends of the 32-bit range.

bool ToolBarItemWell::ShiftToolsOutRight(const ToolBarItemInfoList& set, std::int32_t column)
{
    std::int64_t end = std::int64_t{column} + 1;
    for (const auto& info : set) {
        const std::int64_t c = info->GetColumn();
        if (c < column)
            continue;
        if (c > end)
            break;
        end = c + 1;
    }
    bool renumbered = false;
    for (const auto& info : set)
        if (info->GetColumn() >= column && info->GetColumn() < end) {
            info->SetColumn(SaturateColumn(std::int64_t{info->GetColumn()} + 1));
            renumbered = true;
        }
    return renumbered;
}

bool ToolBarItemWell::ShiftToolsOutLeft(const ToolBarItemInfoList& set, std::int32_t column)
{
    std::int64_t start = std::int64_t{column} - 1;
    for (auto it = set.rbegin(); it != set.rend(); ++it) {
        const std::int64_t c = (*it)->GetColumn();
        if (c > column)
            continue;
        if (c < start)
            break;
        start = c - 1;
    }
    bool renumbered = false;
    for (const auto& info : set)
        if (info->GetColumn() <= column && info->GetColumn() > start) {
            info->SetColumn(SaturateColumn(std::int64_t{info->GetColumn()} - 1));
            renumbered = true;
        }
    return renumbered;
}

void ToolBarItemWell::ShiftToolsIn(std::uint32_t row, std::int32_t column, bool right)
{
    for (const auto& child : Children()) {
        auto* item = dynamic_cast<ToolBarItem*>(child.get());
        if (!item || !item->GetToolInfo() || item->GetToolInfo()->GetRow() != row)
            continue;
        ToolBarItemInfo& info = *item->GetToolInfo();
        const std::int64_t c = info.GetColumn();
        if (right && c >= column)
            info.SetColumn(SaturateColumn(c - 1));
        else if (!right && c <= column)
            info.SetColumn(SaturateColumn(c + 1));
    }
}

void ToolBarItemWell::CompactToolBarItems(std::uint32_t row)
{
    const auto sets = MakeRowSets(mItems);
    const auto found = sets.find(row);
    if (found == sets.end())
        return;
    const ToolBarItemInfoList& set = found->second;
    std::optional<std::int64_t> previous;
    for (auto it = set.rbegin(); it != set.rend(); ++it) {
        const std::int64_t c = (*it)->GetColumn();
        if (previous && c < -1 && *previous - c > 1)
            (*it)->SetColumn(SaturateColumn(*previous - 1));
        previous = (*it)->GetColumn();
    }
    previous.reset();
    for (const auto& info : set) {
        const std::int64_t c = info->GetColumn();
        if (previous && c > 0 && c - *previous > 1)
            info->SetColumn(SaturateColumn(*previous + 1));
        previous = info->GetColumn();
    }
}

} // namespace qelui::controls
