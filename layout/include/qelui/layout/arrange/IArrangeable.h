#pragma once

#include <qelui/layout/arrange/ArrangementSet.h>

#include <boost/function.hpp>

#include <memory>

namespace qelui::arrange {

/// A node of an arrangement tree: a Single item or a group. Each offers alternative arrangements; the tree is always
/// arranged as a whole, by the alternative of its root that suits the rectangle best.
///
/// A node owns neither its parent nor its children. Any of them may end at any time, even inside a placement: links to
/// it are cleared and arrangements built from it do nothing. Main thread only.
class QELUI_API IArrangeable {
public:
    /// Return true to go on.
    using Visitor = boost::function<bool(IArrangeable&)>;
    using ConstVisitor = boost::function<bool(const IArrangeable&)>;

    /// Outlives the node, for those who must know whether it still exists.
    struct Lifeline {
        bool alive = true;
    };
    using LifelinePtr = std::shared_ptr<const Lifeline>;

    /// `parent` is the group that holds the node, or null for a root; see SetParent.
    explicit IArrangeable(IArrangeable* parent = nullptr);
    IArrangeable(const IArrangeable&) = delete;
    IArrangeable& operator=(const IArrangeable&) = delete;
    virtual ~IArrangeable();

    /// Visits the children in order until the visitor returns false, and returns its last answer.
    virtual bool VisitChildren(ConstVisitor visitor) const { return true; }
    /// The same, for changing the children.
    virtual bool VisitChildren(Visitor visitor) { return true; }

    /// @name Parent
    /// The group above this node; null for a root, and once the parent has ended.
    ///@{
    IArrangeable* Parent() { return mParentLifeline && mParentLifeline->alive ? mParent : nullptr; }
    const IArrangeable* Parent() const { return mParentLifeline && mParentLifeline->alive ? mParent : nullptr; }
    ///@}

    /// Only sets the link. A group does this for its children whenever it rebuilds.
    void SetParent(IArrangeable* parent);

    /// Tells whether this node still exists, also after it has ended.
    LifelinePtr GetLifeline() const { return mStatus; }

    /// This node's alternatives, rebuilt first if they are out of date.
    impl::ArrangementSet& Arrangements();

    /// Arranges the whole tree in `rect`, unless that is empty or arrangement is off. If the tree is invalidated or
    /// arranged from inside a pass, another pass follows, up to five in all. Returns (0, 0).
    PointF Arrange(const RectF& rect);

    /// Arranges the tree in the rectangle of its last arrangement, if there was one.
    void Rearrange();

    /// The minimum size of this node's best-proportioned alternative.
    PointF BestSize();

    /// Acts on the whole tree. Switching on rearranges it.
    void EnableArrangement(bool enable);
    /// Whether the tree of this node may be arranged; see EnableArrangement.
    bool ArrangementEnabled() const;

    /// To be called when what this node offers has changed. Marks it and its ancestors as out of date and rearranges
    /// the tree; while arrangement is off or under way it only marks.
    void Invalidate();

    /// The same for this node and all below it. Does nothing while arrangement is off.
    void InvalidateAll();

    /// Marks this node and its ancestors as out of date and arranges nothing: the tree's next arrangement rebuilds
    /// them, so that a batch of changes is arranged once.
    void MarkOutOfDate();

    /// Whether a node of the tree has been marked out of date since the tree was last rebuilt.
    bool TreeOutOfDate() const;

protected:
    /// Refills the set that ArrangementsSelf returns.
    virtual void RebuildSelf() {}
    /// The alternatives of this node; RebuildSelf fills them.
    virtual impl::ArrangementSet& ArrangementsSelf() = 0;

private:
    /// What a running call may still touch after a hook has destroyed the node.
    struct Status : Lifeline {
        bool busy = false; ///< The tree of this root is being rebuilt or arranged.
        bool passRequested = false;
    };

    const std::shared_ptr<Status> mStatus = std::make_shared<Status>();
    bool mUpToDate = false;
    bool mArrangementEnabled = true; ///< Counts only in a root, like the rectangle.
    RectF mLastRect;
    IArrangeable* mParent = nullptr;
    LifelinePtr mParentLifeline;
};

/// Keeps a tree from being arranged during a batch of changes, and arranges it once at the end.
class QELUI_API ScDisableArrangement {
public:
    /// Switches arrangement off for the tree of `node` until the scope ends, then arranges it once; nothing happens if
    /// the node ended meanwhile.
    explicit ScDisableArrangement(IArrangeable& node);
    ScDisableArrangement(const ScDisableArrangement&) = delete;
    ScDisableArrangement& operator=(const ScDisableArrangement&) = delete;
    ~ScDisableArrangement();

private:
    IArrangeable& mNode;
    IArrangeable::LifelinePtr mLifeline;
    bool mWasEnabled;
};

/// @name Free parent
/// The same as node.Parent().
///@{
inline IArrangeable* Parent(IArrangeable& node)
{
    return node.Parent();
}

inline const IArrangeable* Parent(const IArrangeable& node)
{
    return node.Parent();
}
///@}

/// @name Free visit
/// The same as node.VisitChildren(visitor).
///@{
inline bool VisitChildren(IArrangeable& node, IArrangeable::Visitor visitor)
{
    return node.VisitChildren(std::move(visitor));
}

inline bool VisitChildren(const IArrangeable& node, IArrangeable::ConstVisitor visitor)
{
    return node.VisitChildren(std::move(visitor));
}
///@}

} // namespace qelui::arrange
