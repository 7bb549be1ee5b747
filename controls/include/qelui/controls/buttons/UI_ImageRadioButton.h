#pragma once

#include <qelui/controls/buttons/UI_ImageMarkT.h>
#include <qelui/controls/buttons/UI_RadioButton.h>

namespace qelui::controls {

class DrawImageRadioParams;

/// A radio button with a picture for its mark. As a push button it has an outline only with SetDisplayBorderAlways.
class QELUI_API UI_ImageRadioButton : public UI_ImageMarkT<UI_RadioButton> {
public:
    /// Paints well, mark and label from the origin on, and leaves the surface clipped to the record's rectangle.
    static void Draw(const DrawImageRadioParams& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    /// When it fits its picture, it leaves a margin of 2 around it.
    void UI_SetLocalRectF(const RectF& frame) override;

private:
    friend class DrawImageRadioParams;
};

using UI_ImageRadioButtonPtr = boost::intrusive_ptr<UI_ImageRadioButton>;

/// What UI_ImageRadioButton::Draw paints.
class QELUI_API DrawImageRadioParams : public DrawRadioButtonParams, public ImageMarkPictures {
public:
    DrawImageRadioParams() = default;
    /// The defaults for null. The well image is left to the caller.
    explicit DrawImageRadioParams(const UI_ImageRadioButton* control);

    void SetDefaults() override { ResetPictures(); }
};

} // namespace qelui::controls
