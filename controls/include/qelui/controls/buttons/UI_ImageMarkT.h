#pragma once

// What the image check box and the image radio button share.

#include <qelui/controls/buttons/UI_MarkButton.h>

namespace qelui::controls {

/// The pictures in the drawing record of an image check box or radio button. Neither is owned; both may be null.
class ImageMarkPictures {
public:
    /// Without a well the check image is not drawn either.
    const limner::ImageInterface* GetWellImage() const { return mWellImage; }
    /// See GetWellImage.
    void SetWellImage(const limner::ImageInterface* image) { mWellImage = image; }
    /// The picture of the mark in the well.
    const limner::ImageInterface* GetCheckImage() const { return mCheckImage; }
    /// See GetCheckImage.
    void SetCheckImage(const limner::ImageInterface* image) { mCheckImage = image; }

protected:
    /// Forgets both pictures.
    void ResetPictures() { *this = {}; }

private:
    const limner::ImageInterface* mWellImage = nullptr;
    const limner::ImageInterface* mCheckImage = nullptr;
};

/// Draws a picture in the middle of a button that lies at the origin; nothing for null.
QELUI_API void DrawImageMarkFace(const limner::ImageInterface* image, ControlState state, const RectF& rect,
                                 const PointF& offset, limner::Limner* limner);

/// The face of an image check box or radio button that draws like a button: the control's picture.
template <class Control>
class LikeAButtonDrawer : public DrawButtonFace {
public:
    /// The face of `control`, which must outlive the face.
    explicit LikeAButtonDrawer(const Control* control) : mControl(control) {}

    void DrawFace(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                  const ui::ThemePtr& theme, const ColorChangeMap* colorChanges) const override
    {
        DrawImageMarkFace(mControl->GetImage(), state, rect, offset, limner);
    }

private:
    const Control* mControl;
};

/// Gives a check box or radio button a picture, which it asks the host's supply function for at each use. The picture
/// is the mark in a well beside the label, or the face of a push button that stays down while the value is on.
/// Neither look draws the children.
template <class Base>
class UI_ImageMarkT : public Base {
public:
    /// The function gets a UI_PictureSupplyMessage.
    void SetImageSupplyFunction(ConstControlListener function) { this->SetAndInvalidate(mImageSupply, function); }

    /// Kept for archives and supply functions; the control does not read it.
    StdString GetImageBaseName() const { return mImageBaseName; }
    /// Stored only.
    void SetImageBaseName(const StdString& name) { mImageBaseName = name; }

    /// That look has no label.
    bool GetDrawsLikeAButton() const { return mDrawsLikeAButton; }
    /// Repaints when it changes.
    void SetDrawsLikeAButton(bool likeAButton) { this->SetAndInvalidate(mDrawsLikeAButton, likeAButton); }

    /// While on, as it is at first, each frame that is set takes its size from the picture, if there is one.
    void SetFitImageSize(bool fit) { mFitImageSize = fit; }

    /// All of the control hits.
    bool UI_HitTest(const PointF& point) const override { return ui::UI_Node::UI_HitTest(point); }

protected:
    /// May be null.
    const limner::ImageInterface* GetImage() const { return this->RequestImage(mImageSupply); }
    /// See SetFitImageSize.
    bool GetFitImageSize() const { return mFitImageSize; }

private:
    template <class>
    friend class LikeAButtonDrawer;

    ConstControlListener mImageSupply;
    StdString mImageBaseName;
    bool mDrawsLikeAButton = false;
    bool mFitImageSize = true;
};

} // namespace qelui::controls
