#pragma once

#include <qelui/controls/buttons/UI_Button.h>
#include <qelui/platform/time/OS_Time.h>

namespace qelui::controls {

/// Follows the press of a button: it looks pressed while the pointer is over it, repeats while it is held there, and
/// acts when it is released there.
class QELUI_API ButtonInputCapture : public ui::InputCapture {
public:
    /// @param repeatInterval in seconds; 0 for a button that does not repeat.
    ButtonInputCapture(UI_ButtonPtr button, float repeatInterval, const ui::MouseEvent& press, ui::ModKeys modKeys);

    /// The button that the capture follows.
    virtual UI_ButtonPtr GetButton() const;

    /// Does nothing for a button that does not repeat.
    void InstallRepeatTimer();

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoTimerNotify(long timerID) override;

private:
    float mRepeatInterval;
    ui::ModKeys mModKeys;
    long mTimerID;
    utility::OS_Time mPressTime;
    bool mInitiallyDown = false;
    bool mRepeated = false;
};

} // namespace qelui::controls
