/*
 * Shows a file selected in Explorer and runs the system's open and save dialogs. The text building
 * is kept apart from the calls that use it: one function makes the Explorer command line, another
 * the filter list. While a dialog is up, scope objects disable its owner and that window's popups
 * and mark the library as modal. Their destructors undo this in reverse order, so the order of
 * their declarations matters.
 */
#include <qelui/ui/shell/FileUtils.h>

#include "shell/ShellTexts.h"

#include <qelui/core/files/File.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_Window.h>

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>

namespace qelui::utility::FileUtils {

namespace {

bool IsUnsafeInQuotes(UTF16Char character)
{
    constexpr UTF16Char kDelete = 0x7F;
    // A quote would end the quoted argument early; control characters and DEL are refused along
    // with it.
    return character == L'"' || character < L' ' || character == kDelete;
}

/// Changes the ASCII letters of one case, given by its "a", into those of the other.
UTF16String ChangeAsciiCase(UTF16String text, UTF16Char fromA, UTF16Char toA)
{
    for (UTF16Char& character : text) {
        // The range is 26 letters long, so digits and letters outside ASCII pass unchanged. From
        // 'A' to 'a', 'P' is 15 past the start and becomes 'p'.
        if (character >= fromA && character <= fromA + (L'z' - L'a'))
            character = static_cast<UTF16Char>(character - fromA + toA);
    }
    return text;
}

HWND FindOwner(const ui::UI_Node* node)
{
    const auto* window = dynamic_cast<const ui::OS_Window*>(node);
    // Only the node and its direct parent are tried; a node deeper in the tree gets no owner.
    if (!window && node)
        window = dynamic_cast<const ui::OS_Window*>(node->UI_GetParentNode());
    const HWND handle = window ? window->GetPlatformWindow() : nullptr;
    // With the desktop as owner, ScDisableOwner would disable the desktop window itself.
    return handle == GetDesktopWindow() ? nullptr : handle;
}

/// Disables a window and the popups that it owns, and then gives each its earlier state back.
class ScDisableOwner : private boost::noncopyable {
public:
    explicit ScDisableOwner(HWND owner)
    {
        if (!owner)
            return;
        Remember(owner);
        for (HWND each = GetWindow(GetDesktopWindow(), GW_CHILD); each; each = GetWindow(each, GW_HWNDNEXT)) {
            // For a top-level popup GetParent gives its owner, which is why a walk over the
            // desktop's children finds them.
            if (GetParent(each) == owner)
                Remember(each);
        }
        // Disabling starts only once all states are recorded, so each one is from before the
        // change. A window that was already disabled stays so afterwards.
        for (const State& state : mStates)
            EnableWindow(state.window, FALSE);
    }

    ~ScDisableOwner()
    {
        for (const State& state : mStates) {
            // A window may have been destroyed while the dialog ran.
            if (IsWindow(state.window))
                EnableWindow(state.window, state.enabled);
        }
    }

private:
    struct State {
        HWND window;
        BOOL enabled;
    };

    void Remember(HWND window) { mStates.push_back({window, IsWindowEnabled(window)}); }

    std::vector<State> mStates;
};

} // namespace

std::optional<ShellCommand> MakeRevealCommand(const UTF16String& path)
{
    // By its bare name the program would also be looked for in the current directory.
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH);
    // On success the length leaves out the terminator; a buffer that is too small gives the needed
    // size instead, so MAX_PATH or more means that the folder was not written.
    if (length == 0 || length >= MAX_PATH || std::ranges::any_of(path, IsUnsafeInQuotes))
        return std::nullopt;
    return ShellCommand{qelcore::utility::FileUtils::BuildPathSpec(folder, L"explorer.exe"),
                        L"/select, \"" + path + L"\""};
}

bool RevealAndSelectFile(const UTF16String& path)
{
    // ShellExecuteW reports success by a value above 32; the HINSTANCE is no real handle.
    constexpr INT_PTR kHighestErrorCode = 32;

    const std::optional<ShellCommand> command = MakeRevealCommand(path);
    if (!command)
        return false;
    const HINSTANCE result = ShellExecuteW(/*hwnd=*/nullptr, L"open", command->program.c_str(),
                                           command->parameters.c_str(), /*lpDirectory=*/nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > kHighestErrorCode;
}

UTF16String MakeFileFilter(const StdString& extension)
{
    const UTF16String name = UTF8to16(extension);
    const UTF16String pattern = L"*." + ChangeAsciiCase(name, L'A', L'a');
    // For "Png" the entries are "PNG Files (*.png)", "*.png", "All Files (*.*)" and "*.*".
    const UTF16String entries[] = {ChangeAsciiCase(name, L'a', L'A') + L" Files (" + pattern + L")", pattern,
                                   L"All Files (*.*)", L"*.*"};
    UTF16String filter;
    for (const UTF16String& entry : entries)
        filter += entry + L'\0';
    return filter;
}

UTF16String DoSimpleFileDialog(const StdString& extension, bool open, const ui::UI_Node* node)
{
    constexpr DWORD kPathCapacity = 2 * MAX_PATH;

    const UTF16String filter = MakeFileFilter(extension);
    wchar_t path[kPathCapacity] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = FindOwner(node);
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = kPathCapacity;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (open ? OFN_FILEMUSTEXIST : 0);

    // Declared first and so run last: the windows must be enabled again before one of them is
    // activated. The active window is noted here, before anything is disabled.
    const ScExit reactivate([active = GetActiveWindow()] { SetActiveWindow(IsWindow(active) ? active : nullptr); });
    const ScDisableOwner disabled(dialog.hwndOwner);
    const ui::UI_NodeManager::SetModalWindow modal(ui::UI_NodeManager::Get(), /*window=*/nullptr);
    const bool chosen = open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    // Cancelling and failing both give an empty string; the buffer is used only after success.
    return chosen ? path : L"";
}

} // namespace qelui::utility::FileUtils
