#pragma once

#include <qelui/platform/Types.h>
#include <qelui/ui/node/NodeFwd.h>

namespace qelui::ui {

/// What a drop would do. A handler chooses exactly one; any other value means no drop.
inline constexpr long kDropEffectNone = 0;
inline constexpr long kDropEffectCopy = 1;
inline constexpr long kDropEffectMove = 4;
inline constexpr long kDropEffectLink = 8;

/// The drop-target side of every node. A window's drop target calls the deepest node under the pointer that wants
/// the events. Points are in the handler's own coordinates; a hook that takes the drag sets `effect` and answers true.
class QELUI_API UI_DragDropHandler {
public:
    virtual ~UI_DragDropHandler() = default;

    /// Whether the node takes part in drags; the hooks run only for one that does. False by default.
    virtual bool UI_WantsDragDropEvents() const;
    /// @name Drag hooks
    /// A drag enters the node, moves over it, leaves it or is dropped on it; the defaults take nothing.
    ///@{
    virtual bool UI_HandleDragEnter(PointF point, datatransfer::OS_ReceiveData& data, long& effect);
    virtual bool UI_HandleDragOver(PointF point, datatransfer::OS_ReceiveData& data, long& effect);
    virtual void UI_HandleDragLeave(datatransfer::OS_ReceiveData& data);
    virtual bool UI_HandleDrop(PointF point, datatransfer::OS_ReceiveData& data, long& effect);
    ///@}
};

} // namespace qelui::ui
