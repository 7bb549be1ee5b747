// The examples of docs/toolbox.md.

#include "Context.h"

namespace qelui::controls::docs {

constexpr unsigned long kPencil = 1;

// The included text runs as a member, so it can call the private UseTool and the inherited
// functions of the window directly.
class Window : public ui::OS_Window {
    void UseTool(unsigned long tool);

    void MakeToolBox(const ToolBoxItemInfo& eraser, const ToolBoxItemInfo& zoom, const ToolBoxItemInfo& crop)
    {
#include "toolbox-1.inc"
    }
};

} // namespace qelui::controls::docs
