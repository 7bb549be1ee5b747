#pragma once

#include <qelui/ui/node/UI_Node.h>

#include <algorithm>
#include <span>
#include <vector>

namespace qelui::ui {

/// A node that stays alive while hooks run. Unlike a UI_NodePtr, it is safe for a node without references.
class HeldNode {
public:
    explicit HeldNode(UI_Node* node) : mNode(node), mKeepAlive(node) {}

    UI_Node* Get() const { return mNode; }
    UI_Node* operator->() const { return mNode; }
    UI_Node& operator*() const { return *mNode; }
    explicit operator bool() const { return mNode != nullptr; }

private:
    UI_Node* mNode;
    KeepAlive mKeepAlive;
};

/// A snapshot of a list of nodes, which all stay alive while hooks run.
class HeldNodes {
public:
    explicit HeldNodes(std::vector<UI_Node*> nodes)
        : mNodes(std::move(nodes)), mKeepAlives(mNodes.begin(), mNodes.end())
    {}

    /// From the root down to `leaf`; empty for null.
    static HeldNodes PathTo(UI_Node* leaf)
    {
        return HeldNodes(leaf ? leaf->UI_GetNodeParents() : std::vector<UI_Node*>());
    }

    auto begin() const { return mNodes.begin(); }
    auto end() const { return mNodes.end(); }

    /// What is left of this path below the beginning that it shares with another.
    std::span<UI_Node* const> Beyond(const HeldNodes& other) const
    {
        return {std::ranges::mismatch(mNodes, other.mNodes).in1, end()};
    }

    /// The end of this path from `node` on; empty when the node is not on it.
    std::span<UI_Node* const> From(const UI_Node* node) const { return {std::ranges::find(mNodes, node), end()}; }

    /// The end of this path that hooks have cut off from its root since the snapshot was taken.
    std::span<UI_Node* const> Severed() const
    {
        const auto lastLinked = std::ranges::adjacent_find(
            mNodes, [](const UI_Node* above, const UI_Node* below) { return below->UI_GetParentNode() != above; });
        return {lastLinked == end() ? end() : lastLinked + 1, end()};
    }

    /// The node just above such an end of this path; null when that is the whole path.
    UI_Node* Above(std::span<UI_Node* const> tail) const
    {
        return tail.size() < mNodes.size() ? mNodes[mNodes.size() - tail.size() - 1] : nullptr;
    }

private:
    std::vector<UI_Node*> mNodes;
    std::vector<KeepAlive> mKeepAlives;
};

} // namespace qelui::ui
