#pragma once

#include <qelui/layout/arrange/IArrangeable.h>

namespace qelui::arrange::hierarchy::Impl {

inline std::vector<IArrangeable*> ChildrenToVector(IArrangeable& node)
{
    std::vector<IArrangeable*> children;
    VisitChildren(node, [&children](IArrangeable& child) {
        children.push_back(&child);
        return true;
    });
    return children;
}

/// Calls `function` for all that is below `node`, each after its own descendants.
template <class Function>
void PostorderTransversal(IArrangeable& node, const Function& function)
{
    VisitChildren(node, [&function](IArrangeable& child) {
        PostorderTransversal(child, function);
        function(child);
        return true;
    });
}

} // namespace qelui::arrange::hierarchy::Impl
