#include <qelui/ui/input/InputCapture.h>

#include <qelui/ui/node/UI_Node.h>

namespace qelui::ui {

InputCapture::InputCapture(UI_NodePtr node, const MouseEvent& initialEvent)
    : EventCapture(std::move(node)), mInitialEvent(initialEvent), mPreviousEvent(initialEvent)
{}

} // namespace qelui::ui
