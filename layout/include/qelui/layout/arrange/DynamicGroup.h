#pragma once

#include <qelui/layout/arrange/AbstractArrangeableGroup.h>

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

namespace qelui::arrange {

/// Each value selects the kind of group of the same name.
enum class GroupArrangementType : std::int32_t {
    Row = 0,
    Column = 1,
    Flipping = 2,
    HorizontalWrapping = 3,
    VerticalWrapping = 4,
    AutoLayout = 5,
};

/// A group whose kind can be switched. It owns a group of the current kind, which takes its members, parameters and
/// separators from the virtual functions here; they mean what they do in impl::AbstractArrangeableGroup.
/// A subclass supplies the members and calls `Group()->Arrange`.
///
/// A copy shares the owned group, which goes on asking the source: the source must outlive its copies.
class QELUI_API DynamicGroup {
public:
    using GroupPtr = boost::shared_ptr<impl::AbstractArrangeableGroup>;

    /// The owned group gets its parent only when a group that has it as a member rebuilds, never from `parent`.
    explicit DynamicGroup(IArrangeable* parent = nullptr, GroupArrangementType type = GroupArrangementType::AutoLayout);
    /// Shares the owned group of `other`, which goes on asking `other`; see the class.
    DynamicGroup(const DynamicGroup& other);
    DynamicGroup& operator=(const DynamicGroup& other);
    virtual ~DynamicGroup();

    /// @name Members
    /// The members, which the subclass supplies to the owned group; as IArrangeable::VisitChildren.
    ///@{
    virtual bool VisitChildren(IArrangeable::ConstVisitor visitor) const = 0;
    virtual bool VisitChildren(IArrangeable::Visitor visitor) = 0;
    ///@}

    /// @name Parameters
    /// What the owned group asks for; each means what it does in impl::AbstractArrangeableGroup, and the defaults are
    /// the same.
    ///@{
    virtual float HorizontalSpacing() const { return 0; }
    virtual float VerticalSpacing() const { return 0; }
    virtual AlignmentHorizontal HorizontalAlignment() const { return AlignmentHorizontal::Left; }
    virtual AlignmentVertical VerticalAlignment() const { return AlignmentVertical::Top; }
    virtual float LeftMargin() const { return 0; }
    virtual float RightMargin() const { return 0; }
    virtual float TopMargin() const { return 0; }
    virtual float BottomMargin() const { return 0; }
    virtual ISeparator* BuildSeparator() { return nullptr; }
    virtual void ClearSeparators() {}
    virtual void Position(const PointF& origin) {}
    virtual void SetDimensions(const PointF& size) {}
    ///@}

    /// The kind of the owned group, or the unknown type last set.
    GroupArrangementType ArrangementType() const { return mType; }

    /// A new type gets a new owned group: enabled, without parent, and not laid out before it is next arranged.
    /// An unknown type is recorded, and keeps and invalidates the current group.
    void SetArrangementType(GroupArrangementType type, IArrangeable* parent = nullptr);

    /// @name Acting on the owned group
    /// These act on the owned group; see IArrangeable. Without one they do nothing and answer (0, 0) or false.
    ///@{
    void Invalidate();
    void InvalidateAll();
    void Rearrange();
    void EnableArrangement(bool enable);
    bool ArrangementEnabled() const;
    PointF BestSize();
    ///@}

protected:
    /// Null only while no known type has been set.
    const GroupPtr& Group() const { return mGroup; }

    /// Called when SetArrangementType has put a new group in place, for whoever holds the old one as a member.
    virtual void GroupReplaced() {}

private:
    friend class ScDisableDynamicArrangement;

    GroupPtr mGroup;
    GroupArrangementType mType;

    /// The group that makes and clears this object's separators. After a copy or an assignment it is not mGroup.
    boost::weak_ptr<impl::AbstractArrangeableGroup> mSeparatorKeeper;
};

/// ScDisableArrangement for the tree of the group that a DynamicGroup owns: for batches such as adding many members
/// one by one, each of which would otherwise rebuild and arrange the tree.
class QELUI_API ScDisableDynamicArrangement {
public:
    /// Switches arrangement off for the tree of the group that `group` owns now, until the scope ends.
    explicit ScDisableDynamicArrangement(DynamicGroup& group);
    ScDisableDynamicArrangement(const ScDisableDynamicArrangement&) = delete;
    ScDisableDynamicArrangement& operator=(const ScDisableDynamicArrangement&) = delete;
    ~ScDisableDynamicArrangement();

private:
    DynamicGroup::GroupPtr mGroup;
    bool mWasEnabled = false;
};

} // namespace qelui::arrange
