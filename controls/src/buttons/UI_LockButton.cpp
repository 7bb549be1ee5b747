/*
 * Shows a locked or an unlocked library image according to the down state, chosen anew at each
 * picture request.
 */
#include <qelui/controls/buttons/UI_LockButton.h>

#include "BareToggle.h"

#include <qelui/controls/base/ControlServices.h>

namespace qelui::controls {

UI_LockButton::UI_LockButton()
{
    UI_SetNodeID("LockButton");
    SetImageSupplyFunction(MakeListener<UI_PictureSupplyMessage>([this](auto* request) { GetLockImage(request); }));
    MakeBareToggle(*this);
}

void UI_LockButton::GetLockImage(UI_PictureSupplyMessage* request) const
{
    const char* const name = GetDownState() ? "SP_LockAll_Xs_N" : "SP_UnlockAll_Xs_N";
    // The inequality acts as an exclusive or: mInvertIconType turns light into dark and dark into
    // light, and when it is false the icon type decides alone.
    const bool lightMarks = (ui::GetIconType() == ui::kIconTypeLight) != mInvertIconType;
    request->SetImage(GetLibraryImage(UI_GetDrawSupplier(), name, lightMarks));
}

} // namespace qelui::controls
