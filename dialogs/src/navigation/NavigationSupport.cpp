#include <qelui/dialogs/navigation/OS_NavigationDialog.h>

#include "navigation/CoTaskString.h"

#include <qelui/core/utility/Modules.h>
#include <qelui/platform/win32/System.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_Window.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wrl/client.h>

namespace qelui::dialogs {

using detail::CoTaskString;

using Microsoft::WRL::ComPtr;

namespace {

HWND OwnerOfNode(ui::UI_Node* parent)
{
    if (!parent)
        return nullptr;
    auto* window = dynamic_cast<ui::OS_Window*>(parent);
    if (!window)
        window = dynamic_cast<ui::OS_Window*>(parent->UI_GetParentNode());
    return window ? window->GetPlatformWindow() : nullptr;
}

struct OwnedWindowSearch {
    HWND owner;
    WindowStates* states;
};

BOOL CALLBACK RecordOwnedWindow(HWND window, LPARAM lParam)
{
    auto& search = *reinterpret_cast<OwnedWindowSearch*>(lParam);
    if (GetParent(window) == search.owner)
        search.states->emplace_back(window, IsWindowEnabled(window) != FALSE);
    return TRUE;
}

} // namespace

// The owner and its windows

HWND DisableOwnerWindowsForNativeModal(ui::UI_Node* parent, WindowStates& states)
{
    HWND owner = OwnerOfNode(parent);
    if (!owner)
        owner = GetActiveWindow();
    if (!owner || owner == GetDesktopWindow())
        return nullptr;
    states.emplace_back(owner, IsWindowEnabled(owner) != FALSE);
    // EnumWindows takes a snapshot of the top-level windows, so windows that others reorder meanwhile can neither
    // make the walk go round for ever nor end it early.
    OwnedWindowSearch search{owner, &states};
    EnumWindows(RecordOwnedWindow, reinterpret_cast<LPARAM>(&search));
    for (const auto& [window, enabled] : states)
        EnableWindow(window, FALSE);
    return owner;
}

void ReenableOwnerWindows(const WindowStates& states)
{
    for (const auto& [window, enabled] : states)
        if (IsWindow(window))
            EnableWindow(window, enabled ? TRUE : FALSE);
}

void CenterWindowOnParent(HWND window)
{
    const HWND parent = GetParent(window);
    if (!parent)
        return;
    RECT own{};
    RECT outer{};
    GetWindowRect(window, &own);
    GetWindowRect(parent, &outer);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const int parentWidth = outer.right - outer.left;
    const int parentHeight = outer.bottom - outer.top;
    int x = 0;
    int y = 0;
    if (parentWidth <= width || parentHeight <= height) {
        x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    } else {
        x = outer.left + (parentWidth - width) / 2;
        y = outer.top + (parentHeight - height) / 2;
    }
    MoveWindow(window, x, y, width, height, /*repaint=*/FALSE);
}

// Names and types

UTF16String ReplaceFileExtension(const UTF16String& name, const UTF16String& extension)
{
    if (name.empty())
        return {};
    // A dot in a folder's name starts no extension.
    const std::size_t lastSeparator = name.find_last_of(L"\\/");
    const std::size_t dot = name.rfind(L'.');
    const bool hasExtension = dot != UTF16String::npos && (lastSeparator == UTF16String::npos || dot > lastSeparator);
    UTF16String replaced = hasExtension ? name.substr(0, dot) : name;
    if (!extension.empty())
        replaced += L'.' + extension;
    return replaced;
}

UTF16String GetInitialFileName(const UTF16String& defaultName, const std::vector<FileDialogFilterInfo>& filters,
                               std::size_t index)
{
    if (defaultName.empty() || index >= filters.size() || filters[index].defaultExtension.empty())
        return defaultName;
    return ReplaceFileExtension(defaultName, filters[index].defaultExtension);
}

UTF16String GetFilterPattern(const FileDialogFilterInfo& filter)
{
    UTF16String pattern = L"*.";
    for (const wchar_t character : filter.extensions) {
        pattern += character;
        if (character == L';')
            pattern += L"*.";
    }
    return pattern;
}

// Shell items

UTF16String GetShellItemPath(IShellItem* item)
{
    if (!item)
        return {};
    ComPtr<IShellItem> owned;
    owned.Attach(item);
    UTF16String path;
    {
        CoTaskString text;
        if (SUCCEEDED(owned->GetDisplayName(SIGDN_FILESYSPATH, &text.text)) && text.text)
            path = text.text;
    }
    // A virtual item may stand for a known folder; a real file or folder keeps its own path, whatever its name.
    if (!path.empty())
        return path;
    CoTaskString name;
    CLSID folderID{};
    if (SUCCEEDED(owned->GetDisplayName(SIGDN_PARENTRELATIVEPARSING, &name.text)) && name.text &&
        SUCCEEDED(CLSIDFromString(name.text, &folderID))) {
        CoTaskString folder;
        if (SUCCEEDED(SHGetKnownFolderPath(folderID, KF_FLAG_DEFAULT_PATH, nullptr, &folder.text)) && folder.text)
            path = folder.text;
    }
    return path;
}

IShellItem* CreateShellItemFromPath(const UTF16String& path)
{
    if (path.empty())
        return nullptr;
    // Looked up once; the shell is loaded by the time a dialog runs.
    static const auto create = qelcore::utility::GetFunctionPointerFromModule<decltype(SHCreateItemFromParsingName)>(
        GetModuleHandleW(L"shell32.dll"), "SHCreateItemFromParsingName");
    IShellItem* item = nullptr;
    if (!create || FAILED(create(path.c_str(), nullptr, IID_IShellItem, reinterpret_cast<void**>(&item))))
        return nullptr;
    return item;
}

// The frame of a run

OS_NavigationDialog::~OS_NavigationDialog() = default;

void OS_NavigationDialog::RunModalFrame(const std::function<void(HWND owner)>& run)
{
    const ui::UI_NodeManager::SetModalWindow modal(ui::UI_NodeManager::Get(), nullptr);
    mResponse = kResponseCancel;
    const HWND active = GetActiveWindow();
    WindowStates states;
    const HWND owner = DisableOwnerWindowsForNativeModal(mParent, states);
    run(owner);
    if (owner)
        ReenableOwnerWindows(states);
    SetActiveWindow(IsWindow(active) ? active : nullptr);
}

} // namespace qelui::dialogs
