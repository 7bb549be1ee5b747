// The examples of docs/tabs.md.

#include "Context.h"

namespace qelui::controls::docs {

bool MayLeaveCurrentPage();
void ClosePanel(const ui::UI_NodePtr& panel);
void ShowPanelMenu(const Rect32& where);

void MakeTabs()
{
#include "tabs-1.inc"
}

void MakeWell()
{
#include "tabs-2.inc"
}

} // namespace qelui::controls::docs
