#pragma once

#include <qelui/controls/base/ControlAlignment.h>
#include <qelui/controls/base/DrawParameters.h>
#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/controls/base/UI_TextControlBase.h>

#include <optional>

namespace qelui::controls {

class DrawHotTextParameters;

/// A value shown as text with a dotted underline, and perhaps a label such as a unit after it. It reacts to the
/// pointer and the focus, but only stores and draws its text; derived classes add editing and scrubbing.
class QELUI_API UI_HotText : public UI_InteractiveControlView, public UI_TextControlBase, public UI_ColorChangeSupport {
public:
    /// An empty hot text with no label, flush left, not shortened.
    UI_HotText();

    /// Paints nothing for an empty text.
    static void Draw(const DrawHotTextParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    /// Where text and label lie in `bounds`. Answers the block that holds both; all three rectangles are empty without
    /// a text or a supplier. The label, the style and the two results may be null.
    /// @param labelSpacing the gap between the two; 0 is a quarter of the font size.
    static RectF UI_TextRectStatic(const RectF& bounds, ControlAlignment alignment, const wchar_t* text,
                                   const wchar_t* label, float fontSize, const limner::SupplierInterface* supplier,
                                   const ui::ThemePtr& theme, RectF* textRect, RectF* labelRect,
                                   const wchar_t* fontStyle = nullptr, float labelSpacing = 0);
    /// The part of the control that text and label are laid out in: here, all of it.
    virtual RectF GetTextDrawableRect() const { return UI_GetLocalRectF(); }

    /// The text as stored, shown whether or not the value is known.
    const UTF16String& GetText() const { return mText; }
    /// Null is the empty text. The text shows whether or not the value is known.
    void SetText(const wchar_t* text, bool makeKnown = true);

    /// The label after the text.
    const UTF16String& GetTextLabel() const { return mLabel; }
    /// Null is the empty label; repaints when it changes.
    void SetTextLabel(const wchar_t* label) { SetLabelText(label ? label : L""); }
    UTF16String GetLabelText() const override { return mLabel; }
    void SetLabelText(const UTF16String& label) override { SetAndInvalidate(mLabel, label); }
    RectF GetLabelTextRect() const override { return GetTextDrawableRect(); }
    /// The gap before the label; 0 is a quarter of the font size. Only drawing uses it, hit testing does not.
    void SetLabelSpacing(float spacing) { SetAndInvalidate(mLabelSpacing, spacing); }

    /// Where the block of text and label lies in the control; Start at first.
    ControlAlignment GetAlignment() const { return mAlignment; }
    /// Repaints when it changes.
    void SetAlignment(ControlAlignment alignment) { SetAndInvalidate(mAlignment, alignment); }
    limner::TextTruncation GetTextTruncation() const override { return mTruncation; }
    /// Does not repaint.
    void SetTextTruncation(limner::TextTruncation truncation) override { mTruncation = truncation; }

    /// The style of the text's font; empty for the regular style.
    const UTF16String& GetFontStyle() const { return mFontStyle; }
    /// Repaints when it changes.
    void SetFontStyle(const UTF16String& style) { SetAndInvalidate(mFontStyle, style); }
    UTF16String GetFontStyleName() const override { return mFontStyle; }
    void SetFontStyleName(const UTF16String& style) override { SetFontStyle(style); }
    float GetFontSize() const override { return GetThemeFontSize(GetFontSizeId()); }
    using ThemeClient::SetCustomFontSize;
    /// In points, in place of the theme's size for the control's font.
    virtual void SetCustomFontSize(float size) { SetCustomFontSize(GetFontSizeId(), size); }
    void TextControlPropertyChanged() override { UI_Invalidate(); }

    /// Only text and label are hit, unless there is no text.
    bool UI_HitTest(const PointF& point) const override;
    bool UI_DoCursor(UI_Node* target, const PointF& point, ui::ModKeys modKeys) override;
    bool UI_InvalidateOnMouseOverChange(bool isLeaf) const override { return IsEnabled(); }
    /// As far as the block of text and label reaches.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;

protected:
    /// UI_TextRectStatic for this control, with the default label spacing.
    RectF UI_TextRect(RectF* textRect = nullptr, RectF* labelRect = nullptr) const;

private:
    friend class DrawHotTextParameters;

    RectF LayOutText(const limner::SupplierInterface* supplier, RectF* textRect, RectF* labelRect) const;

    UTF16String mText;
    UTF16String mLabel;
    UTF16String mFontStyle;
    float mLabelSpacing = 0;
    ControlAlignment mAlignment = ControlAlignment::Start;
    limner::TextTruncation mTruncation = limner::TextTruncation::None;
};

using UI_HotTextPtr = boost::intrusive_ptr<UI_HotText>;

/// Stores the text of a hot text, and repaints if it changed or the value was unknown. Answers whether it repainted.
QELUI_API bool SetHotTextStringAndInvalidate(UI_ControlView* control, const UTF16String& text, UTF16String& stored,
                                             bool makeKnown);

/// What UI_HotText::Draw paints.
class QELUI_API DrawHotTextParameters : public DrawParameters, public DrawTextControlBaseParameters {
public:
    DrawHotTextParameters() = default;
    /// The control must not be null.
    explicit DrawHotTextParameters(const UI_HotText* hotText);

    void SetDefaults() override { mContent = {}; }

    /// The text to paint.
    const UTF16String& GetTextString() const { return mContent.text; }
    /// See GetTextString.
    void SetTextString(const UTF16String& text) { mContent.text = text; }
    /// The label to paint after the text.
    const UTF16String& GetLabelString() const { return mContent.label; }
    /// See GetLabelString.
    void SetLabelString(const UTF16String& label) { mContent.label = label; }
    /// The gap before the label; 0 is a quarter of the font size.
    float GetLabelSpacing() const { return mContent.labelSpacing; }
    /// See GetLabelSpacing.
    void SetLabelSpacing(float spacing) { mContent.labelSpacing = spacing; }
    /// Where the block of text and label lies in the rectangle.
    ControlAlignment GetControlAlignment() const { return mContent.alignment; }
    /// See GetControlAlignment.
    void SetControlAlignment(ControlAlignment alignment) { mContent.alignment = alignment; }
    /// For a host's own painter; UI_HotText::Draw does not read it.
    bool GetDrawDownStateColor() const { return mContent.drawDownStateColor; }
    /// See GetDrawDownStateColor.
    void SetDrawDownStateColor(bool draw) { mContent.drawDownStateColor = draw; }

    /// Fixes the three colours for the present state, as the node has them with its custom colours. Until then they
    /// come from the record's theme.
    void InitializeColors(const ui::UI_Node* node);
    /// The colour of the text.
    limner::ColorRGBA GetTextColor() const { return GetColors().text; }
    /// The colour of the dotted underline.
    limner::ColorRGBA GetTextUnderlineColor() const { return GetColors().underline; }
    /// The colour of the label.
    limner::ColorRGBA GetLabelTextColor() const { return GetColors().label; }

private:
    struct Content {
        UTF16String text;
        UTF16String label;
        float labelSpacing = 0;
        ControlAlignment alignment = ControlAlignment::Start;
        bool drawDownStateColor = false;
    };

    struct Colors {
        limner::ColorRGBA text, underline, label;
    };

    Colors GetColors() const;

    Content mContent;
    std::optional<Colors> mColors;
};

} // namespace qelui::controls
