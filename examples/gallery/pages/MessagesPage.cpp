#include "frame/Controls.h"

#include <qelui/dialogs/messagebox/MessageboxFunctions.h>
#include <qelui/dialogs/navigation/OS_FileDialog.h>
#include <qelui/dialogs/picker/UI_FilePicker.h>

namespace gallery {
namespace {

using namespace qelui::dialogs;
using Button = UI_MessageBox::Button;

constexpr wchar_t kQuestion[] =
    L"The document \u201CPlan\u201D has changes that were never saved. Closing it now loses them. Saving writes "
    L"them over the file that it came from. Cancelling keeps the document open, so that nothing is lost.";

/// The name of a response, as the status line shows it.
UTF16String ResponseName(Button response)
{
    static constexpr std::pair<Button, const wchar_t*> kNames[] = {
        {UI_MessageBox::Append, L"Append"},       {UI_MessageBox::OK, L"OK"},
        {UI_MessageBox::Delete, L"Delete"},       {UI_MessageBox::Save, L"Save"},
        {UI_MessageBox::Browse, L"Browse"},       {UI_MessageBox::Yes, L"Yes"},
        {UI_MessageBox::YesToAll, L"Yes To All"}, {UI_MessageBox::Option1, L"Option 1"},
        {UI_MessageBox::Option2, L"Option 2"},    {UI_MessageBox::No, L"No"},
        {UI_MessageBox::NoToAll, L"No To All"},   {UI_MessageBox::Abort, L"Abort"},
        {UI_MessageBox::Retry, L"Retry"},         {UI_MessageBox::Ignore, L"Ignore"},
        {UI_MessageBox::DontSave, L"Don't Save"}, {UI_MessageBox::Cancel, L"Cancel"},
    };
    for (const auto& [flag, name] : kNames)
        if (flag == response)
            return name;
    return L"none";
}

void AskToSave(Page& page)
{
    bool dontAsk = false;
    const Button response =
        messagebox::ShowNoteWithCheckbox(page.UI_GetDrawSupplier(), L"Close", kQuestion, L"&Don't ask again", dontAsk,
                                         &page, UI_MessageBox::Save | UI_MessageBox::DontSave | UI_MessageBox::Cancel,
                                         UI_MessageBox::Save, UI_MessageBox::kIconAlert);
    page.Report(L"Save question: " + ResponseName(response) + L", don't ask again " + (dontAsk ? L"on" : L"off"));
}

void ShowEveryButton(Page& page)
{
    const Button response =
        messagebox::Messagebox(page.UI_GetDrawSupplier(), L"Every button",
                               L"Each standard button, in the order of the row. Alt shows their letters; "
                               L"Control+C copies this text.",
                               0xFFFF, UI_MessageBox::OK, UI_MessageBox::kIconInformation, UI_NodePtr(&page));
    page.Report(L"Every button: " + ResponseName(response));
}

void AskYesNo(Page& page)
{
    const Button response = messagebox::Messagebox(
        page.UI_GetDrawSupplier(), L"Replace", L"Replace the file for all of the selected documents?",
        UI_MessageBox::Yes | UI_MessageBox::YesToAll | UI_MessageBox::No | UI_MessageBox::NoToAll, UI_MessageBox::Yes,
        UI_MessageBox::kIconAlert, UI_NodePtr(&page));
    page.Report(L"Replace: " + ResponseName(response));
}

void AskForName(Page& page, bool sideBySide)
{
    UTF16String name = L"Untitled";
    const bool accepted = SimpleInputBox(page.UI_GetDrawSupplier(), L"Rename", L"New name:", name, sideBySide, &page,
                                         /*allowEmpty=*/false);
    page.Report(UTF16String(accepted ? L"Renamed to \u201C" : L"Not renamed; the field held \u201C") + name +
                L"\u201D");
}

const FileDialogFilters kDocumentTypes{
    {L"Text (*.txt)", L"txt", L"txt"},
    {L"Tables (*.csv)", L"csv", L"csv"},
    {L"All Files (*.*)", L"*", L""},
};

/// The chosen paths, as the status line shows them.
UTF16String ChosenFiles(const OS_FileDialog& dialog)
{
    if (dialog.GetResponse() != OS_NavigationDialog::kResponseOK)
        return L"cancelled";
    const auto files = dialog.GetFiles();
    if (files.empty())
        return L"nothing usable chosen";
    UTF16String text;
    for (const auto& file : files)
        text += (text.empty() ? L"" : L"; ") + file.FullPath();
    const std::uint64_t type = dialog.GetSelectedFilterIndex();
    return text + L" (type " + (type < kDocumentTypes.size() ? kDocumentTypes[type].description : L"none") + L")";
}

void OpenFiles(Page& page, bool several)
{
    OS_FileOpenDialog dialog(&page, kDocumentTypes, 0, several ? kNavAllowMultipleSelection : NavigationFlags());
    dialog.SetWindowTitle(several ? L"Open Documents" : L"Open a Document");
    dialog.RunModal();
    page.Report(UTF16String(several ? L"Open several: " : L"Open: ") + ChosenFiles(dialog));
}

void SaveFile(Page& page)
{
    OS_FileSaveAsDialog dialog(&page, kDocumentTypes, 1, L"report", kNavConfirmReplace | kNavCenterOnOwner);
    dialog.SetWindowTitle(L"Save the Report");
    dialog.RunModal();
    page.Report(L"Save as: " + ChosenFiles(dialog));
}

void ChooseFolder(Page& page)
{
    OS_FolderChooserDialog chooser(&page, kNavCenterOnOwner);
    chooser.SetWindowTitle(L"Choose a Folder");
    chooser.RunModal();
    page.Report(chooser.GetResponse() == OS_NavigationDialog::kResponseOK
                    ? L"Folder: " + chooser.GetDirectory().FullPath()
                    : UTF16String(L"Folder: cancelled"));
}

/// A picker of the type, sized as it measures itself, wired to the status line.
UI_FilePickerPtr AddPicker(Page& page, const UTF16String& caption, FilePickerType type, const UTF16String& title)
{
    constexpr long kPathCharacters = 22;
    const auto picker = MakeRef<UI_FilePicker>(L"&Browse\x2026", kPathCharacters);
    picker->SetPickerType(type);
    if (!title.empty())
        picker->SetPickTitle(title);
    if (type != FilePickerType::Folder)
        picker->SetFilter(kDocumentTypes);
    picker->SetToolTip(L"The path is shortened in its middle to fit.");
    // Measured before it is on the page, with the page's supplier.
    page.ChildPushBack(picker);
    tamix::extents_t extents;
    picker->measure(extents);
    page.ChildRemove(picker);
    return page.Add(caption,
                    Watch(page, picker, caption, [](const UI_FilePicker& sender) { return sender.GetValue(); }),
                    static_cast<float>(extents.horizontal().length), static_cast<float>(extents.vertical().length));
}

void Build(Page& page)
{
    const limner::SupplierInterface* supplier = page.UI_GetDrawSupplier();

    page.BeginSection(L"One-call boxes", L"Escape closes each of them; the caption has no close box.");
    page.AddAction(L"Note\x2026", [&page] {
        messagebox::ShowNote(page.UI_GetDrawSupplier(), L"Note", L"The export has finished.", &page);
        page.Report(L"Note closed");
    });
    page.AddAction(L"Stop\x2026", [&page] {
        messagebox::ShowStop(page.UI_GetDrawSupplier(), L"Stop", L"The file could not be read.", &page);
        page.Report(L"Stop closed");
    });
    page.AddAction(L"Caution\x2026", [&page] {
        messagebox::ShowCaution(page.UI_GetDrawSupplier(), L"Caution", L"The disk is almost full.", &page);
        page.Report(L"Caution closed");
    });
    page.AddAction(L"Confirmation\x2026", [&page] {
        const bool confirmed = SimpleConfirmationBox(page.UI_GetDrawSupplier(), L"Delete",
                                                     L"Delete the three selected layers?", &page, L"&Delete", nullptr);
        page.Report(confirmed ? L"Confirmation: deleted" : L"Confirmation: kept");
    });
    page.AddAction(L"Error\x2026", [&page] {
        SimpleErrorMessageBox(page.UI_GetDrawSupplier(), L"Error", L"The printer does not answer.", &page);
        page.Report(L"Error closed");
    });

    page.BeginSection(L"Message boxes", L"Arrows walk the buttons; Return presses the focused one.");
    page.AddAction(L"Save question\x2026", [&page] { AskToSave(page); });
    page.AddAction(L"Yes or no to all\x2026", [&page] { AskYesNo(page); });
    page.AddAction(L"Every button\x2026", [&page] { ShowEveryButton(page); });

    page.BeginSection(L"Input boxes", L"OK stays grey while the field is empty.");
    page.AddAction(L"Name below\x2026", [&page] { AskForName(page, /*sideBySide=*/false); });
    page.AddAction(L"Name beside\x2026", [&page] { AskForName(page, /*sideBySide=*/true); });

    page.BeginSection(L"Choosers", L"The platform's own dialogs; saving over a file asks first.");
    page.AddAction(L"Open\x2026", [&page] { OpenFiles(page, /*several=*/false); });
    page.AddAction(L"Open several\x2026", [&page] { OpenFiles(page, /*several=*/true); });
    page.AddAction(L"Save as\x2026", [&page] { SaveFile(page); });
    page.AddAction(L"Folder\x2026", [&page] { ChooseFolder(page); });
    page.NewRow();
    AddPicker(page, L"File picker", FilePickerType::OpenFile, L"Choose a Document");
    AddPicker(page, L"Save picker", FilePickerType::SaveFile, L"Save the Report");
    AddPicker(page, L"Folder picker", FilePickerType::Folder, {})
        ->SetValue(L"C:\\users\\Public\\Documents\\Reports\\Quarter four");
    const auto disabled = AddPicker(page, L"disabled", FilePickerType::OpenFile, {});
    disabled->SetValue(L"C:\\windows\\win.ini");
    disabled->SetDisabled(true);

    page.BeginSection(L"Icons", L"Each theme picks the pictures that stand out on its background.");
    for (const auto& [icon, name] :
         {std::pair{UI_MessageBox::kIconInformation, L"Information"}, std::pair{UI_MessageBox::kIconAlert, L"Alert"},
          std::pair{UI_MessageBox::kIconError, L"Error"}}) {
        page.Add(name, messagebox::CreateMessageboxIcon(icon, supplier, /*small=*/false), 48, 48);
        page.Add(UTF16String(name) + L", small", messagebox::CreateMessageboxIcon(icon, supplier, /*small=*/true), 48,
                 24);
    }
}

const PageEntry kEntry{PageEntry::Group::Controls, L"messages",
                       L"Message boxes, one-call boxes, input boxes and the file and folder choosers", Build};

} // namespace
} // namespace gallery
