#include <qelui/platform/settings/DefaultCursorSupport.h>

namespace qelui::datatransfer {

namespace {

bool sUseSystemCursors = false;

} // namespace

void SetDefaultCursorSupport(bool useSystemCursors)
{
    sUseSystemCursors = useSystemCursors;
}

bool GetDefaultCursorSupport()
{
    return sUseSystemCursors;
}

} // namespace qelui::datatransfer
