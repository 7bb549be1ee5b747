#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace tamix {

template <class T>
class forest;

/// A walk passes every node twice: before its children and after them.
enum class forest_edge { leading, trailing };

namespace implementation {

template <class T>
struct forest_node {
    T value;
    forest_node* parent = nullptr;
    forest_node* next_sibling = nullptr;
    forest_node* first_child = nullptr;
    forest_node* last_child = nullptr;
};

/// One edge of a node, valid as long as its forest. The null position is the end of a walk and, as a parent, the top
/// level.
template <class T>
class forest_iterator {
public:
    forest_iterator() = default;

    explicit operator bool() const { return mNode != nullptr; }
    bool operator==(const forest_iterator&) const = default;

    T& operator*() const { return mNode->value; }
    T* operator->() const { return &mNode->value; }
    forest_edge edge() const { return mEdge; }

    /// The trailing edge of the same node; going on from there skips the node's children.
    forest_iterator trailing() const { return {mNode, forest_edge::trailing}; }

    forest_iterator& operator++()
    {
        if (mEdge == forest_edge::leading)
            return *this = mNode->first_child ? forest_iterator(mNode->first_child, forest_edge::leading) : trailing();
        if (mNode->next_sibling)
            return *this = {mNode->next_sibling, forest_edge::leading};
        return *this = mNode->parent ? forest_iterator(mNode->parent, forest_edge::trailing) : forest_iterator();
    }

private:
    friend class forest<T>;

    forest_iterator(forest_node<T>* node, forest_edge edge) : mNode(node), mEdge(edge) {}

    forest_node<T>* mNode = nullptr;
    forest_edge mEdge = forest_edge::leading;
};

} // namespace implementation

/// An ordered tree with any number of top-level nodes. Values never move.
template <class T>
class forest {
public:
    using iterator = implementation::forest_iterator<T>;

    forest() = default;
    forest(const forest&) = delete;
    forest& operator=(const forest&) = delete;

    /// Whether the forest has no nodes.
    bool empty() const { return mNodes.empty(); }
    /// The number of nodes at every depth.
    std::size_t size() const { return mNodes.size(); }

    /// The leading edge of the first top-level node; a walk visits every node twice, on its leading and trailing edges.
    iterator begin() { return {mFirst, forest_edge::leading}; }
    /// Past the trailing edge of the last top-level node.
    iterator end() { return {}; }

    /// Adds the first or the last child of `parent` and returns its leading edge.
    iterator insert(iterator parent, T value, bool first)
    {
        node& added = mNodes.emplace_back(node{std::move(value), parent.mNode});
        node*& head = parent ? parent.mNode->first_child : mFirst;
        node*& tail = parent ? parent.mNode->last_child : mLast;
        if (!head)
            head = tail = &added;
        else if (first)
            added.next_sibling = std::exchange(head, &added);
        else
            std::exchange(tail, &added)->next_sibling = &added;
        return {&added, forest_edge::leading};
    }

private:
    using node = implementation::forest_node<T>;

    std::deque<node> mNodes;
    node* mFirst = nullptr;
    node* mLast = nullptr;
};

} // namespace tamix
