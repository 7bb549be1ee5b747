// The examples of docs/dialogs.md.

#include "Context.h"

namespace qelui::ui::docs {
using controls::UI_TextButton;
using controls::UI_TextEdit;

void Rename(const UTF16String& name);

void AskForAName(HWND owner, const boost::intrusive_ptr<UI_TextButton>& ok,
                 const boost::intrusive_ptr<UI_TextButton>& cancel, const boost::intrusive_ptr<UI_TextEdit>& field)
{
#include "dialogs-1.inc"
}

} // namespace qelui::ui::docs
