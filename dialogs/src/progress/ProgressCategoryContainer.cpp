#include <qelui/dialogs/progress/ProgressCategoryContainer.h>

#include <qelui/core/threads/MainThread.h>

#include <algorithm>

namespace qelui::utility {

using qelcore::threads::AsyncCallFromMainThread;
using qelcore::threads::CurrentThreadIsMainThread;

ProgressCategoryContainer& ProgressCategoryContainer::GetInstance()
{
    // Made once, whichever thread comes first; destroyed when the library unloads, where it may only drop references.
    static ProgressCategoryContainer sContainer;
    return sContainer;
}

ProgressCategoryContainer::~ProgressCategoryContainer() = default;

ProgressCategoryPtr ProgressCategoryContainer::GetOrCreateProgressCategory(const UTF16String& title)
{
    const Lock lock(mMutex);
    const auto found = std::find_if(mCategories.begin(), mCategories.end(),
                                    [&](const ProgressCategoryPtr& entry) { return entry->GetTitle() == title; });
    if (found != mCategories.end())
        return *found;
    auto category = MakeRef<ProgressCategory>(title);
    mCategories.push_back(category);
    // Posted under the lock, so that the notices of two threads reach the main thread in the order of their changes.
    AsyncCallFromMainThread([category] { NotifyProgressCategoryAdded(category); });
    return category;
}

ProgressCategoryPtr ProgressCategoryContainer::GetOrCreateProgressCategory(const StdString& title)
{
    return GetOrCreateProgressCategory(UTF8to16(title));
}

void ProgressCategoryContainer::RemoveProgressCategory(const ProgressCategoryPtr& category)
{
    const Lock lock(mMutex);
    const auto found = std::find(mCategories.begin(), mCategories.end(), category);
    if (found == mCategories.end())
        return;
    mCategories.erase(found);
    AsyncCallFromMainThread([category] { NotifyProgressCategoryRemoved(category); });
}

void ProgressCategoryContainer::RemoveProgressItem(const ProgressItemPtr& item)
{
    const Lock lock(mMutex);
    for (const ProgressCategoryPtr& category : mCategories) {
        if (category->HasProgressItem(item)) {
            category->RemoveProgressItem(item);
            return;
        }
    }
}

void ProgressCategoryContainer::RemoveDoneJobs()
{
    const Lock lock(mMutex);
    for (const ProgressCategoryPtr& category : mCategories)
        category->RemoveDoneJobs();
}

bool ProgressCategoryContainer::HasDoneJobs() const
{
    const Lock lock(mMutex);
    return std::any_of(mCategories.begin(), mCategories.end(),
                       [](const ProgressCategoryPtr& category) { return category->HasDoneJobs(); });
}

ProgressCategoryList ProgressCategoryContainer::GetProgressCategories() const
{
    const Lock lock(mMutex);
    return mCategories;
}

void ProgressCategoryContainer::SetContainerChangedNotificationFxn(const CategoryFunctionPtr& added,
                                                                   const CategoryFunctionPtr& removed)
{
    mCategoryAdded.Add(added);
    mCategoryRemoved.Add(removed);
}

void ProgressCategoryContainer::SetCategoryChangedNotificationFxn(const ItemFunctionPtr& added,
                                                                  const ItemFunctionPtr& removed)
{
    mItemAdded.Add(added);
    mItemRemoved.Add(removed);
}

void ProgressCategoryContainer::NotifyProgressCategoryAdded(const ProgressCategoryPtr& category)
{
    GetInstance().OnNotifyProgressCategoryAdded(category);
}

void ProgressCategoryContainer::NotifyProgressCategoryRemoved(const ProgressCategoryPtr& category)
{
    GetInstance().OnNotifyProgressCategoryRemoved(category);
}

void ProgressCategoryContainer::NotifyProgressItemAdded(const ProgressCategoryPtr& category,
                                                        const ProgressItemPtr& item)
{
    GetInstance().OnNotifyProgressItemAdded(category, item);
}

void ProgressCategoryContainer::NotifyProgressItemRemoved(const ProgressCategoryPtr& category,
                                                          const ProgressItemPtr& item)
{
    GetInstance().OnNotifyProgressItemRemoved(category, item);
}

void ProgressCategoryContainer::OnNotifyProgressCategoryAdded(const ProgressCategoryPtr& category)
{
    if (CurrentThreadIsMainThread())
        mCategoryAdded.CallEach(category);
}

void ProgressCategoryContainer::OnNotifyProgressCategoryRemoved(const ProgressCategoryPtr& category)
{
    if (CurrentThreadIsMainThread())
        mCategoryRemoved.CallEach(category);
}

void ProgressCategoryContainer::OnNotifyProgressItemAdded(const ProgressCategoryPtr& category,
                                                          const ProgressItemPtr& item)
{
    if (CurrentThreadIsMainThread())
        mItemAdded.CallEach(category, item);
}

void ProgressCategoryContainer::OnNotifyProgressItemRemoved(const ProgressCategoryPtr& category,
                                                            const ProgressItemPtr& item)
{
    if (CurrentThreadIsMainThread())
        mItemRemoved.CallEach(category, item);
}

} // namespace qelui::utility
