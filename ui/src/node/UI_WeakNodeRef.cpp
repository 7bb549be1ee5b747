/*
 * Lets weak references to one node share a slot, which the first of them creates.
 */
#include <qelui/ui/node/UI_WeakNodeRef.h>

#include <qelui/ui/node/UI_Node.h>

namespace qelui::ui {

UI_WeakNodeRef::UI_WeakNodeRef(UI_Node* node)
{
    if (!node)
        return;
    if (!node->mWeakSlot)
        node->mWeakSlot = std::make_shared<UI_Node*>(node);
    mSlot = node->mWeakSlot;
}

} // namespace qelui::ui
