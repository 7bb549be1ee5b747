#pragma once

#include <qelui/dialogs/messagebox/UI_MessageBox.h>

// One-call message boxes. Each builds a UI_MessageBox, runs it modally, reads back what it needs and releases it.
// Those of `messagebox` and the confirmation and error boxes have a caption without close box.

namespace qelui::dialogs {

namespace messagebox {

/// The window style of the one-call boxes: a pop-up with a caption and no system menu.
inline constexpr unsigned long kOneCallBoxStyle = 0x86C00080;

/// A box with OK, Cancel, Option1 and Option2 for each of their texts that is not empty, with those texts; all four
/// empty give the one OK button. With `checkboxValue` the box has a check box of `checkboxText` in that state, and
/// its state is written back, whichever button closed the box.
QELUI_API UI_MessageBox::Button Messagebox(const limner::SupplierInterface* supplier, const UTF16String& title,
                                           const UTF16String& message, ui::UI_NodePtr parent, const UTF16String& okText,
                                           const UTF16String& cancelText, const UTF16String& option1Text,
                                           const UTF16String& option2Text, const UTF16String& checkboxText,
                                           bool* checkboxValue, UI_MessageBox::Button defaultButton,
                                           UI_MessageBox::Icon icon, ImageSupplyFunction imageSupply = {});
/// The same, owned by a native window; null for a box without owner.
QELUI_API UI_MessageBox::Button Messagebox(const limner::SupplierInterface* supplier, const UTF16String& title,
                                           const UTF16String& message, HWND parent, const UTF16String& okText,
                                           const UTF16String& cancelText, const UTF16String& option1Text,
                                           const UTF16String& option2Text, const UTF16String& checkboxText,
                                           bool* checkboxValue, UI_MessageBox::Button defaultButton,
                                           UI_MessageBox::Icon icon, ImageSupplyFunction imageSupply = {});

/// A box of the buttons of the mask; an empty one has none.
QELUI_API UI_MessageBox::Button Messagebox(const limner::SupplierInterface* supplier, const UTF16String& title,
                                           const UTF16String& message, int buttons, UI_MessageBox::Button defaultButton,
                                           UI_MessageBox::Icon icon, ui::UI_NodePtr parent,
                                           ImageSupplyFunction imageSupply = {});
/// The same, owned by a native window; null for a box without owner.
QELUI_API UI_MessageBox::Button Messagebox(const limner::SupplierInterface* supplier, const UTF16String& title,
                                           const UTF16String& message, int buttons, UI_MessageBox::Button defaultButton,
                                           UI_MessageBox::Icon icon, HWND parent, ImageSupplyFunction imageSupply = {});

/// One OK button with the information icon.
QELUI_API void ShowNote(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                        ui::UI_Node* parent);
/// The information box, owned by a native window; null for a box without owner.
QELUI_API void ShowNote(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                        HWND parent);
/// One OK button with the error icon.
QELUI_API void ShowStop(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                        ui::UI_Node* parent);
/// The error box, owned by a native window; null for a box without owner.
QELUI_API void ShowStop(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                        HWND parent);
/// One OK button with the alert icon.
QELUI_API void ShowCaution(const limner::SupplierInterface* supplier, const UTF16String& title,
                           const UTF16String& message, ui::UI_Node* parent);
/// The alert box, owned by a native window; null for a box without owner.
QELUI_API void ShowCaution(const limner::SupplierInterface* supplier, const UTF16String& title,
                           const UTF16String& message, HWND parent);

/// A box of the mask with a check box; `checkboxValue` is its state before and, whatever closed it, after.
QELUI_API UI_MessageBox::Button ShowNoteWithCheckbox(const limner::SupplierInterface* supplier,
                                                     const UTF16String& title, const UTF16String& message,
                                                     const UTF16String& checkboxText, bool& checkboxValue,
                                                     ui::UI_Node* parent, int buttons,
                                                     UI_MessageBox::Button defaultButton, UI_MessageBox::Icon icon,
                                                     ImageSupplyFunction imageSupply = {});
/// The same, owned by a native window; null for a box without owner.
QELUI_API UI_MessageBox::Button ShowNoteWithCheckbox(const limner::SupplierInterface* supplier,
                                                     const UTF16String& title, const UTF16String& message,
                                                     const UTF16String& checkboxText, bool& checkboxValue, HWND parent,
                                                     int buttons, UI_MessageBox::Button defaultButton,
                                                     UI_MessageBox::Icon icon, ImageSupplyFunction imageSupply = {});

} // namespace messagebox

/// OK and Cancel with the alert icon; a null text keeps the standard one. True for OK.
QELUI_API bool SimpleConfirmationBox(const limner::SupplierInterface* supplier, const UTF16String& title,
                                     const UTF16String& message, ui::UI_Node* parent, const wchar_t* okText = nullptr,
                                     const wchar_t* cancelText = nullptr);

/// OK with the error icon; a null text keeps the standard one.
QELUI_API void SimpleErrorMessageBox(const limner::SupplierInterface* supplier, const UTF16String& title,
                                     const UTF16String& message, ui::UI_Node* parent, const wchar_t* okText = nullptr);

/// Asks for a line of text, below the prompt or beside it. `value` is the text at first and, whatever closed the box,
/// after. Without `allowEmpty` the OK button is grey while the field is empty. True when the box closed with
/// `okButton`, which must name one button of the table, as `cancelButton` may.
QELUI_API bool SimpleInputBox(const limner::SupplierInterface* supplier, const UTF16String& title,
                              const UTF16String& message, UTF16String& value, bool sideBySide, ui::UI_Node* parent,
                              bool allowEmpty, float minimumWidth = 0, float minimumHeight = 0,
                              UI_MessageBox::Button okButton = UI_MessageBox::OK,
                              UI_MessageBox::Button cancelButton = UI_MessageBox::Cancel);

} // namespace qelui::dialogs
