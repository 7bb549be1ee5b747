#include <qelui/ui/input/GestureCapture.h>

#include <qelui/ui/node/UI_Node.h>

namespace qelui::ui {

GestureCapture::GestureCapture(UI_NodePtr node, const MouseEvent& initialGesture)
    : EventCapture(std::move(node)), mInitialGesture(initialGesture), mPreviousGesture(initialGesture)
{}

} // namespace qelui::ui
