#pragma once

#include <qelui/layout/smart/SmartLayout.h>
#include <qelui/ui/node/UI_Node.h>

namespace qelui::layout {

/// The leaf of a layout tree: it keeps a node alive and makes its location that node's local rectangle.
/// The initial size is the client's choice and does not depend on the node. Without a node it places nothing.
class QELUI_API UI_NodeLayout : public SmartLayout {
public:
    /// Keeps `node`, which may be null, and asks for `initialSize`.
    UI_NodeLayout(ui::UI_NodePtr node, const PointF& initialSize);

    void SetLocation(const RectF& location) override;

    /// @name Node
    /// The node that is placed, kept alive by this layout; null places nothing.
    ///@{
    virtual ui::UI_NodePtr GetNode() { return mNode; }
    virtual void SetNode(ui::UI_NodePtr node) { mNode = std::move(node); }
    ///@}

protected:
    ui::UI_NodePtr mNode;
};

} // namespace qelui::layout
