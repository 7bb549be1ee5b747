/*
 * Draws a popup as a button with a down arrow and opens a custom drawn menu from it. The
 * constructor registers PopupPreLaunchNotifier to run before the menu shows, which marks the value
 * unknown. UI_Draw derives container and outline from the style and the hover state, then Draw
 * installs the arrow face and paints through UI_Button instead of UI_Popup.
 */
#include <qelui/controls/popups/UI_PopupButton.h>

namespace qelui::controls {

using namespace limner;
using namespace ui;

UI_PopupButton::UI_PopupButton() : UI_Popup(PopupType::Plain, /*numeric=*/false)
{
    SetPreShowMenuCallback([this](UI_Popup& popup) { PopupPreLaunchNotifier(popup); });
    bool verticalSeparator = false;
    SetIconMenuParameter(PopupIconMenuParameter::VerticalSeparator, &verticalSeparator);
    SetShouldUseCustomDrawnMenu(true);
}

UI_PopupButton::~UI_PopupButton() = default;

bool UI_PopupButton::ShouldDrawLikeButton() const
{
    switch (mDrawStyle) {
    case PopupButtonStyle::Button:
        return true;
    case PopupButtonStyle::ButtonOnHover:
        // Tests the state as drawn, so container and outline come and go with the rollover.
        return GetControlState(/*asDrawn=*/true).Test(kControlRollover);
    default:
        return false;
    }
}

void UI_PopupButton::PopupPreLaunchNotifier(UI_Popup&)
{
    // Every choice counts as a change, also of the item chosen last time.
    SetValueUnknown();
}

void UI_PopupButton::Draw(const DrawPopupParameters& parameters, Limner* limner)
{
    // `face` is declared before the scope object that refers to it, so it is destroyed after it.
    const DrawButtonDownArrow face;
    const ScButtonFace withFace(parameters, face);
    UI_Button::Draw(parameters, limner);
}

void UI_PopupButton::UI_Draw(Limner* limner) const
{
    DrawPopupParameters parameters(this);
    const bool likeButton = ShouldDrawLikeButton();
    parameters.SetDrawContainer(likeButton);
    parameters.SetDrawOutline(likeButton);
    if (parameters.IsDown())
        parameters.SetOffset(parameters.GetOffset() + GetDownOffset());
    Draw(parameters, limner);
}

void DrawButtonDownArrow::DrawFace(ControlState state, const RectF& rect, const PointF& offset, Limner* limner,
                                   const ThemePtr& theme, const ColorChangeMap* colorChanges) const
{
    DrawPopup::DrawPopupArrow(rect, state, limner, theme, colorChanges, /*right=*/false);
}

} // namespace qelui::controls
