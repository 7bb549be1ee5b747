#pragma once

#include <qelui/controls/base/LabelDrawing.h>
#include <qelui/controls/base/UI_TextControlBase.h>
#include <qelui/controls/buttons/UI_Button.h>

namespace qelui::controls {

class DrawTextButtonParameters;

/// The ordinary push button, with one line of text. Return presses it as Space does, and in a dialog it looks like the
/// default button while it has the focus.
///
/// For a mnemonic, pass the label through UI_ProcessStringAndSetMnemonic and set the text that comes out.
class QELUI_API UI_TextButton : public UI_Button, public UI_TextControlBase {
public:
    static constexpr float kDefaultTextIndent = 2;

    /// An empty button, its label centred; its node id is "UI_TextButton".
    UI_TextButton();

    /// Paints the body and the label.
    static void Draw(const DrawTextButtonParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    /// The label as shown, without mnemonic marker.
    UTF16String GetText() const { return mText; }
    /// Repaints when it changes.
    void SetText(const UTF16String& text) { SetAndInvalidate(mText, text); }
    /// Null is the empty text.
    void SetText(const wchar_t* text) { SetText(UTF16String(text ? text : L"")); }
    /// Adds a label for while these modifier keys are held. It takes effect when the keys next change.
    void InsertModifiedName(ui::ModKeys modKeys, const UTF16String& name);

    /// The room between the edge and a label that is not centred.
    float GetTextIndent() const { return mTextIndent; }
    /// Repaints when it changes.
    void SetTextIndent(float indent) { SetAndInvalidate(mTextIndent, indent); }

    using ThemeClient::SetCustomFontSize;
    /// In points, in place of the theme's size for the button's font.
    virtual void SetCustomFontSize(float size) { SetCustomFontSize(GetFontSizeId(), size); }

    /// Whether Return and Enter press it without Control; on at first.
    bool GetSupportLegacyWindowsKeyboardActivation() const { return mPlainReturnActivates; }
    /// Takes effect at the next key.
    void SetSupportLegacyWindowsKeyboardActivation(bool support) { mPlainReturnActivates = support; }

    void SetLabelText(const UTF16String& text) override { SetText(text); }
    UTF16String GetLabelText() const override { return mText; }
    RectF GetLabelTextRect() const override { return UI_GetLocalRectF(); }
    float GetFontSize() const override { return GetThemeFontSize(GetFontSizeId()); }
    limner::TextAlignment GetTextAlignment() const override { return mAlignment; }
    void SetTextAlignment(limner::TextAlignment alignment) override { SetAndInvalidate(mAlignment, alignment); }
    void TextControlPropertyChanged() override { UI_Invalidate(); }

    /// The size of a button with that text in the default theme's font; without a supplier the text has no width.
    static PointF UI_GetRecommendedSize(const limner::SupplierInterface* supplier, const UTF16String& text,
                                        float fontSize);
    /// Never lower than the button is now; (0, 0) without a text.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;
    void measure(tamix::extents_t& extents) override;

    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;

protected:
    void ModKeyChanged(ui::ModKeys modKeys) override;

private:
    UTF16String mText;
    ModKeyTexts mNames;
    limner::TextAlignment mAlignment = limner::TextAlignment::Center;
    float mTextIndent = kDefaultTextIndent;
    bool mPlainReturnActivates = true;
};

using UI_TextButtonPtr = boost::intrusive_ptr<UI_TextButton>;

/// What UI_TextButton::Draw paints.
class QELUI_API DrawTextButtonParameters : public DrawButtonParameters, public DrawTextControlBaseParameters {
public:
    DrawTextButtonParameters() = default;
    /// The button must not be null.
    explicit DrawTextButtonParameters(const UI_TextButton* button);

    void SetDefaults() override;

    /// The label to paint.
    const UTF16String& GetString() const { return mText; }
    /// See GetString.
    void SetString(const UTF16String& text) { mText = text; }
    /// The room between the edge and a label that is not centred.
    float GetTextIndent() const { return mTextIndent; }
    /// See GetTextIndent.
    void SetTextIndent(float indent) { mTextIndent = indent; }

private:
    UTF16String mText;
    float mTextIndent = UI_TextButton::kDefaultTextIndent;
};

/// The face that is a label.
class QELUI_API DrawButtonText : public DrawButtonFace {
public:
    /// A face that paints `label`.
    explicit DrawButtonText(const ControlLabel& label) : mLabel(label) {}

    void DrawFace(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                  const ui::ThemePtr& theme, const ColorChangeMap* colorChanges) const override;

private:
    ControlLabel mLabel;
};

} // namespace qelui::controls
