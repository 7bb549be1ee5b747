// The examples of docs/popups.md.

#include "Context.h"

namespace qelui::controls::docs {

void Apply(UI_Popup::ItemIndex alignment);

void MakePopup()
{
#include "popups-1.inc"
}

} // namespace qelui::controls::docs
