#pragma once

#include <qelui/controls/toolbars/ToolBarItemWell.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace qelui::controls {

class ToolBarPopupWindow;

/// What the button editor knows of the tool bar that opened it.
class QELUI_API UI_ToolBarBase {
protected:
    ~UI_ToolBarBase() = default;

    /// The user chose OK or Cancel. The bar closes the editor a little later, never inside this call.
    virtual void PopupWindowClosing() = 0;

    friend class ToolBarPopupWindow;
};

/// A customisable tool bar: an item well with the tools, a chevron that lists the tools that do not fit, and a plus
/// button that opens the button editor, where users drag tools between a palette and the bar. The bar owns its list
/// of records, which the well and the editor share, and a list of defaults that the editor can reset to; it saves and
/// restores the list as a layout string.
///
/// \code
/// auto bar = MakeRef<UI_ToolBar>(L"Transport");
/// bar->SetGetImageFunction(getImage);
/// bar->SetButtonClickNotifier(MakeSharedFunction<void(unsigned long)>([](unsigned long tool) { Run(tool); }));
/// bar->AddToolBarItems(tools, /*replace=*/true);
/// bar->AddDefaultToolBarItems(tools);
/// \endcode
///
/// The host's functions may do anything, also release the bar. Before releasing it for good a host calls
/// PrepareForDeletion, after which no host function is called.
class QELUI_API UI_ToolBar : public UI_ToolBarBase, public ui::UI_SubView {
public:
    using ClickNotifier = SharedFunction<void(unsigned long)>;
    using Notifier = SharedFunction<void()>;

    /// The size of the chevron and the plus button.
    static constexpr float kButtonSize = 19;
    /// Room kept on each side of the well besides the two buttons.
    static constexpr float kDefaultSideGap = 12;
    /// How far above the bar's bottom edge the two buttons' tops lie, and their distance from its right edge.
    static constexpr float kChevronRise = 30;
    static constexpr float kPlusRise = 22;
    static constexpr float kChevronInset = 48;
    static constexpr float kPlusInset = 27;
    /// Seconds from OK or Cancel to the editor's closing.
    static constexpr float kCloseDelay = 0.1f;

    /// The name travels in the drag texts of the tools; one well of the process a name.
    explicit UI_ToolBar(const UTF16String& name);
    ~UI_ToolBar() override;

    // The records

    /// With replace the list becomes these very records; otherwise they are appended. The well follows.
    void AddToolBarItems(const ToolBarItemInfoList& items, bool replace);
    /// Copies of the records, for the editor's Reset Layout. Neither the list nor the well changes.
    void AddDefaultToolBarItems(const ToolBarItemInfoList& items);
    /// Removes the first record of the tool; nothing for an unknown id.
    void DeleteToolBarItem(unsigned long toolID);
    /// A copy of the first record of the tool, or null.
    ToolBarItemInfoPtr GetToolBarItem(unsigned long toolID) const;
    /// Tells the well that the list changed.
    void UpdatedToolBarItems();
    /// The current list; the bar's own records.
    const ToolBarItemInfoList& GetToolBarItems() const { return mItems; }

    /// Disables every tool that is enabled, and the chevron, or enables again what it disabled. Tools that the host
    /// disabled stay disabled; the editor's OK disables all tools while this holds.
    void DisableAllTools(bool disable);

    // The layout string: UTF-8 JSON with the member "mToolBarItemsInfo".

    /// Writes the list as a layout string.
    void SerializeOutToString(StdString& out) const;
    /// Reads the records of a layout string; with replace they take the list's place, else they are appended. A
    /// damaged string raises boost::bad_any_cast (std::out_of_range for a tool without icons, and
    /// boost::numeric::bad_numeric_cast for a width or coordinate beyond a float's range) and leaves the list and the
    /// well as they were. Items of an unknown type are skipped. What SerializeOutToString writes always reads back.
    void SerializeInFromString(const StdString& text, bool replace);

    // The button editor

    /// Opens the editor, or closes it, keeping the changes, when it is open.
    void ShowButtonEditor();
    /// Closes the editor: Cancel restores the list as it was when it opened. Only the notifiers run when none is open.
    void ClosePopupWindow();
    /// Moves an open editor to where its size puts it.
    void RepositionPopupWindow();
    /// Whether the button editor is open.
    bool IsButtonEditorOpen() const { return mPopupWindow != nullptr; }
    /// The open editor, or null.
    ToolBarPopupWindow* GetPopupWindow() const { return mPopupWindow.get(); }
    /// The editor's rectangle on the screen: centred 12 pixels right of the well and 10 above it, or below it where
    /// the monitor's top is too near, and moved into the monitor horizontally, its left edge winning.
    /// @param well the well's rectangle on the screen
    static Rect32 PlacePopupWindow(const Rect32& well, const Point32& size, const Rect32& monitor);

    /// Empties every host function of the bar and its well and closes an open editor; the host calls it before it
    /// releases the bar.
    void PrepareForDeletion();

    // Configuration

    /// Reserves room for the chevron, and lets it show when tools are hidden.
    void AllowChevronButton(bool allow);
    /// Reserves room for the plus button, and shows it.
    void AllowPlusButton(bool allow);
    /// The plus button is enabled and shown only when customisation is enabled.
    void EnableToolbarCustomization(bool enable);
    /// Takes effect at the next size change.
    void SetSideGap(float gap) { mSideGap = gap; }
    /// Where the tools' pictures come from, for item nodes made later and the editor. Neither is owned; until a host
    /// gives its own, and for a null one, the bar uses the node manager's resources and image cache.
    void SetResourceManagerImageCache(const utility::ResourceManager* resources,
                                      const utility::LimnerImageResourceCache* imageCache);
    /// Called with the tool id of a clicked tool, at the press.
    void SetButtonClickNotifier(const ClickNotifier& notifier) { mClickNotifier = notifier; }
    /// Called after the editor opened and after it closed.
    void SetResizeNotifier(const Notifier& notifier) { mResizeNotifier = notifier; }
    /// Called after the button editor closed.
    void SetButtonEditorClosedNotifier(const Notifier& notifier) { mEditorClosedNotifier = notifier; }
    /// Gives the well and the editor the function that supplies a tool's picture.
    void SetGetImageFunction(const GetToolImageFunction& function);
    /// Gives the well and the editor the function that supplies a tool's tip.
    void SetGetTooltipFunction(const GetToolTipFunction& function);

    /// The widest row's needed width; 0 without rows.
    float GetMinNeededWidth() const;
    /// Margins of the bar in which tools take no presses; the well gets them measured from its own edges.
    void SetInactiveEdges(float top, float bottom, float left, float right);

    // The well's operations

    /// Rows start at the left edge, rather than around column 0 in the middle.
    void SetLeftJustify(bool leftJustify) { mWell->SetLeftJustify(leftJustify); }
    /// The most rows that the bar lays out; see ToolBarItemWell::SetMaxRows.
    void SetMaxRows(unsigned long maxRows) { mWell->SetMaxRows(static_cast<std::uint32_t>(maxRows)); }
    /// Whether the tool's button is enabled; false for a tool that is not on the bar.
    bool IsToolEnabled(unsigned long toolID) const { return mWell->IsToolEnabled(Low32(toolID)); }
    /// Enables or disables the tool's record and button.
    void EnableTool(unsigned long toolID, bool enabled) { mWell->EnableTool(Low32(toolID), enabled); }
    /// Whether the tool's button shows down; false for a tool that is not on the bar.
    bool GetDownState(unsigned long toolID) const { return mWell->GetDownState(Low32(toolID)); }
    /// Sets the down flag of the tool's record and button.
    void SetDownState(unsigned long toolID, bool down) { mWell->SetDownState(Low32(toolID), down); }
    /// Flips the down state of the tool's button; the record's flag stays.
    void ToggleDownState(unsigned long toolID) { mWell->ToggleDownState(Low32(toolID)); }
    /// Whether the tool's button comes up again after each press.
    void SetSpringLoaded(unsigned long toolID, bool springLoaded)
    {
        mWell->SetSpringLoaded(Low32(toolID), springLoaded);
    }
    /// The colour of the tool's button while it is down.
    void SetDownColor(unsigned long toolID, const limner::ColorRGBA& color)
    {
        mWell->SetDownColor(Low32(toolID), color);
    }
    /// Shows the tool's icons for that cycle state.
    void SetCycleIndex(unsigned long toolID, unsigned long index)
    {
        mWell->SetCycleIndex(Low32(toolID), static_cast<std::uint32_t>(index));
    }
    /// Swaps theme colours in the tool's drawing; see ToolBarItemWell::SetColorChangeMap.
    void SetColorChangeMap(unsigned long toolID, const ToolColorChangeMap& map, bool useFirst)
    {
        mWell->SetColorChangeMap(Low32(toolID), map, useFirst);
    }
    /// Forgets the tool's colour replacements.
    void ResetColors(unsigned long toolID) { mWell->ResetColors(Low32(toolID)); }
    /// Draws picture buttons without their body, and with no margins or row gap.
    void SetDrawPictureButtonsPlain(bool plain) { mWell->SetDrawPictureButtonsPlain(plain); }
    /// The cursor shown where a dragged tool would not be taken.
    void SetNoDropCursorID(int cursorID) { mWell->SetNoDropCursorID(cursorID); }
    /// Whether the bar takes dragged tools.
    void SetWantsDrops(bool wants) { mWell->SetWantsDrops(wants); }
    /// Replaces the function that makes the node of a custom control.
    void SetCreateCustomControlFunction(const CreateCustomControlFunction& function)
    {
        mWell->SetCreateCustomControlFunction(function);
    }
    /// Replaces the function that gives a custom control's height.
    void SetGetControlHeightFunction(const GetControlHeightFunction& function)
    {
        mWell->SetGetControlHeightFunction(function);
    }
    /// The number of rows.
    unsigned long GetNumRows() const { return mWell->GetNumRows(); }
    /// In pixels; `withGap` adds the gap below it. 0 for a row past the last.
    float GetRowHeight(unsigned long row, bool withGap) const { return mWell->GetRowHeight(Low32(row), withGap); }
    /// The width that the row's tools need, in pixels; 0 for a row past the last.
    float GetRowNeededWidth(unsigned long row) const { return mWell->GetRowNeededWidth(Low32(row)); }
    /// Whether the row holds a variable-width tool.
    bool GetRowHasVariableWidth(unsigned long row) const { return mWell->GetRowHasVariableWidth(Low32(row)); }
    /// Heights and widths snap to these steps when they are greater than 0.
    void SetGridSize(float rowGrid, float columnGrid) { mWell->SetGridSize(rowGrid, columnGrid); }
    /// Keeps room free at the right of row 0, whose tool tip is the given tool's.
    void SetReservedRightSpaceInFirstRow(float space, unsigned long toolID)
    {
        mWell->SetReservedRightSpaceInFirstRow(space, Low32(toolID));
    }
    /// The well's height for its rows.
    float GetHeight() const { return mWell->GetWellHeight(); }

    /// The well that holds the tools; the bar owns it.
    const ToolBarItemWellPtr& GetWell() const { return mWell; }
    /// The chevron that lists the tools that do not fit; the bar owns it.
    const UI_PicturePopupPtr& GetChevronPopup() const { return mChevronPopup; }
    /// The button that opens the button editor; the bar owns it.
    const UI_PictureButtonPtr& GetPlusButton() const { return mPlusButton; }

    bool UI_DoTimerNotify(long id) override;
    void UI_SizeChanged(const RectF& bounds) override;

protected:
    void PopupWindowClosing() override;

private:
    /// Tool ids and rows are 32-bit; wider values keep their low 32 bits, as the records store them.
    static std::uint32_t Low32(unsigned long id) { return static_cast<std::uint32_t>(id); }

    void ButtonClicked(UI_ButtonChangedMessage* message);
    void OnChevronMenu(UI_ControlChangedMessage* message);
    void ShowCustomizationDialog(ui::UI_NodeMessage* message);
    void GetChevronImage(UI_PictureSupplyMessage* message) const;
    void GetPlusImage(UI_PictureSupplyMessage* message) const;
    void DrawImageWithName(UI_PictureSupplyMessage* message, const char* name, const char* darkName) const;
    void ResetToolBar();
    void StartTimer();
    void CallResizeNotifier() const;
    /// Places the tools again after the editing mode or the rows changed.
    void RelayoutWell();
    /// The editor's rectangle on the screen for its preferred size.
    Rect32 CalculatePopupWindowPosition(const Point32& size) const;
    /// Disables the rest of the window, for as long as the editor is open.
    void DisableOtherNodes();
    /// Gives the list new records, after undoing a drag-over preview that nothing ended, and tells the well.
    void ReplaceItems(ToolBarItemInfoList items);

    UTF16String mName;
    ToolBarItemInfoList mItems;
    ToolBarItemInfoList mDefaultItems;
    bool mAllToolsDisabled = false;
    std::set<std::uint32_t> mToolsDisabledByBar;
    ToolBarItemWell::ChevronMap mChevronMap;
    UI_PicturePopupPtr mChevronPopup;
    ToolBarItemWellPtr mWell;
    UI_PictureButtonPtr mPlusButton;
    boost::intrusive_ptr<ToolBarPopupWindow> mPopupWindow;
    long mTimerID;
    ClickNotifier mClickNotifier;
    Notifier mResizeNotifier;
    GetToolImageFunction mGetImage;
    GetToolTipFunction mGetToolTip;
    Notifier mEditorClosedNotifier;
    const utility::ResourceManager* mResources = nullptr;
    const utility::LimnerImageResourceCache* mImageCache = nullptr;
    ToolBarItemInfoList mBackupItems;
    std::vector<ui::UI_NodePtr> mNodesDisabledForEditor;
    std::set<std::uint32_t> mToolsToDisableAgain;
    bool mChevronAllowed = true;
    bool mPlusAllowed = true;
    float mSideGap = kDefaultSideGap;
    /// The bar's own handlers in its children, emptied when the bar dies.
    HeldFunctions mHandlers;
};

using UI_ToolBarPtr = boost::intrusive_ptr<UI_ToolBar>;

} // namespace qelui::controls
