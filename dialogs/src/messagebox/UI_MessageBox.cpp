#include <qelui/dialogs/messagebox/UI_MessageBox.h>

#include "messagebox/MessageBoxSupport.h"

#include <qelui/core/config/Error.h>
#include <qelui/core/config/Localizer.h>
#include <qelui/core/text/TextUtils.h>

namespace qelui::dialogs {

using namespace controls;
using ui::UI_NodeManager;

namespace {

constexpr char kBoxNodeID[] = "UI_MessageBox";
constexpr char kMessageNodeID[] = "Message";
constexpr char kCheckboxNodeID[] = "CheckBox";

const PointF kCreationPosition{100, 100};
const PointF kCreationSize{400, 100};

/// A press with exactly these keys on a button asks for the debugger.
constexpr ui::ModKeys kDebugBreakKeys{ui::kShiftKey | ui::kControlKey | ui::kAltKey};

void BreakIntoAttachedDebugger()
{
    if (qelcore::debug::IsDebuggerAttached())
        DebugBreak();
}

void (*gDebugBreak)() = BreakIntoAttachedDebugger;

/// A trailing accelerator note: "(c)" or "(&c)".
constexpr std::size_t kNoteLength = 3;
constexpr std::size_t kMarkedNoteLength = 4;
/// The shortest text whose last characters can be a marked note with a character before it.
constexpr std::size_t kShortestMarkedNote = 5;

bool EndsInNote(const UTF16String& text)
{
    const std::size_t n = text.size();
    return n > kNoteLength && text[n - kNoteLength] == L'(' && text[n - 1] == L')';
}

bool EndsInMarkedNote(const UTF16String& text)
{
    const std::size_t n = text.size();
    return n > kMarkedNoteLength && text[n - kMarkedNoteLength] == L'(' && text[n - kNoteLength] == L'&' &&
           text[n - 1] == L')';
}

/// Which of the caller's texts a button may take.
enum class CallerText { None, Ok, Cancel, Option1, Option2 };

struct ButtonKind {
    UI_MessageBox::Button flag;
    const char* textKey;
    CallerText callerText;
};

/// In the order of the button row.
constexpr ButtonKind kButtonKinds[] = {
    {UI_MessageBox::Append, "$$$/qelui/dialogs/Append=Append", CallerText::None},
    {UI_MessageBox::OK, "$$$/qelui/dialogs/OK=OK", CallerText::Ok},
    {UI_MessageBox::Delete, "$$$/qelui/dialogs/Delete=Delete", CallerText::None},
    {UI_MessageBox::Save, "$$$/qelui/dialogs/Save=Save", CallerText::None},
    {UI_MessageBox::Browse, "$$$/qelui/dialogs/Browse=Browse", CallerText::None},
    {UI_MessageBox::Yes, "$$$/qelui/dialogs/Yes=Yes", CallerText::None},
    {UI_MessageBox::YesToAll, "$$$/qelui/dialogs/YesToAll=Yes To All", CallerText::None},
    {UI_MessageBox::Option1, "$$$/qelui/dialogs/Option1=Option 1", CallerText::Option1},
    {UI_MessageBox::Option2, "$$$/qelui/dialogs/Option2=Option 2", CallerText::Option2},
    {UI_MessageBox::No, "$$$/qelui/dialogs/No=No", CallerText::None},
    {UI_MessageBox::NoToAll, "$$$/qelui/dialogs/NoToAll=No To All", CallerText::None},
    {UI_MessageBox::Abort, "$$$/qelui/dialogs/Abort=Abort", CallerText::None},
    {UI_MessageBox::Retry, "$$$/qelui/dialogs/Retry=Retry", CallerText::None},
    {UI_MessageBox::Ignore, "$$$/qelui/dialogs/Ignore=Ignore", CallerText::None},
    {UI_MessageBox::DontSave, "$$$/qelui/dialogs/DontSave=Don^}t Save", CallerText::None},
    {UI_MessageBox::Cancel, "$$$/qelui/dialogs/Cancel=Cancel", CallerText::Cancel},
};

} // namespace

const UTF16String UI_MessageBox::kBlankString;

// Construction

UI_MessageBox::UI_MessageBox(const limner::SupplierInterface* supplier, const UTF16String& title,
                             const UTF16String& message, int buttons, Button defaultButton, Icon icon, HWND parent,
                             unsigned long windowStyle, float minimumWidth, float minimumHeight,
                             ImageSupplyFunction imageSupply)
    : UI_MessageBox(supplier, title, message, defaultButton, parent, windowStyle, minimumWidth, minimumHeight)
{
    mImageSupply = std::move(imageSupply);
    CommonInit(icon, buttons, nullptr, nullptr, nullptr, nullptr);
}

UI_MessageBox::UI_MessageBox(const limner::SupplierInterface* supplier, const UTF16String& title,
                             const UTF16String& message, int buttons, Button defaultButton, Icon icon,
                             ui::UI_NodePtr parent, unsigned long windowStyle, float minimumWidth, float minimumHeight,
                             ImageSupplyFunction imageSupply)
    : UI_MessageBox(supplier, title, message, buttons, defaultButton, icon,
                    ui::DialogOwner(parent.get()).GetPlatformWindow(), windowStyle, minimumWidth, minimumHeight,
                    std::move(imageSupply))
{}

UI_MessageBox::UI_MessageBox(const limner::SupplierInterface* supplier, const UTF16String& title,
                             const UTF16String& message, HWND parent, const UTF16String* okText,
                             const UTF16String* cancelText, const UTF16String* option1Text,
                             const UTF16String* option2Text, int buttons, Button defaultButton, Icon icon,
                             unsigned long windowStyle, float minimumWidth, float minimumHeight,
                             ImageSupplyFunction imageSupply)
    : UI_MessageBox(supplier, title, message, defaultButton, parent, windowStyle, minimumWidth, minimumHeight)
{
    mImageSupply = std::move(imageSupply);
    CommonInit(icon, buttons == NoButton ? int{OK} : buttons, okText, cancelText, option1Text, option2Text);
}

UI_MessageBox::UI_MessageBox(const limner::SupplierInterface* supplier, const UTF16String& title,
                             const UTF16String& message, ui::UI_NodePtr parent, const UTF16String* okText,
                             const UTF16String* cancelText, const UTF16String* option1Text,
                             const UTF16String* option2Text, int buttons, Button defaultButton, Icon icon,
                             unsigned long windowStyle, float minimumWidth, float minimumHeight,
                             ImageSupplyFunction imageSupply)
    : UI_MessageBox(supplier, title, message, ui::DialogOwner(parent.get()).GetPlatformWindow(), okText, cancelText,
                    option1Text, option2Text, buttons, defaultButton, icon, windowStyle, minimumWidth, minimumHeight,
                    std::move(imageSupply))
{}

UI_MessageBox::UI_MessageBox(const limner::SupplierInterface* supplier, const UTF16String& title,
                             const UTF16String& message, Button defaultButton, HWND parent, unsigned long windowStyle,
                             float minimumWidth, float minimumHeight)
    : UI_Dialog(supplier, title, kCreationPosition, kCreationSize, /*resizable=*/false, parent, /*center=*/false,
                /*plainPopup=*/false, /*opaqueBackground=*/true, /*buffered=*/true, windowStyle),
      mTitle(title),
      mMessage(message),
      mDefaultButton(defaultButton),
      mMinimumWidth(minimumWidth),
      mMinimumHeight(minimumHeight)
{}

UI_MessageBox::~UI_MessageBox()
{
    // The buttons may outlive the box in a host's hands; their handlers must not reach it then.
    mHeldFunctions.Clear();
}

void UI_MessageBox::CommonInit(Icon icon, int buttons, const UTF16String* okText, const UTF16String* cancelText,
                               const UTF16String* option1Text, const UTF16String* option2Text)
{
    UI_SetNodeID(kBoxNodeID);
    InitIcon(icon);
    InitTextMessage();
    InitButtons(buttons, okText, cancelText, option1Text, option2Text);
    PopulateControls();
}

void UI_MessageBox::InitIcon(Icon icon)
{
    if (icon == kIconNone && !mImageSupply)
        return;
    mIconImage = messagebox::CreateMessageboxIcon(icon, UI_GetDrawSupplier(), /*small=*/false, mImageSupply);
    if (!mIconImage)
        return;
    GetDialogViewContainer()->ChildPushBack(mIconImage);
    mIconImage->UI_Show(true);
}

void UI_MessageBox::InitTextMessage()
{
    mMessageText = MakeRef<UI_StaticText>();
    mMessageText->SetIsMultiline(true);
    mMessageText->SetValue(mMessage);
    mMessageText->UI_SetNodeID(kMessageNodeID);
    GetDialogViewContainer()->ChildPushBack(mMessageText);
    mMessageText->UI_Show(true);
}

UI_MessageBox::Handler UI_MessageBox::HandlerOf(Button flag)
{
    static constexpr std::pair<Button, Handler> kHandlers[] = {
        {Append, &UI_MessageBox::AppendButtonChanged},     {OK, &UI_MessageBox::OkButtonChanged},
        {Delete, &UI_MessageBox::DeleteButtonChanged},     {Save, &UI_MessageBox::SaveButtonChanged},
        {Browse, &UI_MessageBox::BrowseButtonChanged},     {Yes, &UI_MessageBox::YesButtonChanged},
        {YesToAll, &UI_MessageBox::YesToAllButtonChanged}, {Option1, &UI_MessageBox::Option1ButtonChanged},
        {Option2, &UI_MessageBox::Option2ButtonChanged},   {No, &UI_MessageBox::NoButtonChanged},
        {NoToAll, &UI_MessageBox::NoToAllButtonChanged},   {Abort, &UI_MessageBox::AbortButtonChanged},
        {Retry, &UI_MessageBox::RetryButtonChanged},       {Ignore, &UI_MessageBox::IgnoreButtonChanged},
        {DontSave, &UI_MessageBox::DontSaveButtonChanged}, {Cancel, &UI_MessageBox::CancelButtonChanged},
    };
    return std::ranges::find(kHandlers, flag, &std::pair<Button, Handler>::first)->second;
}

void UI_MessageBox::InitButtons(int buttons, const UTF16String* okText, const UTF16String* cancelText,
                                const UTF16String* option1Text, const UTF16String* option2Text)
{
    const auto callerText = [&](CallerText which) -> const UTF16String* {
        switch (which) {
        case CallerText::Ok:
            return okText;
        case CallerText::Cancel:
            return cancelText;
        case CallerText::Option1:
            return option1Text;
        case CallerText::Option2:
            return option2Text;
        case CallerText::None:
            break;
        }
        return nullptr;
    };
    for (const ButtonKind& kind : kButtonKinds) {
        if (!(static_cast<unsigned>(buttons) & kind.flag))
            continue;
        const UTF16String* given = callerText(kind.callerText);
        const UTF16String text = given ? *given : qelcore::config::Localize(kind.textKey);
        const Handler handler = HandlerOf(kind.flag);
        InitSpecificButton(
            buttons, kind.flag, text,
            HoldListener<UI_ButtonChangedMessage>(mHeldFunctions, [this, handler](UI_ButtonChangedMessage* message) {
                const KeepAlive alive(this);
                (this->*handler)(message);
            }));
    }
}

void UI_MessageBox::InitSpecificButton(int buttons, Button flag, const UTF16String& text, ControlListener handler)
{
    if (!(static_cast<unsigned>(buttons) & flag))
        return;
    const bool isDefault = flag == mDefaultButton;
    const auto button = MakeRef<UI_TextButton>();
    button->SetText(StripAcceleratorString(text));
    button->UI_SetNodeID(UTF16to8(text));
    mButtons.push_back({button, flag, nullptr});
    mCreationTexts.push_back(text);
    RegisterForKeyboardFocus(button, -1, isDefault);
    button->NotifyWhenChanged(std::move(handler));
    GetDialogViewContainer()->ChildPushBack(button);
    button->UI_Show(true);
    if (isDefault)
        button->SetDefaultAppearance(true);
}

// Buttons

UI_TextButtonPtr UI_MessageBox::GetSpecificButton(Button flag) const
{
    const ButtonInfo* info = FindButton(flag);
    return info ? info->button : nullptr;
}

layout::LayoutDecoratorPtr UI_MessageBox::GetSpecificButtonButtonLayoutDecorator(Button flag) const
{
    const ButtonInfo* info = FindButton(flag);
    return info ? info->layoutDecorator : nullptr;
}

const UI_MessageBox::ButtonInfo* UI_MessageBox::FindButton(Button flag) const
{
    const auto found = std::ranges::find(mButtons, flag, &ButtonInfo::flag);
    return found != mButtons.end() ? &*found : nullptr;
}

UTF16String UI_MessageBox::GetOriginalButtonText(const ButtonInfo* info) const
{
    if (mButtons.empty() || info < mButtons.data() || info >= mButtons.data() + mButtons.size())
        return {};
    const auto index = static_cast<std::size_t>(info - mButtons.data());
    return index < mCreationTexts.size() ? mCreationTexts[index] : UTF16String();
}

UTF16String UI_MessageBox::GetButtonTextWithAcc(const ButtonInfo* info) const
{
    if (mButtons.empty() || info < mButtons.data() || info >= mButtons.data() + mButtons.size())
        return {};
    const auto index = static_cast<std::size_t>(info - mButtons.data());
    return index < mAcceleratorTexts.size() ? mAcceleratorTexts[index] : UTF16String();
}

UTF16Char UI_MessageBox::GetShortcutKeyFromText(const UTF16String& text) const
{
    if (text.empty())
        return 0;
    if (EndsInNote(text) || (text.size() >= kShortestMarkedNote && EndsInMarkedNote(text)))
        return text[text.size() - 2];
    return text.front();
}

UTF16String UI_MessageBox::StripAcceleratorString(const UTF16String& text) const
{
    UTF16String stripped = text;
    if (EndsInNote(stripped))
        stripped.resize(stripped.size() - kNoteLength);
    else if (EndsInMarkedNote(stripped))
        stripped.erase(stripped.size() - kNoteLength, 1);
    constexpr wchar_t kBlanks[] = L" \t";
    const std::size_t first = stripped.find_first_not_of(kBlanks);
    if (first == UTF16String::npos)
        return {};
    return stripped.substr(first, stripped.find_last_not_of(kBlanks) - first + 1);
}

// Focus

void UI_MessageBox::RegisterForKeyboardFocus(UI_ControlViewPtr control, long index, bool initial)
{
    control->SetWantsKeyboardFocus(true);
    if (index < 0) {
        mFocusList.push_back(std::move(control));
        if (initial)
            mInitialFocus = static_cast<std::int64_t>(mFocusList.size()) - 1;
        return;
    }
    if (static_cast<std::size_t>(index) > mFocusList.size())
        return;
    mFocusList.insert(mFocusList.begin() + index, std::move(control));
    if (initial)
        mInitialFocus = index;
    else if (mInitialFocus >= index)
        ++mInitialFocus;
}

void UI_MessageBox::UpdateTabOrder()
{
    ui::UI_DialogViewContainer& container = *GetDialogViewContainer();
    const std::size_t childCount = container.Children().size();
    // Controls of a subclass may lie deeper; only the container's own children can be ordered here.
    for (std::size_t i = 0; i < mFocusList.size() && i < childCount; ++i) {
        const UI_ControlView& control = *mFocusList[i];
        if (control.UI_GetParentContainer() != &container)
            continue;
        const auto position = static_cast<std::size_t>(control.UI_GetIndex());
        if (position != i)
            container.ChildSwapOrder(i, position);
    }
}

// Check box

void UI_MessageBox::InitOptionalCheckbox(const UTF16String& text, bool& value)
{
    InitCheckbox(text, value);
    PopulateCheckbox();
}

void UI_MessageBox::InitCheckbox(const UTF16String& text, bool& value)
{
    // The label's marker would otherwise be shown as it is in a process that has mnemonics off; RunModal turns them
    // on anyway.
    UI_NodeManager::Get()->EnableMnemonics();
    mCheckbox = MakeRef<UI_Checkbox>();
    UTF16String shown;
    mCheckbox->UI_ProcessStringAndSetMnemonic(text, shown);
    mCheckbox->SetText(shown);
    mCheckbox->UI_SetNodeID(kCheckboxNodeID);
    RegisterForKeyboardFocus(mCheckbox, -1, /*initial=*/false);
    GetDialogViewContainer()->ChildPushBack(mCheckbox);
    mCheckbox->SetChecked(value);
    mCheckbox->UI_Show(true);
}

// Showing and running

void UI_MessageBox::UI_Show(bool show)
{
    const KeepAlive alive(this);
    if (show) {
        UpdateSmartLayout();
        Center();
        UpdateTabOrder();
    }
    UI_Dialog::UI_Show(show);
    if (!show || mInitialFocus < 0 || static_cast<std::size_t>(mInitialFocus) >= mFocusList.size())
        return;
    const UI_ControlViewPtr initial = mFocusList[static_cast<std::size_t>(mInitialFocus)];
    if (initial->UI_WantsKeyboardFocus() && !initial->UI_HasKeyboardFocus(/*leafOnly=*/false)) {
        initial->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
        // Activation may move the focus again; the dialog hands it back to this control then.
        SetInitialFocus(initial);
    }
}

void UI_MessageBox::RunModal()
{
    const KeepAlive alive(this);
    UI_NodeManager::Get()->EnableMnemonics();
    detail::MnemonicCounts counts;
    for (ButtonInfo& info : mButtons) {
        const UTF16String text = GetOriginalButtonText(&info);
        if (text.empty())
            continue;
        const UTF16String display = detail::AssignMnemonic(*info.button, text, counts);
        info.button->SetText(display);
        mAcceleratorTexts.push_back(EndsInNote(text) && text.find(L'&') == UTF16String::npos ? text : display);
        const PointF recommended = UI_TextButton::UI_GetRecommendedSize(UI_GetDrawSupplier(), mAcceleratorTexts.back(),
                                                                        UI_ControlView::DefaultTextSize());
        RectF frame = info.button->UI_GetLocalRectF(/*inParent=*/true);
        frame.width = std::max(frame.width, recommended.x);
        info.button->UI_SetLocalRectF(frame);
    }
    UI_Dialog::RunModal();
}

// Closing

void UI_MessageBox::SetDebugBreakFunction(void (*function)())
{
    gDebugBreak = function ? function : BreakIntoAttachedDebugger;
}

void UI_MessageBox::AttemptToDebugBreak(UI_ButtonChangedMessage* message)
{
    if (message && ui::WithoutCapsLock(message->GetModKeys()).TestAll(kDebugBreakKeys))
        gDebugBreak();
}

bool UI_MessageBox::ValidateOkCloses() const
{
    // A callback object without a function raises; the window procedure reports that and the box stays open.
    return !mValidateOkCloses || (*mValidateOkCloses)();
}

void UI_MessageBox::RegisterValidateOKClosesCallback(ValidateCallback callback)
{
    mValidateOkCloses = std::move(callback);
}

void UI_MessageBox::CloseWith(Button flag, UI_ButtonChangedMessage* message)
{
    const KeepAlive alive(this);
    AttemptToDebugBreak(message);
    if (IsClosePosted() || (flag == OK && !ValidateOkCloses()))
        return;
    Close(flag);
}

void UI_MessageBox::DefaultCloseOk()
{
    const KeepAlive alive(this);
    if (IsClosePosted() || !ValidateOkCloses())
        return;
    Close(mDefaultButton);
}

void UI_MessageBox::Close(Button flag)
{
    // The host's post-close callback hears the box's Cancel as every dialog's, and any other button by its flag, of
    // which OK's is every dialog's OK.
    static_assert(OK == static_cast<int>(Response::Ok));
    mResponse = flag;
    const Response response = flag == Cancel ? Response::Cancel : static_cast<Response>(flag);
    if (!GetDialogViewContainer()->AskPostCloseCallback(response))
        PostClose();
}

void UI_MessageBox::DefaultCloseCancel()
{
    if (!IsClosePosted())
        CancelButtonChanged(nullptr);
}

void UI_MessageBox::AppendButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(Append, message);
}

void UI_MessageBox::OkButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(OK, message);
}

void UI_MessageBox::DeleteButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(Delete, message);
}

void UI_MessageBox::SaveButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(Save, message);
}

void UI_MessageBox::BrowseButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(Browse, message);
}

void UI_MessageBox::YesButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(Yes, message);
}

void UI_MessageBox::YesToAllButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(YesToAll, message);
}

void UI_MessageBox::Option1ButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(Option1, message);
}

void UI_MessageBox::Option2ButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(Option2, message);
}

void UI_MessageBox::NoButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(No, message);
}

void UI_MessageBox::NoToAllButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(NoToAll, message);
}

void UI_MessageBox::AbortButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(Abort, message);
}

void UI_MessageBox::RetryButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(Retry, message);
}

void UI_MessageBox::IgnoreButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(Ignore, message);
}

void UI_MessageBox::DontSaveButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(DontSave, message);
}

void UI_MessageBox::CancelButtonChanged(UI_ButtonChangedMessage* message)
{
    CloseWith(Cancel, message);
}

} // namespace qelui::dialogs
