#pragma once

#include <qelui/controls/toolbars/ToolBarItem.h>
#include <qelui/ui/window/OS_PopupWindow.h>
#include <qelui/ui/window/OS_ViewContainer.h>

namespace qelui::controls {

class UI_Divider;
class UI_TextButton;
class UI_ToolBarBase;

/// The button editor's palette: every picture and custom tool of the bar at its palette cell, on the bar or not, and
/// the spacers that exist only in the palette. Its items are always in editing mode, so each can be dragged onto the
/// bar; the records are the bar's own.
class QELUI_API PaletteView : public ui::UI_SubView {
public:
    /// A palette cell's size, the room between cells and the margins at the left and the top.
    static constexpr float kCellWidth = 44;
    static constexpr float kCellHeight = 28;
    static constexpr float kCellGap = 8;
    static constexpr float kLeftMargin = 11;
    static constexpr float kTopMargin = 4;

    /// The name is the tool bar's, which outlives the palette; neither pointer is owned, and both may be null.
    PaletteView(const UTF16String& wellName, const utility::ResourceManager* resources,
                const utility::LimnerImageResourceCache* imageCache, const GetToolImageFunction& getImage,
                const GetToolTipFunction& getToolTip, const ToolBarItemInfoList& items);
    ~PaletteView() override;

    /// The record's cell, in the palette's coordinates; negative columns lie left of the palette.
    static RectF CalculateButtonBounds(const ToolBarItemInfo& info);

    /// Each item keeps its cell, whatever the palette's size.
    void UI_SizeChanged(const RectF& bounds) override;

private:
    const UTF16String& mWellName;
    const utility::ResourceManager* mResources;
    const utility::LimnerImageResourceCache* mImageCache;
    ToolBarItemInfoList mItems;
};

/// The content of the button editor's window: the theme's background and a black frame.
class QELUI_API PopupWindowViewContainer : public ui::OS_ViewContainer {
public:
    /// An empty container.
    PopupWindowViewContainer();
    ~PopupWindowViewContainer() override;

    void UI_Draw(limner::Limner* limner) const override;
};

/// The button editor: a popup window with a title, the palette, a divider, Reset Layout (when the bar has defaults),
/// Cancel and OK. While it is open the bar's well is in editing mode, and tools move between palette and bar by drag
/// and drop. OK and Cancel record the choice and tell the bar, which closes the editor.
class QELUI_API ToolBarPopupWindow : public ui::OS_PopupWindow {
public:
    /// The smallest size, and the room of title and buttons around the palette.
    static constexpr Point32 kMinimumSize{430, 200};
    static constexpr long kButtonRowHeight = 78;
    /// A side is never made larger, whatever palette positions a layout string holds.
    static constexpr float kLargestSide = 32767;

    /// The name is the bar's; the supplier draws the editor and must outlive it. The editor holds the bar's records,
    /// the same ones, and calls `reset` for Reset Layout, which it offers only with `hasDefaults`.
    ToolBarPopupWindow(const UTF16String& wellName, const limner::SupplierInterface* supplier, UI_ToolBarBase* owner,
                       const utility::ResourceManager* resources, const GetToolImageFunction& getImage,
                       const GetToolTipFunction& getToolTip, const utility::LimnerImageResourceCache* imageCache,
                       const ToolBarItemInfoList& items, const SharedFunction<void()>& reset, bool hasDefaults);
    ~ToolBarPopupWindow() override;

    /// Large enough for every palette cell, and never below kMinimumSize.
    Point32 GetPreferredSize() const;
    /// Whether the last choice was Cancel.
    bool IsCancelled() const { return mCancelled; }
    /// OK and Cancel tell nobody from now on; the bar calls it as it lets go of the editor, which may outlive it.
    void DetachOwner() { mOwner = nullptr; }

    /// The palette of tools that are not on the bar; the editor owns it.
    const boost::intrusive_ptr<PaletteView>& GetPalette() const { return mPalette; }
    /// The line between the palette and the buttons; the editor owns it.
    const boost::intrusive_ptr<UI_Divider>& GetDivider() const { return mDivider; }
    /// Null without defaults.
    const boost::intrusive_ptr<UI_TextButton>& GetResetButton() const { return mResetButton; }
    /// The OK button; the editor owns it.
    const boost::intrusive_ptr<UI_TextButton>& GetOKButton() const { return mOKButton; }
    /// The Cancel button; the editor owns it.
    const boost::intrusive_ptr<UI_TextButton>& GetCancelButton() const { return mCancelButton; }

    void UI_SizeChanged(const RectF& bounds) override;
    /// A close that the system asks for, by Alt+F4 or the system menu, chooses Cancel, so that the bar closes the
    /// editor and restores itself; without an owner the window closes as any other.
    void UI_HandleOSEvent(ui::OS_Event* event) override;

private:
    void Choose(bool cancelled);

    bool mCancelled = false;
    const UTF16String& mWellName;
    UI_ToolBarBase* mOwner;
    ToolBarItemInfoList mItems;
    boost::intrusive_ptr<PopupWindowViewContainer> mViewContainer;
    boost::intrusive_ptr<PaletteView> mPalette;
    boost::intrusive_ptr<UI_Divider> mDivider;
    boost::intrusive_ptr<UI_TextButton> mResetButton;
    boost::intrusive_ptr<UI_TextButton> mOKButton;
    boost::intrusive_ptr<UI_TextButton> mCancelButton;
    SharedFunction<void()> mReset;
    HeldFunctions mHandlers;
    ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode mMouseFilter;
};

using ToolBarPopupWindowPtr = boost::intrusive_ptr<ToolBarPopupWindow>;

} // namespace qelui::controls
