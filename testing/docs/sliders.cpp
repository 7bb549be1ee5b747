// The examples of docs/sliders.md.

#include "Context.h"

namespace qelui::controls::docs {

void SetVolume(double volume);
// The opacity has a getter beside its setter, so a control can start from the value in force; the
// volume has a setter alone.
double GetLayerOpacity();
void SetLayerOpacity(double opacity);

void MakeSlider()
{
#include "sliders-1.inc"
}

void MakeComboSlider(const ui::UI_NodePtr& parent)
{
#include "sliders-2.inc"
}

void MakePopupSlider()
{
#include "sliders-3.inc"
}

} // namespace qelui::controls::docs
