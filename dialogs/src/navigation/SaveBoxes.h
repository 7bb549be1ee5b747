#pragma once

#include <qelui/dialogs/messagebox/UI_MessageBox.h>

namespace qelui::dialogs::detail {

/// The box that asks before a save replaces an existing file; true when the user answered Yes.
bool ConfirmReplace(ui::UI_Node* parent, HWND boxParent, const UTF16String& path);
/// The box that refuses a completed name that grew past the path limit.
void RefuseTooLong(ui::UI_Node* parent, HWND boxParent, const UTF16String& path);
/// The box that refuses a read-only file.
void RefuseReadOnly(ui::UI_Node* parent, HWND boxParent, const UTF16String& path);

} // namespace qelui::dialogs::detail
