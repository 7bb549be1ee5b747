/*
 * Shows the items of one category in a Name and Status tree and condenses them into a bar, a time
 * and a percentage in the category's summary cell. Each item gets two listeners: the first marks
 * the summary as outdated, the second shows the change or holds it until the frame timer fires.
 * Held changes and the summary are then shown together, while the summary texts follow a slower
 * interval of their own. Three maps of iterators index the entries by row, item and controller and
 * must change along with them. A shared_ptr must own the controller before items are attached,
 * because its callbacks hold weak pointers.
 */
#include <qelui/dialogs/progress/ProgressCategoryViewController.h>

#include <qelui/controls/tree/UI_MultiColumnTreeHeaderRow.h>
#include <qelui/core/config/Localizer.h>
#include <qelui/core/threads/MainThread.h>
#include <qelui/dialogs/progress/ProgressCategoryContainer.h>
#include <qelui/dialogs/progress/ProgressColors.h>
#include <qelui/dialogs/progress/ProgressTimes.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/limner/Handles.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qelui::utility {
namespace {

using namespace controls;
using qelcore::config::Localize;
using qelcore::threads::CurrentThreadIsMainThread;

constexpr char kNameColumnKey[] = "$$$/qelui/utility/ProgressCategory/ProgressItemTree/Column0=Name";
constexpr char kStatusColumnKey[] = "$$$/qelui/utility/ProgressCategory/ProgressItemTree/Column1=Status";
constexpr char kCompleteKey[] = "$$$/qelui/utility/ProgressCategory/ProgressCategoryViewController/Status=Complete";

constexpr unsigned long kNameColumn = 0;
constexpr unsigned long kStatusColumn = 1;
constexpr unsigned long kColumnCount = 2;
/// What the Status column leaves of the tree's width besides the Name column.
constexpr float kColumnSlack = 2;
constexpr float kSummaryBarHeight = 12;
/// Room beside each summary text, and between the time text and the bar.
constexpr float kTextPadding = 6;
constexpr float kBarGap = 4;
constexpr float kBarRightMargin = 8;
// Least gap that UpdateSize keeps between the time text and the percentage.
constexpr float kPercentGap = 4;
// Top of the percentage scale. A summary that reaches it is hidden, not shown as a full bar.
constexpr float kFullPercent = 100;

/// The widest texts that the summary shows, which size its labels.
const UTF16String& WidestTimeText()
{
    static const UTF16String sText = L"10h:00";
    return sText;
}

const UTF16String& WidestPercentText()
{
    static const UTF16String sText = L"100%";
    return sText;
}

// Show and Hide test the state first because they run at every summary refresh, where mostly
// nothing changes.
void Show(ui::UI_Node& node)
{
    if (!node.UI_IsShown())
        node.UI_Show(true);
}

void Hide(ui::UI_Node& node)
{
    if (node.UI_IsShown())
        node.UI_Show(false);
}

} // namespace

// Builds the item tree without a parent. The summary controls are not made here: until
// AttachProgressStatusControls creates them, OnProgressValueChanged returns early.
ProgressCategoryViewController::ProgressCategoryViewController(const limner::SupplierInterface* supplier)
    : mTree(MakeRef<UI_MultiColumnTree>(kColumnCount, kRowHeight)), mSupplier(supplier)
{
    const auto header = MakeRef<UI_MultiColumnTreeHeaderRow>(mTree.get());
    header->SetColumnName(header->GetColumnAt(kNameColumn), Localize(kNameColumnKey));
    header->SetColumnName(header->GetColumnAt(kStatusColumn), Localize(kStatusColumnKey));
    header->ShowSortIndicator(false);
    header->SetAllowUserColumnMove(false);
    mTree->Init();
    mTree->SetSupportUserSelectableRows(false);
    mTree->SetIndicateFocus(false);
    mTree->SetDrawGridLines(/*rows=*/true, /*columns=*/true);
    mTree->SetColumnWidth(kNameColumn, kNameColumnWidth);
    // The Status column fills what the tree shows: less the scroll bar, when the rows need one, so that it never
    // covers the buttons.
    mTree->SetAutoResizableColumns({kStatusColumn});
    InstallTreeCallbacks();
}

// The maps are rebuilt because the other object's iterators point into its own list. Held changes
// and the pacer are not taken over.
ProgressCategoryViewController::ProgressCategoryViewController(const ProgressCategoryViewController& other)
    : boost::enable_shared_from_this<ProgressCategoryViewController>(other),
      mEntries(other.mEntries),
      mTree(other.mTree),
      mProgressBar(other.mProgressBar),
      mTimeText(other.mTimeText),
      mPercentText(other.mPercentText),
      mLastTextTime(other.mLastTextTime),
      mSupplier(other.mSupplier)
{
    Reindex();
}

ProgressCategoryViewController& ProgressCategoryViewController::operator=(const ProgressCategoryViewController& other)
{
    if (this == &other)
        return *this;
    mEntries = other.mEntries;
    mTree = other.mTree;
    mProgressBar = other.mProgressBar;
    mTimeText = other.mTimeText;
    mPercentText = other.mPercentText;
    mLastTextTime = other.mLastTextTime;
    mSupplier = other.mSupplier;
    Reindex();
    return *this;
}

ProgressCategoryViewController::~ProgressCategoryViewController() = default;

void ProgressCategoryViewController::InstallTreeCallbacks()
{
    // Each goes through the weak link: a controller that is being destroyed, or a copy's tree, finds it empty.
    mTree->SetColumnResizedCallback(
        mTreeCallbacks.Hold<void(unsigned long, float)>([this](unsigned long column, float previousWidth) {
            if (const auto self = weak_from_this().lock())
                self->OnColumnResized(column, previousWidth);
        }));
    mTree->SetDrawCellOfRowCallback(mTreeCallbacks.Hold<void(limner::Limner*, RowPtr, unsigned long, RectF)>(
        [this](limner::Limner* limner, RowPtr row, unsigned long column, RectF cell) {
            if (const auto self = weak_from_this().lock())
                self->OnDrawCellOfRow(limner, row, column, cell);
        }));
    mTree->SetRowVisibilityChangedCallback(mTreeCallbacks.Hold<void(RowPtr)>([this](RowPtr row) {
        if (const auto self = weak_from_this().lock())
            self->OnRowVisibilityChanged(row);
    }));
    mTree->UI_InstallTimerNotifyFunction(mTreeCallbacks.Hold<bool(long)>([this](long id) {
        // When the controller is gone the answer is false, the same as OnFrameTimer gives for a
        // timer that should stop.
        const auto self = weak_from_this().lock();
        return self && self->OnFrameTimer(id);
    }));
}

// Row, item and controller must be set in the entry before this call, since their addresses become
// the keys. OnProgressItemRemoved has to erase the same three keys.
void ProgressCategoryViewController::Index(Entries::iterator entry)
{
    mByRow[entry->row.get()] = entry;
    mByItem[entry->item.get()] = entry;
    mByController[entry->controller.get()] = entry;
}

void ProgressCategoryViewController::Reindex()
{
    mByRow.clear();
    mByItem.clear();
    mByController.clear();
    for (auto entry = mEntries.begin(); entry != mEntries.end(); ++entry)
        Index(entry);
}

// Returns null for an item that has no row here, as GetControllerOfItem does.
ProgressCategoryViewController::RowPtr ProgressCategoryViewController::GetRowOfItem(const ProgressItemPtr& item) const
{
    const auto found = mByItem.find(item.get());
    return found == mByItem.end() ? nullptr : found->second->row;
}

ProgressItemViewControllerPtr ProgressCategoryViewController::GetControllerOfItem(const ProgressItemPtr& item) const
{
    const auto found = mByItem.find(item.get());
    return found == mByItem.end() ? nullptr : found->second->controller;
}

// Fills the tree with the category's items and places it inside parent. A repeated call adds no
// second row for an item, since AttachProgressItem skips those it knows.
void ProgressCategoryViewController::AttachProgressItemTree(const ui::UI_SubViewPtr& parent,
                                                            const ProgressCategoryPtr& category)
{
    if (!parent)
        return;
    if (category) {
        for (const ProgressItemPtr& item : category->GetProgressItems())
            AttachProgressItem(item);
    }
    const RectF bounds = parent->UI_GetLocalRectF();
    // The inset is taken off on both sides: with a kTreeInset of 1, a parent of 300 by 100 gives a
    // tree of 298 by 98 at (1, 1).
    mTree->UI_SetLocalRectF({kTreeInset, kTreeInset, bounds.width - 2 * kTreeInset, bounds.height - 2 * kTreeInset});
    mTree->UI_Show(true);
    parent->ChildPushBack(mTree);
    mTree->SetColumnWidth(kNameColumn, kNameColumnWidth);
    const float treeWidth = mTree->UI_GetLocalRectF().width;
    // With a tree width of 298 and a name column of 120, the Status column gets 298 - 120 - 2 =
    // 176; a tree narrower than the name column gives 0.
    mTree->SetColumnWidth(kStatusColumn, std::max(0.0f, treeWidth - kNameColumnWidth - kColumnSlack));
    // The rows came without layout: one sort lays them all out.
    mTree->SortTree();
    // Items that were under way before the view opened are counted at once, not at their next change.
    OnProgressValueChanged();
}

// Adds the row, its controller and the two listeners for one item. Null and known items are
// ignored, which also keeps an item from being given a second pair of listeners. The row comes
// without layout, so the caller has to sort the tree afterwards.
void ProgressCategoryViewController::AttachProgressItem(const ProgressItemPtr& item)
{
    if (!item || mByItem.contains(item.get()))
        return;
    const RowPtr row = mTree->CreateAndAppendRow(nullptr, /*noLayout=*/true);
    const auto controller = boost::make_shared<ProgressItemViewController>(mSupplier);
    mEntries.push_back({row, controller, item});
    // Counts the attaching as the first sign of life, so the time estimate has a starting point
    // before the item reports anything.
    mEntries.back().lastHeard = CurrentTime();
    Index(std::prev(mEntries.end()));

    // Both go through weak links, and both are emptied when the row or this controller goes: an item that outlives
    // many views keeps no listener of theirs.
    Entry& entry = mEntries.back();
    const boost::weak_ptr<ProgressCategoryViewController> weakSelf = weak_from_this();
    // The summary's listener comes first and marks the summary; the row's shows both, or holds both for the frame.
    entry.summaryListener = mItemListeners.Hold<void(const ProgressItemPtr&, const UTF16String&)>(
        [weakSelf](const ProgressItemPtr& changed, const UTF16String&) {
            if (const auto self = weakSelf.lock())
                self->HearOf(changed);
        });
    // The listener is handed to the item as well, so a strong pointer in it could keep the row's
    // controller alive beyond its row.
    const boost::weak_ptr<ProgressItemViewController> weakController = controller;
    entry.rowListener = mItemListeners.Hold<void(const ProgressItemPtr&, const UTF16String&)>(
        [weakSelf, weakController](const ProgressItemPtr& changed, const UTF16String& message) {
            if (const auto self = weakSelf.lock())
                self->OnItemChanged(weakController, changed, message);
        });
    // The order of these two calls matters: HearOf has to mark the summary before OnItemChanged
    // runs ShowHeldChanges, or the summary would miss the change being shown.
    item->SetProgressItemChangedNotificationFxn(entry.summaryListener);
    item->SetProgressItemChangedNotificationFxn(entry.rowListener);
}

void ProgressCategoryViewController::OnProgressItemAdded(const ProgressItemPtr& item)
{
    if (!CurrentThreadIsMainThread())
        return;
    AttachProgressItem(item);
    mTree->SortTree();
    mTree->UI_Invalidate();
}

// Takes the item out of the listeners, the maps, the list, the held changes and the tree, in that
// order. An unknown item is ignored, so a second removal does no harm.
void ProgressCategoryViewController::OnProgressItemRemoved(const ProgressItemPtr& item)
{
    if (!CurrentThreadIsMainThread())
        return;
    const auto found = mByItem.find(item.get());
    if (found == mByItem.end())
        return;
    const Entries::iterator entry = found->second;
    const Entry removed = *entry; // the row's views go with the row; keep them alive until then
    // Swapping with an empty temporary clears the function in place, so whoever shares the handle
    // finds it empty too. The old target is destroyed at the end of the statement, when the
    // listener is already empty.
    ProgressItem::ChangedFunction().swap(*removed.summaryListener);
    ProgressItem::ChangedFunction().swap(*removed.rowListener);
    // The keys are read through entry, so the maps have to be cleared before mEntries.erase
    // invalidates it.
    mByRow.erase(entry->row.get());
    mByController.erase(entry->controller.get());
    mByItem.erase(found);
    mEntries.erase(entry);
    // A held change also stores the item pointer; left here, it would keep the item until the next
    // frame and be shown for a row that is gone.
    mHeldChanges.erase(item.get());
    mTree->RemoveRow(removed.row, /*topLevelOnly=*/true, /*noLayout=*/false);
    mTree->UI_Invalidate();
    // The removed item may have set the summary. With items at 20 and 70 percent, removing the
    // first lifts the summary to 70; removing the last item hides it.
    OnProgressValueChanged();
}

// Creates the time text, bar and percentage, from left to right, in the summary cell. The labels
// are sized for their widest texts, so that changing digits do not shift the bar.
void ProgressCategoryViewController::AttachProgressStatusControls(const ui::UI_SubViewPtr& statusView)
{
    if (!statusView)
        return;
    const RectF status = statusView->UI_GetLocalRectF();
    const float inset = UI_MultiColumnTree::GetCellTextLeftInset();
    const limner::FontP font(mSupplier, statusView->GetThemeFontName(UI_StaticText::GetDefaultFontName()).c_str(),
                             /*style=*/nullptr, statusView->GetThemeFontSize(UI_ControlView::DefaultTextSizeId()));
    const float textHeight = GetFontBaseline(font, status);
    const float textTop = (status.height - textHeight) * 0.5f;
    // Without a font the measured widths are 0 and the labels shrink to their padding.
    const float timeWidth = font ? font->MeasureStringWidth(WidestTimeText().c_str()) : 0;
    const float percentWidth = font ? font->MeasureStringWidth(WidestPercentText().c_str()) : 0;

    // The bar takes what the two labels leave. With status.x 0, a width of 300, an inset of 4, a
    // time width of 40 and a percent width of 30: barX = 4 + 40 + 6 + 4 = 54, barWidth = 300 - 54
    // - 8 - 36 = 202, and the percentage starts at 54 + 202 + 4 = 260 and ends at 296.
    const float barX = status.x + inset + timeWidth + kTextPadding + kBarGap;
    const float barWidth = status.width - barX - kBarRightMargin - (percentWidth + kTextPadding);
    const RectF timeFrame(status.x + inset, textTop, timeWidth + kTextPadding, textHeight);
    const RectF barFrame(barX, (status.height - kSummaryBarHeight) * 0.5f, barWidth, kSummaryBarHeight);
    const RectF percentFrame(barX + barWidth + inset, textTop, percentWidth + kTextPadding, textHeight);

    mTimeText = MakeRef<UI_StaticText>();
    mProgressBar = MakeRef<UI_ProgressBar>();
    mProgressBar->UI_SetLayoutBinding(ui::kBindRightEdge);
    mPercentText = MakeRef<UI_StaticText>();
    // The bar's right end follows the row when it is resized, as when the tree's scroll bar comes or goes; the
    // percentage moves with it, so that it never covers the bar's end or stands apart from it.
    mPercentText->UI_SetLayoutBinding(ui::kBindMoveWithRight);
    const std::pair<ui::UI_SubViewPtr, RectF> controls[] = {
        {mTimeText, timeFrame}, {mProgressBar, barFrame}, {mPercentText, percentFrame}};
    // All three start hidden. The refresh at the end shows them if an item counts and the summary
    // is below 100 percent.
    for (const auto& [control, frame] : controls) {
        control->UI_SetLocalRectF(frame);
        statusView->ChildPushBack(control);
        control->UI_Show(false);
    }
    // New texts are empty: they take the summary of the items held now at once, however recent the last texts were.
    mLastTextTime = OS_Time();
    OnProgressValueChanged();
}

// Fits the tree and the percentage to a new size; an empty or negative rect is ignored. The
// summary controls must exist by now, which is why RecalcLayoutTree asks for the summary bar
// before it calls this.
void ProgressCategoryViewController::UpdateSize(const RectF& rect)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    Require(mPercentText && mProgressBar && mTimeText);
    mTree->UI_SetLocalRectF({kTreeInset, kTreeInset, rect.width - 2 * kTreeInset, rect.height - 2 * kTreeInset});
    const float treeWidth = mTree->UI_GetLocalRectF().width;
    // Uses the name column's present width, not the default, so a width changed since attaching is
    // kept.
    mTree->SetColumnWidth(kStatusColumn, std::max(0.0f, treeWidth - mTree->GetColumnWidth(kNameColumn) - kColumnSlack));

    const RectF percent = mPercentText->UI_GetLocalRectF(/*inParent=*/true);
    const RectF bar = mProgressBar->UI_GetLocalRectF(/*inParent=*/true);
    const RectF time = mTimeText->UI_GetLocalRectF(/*inParent=*/true);
    // The percentage normally sits one text inset right of the bar, but it must not run into the
    // time text. With a time text from 4 to 50, a percentage at 40 is pushed to 50 + 4 = 54; one
    // at 260 goes by the bar's right end. A bar without a positive size leaves it where it is.
    RectF moved = percent;
    if (const float afterTime = time.x + time.width + kPercentGap; afterTime > percent.x)
        moved.x = afterTime;
    else if (bar.width > 0 && bar.height > 0)
        moved.x = bar.x + bar.width + UI_MultiColumnTree::GetCellTextLeftInset();
    if (moved != percent)
        mPercentText->UI_SetLocalRectF(moved);
}

// Gives the Status column whatever a resized Name column leaves. Reacting to the Name column alone
// means that the width set here cannot lead back into another resize.
void ProgressCategoryViewController::OnColumnResized(unsigned long column, float)
{
    if (column != kNameColumn)
        return;
    const RectF bounds = mTree->UI_GetLocalRectF();
    if (bounds.width > 0 && bounds.height > 0)
        mTree->SetColumnWidth(kStatusColumn,
                              std::max(0.0f, bounds.width - mTree->GetColumnWidth(kNameColumn) - kColumnSlack));
}

// Draws the item's title, and a status text once the item is complete. Until then the Status cell
// is drawn empty, because the item's controls show its state there.
void ProgressCategoryViewController::OnDrawCellOfRow(limner::Limner* limner, const RowPtr& row, unsigned long column,
                                                     const RectF& cell)
{
    UTF16String text;
    if (const auto found = mByRow.find(row.get()); found != mByRow.end()) {
        const Entry& entry = *found->second;
        if (column == kNameColumn) {
            text = entry.item->GetTitle();
        } else if (column == kStatusColumn && entry.item->IsComplete()) {
            text = entry.item->GetStatusMessage();
            if (text.empty())
                text = Localize(kCompleteKey);
            // Completion takes effect for the controls here, when the row is drawn: they are
            // hidden so that the text has the cell to itself.
            entry.controller->HideProgressItemControls();
        }
    }
    UI_MultiColumnTree::DrawCellString(limner, mTree->UI_GetCurrentTheme(), cell, text, kProgressCellText, {});
}

// Gives an unfinished item its controls once its row is visible. A completed item needs none, as
// OnDrawCellOfRow writes its status as text.
void ProgressCategoryViewController::OnRowVisibilityChanged(const RowPtr& row)
{
    if (!mTree->IsRowVisible(row) || mTree->GetNumberOfColumns() < kColumnCount)
        return;
    const ui::UI_SubViewPtr cell = row->GetCellView(kStatusColumn);
    if (cell)
        cell->UI_SetLayoutsChildren(true);
    const auto found = mByRow.find(row.get());
    if (found == mByRow.end())
        return;
    const Entry& entry = *found->second;
    if (!entry.controller || !entry.item || entry.item->IsComplete())
        return;
    // This object owns the row's controller through mEntries, so a strong pointer inside the
    // functions handed to it could form a cycle that frees neither.
    const boost::weak_ptr<ProgressCategoryViewController> weak = weak_from_this();
    // Stays empty if the item cannot be cancelled; pause below works the same way.
    ProgressItemViewController::CancelFunction cancel;
    if (entry.item->SupportsCancelation()) {
        cancel = [weak](const ProgressItemViewControllerPtr& controller) {
            if (const auto self = weak.lock())
                self->OnProgressItemCanceled(controller);
        };
    }
    ProgressItemViewController::PauseFunction pause;
    if (entry.item->SupportsPauseAndResume()) {
        pause = [weak](const ProgressItemViewControllerPtr& controller, ProgressItem::ProgressState& requested) {
            if (const auto self = weak.lock())
                self->OnProgressItemPausedOrResumed(controller, requested);
        };
    }
    entry.controller->AttachProgressItemControls(cell, cancel, pause, entry.item->GetProgressState(),
                                                 entry.item->GetStatusMessage());
    // An item that moved before its row came into view shows where it is, not the waiting look.
    entry.controller->ShowHeldProgress(entry.item);
}

void ProgressCategoryViewController::OnProgressItemCanceled(const ProgressItemViewControllerPtr& controller)
{
    const auto found = mByController.find(controller.get());
    if (found == mByController.end())
        return;
    const auto self = shared_from_this(); // the host's callback may drop the views
    // A copy, because the cancel callback may remove the entry and leave found dangling.
    const ProgressItemPtr item = found->second->item;
    // The item goes only if the host agrees to the cancel. The removal is asked of the container,
    // not done on this view's rows directly.
    if (item->DoCancelProgress())
        ProgressCategoryContainer::GetInstance().RemoveProgressItem(item);
}

// requested is passed on by reference, so a state that the host changes is seen by the caller as
// well.
void ProgressCategoryViewController::OnProgressItemPausedOrResumed(const ProgressItemViewControllerPtr& controller,
                                                                   ProgressItem::ProgressState& requested)
{
    const auto found = mByController.find(controller.get());
    if (found == mByController.end())
        return;
    const auto self = shared_from_this();
    const ProgressItemPtr item = found->second->item;
    item->DoPauseOrResumeProgress(requested);
    // Paused items do not count in the summary, so pausing or resuming can change it without any
    // progress being reported.
    OnProgressValueChanged();
}

// Does no drawing: it marks the summary as outdated for ShowHeldChanges and notes when the item
// last reported, which GetCurrentProgressStatus uses for the estimate.
void ProgressCategoryViewController::HearOf(const ProgressItemPtr& item)
{
    mSummaryHeld = true;
    if (const auto found = mByItem.find(item.get()); found != mByItem.end())
        found->second->lastHeard = CurrentTime();
}

// Condenses the items into the lowest percentage and the longest time estimate: items at 40 and 70
// percent give 40. Paused items and those without a valid start time are left out. If nothing
// counts it returns false and leaves both outputs untouched. A null seconds skips the estimates.
bool ProgressCategoryViewController::GetCurrentProgressStatus(const OS_Time& now, std::uint32_t* seconds,
                                                              float& percent) const
{
    bool counted = false;
    float least = kFullPercent;
    std::uint32_t longest = 0;
    for (const Entry& entry : mEntries) {
        const ProgressItem& item = *entry.item;
        if (item.GetProgressState() == ProgressItem::kProgressStatePaused)
            continue;
        const OS_Time start = item.GetStartTime();
        if (!start.IsValid())
            continue;
        float value = 0, maxValue = 0;
        item.GetProgress(value, maxValue);
        const float itemPercent = GetItemPercentage(value, maxValue, item.IsComplete());
        least = std::min(least, itemPercent);
        // An item that reports nothing makes no progress either: its estimate waits for its next change, and a
        // clock that a quiet item or a swept one recomputes stands where the items left it.
        const OS_Time heard = entry.lastHeard.IsValid() && now - entry.lastHeard > 0 ? entry.lastHeard : now;
        // The elapsed time ends at the last report, not at now. An item started at 100 and last
        // heard of at 130 counts as 30 elapsed, whether now is 131 or 145.
        if (seconds)
            longest = std::max(longest, EstimateSummarySeconds(itemPercent, heard - start));
        counted = true;
    }
    if (!counted)
        return false;
    percent = least;
    if (seconds)
        *seconds = longest;
    return true;
}

// Due at once while no time has been recorded, as after new controls were made, and otherwise when
// kTextInterval has passed since the last texts.
bool ProgressCategoryViewController::TextsAreDue(const OS_Time& now) const
{
    return !mLastTextTime.IsValid() || now - mLastTextTime >= kTextInterval;
}

// Recomputes the summary and shows or hides its controls. It does nothing off the main thread or
// before the controls exist, so other methods may call it at any stage.
void ProgressCategoryViewController::OnProgressValueChanged()
{
    if (!CurrentThreadIsMainThread() || !mProgressBar || !mTimeText || !mPercentText)
        return;
    const OS_Time now = CurrentTime();
    const bool textsDue = TextsAreDue(now);
    std::uint32_t seconds = 0;
    float percent = 0;
    // The percentage is the lowest of all counted items, so below 100 means that at least one of
    // them is unfinished. Otherwise the whole summary disappears.
    if (GetCurrentProgressStatus(now, textsDue ? &seconds : nullptr, percent) && percent < kFullPercent) {
        UpdateControls(now, seconds, percent);
    } else {
        Hide(*mProgressBar);
        Hide(*mPercentText);
        Hide(*mTimeText);
    }
}

void ProgressCategoryViewController::UpdateControls(const OS_Time& now, std::uint32_t seconds, float percent)
{
    // A percentage that is negative or no number counts as 0.
    const auto whole = SaturatingCast<std::uint32_t>(percent);
    // The bar and the texts mark what changed of them themselves: a frame repaints only the strips that moved.
    mProgressBar->SetProgress(whole, static_cast<std::uint32_t>(kFullPercent));
    Show(*mProgressBar);
    // Gives the same answer as in OnProgressValueChanged, since now is the same and mLastTextTime
    // has not moved. The seconds, left at 0 when the texts are not due, are therefore not shown.
    if (!TextsAreDue(now))
        return;
    mPercentText->SetValue(FormatPercentage(whole));
    mTimeText->SetValue(FormatSummaryTime(seconds));
    Show(*mPercentText);
    Show(*mTimeText);
    mLastTextTime = now;
}

// Shows a change at once if the pacer allows it, or else stores it for OnFrameTimer.
void ProgressCategoryViewController::OnItemChanged(const boost::weak_ptr<ProgressItemViewController>& controller,
                                                   const ProgressItemPtr& item, const UTF16String& message)
{
    if (!item || !CurrentThreadIsMainThread())
        return;
    if (!mPacer.ShowsNow(*mTree)) {
        // One change is held per item and a newer one replaces it: after reports of 10, 20 and 30
        // between two frames, just the last is shown.
        mHeldChanges.insert_or_assign(item.get(), HeldChange{controller, item, message});
        return;
    }
    const OS_Time start = CurrentTime();
    // An older held change of this item is dropped first, or ShowHeldChanges would draw it just
    // before the newer one.
    mHeldChanges.erase(item.get());
    ShowHeldChanges();
    ProgressItemViewController::WeakRefToStrongRef_OnProgressValueChanged(controller, item, message);
    mPacer.Shown(*mTree, start);
}

// Shows the held row changes and then refreshes the summary once, however many items had marked
// it.
void ProgressCategoryViewController::ShowHeldChanges()
{
    // The map is emptied before the loop, so a change stored or an item removed while these are
    // shown alters the new map and not the one being walked.
    const auto held = std::exchange(mHeldChanges, {});
    for (const auto& [key, change] : held)
        ProgressItemViewController::WeakRefToStrongRef_OnProgressValueChanged(change.controller, change.item,
                                                                              change.message);
    if (std::exchange(mSummaryHeld, false))
        OnProgressValueChanged();
}

// Returns true as long as the timer is still wanted. Held row changes and an outdated summary both
// count as work waiting.
bool ProgressCategoryViewController::OnFrameTimer(long id)
{
    switch (mPacer.OnTimer(*mTree, id, /*waiting=*/!mHeldChanges.empty() || mSummaryHeld)) {
    case ui::UI_FramePacer::Turn::kNotMine:
    case ui::UI_FramePacer::Turn::kStop:
        return false;
    case ui::UI_FramePacer::Turn::kWait:
        return true;
    case ui::UI_FramePacer::Turn::kShow:
        break;
    }
    const OS_Time start = CurrentTime();
    ShowHeldChanges();
    mPacer.Shown(*mTree, start);
    // Asked after Shown, so that the answer reflects the frame just drawn.
    return mPacer.IsPacing();
}

// For callers that hold just a weak pointer; an expired one is ignored.
void ProgressCategoryViewController::WeakRefToStrongRef_OnProgressValueChanged(
    const boost::weak_ptr<ProgressCategoryViewController>& weak)
{
    if (const auto self = weak.lock())
        self->OnProgressValueChanged();
}

} // namespace qelui::utility
