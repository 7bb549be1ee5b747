// The examples of docs/tree.md.

#include "Context.h"

namespace qelui::controls::docs {

UTF16String TextOf(const UI_MultiColumnTree::RowPtr& row, unsigned long column);
float WidestTextOf(unsigned long column);

void MakeTree()
{
#include "tree-1.inc"
#include "tree-2.inc"
}

} // namespace qelui::controls::docs
