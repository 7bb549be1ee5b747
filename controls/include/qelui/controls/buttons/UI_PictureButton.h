#pragma once

#include <qelui/controls/buttons/UI_Button.h>

namespace qelui::controls {

class DrawPictureButtonParameters;
template <class Control>
class LikeAButtonDrawer;

/// A button whose face is a picture. It owns no image, but asks the host's supply function each time it needs one:
///
///     button->SetImageSupplyFunction(MakeListener<UI_PictureSupplyMessage>([](UI_PictureSupplyMessage* request) {
///         request->SetImage(GetThemedLibraryImage(request->GetDrawSupplier(), "SP_Add_Sm_N"));
///     }));
///
/// Unless told otherwise it shows its body only while it is down, under the pointer or focused.
class QELUI_API UI_PictureButton : public UI_Button {
public:
    using PictureMessagePtr = boost::shared_ptr<UI_PictureSupplyMessage>;

    /// A button without a supply function, so without a picture; its node id is "UI_PictureButton".
    UI_PictureButton();

    /// Paints the body, when the record asks for it, and the picture centred over it.
    static void Draw(const DrawPictureButtonParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    /// Replaces the function asked for the picture; null leaves the button without one. Repaints.
    void SetImageSupplyFunction(ConstControlListener function) { SetAndInvalidate(mImageSupply, function); }
    /// Whether a supply function is set.
    bool HasImageSupplyFunction() const { return mImageSupply != nullptr; }
    /// The message that is sent for the picture; with null there is no picture.
    void SetPictureSupplyMessage(PictureMessagePtr message) { SetAndInvalidate(mPictureMessage, message); }
    /// Adds a picture for while these modifier keys are held; the supply function tells it by the message's
    /// GetModKeys. The first, or one for no keys, also serves for keys that match none. It takes effect when the keys
    /// next change.
    void InsertModifiedPicture(ui::ModKeys modKeys);

    /// Kept for archives and supply functions; the button does not read it.
    StdString GetImageBaseName() const { return mImageBaseName; }
    /// Stored only.
    virtual void SetImageBaseName(const StdString& name) { mImageBaseName = name; }

    /// A negative scale mirrors the picture.
    const PointF& GetScale() const { return mScale; }
    /// Repaints when it changes.
    void SetScale(const PointF& scale) { SetAndInvalidate(mScale, scale); }
    /// The picture's opacity, from 0 to 1; 1 at first.
    float GetAlpha() const { return mAlpha; }
    /// Repaints when it changes.
    void SetAlpha(float alpha) { SetAndInvalidate(mAlpha, alpha); }

    /// The picture's size plus the image border; all zero without a picture.
    Rect32 GetImageRect() const;
    /// Room added around the picture, in pixels, on each axis.
    const PointF& GetImageBorder() const { return mImageBorder; }
    /// Takes effect at the next measure and paint.
    void SetImageBorder(const PointF& border) { mImageBorder = border; }
    /// The button measures as large as it is.
    void measure(tamix::extents_t& extents) override;

    /// Whether Return and Enter press it without Control; on at first.
    bool GetSupportLegacyWindowsKeyboardActivation() const { return mPlainReturnActivates; }
    /// Takes effect at the next key.
    void SetSupportLegacyWindowsKeyboardActivation(bool support) { mPlainReturnActivates = support; }
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;

protected:
    /// May be null.
    const limner::ImageInterface* GetImage() const;
    void ModKeyChanged(ui::ModKeys modKeys) override;

private:
    friend class DrawPictureButtonParameters;
    /// A button bar draws its picture segments with it.
    friend class LikeAButtonDrawer<UI_PictureButton>;

    PictureMessagePtr MakePictureMessage(ui::ModKeys modKeys) const;

    ConstControlListener mImageSupply;
    PictureMessagePtr mPictureMessage;
    ModKeyChoices<PictureMessagePtr> mModifiedPictures;
    StdString mImageBaseName;
    PointF mScale{1, 1};
    PointF mImageBorder;
    float mAlpha = 1;
    bool mPlainReturnActivates = true;
};

using UI_PictureButtonPtr = boost::intrusive_ptr<UI_PictureButton>;

/// What UI_PictureButton::Draw paints. The scale starts at 0, which draws no picture.
class QELUI_API DrawPictureButtonParameters : public DrawButtonParameters {
public:
    DrawPictureButtonParameters() = default;
    /// The defaults for null.
    explicit DrawPictureButtonParameters(const UI_PictureButton* button);

    void SetDefaults() override { mPicture = {}; }

    /// Not owned, and may be null.
    const limner::ImageInterface* GetImage() const { return mPicture.image; }
    /// See GetImage.
    void SetImage(const limner::ImageInterface* image) { mPicture.image = image; }
    /// The picture's scale on each axis; a negative one mirrors it.
    const PointF& GetScale() const { return mPicture.scale; }
    /// See GetScale.
    void SetScale(const PointF& scale) { mPicture.scale = scale; }
    /// The picture's opacity, from 0 to 1.
    float GetAlpha() const { return mPicture.alpha; }
    /// See GetAlpha.
    void SetAlpha(float alpha) { mPicture.alpha = alpha; }

private:
    struct Picture {
        const limner::ImageInterface* image = nullptr;
        PointF scale;
        float alpha = 1;
    };

    Picture mPicture;
};

/// The face that is a picture: centred on whole units, and dimmed when disabled.
class QELUI_API DrawButtonPicture : public DrawButtonFace {
public:
    /// A face of `image` at `scale`, with that opacity.
    DrawButtonPicture(const PointF& scale, const limner::ImageInterface* image, float alpha = 1)
        : mScale(scale), mImage(image), mAlpha(alpha)
    {}

    void DrawFace(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                  const ui::ThemePtr& theme, const ColorChangeMap* colorChanges) const override;

private:
    PointF mScale;
    const limner::ImageInterface* mImage;
    float mAlpha;
};

} // namespace qelui::controls
