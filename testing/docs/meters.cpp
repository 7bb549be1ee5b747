// The examples of docs/meters.md.

#include "Context.h"

namespace qelui::controls::docs {

void ShowLevels(float left, float right)
{
#include "meters-1.inc"
}

} // namespace qelui::controls::docs
