#pragma once

#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_RadioButton.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/layout/smart/UI_NodeLayout.h>

namespace qelui::layout {

// Leaves of a smart layout that measure their control once, when they are made, on a surface of `supplier`, and
// report that size instead of a size of the client's. The control and the supplier must not be null.

/// Takes the wrapped size of a text at the given width when that is more than one and a half lines, and its one-line
/// size otherwise; the text keeps the multi-line setting chosen.
class QELUI_API UI_TextLayout : public UI_NodeLayout {
public:
    /// The room that the leaf adds to the measured size: a text wrapped at a whole number of points is never wider
    /// than that number plus this.
    static constexpr PointF kPadding{2, 1};

    /// A leaf for `text`, measured at the width of `size`.
    UI_TextLayout(controls::UI_StaticTextPtr text, const PointF& size, const limner::SupplierInterface* supplier);
};

/// `size` is only the control's provisional rectangle.
class QELUI_API UI_CheckboxLayout : public UI_NodeLayout {
public:
    /// A leaf for `checkbox`.
    UI_CheckboxLayout(controls::UI_CheckboxPtr checkbox, const PointF& size, const limner::SupplierInterface* supplier);
};

/// The leaf of a radio button; `size` is only the button's provisional rectangle.
class QELUI_API UI_RadioButtonLayout : public UI_NodeLayout {
public:
    /// A leaf for `button`.
    UI_RadioButtonLayout(controls::UI_RadioButtonPtr button, const PointF& size,
                         const limner::SupplierInterface* supplier);
};

/// Never smaller than `minimumSize`, and measured again when the button's label has changed. The supplier must stay
/// valid while the leaf may be asked for its size.
class QELUI_API UI_TextButtonLayout : public UI_NodeLayout {
public:
    /// The room beside the recommended width of the label.
    static constexpr float kExtraWidth = 5;

    /// A leaf for `button`, never smaller than `minimumSize`.
    UI_TextButtonLayout(controls::UI_TextButtonPtr button, const PointF& minimumSize,
                        const limner::SupplierInterface* supplier);

    PointF GetInitialSize() override;

protected:
    /// The minimum size, or the recommended one if larger; only the minimum once the node is no text button.
    PointF GetButtonSize();

private:
    PointF mMinimumSize;
    UTF16String mText;
    const limner::SupplierInterface* mSupplier;
};

} // namespace qelui::layout
