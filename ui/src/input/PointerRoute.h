#pragma once

#include "input/HeldNodes.h"

#include <boost/container/small_vector.hpp>

#include <ranges>

namespace qelui::ui {

/// The way of a mouse event or a cursor request: down to the deepest node under a point, and back up to the root.
/// Every node on it stays alive until the route dies, whatever the hooks do to the tree, and a node that a hook has
/// taken out of the tree in which the route found it is passed over.
class PointerRoute {
public:
    /// @param point in the coordinates of `start`, held exactly.
    PointerRoute(UI_Node& start, const PointT<double>& point, bool skipOSChildren) : mSkipOSChildren(skipOSChildren)
    {
        mStops.push_back({HeldNode(&start), point});
    }

    /// Calls `deliver(node, target, point)` for one node after another, each with the point in its own coordinates
    /// held exactly, until that answers true. The target is the deepest node; it is null for a node that looks on the
    /// way down.
    template <class Deliver>
    bool Follow(const Deliver& deliver)
    {
        return TowardsLeaf(deliver) || TowardsRoot(deliver);
    }

    /// True while the node is on the route and still hangs from its start as it did when the route was found.
    bool StillHolds(const UI_Node& node) const
    {
        for (std::size_t index = mStops.size(); index-- > 0;) {
            if (mStops[index].node.Get() == &node)
                return IsLinked(index);
        }
        return false;
    }

private:
    struct Stop {
        HeldNode node;
        PointT<double> point;
    };

    template <class Deliver>
    bool TowardsLeaf(const Deliver& deliver)
    {
        for (;;) {
            UI_Node& node = *mStops.back().node;
            PointT<double> point = mStops.back().point;
            if (!IsLinked(mStops.size() - 1))
                return false;
            if (node.UI_GetStateFlags().Test(UI_Node::kStateMouseBeforeChildren) && deliver(node, nullptr, point))
                return true;

            const auto [hit, child] = node.GetChildHit(/*recursive=*/false, mSkipOSChildren, &point);
            if (!hit)
                return false;
            mStops.push_back({HeldNode(child->get()), point});
        }
    }

    template <class Deliver>
    bool TowardsRoot(const Deliver& deliver) const
    {
        UI_Node* leaf = mStops.back().node.Get();
        for (std::size_t index = mStops.size(); index-- > 0;) {
            const Stop& stop = mStops[index];
            if (IsLinked(index) && deliver(*stop.node, leaf, stop.point))
                return true;
        }

        Stop stop = mStops.front();
        while (UI_Node* parent = stop.node->UI_GetParentNode()) {
            stop = {HeldNode(parent), stop.node->UI_LocalToParentExactly(stop.point)};
            if (deliver(*parent, leaf, stop.point))
                return true;
        }
        return false;
    }

    /// Whether the stop at `index` is still a descendant of the start through the stops between.
    bool IsLinked(std::size_t index) const
    {
        for (; index > 0; --index) {
            if (mStops[index].node->UI_GetParentNode() != mStops[index - 1].node.Get())
                return false;
        }
        return true;
    }

    static constexpr std::size_t kUsualDepth = 16;

    boost::container::small_vector<Stop, kUsualDepth> mStops;
    bool mSkipOSChildren;
};

} // namespace qelui::ui
