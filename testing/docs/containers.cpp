// The examples of docs/containers.md.

#include "Context.h"

namespace qelui::controls::docs {

void Arrange(const ui::UI_NodePtr& volumeSlider, const ui::UI_NodePtr& playButton)
{
#include "containers-1.inc"
}

} // namespace qelui::controls::docs
