#include <qelui/ui/input/OS_Event.h>

namespace qelui::ui {

OS_Event::OS_Event(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    : mWindow(window),
      mMessage(message),
      mWParam(wParam),
      mLParam(lParam),
      mTime(utility::OS_Time::GetLastMessageTime())
{}

} // namespace qelui::ui
