/*
 * Copies a button's look into a plain structure, so that drawing works from the copy and a caller
 * can alter it first without touching the button.
 */
#include <qelui/controls/buttons/DrawButtonParameters.h>

#include <qelui/controls/buttons/UI_Button.h>

namespace qelui::controls {

DrawButtonParameters::DrawButtonParameters(const UI_Button* button) : DrawParameters(button)
{
    // Without a button, the look keeps its defaults.
    if (!button)
        return;
    // The plain width comes first; the second applies when the button has the default appearance.
    const auto [plainStroke, defaultStroke] = button->GetStrokeSizes();
    mLook = {.drawContainer = !button->ShouldDisplayContainerNever(),
             .drawOutline = !button->ShouldDisplayBorderNever(),
             .drawInnerBevelOutline = button->ShouldDrawInnerBevelOutline(),
             .drawOuterBevelOutline = button->ShouldDrawOuterBevelOutline(),
             .drawInnerGradient = button->ShouldDrawInnerGradient(),
             .insetUndrawnSpace = button->ShouldInsetUndrawnSpace(),
             .defaultAppearance = button->GetDefaultAppearance(),
             .strokeSize = button->GetDefaultAppearance() ? defaultStroke : plainStroke,
             .cornerRadius = button->GetCornerRadius(),
             .offset = button->GetContentOffset()};
}

void DrawButtonParameters::SetDefaults()
{
    mLook = {};
    // Without a face, DrawButtonBody paints at most the container.
    mFace = nullptr;
}

} // namespace qelui::controls
