#include <qelui/dialogs/navigation/OpenFileNameBuffers.h>

#include "navigation/SaveBoxes.h"

#include <qelui/core/text/TextUtils.h>

#include <cderr.h>
#include <dlgs.h>

namespace qelui::dialogs {

namespace {

/// Hidden read-only box, the current folder kept, the hook, Explorer style, resizable.
constexpr DWORD kClassicFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING;
constexpr DWORD kOpenFlags = kClassicFlags | OFN_FILEMUSTEXIST;
constexpr DWORD kSaveFlags = kClassicFlags | OFN_PATHMUSTEXIST;
/// What the dialog fills in when the name field holds no more than a name.
constexpr std::size_t kTypedNameLength = 512;

/// Copies the text with its null when it fits; otherwise the buffer holds the empty text. Answers whether it fit.
template <class Buffer>
bool CopyIfItFits(const UTF16String& text, Buffer& buffer)
{
    std::fill(buffer.begin(), buffer.end(), L'\0');
    if (text.size() >= buffer.size())
        return false;
    std::copy(text.begin(), text.end(), buffer.begin());
    return true;
}

/// Puts the type's default extension in the buffer when it fits, else leaves it empty.
void SetDefaultExtension(const FileDialogFilterInfo& filter, wchar_t* buffer)
{
    std::fill_n(buffer, OpenFileNameBuffers::kDefaultExtensionLength, L'\0');
    if (filter.defaultExtension.size() < OpenFileNameBuffers::kDefaultExtensionLength)
        std::copy(filter.defaultExtension.begin(), filter.defaultExtension.end(), buffer);
}

const FileDialogHookData* HookDataOf(const OPENFILENAMEW& record)
{
    return reinterpret_cast<const FileDialogHookData*>(record.lCustData);
}

/// The common first message of both hooks.
void InitialiseHook(HWND hook, LPARAM lParam)
{
    const auto* record = reinterpret_cast<const OPENFILENAMEW*>(lParam);
    const FileDialogHookData* data = record ? HookDataOf(*record) : nullptr;
    // The hook's dialog is a child of the visible one.
    if (data && NavigationFlags(data->flags).Test(kNavCenterOnOwner))
        CenterWindowOnParent(GetParent(hook));
}

} // namespace

OpenFileNameBuffers::OpenFileNameBuffers()
    : fileName(kFileNameLength, L'\0'),
      fileTitle(kFileNameLength, L'\0'),
      initialDirectory(kInitialDirectoryLength, L'\0')
{}

void PrepareOpenFileNameBuffers(const UTF16String& defaultName, const UTF16String& defaultDirectory,
                                const UTF16String& windowTitle, const FileDialogFilters& filters,
                                std::uint64_t selectedIndex, HWND owner, DWORD openFileNameFlags,
                                OpenFileNameBuffers& buffers)
{
    OPENFILENAMEW& record = buffers.record;
    record = {};
    record.lStructSize = sizeof(OPENFILENAMEW);
    record.hwndOwner = owner;
    record.Flags = openFileNameFlags;
    CopyIfItFits(GetInitialFileName(defaultName, filters, selectedIndex), buffers.fileName);
    record.lpstrFile = buffers.fileName.data();
    record.nMaxFile = static_cast<DWORD>(buffers.fileName.size());
    std::fill(buffers.fileTitle.begin(), buffers.fileTitle.end(), L'\0');
    record.lpstrFileTitle = buffers.fileTitle.data();
    record.nMaxFileTitle = static_cast<DWORD>(buffers.fileTitle.size());
    if (CopyIfItFits(defaultDirectory, buffers.initialDirectory) && !defaultDirectory.empty())
        record.lpstrInitialDir = buffers.initialDirectory.data();
    if (CopyIfItFits(windowTitle, buffers.title) && !windowTitle.empty())
        record.lpstrTitle = buffers.title.data();

    buffers.filter.clear();
    if (!filters.empty()) {
        for (const FileDialogFilterInfo& filter : filters) {
            buffers.filter.insert(buffers.filter.end(), filter.description.begin(), filter.description.end());
            buffers.filter.push_back(L'\0');
            const UTF16String pattern = GetFilterPattern(filter);
            buffers.filter.insert(buffers.filter.end(), pattern.begin(), pattern.end());
            buffers.filter.push_back(L'\0');
        }
        buffers.filter.push_back(L'\0');
        record.lpstrFilter = buffers.filter.data();
    }
    buffers.defaultExtension.fill(L'\0');
    if (selectedIndex < filters.size()) {
        SetDefaultExtension(filters[selectedIndex], buffers.defaultExtension.data());
        record.lpstrDefExt = buffers.defaultExtension.data();
    }
    record.nFilterIndex = static_cast<DWORD>(selectedIndex + 1);
}

std::vector<UTF16String> GetOpenFileNameResults(const OPENFILENAMEW& record)
{
    std::vector<UTF16String> paths;
    if (!record.lpstrFile || record.nMaxFile == 0)
        return paths;
    const wchar_t* const end =
        record.lpstrFile + std::min<DWORD>(record.nMaxFile, OpenFileNameBuffers::kFileNameLength);
    const auto nextString = [end](const wchar_t* start) { return UTF16String(start, std::find(start, end, L'\0')); };
    const UTF16String first = nextString(record.lpstrFile);
    if (first.empty())
        return paths;
    if (record.nFileExtension != 0)
        return {first};
    // Several names follow the folder, or one whose name ends in "." follows nothing.
    const wchar_t* name = record.lpstrFile + first.size() + 1;
    if (name >= end || *name == L'\0')
        return {first};
    const bool endsInSeparator = first.back() == L'\\';
    while (name < end && *name != L'\0') {
        const UTF16String part = nextString(name);
        UTF16String path = first;
        if (!endsInSeparator)
            path += L'\\';
        path += part;
        paths.push_back(std::move(path));
        name += part.size() + 1;
    }
    return paths;
}

UTF16String GetSaveFileNameResult(const OPENFILENAMEW& record, const FileDialogFilters& filters,
                                  std::uint64_t& selectedIndex)
{
    if (!record.lpstrFile)
        return {};
    UTF16String path(record.lpstrFile, std::find(record.lpstrFile, record.lpstrFile + record.nMaxFile, L'\0'));
    if (record.nFileExtension >= OpenFileNameBuffers::kFileNameLength)
        return path;
    // Type 0 (no types) keeps the selected index and brings no extension.
    if (record.nFilterIndex == 0)
        return path;
    selectedIndex = record.nFilterIndex - 1;
    const UTF16String extension =
        selectedIndex < filters.size() ? filters[selectedIndex].defaultExtension : UTF16String();
    const bool hasExtension = record.nFileExtension != 0 && record.nFileExtension < path.size();
    if (hasExtension) {
        UTF16String own = path.substr(path.rfind(L'.') + 1);
        UTF16String wanted = extension;
        qelcore::utility::ToLowerCase(own);
        qelcore::utility::ToLowerCase(wanted);
        if (own == wanted)
            return path;
    }
    if (!extension.empty())
        path += L'.' + extension;
    return path;
}

void OnSaveFileTypeChange(HWND dialog, const OPENFILENAMEW& record)
{
    const FileDialogHookData* data = HookDataOf(record);
    if (!data || record.nFilterIndex == 0 || record.nFilterIndex > data->filters.size())
        return;
    const FileDialogFilterInfo& filter = data->filters[record.nFilterIndex - 1];
    if (data->defaultExtension)
        SetDefaultExtension(filter, data->defaultExtension);
    std::array<wchar_t, kTypedNameLength> typed{};
    const LRESULT length = SendMessageW(dialog, CDM_GETSPEC, typed.size(), reinterpret_cast<LPARAM>(typed.data()));
    // A larger answer is the size that the whole name would need: the buffer holds only a part of it.
    if (length < 1 || static_cast<std::size_t>(length) > typed.size() || typed[0] == L'\0')
        return;
    typed.back() = L'\0';
    const UTF16String renamed = ReplaceFileExtension(typed.data(), filter.defaultExtension);
    SendMessageW(dialog, CDM_SETCONTROLTEXT, edt1, reinterpret_cast<LPARAM>(renamed.c_str()));
}

UINT_PTR CALLBACK OpenFileHookProc(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    // A system callback: nothing may leave it.
    try {
        if (message == WM_INITDIALOG)
            InitialiseHook(hook, lParam);
    } catch (...) {
    }
    return 0;
}

UINT_PTR CALLBACK SaveFileHookProc(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    try {
        if (message == WM_INITDIALOG) {
            InitialiseHook(hook, lParam);
        } else if (message == WM_NOTIFY) {
            const auto* notification = reinterpret_cast<const OFNOTIFYW*>(lParam);
            if (notification && notification->hdr.code == CDN_TYPECHANGE) {
                if (notification->lpOFN)
                    OnSaveFileTypeChange(GetParent(hook), *notification->lpOFN);
                return 1;
            }
        }
    } catch (...) {
    }
    return 0;
}

void OS_FileOpenDialog::RunModal_XP(HWND owner)
{
    OpenFileNameBuffers buffers;
    const DWORD flags = mFlags.Test(kNavAllowMultipleSelection) ? kOpenFlags | OFN_ALLOWMULTISELECT : kOpenFlags;
    PrepareOpenFileNameBuffers(mDefaultFileName, mDefaultDirectory, mWindowTitle, mFilters, mSelectedFilterIndex, owner,
                               flags, buffers);
    FileDialogHookData data{mFilters, mFlags.GetWord(), nullptr};
    buffers.record.lCustData = reinterpret_cast<LPARAM>(&data);
    buffers.record.lpfnHook = OpenFileHookProc;
    if (!GetOpenFileNameW(&buffers.record))
        return;
    for (UTF16String& path : GetOpenFileNameResults(buffers.record))
        mFiles.emplace_back(std::move(path));
    TakePlatformTypeIndex(buffers.record.nFilterIndex);
    mResponse = kResponseOK;
}

void OS_FileSaveAsDialog::RunModal_XP(HWND owner)
{
    OpenFileNameBuffers buffers;
    PrepareOpenFileNameBuffers(mDefaultFileName, mDefaultDirectory, mWindowTitle, mFilters, mSelectedFilterIndex, owner,
                               kSaveFlags, buffers);
    FileDialogHookData data{mFilters, mFlags.GetWord(), buffers.defaultExtension.data()};
    buffers.record.lCustData = reinterpret_cast<LPARAM>(&data);
    buffers.record.lpfnHook = SaveFileHookProc;
    // A refused replace shows the dialog again on the same record.
    while (GetSaveFileNameW(&buffers.record)) {
        const UTF16String path = GetSaveFileNameResult(buffers.record, mFilters, mSelectedFilterIndex);
        if (mFlags.Test(kNavConfirmReplace) && qelcore::filesupport::File(path).Exists() &&
            !detail::ConfirmReplace(mParent, owner, path))
            continue;
        mFiles.emplace_back(path);
        mResponse = kResponseOK;
        return;
    }
}

} // namespace qelui::dialogs
