// The examples of docs/console.md.

#include "Context.h"

namespace qelui::docs {

/// A command as the page's registration makes it.
class Reload : public qelcore::console::Command {
public:
    using Command::Command;
    void Execute(const UTF16String& argument) override;
};

void Register()
{
#include "console-1.inc"
}

void Trace(int frame)
{
#include "console-2.inc"
}

void ShowConsole(const ui::OS_NodeManager* manager, const ui::UI_NodePtr& window)
{
#include "console-3.inc"
}

} // namespace qelui::docs
