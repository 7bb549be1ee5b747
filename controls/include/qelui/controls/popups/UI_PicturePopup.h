#pragma once

#include <qelui/controls/popups/UI_Popup.h>

namespace qelui::controls {

class DrawPicturePoppupParameters;

/// A plain popup whose face shows a picture in place of the chosen item's text: a client function supplies it for
/// the state that the face is drawn in. The picture is scaled, centred and put on whole pixels, with a small arrow at
/// its right, optionally after a divider. Menu, items, value and keys are the popup's; it is never editable.
class QELUI_API UI_PicturePopup : public UI_Popup {
public:
    /// Answers UI_PictureSupplyMessage; the image that it sets must outlive the drawing.
    using ImageSupplyFunction = ConstControlListener;

    /// A plain popup without picture, divider or arrow.
    UI_PicturePopup();
    ~UI_PicturePopup() override;

    /// Paints the body in its state, the picture, and the arrow when the record asks for it.
    static void Draw(const DrawPicturePoppupParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;
    /// (0, 0): a picture popup has no size of its own.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override { return {}; }

    /// Replaces the function asked for the picture, and repaints.
    void SetImageSupplyFunction(const ImageSupplyFunction& function);
    /// The picture for the state as drawn; null without a supply function.
    const limner::ImageInterface* GetImage() const;
    /// The picture's size at the origin; empty without one.
    Rect32 GetImageRect() const;

    /// Also switches the arrow.
    void SetDrawDivider(bool draw) override;
    /// Whether the small arrow shows beside the picture; off at first.
    bool ShouldDrawPopupArrow() const { return mDrawPopupArrow; }
    /// Repaints when it changes.
    void SetDrawPopupArrow(bool draw) { SetAndInvalidate(mDrawPopupArrow, draw); }
    /// The factors that the picture is drawn at.
    const PointF& GetScale() const { return mScale; }
    /// Repaints when it changes.
    void SetScale(const PointF& scale) { SetAndInvalidate(mScale, scale); }
    /// The arrow keeps light-theme colours while the face is neither under the pointer nor pressed. Does not repaint.
    bool GetAlwaysLightTheme() const { return mAlwaysLightTheme; }
    /// Takes effect at the next paint.
    void SetAlwaysLightTheme(bool always) { mAlwaysLightTheme = always; }

    bool IsEditable() const override { return false; }
    bool IsEditingInPlace() const override { return false; }
    /// Whether the popup has a text field; never.
    virtual bool HasTextControl() const { return false; }

private:
    bool mDrawPopupArrow = false;
    PointF mScale{1, 1};
    ImageSupplyFunction mImageSupplyFunction;
    bool mAlwaysLightTheme = false;
};

using UI_PicturePopupPtr = boost::intrusive_ptr<UI_PicturePopup>;

/// What UI_PicturePopup::Draw paints. The plain record draws no picture, at scale (0, 0).
class QELUI_API DrawPicturePoppupParameters : public DrawPopupParameters {
public:
    /// A record with no picture, an arrow, at scale (0, 0).
    DrawPicturePoppupParameters() { ResetPictureFields(); }
    /// As the popup is now, which must not be null.
    explicit DrawPicturePoppupParameters(const UI_PicturePopup* popup);
    DrawPicturePoppupParameters(const DrawPicturePoppupParameters&) = default;
    DrawPicturePoppupParameters& operator=(const DrawPicturePoppupParameters&) = default;
    ~DrawPicturePoppupParameters() override;

    void SetDefaults() override;

    /// Not owned; may be null.
    const limner::ImageInterface* GetImage() const { return mImage; }
    /// See GetImage; must outlive the drawing.
    void SetImage(const limner::ImageInterface* image) { mImage = image; }
    /// Whether the arrow is painted.
    bool GetDrawArrow() const { return mDrawArrow; }
    /// See GetDrawArrow.
    void SetDrawArrow(bool draw) { mDrawArrow = draw; }
    /// The factors that the picture is drawn at.
    const PointF& GetScale() const { return mScale; }
    /// See GetScale.
    void SetScale(const PointF& scale) { mScale = scale; }
    /// Whether the arrow keeps light-theme colours while the face is neither under the pointer nor pressed.
    bool GetAlwaysLightTheme() const { return mAlwaysLightTheme; }
    /// See GetAlwaysLightTheme.
    void SetAlwaysLightTheme(bool always) { mAlwaysLightTheme = always; }

private:
    void ResetPictureFields();

    const limner::ImageInterface* mImage = nullptr;
    bool mDrawArrow = true;
    PointF mScale;
    bool mAlwaysLightTheme = false;
};

/// The face of a picture popup.
struct QELUI_API DrawPicturePopup : public DrawButtonFace {
    /// The face that paints `parameters`, copied.
    explicit DrawPicturePopup(const DrawPicturePoppupParameters& parameters);
    ~DrawPicturePopup() override;

    void DrawFace(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                  const ui::ThemePtr& theme, const ColorChangeMap* colorChanges) const override;

    bool valueUnknown;
    bool drawDivider;
    bool drawArrow;
    bool alwaysLightTheme;
    PointF scale;
    const limner::ImageInterface* image;
};

} // namespace qelui::controls
