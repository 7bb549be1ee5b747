#include <qelui/ui/input/RecorderHooks.h>

namespace qelui::ui {

RecorderHooks& GetRecorderHooks()
{
    static constinit RecorderHooks sHooks;
    return sHooks;
}

} // namespace qelui::ui
