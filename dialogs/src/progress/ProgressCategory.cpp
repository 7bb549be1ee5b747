#include <qelui/dialogs/progress/ProgressCategory.h>
#include <qelui/dialogs/progress/ProgressCategoryContainer.h>

#include <qelui/core/threads/MainThread.h>

#include <algorithm>

namespace qelui::utility {

using qelcore::threads::AsyncCallFromMainThread;

namespace {

void PostItemAdded(ProgressCategoryPtr category, ProgressItemPtr item)
{
    AsyncCallFromMainThread([category = std::move(category), item = std::move(item)] {
        ProgressCategoryContainer::NotifyProgressItemAdded(category, item);
    });
}

void PostItemRemoved(ProgressCategoryPtr category, ProgressItemPtr item)
{
    AsyncCallFromMainThread([category = std::move(category), item = std::move(item)] {
        ProgressCategoryContainer::NotifyProgressItemRemoved(category, item);
    });
}

} // namespace

ProgressCategory::ProgressCategory(const StdString& title) : mTitle(UTF8to16(title)) {}

ProgressCategory::ProgressCategory(const UTF16String& title) : mTitle(title) {}

ProgressCategory::~ProgressCategory() = default;

ProgressItemPtr ProgressCategory::CreateProgressItem(const StdString& title)
{
    auto item = MakeRef<ProgressItem>(title);
    // Posted under the lock, so that the notices of two threads reach the main thread in the order of their changes.
    const Lock lock(mMutex);
    mItems.push_back(item);
    PostItemAdded(this, item);
    return item;
}

ProgressItemPtr ProgressCategory::CreateProgressItem(const UTF16String& title)
{
    return CreateProgressItem(UTF16to8(title));
}

void ProgressCategory::RemoveProgressItem(const ProgressItemPtr& item)
{
    const Lock lock(mMutex);
    const auto found = std::find(mItems.begin(), mItems.end(), item);
    if (found == mItems.end())
        return;
    mItems.erase(found);
    PostItemRemoved(this, item);
}

bool ProgressCategory::HasProgressItem(const ProgressItemPtr& item) const
{
    const Lock lock(mMutex);
    return std::find(mItems.begin(), mItems.end(), item) != mItems.end();
}

ProgressItemList ProgressCategory::GetProgressItems() const
{
    const Lock lock(mMutex);
    return mItems;
}

bool ProgressCategory::HasDoneJobs() const
{
    const Lock lock(mMutex);
    return std::any_of(mItems.begin(), mItems.end(),
                       [](const ProgressItemPtr& item) { return item->IsCompleteForSweep(); });
}

void ProgressCategory::RemoveDoneJobs()
{
    const ProgressCategoryPtr self(this);
    const Lock lock(mMutex);
    std::erase_if(mItems, [&](const ProgressItemPtr& item) {
        if (!item->IsCompleteForSweep())
            return false;
        PostItemRemoved(self, item);
        return true;
    });
}

} // namespace qelui::utility
