#pragma once

#include <qelui/controls/base/UI_TextControlBase.h>
#include <qelui/controls/buttons/UI_Button.h>

namespace qelui::controls {

/// What check boxes and radio buttons share: a square mark in the top left corner, and one line of text beside it.
///
/// For a mnemonic, pass the label through UI_ProcessStringAndSetMnemonic and set the text that comes out.
class QELUI_API UI_MarkButton : public UI_Button, public UI_TextControlBase {
public:
    static constexpr float kDefaultMarkSize = 14;
    static constexpr float kLabelGap = 3;

    /// The mark's rectangle and the label's. The mark is cut to the width, but not to the height.
    static std::pair<RectF, RectF> GetButtonTextRects(float markSize, const RectF& rect);

    /// The label as shown, without mnemonic marker.
    UTF16String GetText() const { return mText; }
    /// Repaints when it changes.
    void SetText(const UTF16String& text) { SetControlStringAndInvalidate(this, text, mText); }
    /// Null is the empty text.
    void SetText(const wchar_t* text) { SetText(UTF16String(text ? text : L"")); }

    void SetLabelText(const UTF16String& text) override { SetText(text); }
    UTF16String GetLabelText() const override { return mText; }
    RectF GetLabelTextRect() const override { return GetButtonTextRects(mMarkSize, UI_GetLocalRectF()).second; }
    float GetFontSize() const override { return GetThemeFontSize(GetFontSizeId()); }
    using ThemeClient::SetCustomFontSize;
    /// In points, in place of the theme's size for the control's font.
    virtual void SetCustomFontSize(float size) { SetCustomFontSize(GetFontSizeId(), size); }
    void TextControlPropertyChanged() override { UI_Invalidate(); }

    /// The width of mark and label, and the present height; (0, 0) without a label.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;
    /// Leaves the extents as the caller filled them.
    void measure(tamix::extents_t& extents) override {}
    /// What lies to the right of the label's text does not hit.
    bool UI_HitTest(const PointF& point) const override;

protected:
    static constexpr TextControlFlags kMarkButtonFlags{3};

    /// `flags` are the host's bits of UI_TextControlBase.
    explicit UI_MarkButton(TextControlFlags flags) : UI_TextControlBase(flags) {}

    /// The side of the mark, in pixels; 14 at first.
    float GetMarkSize() const { return mMarkSize; }
    /// Repaints when it changes.
    void SetMarkSize(float size) { SetAndInvalidate(mMarkSize, size); }
    /// Whether the control has a label.
    bool HasText() const { return !mText.empty(); }

private:
    limner::FontP MakeLabelFont(const limner::SupplierInterface* supplier) const;

    UTF16String mText;
    float mMarkSize = kDefaultMarkSize;
};

/// What the drawing records of check boxes and radio buttons share.
class QELUI_API DrawMarkButtonParameters : public DrawButtonParameters, public DrawTextControlBaseParameters {
public:
    /// The label to paint.
    const UTF16String& GetString() const { return mText; }
    /// See GetString.
    void SetString(const UTF16String& text) { mText = text; }

protected:
    /// The defaults for null.
    explicit DrawMarkButtonParameters(const UI_MarkButton* button);

private:
    UTF16String mText;
};

} // namespace qelui::controls
