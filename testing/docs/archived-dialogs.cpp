// The examples of docs/archived-dialogs.md.

#include "Context.h"

namespace qelui::ui::docs {

void CopyOne(std::uint32_t picture);

void CopyPictures(HWND owner, std::uint32_t total)
{
#include "archived-dialogs-1.inc"
}

} // namespace qelui::ui::docs
