#pragma once

#include <qelui/controls/buttons/UI_PictureButton.h>

namespace qelui::controls {

/// A padlock that is closed while the button is on, and open while it is off.
class QELUI_API UI_LockButton : public UI_PictureButton {
public:
    /// A button that is off and toggles at each click; its node id is "LockButton".
    UI_LockButton();

    /// For a background that is dark in a light theme, and light in a dark one.
    void SetInvertIconType(bool invert) { SetAndInvalidate(mInvertIconType, invert); }

private:
    void GetLockImage(UI_PictureSupplyMessage* request) const;

    bool mInvertIconType = false;
};

using UI_LockButtonPtr = boost::intrusive_ptr<UI_LockButton>;

} // namespace qelui::controls
