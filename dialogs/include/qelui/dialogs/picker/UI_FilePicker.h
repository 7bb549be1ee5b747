#pragma once

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/dialogs/navigation/OS_FileDialog.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace qelui::controls {

/// What the browse button asks for.
enum class FilePickerType : std::int32_t {
    OpenFile = 0, ///< An existing file, through the open dialog.
    Folder = 1,   ///< An existing folder, through the folder chooser.
    SaveFile = 2, ///< A name to save to, through the save dialog.
};

/// Chooses one path: a browse button that runs the platform's file or folder dialog, and beside it a label that shows
/// the chosen path, shortened in its middle to fit. The path is never typed; it changes through the dialog or SetValue.
///
/// After every run of the dialog, confirmed or not, the value-changed listeners get a UI_ControlMessage and the
/// interactive listeners a Finish (with no Begin before it). Listeners may release the picker from either.
class QELUI_API UI_FilePicker : public UI_InteractiveControlView {
public:
    /// Runs a dialog modally. The picker runs every dialog through the one set here, so that a host or a test can
    /// see or answer what is asked; the default calls RunModal.
    using DialogRunner = std::function<void(dialogs::OS_NavigationDialog& dialog)>;

    /// `buttonLabel` may mark a mnemonic with "&". `measureCharacters` is how many capital Os wide the path is
    /// measured; 0 or less measures it 0 wide.
    UI_FilePicker(const UTF16String& buttonLabel, long measureCharacters);
    ~UI_FilePicker() override;

    /// Keeps the title as it is: a host that wants another calls SetPickTitle.
    void SetPickerType(const FilePickerType& type) { mPickerType = type; }
    /// Which dialog the browse button runs; Folder by default.
    const FilePickerType& GetPickerType() const { return mPickerType; }
    /// The dialog's title, taken as it stands. It starts as the localised "Choose Folder".
    void SetPickTitle(const UTF16String& title) { mPickTitle = title; }
    /// The title that the next dialog gets.
    const UTF16String& GetPickTitle() const { return mPickTitle; }
    /// The types offered by the file dialogs. With none, the first file dialog adds "All Files (*.*)", which stays.
    void SetFilter(const dialogs::FileDialogFilters& filters) { mFilters = filters; }
    /// The types that the file dialogs offer, with the default entry once a dialog has added it.
    const dialogs::FileDialogFilters& GetFilter() const { return mFilters; }

    /// Shows the path at once and makes the value known; sends nothing.
    void SetValue(const UTF16String& path);
    /// The chosen full path, or empty.
    const UTF16String& GetValue() const { return mValue; }

    /// Button and path share the tip.
    void SetToolTip(const UTF16String& text);
    /// Whether the browse button takes the keyboard focus by Tab; the path label never does.
    void SetWantsFocus(bool wants);

    /// Places both children as it measures: the button at the left, the path 5 pixels to its right, both as high as
    /// the taller of the two. Without a drawing supplier the path counts 0 by 0. A picker placed by hand, by its
    /// frame, places them the same way once it is in a window, or when it comes into one.
    void measure(tamix::extents_t& extents) override;

    /// The runner used from now on; an empty one restores the default. Answers the one it replaces.
    static DialogRunner SetDialogRunner(DialogRunner runner);

    /// The button that runs the dialog; the picker owns it as a child.
    UI_TextButton* GetBrowseButton() const { return mBrowseButton.get(); }
    /// The label that shows the path; the picker owns it as a child.
    UI_StaticText* GetPathText() const { return mPathText.get(); }

protected:
    /// Opens the dialog on the browse button's finish; every other step of the button is ignored.
    void ChangeNotifier(UI_InteractiveControlChangedMessage* message);
    void UI_SizeChanged(const RectF& bounds) override;
    void UI_NodeChanged(NodeChange change) override;

private:
    /// Measures the button and the path, places them, and answers the size that they take together.
    PointF PlaceChildren();
    void FilePickerDialog();
    void PickFile();
    void SaveFile();
    void PickFolder();

    /// The filter list, with the default entry added when it is empty.
    const dialogs::FileDialogFilters& FiltersForFileDialog();
    /// The folder of the value when it names an existing file; empty otherwise.
    UTF16String StartFolderOfFile() const;
    void RunDialog(dialogs::OS_NavigationDialog& dialog);
    void TakeChosenPath(const UTF16String& path);

    HeldFunctions mListeners;
    UI_TextButtonPtr mBrowseButton;
    UI_StaticTextPtr mPathText;
    long mMeasureCharacters;
    FilePickerType mPickerType = FilePickerType::Folder;
    UTF16String mPickTitle;
    UTF16String mValue;
    dialogs::FileDialogFilters mFilters;
};

/// A counted reference; the picker lives while one is held or while it is in a tree.
using UI_FilePickerPtr = boost::intrusive_ptr<UI_FilePicker>;

} // namespace qelui::controls
