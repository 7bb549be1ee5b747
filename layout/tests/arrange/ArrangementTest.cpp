/*
 * Checks how groups choose, place and refresh their arrangements, from a bare ArrangementSet up to
 * nested groups under a Host. A typical test adds items, arranges them in a room and compares the
 * frames with sums worked out by hand. Others count timesPlaced and timesRebuilt to pin down how
 * much work a change causes, or use an onPlace hook to interfere while a pass is running. The
 * counters build up over a test, so an expected count depends on the calls before it unless the
 * counter is reset.
 */
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <random>

namespace qelui::arrange {
namespace {

using namespace fixtures;
using Type = GroupArrangementType;
using Frames = std::vector<RectF>;

TEST(ArrangementSet, KeepsOnlyWhatNothingBeatsAndChoosesAmongThat)
{
    std::list<Item> items;
    impl::ArrangementSet set;
    const auto add = [&](PointF size) {
        const auto arrangement = items.emplace_back(size).Arrangements().Entries().front();
        set.AddArrangement(arrangement);
        return arrangement;
    };
    set.AddArrangement(nullptr);
    EXPECT_EQ(set.Choose({5, 5}), nullptr);
    EXPECT_EQ(set.BestSize(), PointF());

    // This 2 by 3 is replaced by the equal one added later, and 3 by 3 is dropped because 3 by 2
    // is no larger in either direction.
    add({2, 3});
    const auto wide = add({3, 2});
    const auto tall = add({2, 3});
    const auto strip = add({8, 1});
    add({3, 3});
    EXPECT_EQ(set.Entries(), (impl::ArrangementList{wide, tall, strip}));

    EXPECT_EQ(set.Choose({9, 9}), strip); // Least waste.
    EXPECT_EQ(set.Choose({4, 4}), wide);  // Nearest the golden ratio.
    EXPECT_EQ(set.Choose({2, 9}), tall);  // The only one that fits.
    EXPECT_EQ(set.Choose({7, 1}), strip); // Least overflow.
    EXPECT_EQ(set.Choose({2, 2}), wide);  // Equal overflow.
    EXPECT_EQ(set.BestSize(), PointF(3, 2));

    const auto small = add({2, 2});
    EXPECT_EQ(set.Entries(), (impl::ArrangementList{strip, small}));
}

TEST(RowArrangement, SharesWidthAmongGrowingMembers)
{
    struct Member {
        float width;
        bool grows = true;
        float slack = 0;
        float maxWidth = INFINITY;
    };
    // Extra room is shared in proportion to the preferred widths, and what a capped member cannot
    // take goes to the other: capped at 15, the first leaves 65 for the second. When shrinking
    // into 20, a slack of 2 stops the first at 8 and leaves 12. A member of width 0 gets no share,
    // so after a capped one 65 stays unused.
    const struct {
        const char* name;
        std::vector<Member> members;
        float room;
        std::vector<float> expected;
    } cases[] = {
        {"in proportion", {{10}, {30}}, 80, {20, 60}},
        {"first capped", {{10, true, 0, 15}, {30}}, 80, {15, 65}},
        {"last capped", {{10}, {30, true, 0, 40}}, 80, {40, 40}},
        {"fixed", {{10, false}, {30}}, 80, {10, 70}},
        {"minimum below preferred", {{10, true, 5}, {30, true, 20}}, 80, {20, 60}},
        {"shrinking", {{10, true, 2}, {30, true, 20}}, 20, {8, 12}},
        {"overflowing", {{10}, {30}}, 20, {10, 30}},
        {"empty member last", {{10}, {0}}, 80, {80, 0}},
        {"empty member after a capped one", {{10, true, 0, 15}, {0}}, 80, {15, 0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Host row(Type::Row);
        for (const Member& member : test.members) {
            Item& item = row.Add({member.width, 10});
            item.grows = member.grows;
            item.slack = member.slack;
            item.maxWidth = member.maxWidth;
        }
        row.Arrange(test.room, 10);
        EXPECT_EQ(row.Frames(), (Frames{{0, 0, test.expected[0], 10}, {test.expected[0], 0, test.expected[1], 10}}));
    }
}

TEST(RowArrangement, AlignsInsideTheMarginsAndSeparatesByTheShorterNeighbour)
{
    Host group(Type::Row, {{30, 20}, {10, 10}});
    group.SetLeftMargin(2);
    group.SetRightMargin(4);
    group.SetTopMargin(1);
    group.SetBottomMargin(3);
    group.SetHorizontalSpacing(4);
    group.SetVerticalSpacing(6);
    group.SetHorizontalAlignment(AlignmentHorizontal::Center);
    group.SetVerticalAlignment(AlignmentVertical::Bottom);
    EXPECT_EQ(group.BestSize(), PointF(50, 24));

    group.Arrange(100, 50);
    // The row needs 50 of the 100, so it starts at 25 + 2 = 27 and the second member at 27 + 30 +
    // 4 = 61. Both bottoms lie at 50 - 3 = 47.
    EXPECT_EQ(group.Frames(), (Frames{{27, 27, 30, 20}, {61, 37, 10, 10}}));
    EXPECT_EQ(group.reported, RectF(27, 27, 94, 46));
    EXPECT_EQ(group.separators.front().gap, RectF(57, 37, 4, 10));
    EXPECT_FALSE(group.separators.front().horizontal);

    group.SetArrangementType(Type::Column);
    group.Arrange(100, 50);
    // The column is 40 high, so it starts at 10 + 1 = 11. Across, each member is centred by itself
    // in the 94 between the margins: 2 + 32 = 34 and 2 + 42 = 44.
    EXPECT_EQ(group.Frames(), (Frames{{34, 11, 30, 20}, {44, 37, 10, 10}}));
    EXPECT_EQ(group.separators.front().gap, RectF(44, 31, 10, 6));
    EXPECT_TRUE(group.separators.front().horizontal);
}

TEST(RowArrangement, ScoresOverflowAndWaste)
{
    Host row(Type::Row, {{10, 5}, {10, 8}, {10, 2}});
    row.SetHorizontalSpacing(4);
    row.SetLeftMargin(2);
    const auto arrangement = row.Group()->Arrangements().Entries().front();
    EXPECT_EQ(arrangement->OverflowArea({32, 6}), 10 * 2 + 2 * 4); // The last member is tested at 24, not 28.
    // 150 is the sum of the member areas 50, 80 and 20; spacing and margin count as waste.
    EXPECT_EQ(arrangement->WastedArea({50, 10}), 500 - 150);
    EXPECT_EQ(arrangement->ExpandedWidth(100), 40);
    EXPECT_EQ(arrangement->ExpandedWidth(30), 30);
    EXPECT_EQ(arrangement->ExpandedHeight(100), 8);
}

TEST(RowArrangement, LeavesRoomForTheMarginsOfItemsAndNestedGroups)
{
    Host inner(Type::Row, {{10, 10}});
    inner.SetLeftMargin(3);
    inner.SetRightMargin(4);
    Host row(Type::Row, {{10, 10}});
    row[0].margin = 2;
    row.members.push_back(inner.Group().get());
    row.Add({10, 10});
    row.Arrange(100, 20);
    // The margin of 2 lies on both sides, so the inner group starts at 14, its item at 17, and
    // after its right margin the last item follows at 31.
    EXPECT_EQ(row.Frames(), (Frames{{2, 2, 10, 10}, {31, 0, 10, 10}}));
    EXPECT_EQ(inner[0].frame, RectF(17, 0, 10, 10));
}

TEST(ArrangementTree, FlipsAndWrapsWithoutRebuilding)
{
    Host flipping(Type::Flipping, {{10, 10}, {10, 10}});
    flipping.Arrange(25, 10);
    EXPECT_EQ(flipping[1].frame.Origin(), PointF(10, 0));
    flipping.Arrange(10, 25);
    EXPECT_EQ(flipping[1].frame.Origin(), PointF(0, 10));
    EXPECT_EQ(flipping[1].timesRebuilt, 1);

    Host wrapping(Type::HorizontalWrapping, {{10, 10}, {10, 10}, {20, 10}});
    wrapping.Arrange(25, 25);
    EXPECT_EQ(wrapping.Frames(), (Frames{{0, 0, 10, 10}, {10, 0, 10, 10}, {0, 10, 20, 10}}));
}

TEST(ArrangementTree, ChoosesForNestedGroupsTogetherWithTheRoot)
{
    Host inner(Type::Flipping, {{10, 10}, {10, 10}});
    Host empty(Type::Row);
    Host outer(Type::Row, {{10, 10}});
    outer.members.insert(outer.members.end(), {empty.Group().get(), inner.Group().get()});
    outer.Arrange(30, 10);
    EXPECT_EQ(inner[1].frame.Origin(), PointF(20, 0));
    // Arranging through a member lays out the whole tree: in 20 by 20 the outer item takes a width
    // of 10, and the inner pair fits the other 10 only as a column.
    inner[0].Arrange({0, 0, 20, 20});
    EXPECT_EQ(inner[1].frame.Origin(), PointF(10, 10));

    inner[0].size = {10, 5};
    inner[0].Invalidate();
    EXPECT_EQ(inner[1].frame.Origin(), PointF(10, 5));
    EXPECT_EQ(outer[0].timesRebuilt, 1);

    outer[0].timesPlaced = 0;
    outer.InvalidateAll();
    EXPECT_EQ(outer[0].timesPlaced, 1);
    EXPECT_EQ(inner[1].timesRebuilt, 2);
}

TEST(ArrangementTree, ArrangesOnlyWhenEnabledAndGivenRoom)
{
    Host row(Type::Row, {{10, 10}});
    row.Rearrange();
    row.Arrange(0, 10);
    row.Arrange(NAN, 10);
    EXPECT_EQ(row[0].timesPlaced, 0);

    row.Arrange(50, 10);
    row.EnableArrangement(true);
    row.SetLeftMargin(0);
    row.SetArrangementType(Type::Row);
    EXPECT_EQ(row[0].timesPlaced, 1);
    {
        ScDisableArrangement batch(row[0]);
        row.InvalidateAll();
        row.SetLeftMargin(5);
        row.Arrange(99, 99);
        EXPECT_EQ(row.BestSize(), PointF(15, 10));
    }
    EXPECT_EQ(row[0].timesPlaced, 2);
    EXPECT_EQ(row[0].timesRebuilt, 1);

    row.SetHorizontalAlignment(AlignmentHorizontal::Right);
    // 50 - 10 = 40: the room is still the 50 from before the batch, as the 99 passed while
    // arrangement was off was not kept.
    EXPECT_EQ(row[0].frame.x, 40);
}

TEST(ArrangementTree, RedoesAPassThatIsInvalidatedFromInside)
{
    Host row(Type::Row, {{10, 10}, {10, 10}});
    row[0].onPlace = [&] {
        // Invalidates once: the exchange gives 10 at first and 30 from then on, so the second pass
        // is the last.
        if (std::exchange(row[0].size.x, 30) != 30)
            row[0].Invalidate();
    };
    row.Arrange(100, 10);
    EXPECT_EQ(row[1].frame.x, 30);
    EXPECT_EQ(row[1].timesPlaced, 2);

    // A hook that invalidates at each placing would go on without end; the passes stop after 5,
    // whether or not the hook also turns arrangement off.
    for (const bool disable : {false, true}) {
        row[0].timesPlaced = 0;
        row[0].onPlace = [&] {
            row.EnableArrangement(!disable);
            row[0].Invalidate();
        };
        row.Rearrange();
        EXPECT_EQ(row[0].timesPlaced, 5);
    }
}

TEST(ArrangementTree, RecoversFromAHookThatThrows)
{
    Host row(Type::Row, {{10, 10}, {10, 10}});
    row[0].onPlace = [] { throw std::runtime_error("hook"); };
    EXPECT_THROW(row.Arrange(100, 10), std::runtime_error);
    row[0].onPlace = nullptr;
    // Passes only if the throw left neither the pass marked as running nor the room of 100 by 10
    // forgotten.
    row.Rearrange();
    EXPECT_EQ(row[1].frame.x, 10);
}

TEST(ArrangementTree, SurvivesTheEndOfAMemberOrOfTheGroupInsideAPass)
{
    Host row(Type::Row, {{10, 10}, {10, 10}, {10, 10}});
    row[0].onPlace = [&] {
        // The member leaves the list before it is destroyed, since the list holds plain pointers.
        // In a later pass the erase finds nothing and returns 0, so the block runs once.
        if (std::erase(row.members, row.items[1].get())) {
            row.items[1].reset();
            row.Invalidate();
            row.BestSize(); // Replaces the separators under the running pass.
        }
    };
    row.Arrange(100, 10);
    EXPECT_EQ(row[2].frame.x, 10);
    EXPECT_EQ(row.separators.front().timesPlaced, 1);

    row[0].onPlace = [&] { row.SetArrangementType(Type::Column); };
    row.Rearrange();
    // The old group has been replaced and the new one has not taken the members yet; the Arrange
    // below does that.
    EXPECT_EQ(row[0].Parent(), nullptr);
    row.Arrange(100, 100);
    EXPECT_EQ(row[2].frame.Origin(), PointF(0, 10));
}

TEST(ArrangementTree, GivesFiniteFramesForAnySizes)
{
    std::mt19937 random(1);
    const auto number = [&] { return std::array{NAN, INFINITY, -INFINITY, FLT_MAX, -20.f, 0.f, 7.f}[random() % 7]; };
    for (int round = 0; round < 120; ++round) {
        Host group(Type(round % 6));
        group.SetHorizontalSpacing(number());
        group.SetTopMargin(number());
        group.SetHorizontalAlignment(AlignmentHorizontal::Center);
        for (int i = 0; i < 16; ++i) {
            Item& item = group.Add({number(), number()});
            item.grows = random() % 2;
            item.margin = number();
        }
        // Every fifth round has an infinite width, and as 5 and 6 share no factor, each of the six
        // types meets it.
        group.Group()->Arrange({number(), number(), round % 5 ? 100 : INFINITY, 100});
        for (const auto& item : group.items) {
            const RectF& frame = item->frame;
            ASSERT_EQ(item->timesPlaced, 1);
            // A NaN or infinite part makes the sum NaN or infinite too, so one test covers all
            // four.
            ASSERT_TRUE(std::isfinite(frame.x + frame.y + frame.width + frame.height)) << round;
        }
    }
}

TEST(DynamicGroup, RemovesSeparatorsThatAreNoLongerNeeded)
{
    // Covers both ways to clean up: with Row the type is unchanged and the group stays, with
    // Column a new group takes over.
    for (const Type type : {Type::Row, Type::Column}) {
        Host group(Type::Row, {{10, 10}, {10, 10}});
        group.Arrange(100, 100);
        EXPECT_EQ(group.separators.size(), 1u);
        group.members.clear();
        group.SetArrangementType(type);
        group.Invalidate();
        EXPECT_EQ(group.BestSize(), PointF());
        EXPECT_TRUE(group.separators.empty());
    }
}

TEST(DynamicGroup, LeavesTheSeparatorsToTheNewGroup)
{
    Host group(Type::Row, {{10, 10}, {10, 10}});
    group.Arrange(100, 100);
    const auto old = group.Group();
    group.SetArrangementType(Type::Column);
    group.Arrange(100, 100);

    // The replaced group lives on through this pointer, but must leave its successor's separators
    // alone.
    old->Rearrange();
    old->Invalidate();
    ASSERT_EQ(group.separators.size(), 1u);
    EXPECT_EQ(group.separators.front().timesPlaced, 1);
    group.Rearrange();
    EXPECT_EQ(group.separators.front().timesPlaced, 2);
}

TEST(DynamicGroup, RecordsAnUnknownTypeAndKeepsItsGroup)
{
    Host group(Type::Row, {{10, 10}});
    group.Arrange(100, 100);
    const auto row = group.Group();
    group.SetArrangementType(Type(6));
    EXPECT_EQ(group.ArrangementType(), Type(6));
    EXPECT_EQ(group.Group(), row);
    EXPECT_EQ(group[0].timesPlaced, 2);

    // Row counts as a change because the recorded type is 6, and the new group starts enabled
    // although the old one was switched off.
    group.EnableArrangement(false);
    group.SetArrangementType(Type::Row);
    EXPECT_NE(group.Group(), row);
    EXPECT_TRUE(group.ArrangementEnabled());
}

} // namespace
} // namespace qelui::arrange
