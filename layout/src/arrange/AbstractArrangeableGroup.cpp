/*
 * Rebuilds the candidate arrangements of a group from its children. RebuildSelf drops the old
 * ones, brings the separators in line with the gaps, and passes each combination of the children's
 * own alternatives to BuildArrangements. Separators outlive a rebuild while the gap count stays
 * the same, unless they were taken over from another group.
 */
#include <qelui/layout/arrange/AbstractArrangeableGroup.h>

#include "Hierarchy.h"

namespace qelui::arrange::impl {
namespace {

/// Steps through all ways of picking one entry from each list, the last list fastest.
class Combinations {
public:
    void AddList(const ArrangementList& alternatives)
    {
        // `alternatives` must not be empty, since its first entry starts the combination.
        mWheels.push_back({alternatives});
        mCurrent.push_back(alternatives.front());
    }

    const ArrangementList& Current() const { return mCurrent; }

    /// False after the last combination.
    bool Advance()
    {
        // Counts like an odometer: a list that wraps to position 0 carries into the one before it.
        // Lists of 2 and 3 entries run 0-0, 0-1, 0-2, 1-0, 1-1, 1-2, then both wrap and the answer
        // is false.
        for (std::size_t i = mWheels.size(); i-- > 0;) {
            auto& [alternatives, position] = mWheels[i];
            if (alternatives.size() == 1)
                continue;
            position = (position + 1) % alternatives.size();
            mCurrent[i] = alternatives[position];
            if (position != 0)
                return true;
        }
        return false;
    }

private:
    struct Wheel {
        ArrangementList alternatives;
        std::size_t position = 0;
    };

    std::vector<Wheel> mWheels;
    ArrangementList mCurrent;
};

} // namespace

AbstractArrangeableGroup::AbstractArrangeableGroup(IArrangeable* parent)
{
    if (parent)
        SetParent(parent);
}

void AbstractArrangeableGroup::ForgetSeparators()
{
    mSeparators.clear();
    mInheritedSeparators = false;
    ++mSeparatorGeneration;
}

void AbstractArrangeableGroup::BuildSeparators()
{
    ForgetSeparators();
    if (mMakesSeparators)
        ClearSeparators();
    // A group that makes no separators still gets a null for each gap, so that the counts match in
    // RebuildSelf.
    while (mSeparators.size() < GapCount())
        mSeparators.push_back(mMakesSeparators ? BuildSeparator() : nullptr);
}

void AbstractArrangeableGroup::TakeOverSeparators(AbstractArrangeableGroup& predecessor)
{
    // Must come before ForgetSeparators, which clears both the flag and the list read here.
    mInheritedSeparators = predecessor.mInheritedSeparators || !predecessor.mSeparators.empty();
    predecessor.ForgetSeparators();
    predecessor.mMakesSeparators = false;
}

void AbstractArrangeableGroup::RebuildSelf()
{
    mArrangements.Clear();
    mChildren = hierarchy::Impl::ChildrenToVector(*this);
    for (IArrangeable* child : mChildren)
        child->SetParent(this);

    if (mSeparators.size() != GapCount() || mInheritedSeparators)
        BuildSeparators();
    if (mChildren.empty())
        return;

    BuildAllCombinations();
    mArrangements.PrepareAll();
}

void AbstractArrangeableGroup::BuildAllCombinations()
{
    Combinations combinations;
    for (IArrangeable* child : mChildren)
        if (const ArrangementList& alternatives = child->Arrangements().Entries(); !alternatives.empty())
            combinations.AddList(alternatives);

    // Runs once with an empty combination when no child has alternatives.
    do
        BuildArrangements(mArrangements, combinations.Current(), mSeparators);
    while (combinations.Advance());
}

} // namespace qelui::arrange::impl
