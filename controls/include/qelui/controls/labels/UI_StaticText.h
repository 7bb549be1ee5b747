#pragma once

#include <qelui/controls/base/ControlAlignment.h>
#include <qelui/controls/base/DrawParameters.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/controls/base/UI_TextControlBase.h>
#include <qelui/drawing/limner/Handles.h>

namespace qelui::controls {

class DrawStaticTextParameters;

/// A label: one line that is aligned and shortened to the width, or a text wrapped over several lines.
/// It sends hover messages and, for a press on its text, a plain UI_ControlMessage to its change listeners.
class QELUI_API UI_StaticText : public UI_ControlView, public UI_TextControlBase {
public:
    /// An empty, single-line label, flush left, shortened with an ellipsis; its node id is "UI_StaticText".
    UI_StaticText();

    /// The theme font whose family the label draws in.
    static constexpr ui::UI_Font GetDefaultFontName() { return ui::kFontUI; }

    /// Paints the record's text in its rectangle, with its shadow first when it has one.
    static void Draw(const DrawStaticTextParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    // The text

    /// The text as stored; see SetValue.
    UTF16String GetValue() const { return mValue; }
    /// A multi-line text is stored with CR LF line endings.
    void SetValue(const UTF16String& text);
    /// Null is the empty text.
    void SetValue(const wchar_t* text) { SetValue(UTF16String(text ? text : L"")); }

    void SetLabelText(const UTF16String& text) override { SetValue(text); }
    UTF16String GetLabelText() const override { return mValue; }
    RectF GetLabelTextRect() const override { return UI_GetLocalRectF(); }

    /// Underlines the character at `index` while mnemonics show. No key belongs to it.
    void RegisterMnemonicForDisplay(std::size_t index);

    // How it is set

    /// For a single line: GDI+ surfaces set wrapped text flush left.
    ControlAlignment GetAlignment() const { return mAlignment; }
    /// Repaints when it changes.
    void SetAlignment(ControlAlignment alignment) { SetAndInvalidate(mAlignment, alignment); }
    /// Whether the text wraps at the label's width and keeps its line breaks; off at first.
    bool GetIsMultiline() const { return mMultiline; }
    /// Repaints; turning it on gives the text CR LF line endings.
    void SetIsMultiline(bool multiline);
    /// Whether a shadow is painted under the text; off at first.
    bool GetTextHasShadow() const { return mHasShadow; }
    /// Repaints when it changes.
    void SetTextHasShadow(bool hasShadow) { SetAndInvalidate(mHasShadow, hasShadow); }
    /// For a single line.
    limner::TextTruncation GetTextTruncation() const override { return mTruncation; }
    void SetTextTruncation(limner::TextTruncation truncation) override { SetAndInvalidate(mTruncation, truncation); }

    /// "Bold", for instance. Setting it also makes the value known.
    UTF16String GetFontStyleName() const override { return mFontStyleName; }
    void SetFontStyleName(const UTF16String& name) override;
    /// Null is the regular style.
    void SetFontStyleName(const wchar_t* name) { SetFontStyleName(UTF16String(name ? name : L"")); }

    float GetFontSize() const override { return GetThemeFontSize(GetFontSizeId()); }
    using ThemeClient::SetCustomFontSize;
    /// In points, in place of the theme's size for the label's font.
    virtual void SetCustomFontSize(float size) { SetCustomFontSize(GetFontSizeId(), size); }
    void TextControlPropertyChanged() override { UI_Invalidate(); }

    /// The colours of the present state, enabled or disabled.
    const limner::ColorRGBA& GetTextColor() const;
    /// The shadow's colour in the present state.
    const limner::ColorRGBA& GetTextShadowColor() const;
    /// @param disabled which of the two states the colour is for.
    void SetCustomTextColor(const limner::ColorRGBA& color, bool disabled = false);
    /// Goes back to the theme's colour for that state.
    void ClearCustomTextColor(bool disabled = false);

    // Measuring

    /// Of the whole text on one line; 0 outside a window.
    float GetTextWidth() const;
    /// What a single line is measured in: the theme's family for GetDefaultFontName in the label's style and size.
    /// Null outside a window.
    limner::FontP GetTextFont() const;

    /// A multi-line text keeps its present width.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;
    /// A multi-line text gives up the width that its longest line does not need.
    virtual PointF UI_GetMinimumRecommendedSize(limner::Limner* limner) const;

    /// Turns multi-line off. Leaves the extents alone without a text, and outside a window.
    void measure(tamix::extents_t& extents) override;
    void measure_vertical(tamix::extents_t& extents, const tamix::place_data_t& placedHorizontally) override {}
    /// Whether `measure` reports the end of the text as a guide, so that what follows labels lines up.
    bool UI_GetEmitLabelGuide() const { return mEmitLabelGuide; }
    /// Takes effect at the next measure.
    void UI_SetEmitLabelGuide(bool emit) { mEmitLabelGuide = emit; }

    // Input

    /// Kept for the host; the label does not read it.
    bool GetEnableControlEvents() const { return mEnableControlEvents; }
    /// Stored only.
    void SetEnableControlEvents(bool enable) { mEnableControlEvents = enable; }

    /// The margins beside the text do not hit.
    bool UI_HitTest(const PointF& point) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override { return ReportHoverAndPress(event); }

protected:
    /// The size of the text in `theme`'s font: one line, or wrapped at the present width; `minimum` narrows a wrapped
    /// text to its longest line. Zero for an empty text.
    PointF GetRecommendedSize_Helper(limner::Limner* limner, const ui::ThemePtr& theme, bool minimum) const;

private:
    void NormalizeLineEndings();

    UTF16String mValue;
    UTF16String mFontStyleName;
    ControlAlignment mAlignment = ControlAlignment::Start;
    limner::TextTruncation mTruncation = limner::TextTruncation::EndEllipsis;
    bool mMultiline = false;
    bool mHasShadow = false;
    bool mEnableControlEvents = false;
    bool mEmitLabelGuide = false;
};

using UI_StaticTextPtr = boost::intrusive_ptr<UI_StaticText>;

/// What UI_StaticText::Draw paints.
class QELUI_API DrawStaticTextParameters : public DrawParameters, public DrawTextControlBaseParameters {
public:
    DrawStaticTextParameters() = default;
    /// The control must not be null.
    explicit DrawStaticTextParameters(const UI_StaticText* control);

    void SetDefaults() override { mLook = {}; }

    /// The text to paint.
    const UTF16String& GetTextString() const { return mLook.text; }
    /// See GetTextString.
    void SetTextString(const UTF16String& text) { mLook.text = text; }
    /// The text's colour.
    const limner::ColorRGBA& GetTextColor() const { return mLook.textColor; }
    /// See GetTextColor.
    void SetTextColor(const limner::ColorRGBA& color) { mLook.textColor = color; }
    /// Whether a shadow is painted under the text.
    bool GetHasShadow() const { return mLook.hasShadow; }
    /// See GetHasShadow.
    void SetHasShadow(bool hasShadow) { mLook.hasShadow = hasShadow; }
    /// The shadow's colour.
    const limner::ColorRGBA& GetTextShadowColor() const { return mLook.shadowColor; }
    /// See GetTextShadowColor.
    void SetTextShadowColor(const limner::ColorRGBA& color) { mLook.shadowColor = color; }
    /// Whether the text wraps at the rectangle's width.
    bool GetIsMultiline() const { return mLook.multiline; }
    /// See GetIsMultiline.
    void SetIsMultiline(bool multiline) { mLook.multiline = multiline; }
    /// Where a single line lies in the rectangle.
    ControlAlignment GetControlAlignment() const { return mLook.alignment; }
    /// See GetControlAlignment.
    void SetControlAlignment(ControlAlignment alignment) { mLook.alignment = alignment; }

private:
    struct Look {
        UTF16String text;
        limner::ColorRGBA textColor;
        limner::ColorRGBA shadowColor;
        bool hasShadow = false;
        bool multiline = false;
        ControlAlignment alignment = ControlAlignment::Start;
    };

    Look mLook;
};

} // namespace qelui::controls
