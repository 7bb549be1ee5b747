/*
 * Collects what drawing code needs from a control in one pass; the colour changes are kept by
 * address, so the control's map must outlive their use.
 */
#include <qelui/controls/base/DrawParameters.h>

#include <qelui/controls/base/UI_ControlView.h>

namespace qelui::controls {

DrawParameters::DrawParameters(const UI_ControlView* control)
    : mTheme(control ? control->UI_GetCurrentTheme() : &ui::Theme::Get())
{
    // Without a control only the global theme is filled in.
    if (!control)
        return;
    mState = control->GetControlState(/*asDrawn=*/true);
    mRect = control->UI_GetLocalRectF();
    mValueUnknown = control->IsValueUnknown();
    mAllowMnemonics = ui::UI_NodeManager::GetConst()->IsMnemonicEnabled();
    mDisplayMnemonics = control->GetDisplayMnemonic();
    mMnemonicLocation = control->GetMnemonicLocation();
    if (const auto* support = dynamic_cast<const UI_ColorChangeSupport*>(control))
        mColorChanges = &support->GetColorChangeMap();
}

} // namespace qelui::controls
