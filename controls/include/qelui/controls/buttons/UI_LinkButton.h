#pragma once

#include <qelui/controls/buttons/UI_PictureButton.h>

namespace qelui::controls {

/// The chain between two values that may change together: whole while the button is on, broken while it is off.
class QELUI_API UI_LinkButton : public UI_PictureButton {
public:
    /// A button that is off and toggles at each click; its node id is "LinkButton".
    UI_LinkButton();

private:
    void GetLinkImage(UI_PictureSupplyMessage* request) const;
};

using UI_LinkButtonPtr = boost::intrusive_ptr<UI_LinkButton>;

} // namespace qelui::controls
