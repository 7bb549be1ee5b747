#pragma once

#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_ImageMarkT.h>

namespace qelui::controls {

class DrawImageCheckboxParams;

/// A check box with a picture for its mark, which shows unless the value is known to be Unchecked.
class QELUI_API UI_ImageCheckbox : public UI_ImageMarkT<UI_Checkbox> {
public:
    /// Paints well, mark and label from the origin on, and leaves the surface clipped to the record's rectangle.
    static void Draw(const DrawImageCheckboxParams& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    /// When it fits its picture, it is exactly as large.
    void UI_SetLocalRectF(const RectF& frame) override;

private:
    friend class DrawImageCheckboxParams;
};

using UI_ImageCheckboxPtr = boost::intrusive_ptr<UI_ImageCheckbox>;

/// What UI_ImageCheckbox::Draw paints.
class QELUI_API DrawImageCheckboxParams : public DrawCheckBoxParams, public ImageMarkPictures {
public:
    DrawImageCheckboxParams() = default;
    /// The defaults for null. The well image is left to the caller.
    explicit DrawImageCheckboxParams(const UI_ImageCheckbox* control);

    void SetDefaults() override { ResetPictures(); }
};

} // namespace qelui::controls
