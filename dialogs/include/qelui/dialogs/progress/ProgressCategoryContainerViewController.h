#pragma once

#include <qelui/dialogs/progress/ProgressCategoryContainer.h>
#include <qelui/dialogs/progress/ProgressCategoryViewController.h>

namespace qelui::utility {

/// Paints a background and either its children or, while told to and given one, a message on a pill.
class QELUI_API InfoTextView : public ui::UI_SubView {
public:
    explicit InfoTextView(const UTF16String& text) : mText(text) {}
    ~InfoTextView() override;

    const UTF16String& GetText() const { return mText; }
    bool GetShowText() const { return mShowText; }
    void SetShowText(bool show) { mShowText = show; }

    void UI_Draw(limner::Limner* limner) const override;

protected:
    void UI_SizeChanged(const RectF& bounds) override { UI_SubView::UI_SizeChanged(bounds); }

private:
    UTF16String mText;
    bool mShowText = true;
};

/// The view of all background jobs: each category of the process's ProgressCategoryContainer as a row of a tree, with
/// its title and its summary strip, and under the row, in the row's custom area, the category's own item tree. It
/// follows the container's notifications. Given an info text, it shows that text while there is no category, in place
/// of the tree.
///
/// Owned through a shared pointer by the host, which attaches it to a parent once and resizes it; its listeners and
/// tree callbacks hold it weakly and do nothing once it is gone, while its views stay where they are. Main thread only.
class QELUI_API ProgressCategoryContainerViewController
    : public boost::enable_shared_from_this<ProgressCategoryContainerViewController> {
public:
    using RowPtr = controls::UI_MultiColumnTreeRowPtr;

    static constexpr float kRowHeight = 24;
    static constexpr float kTitleColumnWidth = 176;
    /// The least height of a category's item tree.
    static constexpr float kMinimumItemTreeHeight = 138;

    /// @param supplier for fonts and pictures; not owned, not null
    ProgressCategoryContainerViewController(const limner::SupplierInterface* supplier, const UTF16String& infoText);
    /// A copy shares the views and lists the same categories; the tree and the container keep calling the original.
    ProgressCategoryContainerViewController(const ProgressCategoryContainerViewController& other);
    ProgressCategoryContainerViewController& operator=(const ProgressCategoryContainerViewController& other);
    ~ProgressCategoryContainerViewController();

    /// Puts the views into the parent, a row for each category (unless there is an info text), and starts listening.
    /// Nothing for a null parent.
    void AttachProgressCategoryContainerTree(const ui::UI_NodePtr& parent);
    /// For the parent's new rectangle, at the origin.
    void UpdateSize(const RectF& rect);

    const boost::intrusive_ptr<InfoTextView>& GetInfoView() const { return mInfoView; }
    const controls::UI_MultiColumnTreePtr& GetTree() const { return mTree; }
    std::size_t GetCategoryCount() const { return mEntries.size(); }
    /// Null for a category without a row.
    ProgressCategoryViewControllerPtr GetControllerOfCategory(const ProgressCategoryPtr& category) const;
    RowPtr GetRowOfCategory(const ProgressCategoryPtr& category) const;

protected:
    void AttachProgressCategory(const ProgressCategoryPtr& category);
    /// Shares the height among the item trees, never less than 138 each, and sorts.
    void RecalcLayoutTree();
    void OnDrawCellOfRow(limner::Limner* limner, const RowPtr& row, unsigned long column, const RectF& cell);
    void OnRowVisibilityChanged(const RowPtr& row);
    void OnProgressCategoryAdded(const ProgressCategoryPtr& category);
    void OnProgressCategoryRemoved(const ProgressCategoryPtr& category);
    void OnProgressItemAdded(const ProgressCategoryPtr& category, const ProgressItemPtr& item);
    void OnProgressItemRemoved(const ProgressCategoryPtr& category, const ProgressItemPtr& item);

    using WeakPtr = boost::weak_ptr<ProgressCategoryContainerViewController>;
    static void WeakRefToStrongRef_OnProgressCategoryAdded(const WeakPtr& weak, const ProgressCategoryPtr& category);
    static void WeakRefToStrongRef_OnProgressCategoryRemoved(const WeakPtr& weak, const ProgressCategoryPtr& category);
    static void WeakRefToStrongRef_OnProgressItemAdded(const WeakPtr& weak, const ProgressCategoryPtr& category,
                                                       const ProgressItemPtr& item);
    static void WeakRefToStrongRef_OnProgressItemRemoved(const WeakPtr& weak, const ProgressCategoryPtr& category,
                                                         const ProgressItemPtr& item);

private:
    struct Entry {
        RowPtr row;
        ProgressCategoryViewControllerPtr controller;
        ProgressCategoryPtr category;
        /// The custom height last given to the row; 0 before.
        float customHeight = 0;
    };
    using Entries = std::list<Entry>;

    void InstallTreeCallbacks();
    void Reindex();

    Entries mEntries;
    std::unordered_map<const controls::UI_MultiColumnTreeRow*, Entries::iterator> mByRow;
    std::unordered_map<const ProgressCategory*, Entries::iterator> mByCategory;
    boost::intrusive_ptr<InfoTextView> mInfoView;
    controls::UI_MultiColumnTreePtr mTree;
    const limner::SupplierInterface* mSupplier;
    UTF16String mInfoText;
    /// What it installed on the tree and the container; emptied when it dies.
    HeldFunctions mTreeCallbacks;
    HeldFunctions mListeners;
};

using ProgressCategoryContainerViewControllerPtr = boost::shared_ptr<ProgressCategoryContainerViewController>;

} // namespace qelui::utility
