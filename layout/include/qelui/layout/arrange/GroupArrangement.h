#pragma once

#include <qelui/layout/arrange/AbstractArrangeableGroup.h>
#include <qelui/layout/geometry/Axis.h>

namespace qelui::arrange::impl {

/// Member arrangements set out one after another along an axis. Members that can grow share the spare room in
/// proportion to their preferred lengths. Spacing, alignment and margins are the group's.
class QELUI_API GroupArrangement : public IArrangement {
public:
    using Axis = layout::Axis;

    /// The minimum size that an arrangement made of these would have.
    static PointF MinSizeOf(Axis axis, const AbstractArrangeableGroup& group, const ArrangementList& members,
                            bool isTopLevel);

    PointF Arrange(const RectF& rect) override;

    float MinWidth() const override { return mMinSize.x; }
    float MinHeight() const override { return mMinSize.y; }

    /// These four are known from Prepare on.
    bool HorizontallyExpandable() const override { return mHorizontallyExpandable; }
    bool VerticallyExpandable() const override { return mVerticallyExpandable; }
    float PreferredWidth() const override { return mPreferredSize.x; }
    float PreferredHeight() const override { return mPreferredSize.y; }

    float ExpandedWidth(float offered) const override { return ExpandedLength(Axis::Horizontal, offered); }
    float ExpandedHeight(float offered) const override { return ExpandedLength(Axis::Vertical, offered); }

    float OverflowArea(const PointF& size) const override;
    float WastedArea(const PointF& size) override;
    void Prepare() override;
    bool IsTopLevel() const override { return mIsTopLevel; }
    PointF Margins() const override;

    /// The arrangements of the members, in order.
    const ArrangementList& Members() const { return mMembers; }
    /// The separators for the gaps between the members; an entry may be null.
    const SeparatorList& Separators() const { return mSeparators; }

protected:
    /// Sets out `members` along `axis` for `group`, which must outlive the arrangement; with `isTopLevel` it applies
    /// the group's margins.
    GroupArrangement(Axis axis, AbstractArrangeableGroup& group, const ArrangementList& members,
                     const SeparatorList& separators, bool isTopLevel);

    /// @name Preferred size
    /// Called by Prepare to store the preferred size.
    ///@{
    virtual void ComputePreferredWidth();
    virtual void ComputePreferredHeight();
    ///@}

private:
    /// A member's part in a distribution, along the axis and across it.
    struct MemberSize {
        float along = 0;
        float across = 0;
        bool growing = false;
    };

    /// Null once the group has ended.
    AbstractArrangeableGroup* Group() const { return mGroupLifeline->alive ? &mGroup : nullptr; }

    float ExpandedLength(Axis axis, float offered) const;
    void Distribute(const PointF& contentSize, const PointF& margins);
    float Grow(float extra);
    ISeparator* SeparatorBefore(std::size_t member) const;

    const Axis mAxis;
    AbstractArrangeableGroup& mGroup;
    const IArrangeable::LifelinePtr mGroupLifeline;
    const ArrangementList mMembers;
    const SeparatorList mSeparators;
    const unsigned mSeparatorGeneration;
    const bool mIsTopLevel;
    const PointF mMinSize;

    bool mPrepared = false;
    PointF mPreferredSize{-1, -1};
    bool mHorizontallyExpandable = false;
    bool mVerticallyExpandable = false;

    // The last distribution. Choosing an arrangement and applying it ask for the same one.
    PointF mDistributedFor;
    PointF mLaidOutSize;
    std::vector<MemberSize> mMemberSizes;
};

/// Members from left to right.
class QELUI_API RowArrangement : public GroupArrangement {
public:
    static constexpr Axis kAxis = Axis::Horizontal;

    /// Sets out `members` from left to right; see GroupArrangement.
    RowArrangement(AbstractArrangeableGroup& group, const ArrangementList& members, const SeparatorList& separators,
                   bool isTopLevel)
        : GroupArrangement(kAxis, group, members, separators, isTopLevel)
    {}
};

/// Members from top to bottom.
class QELUI_API ColumnArrangement : public GroupArrangement {
public:
    static constexpr Axis kAxis = Axis::Vertical;

    /// Sets out `members` from top to bottom; see GroupArrangement.
    ColumnArrangement(AbstractArrangeableGroup& group, const ArrangementList& members, const SeparatorList& separators,
                      bool isTopLevel)
        : GroupArrangement(kAxis, group, members, separators, isTopLevel)
    {}
};

} // namespace qelui::arrange::impl
