#pragma once

#include <qelui/sharedviews/colorpicker/ColorPickerFieldView.h>
#include <qelui/ui/input/InputCapture.h>

namespace qelui::sharedui {

/// Follows a drag in the square or the slider: each move picks the point under the pointer, kept inside the field;
/// arrow keys move the point by a cell, by 10 with Shift and by 0.1 with Ctrl. Escape cancels and picks the marker's
/// place from before the drag again.
class QELUI_API ColorPickerFieldCapture : public ui::InputCapture {
public:
    /// A drag of `view` from `press`, which it picks at once; `picksHorizontally` false keeps the point's x and the
    /// Left and Right keys out.
    ColorPickerFieldCapture(ColorPickerFieldView* view, const ui::MouseEvent& press, bool picksHorizontally);

    /// The point that the last pick used, in the view's coordinates.
    PointF GetCurrentPoint() const { return mCurrentPoint; }

protected:
    void Begin() override;
    void End() override;
    bool DoKeyboardEvent(const ui::KeyboardEvent& event) override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;

    /// Raises the invalid-type-conversion error when the node is no field view.
    ColorPickerFieldView* GetFieldView() const;

private:
    /// Keeps the point inside the field and picks it.
    void Pick(PointF point, ui::ModKeys modKeys, bool continues);

    PointF mStartPoint{0, kLastFieldCell}; ///< The marker before the drag, in field coordinates.
    PointF mCurrentPoint;
    bool mAppliedByMouse = false; ///< A release without a move picks only when no move did.
    bool mAppliedAny = false;     ///< Decides whether a cancel picks the start again.
    bool mHadHost = false;        ///< A view taken out of its host during the drag stops picking.
    bool mPicksHorizontally;
};

class ColorPickerSquareView;
class ColorPickerSliderView;

/// The square's drag, which also keeps the ring cursor while the pointer leaves the field.
class QELUI_API ColorPickerSquareCapture : public ColorPickerFieldCapture {
public:
    /// A drag of the square from `press`.
    ColorPickerSquareCapture(ColorPickerSquareView* view, const ui::MouseEvent& press);

    /// The square; raises the invalid-type-conversion error when the capture's node is not one.
    ColorPickerSquareView* GetView() const;

protected:
    bool DoCursor(const PointF& position, ui::ModKeys modKeys) override;
};

/// The slider's drag: only the vertical counts, and only Up and Down move it.
class QELUI_API ColorPickerSliderCapture : public ColorPickerFieldCapture {
public:
    /// A drag of the slider from `press`.
    ColorPickerSliderCapture(ColorPickerSliderView* view, const ui::MouseEvent& press);

    /// The slider; raises the invalid-type-conversion error when the capture's node is not one.
    ColorPickerSliderView* GetView() const;
};

} // namespace qelui::sharedui
