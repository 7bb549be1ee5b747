#include "navigation/SaveBoxes.h"

#include <qelui/core/config/Localizer.h>
#include <qelui/core/text/TextUtils.h>
#include <qelui/dialogs/messagebox/MessageboxFunctions.h>
#include <qelui/ui/node/UI_NodeManager.h>

namespace qelui::dialogs::detail {

namespace {

constexpr char kConfirmTitle[] = "$$$/qelui/dialogs/FileSaveAsDialog_WIN/ConfirmSaveAs=Confirm Save As";
constexpr char kTooLong[] = "$$$/qelui/dialogs/FileSaveAsDialog_WIN/IsTooLong=@0 is too long. Try a shorter name.";
constexpr char kAlreadyExists[] =
    "$$$/qelui/dialogs/FileSaveAsDialog_WIN/AlreadyExistsReplace=@0 already exists.#{endl}Do you want to replace it?";
constexpr char kReadOnly[] =
    "$$$/qelui/dialogs/FileSaveAsDialog_WIN/IsReadOnly=@0 is read-only and cannot be replaced.";

UI_MessageBox::Button Ask(ui::UI_Node* parent, HWND boxParent, const char* key, const UTF16String& path, int buttons,
                          UI_MessageBox::Button defaultButton, UI_MessageBox::Icon icon)
{
    const limner::SupplierInterface* supplier = parent ? parent->UI_GetDrawSupplier() : nullptr;
    if (!supplier)
        supplier = ui::UI_NodeManager::Get()->GetOSDrawSupplier();
    const UTF16String message = qelcore::utility::ReplaceInString(qelcore::config::Localize(key), path);
    return messagebox::Messagebox(supplier, qelcore::config::Localize(kConfirmTitle), message, buttons, defaultButton,
                                  icon, boxParent);
}

} // namespace

bool ConfirmReplace(ui::UI_Node* parent, HWND boxParent, const UTF16String& path)
{
    return Ask(parent, boxParent, kAlreadyExists, path, UI_MessageBox::Yes | UI_MessageBox::No, UI_MessageBox::Yes,
               UI_MessageBox::kIconAlert) == UI_MessageBox::Yes;
}

void RefuseTooLong(ui::UI_Node* parent, HWND boxParent, const UTF16String& path)
{
    Ask(parent, boxParent, kTooLong, path, UI_MessageBox::OK, UI_MessageBox::OK, UI_MessageBox::kIconError);
}

void RefuseReadOnly(ui::UI_Node* parent, HWND boxParent, const UTF16String& path)
{
    Ask(parent, boxParent, kReadOnly, path, UI_MessageBox::OK, UI_MessageBox::OK, UI_MessageBox::kIconError);
}

} // namespace qelui::dialogs::detail
