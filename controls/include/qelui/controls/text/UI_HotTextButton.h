#pragma once

#include <qelui/controls/base/UI_TextControlBase.h>
#include <qelui/controls/buttons/UI_Button.h>

namespace qelui::controls {

/// A push button that looks like hot text: an underlined caption without frame or face.
class QELUI_API UI_HotTextButton : public UI_Button, public UI_TextControlBase {
public:
    /// A button without caption.
    UI_HotTextButton();

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoCursor(UI_Node* target, const PointF& point, ui::ModKeys modKeys) override;

    /// The caption.
    const UTF16String& GetText() const { return mText; }
    /// Null is the empty caption.
    void SetText(const wchar_t* text) { SetAndInvalidate(mText, text ? text : L""); }
    UTF16String GetLabelText() const override { return mText; }
    RectF GetLabelTextRect() const override { return UI_GetLocalRectF(); }

    limner::TextTruncation GetTextTruncation() const override { return mTruncation; }
    void SetTextTruncation(limner::TextTruncation truncation) override { SetAndInvalidate(mTruncation, truncation); }
    float GetFontSize() const override { return GetThemeFontSize(GetFontSizeId()); }
    using ThemeClient::SetCustomFontSize;
    /// In points, in place of the theme's size for the button's font.
    virtual void SetCustomFontSize(float size) { SetCustomFontSize(GetFontSizeId(), size); }
    void TextControlPropertyChanged() override { UI_Invalidate(); }

    /// A little wider than the caption, and a little higher than the button is now. Each of the three answers (0, 0)
    /// without a caption or a font size; without a supplier the caption has no width.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;
    /// The same, measured with `supplier` in the default theme's font.
    virtual PointF UI_GetRecommendedSize(const limner::SupplierInterface* supplier) const;
    /// The same with a height that suits the font.
    static PointF UI_GetRecommendedSize(const limner::SupplierInterface* supplier, const ui::ThemePtr& theme,
                                        const UTF16String& text, float fontSize);

private:
    UTF16String mText;
    limner::TextTruncation mTruncation = limner::TextTruncation::EndEllipsis;
};

using UI_HotTextButtonPtr = boost::intrusive_ptr<UI_HotTextButton>;

} // namespace qelui::controls
