#pragma once

// The kinds of group differ only in the alternatives that they offer. All are abstract: HostedGroup, or a class of the
// host, supplies the members. That most derived class also constructs the virtual bases, so a kind ignores `parent`.

#include <qelui/layout/arrange/GroupArrangement.h>

namespace qelui::arrange {
namespace impl {

/// Offers one Arrangement of all members.
template <class Arrangement>
class BasicArrangeableGroup : public virtual AbstractArrangeableGroup {
public:
    /// The most derived class sets the parent; see the note at the top of this header.
    explicit BasicArrangeableGroup(IArrangeable* parent = nullptr) {}

protected:
    void BuildArrangements(ArrangementSet& set, const ArrangementList& members,
                           const SeparatorList& separators) override
    {
        if (set.Admits(Arrangement::MinSizeOf(Arrangement::kAxis, *this, members, /*isTopLevel=*/true)))
            set.AddArrangement(MakeRef<Arrangement>(*this, members, separators, /*isTopLevel=*/true));
    }
};

/// The number of members in each line of a wrapping.
using Cut = std::vector<std::size_t>;

/// Offering these cuts leaves `set` exactly as offering all 2^(n-1) would: fewest lines first, and among those the
/// longest first line, then the longest second line and so on. Takes polynomial time.
QELUI_API std::vector<Cut> FindUsefulCuts(layout::Axis lineAxis, const AbstractArrangeableGroup& group,
                                          const ArrangementList& members, const ArrangementSet& set);

/// Offers the ways of breaking the members into Lines, like the words of a paragraph, and stacking those in an Outer.
template <class Line, class Outer>
class WrappingArrangeableGroup : public virtual AbstractArrangeableGroup {
    static_assert(Outer::kAxis == layout::Across(Line::kAxis));

public:
    /// The most derived class sets the parent; see the note at the top of this header.
    explicit WrappingArrangeableGroup(IArrangeable* parent = nullptr) {}

protected:
    void BuildArrangements(ArrangementSet& set, const ArrangementList& members,
                           const SeparatorList& separators) override
    {
        for (const Cut& cut : FindUsefulCuts(Line::kAxis, *this, members, set))
            set.AddArrangement(Wrap(cut, members, separators));
    }

private:
    /// Lines take their separators from the end of the list, and the stack gets the rest. A line that holds all members
    /// is top-level like the stack around it, so that alternative has the group's margins twice.
    IArrangementPtr Wrap(const Cut& cut, const ArrangementList& members, SeparatorList separators)
    {
        ArrangementList lines;
        lines.reserve(cut.size());
        auto first = members.begin();
        for (const std::size_t count : cut) {
            if (count == 1) {
                lines.push_back(*first);
            } else {
                const std::size_t gaps = std::min(count - 1, separators.size());
                lines.push_back(MakeRef<Line>(*this, ArrangementList(first, first + count),
                                              SeparatorList(separators.rbegin(), separators.rbegin() + gaps),
                                              /*isTopLevel=*/cut.size() == 1));
                separators.resize(separators.size() - gaps);
            }
            first += count;
        }
        return MakeRef<Outer>(*this, lines, separators, /*isTopLevel=*/true);
    }
};

/// Offers the alternatives of two kinds, so that the room decides between them.
template <class First, class Second>
class BinaryArrangeableGroup : public First, public Second {
public:
    /// The most derived class sets the parent; see the note at the top of this header.
    explicit BinaryArrangeableGroup(IArrangeable* parent = nullptr) {}

protected:
    void BuildArrangements(ArrangementSet& set, const ArrangementList& members,
                           const SeparatorList& separators) override
    {
        First::BuildArrangements(set, members, separators);
        Second::BuildArrangements(set, members, separators);
    }
};

} // namespace impl

/// All members in one row, from left to right.
class Row : public impl::BasicArrangeableGroup<impl::RowArrangement> {
public:
    using BasicArrangeableGroup::BasicArrangeableGroup;
};

/// All members in one column, from top to bottom.
class Column : public impl::BasicArrangeableGroup<impl::ColumnArrangement> {
public:
    using BasicArrangeableGroup::BasicArrangeableGroup;
};

/// Rows, stacked from top to bottom.
class HorizontalWrapping : public impl::WrappingArrangeableGroup<impl::RowArrangement, impl::ColumnArrangement> {
public:
    using WrappingArrangeableGroup::WrappingArrangeableGroup;
};

/// Columns, set side by side.
class VerticalWrapping : public impl::WrappingArrangeableGroup<impl::ColumnArrangement, impl::RowArrangement> {
public:
    using WrappingArrangeableGroup::WrappingArrangeableGroup;
};

/// One row or one column.
class Flipping : public impl::BinaryArrangeableGroup<Row, Column> {
public:
    using BinaryArrangeableGroup::BinaryArrangeableGroup;
};

/// Wraps in whichever direction suits the room.
class AutoLayout : public impl::BinaryArrangeableGroup<HorizontalWrapping, VerticalWrapping> {
public:
    using BinaryArrangeableGroup::BinaryArrangeableGroup;
};

} // namespace qelui::arrange
