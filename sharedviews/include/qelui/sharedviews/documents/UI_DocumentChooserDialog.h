#pragma once

#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/sharedviews/about/QELAboutDlog.h>
#include <qelui/sharedviews/documents/UI_DocumentChooserItem.h>

#include <map>
#include <vector>

namespace qelui::dialogs {

class UI_DocumentChooserDialog;

/// The document chooser's list: a one-column tree that offers its keys to the chooser first.
class QELUI_API UI_DocumentTree : public controls::UI_MultiColumnTree {
public:
    /// @param owner holds the tree, and so outlives it.
    UI_DocumentTree(unsigned long columnCount, float rowHeight, UI_DocumentChooserDialog* owner);
    ~UI_DocumentTree() override;

    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;

private:
    UI_DocumentChooserDialog* mOwner;
};

using UI_DocumentTreePtr = boost::intrusive_ptr<UI_DocumentTree>;

/// The switcher shown while the user holds Control and presses Tab to move between open documents: a frameless
/// picture with the list of documents over it. Tab walks down, Shift+Tab up, both wrapping; releasing Control accepts
/// the selected document, a click on a row accepts that row, and losing activation, Escape or the close box cancel.
/// Neither Return nor a click beside the list ends it.
///
///     UI_DocumentChooserDialog chooser(&resources, L"ChooserFace", {}, {12, 40, 240, 160}, documents, supplier,
///                                      window, {});
///     chooser.RunModal();
///     if (chooser.GetDialogViewContainer()->GetResponse() == UI_Dialog::Response::Ok)
///         Activate(chooser.GetSelectedItem());
class QELUI_API UI_DocumentChooserDialog : public sharedui::QELAboutDlog {
public:
    static constexpr float kRowHeight = 20;
    /// The list's width that its one column leaves free.
    static constexpr float kColumnInset = 25;
    static constexpr float kNameFontSize = 11;
    /// From the row's bottom edge to the name's baseline.
    static constexpr float kNameBaselineFromBottom = 6;
    static constexpr float kBackgroundAlpha = 0.25f;

    /// Raises as QELAboutDlog does for the face. With no documents only the face shows.
    /// @param listRect the list's place on the face, less the content offset.
    /// @param documents in the order the list shows them; the first is selected.
    UI_DocumentChooserDialog(const utility::ResourceManager* resources, const UTF16String& imageName,
                             PointF contentOffset, const RectF& listRect,
                             const std::vector<UI_DocumentChooserItemPtr>& documents,
                             const limner::SupplierInterface* supplier, ui::UI_Node* parent,
                             const NodeFactory& factory);
    ~UI_DocumentChooserDialog() override;

    /// The item of the selected row; null without a list or a selection.
    UI_DocumentChooserItemPtr GetSelectedItem() const;
    /// Null when there are no documents.
    const UI_DocumentTreePtr& GetTree() const { return mTree; }

    /// Always false: a click beside the list does not close the chooser.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    void OnReturnKey() override {}
    void ActivationChanged(WindowActivation activation) override;

private:
    using RowMap = std::map<controls::UI_MultiColumnTree::RowPtr, UI_DocumentChooserItemPtr>;

    UI_DocumentChooserItemPtr ItemForRow(const controls::UI_MultiColumnTree::RowPtr& row) const;
    controls::UI_MultiColumnTree::RowPtr FirstSelectedRow() const;
    /// Moves the selection one row, wrapping, without notification.
    void StepSelection(bool backwards);
    void DrawBackground(limner::Limner* limner, const RectF& rect) const;
    void DrawCell(limner::Limner* limner, const controls::UI_MultiColumnTree::RowPtr& row, const RectF& cell) const;

    UI_DocumentTreePtr mTree;
    RowMap mRows;
};

using UI_DocumentChooserDialogPtr = boost::intrusive_ptr<UI_DocumentChooserDialog>;

} // namespace qelui::dialogs
