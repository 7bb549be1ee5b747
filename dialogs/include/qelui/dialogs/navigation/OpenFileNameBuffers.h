#pragma once

#include <qelui/dialogs/navigation/OS_FileDialog.h>

#include <commdlg.h>

#include <array>

namespace qelui::dialogs {

/// The record of one run of a classic file dialog and the buffers that it points at. It stays where it was made.
struct QELUI_API OpenFileNameBuffers {
    /// Characters of the name buffer, room for many names of an open dialog with multiple selection.
    static constexpr std::size_t kFileNameLength = 32767;
    /// Characters of the initial folder, with its ending null.
    static constexpr std::size_t kInitialDirectoryLength = 4096;
    /// Characters of the caption, with its ending null.
    static constexpr std::size_t kTitleLength = 1024;
    /// Characters of the default extension, with its ending null.
    static constexpr std::size_t kDefaultExtensionLength = 12;

    /// Buffers of the sizes above, filled with nulls, and a cleared record; PrepareOpenFileNameBuffers points the
    /// record at them.
    OpenFileNameBuffers();
    OpenFileNameBuffers(const OpenFileNameBuffers&) = delete;
    OpenFileNameBuffers& operator=(const OpenFileNameBuffers&) = delete;

    /// Points at the buffers below; handed to the platform's open or save call.
    OPENFILENAMEW record{};
    std::vector<wchar_t> fileName; ///< Receives the result.
    /// Receives the chosen file's name without its folder.
    std::vector<wchar_t> fileTitle;
    std::vector<wchar_t> filter; ///< Pairs of description and pattern, each ended by a null, and one more null.
    /// The folder that the dialog opens in, ended by a null; empty for the platform's choice.
    std::vector<wchar_t> initialDirectory;
    /// The caption, ended by a null; empty for the platform's own.
    std::array<wchar_t, kTitleLength> title{};
    /// Without a dot; follows the selected type in the save dialog.
    std::array<wchar_t, kDefaultExtensionLength> defaultExtension{};
};

/// What the hook procedures read through the record's custom data; lives on the run's stack.
struct FileDialogHookData {
    FileDialogFilters filters; ///< The type list of the run, for the type that the save dialog's name follows.
    unsigned long flags = 0;   ///< The kNav flags of the run.
    /// The save dialog's default extension buffer, which follows the selected type; null for the open dialog.
    wchar_t* defaultExtension = nullptr;
};

/// Fills the record for a run: the initial name with the selected type's default extension, the texts that fit their
/// buffers (one that does not is left out, not cut), the filter string, the default extension and the type index.
QELUI_API void PrepareOpenFileNameBuffers(const UTF16String& defaultName, const UTF16String& defaultDirectory,
                                          const UTF16String& windowTitle, const FileDialogFilters& filters,
                                          std::uint64_t selectedIndex, HWND owner, DWORD openFileNameFlags,
                                          OpenFileNameBuffers& buffers);

/// The chosen paths of an accepted open dialog: one full path, or a folder followed by the names chosen in it.
QELUI_API std::vector<UTF16String> GetOpenFileNameResults(const OPENFILENAMEW& record);

/// The chosen path of an accepted save dialog, completed with the selected type's default extension unless it ends
/// in that one already. Sets `selectedIndex` to the selected type, zero-based, when the platform reports one.
QELUI_API UTF16String GetSaveFileNameResult(const OPENFILENAMEW& record, const FileDialogFilters& filters,
                                            std::uint64_t& selectedIndex);

/// Makes the default extension and the typed name follow the save dialog's new type. `dialog` is the visible dialog,
/// `record` the one whose custom data is the hook data.
QELUI_API void OnSaveFileTypeChange(HWND dialog, const OPENFILENAMEW& record);

/// Centres the dialog on its owner when the hook data ask for it. Answers 0.
QELUI_API UINT_PTR CALLBACK OpenFileHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
/// As OpenFileHookProc, and follows a change of type (OnSaveFileTypeChange).
QELUI_API UINT_PTR CALLBACK SaveFileHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace qelui::dialogs
