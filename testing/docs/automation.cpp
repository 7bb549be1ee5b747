// The examples of docs/automation.md.

#include "Context.h"

namespace qelui::automateui::docs {

void RecordAndPlay()
{
#include "automation-1.inc"
}

void ReadValues(const ui::UI_NodePtr& button, const ui::UI_NodePtr& checkBox, const ui::UI_NodePtr& slider)
{
#include "automation-2.inc"
}

} // namespace qelui::automateui::docs
