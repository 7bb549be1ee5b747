// The examples of docs/drawing.md.

#include "Context.h"

namespace qelui::ui::docs {
using namespace limner;

class Badge : public UI_SubView {
    void UI_Draw(Limner* limner) const override;
};

#include "drawing-1.inc"

} // namespace qelui::ui::docs
