#pragma once

#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/meters/UI_ProgressBar.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/dialogs/progress/ProgressCategory.h>
#include <qelui/dialogs/progress/ProgressItemViewController.h>
#include <qelui/ui/node/UI_FramePacer.h>

#include <list>
#include <unordered_map>

namespace qelui::utility {

class ProgressCategoryViewController;
using ProgressCategoryViewControllerPtr = boost::shared_ptr<ProgressCategoryViewController>;

/// Shows the items of one progress category as the rows of a two-column tree, Name and Status, and a one-line summary
/// of the category in a status view that its owner gives it: the longest estimated remaining time, a bar and the
/// percentage of the least advanced running item. The Status cell of a row in view hosts the controls of one
/// ProgressItemViewController; a finished item's cell reads "Complete" or its last message.
///
/// Owned through a shared pointer, normally by a ProgressCategoryContainerViewController, which forwards the
/// container's item notifications. What it installs on the tree, the buttons and the items holds it weakly and does
/// nothing once it is gone. Main thread only.
///
/// The items' changes are shown at once, but for those that come within a frame of the last showing, which wait for
/// the end of the frame (kFrameInterval), on a timer of the tree's window.
class QELUI_API ProgressCategoryViewController : public boost::enable_shared_from_this<ProgressCategoryViewController> {
public:
    /// A row of the item tree.
    using RowPtr = controls::UI_MultiColumnTreeRowPtr;

    /// The height of an item's row, in pixels.
    static constexpr float kRowHeight = 18;
    /// The width that the Name column starts with, in pixels; Status takes the rest.
    static constexpr float kNameColumnWidth = 160;
    /// Between the tree and its parent's edges.
    static constexpr float kTreeInset = 4;
    /// The seconds between two changes of the summary's texts.
    static constexpr double kTextInterval = 1.0;
    /// The least seconds between two showings of the items' changes. Changes that come sooner after a showing are
    /// held, the latest of each item, and shown together when the frame is over, so that workers that report without
    /// pause cost the window one repaint a frame.
    static constexpr double kFrameInterval = 1.0 / 30;

    /// @param supplier for fonts and pictures; not owned, not null
    explicit ProgressCategoryViewController(const limner::SupplierInterface* supplier);
    /// A copy shares the nodes and lists the same items; the tree keeps calling the original.
    ProgressCategoryViewController(const ProgressCategoryViewController& other);
    /// The same sharing as the copy constructor; the earlier nodes are dropped.
    ProgressCategoryViewController& operator=(const ProgressCategoryViewController& other);
    ~ProgressCategoryViewController();

    /// Rows for the category's items, and the tree inset into the parent; the summary counts the items at once. Nothing
    /// for a null parent.
    void AttachProgressItemTree(const ui::UI_SubViewPtr& parent, const ProgressCategoryPtr& category);
    /// Makes the summary's time text, bar and percent text in the status view, in place of earlier ones, and shows
    /// in them the items held now; they stay hidden while no item counts. Nothing for a null view.
    void AttachProgressStatusControls(const ui::UI_SubViewPtr& statusView);
    /// Lays the tree and the percent text out for the parent's new rectangle. Needs the status controls.
    void UpdateSize(const RectF& rect);

    /// A row and a controller for the item, then the rows sorted; main thread only, nothing elsewhere.
    void OnProgressItemAdded(const ProgressItemPtr& item);
    /// Removes the item's row with its controls; main thread only, nothing elsewhere and for an unknown item.
    void OnProgressItemRemoved(const ProgressItemPtr& item);
    /// The cancel button of a row: an item whose host agrees leaves the container.
    void OnProgressItemCanceled(const ProgressItemViewControllerPtr& controller);
    /// The pause or play button of a row.
    void OnProgressItemPausedOrResumed(const ProgressItemViewControllerPtr& controller,
                                       ProgressItem::ProgressState& requested);

    /// Null before AttachProgressItemTree.
    const controls::UI_MultiColumnTreePtr& GetTree() const { return mTree; }
    /// The summary bar; null before AttachProgressStatusControls.
    const controls::UI_ProgressBarPtr& GetSummaryBar() const { return mProgressBar; }
    /// The summary's estimate of the time remaining; null before AttachProgressStatusControls.
    const controls::UI_StaticTextPtr& GetTimeText() const { return mTimeText; }
    /// The summary's percentage; null before AttachProgressStatusControls.
    const controls::UI_StaticTextPtr& GetPercentText() const { return mPercentText; }
    /// The items that have a row.
    std::size_t GetItemCount() const { return mEntries.size(); }
    /// Null for an item without a row.
    RowPtr GetRowOfItem(const ProgressItemPtr& item) const;
    /// Null for an item without a row.
    ProgressItemViewControllerPtr GetControllerOfItem(const ProgressItemPtr& item) const;

protected:
    /// A resized Name column makes Status take the rest of the tree's width.
    void OnColumnResized(unsigned long column, float previousWidth);
    /// Paints an item's title in the Name column, and a complete item's last message or "Complete" in Status.
    void OnDrawCellOfRow(limner::Limner* limner, const RowPtr& row, unsigned long column, const RectF& cell);
    /// Attaches the item's controls to the Status cell of a row that came into view, unless the item is complete.
    void OnRowVisibilityChanged(const RowPtr& row);

private:
    struct Entry {
        RowPtr row;
        ProgressItemViewControllerPtr controller;
        ProgressItemPtr item;
        /// What the row installed on the item, emptied when the row goes.
        ProgressItem::ChangedFunctionPtr summaryListener;
        ProgressItem::ChangedFunctionPtr rowListener;
        /// When the view last heard of the item: its attachment, then each change that reached the main thread. An
        /// item's elapsed time ends here, so that its estimate moves only with what it reports.
        OS_Time lastHeard;
    };
    using Entries = std::list<Entry>;

    void InstallTreeCallbacks();
    void Index(Entries::iterator entry);
    void Reindex();
    void AttachProgressItem(const ProgressItemPtr& item);
    /// The summary of the running items: false when none counts. The seconds are estimated only when asked for, each
    /// item's from its start to when it was last heard of (never later than `now`).
    bool GetCurrentProgressStatus(const OS_Time& now, std::uint32_t* seconds, float& percent) const;
    /// The bar on every call; the texts at most once a second.
    void UpdateControls(const OS_Time& now, std::uint32_t seconds, float percent);
    void OnProgressValueChanged();
    /// Marks the summary and notes when the item was heard of.
    void HearOf(const ProgressItemPtr& item);
    bool TextsAreDue(const OS_Time& now) const;
    static void WeakRefToStrongRef_OnProgressValueChanged(const boost::weak_ptr<ProgressCategoryViewController>& weak);
    /// The row's part of an item's change: shown with the summary when the frame is due, else held for its end.
    void OnItemChanged(const boost::weak_ptr<ProgressItemViewController>& controller, const ProgressItemPtr& item,
                       const UTF16String& message);
    /// Shows what was held, and the summary once.
    void ShowHeldChanges();
    bool OnFrameTimer(long id);

    /// Every frame lasts kFrameInterval.
    static constexpr ui::UI_FramePacer::Frames kFrames{kFrameInterval, kFrameInterval, 0};

    /// An item's latest change that waits for the end of the frame.
    struct HeldChange {
        boost::weak_ptr<ProgressItemViewController> controller;
        ProgressItemPtr item;
        UTF16String message;
    };

    Entries mEntries;
    std::unordered_map<const controls::UI_MultiColumnTreeRow*, Entries::iterator> mByRow;
    std::unordered_map<const ProgressItem*, Entries::iterator> mByItem;
    std::unordered_map<const ProgressItemViewController*, Entries::iterator> mByController;
    controls::UI_MultiColumnTreePtr mTree;
    controls::UI_ProgressBarPtr mProgressBar;
    controls::UI_StaticTextPtr mTimeText;
    controls::UI_StaticTextPtr mPercentText;
    OS_Time mLastTextTime;
    std::unordered_map<const ProgressItem*, HeldChange> mHeldChanges;
    /// A change told the summary since the last showing.
    bool mSummaryHeld = false;
    /// On the tree's timer.
    ui::UI_FramePacer mPacer{kFrames};
    const limner::SupplierInterface* mSupplier;
    /// What it installed on the tree; emptied when it dies.
    HeldFunctions mTreeCallbacks;
    /// What it installed on the items; emptied when it dies, so that the items drop them.
    HeldFunctions mItemListeners;
};

} // namespace qelui::utility
