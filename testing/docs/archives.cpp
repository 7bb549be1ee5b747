// The examples of docs/archives.md.

#include "Context.h"

namespace qelui::ui::docs {

void WriteAndBuild(const UI_NodePtr& root)
{
#include "archives-1.inc"
}

} // namespace qelui::ui::docs
