#pragma once

#include <qelui/controls/base/UI_ControlView.h>

namespace qelui::controls {

/// A container that makes the buttons added to it alike: one size, and flat enough to stand edge to edge.
/// It does not arrange them.
class QELUI_API UI_ButtonGroup : public UI_ControlView {
public:
    /// `hostFlag` is kept for the host; the group does not read it.
    UI_ButtonGroup(float buttonWidth, float buttonHeight, bool hostFlag = false);

    /// The flag given at construction.
    bool GetHostFlag() const { return mHostFlag; }

protected:
    void ChildAdded(ui::UI_NodePtr child) override;

private:
    RectF mButtonRect;
    bool mHostFlag;
};

} // namespace qelui::controls
