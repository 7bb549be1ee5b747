/*
 * Works out which registered adapters fit a node and caches the resulting set under the node's
 * dynamic type. A set holds each matching adapter together with its chain of base adapters, each
 * filed under its depth in that chain.
 */
#include <qelui/automation/properties/NodeAdapterManager.h>

#include <boost/smart_ptr/make_shared.hpp>

namespace qelui::automateui {

using ui::UI_NodeAdapterBase;

NodeAdapterManager::~NodeAdapterManager() = default;

AdapterSetPtr NodeAdapterManager::GetAdaptersForNodeType(ui::UI_NodePtr node)
{
    if (!node)
        return boost::make_shared<const AdapterSet>();
    const ui::UI_Node& object = *node;
    const std::type_info* type = &typeid(object);
    // The first node of a type decides for all later ones, as DoesWorkWithNode is not asked again
    // once the set exists. If building it throws, the entry stays null and the next call tries
    // anew.
    AdapterSetPtr& adapters = mAdapterSets[type];
    if (!adapters)
        adapters = CreateNewAdapterSet(std::move(node));
    return adapters;
}

AdapterSetPtr NodeAdapterManager::CreateNewAdapterSet(ui::UI_NodePtr node) const
{
    const auto adapters = boost::make_shared<AdapterSet>();
    for (auto entry = UI_NodeAdapterBase::AdapterBegin(); entry != UI_NodeAdapterBase::AdapterEnd(); ++entry) {
        if (entry->second->DoesWorkWithNode(node))
            AddAdapterAndParentsToAdapterSet(entry->second, *adapters);
    }
    return adapters;
}

void NodeAdapterManager::AddAdapterAndParentsToAdapterSet(const UI_NodeAdapterBase* adapter, AdapterSet& set)
{
    for (; adapter; adapter = adapter->GetBaseAdapter())
        set.emplace(GetNodeAdapterOrderNumber(adapter), adapter);
}

// Counts the adapter itself, so one without a base gets 1 and one derived from it gets 2.
std::uint32_t NodeAdapterManager::GetNodeAdapterOrderNumber(const UI_NodeAdapterBase* adapter)
{
    std::uint32_t depth = 0;
    for (; adapter; adapter = adapter->GetBaseAdapter())
        ++depth;
    return depth;
}

} // namespace qelui::automateui
