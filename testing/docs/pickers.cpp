// The examples of docs/pickers.md.

#include "Context.h"

namespace qelui::controls::docs {

void FollowTheShape(const boost::intrusive_ptr<UI_BrushShape>& preview)
{
#include "pickers-1.inc"
}

void MakeKnob()
{
#include "pickers-2.inc"
}

} // namespace qelui::controls::docs
