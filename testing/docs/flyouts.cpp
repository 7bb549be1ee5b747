// The examples of docs/flyouts.md.

#include "Context.h"

namespace qelui::controls::docs {
using namespace ui;

class MenuHost : public ui::UI_SubView {
    void Run(int row);

    void ShowMenu(const ui::UI_NodePtr& button)
    {
#include "flyouts-1.inc"
    }

    boost::intrusive_ptr<UI_IconFlyoutMenu> mMenu;
    unsigned long mReleaseTimerID = 0;
};

} // namespace qelui::controls::docs
