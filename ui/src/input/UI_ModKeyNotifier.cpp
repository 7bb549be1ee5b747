#include <qelui/ui/input/UI_ModKeyNotifier.h>

#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/InputState.h>

namespace qelui::ui {

UI_ModKeyNotifier* UI_ModKeyNotifier::Get()
{
    static UI_ModKeyNotifier sInstance;
    return &sInstance;
}

UI_ModKeyNotifier::UI_ModKeyNotifier()
{
    UI_NodeManager* manager = UI_NodeManager::Get();
    Require(manager != nullptr);
    manager->InstallApplicationActivationChangedFunction(
        mHeldFunctions.Hold<void(bool)>([this](bool active) { AppChanged(active); }));
}

UI_ModKeyNotifier::~UI_ModKeyNotifier() = default;

void UI_ModKeyNotifier::InstallModKeyChangedFunction(SharedFunction<void(ModKeys)> function)
{
    mModKeyChangedFunctions.Add(std::move(function));
}

void UI_ModKeyNotifier::DispatchModKeyEvent(ModKeys modKeys)
{
    if (modKeys == mModKeys)
        return;
    mModKeyChangedFunctions.CallEach(modKeys);
    mModKeys = modKeys;
}

void UI_ModKeyNotifier::AppChanged(bool active)
{
    // Keys may have gone down or up while another application had the keyboard.
    if (active)
        DispatchModKeyEvent(utility::GetCurrentModKeys());
}

} // namespace qelui::ui
