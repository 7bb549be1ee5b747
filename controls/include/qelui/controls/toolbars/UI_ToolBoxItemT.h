#pragma once

#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/popups/BasicMenuItem.h>
#include <qelui/controls/popups/UI_IconFlyoutMenuWithTearOff.h>
#include <qelui/controls/toolbars/UI_TearOffDialog.h>
#include <qelui/core/geom/Rect.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/UI_SuspendToolTips.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace qelui::utility {
class LimnerImageResourceCache;
class ResourceManager;
} // namespace qelui::utility

namespace qelui::controls {

template <class T>
class UI_ToolBoxItemT;
template <class T>
class UI_ToolBoxT;

/// What a host tells of one tool of a tool box. Pictures are PNG resources, named in UTF-16.
template <class T>
struct ToolBoxItemInfoT {
    UTF16String mDescription; ///< The tool's name in its flyout row.
    UTF16String mShortcut;    ///< The shortcut text of its flyout row.
    UTF16String mNormalImage;
    UTF16String mRolloverImage; ///< While the pointer is over an enabled item.
    UTF16String mDarkNormalImage;
    UTF16String mDarkRolloverImage;
    UTF16String mToolTip;
    T mToolValue{}; ///< Unique among the tools of one tool box.
    bool mVisible = true;
    /// Where the pictures are read and cached; empty ones mean the node manager's. A host may pass pointers that do
    /// not own.
    boost::shared_ptr<const utility::ResourceManager> mResourceManager;
    boost::shared_ptr<const utility::LimnerImageResourceCache> mImageCache;
};

/// Holding the press on a grouped tool-box item: when the button is still down after the delay, the item's flyout
/// opens. A release before that ends the capture, and the press stays a click.
template <class T>
class ToolBoxDelayCapture : public ui::InputCapture {
public:
    /// @param delay in seconds.
    ToolBoxDelayCapture(boost::intrusive_ptr<UI_ToolBoxItemT<T>> item, float delay, const ui::MouseEvent& event);
    ~ToolBoxDelayCapture() override;

    /// The timer that opens the flyout.
    long GetTimerID() const { return mTimerID; }

protected:
    void Begin() override;
    void End() override {}
    bool DoTimerNotify(long timerID) override;

private:
    long mTimerID;
    float mDelay;
    boost::intrusive_ptr<UI_ToolBoxItemT<T>> mItem;
};

/// A cell of a tool box: a picture button for one tool or a group of tools. It shows the selected tool's picture and
/// tool tip, and a small triangle in its corner when it holds several. A press selects its tool and sends
/// UI_ButtonChangedMessage, also when it was selected already; holding the press a quarter second opens a flyout of
/// the group, which can be torn off into a UI_TearOffDialog; Alt and a click take the next tool; a double click goes
/// to the double-click notifier. The tool box owns it.
template <class T>
class UI_ToolBoxItemT : public UI_PictureButton {
public:
    using Info = ToolBoxItemInfoT<T>;
    using DoubleClickNotifier = SharedFunction<void(T tool)>;
    /// Gets the group id, cut to a short, and the item's rectangle on the screen.
    using TearOffNotifier = SharedFunction<void(short groupId, qelcore::geom::RectT<float> itemRect)>;

    /// How long a press is held before the flyout opens, in seconds.
    static constexpr float kFlyoutDelay = 0.25f;
    /// How far the torn-off window lies inside the item's bottom right corner.
    static constexpr float kTearOffInset = 5;
    /// The tool-tip width of the item and of the torn-off buttons.
    static constexpr long kToolTipWidth = 400;
    /// The legs of the group marker's triangle, and its distance from the bottom right corner.
    static constexpr float kGroupMarkerLeg = 3.5f;
    static constexpr float kGroupMarkerInset = 2;

    /// An empty cell that acts at the press and stays down while selected; its node id is "UI_ToolBoxItemT".
    UI_ToolBoxItemT();
    ~UI_ToolBoxItemT() override;

    /// The group marker for a local rectangle, in the state as drawn.
    static void DrawGroupMarker(limner::Limner* limner, const RectF& rect, ControlState state,
                                const PointF& downOffset);

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoTimerNotify(long id) override;

    // Tools. Every operation that takes a tool value raises std::runtime_error for a value that the item lacks.

    /// Appends a tool; the first gives the item its tool tip.
    void AddTool(const Info& info);
    /// Appends the tools in order.
    void AddTools(const std::vector<Info>& infos);

    /// Selects the tool; sends nothing.
    void SetValue(T value);
    /// The selected tool; 0 for an item without tools.
    T GetValue() const;
    /// Puts the button up, then makes the value unknown.
    void SetValueUnknown() override;

    /// The selected tool's place among the item's tools, from 0.
    unsigned long GetSelectedToolIndex() const { return static_cast<unsigned long>(mSelectedIndex); }
    /// The number of tools the item holds.
    unsigned long GetSubToolSize() const { return static_cast<unsigned long>(mMenuItems.size()); }
    /// Whether the item holds two or more tools.
    bool HasSubTools() const { return mMenuItems.size() > 1; }
    /// The number of its tools that are visible.
    unsigned long CountVisibleTools() const { return mVisibleTools; }

    /// The group id that the tool box gave the item.
    void SetGroupId(int id) { mGroupId = id; }
    /// See SetGroupId.
    int GetGroupId() const { return mGroupId; }

    /// The tool's record.
    Info GetToolInfo(T value) const;
    /// An empty record for an item without tools.
    Info GetSelectedToolInfo() const;
    /// Replaces the tool's record; the item's tip follows when it is the selected tool. Repaints.
    void SetToolInfo(T value, const Info& info);
    /// The tool's tip.
    UTF16String GetToolTip(T value) const;
    /// Replaces the tool's tip; the item's tip follows when it is the selected tool.
    void UpdateToolTip(T value, const UTF16String& text);
    /// Replaces the tool's description in the flyout.
    void UpdateToolDescription(T value, const UTF16String& text);
    /// Replaces the tool's shortcut text in the flyout.
    void UpdateToolShortcut(T value, const UTF16String& text);

    /// Replaces the function told of a double click, with the selected tool.
    void SetDoubleClickNotifier(DoubleClickNotifier notifier) { mDoubleClickNotifier = std::move(notifier); }
    /// With a notifier, tearing off tells the host and opens no window.
    void SetTearOffButtonClickNotifier(TearOffNotifier notifier) { mTearOffNotifier = std::move(notifier); }

    /// While the flyout of a hold lives; null otherwise.
    UI_IconFlyoutMenuWithTearOff* GetFlyoutMenu() const { return mFlyout.get(); }
    /// The torn-off window, from the first tear-off until the user closes it.
    UI_TearOffDialog* GetTearOffDialog() const { return mTearOffDialog.get(); }

protected:
    /// Sends the button's changed message with the keys.
    void NotifyButtonChange(ui::ModKeys modKeys);
    /// Every press re-selects the item's tool and reports it, without the keys.
    void SendButtonChangedMessage(ui::ModKeys modKeys) override;

private:
    friend class ToolBoxDelayCapture<T>;

    std::size_t FindToolIndex(T value) const;
    IconMenuItem* GetTool(std::size_t index) const { return mMenuItems.at(index).get(); }
    IconMenuItem* GetSelectedTool() const { return GetTool(mSelectedIndex); }
    void AddButton(const Info& info);
    void AddSubTool(IconMenuItemPtr menuItem) { mMenuItems.push_back(std::move(menuItem)); }
    void SetSubToolInfo(IconMenuItem& menuItem, const Info& info);
    /// The one step of every way to select: nothing when the index is selected and known already.
    void SetSelectedTool(std::size_t index, ui::ModKeys modKeys, bool notify);
    void SetNextToolSelected(int unused);
    void UpdateToolTip();

    void GetImage(UI_PictureSupplyMessage* message) const;
    void GetSubImageIndex(UI_PictureSupplyMessage* message, std::size_t index) const;
    void DrawImageWithName(UI_PictureSupplyMessage* message, const UTF16String& name, std::size_t index) const;
    const utility::ResourceManager* ResourcesOf(std::size_t index) const;
    const utility::LimnerImageResourceCache* ImagesOf(std::size_t index) const;

    // The flyout and the tear-off.

    void BuildFlyoutMenu();
    void DoFlyoutMenu();
    void FlyoutMenuChanged(IconFlyoutMenuChangedMessage* message);
    void FinishedFlyoutMenu();
    /// Drops the flyout of an earlier hold.
    void ReleaseFlyoutMenu();
    void TearOffButtonClicked(UI_ButtonChangedMessage* message);
    void TearOffDialogClosed(TearOffDialogCloseMessage* message);
    void TearOffDialogToolChanged(UI_ControlChangedMessage* message);
    /// Selects a chosen position with the keys held now; a position beyond the tools selects nothing.
    void ChooseTool(long position);

    std::vector<Info> mTools;
    std::vector<IconMenuItemPtr> mMenuItems;
    std::size_t mSelectedIndex = 0;
    const ui::MouseEvent* mPendingMouseEvent = nullptr;
    ui::UI_NodeManager::AddAndRemoveKeyboardEventFilterNode mKeyFilter;
    std::unique_ptr<ui::UI_SuspendToolTips> mToolTipSuspension;
    UI_IconFlyoutMenuWithTearOffPtr mFlyout;
    long mTimerID;
    HeldFunctions mHandlers;
    ControlListener mFlyoutChangedHandler;
    ControlListener mTearOffButtonHandler;
    ControlListener mDialogClosedHandler;
    ControlListener mDialogToolChangedHandler;
    UI_TearOffDialogPtr mTearOffDialog;
    DoubleClickNotifier mDoubleClickNotifier;
    int mGroupId = 0;
    TearOffNotifier mTearOffNotifier;
    unsigned long mVisibleTools = 0;
};

QELUI_EXTERN_TEMPLATE(struct QELUI_API ToolBoxItemInfoT<short>);
QELUI_EXTERN_TEMPLATE(class QELUI_API ToolBoxDelayCapture<short>);
QELUI_EXTERN_TEMPLATE(class QELUI_API UI_ToolBoxItemT<short>);

using ToolBoxItemInfo = ToolBoxItemInfoT<short>;
using UI_ToolBoxItem = UI_ToolBoxItemT<short>;
using UI_ToolBoxItemPtr = boost::intrusive_ptr<UI_ToolBoxItem>;

} // namespace qelui::controls
