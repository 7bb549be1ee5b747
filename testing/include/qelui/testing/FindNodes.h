#pragma once

#include <qelui/ui/node/UI_Node.h>

#include <vector>

namespace qelui::testing {

/// Appends the nodes of class `Node` below `root` to `found`, depth first, each before its children; `root` itself is
/// left out. How a test finds the controls of a page without knowing how the page nests them.
template <class Node>
void CollectNodes(ui::UI_Node& root, std::vector<Node*>& found)
{
    for (const ui::UI_NodePtr& child : root.Children()) {
        if (auto* const typed = dynamic_cast<Node*>(child.get()))
            found.push_back(typed);
        CollectNodes(*child, found);
    }
}

} // namespace qelui::testing
