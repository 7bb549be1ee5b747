/*
 * Shows one of two themed library images, chosen from the down state whenever a picture is
 * requested, so a change of state needs no stored image to be updated.
 */
#include <qelui/controls/buttons/UI_LinkButton.h>

#include "BareToggle.h"

#include <qelui/controls/base/ControlServices.h>

namespace qelui::controls {

UI_LinkButton::UI_LinkButton()
{
    UI_SetNodeID("LinkButton");
    // The listener captures a bare this, so it must not be called after the button is gone.
    SetImageSupplyFunction(MakeListener<UI_PictureSupplyMessage>([this](auto* request) { GetLinkImage(request); }));
    MakeBareToggle(*this);
}

void UI_LinkButton::GetLinkImage(UI_PictureSupplyMessage* request) const
{
    const char* const name = GetDownState() ? "SP_ConstrainedProportions_Sm_N" : "SP_UnconstrainedProportions_Sm_N";
    request->SetImage(GetThemedLibraryImage(UI_GetDrawSupplier(), name));
}

} // namespace qelui::controls
