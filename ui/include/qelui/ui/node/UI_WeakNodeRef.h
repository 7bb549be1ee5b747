#pragma once

#include <qelui/platform/Types.h>
#include <qelui/ui/node/NodeFwd.h>

#include <memory>

namespace qelui::ui {

/// Remembers a node without keeping it alive.
class QELUI_API UI_WeakNodeRef {
public:
    UI_WeakNodeRef() = default;
    /// @param node may be null.
    explicit UI_WeakNodeRef(UI_Node* node);

    /// The node, or null once it has been destroyed.
    UI_Node* Get() const { return mSlot ? *mSlot : nullptr; }

private:
    std::shared_ptr<UI_Node*> mSlot;
};

} // namespace qelui::ui
