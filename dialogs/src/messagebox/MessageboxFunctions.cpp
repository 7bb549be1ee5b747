/*
 * Offers message boxes as single calls that build a UI_MessageBox, run it modally and give back
 * the answer. The Messagebox and Show functions lead to RunWithTexts or RunMask, which differ in
 * how the buttons are described; both end in Run, which adds the check box before the modal run
 * and reads it afterwards. The parent's type is a template parameter, so that calls with a node
 * and calls with a window handle share one body. SimpleInputBox builds its own box, because a text
 * field has to enter the layout before the run.
 */
#include <qelui/dialogs/messagebox/MessageboxFunctions.h>

#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/core/config/Error.h>
#include <qelui/layout/smart/AlignCentered.h>
#include <qelui/layout/smart/LayoutJoiner.h>
#include <qelui/layout/smart/Spacers.h>
#include <qelui/layout/smart/UI_NodeLayout.h>

#include <bit>

namespace qelui::dialogs {

using namespace controls;
using Button = UI_MessageBox::Button;
using Icon = UI_MessageBox::Icon;

namespace {

constexpr char kInputFieldNodeID[] = "InputBox";
const PointF kInputFieldSize{200, 19};
constexpr float kInputFieldGap = 15;

/// Every flag of the button table.
constexpr std::uint32_t kAllButtons = 0xFFFF;

// An empty text means that there is none. The pointer refers to the caller's string, which has to
// live until the box is constructed.
const UTF16String* TextOrNull(const UTF16String& text)
{
    return text.empty() ? nullptr : &text;
}

int MaskOfTexts(const UTF16String& ok, const UTF16String& cancel, const UTF16String& option1,
                const UTF16String& option2)
{
    // A button exists exactly when it has a text: texts for ok and option1 alone give OK |
    // Option1, and four empty texts give 0.
    int mask = 0;
    if (!ok.empty())
        mask |= UI_MessageBox::OK;
    if (!cancel.empty())
        mask |= UI_MessageBox::Cancel;
    if (!option1.empty())
        mask |= UI_MessageBox::Option1;
    if (!option2.empty())
        mask |= UI_MessageBox::Option2;
    return mask;
}

/// Runs the box, with the check box when there is a value for it, and writes the check box back.
Button Run(UI_MessageBox& box, const UTF16String& checkboxText, bool* checkboxValue)
{
    // The check box and the response are read after the modal run, so the box must outlive it.
    const KeepAlive alive(box);
    // Without a value to write to there is no check box, and its text is ignored.
    if (checkboxValue)
        box.InitOptionalCheckbox(checkboxText, *checkboxValue);
    box.RunModal();
    // Written back whichever button ended the box, Cancel included. Any state other than Checked
    // becomes false.
    if (checkboxValue && box.GetOptionalCheckbox())
        *checkboxValue = box.GetOptionalCheckbox()->GetValue() == CheckboxValue::Checked;
    return box.GetResponse();
}

// Describes the buttons by their texts. The pointers and the mask come from the same four strings,
// so a button has its bit set if and only if it has a text.
template <class Parent>
Button RunWithTexts(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                    Parent parent, const UTF16String& okText, const UTF16String& cancelText,
                    const UTF16String& option1Text, const UTF16String& option2Text, const UTF16String& checkboxText,
                    bool* checkboxValue, Button defaultButton, Icon icon, ImageSupplyFunction imageSupply)
{
    const auto box = MakeRef<UI_MessageBox>(supplier, title, message, parent, TextOrNull(okText),
                                            TextOrNull(cancelText), TextOrNull(option1Text), TextOrNull(option2Text),
                                            MaskOfTexts(okText, cancelText, option1Text, option2Text), defaultButton,
                                            icon, messagebox::kOneCallBoxStyle, 0.0f, 0.0f, std::move(imageSupply));
    return Run(*box, checkboxText, checkboxValue);
}

// Describes the buttons by a mask alone and passes no texts for them. The check box arguments
// default to none, so callers that don't want one can leave them out.
template <class Parent>
Button RunMask(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
               int buttons, Button defaultButton, Icon icon, Parent parent, ImageSupplyFunction imageSupply,
               const UTF16String& checkboxText = {}, bool* checkboxValue = nullptr)
{
    const auto box = MakeRef<UI_MessageBox>(supplier, title, message, buttons, defaultButton, icon, parent,
                                            messagebox::kOneCallBoxStyle, 0.0f, 0.0f, std::move(imageSupply));
    return Run(*box, checkboxText, checkboxValue);
}

// Gives the templates a counted reference as their parent type in place of a raw pointer. The
// reference also holds the parent while the box runs; a null parent gives a null reference.
ui::UI_NodePtr ToNodePtr(ui::UI_Node* parent)
{
    return ui::UI_NodePtr(parent);
}

bool RunOkCancel(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                 ui::UI_Node* parent, int buttons, Icon icon, const wchar_t* okText, const wchar_t* cancelText)
{
    // The optionals own the strings, so the pointers passed below stay valid during construction.
    // A null text becomes a null pointer, not an empty string.
    const std::optional<UTF16String> ok = okText ? std::optional<UTF16String>(okText) : std::nullopt;
    const std::optional<UTF16String> cancel = cancelText ? std::optional<UTF16String>(cancelText) : std::nullopt;
    // Here the buttons come from the mask and not from the texts, so a button named in the mask is
    // asked for even if its text is null.
    const auto box = MakeRef<UI_MessageBox>(supplier, title, message, ToNodePtr(parent), ok ? &*ok : nullptr,
                                            cancel ? &*cancel : nullptr, nullptr, nullptr, buttons, UI_MessageBox::OK,
                                            icon, messagebox::kOneCallBoxStyle);
    box->RunModal();
    // Every answer other than OK counts as a refusal.
    return box->GetResponse() == UI_MessageBox::OK;
}

/// Whether the flag is exactly one button of the table.
bool IsOneButton(Button flag)
{
    // Zero and combinations such as OK | Cancel fail the first test. A single bit above the table,
    // such as 0x10000, passes it but fails the second.
    return std::has_single_bit(static_cast<std::uint32_t>(flag)) && (flag & kAllButtons) != 0;
}

} // namespace

namespace messagebox {

// An empty button text leaves that button out. A null checkboxValue leaves out the check box,
// whatever checkboxText says.
Button Messagebox(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                  ui::UI_NodePtr parent, const UTF16String& okText, const UTF16String& cancelText,
                  const UTF16String& option1Text, const UTF16String& option2Text, const UTF16String& checkboxText,
                  bool* checkboxValue, Button defaultButton, Icon icon, ImageSupplyFunction imageSupply)
{
    return RunWithTexts(supplier, title, message, std::move(parent), okText, cancelText, option1Text, option2Text,
                        checkboxText, checkboxValue, defaultButton, icon, std::move(imageSupply));
}

Button Messagebox(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                  HWND parent, const UTF16String& okText, const UTF16String& cancelText, const UTF16String& option1Text,
                  const UTF16String& option2Text, const UTF16String& checkboxText, bool* checkboxValue,
                  Button defaultButton, Icon icon, ImageSupplyFunction imageSupply)
{
    return RunWithTexts(supplier, title, message, parent, okText, cancelText, option1Text, option2Text, checkboxText,
                        checkboxValue, defaultButton, icon, std::move(imageSupply));
}

// For callers that name the buttons by flags; this form has no check box.
Button Messagebox(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                  int buttons, Button defaultButton, Icon icon, ui::UI_NodePtr parent, ImageSupplyFunction imageSupply)
{
    return RunMask(supplier, title, message, buttons, defaultButton, icon, std::move(parent), std::move(imageSupply));
}

Button Messagebox(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                  int buttons, Button defaultButton, Icon icon, HWND parent, ImageSupplyFunction imageSupply)
{
    return RunMask(supplier, title, message, buttons, defaultButton, icon, parent, std::move(imageSupply));
}

// With OK as the only button the answer tells nothing, so it is dropped. ShowStop and ShowCaution
// work the same way and differ only in the icon.
void ShowNote(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
              ui::UI_Node* parent)
{
    RunMask(supplier, title, message, UI_MessageBox::OK, UI_MessageBox::OK, UI_MessageBox::kIconInformation,
            ToNodePtr(parent), {});
}

void ShowNote(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
              HWND parent)
{
    RunMask(supplier, title, message, UI_MessageBox::OK, UI_MessageBox::OK, UI_MessageBox::kIconInformation, parent,
            {});
}

void ShowStop(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
              ui::UI_Node* parent)
{
    RunMask(supplier, title, message, UI_MessageBox::OK, UI_MessageBox::OK, UI_MessageBox::kIconError,
            ToNodePtr(parent), {});
}

void ShowStop(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
              HWND parent)
{
    RunMask(supplier, title, message, UI_MessageBox::OK, UI_MessageBox::OK, UI_MessageBox::kIconError, parent, {});
}

void ShowCaution(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                 ui::UI_Node* parent)
{
    RunMask(supplier, title, message, UI_MessageBox::OK, UI_MessageBox::OK, UI_MessageBox::kIconAlert,
            ToNodePtr(parent), {});
}

void ShowCaution(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                 HWND parent)
{
    RunMask(supplier, title, message, UI_MessageBox::OK, UI_MessageBox::OK, UI_MessageBox::kIconAlert, parent, {});
}

// The value comes by reference, so this box always asks for its check box. It supplies the
// starting state and is overwritten after the run, even if the user cancels.
Button ShowNoteWithCheckbox(const limner::SupplierInterface* supplier, const UTF16String& title,
                            const UTF16String& message, const UTF16String& checkboxText, bool& checkboxValue,
                            ui::UI_Node* parent, int buttons, Button defaultButton, Icon icon,
                            ImageSupplyFunction imageSupply)
{
    return RunMask(supplier, title, message, buttons, defaultButton, icon, ToNodePtr(parent), std::move(imageSupply),
                   checkboxText, &checkboxValue);
}

// The window handle needs no conversion and goes to RunMask as it is.
Button ShowNoteWithCheckbox(const limner::SupplierInterface* supplier, const UTF16String& title,
                            const UTF16String& message, const UTF16String& checkboxText, bool& checkboxValue,
                            HWND parent, int buttons, Button defaultButton, Icon icon, ImageSupplyFunction imageSupply)
{
    return RunMask(supplier, title, message, buttons, defaultButton, icon, parent, std::move(imageSupply), checkboxText,
                   &checkboxValue);
}

} // namespace messagebox

// The mask names both buttons, so a null text changes only what is passed as the label and takes
// no button away. Only OK gives true.
bool SimpleConfirmationBox(const limner::SupplierInterface* supplier, const UTF16String& title,
                           const UTF16String& message, ui::UI_Node* parent, const wchar_t* okText,
                           const wchar_t* cancelText)
{
    return RunOkCancel(supplier, title, message, parent, UI_MessageBox::OK | UI_MessageBox::Cancel,
                       UI_MessageBox::kIconAlert, okText, cancelText);
}

void SimpleErrorMessageBox(const limner::SupplierInterface* supplier, const UTF16String& title,
                           const UTF16String& message, ui::UI_Node* parent, const wchar_t* okText)
{
    // The result is ignored, as OK is the only button asked for.
    RunOkCancel(supplier, title, message, parent, UI_MessageBox::OK, UI_MessageBox::kIconError, okText, nullptr);
}

// The value is both the starting text and the result. It is overwritten however the box ends, so a
// caller that wants to keep the old text on Cancel must hold a copy or pass one in.
bool SimpleInputBox(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                    UTF16String& value, bool sideBySide, ui::UI_Node* parent, bool allowEmpty, float minimumWidth,
                    float minimumHeight, Button okButton, Button cancelButton)
{
    // Without a button to grey out the box could not keep its promise about empty text.
    Require(allowEmpty || IsOneButton(okButton));
    using namespace layout;
    // The confirming button is also the default button.
    const auto box =
        MakeRef<UI_MessageBox>(supplier, title, message, okButton | cancelButton, okButton, UI_MessageBox::kIconNone,
                               ToNodePtr(parent), 0, minimumWidth, minimumHeight);

    const auto field = MakeRef<UI_TextEdit>();
    field->SetValue(value);
    field->UI_SetNodeID(kInputFieldNodeID);
    box->RegisterForKeyboardFocus(field, 0, /*initial=*/true);
    // Being a child of the container makes the field part of the box; its place and size come from
    // the layout cell below.
    box->GetDialogViewContainer()->ChildPushBack(field);
    field->UI_Show(true);

    if (!allowEmpty) {
        const UI_TextButtonPtr ok = box->GetSpecificButton(okButton);
        // The flag was checked to be a single button, and here that button must also exist on the
        // box.
        Require(ok != nullptr);
        // The listener reacts only to later edits, so the state for the starting text is set by
        // hand.
        ok->SetDisabled(value.empty());
        UI_TextEdit* const fieldNode = field.get();
        UI_TextButton* const okNode = ok.get();
        // The function is kept by the box, beside the two nodes it uses. It captures bare pointers
        // and so adds no references to them.
        field->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
            box->GetHeldFunctions(), [fieldNode, okNode](UI_InteractiveControlChangedMessage* message) {
                // Begin is passed over; after every other change message the current text decides
                // again, so clearing the field greys the button and typing brings it back.
                if (message->GetChangeMessage() != ChangeMessage::Begin)
                    okNode->SetDisabled(fieldNode->GetValue().empty());
            }));
        box->SetOkButton(ok);
    }

    const LayoutDecoratorPtr preButtons = box->GetPreButtonLayoutDecorator();
    // The gap goes on the side where the field will stand: to the right when side by side, else
    // below.
    if (sideBySide)
        preButtons->InsertLayoutDecorator(MakeRef<SpacerOnTheRight>(nullptr, kInputFieldGap, /*keep=*/false));
    else
        preButtons->InsertLayoutDecorator(MakeRef<SpacerOnTheBottom>(nullptr, kInputFieldGap, /*keep=*/false));
    // The field keeps its 200 by 19 and is centred both ways in the room its cell gets.
    const auto cell = MakeRef<AlignHorizontallyCentered>(
        MakeRef<AlignVerticallyCentered>(MakeRef<UI_NodeLayout>(field, kInputFieldSize)));
    // Must make the same choice of side as the spacer above, or the gap would not lie between the
    // field and what precedes it.
    preButtons->InsertLayoutDecorator(MakeRef<LayoutJoiner>(
        cell, nullptr, sideBySide ? LayoutPlacement_RightOfDO::GetSharedPtr() : LayoutPlacement_BelowDO::GetSharedPtr(),
        ExtraSpace_Pass::GetSharedPtr()));

    {
        // The braces bound the life of this object: it is made before the box is shown and ends
        // once the text has been read.
        const ui::UI_NodeManager::SetModalWindow noModalWindow(ui::UI_NodeManager::Get(), nullptr);
        box->UI_Show(true);
        // With all of it selected, the first character typed replaces the starting text.
        field->SelectAll();
        box->RunModal();
        // Read before the answer is known, and therefore after Cancel too.
        value = field->GetValue();
    }
    // Compared with the caller's own flag, since the confirming button need not be OK.
    return box->GetResponse() == okButton;
}

} // namespace qelui::dialogs
