#pragma once

#include <qelui/dialogs/navigation/OS_FileDialog.h>

#include <shobjidl.h>
#include <wrl/client.h>

#include <optional>

namespace qelui::dialogs {

/// The event sink of the common item file dialogs. It lives on the stack of one run: AddRef and Release answer 0 and
/// never delete it, and it must outlive the dialog's advice. When the selection changes it gives the picked name the
/// selected type's default extension, unless the flags have kNavKeepFileExtension. No exception leaves its methods.
class QELUI_API WinCommonFileDialogWrapper : public IFileDialogEvents, public IFileDialogControlEvents {
public:
    /// `filters` is borrowed and may be null.
    WinCommonFileDialogWrapper(IFileDialog* dialog, const FileDialogFilters* filters, unsigned long flags);
    WinCommonFileDialogWrapper(const WinCommonFileDialogWrapper&) = delete;
    WinCommonFileDialogWrapper& operator=(const WinCommonFileDialogWrapper&) = delete;
    virtual ~WinCommonFileDialogWrapper();

    // IUnknown: the sink answers for itself and both event interfaces.
    /// Hands out the sink as IUnknown, IFileDialogEvents or IFileDialogControlEvents; E_NOINTERFACE, with a null
    /// `object`, for any other, and E_POINTER for a null `object`.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    /// The sink is not counted: it lives on the stack of its run.
    ULONG STDMETHODCALLTYPE AddRef() override { return 0; }
    /// The sink is not counted, and never deletes itself.
    ULONG STDMETHODCALLTYPE Release() override { return 0; }

    // IFileDialogEvents
    /// Lets every name close the dialog; the save dialog's sink checks it first.
    HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog* dialog) override;
    /// Lets the user move to any folder.
    HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog* dialog, IShellItem* folder) override;
    /// Nothing to do; answers S_OK.
    HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog* dialog) override;
    /// Gives the picked name the selected type's default extension, unless kNavKeepFileExtension is set.
    HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog* dialog) override;
    /// Leaves the answer to the platform's default; answers S_OK.
    HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog* dialog, IShellItem* item,
                                               FDE_SHAREVIOLATION_RESPONSE* response) override;
    /// Nothing to do; answers S_OK.
    HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog* dialog) override;
    /// Leaves the answer to the platform's default; answers S_OK.
    HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog* dialog, IShellItem* item,
                                          FDE_OVERWRITE_RESPONSE* response) override;

    // IFileDialogControlEvents
    /// No custom controls are added; answers S_OK.
    HRESULT STDMETHODCALLTYPE OnItemSelected(IFileDialogCustomize* customize, DWORD control, DWORD item) override;
    /// No custom controls are added; answers S_OK.
    HRESULT STDMETHODCALLTYPE OnButtonClicked(IFileDialogCustomize* customize, DWORD control) override;
    /// No custom controls are added; answers S_OK.
    HRESULT STDMETHODCALLTYPE OnCheckButtonToggled(IFileDialogCustomize* customize, DWORD control,
                                                   BOOL checked) override;
    /// No custom controls are added; answers S_OK.
    HRESULT STDMETHODCALLTYPE OnControlActivating(IFileDialogCustomize* customize, DWORD control) override;

protected:
    /// The filter of a platform type index, which counts from 1; null for 0, an index past the list or no list.
    const FileDialogFilterInfo* FilterOfPlatformIndex(UINT platformIndex) const;

    Microsoft::WRL::ComPtr<IFileDialog> mDialog; ///< Held for the sink's lifetime.
    const FileDialogFilters* mFilters;           ///< Borrowed; may be null.
    NavigationFlags mFlags;                      ///< The kNav flags of the run.
};

/// The sink of the common item save dialog, which checks the chosen name before the dialog may close: it completes the
/// extension, refuses names that grow past the path limit, asks before replacing (with kNavConfirmReplace) and refuses
/// read-only files, each with a message box over the dialog.
class QELUI_API WinCommonSaveDialogWrapper : public WinCommonFileDialogWrapper {
public:
    /// `parent` gives the boxes their draw supplier and is borrowed, as `filters` are; `owner` is the boxes' parent
    /// when the dialog has no window.
    WinCommonSaveDialogWrapper(IFileSaveDialog* dialog, const FileDialogFilters* filters, ui::UI_Node* parent,
                               HWND owner, unsigned long flags);
    ~WinCommonSaveDialogWrapper() override;

    /// S_OK records the accepted name and lets the dialog close; S_FALSE keeps it open with the user's name.
    HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog* dialog) override;

    /// Empty unless a name was accepted.
    const UTF16String& GetAcceptedPath() const { return mAcceptedPath; }
    /// Zero-based; none when the platform reported no type.
    std::optional<std::uint64_t> GetAcceptedTypeIndex() const { return mAcceptedTypeIndex; }

private:
    HRESULT CheckChosenItem(IFileDialog* dialog);

    Microsoft::WRL::ComPtr<IFileSaveDialog> mSaveDialog;
    UTF16String mAcceptedPath;
    std::optional<std::uint64_t> mAcceptedTypeIndex;
    ui::UI_Node* mParent;
    HWND mOwner;
};

/// The file-system paths of the items in their order, skipping items that cannot be read; one item without a path
/// empties the whole list.
QELUI_API std::vector<UTF16String> GetShellItemArrayPaths(IShellItemArray* items);

/// The longest path that a saved name may grow to when its extension is completed.
inline constexpr std::size_t kMaximumSavePathLength = MAX_PATH;

} // namespace qelui::dialogs
