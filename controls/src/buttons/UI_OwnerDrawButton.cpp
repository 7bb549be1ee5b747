/*
 * Leaves its drawing entirely to a callback and draws nothing while none can be called.
 */
#include <qelui/controls/buttons/UI_OwnerDrawButton.h>

namespace qelui::controls {

UI_OwnerDrawButton::UI_OwnerDrawButton()
{
    UI_SetNodeID("UI_OwnerDrawButton");
}

void UI_OwnerDrawButton::UI_Draw(limner::Limner* limner) const
{
    if (!IsCallable(mOwnerDraw))
        return;
    // The copy stays valid if the callback replaces mOwnerDraw while it runs.
    const auto draw = *mOwnerDraw;
    draw(const_cast<UI_OwnerDrawButton*>(this), limner);
}

} // namespace qelui::controls
