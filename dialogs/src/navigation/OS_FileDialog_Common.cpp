#include <qelui/dialogs/navigation/WinCommonFileDialogWrapper.h>

#include "navigation/CoTaskString.h"

#include "navigation/SaveBoxes.h"

#include <qelui/core/text/TextUtils.h>

#include <objbase.h>

namespace qelui::dialogs {

using detail::CoTaskString;

using Microsoft::WRL::ComPtr;

namespace {

/// The type list of a common item dialog; the patterns live as long as the list.
struct FileTypeSpecs {
    explicit FileTypeSpecs(const FileDialogFilters& filters)
    {
        patterns.reserve(filters.size());
        for (const FileDialogFilterInfo& filter : filters)
            patterns.push_back(GetFilterPattern(filter));
        for (std::size_t i = 0; i < filters.size(); ++i)
            specs.push_back({filters[i].description.c_str(), patterns[i].c_str()});
    }
    std::vector<UTF16String> patterns;
    std::vector<COMDLG_FILTERSPEC> specs;
};

/// Adds options when the dialog tells its current ones; a failure leaves them as they are.
void AddOptions(IFileDialog& dialog, FILEOPENDIALOGOPTIONS options)
{
    FILEOPENDIALOGOPTIONS current = 0;
    if (SUCCEEDED(dialog.GetOptions(&current)))
        dialog.SetOptions(current | options);
}

/// The folder, the name and the types that both file dialogs start with. The specs must outlive the dialog's use.
void SetUpFileDialog(IFileDialog& dialog, const UTF16String& directory, const UTF16String& defaultName,
                     const FileDialogFilters& filters, std::uint64_t selectedIndex, const FileTypeSpecs& types)
{
    ComPtr<IShellItem> folder;
    folder.Attach(CreateShellItemFromPath(directory));
    dialog.SetFolder(folder.Get()); // Null, when the directory is empty or missing, and its failure are harmless.
    folder.Reset();
    dialog.SetFileName(GetInitialFileName(defaultName, filters, selectedIndex).c_str());
    if (!types.specs.empty()) {
        dialog.SetFileTypes(static_cast<UINT>(types.specs.size()), types.specs.data());
        dialog.SetFileTypeIndex(static_cast<UINT>(selectedIndex + 1));
    }
}

/// Whether the text after the path's last "." is the extension, ignoring case.
bool EndsInExtension(const UTF16String& path, const UTF16String& extension)
{
    const std::size_t dot = path.rfind(L'.');
    if (dot == UTF16String::npos || dot + 1 == path.size())
        return false;
    UTF16String own = path.substr(dot + 1);
    UTF16String wanted = extension;
    qelcore::utility::ToLowerCase(own);
    qelcore::utility::ToLowerCase(wanted);
    return own == wanted;
}

} // namespace

// The sinks

WinCommonFileDialogWrapper::WinCommonFileDialogWrapper(IFileDialog* dialog, const FileDialogFilters* filters,
                                                       unsigned long flags)
    : mDialog(dialog), mFilters(filters), mFlags(flags)
{}

WinCommonFileDialogWrapper::~WinCommonFileDialogWrapper() = default;

HRESULT WinCommonFileDialogWrapper::QueryInterface(REFIID id, void** object)
{
    if (!object)
        return E_POINTER;
    if (id == IID_IUnknown || id == IID_IFileDialogEvents)
        *object = static_cast<IFileDialogEvents*>(this);
    else if (id == IID_IFileDialogControlEvents)
        *object = static_cast<IFileDialogControlEvents*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return S_OK;
}

const FileDialogFilterInfo* WinCommonFileDialogWrapper::FilterOfPlatformIndex(UINT platformIndex) const
{
    if (!mFilters || platformIndex == 0 || platformIndex > mFilters->size())
        return nullptr;
    return &(*mFilters)[platformIndex - 1];
}

HRESULT WinCommonFileDialogWrapper::OnFileOk(IFileDialog*)
{
    return S_OK;
}

HRESULT WinCommonFileDialogWrapper::OnFolderChanging(IFileDialog*, IShellItem*)
{
    return S_OK;
}

HRESULT WinCommonFileDialogWrapper::OnFolderChange(IFileDialog*)
{
    return S_OK;
}

HRESULT WinCommonFileDialogWrapper::OnSelectionChange(IFileDialog*)
{
    if (mFlags.Test(kNavKeepFileExtension) || !mFilters)
        return S_OK;
    try {
        UINT platformIndex = 0;
        if (const HRESULT result = mDialog->GetFileTypeIndex(&platformIndex); FAILED(result))
            return result;
        CoTaskString name;
        if (const HRESULT result = mDialog->GetFileName(&name.text); FAILED(result) || !name.text)
            return result;
        // Type 0 is no type: the name then keeps its extension.
        const std::size_t index = platformIndex > 0 ? platformIndex - 1 : mFilters->size();
        return mDialog->SetFileName(GetInitialFileName(name.text, *mFilters, index).c_str());
    } catch (...) {
        return S_FALSE;
    }
}

HRESULT WinCommonFileDialogWrapper::OnShareViolation(IFileDialog*, IShellItem*, FDE_SHAREVIOLATION_RESPONSE*)
{
    return S_OK;
}

HRESULT WinCommonFileDialogWrapper::OnTypeChange(IFileDialog*)
{
    return S_OK;
}

HRESULT WinCommonFileDialogWrapper::OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE*)
{
    return S_OK;
}

HRESULT WinCommonFileDialogWrapper::OnItemSelected(IFileDialogCustomize*, DWORD, DWORD)
{
    return S_OK;
}

HRESULT WinCommonFileDialogWrapper::OnButtonClicked(IFileDialogCustomize*, DWORD)
{
    return S_OK;
}

HRESULT WinCommonFileDialogWrapper::OnCheckButtonToggled(IFileDialogCustomize*, DWORD, BOOL)
{
    return S_OK;
}

HRESULT WinCommonFileDialogWrapper::OnControlActivating(IFileDialogCustomize*, DWORD)
{
    return S_OK;
}

WinCommonSaveDialogWrapper::WinCommonSaveDialogWrapper(IFileSaveDialog* dialog, const FileDialogFilters* filters,
                                                       ui::UI_Node* parent, HWND owner, unsigned long flags)
    : WinCommonFileDialogWrapper(dialog, filters, flags), mSaveDialog(dialog), mParent(parent), mOwner(owner)
{}

WinCommonSaveDialogWrapper::~WinCommonSaveDialogWrapper() = default;

HRESULT WinCommonSaveDialogWrapper::OnFileOk(IFileDialog* dialog)
{
    // A COM method: nothing may leave it. Keeping the dialog open lets the user try again or cancel.
    try {
        return CheckChosenItem(dialog);
    } catch (...) {
        return S_FALSE;
    }
}

HRESULT WinCommonSaveDialogWrapper::CheckChosenItem(IFileDialog* dialog)
{
    IShellItem* item = nullptr;
    const HRESULT result = mSaveDialog->GetResult(&item);
    HWND boxParent = nullptr;
    ComPtr<IOleWindow> window;
    if (dialog && SUCCEEDED(dialog->QueryInterface(IID_PPV_ARGS(&window))))
        window->GetWindow(&boxParent);
    if (!boxParent)
        boxParent = mOwner;
    if (FAILED(result) || !item)
        return S_OK;

    UTF16String path = GetShellItemPath(item);
    // An item without a file-system path is no name to save to; the run then answers that nothing was chosen.
    if (path.empty())
        return S_OK;
    std::optional<std::uint64_t> typeIndex = 0;
    bool extended = false;
    if (UINT platformIndex = 0; SUCCEEDED(mDialog->GetFileTypeIndex(&platformIndex))) {
        typeIndex = platformIndex > 0 ? std::optional<std::uint64_t>(platformIndex - 1) : std::nullopt;
        const FileDialogFilterInfo* filter = FilterOfPlatformIndex(platformIndex);
        const UTF16String extension = filter ? filter->defaultExtension : UTF16String();
        if (!extension.empty() && !EndsInExtension(path, extension)) {
            path += L'.' + extension;
            extended = true;
        }
    }

    if (extended && path.size() > kMaximumSavePathLength) {
        detail::RefuseTooLong(mParent, boxParent, path);
        return S_FALSE;
    }
    const qelcore::filesupport::File file(path);
    if (mFlags.Test(kNavConfirmReplace) && file.Exists() && !detail::ConfirmReplace(mParent, boxParent, path))
        return S_FALSE;
    if (file.IsReadOnly()) {
        detail::RefuseReadOnly(mParent, boxParent, path);
        return S_FALSE;
    }
    mAcceptedPath = path;
    mAcceptedTypeIndex = typeIndex;
    return S_OK;
}

std::vector<UTF16String> GetShellItemArrayPaths(IShellItemArray* items)
{
    std::vector<UTF16String> paths;
    DWORD count = 0;
    if (!items || FAILED(items->GetCount(&count)))
        return paths;
    for (DWORD i = 0; i < count; ++i) {
        IShellItem* item = nullptr;
        if (FAILED(items->GetItemAt(i, &item)) || !item)
            continue;
        UTF16String path = GetShellItemPath(item);
        if (path.empty())
            return {};
        paths.push_back(std::move(path));
    }
    return paths;
}

// The runs

bool OS_FileOpenDialog::RunModal_Vista(HWND owner)
{
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_ALL, IID_IFileOpenDialog,
                                reinterpret_cast<void**>(dialog.GetAddressOf()))) ||
        !dialog)
        return false;
    dialog->SetTitle(mWindowTitle.c_str());
    if (mFlags.Test(kNavAllowMultipleSelection))
        AddOptions(*dialog.Get(), FOS_ALLOWMULTISELECT);
    if (mFlags.Test(kNavDontAddToRecent))
        AddOptions(*dialog.Get(), FOS_DONTADDTORECENT);
    const FileTypeSpecs types(mFilters);
    SetUpFileDialog(*dialog.Get(), mDefaultDirectory, mDefaultFileName, mFilters, mSelectedFilterIndex, types);
    if (dialog->Show(owner) != S_OK)
        return true;

    mResponse = kResponseOK;
    ComPtr<IShellItemArray> chosen;
    if (SUCCEEDED(dialog->GetResults(&chosen)))
        for (UTF16String& path : GetShellItemArrayPaths(chosen.Get()))
            mFiles.emplace_back(std::move(path));
    if (UINT platformIndex = 0; SUCCEEDED(dialog->GetFileTypeIndex(&platformIndex)))
        TakePlatformTypeIndex(platformIndex);
    return true;
}

bool OS_FileSaveAsDialog::RunModal_Vista(HWND owner)
{
    ComPtr<IFileSaveDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_ALL, IID_IFileSaveDialog,
                                reinterpret_cast<void**>(dialog.GetAddressOf()))) ||
        !dialog)
        return false;
    WinCommonSaveDialogWrapper sink(dialog.Get(), &mFilters, mParent, owner, mFlags.GetWord());
    DWORD cookie = 0;
    ComPtr<IFileDialogEvents> events;
    const bool advised =
        SUCCEEDED(sink.QueryInterface(IID_PPV_ARGS(&events))) && SUCCEEDED(dialog->Advise(events.Get(), &cookie));

    dialog->SetTitle(mWindowTitle.c_str());
    // The sink asks before replacing, with this system's box.
    if (FILEOPENDIALOGOPTIONS options = 0; SUCCEEDED(dialog->GetOptions(&options)))
        dialog->SetOptions(options & ~FILEOPENDIALOGOPTIONS(FOS_OVERWRITEPROMPT));
    const FileTypeSpecs types(mFilters);
    SetUpFileDialog(*dialog.Get(), mDefaultDirectory, mDefaultFileName, mFilters, mSelectedFilterIndex, types);

    // Only a name that the sink accepted is an answer: an item without a path, or a result that could not be read,
    // closes the dialog with nothing chosen.
    if (dialog->Show(owner) == S_OK && !sink.GetAcceptedPath().empty()) {
        if (const auto typeIndex = sink.GetAcceptedTypeIndex())
            mSelectedFilterIndex = *typeIndex;
        mFiles.emplace_back(sink.GetAcceptedPath());
        mResponse = kResponseOK;
    }
    if (advised)
        dialog->Unadvise(cookie);
    return true;
}

} // namespace qelui::dialogs
