#pragma once

#include <qelui/controls/numbers/UI_NumberEdit.h>

namespace qelui::controls {

/// Scrubs a number edit while it is dragged with Ctrl; an interactive change of its own.
class NumberEditCapture : public ui::InputCapture {
public:
    NumberEditCapture(UI_NumberEditPtr edit, const ui::MouseEvent& press, double wheelFactor,
                      const PointF& stepsPerPixel);

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoCursor(const PointF& position, ui::ModKeys modKeys) override;

private:
    void Step(double amount, ui::ModKeys modKeys);

    UI_NumberEdit& mEdit; ///< The capture's node.
    double mWheelFactor;
    PointF mStepsPerPixel;
    double mStartValue = 0;
    int mStartDecimalPlaces = 0;
    bool mScrubbing = false;
};

} // namespace qelui::controls
