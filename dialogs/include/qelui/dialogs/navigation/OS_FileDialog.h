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
    /// The kind of the chosen entries: a full path of the file system.
    using File = qelcore::filesupport::File;

    /// Copies the settings and the files chosen last.
    OS_FileDialog(const OS_FileDialog&) = default;
    /// Copies the settings and the files chosen last.
    OS_FileDialog& operator=(const OS_FileDialog&) = default;
    ~OS_FileDialog() override;

    /// Every chosen file, in the order that the platform gives them.
    virtual std::vector<File> GetFiles() const { return mFiles; }
    /// The first chosen file, or an empty one when none was chosen.
    virtual File GetFile() const { return mFiles.empty() ? File() : mFiles.front(); }
    /// Zero-based: the type that the dialog opens with, and after an accepted run the type that the user ended with.
    virtual std::uint64_t GetSelectedFilterIndex() const { return mSelectedFilterIndex; }
    /// Zero-based, into the type list; takes effect at the next run.
    virtual void SetSelectedFilterIndex(std::uint64_t index) { mSelectedFilterIndex = index; }
    /// Replaces the type list, in the order that the dialog shows it; with an empty list the dialog offers no types.
    virtual void SetFileFilters(const FileDialogFilters& filters) { mFilters = filters; }
    /// The name that the name field starts with; it takes the selected type's default extension.
    virtual void SetDefaultFileName(const UTF16String& name) { mDefaultFileName = name; }

    /// The type list given at construction or to SetFileFilters.
    const FileDialogFilters& GetFilters() const { return mFilters; }

protected:
    OS_FileDialog() = default;
    /// @param parent gives the owner window; borrowed for the runs.
    /// @param filters the type list; see SetFileFilters.
    /// @param selectedIndex the zero-based type to open with.
    /// @param flags a combination of the kNav flags.
    OS_FileDialog(ui::UI_Node* parent, const FileDialogFilters& filters, std::uint64_t selectedIndex,
                  const NavigationFlags& flags);

    /// The frame of a run with the chosen files cleared first. `runVista` answers false when the common item dialog
    /// cannot be made, and `runClassic` then runs instead.
    void RunFileDialog(const std::function<bool(HWND owner)>& runVista,
                       const std::function<void(HWND owner)>& runClassic);
    /// Takes a platform type index, which counts from 1; 0 (no types) leaves the selected index as it is.
    void TakePlatformTypeIndex(std::uint64_t platformIndex);

    std::vector<File> mFiles;               ///< Cleared at the start of each run; filled by an accepted one.
    FileDialogFilters mFilters;             ///< See SetFileFilters.
    std::uint64_t mSelectedFilterIndex = 0; ///< Zero-based; see GetSelectedFilterIndex.
    UTF16String mDefaultFileName;           ///< See SetDefaultFileName.
};

/// Chooses one existing file, or several with kNavAllowMultipleSelection.
class QELUI_API OS_FileOpenDialog : public OS_FileDialog {
public:
    OS_FileOpenDialog() = default;
    /// See OS_FileDialog for the arguments; the open dialog uses kNavAllowMultipleSelection, kNavDontAddToRecent
    /// and, in its classic form, kNavCenterOnOwner.
    OS_FileOpenDialog(ui::UI_Node* parent, const FileDialogFilters& filters, std::uint64_t selectedIndex,
                      const NavigationFlags& flags);
    /// Copies the settings and the files chosen last.
    OS_FileOpenDialog(const OS_FileOpenDialog&) = default;
    /// Copies the settings and the files chosen last.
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
    /// See OS_FileDialog for the arguments; `defaultFileName` is what the name field starts with. The save dialog uses
    /// kNavConfirmReplace, kNavKeepFileExtension and, in its classic form, kNavCenterOnOwner.
    OS_FileSaveAsDialog(ui::UI_Node* parent, const FileDialogFilters& filters, std::uint64_t selectedIndex,
                        const UTF16String& defaultFileName, const NavigationFlags& flags);
    /// Copies the settings and the file chosen last.
    OS_FileSaveAsDialog(const OS_FileSaveAsDialog&) = default;
    /// Copies the settings and the file chosen last.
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
