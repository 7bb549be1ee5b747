#pragma once

#include <qelui/controls/pickers/UI_BrushShape.h>

namespace qelui::controls {

/// Follows a drag in a brush shape editor: from a dot it changes the roundness, from anywhere else the angle.
class QELUI_API BrushShapeCapture : public ui::InputCapture {
public:
    /// A drag of `shape` from `press`; `roundnessMode` drags the roundness, else the angle.
    BrushShapeCapture(UI_BrushShapePtr shape, const ui::MouseEvent& press, bool roundnessMode);

    /// Raises the invalid-type-conversion error when the node is of another class.
    UI_BrushShape* GetBrushShape() const;

protected:
    void Begin() override;
    void End() override;
    bool DoKeyboardEvent(const ui::KeyboardEvent& event) override { return false; }
    bool DoMouseEvent(const ui::MouseEvent& event) override;

private:
    double mStartValue = 0;
    bool mRoundnessMode;
};

} // namespace qelui::controls
