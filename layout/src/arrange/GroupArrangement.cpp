/*
 * Shares a rectangle among the members of one row or column and lays separators into the gaps. The
 * minimum size is computed at construction; Prepare adds the preferred size, from which Distribute
 * starts. OverflowArea and WastedArea rate a size on offer, and Arrange places the members with
 * the lengths that Distribute stored. Those lengths are kept for the last content size, so rating
 * and then arranging the same size needs one distribution.
 */
#include <qelui/layout/arrange/GroupArrangement.h>

#include "Measures.h"

namespace qelui::arrange::impl {
namespace {

constexpr float kTolerance = 0.0001f;
constexpr int kMaxGrowthPasses = 9999;

bool IsExpandable(const IArrangement& member, Axis axis)
{
    return axis == Axis::Horizontal ? member.HorizontallyExpandable() : member.VerticallyExpandable();
}

float Expanded(const IArrangement& member, Axis axis, float offered)
{
    return axis == Axis::Horizontal ? member.ExpandedWidth(offered) : member.ExpandedHeight(offered);
}

/// The part of the spare room that the group's alignment puts before the content, in each direction.
PointF LeadingShares(const AbstractArrangeableGroup& group)
{
    const auto share = [](auto alignment, auto center, auto trailing) {
        return alignment == center ? 0.5f : alignment == trailing ? 1.0f : 0.0f;
    };
    return {share(group.HorizontalAlignment(), AlignmentHorizontal::Center, AlignmentHorizontal::Right),
            share(group.VerticalAlignment(), AlignmentVertical::Center, AlignmentVertical::Bottom)};
}

/// Where a member lies across the axis, going by the size that it reported.
struct Extent {
    float start = 0;
    float length = 0;
};

} // namespace

GroupArrangement::GroupArrangement(Axis axis, AbstractArrangeableGroup& group, const ArrangementList& members,
                                   const SeparatorList& separators, bool isTopLevel)
    : mAxis(axis),
      mGroup(group),
      mGroupLifeline(group.GetLifeline()),
      mMembers(members),
      mSeparators(separators),
      mSeparatorGeneration(group.SeparatorGeneration()),
      mIsTopLevel(isTopLevel),
      mMinSize(MinSizeOf(axis, group, members, isTopLevel))
{}

PointF GroupArrangement::MinSizeOf(Axis axis, const AbstractArrangeableGroup& group, const ArrangementList& members,
                                   bool isTopLevel)
{
    return LineMetrics(axis, &group, isTopLevel).Size(members, &IArrangement::MinSize);
}

// Members go first, because the preferred size is summed from theirs. Distribute calls this
// itself, and once mPrepared is set further calls return at once.
void GroupArrangement::Prepare()
{
    if (mPrepared)
        return;
    for (const IArrangementPtr& member : mMembers)
        member->Prepare();
    mMemberSizes.resize(mMembers.size());
    ComputePreferredWidth();
    ComputePreferredHeight();
    mHorizontallyExpandable = std::ranges::any_of(mMembers, &IArrangement::HorizontallyExpandable);
    mVerticallyExpandable = std::ranges::any_of(mMembers, &IArrangement::VerticallyExpandable);
    mPrepared = true;
}

void GroupArrangement::ComputePreferredWidth()
{
    mPreferredSize.x = LineMetrics(mAxis, Group(), mIsTopLevel).Size(mMembers, &IArrangement::PreferredSize).x;
}

void GroupArrangement::ComputePreferredHeight()
{
    mPreferredSize.y = LineMetrics(mAxis, Group(), mIsTopLevel).Size(mMembers, &IArrangement::PreferredSize).y;
}

PointF GroupArrangement::Margins() const
{
    return LineMetrics(mAxis, Group(), mIsTopLevel).margins;
}

// Across the line each member is offered the whole room and the largest answer counts; along it
// each is offered what the earlier ones left. With a room of 100, a spacing of 10 and members that
// take 30 and then 40 of the remaining 70, the result is 80 plus margins. Had the second taken 65,
// the sum of 105 would be cut to 100.
float GroupArrangement::ExpandedLength(Axis axis, float offered) const
{
    const LineMetrics metrics(mAxis, Group(), mIsTopLevel);
    const float margins = Along(metrics.margins, axis);
    const float room = offered - margins;
    const bool sideBySide = axis != mAxis;

    float used = 0;
    for (auto member = mMembers.begin(); member != mMembers.end() && used < room; ++member)
        used =
            sideBySide ? std::max(used, Expanded(**member, axis, room)) : used + Expanded(**member, axis, room - used);
    return (sideBySide ? used : std::min(used + metrics.Gaps(mMembers.size()), room)) + margins;
}

// Missing length is weighted by a member's thickness and missing thickness by its length, so the
// result is an area. In a room of 100 x 20 without spacing, a member of 60 x 30 adds 60 * 10 =
// 600, and a following one of 60 x 20 adds 20 * (60 - 40) = 400.
float GroupArrangement::OverflowArea(const PointF& size) const
{
    const LineMetrics metrics(mAxis, Group(), mIsTopLevel);
    const PointF content = size - metrics.margins;
    const float roomAlong = Along(content, mAxis);
    const float roomAcross = Along(content, Across(mAxis));

    float penalty = 0;
    float position = 0;
    for (std::size_t i = 0; i < mMembers.size(); ++i) {
        const PointF needed = mMembers[i]->MinSize();
        const float along = Along(needed, mAxis);
        const float across = Along(needed, Across(mAxis));
        if (position + along > roomAlong)
            penalty += across * (along - std::max(0.0f, roomAlong - position));
        penalty += along * std::max(0.0f, across - roomAcross);

        // A gap counts only after the member that follows it; which alternative a tight space gets depends on that.
        position += along;
        if (i > 0)
            position += metrics.spacing;
    }
    return penalty;
}

void GroupArrangement::Distribute(const PointF& contentSize, const PointF& margins)
{
    Prepare();
    const PointF change = contentSize - mDistributedFor;
    if (std::abs(change.x) < kTolerance && std::abs(change.y) < kTolerance)
        return;

    float thickest = 0;
    for (std::size_t i = 0; i < mMembers.size(); ++i) {
        const IArrangement& member = *mMembers[i];
        const PointF preferred = member.PreferredSize();
        // Across the line a member expands at once into the content's thickness; along it, it
        // starts from its preferred length, which Grow may change.
        mMemberSizes[i] = {Along(preferred, mAxis), Expanded(member, Across(mAxis), Along(contentSize, Across(mAxis))),
                           IsExpandable(member, mAxis)};
        thickest = std::max(thickest, mMemberSizes[i].across);
    }

    const float room = Along(contentSize, mAxis);
    // The preferred size includes margins and gaps, the content size only the gaps. For a content
    // length of 300 and a preferred length of 220 with margins of 20, Grow gets 100; if 40 of it
    // come back unused, the laid out length is 260.
    const float unused = Grow(room - (Along(mPreferredSize, mAxis) - Along(margins, mAxis)));
    mLaidOutSize = MakePoint(mAxis, room - unused, thickest);
    mDistributedFor = contentSize;
}

/// Shares `extra`, which may be negative, among the growing members in proportion to their lengths, and returns what is
/// left. What a member declines goes to those after it, and in the next pass to all.
float GroupArrangement::Grow(float extra)
{
    float growingLength = 0;
    for (const MemberSize& size : mMemberSizes)
        if (size.growing)
            growingLength += size.along;

    // Rounding can leave a rest that is too small to move any member; a pass without progress ends the search.
    bool progress = true;
    for (int pass = 0; pass < kMaxGrowthPasses && progress && std::abs(extra) >= kTolerance && growingLength > 0;
         ++pass) {
        progress = false;
        float remaining = growingLength;
        for (std::size_t i = 0; i < mMembers.size(); ++i) {
            MemberSize& size = mMemberSizes[i];
            if (!size.growing)
                continue;

            const float old = size.along;
            // The proportion is taken from what is still left to share. Lengths of 100 and 50 with
            // 30 to share give targets of 120 and 60; if the first stops at 110, the second is
            // asked for 50 * (50 + 20) / 50 = 70.
            const float target = old * ((remaining + extra) / remaining);
            remaining -= old;
            if (!std::isfinite(target)) // The members that remain have no length to take a proportion of.
                continue;

            const PointF least = mMembers[i]->MinSize();
            // Shrinking stops at the minimum size. A member that ends at any length but its target
            // no longer grows, and its old length is taken out of growingLength in full.
            size.along = std::max(Expanded(*mMembers[i], mAxis, target), Along(least, mAxis));
            size.growing = size.along == target;
            growingLength += size.growing ? size.along - old : -old;
            extra -= size.along - old;
            progress |= size.along != old || !size.growing;
        }
    }
    return extra;
}

// Adds up the margins, the gaps, what the members waste in their cells and the strip behind the
// last one. It is not const because it distributes the members for this size.
float GroupArrangement::WastedArea(const PointF& size)
{
    const LineMetrics metrics(mAxis, Group(), mIsTopLevel);
    const PointF content = size - metrics.margins;
    Distribute(content, metrics.margins);

    const float thickness = Along(content, Across(mAxis));
    float waste = 0;
    float used = 0;
    for (std::size_t i = 0; i < mMembers.size(); ++i) {
        const float gap = i > 0 ? metrics.spacing : 0;
        waste += mMembers[i]->WastedArea(MakePoint(mAxis, mMemberSizes[i].along, thickness)) + gap * thickness;
        used += gap + mMemberSizes[i].along;
    }
    return metrics.margins.y * size.x + metrics.margins.x * size.y + (Along(content, mAxis) - used) * thickness + waste;
}

// A separator is handed out only while the group lives and still has the generation noted at
// construction. Entry 0 belongs to the gap before member 1, so member 0 has none.
ISeparator* GroupArrangement::SeparatorBefore(std::size_t member) const
{
    const bool current = Group() && mGroup.SeparatorGeneration() == mSeparatorGeneration;
    return current && member > 0 && member <= mSeparators.size() ? mSeparators[member - 1] : nullptr;
}

PointF GroupArrangement::Arrange(const RectF& rect)
{
    if (!Group())
        return {};

    // Placing a member may run code that drops this arrangement or ends its group, hence the hold
    // here and the repeated tests of Group() below.
    const KeepAlive keepAlive(this);
    const Axis crossAxis = Across(mAxis);
    const LineMetrics metrics(mAxis, &mGroup, mIsTopLevel);
    const RectF content(rect.Origin() + metrics.inset, rect.Size() - metrics.margins);
    Distribute(content.Size(), metrics.margins);

    const PointF shares = LeadingShares(mGroup);
    // This also holds for content that is too long: when centred, a length of 120 in a room of 100
    // starts at -10 and sticks out equally at both ends.
    const auto aligned = [&](Axis axis, float length) {
        return Start(content, axis) + (Length(content, axis) - length) * Along(shares, axis);
    };
    if (mIsTopLevel)
        mGroup.Position({aligned(Axis::Horizontal, mLaidOutSize.x), aligned(Axis::Vertical, mLaidOutSize.y)});

    float position = aligned(mAxis, Along(mLaidOutSize, mAxis));
    float thickest = Length(content, crossAxis);
    Extent previous;
    for (std::size_t i = 0; i < mMembers.size() && Group(); ++i) {
        if (i > 0)
            position += metrics.spacing;
        const MemberSize size = mMemberSizes[i];
        const float start = aligned(crossAxis, size.across);
        const PointF taken =
            mMembers[i]->Arrange({MakePoint(mAxis, position, start), MakePoint(mAxis, size.along, size.across)});

        const Extent current{start, Along(taken, crossAxis)};
        if (ISeparator* separator = SeparatorBefore(i)) {
            // The separator spans the shorter neighbour: between a member of 80 at 10 and one of
            // 50 at 25 it runs from 25 for 50. `position` still marks the start of the current
            // member, so the gap lies just before it.
            const Extent shorter = current.length > previous.length ? previous : current;
            separator->Place(/*horizontal=*/mAxis == Axis::Vertical,
                             {MakePoint(mAxis, position - metrics.spacing, shorter.start),
                              MakePoint(mAxis, metrics.spacing, shorter.length)});
        }
        previous = current;
        thickest = std::max(thickest, current.length);
        // Arrange reports a size without margins, so they are added back. The next member follows
        // the reported length, not the planned one, and moves along if this one took more than its
        // share.
        const PointF occupied = taken + mMembers[i]->Margins();
        position += Along(occupied, mAxis);
    }

    const PointF result =
        MakePoint(mAxis, std::max(Length(content, mAxis), position - Start(content, mAxis)), thickest);
    if (mIsTopLevel && Group())
        mGroup.SetDimensions(result);
    return result;
}

} // namespace qelui::arrange::impl
