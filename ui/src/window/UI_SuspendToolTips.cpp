#include <qelui/ui/window/UI_SuspendToolTips.h>

#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/UI_ToolTipManager.h>

namespace qelui::ui {

UI_SuspendToolTips::UI_SuspendToolTips()
    : mManager(UI_NodeManager::Get() ? UI_NodeManager::Get()->GetToolTipManager() : nullptr)
{
    if (mManager) {
        mManager->DisposeTip();
        mManager->SuspendIncrement();
    }
}

UI_SuspendToolTips::UI_SuspendToolTips(const UI_SuspendToolTips& other) : mManager(other.mManager)
{
    if (mManager)
        mManager->SuspendIncrement();
}

UI_SuspendToolTips& UI_SuspendToolTips::operator=(UI_SuspendToolTips other) noexcept
{
    std::swap(mManager, other.mManager);
    return *this;
}

UI_SuspendToolTips::~UI_SuspendToolTips()
{
    if (mManager)
        mManager->SuspendDecrement();
}

} // namespace qelui::ui
