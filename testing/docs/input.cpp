// The examples of docs/input.md.

#include "Context.h"

namespace qelui::ui::docs {

class Handle : public UI_SubView {
    bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& event) override;
};

#include "input-1.inc"

} // namespace qelui::ui::docs
