#pragma once

#include <qelui/core/threads/Mutex.h>
#include <qelui/dialogs/progress/ProgressItem.h>

#include <vector>

namespace qelui::utility {

class ProgressCategory;
using ProgressCategoryPtr = boost::intrusive_ptr<ProgressCategory>;
using ProgressItemList = std::vector<ProgressItemPtr>;

/// A named group of progress items, in the order of their creation. Every operation is safe from any thread. Adding
/// and removing items posts the container's item notifications to the main thread.
class QELUI_API ProgressCategory : public RefCountedObject {
public:
    /// @param title UTF-8
    explicit ProgressCategory(const StdString& title);
    /// The title is the key by which the container finds the category; it never changes.
    explicit ProgressCategory(const UTF16String& title);
    ~ProgressCategory() override;
    ProgressCategory(const ProgressCategory&) = delete;
    ProgressCategory& operator=(const ProgressCategory&) = delete;

    /// The key by which the container finds the category.
    const UTF16String& GetTitle() const { return mTitle; }

    /// A new item at the end of the list.
    ProgressItemPtr CreateProgressItem(const StdString& title);
    /// The same with a UTF-16 title. Posts the item's addition to the main thread.
    ProgressItemPtr CreateProgressItem(const UTF16String& title);
    /// An item that the category does not hold changes nothing and posts nothing.
    void RemoveProgressItem(const ProgressItemPtr& item);
    /// Whether the category holds that very item.
    bool HasProgressItem(const ProgressItemPtr& item) const;
    /// A copy.
    ProgressItemList GetProgressItems() const;
    /// Some item is complete.
    bool HasDoneJobs() const;
    /// Removes the complete items, in one pass, posting a removal for each in list order.
    void RemoveDoneJobs();

private:
    using Lock = std::lock_guard<qelcore::threads::RecursiveMutex>;

    mutable qelcore::threads::RecursiveMutex mMutex;
    const UTF16String mTitle;
    ProgressItemList mItems;
};

} // namespace qelui::utility
