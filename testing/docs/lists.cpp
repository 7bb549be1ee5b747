// The examples of docs/lists.md.

#include "Context.h"

namespace qelui::controls::docs {

void ShowPanels(const std::set<std::size_t>& items);

void MakeList()
{
#include "lists-1.inc"
}

// Both types are only declared here, which is enough for a reference in a parameter list; the
// included text comes after these declarations and can build on them.
struct Swatch;
void DrawSwatch(limner::Limner* limner, const RectF& cell, const Swatch& swatch);
class SwatchGrid;
void SaveSwatchOrder(const SwatchGrid& grid);

#include "lists-2.inc"

} // namespace qelui::controls::docs
