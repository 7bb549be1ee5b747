#pragma once

#include <qelui/controls/buttons/UI_TextButton.h>

namespace qelui::controls {

class DrawPictureTextButtonParameters;

using PictureTextStyle = Flags<unsigned long>;
/// The picture follows the text.
inline constexpr PictureTextStyle kTextBeforePicture{1};

/// A text button with a picture beside its label, which it asks the host's supply function for at each use.
/// Unless told otherwise it shows its body only while it is down, under the pointer or focused.
class QELUI_API UI_PictureTextButton : public UI_TextButton {
public:
    /// An empty button without a picture; its node id is "UI_PictureTextButton".
    UI_PictureTextButton();

    void UI_Draw(limner::Limner* limner) const override;

    /// The function gets a UI_PictureSupplyMessage.
    void SetImageSupplyFunction(ConstControlListener function) { SetAndInvalidate(mImageSupply, function); }
    /// Whether a supply function is set.
    bool HasImageSupplyFunction() const { return mImageSupply != nullptr; }
    /// Kept for archives and supply functions; the button does not read it.
    StdString GetImageBaseName() const { return mImageBaseName; }
    /// Stored only.
    virtual void SetImageBaseName(const StdString& name) { mImageBaseName = name; }
    /// The picture's size; all zero without one.
    virtual Rect32 GetImageRect() const;

    /// The kTextBeforePicture bit, or none.
    PictureTextStyle GetStyle() const { return mStyle; }
    /// Repaints when it changes.
    void SetStyle(PictureTextStyle style) { SetAndInvalidate(mStyle, style); }
    /// The gap between picture and text, in pixels; 2 at first.
    float GetSpacingBetweenPictureAndText() const { return mSpacing; }
    /// Repaints when it changes.
    void SetSpacingBetweenPictureAndText(float spacing) { SetAndInvalidate(mSpacing, spacing); }
    /// A negative scale mirrors the picture.
    const PointF& GetScale() const { return mScale; }
    /// Repaints when it changes.
    void SetScale(const PointF& scale) { SetAndInvalidate(mScale, scale); }

    /// Places picture and text as a pair; centred at first. This and the next two do not repaint.
    void SetImageAndTextAlignment(limner::TextAlignment alignment) { mPairAlignment = alignment; }
    /// How far the picture is moved down from the middle, in pixels; 0 at first.
    float GetPictureVerticalOffset() const { return mPictureVerticalOffset; }
    /// Takes effect at the next paint.
    void SetPictureVerticalOffset(float offset) { mPictureVerticalOffset = offset; }
    /// Moves the pair to the left, if the picture comes first.
    void SetImageOffsetAdjustment(float adjustment) { mImageOffsetAdjustment = adjustment; }

    RectF GetLabelTextRect() const override;

    /// The image may be null.
    static PointF UI_GetRecommendedSize(const limner::SupplierInterface* supplier, const limner::ImageInterface* image,
                                        const UTF16String& text, float fontSize, float spacing);
    /// Outside a window the picture counts as 14 by 14.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;

protected:
    /// Paints the picture alone, at the record's offset, over the body and the label.
    virtual void DrawPicture(const DrawPictureTextButtonParameters& parameters, limner::Limner* limner) const;
    /// May be null.
    const limner::ImageInterface* GetImage() const { return RequestImage(mImageSupply); }
    /// Where each of the two starts along x, and how far it is moved from the middle along y. The pair starts at
    /// the content offset, and the one that comes second follows the first by the spacing, in either order.
    void ComputeTextAndImageOffsets(PointF& textOffset, PointF& imageOffset) const;

    /// The label is placed by its offset, so its own alignment stays left.
    using UI_TextButton::SetTextAlignment;

private:
    friend class DrawPictureTextButtonParameters;

    float MeasureLabel(const UTF16String& fontName) const;

    ConstControlListener mImageSupply;
    StdString mImageBaseName;
    PictureTextStyle mStyle;
    limner::TextAlignment mPairAlignment = limner::TextAlignment::Center;
    PointF mScale{1, 1};
    float mSpacing = 2;
    float mPictureVerticalOffset = 0;
    float mImageOffsetAdjustment = 0;
};

using UI_PictureTextButtonPtr = boost::intrusive_ptr<UI_PictureTextButton>;

/// What a UI_PictureTextButton paints. The scale starts at 0, which draws no picture.
class QELUI_API DrawPictureTextButtonParameters : public DrawTextButtonParameters {
public:
    DrawPictureTextButtonParameters() = default;
    /// The button must not be null.
    explicit DrawPictureTextButtonParameters(const UI_PictureTextButton* button);

    void SetDefaults() override;

    /// Not owned, and may be null.
    const limner::ImageInterface* GetImage() const { return mImage; }
    /// See GetImage.
    void SetImage(const limner::ImageInterface* image) { mImage = image; }
    /// The picture's scale on each axis.
    const PointF& GetScale() const { return mScale; }
    /// See GetScale.
    void SetScale(const PointF& scale) { mScale = scale; }

private:
    PointF mScale;
    const limner::ImageInterface* mImage = nullptr;
};

/// The face that is a picture at the offset's x, centred vertically, and dimmed when disabled.
class QELUI_API DrawPTButtonPicture : public DrawButtonFace {
public:
    /// A face of `image` at `scale`.
    DrawPTButtonPicture(const PointF& scale, const limner::ImageInterface* image) : mScale(scale), mImage(image) {}

    void DrawFace(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                  const ui::ThemePtr& theme, const ColorChangeMap* colorChanges) const override;

private:
    PointF mScale;
    const limner::ImageInterface* mImage;
};

} // namespace qelui::controls
