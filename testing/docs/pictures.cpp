// The examples of docs/pictures.md.

#include "Context.h"

namespace qelui::controls::docs {
using qelcore::utility::UTF16to8;

#include "pictures-1.inc"

void SupplyPictures(const boost::intrusive_ptr<UI_ToolBar>& bar, Pictures& pictures)
{
#include "pictures-2.inc"
#include "pictures-3.inc"
}

} // namespace qelui::controls::docs
