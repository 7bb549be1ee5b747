#pragma once

#include <qelui/controls/base/UI_ControlView.h>

namespace qelui::controls {

/// Shows the picture that the host's supply function gives for its state, dimmed while it is disabled.
/// It sends hover messages and, for a press, a plain UI_ControlMessage to its change listeners.
class QELUI_API UI_StaticImage : public UI_ControlView {
public:
    /// A view without a picture supply function, which shows nothing; its node id is "UI_StaticImage".
    UI_StaticImage();

    /// Paints `image` at `offset` with that opacity, at low interpolation quality.
    static void Draw(const limner::ImageInterface& image, float alpha, limner::Limner* limner,
                     const PointF& offset = {});
    void UI_Draw(limner::Limner* limner) const override;

    /// The function gets a UI_PictureSupplyMessage at each use of the picture.
    void SetImageSupplyFunction(ConstControlListener function) { SetAndInvalidate(mImageSupply, function); }
    /// May be null.
    const limner::ImageInterface* GetImage() const { return RequestImage(mImageSupply); }
    /// The picture's size; all zero without one.
    Rect32 GetImageRect() const;

    /// Kept for archives and supply functions; the control does not read it.
    StdString GetImageName() const { return mImageName; }
    /// Stored only.
    void SetImageName(const StdString& name) { mImageName = name; }

    /// The picture's opacity, from 0 to 1; 1 at first.
    float GetAlpha() const { return mAlpha; }
    /// Repaints when it changes.
    void SetAlpha(float alpha) { SetAndInvalidate(mAlpha, alpha); }
    /// Where the picture's top left corner goes. The setter does not repaint.
    const PointF& GetImageOffset() const { return mImageOffset; }
    /// Takes effect at the next paint.
    void SetImageOffset(const PointF& offset) { mImageOffset = offset; }

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override { return ReportHoverAndPress(event); }

private:
    ConstControlListener mImageSupply;
    StdString mImageName;
    PointF mImageOffset;
    float mAlpha = 1;
};

using UI_StaticImagePtr = boost::intrusive_ptr<UI_StaticImage>;

} // namespace qelui::controls
