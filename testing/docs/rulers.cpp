// The examples of docs/rulers.md.

#include "Context.h"

namespace qelui::docs {

void DrawRuler(limner::Limner* limner, const Rect32& localRect, int height)
{
#include "rulers-1.inc"
}

} // namespace qelui::docs
