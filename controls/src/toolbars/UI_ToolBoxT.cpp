/*
 * Lays out groups of tool items in a grid with a divider below each group, and keeps one tool
 * selected across them all. AddToolGroup builds the items and enters their tool values in mTools,
 * the lookup behind selection and the calls that take a tool. A change in an item comes back
 * through SelectionChanged into SetSelectedTool, which resets the item chosen before and sends the
 * box's own message. SetColumns places the same items again and relies on mGroups and mDividers
 * running in step.
 */
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/toolbars/UI_ToolBoxT.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

namespace qelui::controls {

namespace {

/// Group ids count across every tool box of the process. Main thread only.
int gNextGroupId = 0;

/// How many rows `count` cells take in `columns` columns.
float RowsFor(std::size_t count, unsigned long columns)
{
    // Rounds up, so a part-filled row counts as a whole one: 5 cells in 2 columns give (5 + 1) / 2
    // = 3. The column count must not be zero.
    return static_cast<float>((count + columns - 1) / columns);
}

} // namespace

template <class T>
UI_ToolBoxT<T>::UI_ToolBoxT() = default;

template <class T>
UI_ToolBoxT<T>::~UI_ToolBoxT()
{
    // An emptied unknown-state function would raise in the item; take it away instead.
    for (const auto& group : mGroups) {
        for (const ItemPtr& item : group)
            item->NotifyWhenUnknownStateChanged(nullptr);
    }
}

// Cells fill from left to right, then downwards: with 2 columns, index 3 lands in column 1 of row
// 1. `top` is where the group starts inside the tool box.
template <class T>
RectF UI_ToolBoxT<T>::CellRect(std::size_t index, float top) const
{
    const unsigned long columns = Columns();
    return RectF(static_cast<float>(index % columns) * mItemWidth,
                 static_cast<float>(index / columns) * mItemHeight + top, mItemWidth, mItemHeight);
}

template <class T>
void UI_ToolBoxT<T>::AddToolGroup(const Group& group)
{
    if (group.empty() || group.front().empty())
        return;
    RectF box = UI_GetLocalRectF(/*inParent=*/true);
    // A divider that SetColumns hid keeps its old place: the group starts below the last one shown.
    float top = 0;
    for (auto it = mDividers.rbegin(); it != mDividers.rend(); ++it) {
        if ((*it)->UI_IsShown()) {
            const RectF divider = (*it)->UI_GetLocalRectF(/*inParent=*/true);
            top = divider.y + divider.height;
            break;
        }
    }

    std::vector<ItemPtr> items;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const std::vector<Info>& tools = group[i];
        auto item = MakeRef<Item>();
        item->SetDoubleClickNotifier(mDoubleClickNotifier);
        item->SetTearOffButtonClickNotifier(mTearOffNotifier);
        item->SetGroupId(gNextGroupId);
        for (const Info& tool : tools) {
            item->AddTool(tool);
            // A tool value added twice leads to the later item.
            mTools[tool.mToolValue] = item;
        }
        if (tools.size() >= 2)
            mGroupToolLists[gNextGroupId++] = tools;
        item->NotifyWhenChanged(HoldListener<UI_ButtonChangedMessage>(
            mItemHandlers, [this](UI_ButtonChangedMessage* message) { SelectionChanged(message); }));
        item->NotifyWhenUnknownStateChanged(mItemHandlers.Hold<void(UI_ControlView*)>(
            [this](UI_ControlView* control) { ToolUnknownStateChanged(control); }));
        ChildPushBack(item);
        item->UI_Show(true);
        item->SetWantsKeyboardFocus(false);
        item->UI_SetLocalRectF(CellRect(i, top));
        items.push_back(std::move(item));
    }

    const float groupHeight = RowsFor(items.size(), Columns()) * mItemHeight;
    // The first group sets the size, later ones add to the height. Three items of height 20 in 2
    // columns take 40; a divider of height 5 at y = 40 ends the box at 45, where the next group
    // starts.
    if (mGroups.empty()) {
        box.width = static_cast<float>(Columns()) * mItemWidth;
        box.height = groupHeight;
    } else {
        box.height += groupHeight;
    }
    mGroups.push_back(std::move(items));

    auto divider = MakeRef<UI_Divider>();
    ChildPushBack(divider);
    divider->UI_Show(true);
    mDividers.push_back(divider);
    divider->UI_SetLocalRectF(RectF(0, box.height, box.width, mDividerHeight));
    box.height += mDividerHeight;
    UI_SetLocalRectF(box);
}

template <class T>
void UI_ToolBoxT<T>::SetColumns(unsigned long columns)
{
    mColumns = columns;
    if (mGroups.empty())
        return;
    const unsigned long n = Columns();
    RectF box = UI_GetLocalRectF(/*inParent=*/true);
    box.width = static_cast<float>(n) * mItemWidth;
    box.height = 0;
    float top = 0;
    for (std::size_t g = 0; g < mGroups.size(); ++g) {
        std::size_t shown = 0;
        for (const ItemPtr& item : mGroups[g]) {
            // An item without visible tools takes no cell, so the ones after it close up.
            if (item->CountVisibleTools() == 0) {
                item->UI_Show(false);
                continue;
            }
            item->UI_SetLocalRectF(CellRect(shown++, top));
        }
        UI_Divider& divider = *mDividers[g];
        // A group with nothing to show adds no height, and `top` stays where it was for the next
        // group.
        if (shown == 0) {
            divider.UI_Show(false);
            continue;
        }
        box.height += RowsFor(shown, n) * mItemHeight;
        divider.UI_SetLocalRectF(RectF(0, box.height, box.width, mDividerHeight));
        box.height += mDividerHeight;
        top = box.height;
    }
    UI_SetLocalRectF(box);
}

template <class T>
auto UI_ToolBoxT<T>::FindToolBoxItem(const T& tool) -> Item*
{
    const auto it = mTools.find(tool);
    return it == mTools.end() ? nullptr : it->second.get();
}

template <class T>
void UI_ToolBoxT<T>::SetSelectedTool(T tool)
{
    Item* const item = FindToolBoxItem(tool);
    if (!item || (IsValueKnown() && tool == mSelectedTool))
        return;
    // The calls below can run listeners, so the box and the chosen item are held until the end.
    const KeepAlive alive(this);
    const ItemPtr chosen(item);
    // Resetting the previous item can run ToolUnknownStateChanged while mSelectedTool still names
    // its tool, which turns the whole box unknown. SetValueKnown therefore has to follow.
    if (IsValueKnown()) {
        if (Item* const previous = FindToolBoxItem(mSelectedTool))
            previous->SetValueUnknown();
    }
    SetValueKnown();
    // Stored before the item is set, so that a change message from the item finds its tool already
    // selected and stops at the check at the top.
    mSelectedTool = tool;
    chosen->SetValue(tool);
    SendValueChangedMessage();
}

template <class T>
int UI_ToolBoxT<T>::GetToolGroup(T tool)
{
    const Item* const item = FindToolBoxItem(tool);
    return item ? item->GetGroupId() : -1;
}

// AddToolGroup keeps a list for an item of two or more tools; an id without a list gives an empty
// result.
template <class T>
auto UI_ToolBoxT<T>::GetToolInfoSetFromGroupId(int groupId) -> std::vector<Info>
{
    const auto it = mGroupToolLists.find(groupId);
    return it == mGroupToolLists.end() ? std::vector<Info>{} : it->second;
}

// The tip is held in the group's list, which GetToolInfoSetFromGroupId copies out, and in the
// item, so both are changed.
template <class T>
void UI_ToolBoxT<T>::UpdateToolTip(T tool, const UTF16String& text)
{
    Item* const item = FindToolBoxItem(tool);
    if (!item)
        return;
    if (const auto list = mGroupToolLists.find(item->GetGroupId()); list != mGroupToolLists.end()) {
        for (Info& info : list->second) {
            if (info.mToolValue == tool) {
                info.mToolTip = text;
                break;
            }
        }
    }
    item->UpdateToolTip(tool, text);
}

template <class T>
void UI_ToolBoxT<T>::UpdateToolDescription(T tool, const UTF16String& text)
{
    if (Item* const item = FindToolBoxItem(tool))
        item->UpdateToolDescription(tool, text);
}

template <class T>
void UI_ToolBoxT<T>::UpdateToolShortcut(T tool, const UTF16String& text)
{
    if (Item* const item = FindToolBoxItem(tool))
        item->UpdateToolShortcut(tool, text);
}

template <class T>
UTF16String UI_ToolBoxT<T>::GetToolTip(T tool)
{
    const Item* const item = FindToolBoxItem(tool);
    return item ? item->GetToolTip(tool) : UTF16String();
}

template <class T>
void UI_ToolBoxT<T>::SelectionChanged(UI_ButtonChangedMessage* message)
{
    const Item* const item = utility::CheckedDynamicCast<Item>(message->GetSubject());
    SetSelectedTool(item->GetValue());
}

// The box follows an item into the unknown state only if that item holds the selected tool. The
// qualified call goes straight to the base class, past any override.
template <class T>
void UI_ToolBoxT<T>::ToolUnknownStateChanged(UI_ControlView* control)
{
    const Item* const item = utility::CheckedDynamicCast<Item>(control);
    if (IsValueKnown() && item->GetValue() == mSelectedTool && item->IsValueUnknown())
        UI_ControlView::SetValueUnknown();
}

// The member templates are defined in this file, so a tool type other than `short` needs a line of
// its own here.
template class UI_ToolBoxT<short>;

} // namespace qelui::controls
