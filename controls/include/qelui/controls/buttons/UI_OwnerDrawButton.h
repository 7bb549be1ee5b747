#pragma once

#include <qelui/controls/buttons/UI_Button.h>

namespace qelui::controls {

/// A button that a function of the host draws. Without one it draws nothing, and it never draws its children.
class QELUI_API UI_OwnerDrawButton : public UI_Button {
public:
    using OwnerDrawFunction = SharedFunction<void(boost::intrusive_ptr<UI_OwnerDrawButton>, limner::Limner*)>;

    /// A button without a draw function, which draws nothing; its node id is "UI_OwnerDrawButton".
    UI_OwnerDrawButton();

    /// Replaces the function that paints the button, called with the button at each paint.
    void SetOwnerDrawFunction(const OwnerDrawFunction& function) { mOwnerDraw = function; }

    void UI_Draw(limner::Limner* limner) const override;

private:
    OwnerDrawFunction mOwnerDraw;
};

} // namespace qelui::controls
