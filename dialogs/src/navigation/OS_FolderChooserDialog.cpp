#include <qelui/dialogs/navigation/OS_NavigationDialog.h>

#include <qelui/platform/win32/System.h>

#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <array>

namespace qelui::dialogs {

using Microsoft::WRL::ComPtr;

namespace {

/// The classic browser's buffers, in UTF-16 units.
constexpr std::size_t kPathBufferLength = MAX_PATH;
/// File-system folders only, with a status line, in the resizable style.
constexpr UINT kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
/// Exactly these; the dialog's own defaults are dropped.
constexpr FILEOPENDIALOGOPTIONS kFolderOptions = FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM;

using PathBuffer = std::array<wchar_t, kPathBufferLength>;

/// A copy of the text, or an empty buffer when it does not fit.
PathBuffer CopyIfItFits(const UTF16String& text)
{
    PathBuffer buffer{};
    if (text.size() < kPathBufferLength)
        std::copy(text.begin(), text.end(), buffer.begin());
    return buffer;
}

struct ShellAllocator {
    ComPtr<IMalloc> malloc;
};

} // namespace

OS_FolderChooserDialog::OS_FolderChooserDialog(ui::UI_Node* parent, const NavigationFlags& flags)
{
    mParent = parent;
    mFlags = flags;
}

OS_FolderChooserDialog::~OS_FolderChooserDialog() = default;

void OS_FolderChooserDialog::RunModal()
{
    mDirectory = {};
    RunModalFrame([this](HWND owner) {
        if (!utility::IsWindows7OrLater() || !RunModal_Win7(owner))
            RunModal_XP(owner);
    });
}

bool OS_FolderChooserDialog::RunModal_Win7(HWND owner)
{
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_ALL, IID_IFileOpenDialog,
                                reinterpret_cast<void**>(dialog.GetAddressOf()))))
        return false;
    FILEOPENDIALOGOPTIONS unused = 0;
    dialog->GetOptions(&unused);
    dialog->SetOptions(kFolderOptions);
    dialog->SetTitle(mWindowTitle.c_str());
    ComPtr<IShellItem> folder;
    folder.Attach(CreateShellItemFromPath(mDefaultDirectory));
    dialog->SetFolder(folder.Get());
    folder.Reset();
    if (dialog->Show(owner) != S_OK)
        return true; // Cancelled: the classic browser must not follow.
    IShellItem* chosen = nullptr;
    if (FAILED(dialog->GetResult(&chosen)) || !chosen)
        return true;
    // Like the classic path, a choice without a file-system path is no choice.
    const UTF16String path = GetShellItemPath(chosen);
    if (path.empty())
        return true;
    mDirectory = qelcore::filesupport::Dir(path);
    mResponse = kResponseOK;
    return true;
}

void OS_FolderChooserDialog::RunModal_XP(HWND owner)
{
    const PathBuffer directory = CopyIfItFits(mDefaultDirectory);
    const PathBuffer title = CopyIfItFits(mWindowTitle);
    ShellAllocator allocator;
    if (FAILED(SHGetMalloc(&allocator.malloc)))
        return;

    FolderBrowseData data{directory.data(), mFlags.GetWord(), title.data()};
    PathBuffer displayName{};
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pszDisplayName = displayName.data();
    info.ulFlags = kBrowseFlags;
    info.lpfn = BrowseForFolderCallback;
    info.lParam = reinterpret_cast<LPARAM>(&data);
    PIDLIST_ABSOLUTE items = SHBrowseForFolderW(&info);
    if (!items)
        return;
    PathBuffer path{};
    if (SHGetPathFromIDListW(items, path.data())) {
        mDirectory = qelcore::filesupport::Dir(path.data());
        mResponse = kResponseOK;
    }
    allocator.malloc->Free(items);
}

int CALLBACK BrowseForFolderCallback(HWND window, UINT message, LPARAM lParam, LPARAM data)
{
    // A system callback: nothing may leave it.
    try {
        const auto* browse = reinterpret_cast<const FolderBrowseData*>(data);
        if (message == BFFM_INITIALIZED && browse) {
            SetWindowTextW(window, browse->windowTitle);
            if (NavigationFlags(browse->flags).Test(kNavCenterOnOwner))
                CenterWindowOnParent(window);
            if (browse->defaultDirectory && PathFileExistsW(browse->defaultDirectory))
                SendMessageW(window, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(browse->defaultDirectory));
        } else if (message == BFFM_SELCHANGED) {
            PathBuffer path{};
            if (SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path.data()))
                SendMessageW(window, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path.data()));
        }
    } catch (...) {
    }
    return 0;
}

} // namespace qelui::dialogs
