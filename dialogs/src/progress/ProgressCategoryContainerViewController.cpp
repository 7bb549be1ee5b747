/*
 * Lists progress categories in a two-column tree: the title as drawn text, summary controls beside
 * it, and a custom area below that hosts the category's own item tree. An entry ties row,
 * controller and category together, and two maps of iterators find entries by raw pointer.
 * Attaching builds the rows without layout, RecalcLayoutTree then shares the height among them,
 * and a row's inner views are made once the tree reports it visible. Container notifications
 * arrive through weak pointers and end in handlers that act on the main thread. A shared_ptr must
 * own the controller before it is attached, because the callbacks start from weak_from_this.
 */
#include <qelui/dialogs/progress/ProgressCategoryContainerViewController.h>

#include <qelui/core/threads/MainThread.h>
#include <qelui/dialogs/progress/ProgressColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/theme/Theme.h>

#include <algorithm>
#include <cmath>

namespace qelui::utility {
namespace {

using namespace controls;
using qelcore::threads::CurrentThreadIsMainThread;

constexpr unsigned long kTitleColumn = 0;
constexpr unsigned long kSummaryColumn = 1;
constexpr unsigned long kColumnCount = 2;
// Held back from the summary column, so that both columns together stay 2 short of the width given
// to UpdateSize.
constexpr float kColumnSlack = 2;
/// What each category row takes of the height besides its item tree: the row and its separators.
constexpr float kRowSeparators = 2;
constexpr float kInfoTextInset = 1.0f;

} // namespace

InfoTextView::~InfoTextView() = default;

// The background is painted in either mode. The text replaces the base class drawing when it is
// switched on and not empty; RecalcLayoutTree switches it by whether there are entries.
void InfoTextView::UI_Draw(limner::Limner* limner) const
{
    const limner::ScSurfaceState state(limner->GetSurface());
    const RectF local = UI_GetLocalRectF();
    utils::DrawRect(limner, local, ui::GetColor(kProgressBackground));
    if (mShowText && !mText.empty())
        DrawTextWithRoundedRect(*limner, local, mText, kInfoTextInset, /*highlighted=*/true);
    else
        UI_SubView::UI_Draw(limner);
}

ProgressCategoryContainerViewController::ProgressCategoryContainerViewController(
    const limner::SupplierInterface* supplier, const UTF16String& infoText)
    : mInfoView(MakeRef<InfoTextView>(infoText)),
      mTree(MakeRef<UI_MultiColumnTree>(kColumnCount, kRowHeight)),
      mSupplier(supplier),
      mInfoText(infoText)
{
    mTree->SetSupportUserSelectableRows(false);
    mTree->SetIndicateFocus(false);
    mTree->SetDrawGridLines(/*rows=*/true, /*columns=*/true);
    mTree->Init();
    // The summary column fills what the tree shows, less the scroll bar when the item trees need one.
    mTree->SetAutoResizableColumns({kSummaryColumn});
    InstallTreeCallbacks();
}

// The maps are left out on purpose: the other object's iterators point into its own mEntries, so
// Reindex builds new ones for this list. The holders of callbacks and listeners are not copied
// either.
ProgressCategoryContainerViewController::ProgressCategoryContainerViewController(
    const ProgressCategoryContainerViewController& other)
    : boost::enable_shared_from_this<ProgressCategoryContainerViewController>(other),
      mEntries(other.mEntries),
      mInfoView(other.mInfoView),
      mTree(other.mTree),
      mSupplier(other.mSupplier),
      mInfoText(other.mInfoText)
{
    Reindex();
}

ProgressCategoryContainerViewController&
ProgressCategoryContainerViewController::operator=(const ProgressCategoryContainerViewController& other)
{
    if (this == &other)
        return *this;
    mEntries = other.mEntries;
    mInfoView = other.mInfoView;
    mTree = other.mTree;
    mSupplier = other.mSupplier;
    mInfoText = other.mInfoText;
    Reindex();
    return *this;
}

ProgressCategoryContainerViewController::~ProgressCategoryContainerViewController() = default;

// The lambdas ask weak_from_this at each call instead of capturing a weak pointer here. During
// construction no shared_ptr owns the object yet, so a pointer captured now would stay empty for
// good.
void ProgressCategoryContainerViewController::InstallTreeCallbacks()
{
    mTree->SetDrawCellOfRowCallback(mTreeCallbacks.Hold<void(limner::Limner*, RowPtr, unsigned long, RectF)>(
        [this](limner::Limner* limner, RowPtr row, unsigned long column, RectF cell) {
            if (const auto self = weak_from_this().lock())
                self->OnDrawCellOfRow(limner, row, column, cell);
        }));
    mTree->SetRowVisibilityChangedCallback(mTreeCallbacks.Hold<void(RowPtr)>([this](RowPtr row) {
        if (const auto self = weak_from_this().lock())
            self->OnRowVisibilityChanged(row);
    }));
}

// Rebuilds both maps from mEntries, as is needed whenever the whole list is replaced. Elsewhere
// the maps are updated one entry at a time, so Entries must be a container whose iterators survive
// push_back and the erasing of other elements.
void ProgressCategoryContainerViewController::Reindex()
{
    mByRow.clear();
    mByCategory.clear();
    for (auto entry = mEntries.begin(); entry != mEntries.end(); ++entry) {
        mByRow[entry->row.get()] = entry;
        mByCategory[entry->category.get()] = entry;
    }
}

// Returns null for a category without a row. A null category also finds nothing, since
// AttachProgressCategory never indexes one.
ProgressCategoryViewControllerPtr
ProgressCategoryContainerViewController::GetControllerOfCategory(const ProgressCategoryPtr& category) const
{
    const auto found = mByCategory.find(category.get());
    return found == mByCategory.end() ? nullptr : found->second->controller;
}

ProgressCategoryContainerViewController::RowPtr
ProgressCategoryContainerViewController::GetRowOfCategory(const ProgressCategoryPtr& category) const
{
    const auto found = mByCategory.find(category.get());
    return found == mByCategory.end() ? nullptr : found->second->row;
}

void ProgressCategoryContainerViewController::AttachProgressCategoryContainerTree(const ui::UI_NodePtr& parent)
{
    if (!parent)
        return;
    const RectF bounds = parent->UI_GetLocalRectF();
    // The origin is dropped because the info view becomes a child of parent and is placed in the
    // parent's own coordinates.
    const RectF area(0, 0, bounds.width, bounds.height);
    mInfoView->UI_SetLocalRectF(area);
    mInfoView->UI_Show(true);

    const ProgressCategoryList categories = ProgressCategoryContainer::GetInstance().GetProgressCategories();
    // An info text means that the existing categories are not loaded and the tree is neither shown
    // nor added to the view; the info view stands alone.
    if (mInfoText.empty()) {
        for (const ProgressCategoryPtr& category : categories)
            AttachProgressCategory(category);
        mTree->UI_SetLocalRectF(area);
        mTree->UI_Show(true);
        mInfoView->ChildPushBack(mTree);
    } else {
        mTree->UI_Show(false);
    }
    parent->ChildPushBack(mInfoView);
    // Has to follow the sizing of the tree above, because the height shared among the rows is read
    // from the tree's frame.
    RecalcLayoutTree();

    // The listeners are handed to the container singleton, so they capture a weak pointer: they
    // neither keep this controller alive nor reach it once it is gone.
    const WeakPtr weak = weak_from_this();
    using CategoryFunction = void(const ProgressCategoryPtr&);
    using ItemFunction = void(const ProgressCategoryPtr&, const ProgressItemPtr&);
    ProgressCategoryContainer& container = ProgressCategoryContainer::GetInstance();
    container.SetContainerChangedNotificationFxn(
        mListeners.Hold<CategoryFunction>([weak](const ProgressCategoryPtr& category) {
            WeakRefToStrongRef_OnProgressCategoryAdded(weak, category);
        }),
        mListeners.Hold<CategoryFunction>([weak](const ProgressCategoryPtr& category) {
            WeakRefToStrongRef_OnProgressCategoryRemoved(weak, category);
        }));
    container.SetCategoryChangedNotificationFxn(
        mListeners.Hold<ItemFunction>([weak](const ProgressCategoryPtr& category, const ProgressItemPtr& item) {
            WeakRefToStrongRef_OnProgressItemAdded(weak, category, item);
        }),
        mListeners.Hold<ItemFunction>([weak](const ProgressCategoryPtr& category, const ProgressItemPtr& item) {
            WeakRefToStrongRef_OnProgressItemRemoved(weak, category, item);
        }));
}

// Adds a row for a category, ignoring null and one that already has a row. The row comes without
// layout, so the caller has to run RecalcLayoutTree afterwards; that lets a whole list be added
// for one layout.
void ProgressCategoryContainerViewController::AttachProgressCategory(const ProgressCategoryPtr& category)
{
    if (!category || mByCategory.contains(category.get()))
        return;
    const RowPtr row = mTree->CreateAndAppendRow(nullptr, /*noLayout=*/true);
    mEntries.push_back({row, boost::make_shared<ProgressCategoryViewController>(mSupplier), category});
    const auto entry = std::prev(mEntries.end());
    mByRow[row.get()] = entry;
    mByCategory[category.get()] = entry;
}

// An empty or negative rect is ignored and the last good frames stay.
void ProgressCategoryContainerViewController::UpdateSize(const RectF& rect)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    mInfoView->UI_SetLocalRectF(rect);
    mTree->UI_SetLocalRectF(rect);
    mTree->SetColumnWidth(kTitleColumn, kTitleColumnWidth);
    // A rect just as wide as the title column would leave -2 here, which becomes 0 rather than a
    // negative width.
    mTree->SetColumnWidth(kSummaryColumn, std::max(0.0f, rect.width - kTitleColumnWidth - kColumnSlack));
    RecalcLayoutTree();
}

// Switches between info text and rows, then gives all item trees the same height. It is called
// after attaching, resizing, adding and removing, since each of these can change the height or the
// number of rows to share it.
void ProgressCategoryContainerViewController::RecalcLayoutTree()
{
    if (const bool showText = mEntries.empty(); mInfoView->GetShowText() != showText) {
        mInfoView->SetShowText(showText);
        mInfoView->UI_Invalidate();
    }
    // Also keeps the division by count below from dividing by zero.
    if (mEntries.empty())
        return;
    const float height = mTree->UI_GetLocalRectF().height;
    const auto count = static_cast<float>(mEntries.size());
    // Takes the title rows and separators off the height, splits the rest evenly and rounds it.
    // With a height of 401, a row height of 20 and 2 categories: (401 - 2 * 22) / 2 + 0.5 = 179,
    // so each item tree gets 179. A share below kMinimumItemTreeHeight is raised to it, and the
    // rows may then need more than the tree's height.
    const float shared = std::trunc((height - count * (mTree->GetRowHeight() + kRowSeparators)) / count + 0.5f);
    const float customHeight = std::max(kMinimumItemTreeHeight, shared);
    for (Entry& entry : mEntries) {
        if (!entry.controller || !entry.row)
            continue;
        // Each change of a row's custom area lays out all rows: only where it changes.
        if (!entry.row->HasCustomChild() || entry.customHeight != customHeight) {
            mTree->SetRowHasCustomChild(entry.row, /*has=*/true, customHeight);
            entry.customHeight = customHeight;
        }
        if (const ui::UI_SubViewPtr child = entry.row->GetCustomChild()) {
            // The frame is taken in the parent's coordinates because it is written back as a
            // position there; just the height changes.
            RectF frame = child->UI_GetLocalRectF(/*inParent=*/true);
            frame.height = customHeight;
            child->UI_SetLocalRectF(frame);
            // The tree makes the custom area and the cells in one step, so the summary controls exist by now; a row
            // whose visibility has not been reported yet gets its size when it attaches.
            if (entry.controller->GetSummaryBar())
                entry.controller->UpdateSize({0, 0, frame.width, frame.height});
        }
    }
    // New rows were appended without layout, and the sort lays them out.
    mTree->SortTree();
}

// Draws text in the title column alone. The summary column, like a row that is not indexed, gets
// an empty string, because its content is made of controls placed in the cell.
void ProgressCategoryContainerViewController::OnDrawCellOfRow(limner::Limner* limner, const RowPtr& row,
                                                              unsigned long column, const RectF& cell)
{
    UTF16String text;
    if (column == kTitleColumn) {
        if (const auto found = mByRow.find(row.get()); found != mByRow.end())
            text = found->second->category->GetTitle();
    }
    UI_MultiColumnTree::DrawCellString(limner, mTree->UI_GetCurrentTheme(), cell, text, kProgressCellText, {});
}

// Fills a row's cell and custom area when the row comes into view. A report that the row was
// hidden, or one for a row no longer indexed, does nothing.
void ProgressCategoryContainerViewController::OnRowVisibilityChanged(const RowPtr& row)
{
    if (!mTree->IsRowVisible(row))
        return;
    const auto found = mByRow.find(row.get());
    if (found == mByRow.end())
        return;
    const Entry& entry = *found->second;
    if (!entry.category || !entry.controller)
        return;
    // This copy keeps the controller alive through the calls below, even if the entry should go
    // meanwhile.
    const ProgressCategoryViewControllerPtr controller = entry.controller;
    if (mTree->GetNumberOfColumns() >= kColumnCount) {
        const ui::UI_SubViewPtr cell = row->GetCellView(kSummaryColumn);
        // The summary controls come first, so that they exist when AttachProgressItemTree ends by
        // refreshing the summary with the items it has just added.
        controller->AttachProgressStatusControls(cell);
        if (cell)
            cell->UI_SetLayoutsChildren(true);
    }
    if (row->HasCustomChild()) {
        if (const ui::UI_SubViewPtr child = row->GetCustomChild())
            controller->AttachProgressItemTree(child, entry.category);
    }
}

// A notification on another thread is dropped, not queued. The same holds for the three handlers
// below.
void ProgressCategoryContainerViewController::OnProgressCategoryAdded(const ProgressCategoryPtr& category)
{
    if (!CurrentThreadIsMainThread())
        return;
    AttachProgressCategory(category);
    RecalcLayoutTree();
}

void ProgressCategoryContainerViewController::OnProgressCategoryRemoved(const ProgressCategoryPtr& category)
{
    if (!CurrentThreadIsMainThread())
        return;
    const auto found = mByCategory.find(category.get());
    if (found == mByCategory.end())
        return;
    const Entries::iterator entry = found->second;
    const Entry removed = *entry; // the row's views go with the row; keep the controller until then
    // Both map entries go before the list element, because erasing that invalidates the iterator
    // through which the row is read. With the maps already cleared, a callback made during
    // RemoveRow finds no entry for the row.
    mByRow.erase(entry->row.get());
    mByCategory.erase(found);
    mEntries.erase(entry);
    mTree->RemoveRow(removed.row, /*topLevelOnly=*/true, /*noLayout=*/false);
    // The remaining rows take over the freed height; after the last removal the info view goes
    // back to its text mode.
    RecalcLayoutTree();
}

// Passes the item on to its category's controller; an item of a category without a row is ignored.
void ProgressCategoryContainerViewController::OnProgressItemAdded(const ProgressCategoryPtr& category,
                                                                  const ProgressItemPtr& item)
{
    if (!CurrentThreadIsMainThread())
        return;
    if (const ProgressCategoryViewControllerPtr controller = GetControllerOfCategory(category))
        controller->OnProgressItemAdded(item);
}

void ProgressCategoryContainerViewController::OnProgressItemRemoved(const ProgressCategoryPtr& category,
                                                                    const ProgressItemPtr& item)
{
    if (!CurrentThreadIsMainThread())
        return;
    if (const ProgressCategoryViewControllerPtr controller = GetControllerOfCategory(category))
        controller->OnProgressItemRemoved(item);
}

// Static, so that a listener needs no live object. The locked pointer keeps the controller alive
// for the whole call, and an expired one makes the call do nothing.
void ProgressCategoryContainerViewController::WeakRefToStrongRef_OnProgressCategoryAdded(
    const WeakPtr& weak, const ProgressCategoryPtr& category)
{
    if (const auto self = weak.lock())
        self->OnProgressCategoryAdded(category);
}

void ProgressCategoryContainerViewController::WeakRefToStrongRef_OnProgressCategoryRemoved(
    const WeakPtr& weak, const ProgressCategoryPtr& category)
{
    if (const auto self = weak.lock())
        self->OnProgressCategoryRemoved(category);
}

void ProgressCategoryContainerViewController::WeakRefToStrongRef_OnProgressItemAdded(
    const WeakPtr& weak, const ProgressCategoryPtr& category, const ProgressItemPtr& item)
{
    if (const auto self = weak.lock())
        self->OnProgressItemAdded(category, item);
}

void ProgressCategoryContainerViewController::WeakRefToStrongRef_OnProgressItemRemoved(
    const WeakPtr& weak, const ProgressCategoryPtr& category, const ProgressItemPtr& item)
{
    if (const auto self = weak.lock())
        self->OnProgressItemRemoved(category, item);
}

} // namespace qelui::utility
