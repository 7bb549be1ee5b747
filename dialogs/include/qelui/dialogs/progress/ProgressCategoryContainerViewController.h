#pragma once

#include <qelui/dialogs/progress/ProgressCategoryContainer.h>
#include <qelui/dialogs/progress/ProgressCategoryViewController.h>

namespace qelui::utility {

/// Paints a background and either its children or, while told to and given one, a message on a pill.
class QELUI_API InfoTextView : public ui::UI_SubView {
public:
    /// `text` is the message; empty shows the children always.
    explicit InfoTextView(const UTF16String& text) : mText(text) {}
    ~InfoTextView() override;

    /// The message given at construction.
    const UTF16String& GetText() const { return mText; }
    /// Whether the message is painted in place of the children; on by default.
    bool GetShowText() const { return mShowText; }
    /// Takes effect at the next paint; the caller invalidates the view.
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
    /// A row of the category tree.
    using RowPtr = controls::UI_MultiColumnTreeRowPtr;

    /// The height of a category's row, in pixels.
    static constexpr float kRowHeight = 24;
    /// The width of the title column, in pixels.
    static constexpr float kTitleColumnWidth = 176;
    /// The least height of a category's item tree.
    static constexpr float kMinimumItemTreeHeight = 138;

    /// @param supplier for fonts and pictures; not owned, not null
    /// @param infoText shown while there is no category; empty for none.
    ProgressCategoryContainerViewController(const limner::SupplierInterface* supplier, const UTF16String& infoText);
    /// A copy shares the views and lists the same categories; the tree and the container keep calling the original.
    ProgressCategoryContainerViewController(const ProgressCategoryContainerViewController& other);
    /// The same sharing as the copy constructor; the earlier views are dropped.
    ProgressCategoryContainerViewController& operator=(const ProgressCategoryContainerViewController& other);
    ~ProgressCategoryContainerViewController();

    /// Puts the views into the parent, a row for each category (unless there is an info text), and starts listening.
    /// Nothing for a null parent.
    void AttachProgressCategoryContainerTree(const ui::UI_NodePtr& parent);
    /// For the parent's new rectangle, at the origin.
    void UpdateSize(const RectF& rect);

    /// Null before AttachProgressCategoryContainerTree.
    const boost::intrusive_ptr<InfoTextView>& GetInfoView() const { return mInfoView; }
    /// The tree of categories; null before AttachProgressCategoryContainerTree.
    const controls::UI_MultiColumnTreePtr& GetTree() const { return mTree; }
    /// The categories that have a row.
    std::size_t GetCategoryCount() const { return mEntries.size(); }
    /// Null for a category without a row.
    ProgressCategoryViewControllerPtr GetControllerOfCategory(const ProgressCategoryPtr& category) const;
    /// Null for a category without a row.
    RowPtr GetRowOfCategory(const ProgressCategoryPtr& category) const;

protected:
    /// Appends a row and a controller for the category; nothing for null or a category that has a row.
    void AttachProgressCategory(const ProgressCategoryPtr& category);
    /// Shares the height among the item trees, never less than 138 each, and sorts.
    void RecalcLayoutTree();
    /// Paints a row's category title in the title column, and nothing in the others.
    void OnDrawCellOfRow(limner::Limner* limner, const RowPtr& row, unsigned long column, const RectF& cell);
    /// Gives a row that came into view its category's summary in the summary cell and its item tree in the custom
    /// area.
    void OnRowVisibilityChanged(const RowPtr& row);
    /// A row for the new category, and the layout again. The four On handlers act on the main thread only.
    void OnProgressCategoryAdded(const ProgressCategoryPtr& category);
    /// Removes the category's row with its views, and lays the tree out again; nothing for an unknown category.
    void OnProgressCategoryRemoved(const ProgressCategoryPtr& category);
    /// Passes the item on to its category's controller.
    void OnProgressItemAdded(const ProgressCategoryPtr& category, const ProgressItemPtr& item);
    /// Passes the removal on to its category's controller.
    void OnProgressItemRemoved(const ProgressCategoryPtr& category, const ProgressItemPtr& item);

    /// How the container's listeners and the tree's callbacks hold the controller.
    using WeakPtr = boost::weak_ptr<ProgressCategoryContainerViewController>;
    /// The listener bodies: each calls its On handler when the controller still lives, and does nothing otherwise.
    static void WeakRefToStrongRef_OnProgressCategoryAdded(const WeakPtr& weak, const ProgressCategoryPtr& category);
    /// See WeakRefToStrongRef_OnProgressCategoryAdded.
    static void WeakRefToStrongRef_OnProgressCategoryRemoved(const WeakPtr& weak, const ProgressCategoryPtr& category);
    /// See WeakRefToStrongRef_OnProgressCategoryAdded.
    static void WeakRefToStrongRef_OnProgressItemAdded(const WeakPtr& weak, const ProgressCategoryPtr& category,
                                                       const ProgressItemPtr& item);
    /// See WeakRefToStrongRef_OnProgressCategoryAdded.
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
