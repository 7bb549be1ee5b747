/*
 * Finds the mnemonic of a label and reacts to its key. The string functions prepare the label for
 * display and pass the character to SetMnemonicKeyCodeAndLocation, which stores the key and makes
 * the control a keyboard filter. UI_DoPreKeyboardEvent then gives the control focus when the key
 * matches, and shows the mnemonic when Alt is held.
 */
#include <qelui/controls/base/UI_ControlView.h>

#include <qelui/core/text/TextUtils.h>

#include <algorithm>

namespace qelui::controls {

using namespace ui;

namespace {

struct Mnemonic {
    UTF16Char character = 0;
    std::size_t location = UI_ControlView::kNoMnemonic;
};

/// "&Save" gives S at 0; a label without a marker gives no character.
Mnemonic FindMarkedMnemonic(UTF16StringView label)
{
    using qelcore::utility::LocateSingleAmpersandInString;
    // The marker's place counts in the original text, the location in the stripped one: "Save &As"
    // has its marker at 5, the character A at 6 and the location 5.
    const std::size_t marker = LocateSingleAmpersandInString(label);
    if (marker == UTF16String::npos)
        return {};
    return {label[marker + 1], LocateSingleAmpersandInString(label, /*inStrippedText=*/true)};
}

constexpr std::size_t kTrailingMnemonicLength = UTF16StringView(L"(S)").size();

// The label must be longer than the suffix: "Open(O)" qualifies, "(O)" alone does not.
bool HasTrailingMnemonic(UTF16StringView label)
{
    return label.size() > kTrailingMnemonicLength && label[label.size() - kTrailingMnemonicLength] == L'(' &&
           label.back() == L')';
}

} // namespace

bool UI_ControlView::UI_ProcessStringAndSetMnemonic(const UTF16String& text, UTF16String& displayText)
{
    displayText = text;
    if (!AllowMnemonics() || text.empty())
        return false;
    Mnemonic found = FindMarkedMnemonic(text);
    qelcore::utility::StripDisplayString(displayText);
    return SetMnemonicKeyCodeAndLocation(found.character, found.location);
}

bool UI_ControlView::UI_ProcessStringAndSetMnemonicInMultiFormat(const UTF16String& text, UTF16String& displayText,
                                                                 UTF16Char& mnemonic, int index)
{
    displayText = text;
    if (!AllowMnemonics() || text.empty())
        return false;

    // A negative index searches for a marker, then for a trailing "(O)"; other values name the
    // character directly and leave the text unstripped. "Open(O)" with -1 gives O at 5 and shows
    // "Open".
    Mnemonic found = index < 0 ? FindMarkedMnemonic(text) : Mnemonic();
    if (found.location != kNoMnemonic) {
        qelcore::utility::StripDisplayString(displayText);
    } else if (index < 0 && HasTrailingMnemonic(text)) {
        // The location lies past the end of what is shown, so nothing is underlined.
        found = {text[text.size() - 2], text.size() - 2};
        displayText.resize(text.size() - kTrailingMnemonicLength);
    } else {
        // With -1 and no mark this falls back to the first character. An index must lie within the
        // text.
        const auto location = static_cast<std::size_t>(std::max(index, 0));
        found = {text.at(location), location};
    }
    mnemonic = found.character;
    return SetMnemonicKeyCodeAndLocation(mnemonic, found.location);
}

bool UI_ControlView::SetMnemonicKeyCodeAndLocation(UTF16Char& character, std::size_t location)
{
    // Only the letters a to z are raised, so s becomes S, and the caller's variable changes too.
    if (character >= L'a' && character <= L'z')
        character -= L'a' - L'A';
    // Set before the check for 0, so that a label without a mnemonic does not keep the former key.
    mMnemonicKey = KeyboardCode::CreateFromKeyboardChar(character);
    if (character == 0)
        return false;
    mMnemonicLocation = location;
    BecomeKeyboardFilter();
    return true;
}

void UI_ControlView::BecomeKeyboardFilter()
{
    // Processing another label keeps the filter that is already there.
    if (!mKeyboardFilter)
        mKeyboardFilter.emplace(UI_NodeManager::Get(), this);
}

bool UI_ControlView::AllowMnemonics() const
{
    return UI_NodeManager::GetConst()->IsMnemonicEnabled();
}

void UI_ControlView::UI_TurnOnMnemonicDisplay()
{
    mDisplayMnemonic = AllowMnemonics();
}

void UI_ControlView::UI_TurnOffMnemonicDisplay()
{
    mDisplayMnemonic = false;
}

void UI_ControlView::UI_SetMnemonicDisplay(bool on)
{
    if (on)
        UI_TurnOnMnemonicDisplay();
    else
        UI_TurnOffMnemonicDisplay();
}

// Asks the control that has the focus, not this one; no focus, or a focused node of another type,
// answers false.
bool UI_ControlView::UI_CanGainSingleKeyMnemonicFocus()
{
    auto* const focus = dynamic_cast<UI_ControlView*>(UI_GetKeyboardFocusLeafNode());
    return focus && focus->UI_AllowsSingleKeyMnemonic();
}

bool UI_ControlView::IsMnemonicKey(const KeyboardEvent& event)
{
    // With Ctrl down the letter is the host's shortcut, not a mnemonic.
    return event.CompareShortcut(mMnemonicKey, kAltKey) ||
           (event.CompareCode(mMnemonicKey) && !event.HasModKey(kControlKey) && UI_CanGainSingleKeyMnemonicFocus());
}

bool UI_ControlView::UI_DoPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (!event.IsActionKeyDown())
        return false;

    if (IsMnemonicKey(event) && IsEnabled() && UI_AreAllParentsVisible()) {
        const KeepAlive alive(this);
        // A control that normally declines focus must want it before it is asked to take it; the
        // flag stays set afterwards.
        SetWantsKeyboardFocus(true);
        UI_GainKeyboardFocus(FocusChangeReason::Mnemonic);
        FlushPostActionKeyEvents(event);
        return true;
    }
    // Other keys pressed with Alt as the only modifier, Caps Lock aside, show the mnemonic, and
    // the event still passes on.
    if (WithoutCapsLock(event.GetModKey()) == kAltKey && AllowMnemonics()) {
        UI_TurnOnMnemonicDisplay();
        UI_Invalidate();
    }
    return false;
}

} // namespace qelui::controls
