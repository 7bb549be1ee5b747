/*
 * Forwards the arranging calls to a group that can be exchanged at run time for one of another
 * type. SetArrangementType builds the new group with this object as its host and lets it take over
 * the separators before the old one is let go. Without a group, as after construction with an
 * unknown type, the forwarded calls do nothing and the queries answer false or a default size.
 */
#include <qelui/layout/arrange/DynamicGroup.h>

#include <qelui/layout/arrange/GroupKinds.h>
#include <qelui/layout/arrange/HostedGroup.h>

#include <boost/smart_ptr/make_shared.hpp>

namespace qelui::arrange {
namespace {

template <class Kind>
DynamicGroup::GroupPtr MakeHosted(DynamicGroup& host)
{
    return boost::make_shared<HostedGroup<Kind, DynamicGroup>>(host);
}

/// Null for an unknown type.
DynamicGroup::GroupPtr MakeGroup(GroupArrangementType type, DynamicGroup& host)
{
    switch (type) {
    case GroupArrangementType::Row:
        return MakeHosted<Row>(host);
    case GroupArrangementType::Column:
        return MakeHosted<Column>(host);
    case GroupArrangementType::Flipping:
        return MakeHosted<Flipping>(host);
    case GroupArrangementType::HorizontalWrapping:
        return MakeHosted<HorizontalWrapping>(host);
    case GroupArrangementType::VerticalWrapping:
        return MakeHosted<VerticalWrapping>(host);
    case GroupArrangementType::AutoLayout:
        return MakeHosted<AutoLayout>(host);
    }
    return nullptr;
}

} // namespace

DynamicGroup::DynamicGroup(IArrangeable* parent, GroupArrangementType type)
    : mGroup(MakeGroup(type, *this)), mType(type), mSeparatorKeeper(mGroup)
{}

// The copy shares the group, so calls through either object act on the same one. It has no
// separator keeper, so its first change of type takes over no separators.
DynamicGroup::DynamicGroup(const DynamicGroup& other) : mGroup(other.mGroup), mType(other.mType) {}

DynamicGroup& DynamicGroup::operator=(const DynamicGroup& other)
{
    mGroup = other.mGroup;
    mType = other.mType;
    return *this;
}

DynamicGroup::~DynamicGroup() = default;

void DynamicGroup::SetArrangementType(GroupArrangementType type, IArrangeable* parent)
{
    if (type == mType && mGroup)
        return;

    GroupPtr group = MakeGroup(type, *this);
    mType = type;
    if (!group) {
        // An unknown type is recorded, but the old group stays in use and GroupReplaced is not
        // called.
        Invalidate();
        return;
    }

    // Must precede the assignment to mGroup: the keeper is held only weakly and may die with the
    // old group.
    if (const GroupPtr keeper = mSeparatorKeeper.lock())
        group->TakeOverSeparators(*keeper);
    mSeparatorKeeper = group;
    mGroup = std::move(group);
    GroupReplaced();
}

void DynamicGroup::Invalidate()
{
    if (mGroup)
        mGroup->Invalidate();
}

void DynamicGroup::InvalidateAll()
{
    if (mGroup)
        mGroup->InvalidateAll();
}

void DynamicGroup::Rearrange()
{
    if (mGroup)
        mGroup->Rearrange();
}

void DynamicGroup::EnableArrangement(bool enable)
{
    if (mGroup)
        mGroup->EnableArrangement(enable);
}

bool DynamicGroup::ArrangementEnabled() const
{
    return mGroup && mGroup->ArrangementEnabled();
}

PointF DynamicGroup::BestSize()
{
    return mGroup ? mGroup->BestSize() : PointF();
}

ScDisableDynamicArrangement::ScDisableDynamicArrangement(DynamicGroup& group) : mGroup(group.mGroup)
{
    if (mGroup) {
        mWasEnabled = mGroup->ArrangementEnabled();
        mGroup->EnableArrangement(false);
    }
}

ScDisableDynamicArrangement::~ScDisableDynamicArrangement()
{
    // Of two nested guards the inner one finds the group already disabled and leaves it so; the
    // outer one enables it again.
    if (mGroup && mWasEnabled)
        GuardedCall([this] { mGroup->EnableArrangement(true); });
}

} // namespace qelui::arrange
