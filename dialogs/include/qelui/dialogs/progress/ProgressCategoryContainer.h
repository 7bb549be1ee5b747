#pragma once

#include <qelui/core/threads/Mutex.h>
#include <qelui/dialogs/progress/ProgressCategory.h>

namespace qelui::utility {

using ProgressCategoryList = std::vector<ProgressCategoryPtr>;

/// All progress categories of the process, in the order of their creation. Any thread may reach it and call the
/// operations that change or read the categories. Its listeners are registered and called on the main thread only:
/// the model posts every addition and removal there, and a listener added later hears nothing of what came before.
///
/// Locks are always taken container, category, item, and nothing outside the model is called while one is held but
/// the main thread's call queue, which calls nothing back. Each addition and removal is posted under the lock that it
/// changed, so that its notice reaches the main thread in the order of the changes, whichever threads made them.
class QELUI_API ProgressCategoryContainer {
public:
    /// Told of a category that was added or removed; called on the main thread.
    using CategoryFunctionPtr = boost::shared_ptr<boost::function<void(const ProgressCategoryPtr& category)>>;
    /// Told of an item that was added to or removed from its category; called on the main thread.
    using ItemFunctionPtr =
        boost::shared_ptr<boost::function<void(const ProgressCategoryPtr& category, const ProgressItemPtr& item)>>;

    /// The one container, made by the first call from whichever thread. It lives until the library unloads, and then
    /// only drops its references.
    static ProgressCategoryContainer& GetInstance();

    ~ProgressCategoryContainer();
    ProgressCategoryContainer(const ProgressCategoryContainer&) = delete;
    ProgressCategoryContainer& operator=(const ProgressCategoryContainer&) = delete;

    /// The first category of exactly this title, or a new one at the end.
    ProgressCategoryPtr GetOrCreateProgressCategory(const UTF16String& title);
    /// @param title UTF-8
    ProgressCategoryPtr GetOrCreateProgressCategory(const StdString& title);
    /// Tells nothing of the category's items, which live on while others hold them.
    void RemoveProgressCategory(const ProgressCategoryPtr& category);
    /// From the first category that holds it.
    void RemoveProgressItem(const ProgressItemPtr& item);
    /// Removes the complete items of every category, posting a removal for each.
    void RemoveDoneJobs();
    /// Some item of some category is complete.
    bool HasDoneJobs() const;
    /// A copy.
    ProgressCategoryList GetProgressCategories() const;

    /// Main thread only. Each call adds a listener to each list.
    void SetContainerChangedNotificationFxn(const CategoryFunctionPtr& added, const CategoryFunctionPtr& removed);
    /// Main thread only. Each call adds a listener to each list.
    void SetCategoryChangedNotificationFxn(const ItemFunctionPtr& added, const ItemFunctionPtr& removed);

    /// What the model posts to the main thread about items; elsewhere they do nothing.
    static void NotifyProgressItemAdded(const ProgressCategoryPtr& category, const ProgressItemPtr& item);
    /// The removal counterpart of NotifyProgressItemAdded.
    static void NotifyProgressItemRemoved(const ProgressCategoryPtr& category, const ProgressItemPtr& item);

private:
    using Lock = std::lock_guard<qelcore::threads::RecursiveMutex>;

    ProgressCategoryContainer() = default;

    static void NotifyProgressCategoryAdded(const ProgressCategoryPtr& category);
    static void NotifyProgressCategoryRemoved(const ProgressCategoryPtr& category);
    void OnNotifyProgressCategoryAdded(const ProgressCategoryPtr& category);
    void OnNotifyProgressCategoryRemoved(const ProgressCategoryPtr& category);
    void OnNotifyProgressItemAdded(const ProgressCategoryPtr& category, const ProgressItemPtr& item);
    void OnNotifyProgressItemRemoved(const ProgressCategoryPtr& category, const ProgressItemPtr& item);

    mutable qelcore::threads::RecursiveMutex mMutex;
    ProgressCategoryList mCategories;
    SharedFunctions<void(const ProgressCategoryPtr&)> mCategoryAdded;
    SharedFunctions<void(const ProgressCategoryPtr&)> mCategoryRemoved;
    SharedFunctions<void(const ProgressCategoryPtr&, const ProgressItemPtr&)> mItemAdded;
    SharedFunctions<void(const ProgressCategoryPtr&, const ProgressItemPtr&)> mItemRemoved;
};

} // namespace qelui::utility
