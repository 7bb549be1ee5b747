/*
 * Ties a node's entry in the node map to the life of its tag: making or renaming a tag registers
 * the node, and a dying tag takes the entry out before it releases the node. A tag without a node
 * enters nothing.
 */
#include <qelui/archive/base/UI_NodeTag.h>

namespace qelui::ui {

UI_NodeTag::UI_NodeTag(UI_NodePtr node, const UI_NodeAdapterBase* adapter, UTF16String className)
    : mNode(std::move(node)), mAdapter(adapter), mClassName(std::move(className))
{
    if (mNode)
        UI_NodeAdapterBase::RegisterNode(mNode.get(), mAdapter, mClassName);
}

UI_NodeTag::~UI_NodeTag()
{
    if (mNode)
        UI_NodeAdapterBase::UnregisterNode(mNode.get());
}

void UI_NodeTag::SetClassName(UTF16String className)
{
    mClassName = std::move(className);
    if (mNode)
        UI_NodeAdapterBase::RegisterNode(mNode.get(), mAdapter, mClassName);
}

} // namespace qelui::ui
