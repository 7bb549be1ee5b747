#pragma once

#include <qelui/ui/node/UI_Node.h>

namespace qelui::ui {

/// The nearest node of that class above the given one, or null.
template <class Node>
Node* FindAncestor(UI_Node& node)
{
    for (UI_Node* above = node.UI_GetParentNode(); above; above = above->UI_GetParentNode()) {
        if (auto* const found = dynamic_cast<Node*>(above))
            return found;
    }
    return nullptr;
}

/// The same, for a caller that only reads.
template <class Node>
const Node* FindAncestor(const UI_Node& node)
{
    return FindAncestor<Node>(const_cast<UI_Node&>(node));
}

} // namespace qelui::ui
