// The examples of docs/buttons.md.

#include "Context.h"

namespace qelui::controls::docs {

void SetSize(std::int64_t size);

void MakeGroup()
{
#include "buttons-1.inc"
}

} // namespace qelui::controls::docs
