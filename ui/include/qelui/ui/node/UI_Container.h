#pragma once

#include <qelui/platform/Types.h>
#include <qelui/ui/node/NodeFwd.h>
#include <qelui/ui/node/ThemeOwner.h>

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace qelui::ui {

/// The ordered children of a node. The container holds one reference to each child. Child 0 is drawn first and lies
/// at the bottom for hit testing.
///
/// An index or iterator out of range, a null child, and a child that is the container or one of its ancestors raise
/// the contract error. A child that is added while it still has a container is taken out of that one first.
class QELUI_API UI_Container : public ThemeOwner {
public:
    using iterator = UI_NodeList::iterator;
    using const_iterator = UI_NodeList::const_iterator;
    using reverse_iterator = UI_NodeList::reverse_iterator;
    using const_reverse_iterator = UI_NodeList::const_reverse_iterator;

    /// Which way Tab moves: backward for Shift+Tab.
    enum class FocusDirection { Backward = -1, Forward = 1 };

    /// A container without children.
    UI_Container();
    virtual ~UI_Container();

    /// Null for a container that is no node, or no longer one because it is being destroyed.
    UI_Node* GetAsANode();
    /// The same, for a caller that only reads.
    const UI_Node* GetAsANode() const;

    /// Gives the subtree the theme of that name.
    void SetThemeName(const UTF16String& name, bool refreshAll = true) override;

    // Reading the children

    /// The number of children.
    std::size_t ChildSize() const { return mChildren.size(); }
    /// @name Child by index
    /// The child at `index`, which must be below ChildSize().
    ///@{
    UI_NodePtr ChildGet(std::size_t index);
    UI_ConstNodePtr ChildGet(std::size_t index) const;
    ///@}
    /// For range loops whose body cannot change the children; otherwise see UI_Node::ForEachChild.
    const UI_NodeList& Children() const { return mChildren; }

    /// @name Iterators
    /// The children in order, front to back, and in reverse; see Children() for the rules that hold while iterating.
    ///@{
    iterator ChildBegin() { return mChildren.begin(); }
    const_iterator ChildBegin() const { return mChildren.begin(); }
    iterator ChildEnd() { return mChildren.end(); }
    const_iterator ChildEnd() const { return mChildren.end(); }
    reverse_iterator ChildRBegin() { return mChildren.rbegin(); }
    const_reverse_iterator ChildRBegin() const { return mChildren.rbegin(); }
    reverse_iterator ChildREnd() { return mChildren.rend(); }
    const_reverse_iterator ChildREnd() const { return mChildren.rend(); }
    ///@}

    /// ChildEnd() when the node is no child.
    iterator ChildFind(const UI_NodePtr& child);
    /// The same, for a caller that only reads.
    const_iterator ChildFind(const UI_NodePtr& child) const;

    /// Finds the topmost shown child under a point.
    /// @param recursive go on to the deepest descendant; the iterator then belongs to that node's container.
    /// @param skipOSChildren pass over children that have a native window of their own.
    /// @param point in this container's coordinates; after a hit, in those of the node that was hit.
    std::pair<bool, reverse_iterator> GetChildHit(bool recursive, bool skipOSChildren, PointF* point);
    /// The same, for a caller that only reads.
    std::pair<bool, const_reverse_iterator> GetChildHit(bool recursive, bool skipOSChildren, PointF* point) const;
    /// The same for a point held exactly: far down a long content, where a float holds places only to a pixel or two,
    /// the child is the one whose pixels lie under the point, and the point comes back exact.
    std::pair<bool, reverse_iterator> GetChildHit(bool recursive, bool skipOSChildren, PointT<double>* point);

    // Changing the children

    /// The child's UI_SetParent runs before it is in the list, ChildAdded after.
    virtual void ChildPushBack(UI_NodePtr child);
    /// Inserts before a position and answers where the child is.
    iterator ChildInsert(iterator position, UI_NodePtr child);
    /// Inserts before the child at `index`, or at the end for ChildSize(); answers where the child is.
    iterator ChildInsert(std::size_t index, UI_NodePtr child);

    /// Moves the keyboard focus and the mouse-over state out of the child's subtree, then removes it.
    /// Does nothing for a node that is no child.
    void ChildRemove(UI_NodePtr child);
    /// Leaves focus and mouse-over state alone, so a node that is taken out and put back keeps them.
    UI_NodePtr ChildRemove(iterator position);
    /// As ChildRemove of each child in turn, nodes that are no child left out, but the list closes up once for all of
    /// them and a node repaints at once what they covered: for the many views that a list drops as it scrolls.
    void ChildRemove(std::span<const UI_NodePtr> children);
    /// Like removal by position; false when the node is no child or an override refuses.
    virtual bool ChildRequestRemove(UI_NodePtr child);
    /// Removes and releases all children, front to back.
    void DeleteChildren();

    /// Afterwards the child that was at `from` is at `to`.
    void ChildMove(std::size_t from, std::size_t to);
    /// Exchanges the places of two children, then calls ChildOrderChanged; both indexes must be below ChildSize().
    void ChildSwapOrder(std::size_t first, std::size_t second);

    // Tab order

    /// Whether Tab may leave a child's children and go on among this container's children.
    virtual bool AllowFocusToAdvanceFromChildren() const;
    /// The index of the child that follows or precedes a child in tab order, and whether that wrapped around.
    /// @param index a child's index, or -1 to start at the end that the direction comes from.
    std::pair<bool, int> UI_GetNextFocusIndex(FocusDirection direction, int index);

protected:
    /// @name Notifications
    /// Overrides of the three notifications call their base first.
    ///@{
    virtual void ChildAdded(UI_NodePtr child);
    virtual void ChildRemoved(UI_NodePtr child);
    virtual void ChildOrderChanged();
    ///@}
    /// Called once after ChildRemoved has been called for each child of a removal of several; ChildRemoved may leave
    /// till then what they have in common, as the repaint of what they covered.
    virtual void SeveralChildrenRemoved();
    /// Whether ChildRemoved is called for one child of several that leave together.
    bool IsRemovingSeveralChildren() const { return mRemovingSeveral; }

private:
    friend class UI_Node;
    friend class UI_NodeBase;

    virtual bool IsANode() const;

    void PrepareToAdopt(const UI_NodePtr& child);
    void Unlink(const UI_NodePtr& child);
    void DropUnlinkedChildren();
    /// For destructors: reports errors, and leaves no child behind whatever the hooks do.
    void DeleteChildrenForGood() noexcept;
    void UpdateIndices(iterator first, iterator last);
    void UpdateIndicesToEnd(iterator first);
    void ClearFocusOrder();

    UI_NodeList mChildren;
    bool mRemovingSeveral = false;    ///< While ChildRemoved is called for the children of a removal of several.
    std::vector<int> mFocusOrder;     ///< Child indices in tab order; empty until UI_GetNextFocusIndex needs it.
    std::vector<int> mFocusPositions; ///< For each child index, its place in mFocusOrder.
};

} // namespace qelui::ui
