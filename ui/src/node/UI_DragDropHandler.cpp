/*
 * Gives the answers of a handler that takes no drops: it asks for no drag events, and an enter,
 * over or drop that still arrives returns false with its effect set to kDropEffectNone.
 */
#include <qelui/ui/node/UI_DragDropHandler.h>

namespace qelui::ui {
namespace {

bool Refuse(long& effect)
{
    effect = kDropEffectNone;
    return false;
}

} // namespace

bool UI_DragDropHandler::UI_WantsDragDropEvents() const
{
    return false;
}

bool UI_DragDropHandler::UI_HandleDragEnter(PointF, datatransfer::OS_ReceiveData&, long& effect)
{
    return Refuse(effect);
}

bool UI_DragDropHandler::UI_HandleDragOver(PointF, datatransfer::OS_ReceiveData&, long& effect)
{
    return Refuse(effect);
}

void UI_DragDropHandler::UI_HandleDragLeave(datatransfer::OS_ReceiveData&) {}

bool UI_DragDropHandler::UI_HandleDrop(PointF, datatransfer::OS_ReceiveData&, long& effect)
{
    return Refuse(effect);
}

} // namespace qelui::ui
