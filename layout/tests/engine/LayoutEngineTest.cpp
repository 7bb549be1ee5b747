/*
 * Drives the layout engine with views whose extents are plain data and compares the positions it
 * hands back. The fixture adds views to a tree, Run measures and evaluates that tree, and each
 * View keeps its last placement for the test to read. Extents may be changed after a view is
 * added, because the engine asks for them when it measures. Most expected numbers can be worked
 * out from the sizes, gaps, margins and guides set in the test.
 */
#include <qelui/layout/engine/layout_engine_t.h>
#include <qelui/platform/Types.h>

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace tamix {
namespace {

using A = layout_attributes_t;
using Span = std::pair<std::int32_t, std::int32_t>; // Position and length, or width and height.

struct View {
    void measure(extents_t& result)
    {
        // The engine must hand over cleared extents, or values from an earlier run could survive
        // in a field that a view leaves alone.
        EXPECT_EQ(result, extents_t());
        result = extents;
    }
    void place(const place_data_t& result)
    {
        placement = result;
        ++timesPlaced;
    }

    Span X() const { return {placement.horizontal().position, placement.horizontal().length}; }
    Span Y() const { return {placement.vertical().position, placement.vertical().length}; }

    extents_t extents;
    place_data_t placement;
    int timesPlaced = 0;
    // The handle of this view in the engine's tree, used to add children below it, to hide it or
    // to change its geometry.
    layout_engine_t::iterator position;
};

A Aligned(A::alignment_t horizontally, A::alignment_t vertically = A::align_inherit)
{
    A attributes;
    attributes.horizontal().alignment = horizontally;
    attributes.vertical().alignment = vertically;
    return attributes;
}

A Container(A::placement_t placement, std::int32_t gap, A attributes = {})
{
    attributes.placement = placement;
    // The second number is the gap between neighbouring children.
    attributes.spacing = {0, gap};
    return attributes;
}

class LayoutEngine : public ::testing::Test {
protected:
    View& Add(const View* parent, const A& attributes, bool isContainer = true, bool first = false)
    {
        View& view = mViews.emplace_back();
        // The placeable wraps a pointer, so the engine fills in this very view and not a copy. A
        // null parent turns into a default iterator, which the tests use for the root.
        view.position = mEngine.add_view(parent ? parent->position : layout_engine_t::iterator(), attributes,
                                         isContainer, &mPlaceables.emplace_back(&view), first);
        return view;
    }

    View& AddLeaf(const View& parent, std::int32_t width, std::int32_t height, const A& attributes = {})
    {
        View& view = Add(&parent, attributes, /*isContainer=*/false);
        view.extents.horizontal().length = width;
        view.extents.vertical().length = height;
        return view;
    }

    View& AddText(const View& parent, std::int32_t height, std::int32_t baseline)
    {
        View& view = AddLeaf(parent, 10, height);
        // The baseline is a guide measured from the top of the view.
        view.extents.vertical().guides = {baseline};
        return view;
    }

    // With a width or height of 0 the result is the natural size of the tree.
    Span Run(std::int32_t width = 0, std::int32_t height = 0, std::int32_t options = 0)
    {
        return mEngine.measure_and_evaluate(options, width, height);
    }

    // A deque keeps references to its elements valid when more are appended, and the tests hold on
    // to many views. The engine is declared last so that it is destroyed before the placeables and
    // views it points to.
    std::deque<View> mViews;
    std::deque<poly<placeable>> mPlaceables;
    layout_engine_t mEngine;
};

TEST_F(LayoutEngine, WithoutViewsHasNoSize)
{
    EXPECT_EQ(Run(10, 10), Span(0, 0));
    EXPECT_EQ(mEngine.evaluate(0, 10, 10), Span(0, 0));
}

TEST_F(LayoutEngine, SharesTheExtraRoomOfARow)
{
    // Leaves are 10 wide with gaps of 5, so two need 25. At 32 there are 7 units to share, which
    // makes two filling leaves 13 and 14 wide; at 21 the single filling leaf gives up 4 and
    // shrinks to 6. A proportional leaf between two others at 61 has 11 of the 21 spare units
    // before it and 10 behind, while one at either end stays at that edge.
    const struct {
        std::vector<A::alignment_t> alignments;
        std::int32_t width;
        std::vector<Span> expected;
    } cases[] = {
        {{A::align_leading, A::align_center, A::align_trailing}, 100, {{0, 10}, {45, 10}, {90, 10}}},
        {{A::align_fill_leading, A::align_fill_leading}, 32, {{0, 13}, {18, 14}}},
        {{A::align_fill_leading, A::align_fill_trailing}, 32, {{0, 14}, {19, 13}}},
        {{A::align_fill_leading, A::align_leading}, 21, {{0, 6}, {11, 10}}},
        {{A::align_proportional, A::align_leading}, 45, {{0, 10}, {35, 10}}},
        {{A::align_leading, A::align_proportional}, 45, {{0, 10}, {35, 10}}},
        {{A::align_leading, A::align_proportional, A::align_leading}, 61, {{0, 10}, {26, 10}, {51, 10}}},
        {{A::align_proportional}, 50, {{0, 10}}},
    };
    View& root = Add(nullptr, Container(A::placement_overlay, 0));
    for (const auto& test : cases) {
        // The row fills the root, so the width given to Run is the width the leaves share.
        View& row = Add(&root, Container(A::placement_row, 5, Aligned(A::align_fill_leading)));
        std::vector<const View*> leaves;
        for (const auto alignment : test.alignments)
            leaves.push_back(&AddLeaf(row, 10, 10, Aligned(alignment)));
        Run(test.width);
        std::vector<Span> placed;
        for (const View* leaf : leaves)
            placed.push_back(leaf->X());
        EXPECT_EQ(placed, test.expected);
        // Hides the finished row so that it takes no part in the runs of the later cases.
        mEngine.set_visible(row.position, false);
    }
}

TEST_F(LayoutEngine, AlignsAcrossAColumnInsideFrameMarginAndIndent)
{
    A attributes = Container(A::placement_column, 0);
    attributes.set_margin(3);
    attributes.horizontal().child_alignment = A::align_trailing;
    View& column = Add(nullptr, attributes);
    column.extents.horizontal().frame = {1, 2};

    // Frame and margin leave the span from 4 to 95. Leading adds the indent for 11, and trailing
    // ends at 95 - 7 = 88, so it starts at 78. Centring ignores the indent: 4 + (91 - 10) / 2 is
    // 44 after rounding down. A filling leaf loses the indent on the side it is named after, and
    // an inheriting one follows the column's child alignment.
    const std::pair<A::alignment_t, Span> cases[] = {
        {A::align_leading, {11, 10}},      {A::align_trailing, {78, 10}},     {A::align_center, {44, 10}},
        {A::align_proportional, {44, 10}}, {A::align_fill_leading, {11, 84}}, {A::align_fill_trailing, {4, 84}},
        {A::align_inherit, {78, 10}}};
    for (const auto& [alignment, expected] : cases) {
        A indented = Aligned(alignment);
        indented.indent = 7;
        const View& leaf = AddLeaf(column, 10, 10, indented);
        Run(100);
        EXPECT_EQ(leaf.X(), expected) << alignment;
    }
    EXPECT_EQ(Run().first, 1 + 3 + 7 + 10 + 3 + 2);
}

TEST_F(LayoutEngine, RefusesATrailingViewBeforeALeadingOneAndAnEmptySpacing)
{
    View& row = Add(nullptr, Container(A::placement_row, 0));
    AddLeaf(row, 10, 10, Aligned(A::align_trailing));
    AddLeaf(row, 10, 10);
    EXPECT_THROW(Run(), std::logic_error);
    // The order is refused before anything is placed.
    EXPECT_EQ(row.timesPlaced, 0);

    // The misplaced leaves are still there, so the other error type shows that the spacing is
    // looked at before their order.
    row.position->geometry.spacing.clear();
    EXPECT_THROW(Run(), qelcore::config::Error);
}

TEST_F(LayoutEngine, LinesUpBaselinesThroughNestedContainers)
{
    View& row = Add(nullptr, Container(A::placement_row, 0));
    View& labels = Add(&row, Container(A::placement_column, 2));
    View& fields = Add(&row, Container(A::placement_column, 2));
    const View& label1 = AddText(labels, 12, 10);
    // This label sits one container deeper than its field, so its baseline has to pass through a
    // row and a column to be matched.
    const View& label2 = AddText(Add(&labels, Container(A::placement_row, 0)), 12, 10);
    const View& field1 = AddText(fields, 22, 15);
    const View& field2 = AddText(fields, 22, 15);
    View& centred = AddLeaf(row, 10, 10, Aligned(A::align_leading, A::align_center));
    // A centred view stays out of the baseline alignment: its guide at 40 moves nothing, and it
    // lands at (46 - 10) / 2 = 18.
    centred.extents.vertical().guides = {40};

    // Flat evaluation gives positions relative to the root, which makes views in different
    // containers comparable. The fields need 22 + 2 + 22 = 46 in height and have baselines at 15
    // and 24 + 15 = 39; the labels, with baselines at 10, move down to 5 and 29 to meet them.
    EXPECT_EQ(Run(0, 0, layout_engine_t::evaluate_flat), Span(30, 46));
    EXPECT_EQ(label1.Y().first, 5);
    EXPECT_EQ(field1.Y().first, 0);
    EXPECT_EQ(label2.Y().first, 29);
    EXPECT_EQ(field2.Y().first, 24);
    EXPECT_EQ(centred.Y().first, 18);
    EXPECT_EQ(labels.placement.vertical().guides, (guide_set_t{15, 39}));
}

TEST_F(LayoutEngine, LinesUpTrailingGuides)
{
    View& column = Add(nullptr, Container(A::placement_column, 0));
    A attributes = Container(A::placement_row, 0, Aligned(A::align_trailing));
    attributes.horizontal().margin.trailing = 5;
    View& row = Add(&column, attributes);
    const View& first = AddLeaf(row, 10, 10);
    View& second = AddLeaf(row, 10, 10, Aligned(A::align_trailing));
    second.extents.horizontal().guides = {7};
    EXPECT_EQ(Run().first, 25);
    EXPECT_EQ(second.X(), Span(10, 10));
    // The guide of the second leaf, 10 + 7, is passed on as a guide of the row.
    EXPECT_EQ(row.placement.horizontal().guides, guide_set_t{17});

    View& below = AddLeaf(column, 20, 10, Aligned(A::align_trailing));
    below.extents.horizontal().guides = {2};
    // Guides that line up need the largest room on each side: 17 before the guide in the row, and
    // 18 behind it in the lower leaf, which makes 35 although neither child is wider than 25.
    EXPECT_EQ(Run(0, 0, layout_engine_t::evaluate_flat).first, 35);
    EXPECT_EQ(first.X().first, 0);
    EXPECT_EQ(second.X().first + 7, below.X().first + 2);
}

TEST_F(LayoutEngine, BalancesGuides)
{
    A attributes = Container(A::placement_row, 0, Aligned(A::align_leading));
    // Balancing sets all guides the same distance apart, using the largest distance needed. The
    // widths ask for 10, 15 and 5, so the step is 15 and the row ends at 45 + 5 = 50.
    attributes.horizontal().balance = true;
    View& row = Add(nullptr, attributes);
    for (const std::int32_t width : {10, 15, 5, 5})
        AddLeaf(row, width, 10).extents.horizontal().guides = {0};
    EXPECT_EQ(Run().first, 50);
    EXPECT_EQ(row.placement.horizontal().guides, (guide_set_t{0, 15, 30, 45}));
    EXPECT_EQ(mViews.back().X().first, 45);
}

TEST_F(LayoutEngine, SkipsInvisibleViewsAndHonoursInsertFirst)
{
    View& row = Add(nullptr, Container(A::placement_row, 5));
    View& box = Add(&row, Container(A::placement_row, 0));
    const View& inside = AddLeaf(box, 20, 10);
    const View& last = AddLeaf(row, 10, 10);
    View& first = Add(&row, {}, /*isContainer=*/false, /*first=*/true);
    first.extents.horizontal().length = 7;

    mEngine.set_visible(box.position, false);
    // Neither the hidden box nor a gap for it is counted: 7 + 5 + 10. Showing it again adds 20 and
    // another gap, which gives 47.
    EXPECT_EQ(Run().first, 22);
    EXPECT_EQ(inside.timesPlaced, 0);
    EXPECT_EQ(last.X().first, 12);

    mEngine.set_visible(box.position, true);
    EXPECT_EQ(Run().first, 47);
    EXPECT_EQ(inside.X().first, 0);

    // Without a geometry of its own the box no longer offsets its children, so the leaf is
    // reported at 7 + 5 = 12 in the row and not at 0 in the box.
    box.position->geometry.create = false;
    Run();
    EXPECT_EQ(inside.X().first, 12);
}

TEST_F(LayoutEngine, ContainersCoverTheOutsetsOfTheirChildren)
{
    A attributes = Container(A::placement_row, 0);
    attributes.set_margin(1);
    View& row = Add(nullptr, attributes);
    View& first = AddLeaf(row, 10, 10);
    View& last = AddLeaf(row, 10, 6);
    first.extents.horizontal().outset = {3, 9};
    last.extents.horizontal().outset = {9, 4};
    last.extents.vertical().outset = {2, 7};
    // Outsets do not add to the size. The first leaf starts at 1 and reaches 3 further left, which
    // is 2 beyond the row; the last ends at 21 and reaches to 25, which is 3 beyond the width of
    // 22. Outsets that end inside the row, such as the 9 between the leaves, do not count.
    EXPECT_EQ(Run(), Span(22, 12));
    EXPECT_EQ(row.placement.horizontal().outset, (sides_t{2, 3}));
    EXPECT_EQ(row.placement.vertical().outset, (sides_t{1, 2}));
    EXPECT_EQ(last.placement.vertical().outset, (sides_t{2, 7}));
}

TEST_F(LayoutEngine, AsksTwoPassViewsForTheirHeightAtEveryWidth)
{
    struct Paragraph {
        void measure(extents_t& extents) { extents.horizontal().length = 10; }
        void measure_vertical(extents_t& extents, const place_data_t& placement)
        {
            // The width is already settled in this pass, so the value written here must have no
            // effect, now or in a later evaluation.
            extents.horizontal().length = 999;
            extents.vertical().length = 600 / placement.horizontal().length;
        }
        void place(const place_data_t&) {}
    };
    View& column = Add(nullptr, Container(A::placement_column, 0));
    poly<placeable> paragraph{Paragraph()};
    mEngine.add_view(column.position, Aligned(A::align_fill_leading), false, &paragraph, false);
    EXPECT_EQ(Run(), Span(10, 60));
    // Evaluating again at another width asks for the height anew: 600 / 100 is 6. Without a width
    // the paragraph returns to 10 by 60, which shows that nothing of the wide run remains.
    EXPECT_EQ(mEngine.evaluate(0, 100, 0), Span(100, 6));
    EXPECT_EQ(mEngine.evaluate(0, 0, 0), Span(10, 60));
}

// The checked build traps on a signed overflow or a bad index.
TEST_F(LayoutEngine, SurvivesExtremeNumbers)
{
    std::mt19937 random(1);
    const auto number = [&] { return std::array{INT_MIN, -7, 0, 13, INT_MAX}[random() % 5]; };
    const auto alignment = [&] {
        // Trailing alignments are left out, because a trailing view ahead of a leading one makes a
        // row throw.
        return std::array{A::align_leading, A::align_center, A::align_proportional,
                          A::align_fill_leading}[random() % 4];
    };
    Add(nullptr, Container(A::placement_row, 0));
    for (int i = 0; i < 60; ++i) {
        A attributes = Container(A::placement_t(random() % 4), number(), Aligned(alignment(), alignment()));
        attributes.set_margin(number());
        attributes.indent = number();
        attributes.horizontal().balance = true;
        // The parent is picked from the views that already exist, before Add appends the new one.
        // All of them are containers, so the tree grows to any depth and shape.
        for (auto& slice : Add(&mViews[random() % mViews.size()], attributes).extents.slices)
            slice = {number(), {number(), number()}, {number(), number()}, {}, {number(), number()}};
        Run(number(), number(), i % 2);
    }
    // One placement of the root for each round shows that every run got through to the end.
    EXPECT_EQ(mViews.front().timesPlaced, 60);
}

TEST(Poly, CopiesAndReplacesSmallAndLargeValues)
{
    View large;
    large.extents.horizontal().length = 1;
    View pointee;
    pointee.extents.horizontal().length = 2;
    const auto widthOf = [](poly<placeable>& view) {
        // Starts from fresh extents, as View::measure expects.
        extents_t extents;
        view->measure(extents);
        return extents.horizontal().length;
    };

    poly<placeable> a(large);
    poly<placeable> b = a;
    // The cast must name the type held inside. Changing the copy leaves the value in a alone, so
    // copying a poly copies the view as well.
    static_cast<View*>(b->value_address())->extents.horizontal().length = 3;
    EXPECT_EQ(widthOf(a), 1);
    a = b;
    EXPECT_EQ(widthOf(a), 3);
    a = poly<placeable>(&pointee);
    EXPECT_EQ(widthOf(a), 2);
    // Holding a pointer makes the pointer type the identity, and the view it refers to is not
    // copied.
    EXPECT_EQ(a->type_identity(), typeid(View*));
    EXPECT_EQ(a->clone(nullptr), nullptr);
}

} // namespace
} // namespace tamix
