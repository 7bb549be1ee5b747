#pragma once

#include <qelui/archive/base/UI_NodeAdapterBase.h>
#include <qelui/core/utility/TypeOrder.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <typeinfo>
#include <utility>

namespace qelui::automateui {

/// An adapter with its order number: the length of its chain of base adapters, itself included.
using AdapterSetEntry = std::pair<std::uint32_t, const ui::UI_NodeAdapterBase*>;

/// Deepest adapters first; among adapters of one depth, the higher address first.
struct MoreDerivedAdapterFirst {
    /// True when `left` goes before `right`.
    bool operator()(const AdapterSetEntry& left, const AdapterSetEntry& right) const
    {
        if (left.first != right.first)
            return left.first > right.first;
        return std::greater<const ui::UI_NodeAdapterBase*>()(left.second, right.second);
    }
};

/// The adapters of the archive registry that describe one kind of node, with every base adapter of theirs, each
/// once. The registry's adapters live as long as the library, so a set may be kept as long as that.
using AdapterSet = std::set<AdapterSetEntry, MoreDerivedAdapterFirst>;
using AdapterSetPtr = boost::shared_ptr<const AdapterSet>;

/// Finds the archive adapters that work with a node and keeps them by the node's run-time class: the set made for
/// the first node of a class serves every later node of that class, and the cache only grows. Copies share the
/// sets. Main thread only, since adapters look at live nodes; the cache has no lock.
class QELUI_API NodeAdapterManager {
public:
    NodeAdapterManager() = default;
    /// Copies share the sets made so far; each then grows its own cache.
    NodeAdapterManager(const NodeAdapterManager&) = default;
    /// Copies share the sets made so far; each then grows its own cache.
    NodeAdapterManager& operator=(const NodeAdapterManager&) = default;
    virtual ~NodeAdapterManager();

    /// The adapters for the node's class, most derived first. A null node has no class: it gets an empty set,
    /// which is not kept.
    AdapterSetPtr GetAdaptersForNodeType(ui::UI_NodePtr node);

protected:
    /// Asks every registered adapter, in the registry's order, whether it works with the node.
    AdapterSetPtr CreateNewAdapterSet(ui::UI_NodePtr node) const;
    /// Adds `adapter` and its chain of base adapters, each with its order number; null adds nothing.
    static void AddAdapterAndParentsToAdapterSet(const ui::UI_NodeAdapterBase* adapter, AdapterSet& set);
    /// 0 for null, 1 for an adapter without a base adapter.
    static std::uint32_t GetNodeAdapterOrderNumber(const ui::UI_NodeAdapterBase* adapter);

private:
    std::map<const std::type_info*, AdapterSetPtr, qelcore::utility::TypeBefore> mAdapterSets;
};

} // namespace qelui::automateui
