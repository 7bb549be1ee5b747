#pragma once

#include <qelui/platform/time/OS_Time.h>

namespace qelui::controls {

/// Keeps the click that closes a popup, when it lands on the popup's own control, from opening it again.
class PopupToggler {
public:
    /// Whether a press may open the popup now.
    bool DoPopup() const { return !mLastEnd.IsValid() || utility::CurrentTime() - mLastEnd > kQuietSeconds; }
    /// The popup has just closed.
    void EndPopup() { mLastEnd = utility::CurrentTime(); }

private:
    static constexpr double kQuietSeconds = 0.1;

    utility::OS_Time mLastEnd;
};

} // namespace qelui::controls
