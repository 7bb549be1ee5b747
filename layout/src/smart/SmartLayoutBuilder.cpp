/*
 * Builds a tree of layouts from the inside out: each step wraps the current mLayout in a new
 * joiner, spacer or aligner, so later additions lie outside earlier ones. Steps that share extra
 * space enlist in a group for their axis. A step on the other axis, an all-sides spacer, a
 * centring or GetLayout closes the group by putting its notifier above the members.
 */
#include <qelui/layout/smart/SmartLayoutBuilder.h>

#include <qelui/layout/smart/AlignCentered.h>
#include <qelui/layout/smart/LayoutJoiner.h>
#include <qelui/layout/smart/Spacers.h>
#include <qelui/layout/smart/UI_NodeLayout.h>

namespace qelui::layout {
namespace {

/// Holds a layout at its initial size in a slot that is larger in one direction.
template <class Centered, class LeadingSpacer, class TrailingSpacer>
SmartLayoutPtr Aligned(SmartLayoutPtr layout, SmartLayoutBuilder::LayoutSpacing spacing)
{
    switch (spacing) {
    case SmartLayoutBuilder::LayoutSpacing_Center:
        return MakeRef<Centered>(layout);
    case SmartLayoutBuilder::LayoutSpacing_TopOrLeft:
        // A spacer of length 0 that keeps the extra space grows to fill the slot. Placed after the
        // layout it holds the layout at the top or left; placed before it, at the bottom or right.
        return MakeRef<TrailingSpacer>(layout, 0.0f, /*keepExtraSpace=*/true);
    case SmartLayoutBuilder::LayoutSpacing_BottomOrRight:
        return MakeRef<LeadingSpacer>(layout, 0.0f, /*keepExtraSpace=*/true);
    default:
        return layout;
    }
}

// Makes the group on the first call for an axis; later calls return the same object until the
// group is finished.
template <class Group>
ExtraSpaceAlgorithmPtr Enlist(boost::intrusive_ptr<Group>& group)
{
    if (!group)
        group = MakeRef<Group>();
    group->AddRef();
    return group;
}

/// Puts the group's notifier above all of its members.
void Finish(const boost::intrusive_ptr<SharedExtraSpace>& group, SmartLayoutPtr& layout)
{
    // Without a group no step has shared space since the last finish, and the layout stays as it
    // is.
    if (!group)
        return;
    const LayoutDecoratorPtr notifier = group->CreateNotifierLayout();
    notifier->SetDecoratedObject(layout);
    layout = notifier;
}

} // namespace

// A null layout becomes the shared empty one, so the first step has something to wrap.
SmartLayoutBuilder::SmartLayoutBuilder(SmartLayoutPtr layout)
    : mLayout(layout ? std::move(layout) : EmptyLayout::GetSharedPtr())
{}

// Closes both groups, so the returned tree contains their notifiers. Building may go on
// afterwards, and a second call with no step in between returns the same layout, as no group is
// left to finish.
SmartLayoutPtr SmartLayoutBuilder::GetLayout()
{
    FinishHorizontalSpacing();
    FinishVerticalSpacing();
    return mLayout;
}

// The alignment works across the joining axis: a layout added at the left or right may be shorter
// than its neighbour, so its spacing is applied vertically, and the other way round for top and
// bottom.
void SmartLayoutBuilder::AddLayout(Axis axis, LayoutPlacementAlgorithmPtr placement, SmartLayoutPtr layout,
                                   bool shareExtraSpace, LayoutSpacing spacing)
{
    layout = axis == Axis::Horizontal
                 ? Aligned<AlignVerticallyCentered, SpacerOnTheTop, SpacerOnTheBottom>(layout, spacing)
                 : Aligned<AlignHorizontallyCentered, SpacerOnTheLeft, SpacerOnTheRight>(layout, spacing);
    Require(layout != nullptr);
    // BeginStep may replace mLayout with a notifier, so it must run before mLayout is read below.
    // As arguments of one call the two would have no fixed order.
    const ExtraSpaceAlgorithmPtr extraSpace = BeginStep(axis, shareExtraSpace);
    mLayout = MakeRef<LayoutJoiner>(layout, mLayout, placement, extraSpace);
}

template <class Spacer>
void SmartLayoutBuilder::AddSpacer(Axis axis, float amount, bool shareExtraSpace)
{
    const ExtraSpaceAlgorithmPtr extraSpace = BeginStep(axis, shareExtraSpace);
    const auto spacer = MakeRef<Spacer>(mLayout, amount, /*keepExtraSpace=*/false);
    // The constructor's flag can only choose between keeping and passing, so the algorithm of this
    // step, which may be a shared group, is set afterwards.
    spacer->SetExtraSpaceAlgorithm(extraSpace);
    mLayout = spacer;
}

void SmartLayoutBuilder::AddLayout_Left(SmartLayoutPtr layout, bool shareExtraSpace, LayoutSpacing spacing)
{
    AddLayout(Axis::Horizontal, LayoutPlacement_LeftOfDO::GetSharedPtr(), std::move(layout), shareExtraSpace, spacing);
}

void SmartLayoutBuilder::AddLayout_Right(SmartLayoutPtr layout, bool shareExtraSpace, LayoutSpacing spacing)
{
    AddLayout(Axis::Horizontal, LayoutPlacement_RightOfDO::GetSharedPtr(), std::move(layout), shareExtraSpace, spacing);
}

void SmartLayoutBuilder::AddLayout_Top(SmartLayoutPtr layout, bool shareExtraSpace, LayoutSpacing spacing)
{
    AddLayout(Axis::Vertical, LayoutPlacement_AboveDO::GetSharedPtr(), std::move(layout), shareExtraSpace, spacing);
}

void SmartLayoutBuilder::AddLayout_Bottom(SmartLayoutPtr layout, bool shareExtraSpace, LayoutSpacing spacing)
{
    AddLayout(Axis::Vertical, LayoutPlacement_BelowDO::GetSharedPtr(), std::move(layout), shareExtraSpace, spacing);
}

void SmartLayoutBuilder::AddUINode_Left(ui::UI_NodePtr node, const PointF& initialSize, bool shareExtraSpace,
                                        LayoutSpacing spacing)
{
    AddLayout_Left(MakeRef<UI_NodeLayout>(std::move(node), initialSize), shareExtraSpace, spacing);
}

void SmartLayoutBuilder::AddUINode_Right(ui::UI_NodePtr node, const PointF& initialSize, bool shareExtraSpace,
                                         LayoutSpacing spacing)
{
    AddLayout_Right(MakeRef<UI_NodeLayout>(std::move(node), initialSize), shareExtraSpace, spacing);
}

void SmartLayoutBuilder::AddUINode_Top(ui::UI_NodePtr node, const PointF& initialSize, bool shareExtraSpace,
                                       LayoutSpacing spacing)
{
    AddLayout_Top(MakeRef<UI_NodeLayout>(std::move(node), initialSize), shareExtraSpace, spacing);
}

void SmartLayoutBuilder::AddUINode_Bottom(ui::UI_NodePtr node, const PointF& initialSize, bool shareExtraSpace,
                                          LayoutSpacing spacing)
{
    AddLayout_Bottom(MakeRef<UI_NodeLayout>(std::move(node), initialSize), shareExtraSpace, spacing);
}

void SmartLayoutBuilder::AddSpacer_Left(float amount, bool shareExtraSpace)
{
    AddSpacer<SpacerOnTheLeft>(Axis::Horizontal, amount, shareExtraSpace);
}

void SmartLayoutBuilder::AddSpacer_Right(float amount, bool shareExtraSpace)
{
    AddSpacer<SpacerOnTheRight>(Axis::Horizontal, amount, shareExtraSpace);
}

void SmartLayoutBuilder::AddSpacer_Top(float amount, bool shareExtraSpace)
{
    AddSpacer<SpacerOnTheTop>(Axis::Vertical, amount, shareExtraSpace);
}

void SmartLayoutBuilder::AddSpacer_Bottom(float amount, bool shareExtraSpace)
{
    AddSpacer<SpacerOnTheBottom>(Axis::Vertical, amount, shareExtraSpace);
}

void SmartLayoutBuilder::AddSpacer_AllSides(float amount)
{
    // GetLayout closes the open groups first, so the new spacer encloses their notifiers and later
    // shared steps start new groups.
    mLayout = MakeRef<SpacerOnAllSides>(GetLayout(), amount);
}

void SmartLayoutBuilder::VerticallyCenter()
{
    mLayout = MakeRef<AlignVerticallyCentered>(GetLayout());
}

void SmartLayoutBuilder::HorizontallyCenter()
{
    mLayout = MakeRef<AlignHorizontallyCentered>(GetLayout());
}

// Two shared steps at the left and right join one horizontal group. A step at the top then closes
// it, even if that step shares nothing, and the next shared step at the left starts another.
ExtraSpaceAlgorithmPtr SmartLayoutBuilder::BeginStep(Axis axis, bool shareExtraSpace)
{
    if (axis == Axis::Horizontal)
        FinishVerticalSpacing();
    else
        FinishHorizontalSpacing();

    // An unshared step leaves the group of its own axis open, so a later shared step on that axis
    // still joins it.
    if (!shareExtraSpace)
        return ExtraSpace_Pass::GetSharedPtr();
    return axis == Axis::Horizontal ? GetHorizontalSpacingObject() : GetVerticalSpacingObject();
}

ExtraSpaceAlgorithmPtr SmartLayoutBuilder::GetHorizontalSpacingObject()
{
    return Enlist(mHorizontalSpacingObject);
}

void SmartLayoutBuilder::FinishHorizontalSpacing()
{
    // The member is cleared as the group is taken, so a group gets its notifier once.
    Finish(std::exchange(mHorizontalSpacingObject, nullptr), mLayout);
}

ExtraSpaceAlgorithmPtr SmartLayoutBuilder::GetVerticalSpacingObject()
{
    return Enlist(mVerticalSpacingObject);
}

void SmartLayoutBuilder::FinishVerticalSpacing()
{
    Finish(std::exchange(mVerticalSpacingObject, nullptr), mLayout);
}

} // namespace qelui::layout
