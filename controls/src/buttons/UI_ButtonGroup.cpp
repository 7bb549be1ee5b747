/*
 * Strips the default appearance, strokes and bevel outlines from a button that joins the group and
 * gives it the group's button size; a child that is no button gets only the base class handling.
 */
#include <qelui/controls/buttons/UI_ButtonGroup.h>

#include <qelui/controls/buttons/UI_Button.h>

namespace qelui::controls {

UI_ButtonGroup::UI_ButtonGroup(float buttonWidth, float buttonHeight, bool hostFlag)
    : mButtonRect(0, 0, buttonWidth, buttonHeight), mHostFlag(hostFlag)
{}

void UI_ButtonGroup::ChildAdded(ui::UI_NodePtr child)
{
    UI_ControlView::ChildAdded(child);
    auto* const button = dynamic_cast<UI_Button*>(child.get());
    if (!button)
        return;
    button->SetDefaultAppearance(false);
    button->SetStrokeSizes({0, 0});
    button->SetInsetUndrawnSpace(false);
    button->SetDrawInnerBevelOutline(false);
    button->SetDrawOuterBevelOutline(false);
    // The rectangle starts at (0, 0), so this fixes the button's size and not a place among its
    // siblings.
    button->UI_SetLocalRectF(mButtonRect);
}

} // namespace qelui::controls
