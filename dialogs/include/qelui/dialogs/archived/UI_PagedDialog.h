#pragma once

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/dialogs/archived/UI_ArchivedDialog.h>
#include <qelui/dialogs/archived/UI_PageBase.h>

#include <vector>

namespace qelui::dialogs {

/// A modal dialog of pages, as for preferences: the page names in a list on the left, the active page on the right,
/// OK and Cancel at the bottom right. Its layout is the library's archive "UI_PagedDialog" unless the host names
/// another, which must hold the same four nodes.
///
/// \code
/// const auto* supplier = UI_NodeManager::GetConst()->GetOSDrawSupplier(); // the supplier that nodes draw with
/// const auto dialog = MakeRef<UI_PagedDialog>(supplier, L"Preferences", owner);
/// dialog->AddPage(general);
/// dialog->AddPage(advanced);
/// dialog->UpdateDialogSizes();
/// dialog->SetActivePage(general);
/// dialog->RunModalAndProcessResponse(/*focusPageList=*/true);   // then every page hears OK or Cancel
/// \endcode
class QELUI_API UI_PagedDialog : public ui::UI_ArchivedDialog {
public:
    /// The library's archive that the dialog is built from unless the host names another.
    static constexpr char kArchiveName[] = "UI_PagedDialog";

    /// Uses `resources` and `archiveName` when both are given, else the library's archive. Raises the resource
    /// manager's error for a missing archive and kInvalidTypeConversionKey for a named node that is missing or of
    /// another class.
    UI_PagedDialog(const limner::SupplierInterface* supplier, const UTF16String& title, ui::UI_Node* parent,
                   const utility::ResourceManager* resources = nullptr, const StdString* archiveName = nullptr);
    /// The same, owned by a native window; null for a dialog without owner.
    UI_PagedDialog(const limner::SupplierInterface* supplier, const UTF16String& title, HWND parent,
                   const utility::ResourceManager* resources = nullptr, const StdString* archiveName = nullptr);
    ~UI_PagedDialog() override;

    /// Appends the page and its name to the list, and hides its tree. Raises the contract error, and changes
    /// nothing, for a null page or one without a tree.
    void AddPage(UI_PageBasePtr page);
    /// Widens the list to the longest name, sizes the window to the largest page and puts every page's tree into the
    /// page area. Called once the pages are added.
    void UpdateDialogSizes();
    /// Hides the active page and shows this one; nothing for null or the active page.
    void SetActivePage(UI_PageBasePtr page);
    /// Activates the first page of that id and selects its row; nothing for an unknown id.
    void SetActivePage(unsigned long pageID);
    /// 0 while no page is active.
    unsigned long GetActivePageID() const { return mActivePage ? mActivePage->GetPageID() : 0; }

    /// Runs the dialog, then tells every page, in the order added, whether it was accepted.
    void RunModalAndProcessResponse(bool focusPageList);

    /// The list of page names, one row a page in the order added.
    controls::UI_ListBoxPtr GetPageList() const { return mPageList; }
    /// The view that holds the active page's tree.
    ui::UI_SubViewPtr GetPageArea() const { return mPageArea; }
    /// Closes the dialog with OK, as Return does while the button is enabled.
    controls::UI_TextButtonPtr GetOKButton() const { return mOKButton; }
    /// Closes the dialog with Cancel, as Escape and the close box do.
    controls::UI_TextButtonPtr GetCancelButton() const { return mCancelButton; }

private:
    void Initialize();
    void OnPageListItemSelected();

    controls::UI_TextButtonPtr mOKButton;
    controls::UI_TextButtonPtr mCancelButton;
    controls::UI_ListBoxPtr mPageList;
    ui::UI_SubViewPtr mPageArea;
    std::vector<UI_PageBasePtr> mPages;
    UI_PageBasePtr mActivePage;
};

using UI_PagedDialogPtr = boost::intrusive_ptr<UI_PagedDialog>;

} // namespace qelui::dialogs
