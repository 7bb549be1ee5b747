#include <qelui/dialogs/navigation/OS_FileDialog.h>

#include <qelui/platform/win32/System.h>

namespace qelui::dialogs {

OS_FileDialog::OS_FileDialog(ui::UI_Node* parent, const FileDialogFilters& filters, std::uint64_t selectedIndex,
                             const NavigationFlags& flags)
    : mFilters(filters), mSelectedFilterIndex(selectedIndex)
{
    mParent = parent;
    mFlags = flags;
}

OS_FileDialog::~OS_FileDialog() = default;

void OS_FileDialog::RunFileDialog(const std::function<bool(HWND owner)>& runVista,
                                  const std::function<void(HWND owner)>& runClassic)
{
    mFiles.clear();
    RunModalFrame([&](HWND owner) {
        if (!utility::IsWindowsVistaOrLater() || !runVista(owner))
            runClassic(owner);
    });
}

void OS_FileDialog::TakePlatformTypeIndex(std::uint64_t platformIndex)
{
    // The platform counts from 1 and answers 0 when the dialog has no types.
    if (platformIndex > 0)
        mSelectedFilterIndex = platformIndex - 1;
}

OS_FileOpenDialog::OS_FileOpenDialog(ui::UI_Node* parent, const FileDialogFilters& filters, std::uint64_t selectedIndex,
                                     const NavigationFlags& flags)
    : OS_FileDialog(parent, filters, selectedIndex, flags)
{}

OS_FileOpenDialog::~OS_FileOpenDialog() = default;

void OS_FileOpenDialog::RunModal()
{
    RunFileDialog([this](HWND owner) { return RunModal_Vista(owner); }, [this](HWND owner) { RunModal_XP(owner); });
}

OS_FileSaveAsDialog::OS_FileSaveAsDialog(ui::UI_Node* parent, const FileDialogFilters& filters,
                                         std::uint64_t selectedIndex, const UTF16String& defaultFileName,
                                         const NavigationFlags& flags)
    : OS_FileDialog(parent, filters, selectedIndex, flags)
{
    mDefaultFileName = defaultFileName;
}

OS_FileSaveAsDialog::~OS_FileSaveAsDialog() = default;

void OS_FileSaveAsDialog::RunModal()
{
    RunFileDialog([this](HWND owner) { return RunModal_Vista(owner); }, [this](HWND owner) { RunModal_XP(owner); });
}

} // namespace qelui::dialogs
