// The examples of docs/windows.md.

#include "Context.h"

#include <qelui/testing/UITest.h>

namespace qelui::ui::docs {

void RegisterForTouch(const OS_WindowPtr& window)
{
#include "windows-1.inc"
}

} // namespace qelui::ui::docs

namespace qelui::testing::docs {
using namespace ui;

/// A list whose rows select as the page's test expects.
class MyList : public ui::UI_SubView {
public:
    int CountSelected() const;
};

#include "windows-2.inc"

} // namespace qelui::testing::docs
