// The examples of docs/layout.md.

#include "Context.h"

namespace qelui::controls::docs {
using namespace ui;

void Tile(const ui::UI_NodePtr& panel, const std::vector<ui::UI_NodePtr>& tiles)
{
#include "layout-1.inc"
}

} // namespace qelui::controls::docs
