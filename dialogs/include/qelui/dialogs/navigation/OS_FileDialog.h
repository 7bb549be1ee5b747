#pragma once

#include <qelui/dialogs/navigation/OS_NavigationDialog.h>

#include <cstdint>
#include <vector>

namespace qelui::dialogs {

using FileDialogFilters = std::vector<FileDialogFilterInfo>;

/// What the choosers of files share: a type list, the type selected at first and at the end, a default name and the
/// chosen files.
///
///     OS_FileOpenDialog dialog(owner, {{L"Tables (*.csv)", L"csv", L"csv"}}, 0, kNavAllowMultipleSelection);
///     dialog.RunModal();
///     if (dialog.GetResponse() == OS_NavigationDialog::kResponseOK)
///         for (const File& file : dialog.GetFiles())
class QELUI_API OS_FileDialog : public OS_NavigationDialog {
public:
    using File = qelcore::filesupport::File;

    OS_FileDialog(const OS_FileDialog&) = default;
    OS_FileDialog& operator=(const OS_FileDialog&) = default;
    ~OS_FileDialog() override;

    /// Every chosen file, in the order that the platform gives them.
    virtual std::vector<File> GetFiles() const { return mFiles; }
    /// The first chosen file, or an empty one when none was chosen.
    virtual File GetFile() const { return mFiles.empty() ? File() : mFiles.front(); }
    /// Zero-based: the type that the dialog opens with, and after an accepted run the type that the user ended with.
    virtual std::uint64_t GetSelectedFilterIndex() const { return mSelectedFilterIndex; }
    virtual void SetSelectedFilterIndex(std::uint64_t index) { mSelectedFilterIndex = index; }
    virtual void SetFileFilters(const FileDialogFilters& filters) { mFilters = filters; }
    /// The name that the name field starts with; it takes the selected type's default extension.
    virtual void SetDefaultFileName(const UTF16String& name) { mDefaultFileName = name; }

    const FileDialogFilters& GetFilters() const { return mFilters; }

protected:
    OS_FileDialog() = default;
    OS_FileDialog(ui::UI_Node* parent, const FileDialogFilters& filters, std::uint64_t selectedIndex,
                  const NavigationFlags& flags);

    /// The frame of a run with the chosen files cleared first. `runVista` answers false when the common item dialog
    /// cannot be made, and `runClassic` then runs instead.
    void RunFileDialog(const std::function<bool(HWND owner)>& runVista,
                       const std::function<void(HWND owner)>& runClassic);
    /// Takes a platform type index, which counts from 1; 0 (no types) leaves the selected index as it is.
    void TakePlatformTypeIndex(std::uint64_t platformIndex);

    std::vector<File> mFiles;
    FileDialogFilters mFilters;
    std::uint64_t mSelectedFilterIndex = 0;
    UTF16String mDefaultFileName;
};

/// Chooses one existing file, or several with kNavAllowMultipleSelection.
class QELUI_API OS_FileOpenDialog : public OS_FileDialog {
public:
    OS_FileOpenDialog() = default;
    OS_FileOpenDialog(ui::UI_Node* parent, const FileDialogFilters& filters, std::uint64_t selectedIndex,
                      const NavigationFlags& flags);
    OS_FileOpenDialog(const OS_FileOpenDialog&) = default;
    OS_FileOpenDialog& operator=(const OS_FileOpenDialog&) = default;
    ~OS_FileOpenDialog() override;

    /// The common item dialog, or the classic one where that cannot be made.
    void RunModal() override;

private:
    /// False only when the dialog object cannot be made.
    bool RunModal_Vista(HWND owner);
    void RunModal_XP(HWND owner);
};

/// Chooses a name to save to. The chosen name ends in the selected type's default extension; with kNavConfirmReplace
/// the user is asked before an existing file is replaced.
class QELUI_API OS_FileSaveAsDialog : public OS_FileDialog {
public:
    OS_FileSaveAsDialog() = default;
    OS_FileSaveAsDialog(ui::UI_Node* parent, const FileDialogFilters& filters, std::uint64_t selectedIndex,
                        const UTF16String& defaultFileName, const NavigationFlags& flags);
    OS_FileSaveAsDialog(const OS_FileSaveAsDialog&) = default;
    OS_FileSaveAsDialog& operator=(const OS_FileSaveAsDialog&) = default;
    ~OS_FileSaveAsDialog() override;

    /// The common item dialog, or the classic one where that cannot be made.
    void RunModal() override;

private:
    /// False only when the dialog object cannot be made.
    bool RunModal_Vista(HWND owner);
    void RunModal_XP(HWND owner);
};

} // namespace qelui::dialogs
