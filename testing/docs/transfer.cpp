// The examples of docs/transfer.md.

#include "Context.h"

namespace qelui::ui::docs {
using namespace datatransfer;

constexpr wchar_t kRowsType[] = L"Rows";
unsigned long FindCommandID(const UTF16String& command);

class Rows : public UI_SubView {
    void RemoveRows();

    void Drag(const MouseEvent& event, const std::vector<std::uint8_t>& rows)
    {
#include "transfer-1.inc"
    }

    void AcceptDrops(const OS_WindowPtr& window)
    {
#include "transfer-2.inc"
    }

    // Bodies inside a class are compiled as though they followed it, so the included texts above
    // can use both members although these are declared last.
    UTF16String mText;
    // Being a member, it is destroyed together with the view.
    OS_DropTarget mDropTarget;
};

void ReadMenu(const utility::OS_MenuPtr& menu, const StdString& definition, UI_XMLMenuParser::MenuMap& menus)
{
#include "transfer-3.inc"
}

} // namespace qelui::ui::docs
