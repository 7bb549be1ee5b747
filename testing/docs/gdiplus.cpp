// The examples of docs/gdiplus.md.

#include "Context.h"

namespace qelui::limner::docs {

void PaintOn(HDC dc)
{
#include "gdiplus-1.inc"
}

} // namespace qelui::limner::docs
