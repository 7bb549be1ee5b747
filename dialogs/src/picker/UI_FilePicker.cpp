#include <qelui/dialogs/picker/UI_FilePicker.h>

#include <qelui/core/config/Localizer.h>
#include <qelui/core/files/File.h>
#include <qelui/drawing/theme/Theme.h>

#include <cmath>
#include <utility>

namespace qelui::controls {

using dialogs::FileDialogFilters;
using dialogs::NavigationFlags;
using dialogs::OS_NavigationDialog;
using limner::FontP;
using qelcore::config::LocalizeIfKey;
using qelcore::filesupport::Dir;
using qelcore::filesupport::File;

namespace {

constexpr wchar_t kFolderTitleKey[] = L"$$$/qelformkit/controls/UI_FilePicker/FolderDlgTitle=Choose Folder";
constexpr wchar_t kOpenFileTitleKey[] = L"$$$/qelformkit/controls/UI_FilePicker/OpenFileDlgTitle=Choose File";
constexpr wchar_t kSaveFileTitleKey[] = L"$$$/qelformkit/controls/UI_FilePicker/SaveFileDlgTitle=Save File";
constexpr wchar_t kAllFilesKey[] = L"$$$/qelformkit/controls/UI_FilePicker/FileDlgAllFilesFilter=All Files (*.*)";
constexpr wchar_t kEveryExtension[] = L"*";

constexpr float kPathGap = 5.0f;
constexpr long kToolTipWidth = 400;
constexpr std::uint64_t kFirstFilter = 0;
constexpr wchar_t kMeasureCharacter = L'O';

/// Pickers have always passed this bit to the save dialog; no dialog reads it.
constexpr NavigationFlags kNavPickerSaveBit{0x8};
constexpr NavigationFlags kOpenFlags = dialogs::kNavCenterOnOwner;
constexpr NavigationFlags kSaveFlags = dialogs::kNavConfirmReplace | dialogs::kNavCenterOnOwner | kNavPickerSaveBit;
constexpr NavigationFlags kFolderFlags = dialogs::kNavCenterOnOwner;

UTF16String Localized(const wchar_t* key)
{
    return LocalizeIfKey(key);
}

/// The title that a type starts with.
const wchar_t* TitleKey(FilePickerType type)
{
    switch (type) {
    case FilePickerType::OpenFile:
        return kOpenFileTitleKey;
    case FilePickerType::SaveFile:
        return kSaveFileTitleKey;
    case FilePickerType::Folder:
        break;
    }
    return kFolderTitleKey;
}

UI_FilePicker::DialogRunner& Runner()
{
    static UI_FilePicker::DialogRunner sRunner;
    return sRunner;
}

} // namespace

UI_FilePicker::UI_FilePicker(const UTF16String& buttonLabel, long measureCharacters)
    : mBrowseButton(MakeRef<UI_TextButton>()),
      mPathText(MakeRef<UI_StaticText>()),
      mMeasureCharacters(measureCharacters)
{
    UI_SetNodeID("UI_FilePicker");

    UTF16String displayText;
    mBrowseButton->UI_ProcessStringAndSetMnemonic(buttonLabel, displayText);
    mBrowseButton->SetText(displayText);
    mBrowseButton->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mListeners, [this](auto* message) { ChangeNotifier(message); }));
    mBrowseButton->UI_SetLocalRectF(UI_GetLocalRectF());
    mBrowseButton->UI_Show(true);
    ChildPushBack(mBrowseButton);

    if (mMeasureCharacters > 0)
        mPathText->SetMeasureCharacters(static_cast<int>(mMeasureCharacters));
    mPathText->SetTextTruncation(limner::TextTruncation::PathEllipsis);
    mPathText->UI_SetLocalRectF(UI_GetLocalRectF());
    mPathText->UI_Show(true);
    ChildPushBack(mPathText);

    // The type is always a folder here, so the other two titles only come through SetPickTitle.
    mPickTitle = Localized(TitleKey(mPickerType));
}

UI_FilePicker::~UI_FilePicker()
{
    // The button may outlive the picker in a host's hands: it must not call back into it.
    mListeners.Clear();
    mPathText.reset();
    mBrowseButton.reset();
}

void UI_FilePicker::SetValue(const UTF16String& path)
{
    SetValueKnown();
    if (path == mValue)
        return;
    mValue = path;
    mPathText->SetValue(mValue);
}

void UI_FilePicker::SetToolTip(const UTF16String& text)
{
    mBrowseButton->UI_SetToolTip(text, kToolTipWidth);
    mPathText->UI_SetToolTip(text, kToolTipWidth);
}

void UI_FilePicker::SetWantsFocus(bool wants)
{
    mBrowseButton->SetWantsKeyboardFocus(wants);
}

UI_FilePicker::DialogRunner UI_FilePicker::SetDialogRunner(DialogRunner runner)
{
    return std::exchange(Runner(), std::move(runner));
}

void UI_FilePicker::ChangeNotifier(UI_InteractiveControlChangedMessage* message)
{
    if (message->GetChangeMessage() != UI_InteractiveControlChangedMessage::ChangeMessage::Finish)
        return;
    // A listener, or the dialog's loop, may release the picker.
    const KeepAlive alive(this);
    FilePickerDialog();
    UI_ControlMessage changed(*this);
    SendToChangeListeners(&changed);
    FinishInteractiveChange();
}

void UI_FilePicker::FilePickerDialog()
{
    switch (mPickerType) {
    case FilePickerType::OpenFile:
        PickFile();
        break;
    case FilePickerType::Folder:
        PickFolder();
        break;
    case FilePickerType::SaveFile:
        SaveFile();
        break;
    }
}

void UI_FilePicker::PickFile()
{
    dialogs::OS_FileOpenDialog dialog(this, FiltersForFileDialog(), kFirstFilter, kOpenFlags);
    dialog.SetDefaultDirectory(StartFolderOfFile());
    RunDialog(dialog);
    if (dialog.GetResponse() == OS_NavigationDialog::kResponseOK)
        TakeChosenPath(dialog.GetFile().FullPath());
}

void UI_FilePicker::SaveFile()
{
    dialogs::OS_FileSaveAsDialog dialog(this, FiltersForFileDialog(), kFirstFilter, /*defaultFileName=*/{}, kSaveFlags);
    dialog.SetDefaultDirectory(StartFolderOfFile());
    RunDialog(dialog);
    if (dialog.GetResponse() == OS_NavigationDialog::kResponseOK)
        TakeChosenPath(dialog.GetFile().FullPath());
}

void UI_FilePicker::PickFolder()
{
    dialogs::OS_FolderChooserDialog dialog(this, kFolderFlags);
    if (!mValue.empty() && Dir(mValue).Exists())
        dialog.SetDefaultDirectory(Dir(mValue).FullPath());
    RunDialog(dialog);
    if (dialog.GetResponse() == OS_NavigationDialog::kResponseOK)
        TakeChosenPath(dialog.GetDirectory().FullPath());
}

const FileDialogFilters& UI_FilePicker::FiltersForFileDialog()
{
    if (mFilters.empty())
        mFilters.push_back({Localized(kAllFilesKey), kEveryExtension, {}});
    return mFilters;
}

UTF16String UI_FilePicker::StartFolderOfFile() const
{
    if (mValue.empty() || !File(mValue).Exists())
        return {};
    return File(mValue).Parent().FullPath();
}

void UI_FilePicker::RunDialog(OS_NavigationDialog& dialog)
{
    dialog.SetWindowTitle(mPickTitle);
    // A copy: the runner may replace itself.
    const DialogRunner runner = Runner();
    if (runner)
        runner(dialog);
    else
        dialog.RunModal();
}

void UI_FilePicker::TakeChosenPath(const UTF16String& path)
{
    if (path != mValue)
        SetValue(path);
}

void UI_FilePicker::measure(tamix::extents_t& extents)
{
    const PointF size = PlaceChildren();
    extents.horizontal().length = static_cast<int>(std::ceil(size.x));
    extents.vertical().length = static_cast<int>(std::ceil(size.y));
}

void UI_FilePicker::UI_SizeChanged(const RectF& bounds)
{
    UI_InteractiveControlView::UI_SizeChanged(bounds);
    // Without fonts the parts would shrink to nothing: they wait for the window, or keep where `measure` put them.
    if (UI_GetDrawSupplier())
        PlaceChildren();
}

void UI_FilePicker::UI_NodeChanged(NodeChange change)
{
    UI_InteractiveControlView::UI_NodeChanged(change);
    if (change == NodeChange::Window && UI_GetDrawSupplier())
        PlaceChildren();
}

PointF UI_FilePicker::PlaceChildren()
{
    const limner::SupplierInterface* const supplier = UI_GetDrawSupplier();
    const float textSize = DefaultTextSize();
    const PointF button = UI_TextButton::UI_GetRecommendedSize(supplier, mBrowseButton->GetText(), textSize);

    float textWidth = 0;
    float textHeight = 0;
    if (supplier) {
        const FontP font(supplier, ui::GetFontName(ui::kFontUI).c_str(), /*style=*/nullptr, textSize);
        textHeight = font->GetAscent() + font->GetDescent();
        if (mMeasureCharacters > 0)
            textWidth = font->MeasureStringWidth(UTF16String(mMeasureCharacters, kMeasureCharacter).c_str());
    }
    const float height = textHeight > button.y ? textHeight : button.y;

    mBrowseButton->UI_SetLocalRectF({0, 0, button.x, height});
    mPathText->UI_SetLocalRectF({button.x + kPathGap, 0, textWidth, height});
    return {button.x + textWidth + kPathGap, height};
}

} // namespace qelui::controls
