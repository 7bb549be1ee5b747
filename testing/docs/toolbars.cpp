// The examples of docs/toolbars.md.

#include "Context.h"

namespace qelui::controls::docs {

// These ids form two separate sets: kPlay and kDay are both 1, kPause and kWeek are both 2. A
// number alone does not tell which set it is from.
constexpr unsigned long kPlay = 1, kPause = 2, kDay = 1, kWeek = 2;
void Run(unsigned long tool);
void Show(double value);

void MakeWell(const UTF16String& name, const ControlListener& clicked, const UI_PicturePopupPtr& chevron,
              ToolBarItemWell::ChevronMap& chevronMap, const GetToolImageFunction& getImage)
{
#include "toolbars-1.inc"
}

void MakeBar(const ToolBarItemInfoList& tools)
{
#include "toolbars-2.inc"
}

void MakeButtonBar()
{
#include "toolbars-3.inc"
}

} // namespace qelui::controls::docs
