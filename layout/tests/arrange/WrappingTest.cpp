/*
 * Checks the wrapping layouts against a brute force search that builds every way of cutting a list
 * of members into lines. Both searches run on the same Host, and DescribeSet turns each resulting
 * set into text, so that sizes, structure, separators and the order of the entries are compared at
 * once. Further tests cover the order in which nested groups are combined, and the final placement
 * of many items.
 */
#include "Fixtures.h"

#include <qelui/layout/arrange/GroupKinds.h>
#include <qelui/layout/arrange/HostedGroup.h>

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <sstream>

namespace qelui::arrange {
namespace {

using namespace fixtures;
using namespace impl;

/// Offers every cut, in the order that defines the result of the fast search.
template <class Line, class Outer>
class EveryCut : public virtual AbstractArrangeableGroup {
protected:
    void BuildArrangements(ArrangementSet& set, const ArrangementList& members,
                           const SeparatorList& separators) override
    {
        // Fewer lines come first. With no members the loop does not run and the set stays as it
        // was; 12 members give 2048 cuts in all, one for each choice of breaks at the 11 places
        // between them.
        for (std::size_t lineCount = 1; lineCount <= members.size(); ++lineCount)
            Enumerate(set, members, {}, lineCount, separators);
    }

private:
    void Enumerate(ArrangementSet& set, std::span<const IArrangementPtr> rest, const ArrangementList& done,
                   std::size_t linesLeft, const SeparatorList& separators)
    {
        // Tries the longest first line first and leaves at least one member for each later line: 4
        // members in 2 lines start with 3, then 2, then 1. As linesLeft never exceeds the size of
        // rest, the unsigned subtraction cannot wrap.
        for (std::size_t count = rest.size() - linesLeft + 1; count > 0; --count) {
            ArrangementList lines = done;
            SeparatorList free = separators;
            SeparatorList taken;
            // A line of count members needs count - 1 separators, taken from the back. Of the
            // three separators between 4 members, lines of 3 and 1 use two and none, which leaves
            // one to go between the lines.
            for (; taken.size() < count - 1; free.pop_back())
                taken.push_back(free.back());
            const ArrangementList line(rest.begin(), rest.begin() + count);
            // A line of one member is the member itself, without a group around it. A longer line
            // counts as top level only if it is the sole line of the cut.
            lines.push_back(count == 1 ? rest[0] : MakeRef<Line>(*this, line, taken, linesLeft == 1 && done.empty()));
            // The last line takes all that is left, so there is no shorter one to try.
            if (linesLeft == 1)
                return set.AddArrangement(MakeRef<Outer>(*this, lines, free, true));
            Enumerate(set, rest.subspan(count), lines, linesLeft - 1, free);
        }
    }
};

using EveryRowCut = EveryCut<RowArrangement, ColumnArrangement>;
using EveryColumnCut = EveryCut<ColumnArrangement, RowArrangement>;

void Describe(std::ostream& text, const IArrangement& arrangement, const Host& host)
{
    const auto* group = dynamic_cast<const GroupArrangement*>(&arrangement);
    text << arrangement.MinWidth() << 'x' << arrangement.MinHeight() << ' ';
    if (!group)
        return;
    text << (dynamic_cast<const RowArrangement*>(group) ? "row" : "column") << group->IsTopLevel() << "( ";
    for (const auto& member : group->Members())
        Describe(text, *member, host);
    for (const ISeparator* used : group->Separators()) {
        // Separators are written by their index, since their addresses may differ between the two
        // searches. One that this host does not own comes out as the length of the list.
        const auto found = std::ranges::find(host.separators, used, [](const ISeparator& each) { return &each; });
        text << 's' << std::distance(host.separators.begin(), found) << ' ';
    }
    text << ") ";
}

template <class Kind>
std::string DescribeSet(Host& host)
{
    HostedGroup<Kind, DynamicGroup> group(host);
    std::ostringstream text;
    // Nine significant digits tell any two different floats apart, so rounding in the text cannot
    // hide a difference.
    text.precision(9);
    for (const auto& entry : group.Arrangements().Entries()) {
        Describe(text, *entry, host);
        text << '\n';
    }
    return text.str();
}

void ExpectSameAsEnumeration(Host& host)
{
    EXPECT_EQ(DescribeSet<HorizontalWrapping>(host), DescribeSet<EveryRowCut>(host));
    // The extra parentheses keep the comma between the template arguments from splitting the macro
    // argument.
    EXPECT_EQ(DescribeSet<AutoLayout>(host), (DescribeSet<BinaryArrangeableGroup<EveryRowCut, EveryColumnCut>>(host)));
}

TEST(Wrapping, FindsTheSameSetAsTryingEveryCut)
{
    std::mt19937 random(7);
    const auto below = [&](unsigned limit) { return static_cast<float>(random() % limit); };
    // Sums of floats depend on the order of adding, so the last distribution shows whether both
    // searches add alike: near 3e7 neighbouring floats are 2 apart, and adding 0.3 changes
    // nothing.
    const std::function<float()> distributions[] = {
        [&] { return 5 + below(60); }, [&] { return 10 * below(3); }, // Many ties, and zeros.
        [&] { return 0.1f * (1 + below(4)); },                        // Ties that rounding decides.
        [&] { return below(20) - 6; },                                // Negative sizes.
        [&] { return below(5) == 0 ? 3e7f : 0.3f + below(9); }        // Large terms that swallow small ones.
    };
    for (unsigned round = 0; round < 200 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        const auto& length = distributions[round % std::size(distributions)];
        Host host(GroupArrangementType::Row);
        // Every third round keeps the default spacing and margins. As 3 and 5 share no factor,
        // each distribution is tried both with and without them.
        if (round % 3 != 0) {
            host.SetHorizontalSpacing(length());
            host.SetVerticalSpacing(length());
            host.SetLeftMargin(length());
            host.SetBottomMargin(length());
        }
        // The first five rounds give each distribution a long list of 12; the others use 1 to 8
        // items to keep the enumeration short.
        const unsigned count = round < 5 ? 12 : 1 + random() % 8;
        for (unsigned i = 0; i < count; ++i)
            host.Add({length(), length()});
        ExpectSameAsEnumeration(host);
    }
}

TEST(Wrapping, CombinesNestedGroupsLikeTryingEveryCut)
{
    Host first(GroupArrangementType::Flipping, {{10, 20}, {15, 5}});
    Host second(GroupArrangementType::AutoLayout, {{10, 10}, {10, 10}, {20, 10}});
    Host empty(GroupArrangementType::Row);
    Host host(GroupArrangementType::Row, {{20, 10}, {5, 25}});
    // The order becomes item, first, empty, second, item, so a group without members also sits
    // between others.
    host.members.insert(host.members.begin() + 1, {first.Group().get(), empty.Group().get(), second.Group().get()});
    ExpectSameAsEnumeration(host);
}

TEST(Wrapping, HandsAKindOfTheHostEveryCombinationInOrder)
{
    struct Recorder : AbstractArrangeableGroup {
        void BuildArrangements(ArrangementSet&, const ArrangementList& members, const SeparatorList&) override
        {
            widths.push_back({members[0]->MinWidth(), members[1]->MinWidth()});
        }
        std::vector<PointF> widths;
    };
    Host first(GroupArrangementType::Flipping, {{1, 1}, {1, 1}});
    Host second(GroupArrangementType::Flipping, {{5, 5}, {5, 5}});
    Host host(GroupArrangementType::Row);
    host.members = {first.Group().get(), second.Group().get()};
    HostedGroup<Recorder, DynamicGroup> group(host);
    group.Arrangements();
    // Each point holds the minimum widths of both members. The first group is 2 wide as a row and
    // 1 as a column, the second 10 and 5; the last member changes fastest, which gives four
    // combinations.
    EXPECT_EQ(group.widths, (std::vector<PointF>{{2, 10}, {2, 5}, {1, 10}, {1, 5}}));
}

TEST(Wrapping, FitsSixtyItemsIntoAnyShapeWithoutOverlap)
{
    std::mt19937 random(3);
    Host host(GroupArrangementType::AutoLayout);
    host.SetHorizontalSpacing(4);
    host.SetVerticalSpacing(4);
    for (int i = 0; i < 60; ++i)
        host.Add(PointF(20 + random() % 60, 15 + random() % 25));

    for (const RectF room : {RectF(0, 0, 100, 2500), RectF(0, 0, 450, 450), RectF(0, 0, 2000, 100)}) {
        host.Group()->Arrange(room);
        std::vector<RectF> taken = host.Frames();
        for (const Separator& separator : host.separators)
            taken.push_back(separator.gap);
        // Frames and separator gaps are checked together, and comparing only with earlier entries
        // covers each pair once.
        for (std::size_t i = 0; i < taken.size(); ++i) {
            ASSERT_TRUE(room.Contains(taken[i]));
            for (std::size_t j = 0; j < i; ++j)
                ASSERT_FALSE(taken[i].Intersects(taken[j])) << i << " and " << j;
        }
    }
}

} // namespace
} // namespace qelui::arrange
