/*
 * Gives messages typed access to the control they are about: the subject is cast back to a control
 * on each call, so SetControl changes what later GetControl calls see.
 */
#include <qelui/controls/base/ControlMessages.h>

#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

namespace qelui::controls {

UI_ControlMessage::UI_ControlMessage(UI_ControlView& control) : MessageT(control) {}

UI_ControlView* UI_ControlMessage::GetControl()
{
    return utility::CheckedDynamicCast<UI_ControlView>(GetSubject());
}

const UI_ControlView* UI_ControlMessage::GetControl() const
{
    return utility::CheckedDynamicCast<const UI_ControlView>(GetSubject());
}

void UI_ControlMessage::SetControl(UI_ControlView* control)
{
    SetSubject(control);
}

UI_ConstControlMessage::UI_ConstControlMessage(const UI_ControlView& control) : MessageT(control) {}

const UI_ControlView* UI_ConstControlMessage::GetControl() const
{
    return utility::CheckedDynamicCast<const UI_ControlView>(GetSubject());
}

// A supplier set on the message wins; otherwise the subject is dereferenced, so it must then be a
// control.
const limner::SupplierInterface* UI_PictureSupplyMessage::GetDrawSupplier() const
{
    return mSupplier ? mSupplier : GetControl()->UI_GetDrawSupplier();
}

} // namespace qelui::controls
