/*
 * Chooses which source of touch input serves a window: the Wacom driver or Windows itself.
 * Registering tries the allowed sources in order of preference and remembers the first that
 * accepts in mActiveInterface. Deregistering goes to that remembered source, so the two calls
 * depend on this shared state. The manager is created on first use.
 */
#include <qelui/ui/touch/TouchInputManager.h>

#include <qelui/ui/touch/TouchInterface_WIN.h>
#include <qelui/ui/touch/TouchInterface_Wacom.h>

#include <algorithm>

namespace qelui::ui {

namespace {

using Interfaces = TouchInputManager::Interfaces;

// The order counts: for a request of Any, Windows is tried only if the Wacom source doesn't
// accept.
constexpr Interfaces kSourcesByPreference[] = {Interfaces::Wacom, Interfaces::Windows};

TouchInterface& GetSource(Interfaces source)
{
    if (source == Interfaces::Wacom)
        return TouchInterface_Wacom::GetInstance();
    return TouchInterface_WIN::GetInstance();
}

bool Allows(Interfaces request, Interfaces source)
{
    return request == Interfaces::Any || request == source;
}

} // namespace

std::unique_ptr<TouchInputManager> TouchInputManager::mInstance;

TouchInputManager& TouchInputManager::GetInstance()
{
    if (!mInstance)
        mInstance.reset(new TouchInputManager);
    return *mInstance;
}

Interfaces TouchInputManager::RegisterTouch(HWND window, Interfaces request)
{
    // Any is never stored as the active source, so such a request drops the earlier registration
    // and chooses afresh.
    if (request != mActiveInterface) {
        DeRegisterTouch(window);
        mActiveInterface = Interfaces::None;
    }
    for (const Interfaces source : kSourcesByPreference) {
        if (Allows(request, source) && GetSource(source).RegisterTouchForInterface(window)) {
            mActiveInterface = source;
            return source;
        }
    }
    return Interfaces::None;
}

bool TouchInputManager::DeRegisterTouch(HWND window)
{
    if (mActiveInterface != Interfaces::None && GetSource(mActiveInterface).DeregisterTouchForInterface(window))
        mActiveInterface = Interfaces::None;
    // With nothing registered this is true as well.
    return mActiveInterface == Interfaces::None;
}

bool TouchInputManager::IsInterfaceAvailable(Interfaces request)
{
    return std::ranges::any_of(kSourcesByPreference, [request](Interfaces source) {
        return Allows(request, source) && GetSource(source).IsInterfaceAvailable();
    });
}

void TouchInputManager::ShutDown()
{
    mInstance.reset();
    for (const Interfaces source : kSourcesByPreference)
        GetSource(source).ShutDown();
}

} // namespace qelui::ui
