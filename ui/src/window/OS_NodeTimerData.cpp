#include <qelui/ui/window/OS_NodeTimerData.h>

#include <qelui/ui/window/OS_Window.h>

namespace qelui::ui {

OS_NodeTimerData::OS_NodeTimerData(OS_Window* window, UI_Node* target, long id, float seconds)
    : UI_NodeTimerData(target, id, seconds), mWindow(window)
{
    constexpr double kMillisecondsPerSecond = 1000;
    Require(window);
    if (const HWND handle = mWindow->GetPlatformWindow())
        SetTimer(handle, GetNativeID(), SaturatingCast<UINT>(seconds * kMillisecondsPerSecond), nullptr);
}

OS_NodeTimerData::~OS_NodeTimerData()
{
    if (const HWND handle = mWindow->GetPlatformWindow())
        KillTimer(handle, GetNativeID());
}

UI_NodeTimerData* OS_NodeTimerData::Create(UI_Node* window, UI_Node* target, long id, float seconds)
{
    return new OS_NodeTimerData(static_cast<OS_Window*>(window), target, id, seconds);
}

UINT_PTR OS_NodeTimerData::GetNativeID() const
{
    return reinterpret_cast<UINT_PTR>(static_cast<const UI_NodeTimerData*>(this));
}

} // namespace qelui::ui
