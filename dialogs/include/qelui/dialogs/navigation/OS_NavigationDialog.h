#pragma once

#include <qelui/core/files/File.h>
#include <qelui/ui/node/UI_Node.h>

#include <functional>
#include <utility>
#include <vector>

struct IShellItem;

namespace qelui::dialogs {

/// One entry of a file dialog's type list.
struct FileDialogFilterInfo {
    UTF16String description;      ///< As shown, such as "Pictures (*.jpg, *.png)".
    UTF16String extensions;       ///< Without "*.", separated by ";"; "*" for every file.
    UTF16String defaultExtension; ///< Without a dot; what a saved name gets for this type. May be empty.
};

using NavigationFlags = Flags<unsigned long>;
/// The open dialog lets the user choose several files.
inline constexpr NavigationFlags kNavAllowMultipleSelection{0x1};
/// The save dialog asks before an existing file is replaced.
inline constexpr NavigationFlags kNavConfirmReplace{0x2};
/// The classic dialogs centre themselves on their owner.
inline constexpr NavigationFlags kNavCenterOnOwner{0x4};
/// The open dialog leaves the recent documents alone.
inline constexpr NavigationFlags kNavDontAddToRecent{0x20};
/// The save dialog leaves a picked name's extension alone.
inline constexpr NavigationFlags kNavKeepFileExtension{0x80};

/// The common part of the platform's choosers of files and folders. They are plain objects, not nodes: set texts and
/// options, call RunModal, then read GetResponse and the result. Each run disables the owner and its other windows,
/// and gives them and the active window back afterwards.
class QELUI_API OS_NavigationDialog {
public:
    /// How the last run ended; kResponseCancel also before the first run and when the dialog could not be shown.
    enum Response { kResponseCancel = 0, kResponseOK = 1 };

    /// Copies the settings and the last result; the parent node stays borrowed.
    OS_NavigationDialog(const OS_NavigationDialog&) = default;
    /// Copies the settings and the last result; the parent node stays borrowed.
    OS_NavigationDialog& operator=(const OS_NavigationDialog&) = default;
    virtual ~OS_NavigationDialog();

    /// How the last run ended.
    virtual Response GetResponse() const { return mResponse; }
    /// Decides the owner window: the node's window, else the active one. Only borrowed for the runs.
    virtual void SetParentNode(ui::UI_Node* parent) { mParent = parent; }
    /// The folder that the dialog opens in; empty or missing leaves it to the platform.
    virtual void SetDefaultDirectory(const UTF16String& directory) { mDefaultDirectory = directory; }
    /// The folder given to SetDefaultDirectory; the dialogs do not change it.
    const UTF16String& GetDefaultDirectory() const { return mDefaultDirectory; }
    /// The dialog's caption; empty keeps the platform's own. A title too long for the classic dialog's buffer is left
    /// out there, not cut.
    virtual void SetWindowTitle(const UTF16String& title) { mWindowTitle = title; }
    /// The caption given to SetWindowTitle.
    const UTF16String& GetWindowTitle() const { return mWindowTitle; }
    /// A combination of the kNav flags; each dialog uses those that its class names.
    virtual void SetFlags(const NavigationFlags& flags) { mFlags = flags; }
    /// The kNav flags given last.
    virtual NavigationFlags GetFlags() const { return mFlags; }
    /// Blocks until the platform's dialog closes.
    virtual void RunModal() = 0;

    // Kept for other platforms; the Windows dialogs show their own texts.

    /// Stored only; the dialogs of this platform show their own button texts.
    void SetOkButtonText(const UTF16String& text) { mOkButtonText = text; }
    /// The text given to SetOkButtonText.
    const UTF16String& GetOkButtonText() const { return mOkButtonText; }
    /// Stored only; the dialogs of this platform show their own button texts.
    void SetCancelButtonText(const UTF16String& text) { mCancelButtonText = text; }
    /// The text given to SetCancelButtonText.
    const UTF16String& GetCancelButtonText() const { return mCancelButtonText; }
    /// Stored only; the dialogs of this platform show no prompt.
    void SetDialogPrompt(const UTF16String& prompt) { mDialogPrompt = prompt; }
    /// The text given to SetDialogPrompt.
    const UTF16String& GetDialogPrompt() const { return mDialogPrompt; }

protected:
    OS_NavigationDialog() = default;

    /// The frame of every run: the modal state of the node tree, the owner's windows disabled and given back, the
    /// active window restored. `run` gets the owner window, which may be null.
    void RunModalFrame(const std::function<void(HWND owner)>& run);

    Response mResponse = kResponseCancel; ///< Set by RunModal; subclasses set it to kResponseOK after an accepted run.
    ui::UI_Node* mParent = nullptr;       ///< Borrowed; must outlive the runs.
    UTF16String mDefaultDirectory;        ///< See SetDefaultDirectory.
    UTF16String mWindowTitle;             ///< See SetWindowTitle.
    UTF16String mOkButtonText;            ///< Stored only on this platform.
    UTF16String mCancelButtonText;        ///< Stored only on this platform.
    UTF16String mDialogPrompt;            ///< Stored only on this platform.
    NavigationFlags mFlags;               ///< See SetFlags.
};

/// Chooses one existing folder of the file system.
class QELUI_API OS_FolderChooserDialog : public OS_NavigationDialog {
public:
    OS_FolderChooserDialog() = default;
    /// Only the window title, the default directory, the parent and kNavCenterOnOwner are used.
    OS_FolderChooserDialog(ui::UI_Node* parent, const NavigationFlags& flags);
    /// Copies the settings and the last chosen folder.
    OS_FolderChooserDialog(const OS_FolderChooserDialog&) = default;
    /// Copies the settings and the last chosen folder.
    OS_FolderChooserDialog& operator=(const OS_FolderChooserDialog&) = default;
    ~OS_FolderChooserDialog() override;

    /// The common item dialog in folder mode, or the shell's folder browser where that cannot be made.
    void RunModal() override;
    /// Empty unless the last run chose a folder.
    qelcore::filesupport::Dir GetDirectory() const { return mDirectory; }

private:
    /// False only when the dialog object cannot be made.
    bool RunModal_Win7(HWND owner);
    void RunModal_XP(HWND owner);

    qelcore::filesupport::Dir mDirectory;
};

/// What the classic folder browser's callback gets: borrowed for one run.
struct FolderBrowseData {
    const wchar_t* defaultDirectory = nullptr; ///< The folder to preselect; null or empty for none.
    unsigned long flags = 0;                   ///< The kNav flags of the run; kNavCenterOnOwner centres the browser.
    const wchar_t* windowTitle = nullptr;      ///< The caption; null keeps the browser's own.
};

/// The classic folder browser's callback: sets the title, centres, preselects the default directory and shows the
/// selected path as status text. Answers 0.
QELUI_API int CALLBACK BrowseForFolderCallback(HWND window, UINT message, LPARAM lParam, LPARAM data);

// Routines that the dialogs share.

/// A window and whether it was enabled.
using WindowStates = std::vector<std::pair<HWND, bool>>;

/// Disables the owner that the parent node gives (else the active window) and every top-level window that it owns,
/// recording their states. Answers the owner, or null for none or the desktop, which disables nothing.
QELUI_API HWND DisableOwnerWindowsForNativeModal(ui::UI_Node* parent, WindowStates& states);
/// Gives every recorded window that still exists its state back.
QELUI_API void ReenableOwnerWindows(const WindowStates& states);
/// Centres a window on its parent, or on the screen when the parent is not larger in both directions.
QELUI_API void CenterWindowOnParent(HWND window);

/// The name with its extension replaced by `extension`, or removed when that is empty. Only a "." after the last
/// folder separator starts an extension.
QELUI_API UTF16String ReplaceFileExtension(const UTF16String& name, const UTF16String& extension);
/// The default name with the default extension of the selected type, when there is one.
QELUI_API UTF16String GetInitialFileName(const UTF16String& defaultName,
                                         const std::vector<FileDialogFilterInfo>& filters, std::size_t index);
/// The pattern of a type: "jpg;jpeg" gives "*.jpg;*.jpeg".
QELUI_API UTF16String GetFilterPattern(const FileDialogFilterInfo& filter);
/// The file-system path of a shell item, or of the known folder that it stands for when it has none; empty when it
/// has neither. Takes over the caller's reference.
QELUI_API UTF16String GetShellItemPath(IShellItem* item);
/// A shell item of the path, or null for an empty path or one that does not parse. The caller releases it.
QELUI_API IShellItem* CreateShellItemFromPath(const UTF16String& path);

} // namespace qelui::dialogs
