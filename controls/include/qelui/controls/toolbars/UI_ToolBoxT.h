#pragma once

#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/controls/toolbars/UI_ToolBoxItemT.h>

#include <map>
#include <vector>

namespace qelui::controls {

class UI_Divider;

/// The palette of tools of a drawing or editing program: tool-box items in a grid of some columns, group by group,
/// with a thin divider under each group, and exactly one tool selected. It sizes itself as groups are added, and sends
/// UI_ControlChangedMessage when the user selects a tool, also the one that was selected. It never takes the focus.
///
///     box->AddToolGroup({{brush}, {pencil, pen}});
///     box->NotifyWhenChanged(MakeListener([box] { UseTool(box->GetSelectedTool()); }));
template <class T>
class UI_ToolBoxT : public UI_ControlView {
public:
    using Item = UI_ToolBoxItemT<T>;
    using ItemPtr = boost::intrusive_ptr<Item>;
    using Info = ToolBoxItemInfoT<T>;
    using Group = std::vector<std::vector<Info>>;
    using ToolMap = std::map<T, ItemPtr>;

    static constexpr float kDefaultItemWidth = 24;
    static constexpr float kDefaultItemHeight = 23;
    static constexpr float kDefaultDividerHeight = 2;

    /// An empty box of one column, with no tool selected.
    UI_ToolBoxT();
    ~UI_ToolBoxT() override;

    /// Appends a group below the others: each inner vector becomes one item. Nothing happens when the group or its
    /// first inner vector is empty.
    virtual void AddToolGroup(const Group& group);

    /// Lays the groups out again in `columns` columns (0 counts as 1), hiding the items without a visible tool and the
    /// groups left empty. Hidden items stay hidden.
    void SetColumns(unsigned long columns);
    /// The columns given to SetColumns; 1 at first.
    unsigned long GetColumns() const { return mColumns; }

    /// The sizes of cells and dividers that later AddToolGroup and SetColumns calls take.
    void SetToolBoxItemWidth(float width) { mItemWidth = width; }
    /// See SetToolBoxItemWidth.
    void SetToolBoxItemHeight(float height) { mItemHeight = height; }
    /// See SetToolBoxItemWidth.
    void SetDividerHeight(float height) { mDividerHeight = height; }
    /// The width of a cell, in pixels; 24 at first.
    float GetToolBoxItemWidth() const { return mItemWidth; }
    /// The height of a cell, in pixels; 23 at first.
    float GetToolBoxItemHeight() const { return mItemHeight; }

    /// Selects the tool and sends the value-changed message, unless it is selected already. A value that no item
    /// holds changes and sends nothing.
    void SetSelectedTool(T tool);
    /// The selected tool; it counts only while the value is known.
    T GetSelectedTool() const { return mSelectedTool; }
    /// The group id of the item that holds the tool; -1 when none does.
    int GetToolGroup(T tool);
    /// The tools of a group of two or more; empty for an unknown id.
    std::vector<Info> GetToolInfoSetFromGroupId(int groupId);
    /// How many items hold two or more tools.
    long NumberGroups() const { return static_cast<long>(mGroupToolLists.size()); }
    /// The item of every tool, by tool.
    const ToolMap& EnumerateTools() const { return mTools; }
    /// The items, group by group in the order added.
    const std::vector<std::vector<ItemPtr>>& GetGroups() const { return mGroups; }
    /// The dividers under the groups.
    const std::vector<boost::intrusive_ptr<UI_Divider>>& GetDividers() const { return mDividers; }

    /// Each changes nothing for a value that no item holds. Group lists keep their first descriptions and shortcuts.
    void UpdateToolTip(T tool, const UTF16String& text);
    /// See UpdateToolTip.
    void UpdateToolDescription(T tool, const UTF16String& text);
    /// See UpdateToolTip.
    void UpdateToolShortcut(T tool, const UTF16String& text);
    /// Empty when no item holds the value.
    UTF16String GetToolTip(T tool);

    /// Each reaches the items of groups added later.
    void SetDoubleClickNotifier(typename Item::DoubleClickNotifier notifier) { mDoubleClickNotifier = notifier; }
    /// See SetDoubleClickNotifier.
    void SetTearOffButtonClickNotifier(typename Item::TearOffNotifier notifier) { mTearOffNotifier = notifier; }

    /// The owner of torn-off windows; not owned, and may be null.
    void SetTopLevelParentWindow(ui::UI_Node* window) { mTopLevelParentWindow = window; }
    /// See SetTopLevelParentWindow.
    ui::UI_Node* GetTopLevelParentWindow() const { return mTopLevelParentWindow; }

    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override { return true; }
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override { return false; }
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override { return {}; }

protected:
    /// The item that holds the tool; null for none.
    Item* FindToolBoxItem(const T& tool);
    /// The items' handler: selects the tool of the pressed item.
    void SelectionChanged(UI_ButtonChangedMessage* message);
    /// The items' unknown-state function: the box's value becomes unknown with the selected item's.
    void ToolUnknownStateChanged(UI_ControlView* control);

private:
    /// The rectangle of cell `index` of a grid that starts at `top`.
    RectF CellRect(std::size_t index, float top) const;
    unsigned long Columns() const { return mColumns == 0 ? 1 : mColumns; }

    ToolMap mTools;
    std::vector<boost::intrusive_ptr<UI_Divider>> mDividers;
    std::vector<std::vector<ItemPtr>> mGroups;
    T mSelectedTool{};
    unsigned long mColumns = 1;
    ui::UI_Node* mTopLevelParentWindow = nullptr;
    float mItemWidth = kDefaultItemWidth;
    float mItemHeight = kDefaultItemHeight;
    float mDividerHeight = kDefaultDividerHeight;
    typename Item::DoubleClickNotifier mDoubleClickNotifier;
    std::map<int, std::vector<Info>> mGroupToolLists;
    typename Item::TearOffNotifier mTearOffNotifier;
    HeldFunctions mItemHandlers;
};

QELUI_EXTERN_TEMPLATE(class QELUI_API UI_ToolBoxT<short>);

using UI_ToolBox = UI_ToolBoxT<short>;
using UI_ToolBoxPtr = boost::intrusive_ptr<UI_ToolBox>;

} // namespace qelui::controls
