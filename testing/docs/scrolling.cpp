// The examples of docs/scrolling.md.

#include "Context.h"

namespace qelui::controls::docs {

void SavePaneWidth(float split);

void Scroll(const ui::UI_SubViewPtr& content, const ui::UI_SubViewPtr& list)
{
#include "scrolling-1.inc"
}

} // namespace qelui::controls::docs
