#include <qelui/ui/input/TouchCapture.h>

#include <qelui/drawing/resources/OS_ResourceManager.h>
#include <qelui/ui/node/UI_Node.h>

namespace qelui::ui {

TouchCapture::TouchCapture(UI_NodePtr node, const MultiTouchEvent& initialEvent, int touchID)
    : EventCapture(std::move(node)), mInitialEvent(initialEvent), mPreviousEvent(initialEvent), mTouchID(touchID)
{}

void TouchCapture::TakePointer()
{
    mHidCursor = utility::OS_ResourceManager::IsCursorVisible();
    if (mHidCursor)
        utility::OS_ResourceManager::ShowPlatformCursor(false);
}

void TouchCapture::ReleasePointer()
{
    if (std::exchange(mHidCursor, false))
        utility::OS_ResourceManager::ShowPlatformCursor(true);
}

} // namespace qelui::ui
