#pragma once

#include <qelui/controls/popups/UI_PicturePopup.h>
#include <qelui/controls/toolbars/ToolBarItem.h>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qelui::controls {

/// The node inside a tool bar that shows its tools. It makes one item node for each active record of the bar's list
/// and places them on a grid: rows stacked from the top, and in each row column 0 as the anchor, centred (or at the
/// left edge when left-justified), with negative columns to its left and positive ones to its right. Tools that do
/// not fit are hidden and listed in the chevron popup.
///
/// In editing mode it is the drop target of dragged tools: it previews the room a tool would take while the drag
/// moves over it, and moves, adds or removes the tool at the drop.
///
/// The tool bar owns the well name, the chevron map and the list of records, which must outlive the well.
class QELUI_API ToolBarItemWell : public ui::UI_SubView, public ToolBarItemHolder {
public:
    /// Popup item index to tool id.
    using ChevronMap = std::map<std::int32_t, std::uint32_t>;

    static constexpr float kDefaultRowHeight = 25;
    static constexpr float kSpacerWidth = 8;
    static constexpr float kSpacerHeight = 25;
    /// Columns from here on stay out of a row's last column.
    static constexpr std::int32_t kLastColumnLimit = 100;
    /// A point beside the tools of a row: before the leftmost and after the rightmost.
    static constexpr std::int32_t kBeforeFirstColumn = INT32_MIN;
    static constexpr std::int32_t kAfterLastColumn = INT32_MAX;
    /// Seconds from a drag that ended nowhere to the tool's removal.
    static constexpr float kDragOutDelay = 0.1f;

    /// The chevron popup may be null.
    ToolBarItemWell(const UTF16String& wellName, const ControlListener& changeNotifier,
                    const UI_PicturePopupPtr& chevronPopup, ChevronMap& chevronMap, ToolBarItemInfoList& items);
    ~ToolBarItemWell() override;

    // Configuration; none of these lays the tools out again unless it says so.

    /// Rows start at the left edge, rather than around column 0 in the middle; takes effect at the next layout.
    void SetLeftJustify(bool leftJustify) { mLeftJustify = leftJustify; }
    /// Whether tools that do not fit go into the chevron's popup.
    void AllowChevronButton(bool allow) { mChevronAllowed = allow; }
    /// The cursor shown where a dragged tool would not be taken.
    void SetNoDropCursorID(int cursorID) { mNoDropCursorID = cursorID; }
    /// Whether the well takes dragged tools.
    void SetWantsDrops(bool wants) { mWantsDrops = wants; }
    /// Also sets the top and bottom margins and the row gap to 0, whatever the value.
    void SetDrawPictureButtonsPlain(bool plain);
    /// See SetDrawPictureButtonsPlain.
    bool GetDrawPictureButtonsPlain() const { return mPlain; }
    /// Neither is owned; both reach item nodes made later, which use the node manager's for a null one.
    void SetResourceManagerImageCache(const utility::ResourceManager* resources,
                                      const utility::LimnerImageResourceCache* imageCache);
    /// Replaces the function that gives a tool's picture.
    void SetGetImageFunction(const GetToolImageFunction& function) { mGetImage = function; }
    /// Replaces the function that gives a tool's tip.
    void SetGetTooltipFunction(const GetToolTipFunction& function) { mGetToolTip = function; }
    /// Replaces the function that makes the node of a custom control.
    void SetCreateCustomControlFunction(const CreateCustomControlFunction& function) { mCreateCustom = function; }
    /// Replaces the function that gives a custom control's height.
    void SetGetControlHeightFunction(const GetControlHeightFunction& function) { mGetControlHeight = function; }
    /// Records beyond the new count move to the ends of row 0, and the item nodes are made again; the caller follows
    /// with UpdatedToolBarItems.
    void SetMaxRows(std::uint32_t maxRows);
    /// The most rows that the well lays out.
    std::uint32_t GetMaxRows() const { return mMaxRows; }
    /// Heights and widths snap to these steps when they are greater than 0; lays out again when a record changed.
    void SetGridSize(float rowGrid, float columnGrid);
    /// Keeps room free at the right of row 0, whose tool tip is the given tool's; lays out again when it changed.
    void SetReservedRightSpaceInFirstRow(float space, std::uint32_t toolID);
    /// Margins in which the tools take no presses; negative values count as 0.
    void SetInactiveEdges(float top, float bottom, float left, float right);
    /// The full update after the records changed: row properties, variable widths, new item nodes, placement.
    void UpdatedToolBarItems();
    /// With all, offers every row up to the maximum, empty ones too, as while editing; without, counts them again.
    void ShowMaxRows(bool all);

    // Layout queries; rows from the row count on answer 0, false or -1.

    /// The number of rows.
    std::uint32_t GetNumRows() const { return mRowCount; }
    /// In pixels; `withGap` adds the gap below it.
    float GetRowHeight(std::uint32_t row, bool withGap) const;
    /// The width that the row's tools need, in pixels.
    float GetRowNeededWidth(std::uint32_t row) const;
    /// Whether the row holds a variable-width tool.
    bool GetRowHasVariableWidth(std::uint32_t row) const;
    /// The row's last column; -1 for an empty row.
    std::int32_t GetMaxColumnIndex(std::uint32_t row) const;
    /// The height of every row and its gap, with the margins.
    float GetWellHeight() const;

    // Editing

    /// Every item follows; nothing is laid out again.
    void SetEditingMode(bool editing);
    /// Whether the well is being edited in the button editor.
    bool InEditingMode() const { return mEditing; }
    /// Undoes a drag-over preview that no leave or drop ended; true when there was one.
    bool UndoDragPreview();
    void ToolBarItemDraggedOut() override;

    // Tool state by tool id: a tool that has no item node (not on the bar) answers false and takes nothing, except that
    // EnableTool and SetDownState still change its records.

    /// Whether the tool's item is enabled.
    bool IsToolEnabled(std::uint32_t toolID) const;
    /// Enables or disables the tool's record and item.
    void EnableTool(std::uint32_t toolID, bool enabled);
    /// Several tools in one pass over the records and one over the items.
    void EnableTools(const std::map<std::uint32_t, bool>& enabled);
    /// Whether the tool's item shows down.
    bool GetDownState(std::uint32_t toolID) const;
    /// Sets the down flag of the tool's record and item.
    void SetDownState(std::uint32_t toolID, bool down);
    /// Leaves the records' down flags alone.
    void ToggleDownState(std::uint32_t toolID);
    /// Whether the tool's button comes up again after each press.
    void SetSpringLoaded(std::uint32_t toolID, bool springLoaded);
    /// The colour of the tool's button while it is down.
    void SetDownColor(std::uint32_t toolID, const limner::ColorRGBA& color);
    /// Shows the tool's icons for that cycle state.
    void SetCycleIndex(std::uint32_t toolID, std::uint32_t index);
    /// Swaps theme colours in the tool's drawing; `useFirst` keeps the first replacement of a colour.
    void SetColorChangeMap(std::uint32_t toolID, const ToolColorChangeMap& map, bool useFirst);
    /// Forgets the tool's colour replacements.
    void ResetColors(std::uint32_t toolID);

    /// Removes the items and lets go of the records; the tool bar calls it after emptying the host's functions.
    void PrepareForDeletion();

    void UI_Draw(limner::Limner* limner) const override;
    void UI_SizeChanged(const RectF& bounds) override;
    UTF16String UI_GetToolTip() const override;
    bool UI_DoTimerNotify(long id) override;

    bool UI_WantsDragDropEvents() const override { return mWantsDrops; }
    bool UI_HandleDragEnter(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;
    bool UI_HandleDragOver(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;
    void UI_HandleDragLeave(datatransfer::OS_ReceiveData& data) override;
    bool UI_HandleDrop(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;

private:
    struct RowProperties {
        float height = 0;
        std::int32_t lastColumn = -1;
        float neededWidth = 0;
        bool variableWidth = false;
    };
    /// What a drag carries: whether it is a spacer, and the tool id.
    struct ToolDrag {
        bool spacer = false;
        std::uint32_t toolID = 0;
    };
    struct GridPosition {
        std::uint32_t row = 0;
        std::int32_t column = 0;
        friend bool operator==(const GridPosition&, const GridPosition&) = default;
    };
    class Placement;

    float SnapDown(float x) const;
    float SnapUp(float x) const;
    float GetNextHorizontalGridPosition(float x, bool roundUp) const { return roundUp ? SnapUp(x) : SnapDown(x); }
    float GetRowTop(std::uint32_t row) const;
    RowProperties Row(std::uint32_t row) const;

    void UpdateFormatProperties();
    void UpdateRowProperties();
    void ResizeVariableWidthItems();
    void RepositionToolBarItems();
    void RefreshToolBarItems();
    void RemoveAllItems();
    void ReleaseItem(ToolBarItem& item);
    ToolBarItemPtr CreateToolBarItem(const RectF& bounds, const ToolBarItemInfoPtr& info, bool editing);
    /// The active records of each row, in column order (equal columns in list order).
    std::map<std::uint32_t, ToolBarItemInfoList> MakeRowSets(const ToolBarItemInfoList& records) const;
    RectF CalculateButtonBounds(const RectF& bounds, const ToolBarItemInfo& info) const;
    /// Over the given records, which are the list or the state that a preview saved.
    GridPosition CalculateGridPosition(const RectF& bounds, const PointF& point,
                                       const ToolBarItemInfoList& records) const;
    std::int32_t FindLastFreeColumn(std::uint32_t row, bool right) const;

    ToolBarItemInfoPtr FindToolInfoByID(std::uint32_t toolID) const;
    ToolBarItemInfoPtr FindToolInfoByGrid(std::uint32_t row, std::int32_t column) const;
    ToolBarItem* FindToolByID(std::uint32_t toolID) const;
    ToolBarItem* FindToolByGrid(std::uint32_t row, std::int32_t column) const;
    ToolBarItem* FindInactiveTool() const;

    std::optional<ToolDrag> ReadToolDrag(datatransfer::OS_ReceiveData& data) const;
    bool DragButtonHandler(UI_Button::DropAction action, UI_Button::DropSupportData* data);
    void PushToolBarItemsInfo();
    bool PopToolBarItemsInfo();
    bool ShiftToolsOut(std::uint32_t row, std::int32_t column, bool right);
    /// Open the column by moving the run that starts (or ends) there one column outwards; true when any moved.
    static bool ShiftToolsOutRight(const ToolBarItemInfoList& set, std::int32_t column);
    static bool ShiftToolsOutLeft(const ToolBarItemInfoList& set, std::int32_t column);
    void ShiftToolsIn(std::uint32_t row, std::int32_t column, bool right);
    void CompactToolBarItems(std::uint32_t row);

    const UTF16String& mWellName;
    UI_PicturePopupPtr mChevronPopup;
    ChevronMap& mChevronMap;
    std::uint32_t mMaxRows = 1;
    std::uint32_t mRowCount = 1;
    std::map<std::uint32_t, RowProperties> mRows;
    ToolBarItemInfoList& mItems;
    ControlListener mChangeNotifier;
    GetToolImageFunction mGetImage;
    GetToolTipFunction mGetToolTip;
    GetControlHeightFunction mGetControlHeight;
    CreateCustomControlFunction mCreateCustom;
    bool mEditing = false;
    long mDragOutTimerID;
    bool mPreviewMoved = false;
    /// Each record with the copy taken before the preview, and the placeholder that the preview added.
    std::vector<std::pair<ToolBarItemInfoPtr, ToolBarItemInfoPtr>> mSavedRecords;
    ToolBarItemInfoPtr mPlaceholder;
    /// Where the preview was made for which tool; a drag-over at the same place changes nothing.
    std::optional<std::pair<GridPosition, std::uint32_t>> mPreviewAt;
    const utility::ResourceManager* mResources = nullptr;
    const utility::LimnerImageResourceCache* mImageCache = nullptr;
    bool mChevronAllowed = true;
    bool mLeftJustify = false;
    bool mPlain = false;
    float mTopMargin = 2;
    float mRowGap = 2;
    float mBottomMargin = 2;
    float mRowGrid = 0;
    float mColumnGrid = 0;
    float mReservedRightSpace = 0;
    std::uint32_t mReservedToolID = 0;
    float mEdgeTop = 0, mEdgeBottom = 0, mEdgeLeft = 0, mEdgeRight = 0;
    int mNoDropCursorID;
    bool mWantsDrops = true;
    UI_Button::DragSupportFunction mDragSupport;
};

using ToolBarItemWellPtr = boost::intrusive_ptr<ToolBarItemWell>;

} // namespace qelui::controls
