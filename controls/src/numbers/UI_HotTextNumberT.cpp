#include <qelui/controls/numbers/UI_HotTextNumberT.h>

#include <qelui/controls/numbers/UI_HotTextUnitNumber.h>

#include "HotTextNumberCapture.h"

#include <qelui/controls/numbers/NumberColors.h>
#include <qelui/core/text/TextUtils.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/ui/window/InputState.h>

#include <optional>

namespace qelui::controls {

using namespace ui;
using namespace limner;

namespace {

constexpr int kEditorToLabelMargin = 4;
constexpr float kEditorBorderRoom = 8;

/// The text that an editor starts with when this key opens it; nothing for a key that opens none.
std::optional<UTF16String> GetOpeningText(const KeyboardEvent& event)
{
    constexpr Key kNumberKeys[] = {
        Key::Minus,   Key::Period,  Key::KeypadDecimal, Key::KeypadAdd, Key::KeypadSubtract,
        Key::Keypad0, Key::Keypad1, Key::Keypad2,       Key::Keypad3,   Key::Keypad4,
        Key::Keypad5, Key::Keypad6, Key::Keypad7,       Key::Keypad8,   Key::Keypad9,
    };

    if (const Key key = event.GetCode().GetValue(/*withExtended=*/false); key == Key::Backspace || key == Key::Delete)
        return UTF16String();
    if (event.GetNumCharacters() > 0 && qelcore::utility::IsAsciiDigit(event.GetCharacter()))
        return UTF16String(1, event.GetCharacter());
    if (event.CompareShortcut(Key::Equals, kShiftKey))
        return L"+";
    for (const KeyboardCode key : kNumberKeys) {
        if (event.CompareShortcut(key, kNoModKeys))
            return UTF16String(1, key.GetCharacter());
    }
    return std::nullopt;
}

FontP MakeFont(const UI_HotText& text, const SupplierInterface* supplier)
{
    const UTF16String& style = text.GetFontStyle();
    return FontP(supplier, text.GetThemeFontName(kFontUI).c_str(), style.empty() ? nullptr : style.c_str(),
                 text.GetFontSize());
}

} // namespace

template <class Editor>
UI_HotTextNumberT<Editor>::UI_HotTextNumberT(const UI_NumberData& model) : UI_NumberDataOwner(model)
{
    this->SetUnknownStateText(L"-");
    this->UI_SetNodeID("UI_HotTextNumberT<NumberEdit>");
    mNumberData.SetFormatFlags(NumberFormat::NoTrailingZeros);
    UI_HotTextNumberT::UpdateStringFromValue();
}

template <class Editor>
bool UI_HotTextNumberT<Editor>::ShowBlankFieldOnValueUnknown()
{
    return GetControlSetting(settings::kHotNumberBlankWhenUnknown, false);
}

// Value and settings

template <class Editor>
void UI_HotTextNumberT<Editor>::SetValue(double value)
{
    const KeepAlive alive(this);
    const double before = mNumberData.GetValue();
    mNumberData.SetValue(value);
    ShowValueIfChanged(before);
    if (this->IsEditingInPlace())
        this->UpdateEditFromValue();
}

template <class Editor>
void UI_HotTextNumberT<Editor>::SetLimits(double minimum, double maximum)
{
    const double before = mNumberData.GetValue();
    mNumberData.SetMinMaxValue(minimum, maximum, before);
    if (this->IsValueKnown())
        ShowValueIfChanged(before);
}

template <class Editor>
void UI_HotTextNumberT<Editor>::SetDecimalPlaces(int count)
{
    if (count == GetDecimalPlaces())
        return;
    mNumberData.SetDecimalPlaces(count);
    UpdateStringFromValue();
}

template <class Editor>
void UI_HotTextNumberT<Editor>::SetFormatFlags(NumberFormatFlags flags)
{
    if (flags == GetFormatFlags())
        return;
    mNumberData.SetFormatFlags(flags);
    UpdateStringFromValue();
}

template <class Editor>
void UI_HotTextNumberT<Editor>::SetCustomSignStrings(const UTF16String& plus, const UTF16String& minus)
{
    mNumberData.SetCustomSignStrings(plus, minus);
}

template <class Editor>
void UI_HotTextNumberT<Editor>::IncrementValue(double amount, ModKeys modKeys, bool widenDecimals)
{
    const KeepAlive alive(this);
    const double before = mNumberData.GetValue();
    if (mTranslateAmount) {
        const auto translate = *mTranslateAmount; // It may replace itself.
        amount = translate(amount);
    }
    mNumberData.IncrementValue(amount, modKeys, widenDecimals);
    ShowValueIfChanged(before);
}

template <class Editor>
double UI_HotTextNumberT<Editor>::GetScalarModifier(ModKeys modKeys) const
{
    if (modKeys.Test(kControlKey))
        return GetCmdModifierIncrement();
    return modKeys.Test(kShiftKey) ? GetShiftModifierIncrement() : 1;
}

template <class Editor>
void UI_HotTextNumberT<Editor>::ShowValueIfChanged(double before)
{
    if (this->IsValueKnown() && mNumberData.GetValue() == before)
        return;
    const KeepAlive alive(this);
    this->SetValueKnown();
    UpdateStringFromValue();
}

template <class Editor>
void UI_HotTextNumberT<Editor>::UpdateStringFromValue()
{
    if (this->IsValueKnown())
        UI_HotText::SetText(mNumberData.GetText().c_str(), /*makeKnown=*/true);
    else
        this->SetValueUnknown();
}

// Input

template <class Editor>
bool UI_HotTextNumberT<Editor>::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (target != this || this->IsDisabled())
        return false;
    const KeepAlive alive(this);
    this->SendHover(event);

    if (event.IsPress(MouseButton::Left)) {
        UI_HotEditControlBaseT<Editor>::UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
        UI_NodeManager::Get()->BeginInputCapture(MakeRef<HotTextNumberCapture<Editor>>(this, event));
        return true;
    }
    if (!mAllowIncAdjustments || !IsWheelTurn(event))
        return false;
    StepByWheel(event);
    return true;
}

template <class Editor>
void UI_HotTextNumberT<Editor>::StepByWheel(const MouseEvent& event)
{
    ShowControlCursor(utility::kCursorUpDown);
    IncrementValue(event.GetMouseWheelDelta() * static_cast<double>(mScrubScale.y), event.GetModKey(),
                   /*widenDecimals=*/false);
    this->FinishedUserChange();
    typename UI_HotTextNumberT::ScBeginAndEndInteractiveChange change(this);
    this->ContinueInteractiveChange(event.GetModKey());
    change.Finish();
}

template <class Editor>
bool UI_HotTextNumberT<Editor>::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (target != this || this->IsDisabled() || !event.IsActionKeyDown())
        return false;

    // These two go on to the dialog.
    if (event.CompareCode(Key::KeypadEnter) || event.CompareCode(Key::Escape)) {
        this->UI_LoseKeyboardFocus();
        return false;
    }
    if (const int step = GetArrowKeyStep(event); step != 0 && mAllowIncAdjustments) {
        StepByKey(step, event.GetModKey());
        return true;
    }
    const std::optional<UTF16String> text = GetOpeningText(event);
    if (!text)
        return false;
    const KeepAlive alive(this);
    this->BeginInPlaceEdit(/*beginsOwnChange=*/true, FocusChangeReason::Programmatic, *text);
    // The editor holds the key's character already, and must not get it once more from the message that follows.
    if (event.GetNumCharacters() > 0)
        utility::ConsumeNextCharacter(event.GetCharacter());
    else if (!text->empty())
        utility::ConsumeNextCharacter(text->front());
    return true;
}

template <class Editor>
void UI_HotTextNumberT<Editor>::StepByKey(double amount, ModKeys modKeys)
{
    typename UI_HotTextNumberT::ScBeginAndEndInteractiveChange change(this);
    IncrementValue(amount, modKeys, /*widenDecimals=*/true);
    this->FinishedUserChange();
    this->ContinueInteractiveChange(modKeys);
    change.Finish();
}

// Geometry and drawing

template <class Editor>
RectF UI_HotTextNumberT<Editor>::GetEditControlRectF() const
{
    if (const auto editor = this->GetInlineEditControl(/*allowNull=*/true); editor && editor->UI_IsShown())
        return editor->UI_GetLocalRectF(/*inParent=*/true);

    const auto format = [this](double limit) {
        return qelcore::utility::NumberToString(limit, /*minWholeDigits=*/0, GetDecimalPlaces(),
                                                GetFormatFlags().Without(NumberFormat::NoTrailingZeros));
    };
    return GetEditRectForTexts({format(GetMaxValue()), format(GetMinValue())});
}

template <class Editor>
RectF UI_HotTextNumberT<Editor>::GetEditRectForTexts(std::initializer_list<UTF16String> texts) const
{
    float width = 0;
    if (const SupplierInterface* const supplier = this->UI_GetDrawSupplier()) {
        const FontP font = MakeFont(*this, supplier);
        for (const UTF16String& text : texts)
            width = std::max(width, font->MeasureStringWidth(text.c_str()));
    }

    const RectF room = this->GetTextDrawableRect();
    RectF rect;
    this->UI_TextRect(&rect);
    // Without a text there is no rectangle, and an editor of no height could not be seen.
    if (rect.height <= 0)
        rect = room;
    rect.width = std::min(width, room.width) + kEditorBorderRoom;
    return rect;
}

template <class Editor>
int UI_HotTextNumberT<Editor>::GetMarginBetweenTextEditAndLabel() const
{
    return kEditorToLabelMargin;
}

template <class Editor>
void UI_HotTextNumberT<Editor>::UI_Draw(Limner* limner) const
{
    if (!this->IsEditingInPlace()) {
        UI_HotText::UI_Draw(limner);
        return;
    }
    if (!this->GetOverwritePostLabel())
        DrawLabelBesideEditor(limner);
    UI_Node::UI_Draw(limner);
}

template <class Editor>
void UI_HotTextNumberT<Editor>::DrawLabelBesideEditor(Limner* limner) const
{
    const SupplierInterface* const supplier = limner->GetSupplier();
    const UTF16String& label = this->GetTextLabel();
    if (!supplier || label.empty())
        return;

    const ControlState state = this->GetControlState(/*asDrawn=*/true);
    const ColorRGBA& color =
        this->GetThemeColor(UI_GetColorFromChangeMap(state.Test(kControlDisabled)   ? kHotNumberEditLabelDisabled
                                                     : state.Test(kControlRollover) ? kHotNumberEditLabelRollover
                                                                                    : kHotNumberEditLabel,
                                                     &this->GetColorChangeMap()));
    const FontP font = MakeFont(*this, supplier);
    const BrushP brush(supplier, color);
    const RectF editor = GetEditControlRectF();
    const PointF anchor(editor.x + editor.width + static_cast<float>(GetMarginBetweenTextEditAndLabel()),
                        GetFontBaseline(font, editor));
    if (this->AllowMnemonics()) {
        limner->DrawMnemonicString(brush, font, PenP(supplier, color), label.c_str(), anchor, TextAlignment::Left,
                                   TextTruncation::None, /*width=*/0, /*showUnderline=*/false, /*underlineIndex=*/0);
    } else {
        limner->GetSurface()->DrawString(brush, font, label.c_str(), anchor);
    }
}

template class UI_HotTextNumberT<UI_TextEdit>;
template class UI_HotTextNumberT<UI_NumberEdit>;
template class UI_HotTextNumberT<UI_UnitNumberEdit>;

} // namespace qelui::controls
