#pragma once

#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/layout/smart/LayoutDecorator.h>

#include <cstdint>
#include <vector>

namespace qelui::dialogs {

/// The picture supply function of a message box icon; null for the built-in pictures.
using ImageSupplyFunction = controls::ConstControlListener;

/// The library's modal message box: an optional icon, a wrapped message, an optional check box and one row of
/// standard buttons chosen by a mask. RunModal blocks until a button, Return, Escape or the close box ends it;
/// GetResponse then tells which button did. A post-close callback (UI_Dialog::SetPostCloseCallback) is asked once as
/// the box closes, with Response::Cancel for Cancel and with the button's flag for the others (OK's is Response::Ok).
///
///     const auto* supplier = UI_NodeManager::GetConst()->GetOSDrawSupplier(); // the supplier that nodes draw with
///     const auto box = MakeRef<UI_MessageBox>(supplier, L"Close", L"Save the changes?",
///                                             UI_MessageBox::Save | UI_MessageBox::DontSave | UI_MessageBox::Cancel,
///                                             UI_MessageBox::Save, UI_MessageBox::kIconAlert, owner);
///     box->RunModal();
///     if (box->GetResponse() == UI_MessageBox::Save)
///
/// Most steps are virtual, so that a subclass can change one of them. The box holds its button handlers in children
/// of its own; they are emptied when it dies, so a button that outlives it calls nothing.
class QELUI_API UI_MessageBox : public ui::UI_Dialog {
public:
    /// One bit per standard button; a set of them is the mask of the constructors, and one is the response.
    enum Button : std::uint32_t {
        NoButton = 0x0,
        OK = 0x1,
        Delete = 0x2,
        Save = 0x4,
        Browse = 0x8,
        Yes = 0x10,
        YesToAll = 0x20,
        No = 0x40,
        NoToAll = 0x80,
        Abort = 0x100,
        Retry = 0x200,
        Ignore = 0x400,
        Cancel = 0x800,
        DontSave = 0x1000,
        Append = 0x2000,
        Option1 = 0x4000,
        Option2 = 0x8000,
    };

    /// The picture left of the message. kIconNone shows none unless the caller supplies one.
    enum Icon : int {
        kIconNone = 0,
        kIconError = 1,
        kIconAlert = 2,
        kIconBrand = 3, ///< Has no picture among the library's resources.
        kIconInformation = 4,
    };

    /// A created button, in the order of the button row.
    struct ButtonInfo {
        controls::UI_TextButtonPtr button;          ///< Shown, enabled and in the focus list from construction.
        Button flag = NoButton;                     ///< The response that the button gives.
        layout::LayoutDecoratorPtr layoutDecorator; ///< For subclasses; the box leaves it empty.
    };

    /// Asked before OK or Return closes the box; false keeps it open.
    using ValidateCallback = SharedFunction<bool()>;

    /// An empty text, for subclasses that pass one by reference.
    static const UTF16String kBlankString;

    // The layout, in points.
    /// Above the content and below the button row.
    static constexpr float kTopAndBottomMargins = 15;
    /// Left and right of the content and the button row.
    static constexpr float kLeftAndRightMargins = 15;
    /// Between the content and the button row, and between the message and the check box.
    static constexpr float kRowSpacingAboveAndBelow = 15;
    /// Between the icon and the message.
    static constexpr float kSpaceBetweenIconAndText = 20;
    /// The height of one line of the message.
    static constexpr float kStaticTextHeight = 15;
    /// The least width of a button; a longer text widens it.
    static constexpr float kTextButtonWidth = 80;
    /// The height of every button.
    static constexpr float kTextButtonHeight = 19;
    /// Between two buttons of the row.
    static constexpr float kTextButtonSpacingBetween = 10;
    /// The height of the optional check box.
    static constexpr float kCheckboxHeight = 15;
    /// Where the message wraps.
    static constexpr float kMaxTextWidth = 410;

    /// Without buttons in the mask the box has none: it then closes by Escape, Return or the close box.
    /// @param windowStyle 0 is the dialog's usual modal style.
    UI_MessageBox(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                  int buttons, Button defaultButton, Icon icon, HWND parent, unsigned long windowStyle = 0,
                  float minimumWidth = 0, float minimumHeight = 0, ImageSupplyFunction imageSupply = {});
    /// The same, owned by a node's window; a null node makes a box without owner.
    UI_MessageBox(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                  int buttons, Button defaultButton, Icon icon, ui::UI_NodePtr parent, unsigned long windowStyle = 0,
                  float minimumWidth = 0, float minimumHeight = 0, ImageSupplyFunction imageSupply = {});
    /// With the caller's texts for OK, Cancel, Option1 and Option2 (null keeps the standard one). An empty mask
    /// becomes OK.
    UI_MessageBox(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                  HWND parent, const UTF16String* okText, const UTF16String* cancelText, const UTF16String* option1Text,
                  const UTF16String* option2Text, int buttons, Button defaultButton, Icon icon,
                  unsigned long windowStyle = 0, float minimumWidth = 0, float minimumHeight = 0,
                  ImageSupplyFunction imageSupply = {});
    /// The same, owned by a node's window; a null node makes a box without owner.
    UI_MessageBox(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                  ui::UI_NodePtr parent, const UTF16String* okText, const UTF16String* cancelText,
                  const UTF16String* option1Text, const UTF16String* option2Text, int buttons, Button defaultButton,
                  Icon icon, unsigned long windowStyle = 0, float minimumWidth = 0, float minimumHeight = 0,
                  ImageSupplyFunction imageSupply = {});
    /// An empty box, for a subclass that calls CommonInit or the steps of it itself.
    UI_MessageBox(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                  Button defaultButton, HWND parent, unsigned long windowStyle = 0, float minimumWidth = 0,
                  float minimumHeight = 0);
    ~UI_MessageBox() override;

    /// Gives the buttons their mnemonics and the room for their accelerator texts, then runs the modal loop.
    void RunModal() override;
    /// Cancel unless a button or Return set another.
    Button GetResponse() const { return mResponse; }

    /// A copy of the button list, in the order of the row.
    std::vector<ButtonInfo> GetButtons() const { return mButtons; }
    /// The first button with that flag, or null.
    controls::UI_TextButtonPtr GetSpecificButton(Button flag) const;
    /// The decorator of the first button with that flag; null when there is none, and always in a box that has not
    /// set one (see ButtonInfo).
    layout::LayoutDecoratorPtr GetSpecificButtonButtonLayoutDecorator(Button flag) const;

    /// Null in a box without icon.
    controls::UI_StaticImagePtr GetIconImage() const { return mIconImage; }
    /// The wrapped message; the box made it and owns it as a child.
    controls::UI_StaticTextPtr GetMessageStaticText() const { return mMessageText; }
    /// Null until InitCheckbox or InitOptionalCheckbox made one.
    controls::UI_CheckboxPtr GetOptionalCheckbox() const { return mCheckbox; }

    /// The root of the content's layout, and the points where further content goes in.
    layout::SmartLayoutPtr GetSmartLayout() const { return mSmartLayout; }
    /// Where content above the button row goes in.
    layout::LayoutDecoratorPtr GetPreButtonLayoutDecorator() const { return mPreButtonLayoutDecorator; }
    /// Null in a box without icon.
    layout::LayoutDecoratorPtr GetIconLayoutDecorator() const { return mIconLayoutDecorator; }
    /// Where content beside the message goes in.
    layout::LayoutDecoratorPtr GetStaticTextLayoutDecorator() const { return mStaticTextLayoutDecorator; }
    /// Sizes the dialog to its content, at least the minimum size, and places the content. Content wider than the
    /// monitor where the box is shown is fitted to it as FitSmartLayout says.
    void UpdateSmartLayout();

    /// Consulted before OK or Return closes the box; false keeps it open. Replaces the one before.
    virtual void RegisterValidateOKClosesCallback(ValidateCallback callback);

    /// Adds a control to the focus list, which is also the tab order.
    /// @param control is made to want the keyboard focus; the list holds a reference to it.
    /// @param index where it goes; a negative one appends, one greater than the list's length changes nothing.
    /// @param initial the control gets the focus when the box is shown.
    virtual void RegisterForKeyboardFocus(controls::UI_ControlViewPtr control, long index, bool initial);

    /// Adds a check box of that label and state below the message. The box never writes `value`.
    virtual void InitOptionalCheckbox(const UTF16String& text, bool& value);
    /// The first half of InitOptionalCheckbox: makes the check box, in the focus list, without placing it.
    virtual void InitCheckbox(const UTF16String& text, bool& value);
    /// The second half: places the check box below the message; nothing without a check box or a layout.
    virtual void PopulateCheckbox();

    /// Sizes, centres and orders the box before it shows, then gives the initial control the focus.
    void UI_Show(bool show) override;

    /// Replaces what a press with Shift, Control and Alt on a button does: by default it breaks into an attached
    /// debugger. Null restores that.
    static void SetDebugBreakFunction(void (*function)());

    /// Handlers that refer to the box go here, so that they are emptied when it dies.
    HeldFunctions& GetHeldFunctions() { return mHeldFunctions; }

protected:
    /// Gives the box its id and runs InitIcon, InitTextMessage, InitButtons and PopulateControls in that order.
    virtual void CommonInit(Icon icon, int buttons, const UTF16String* okText, const UTF16String* cancelText,
                            const UTF16String* option1Text, const UTF16String* option2Text);
    /// Makes and shows the icon; nothing for kIconNone without a supply function.
    virtual void InitIcon(Icon icon);
    /// Makes and shows the wrapped message text.
    virtual void InitTextMessage();
    /// Makes the buttons of the mask in the row's order, each with its standard text or the caller's.
    virtual void InitButtons(int buttons, const UTF16String* okText, const UTF16String* cancelText,
                             const UTF16String* option1Text, const UTF16String* option2Text);
    /// Makes the button for `flag` when the mask has it: its text without accelerator note, its id the full text,
    /// `handler` listening, in the focus list, and the focus on it when it is the default button.
    virtual void InitSpecificButton(int buttons, Button flag, const UTF16String& text,
                                    controls::ControlListener handler);
    /// Builds the layout over the icon, the message and the buttons.
    virtual void PopulateControls();
    /// Makes the view container's child order follow the focus list.
    virtual void UpdateTabOrder();

    /// `info` must point into the box's own list; otherwise, or before RunModal for the second, the result is empty.
    virtual UTF16String GetOriginalButtonText(const ButtonInfo* info) const;
    /// The accelerator text shown beside the button; empty for a pointer outside the list, or before RunModal.
    virtual UTF16String GetButtonTextWithAcc(const ButtonInfo* info) const;
    /// The character of a trailing "(c)" or "(&c)", else the first one.
    virtual UTF16Char GetShortcutKeyFromText(const UTF16String& text) const;
    /// Drops a trailing "(c)", or the "&" of a trailing "(&c)", and the blanks around.
    virtual UTF16String StripAcceleratorString(const UTF16String& text) const;

    /// Breaks into the debugger when the press that sent `message` held Shift, Control and Alt; see
    /// SetDebugBreakFunction.
    virtual void AttemptToDebugBreak(controls::UI_ButtonChangedMessage* message);

    /// Each of these answers its button: it closes the box with that response, after AttemptToDebugBreak.
    virtual void AppendButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes with OK unless the validate callback objects.
    virtual void OkButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the Delete response.
    virtual void DeleteButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the Save response.
    virtual void SaveButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the Browse response.
    virtual void BrowseButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the Yes response.
    virtual void YesButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the YesToAll response.
    virtual void YesToAllButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the Option1 response.
    virtual void Option1ButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the Option2 response.
    virtual void Option2ButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the No response.
    virtual void NoButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the NoToAll response.
    virtual void NoToAllButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the Abort response.
    virtual void AbortButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the Retry response.
    virtual void RetryButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the Ignore response.
    virtual void IgnoreButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the DontSave response.
    virtual void DontSaveButtonChanged(controls::UI_ButtonChangedMessage* message);
    /// Closes the box with the Cancel response.
    virtual void CancelButtonChanged(controls::UI_ButtonChangedMessage* message);

    /// Return with no button to press: answers the default button, unless the validate callback objects.
    void DefaultCloseOk() override;
    /// Escape and the close box: answers Cancel, with or without a Cancel button.
    void DefaultCloseCancel() override;

    /// Arrows walk the buttons, Alt shows their mnemonics, Control and the copy letter copy the message.
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    void UI_SizeChanged(const RectF& bounds) override;

    /// UpdateSmartLayout for a monitor that holds content at most `widestContent` wide: content that is wider puts
    /// its buttons on more rows, and then wraps its message narrower, until it fits or the message is as narrow as a
    /// button; content that fits keeps its size and layout.
    void FitSmartLayout(float widestContent);

private:
    using Handler = void (UI_MessageBox::*)(controls::UI_ButtonChangedMessage*);
    static Handler HandlerOf(Button flag);
    /// Closes with the button's flag, unless the close is posted already or OK is not validated.
    void CloseWith(Button flag, controls::UI_ButtonChangedMessage* message);
    /// Sets the response and closes, unless the post-close callback answers that it dealt with the close.
    void Close(Button flag);
    bool ValidateOkCloses() const;
    const ButtonInfo* FindButton(Button flag) const;
    /// Joins the rows of buttons, none wider than `rowWidth` unless it holds one button, below the pre-button layout
    /// decorator, inside the margins, into the smart layout.
    void LayoutButtons(float rowWidth);
    /// The widest content that the monitor where the box is shown holds; infinite when there is no monitor.
    float GetWidestContent() const;

    controls::UI_StaticImagePtr mIconImage;
    controls::UI_StaticTextPtr mMessageText;
    UTF16String mTitle;
    UTF16String mMessage;
    std::vector<UTF16String> mCreationTexts;
    std::vector<UTF16String> mAcceleratorTexts;
    std::vector<ButtonInfo> mButtons;
    controls::UI_CheckboxPtr mCheckbox;
    Button mDefaultButton;
    Button mResponse = Cancel;
    std::vector<controls::UI_ControlViewPtr> mFocusList;
    std::int64_t mInitialFocus = -1;
    ValidateCallback mValidateOkCloses;
    ImageSupplyFunction mImageSupply;
    layout::SmartLayoutPtr mSmartLayout;
    layout::LayoutDecoratorPtr mPreButtonLayoutDecorator;
    layout::LayoutDecoratorPtr mIconLayoutDecorator;
    layout::LayoutDecoratorPtr mStaticTextLayoutDecorator;
    layout::SmartLayoutPtr mMessageLayout; ///< The leaf of the message in the static text layout decorator.
    float mMinimumWidth;
    float mMinimumHeight;
    HeldFunctions mHeldFunctions;
};

using UI_MessageBoxPtr = boost::intrusive_ptr<UI_MessageBox>;

/// The icon of a message box: the built-in picture of its kind, or what the caller's supply function gives.
class QELUI_API UI_MBIconStaticImage : public controls::UI_StaticImage {
public:
    /// The picture of `icon`, in the small or the large size, from the library's resources, or what `imageSupply`
    /// gives when it is set. `supplier` must outlive the node.
    UI_MBIconStaticImage(UI_MessageBox::Icon icon, const limner::SupplierInterface* supplier, bool small,
                         ImageSupplyFunction imageSupply);
    ~UI_MBIconStaticImage() override;

    void UI_Draw(limner::Limner* limner) const override;

    /// The picture of the kind, "_D" in a theme that wants light marks; empty for a kind without one.
    static StdString GetImageNameFor(UI_MessageBox::Icon icon, bool small);

private:
    UI_MessageBox::Icon mIcon;
    const limner::SupplierInterface* mSupplier;
    bool mSmall;
    ImageSupplyFunction mImageSupply;
    HeldFunctions mHeldFunctions;
};

namespace messagebox {

/// A new icon node, or null for kind 0 without a supply function.
QELUI_API controls::UI_StaticImagePtr CreateMessageboxIcon(UI_MessageBox::Icon icon,
                                                           const limner::SupplierInterface* supplier, bool small,
                                                           ImageSupplyFunction imageSupply = {});
/// The same.
QELUI_API controls::UI_StaticImagePtr CreateMessageboxIcon_NoBrand(UI_MessageBox::Icon icon,
                                                                   const limner::SupplierInterface* supplier,
                                                                   bool small, ImageSupplyFunction imageSupply = {});

} // namespace messagebox

} // namespace qelui::dialogs
