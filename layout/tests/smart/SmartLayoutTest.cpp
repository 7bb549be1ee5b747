/*
 * Tests layouts that wrap or join other layouts, from single placements up to the builder and the
 * grid. Each composite adds up its initial size from its parts and, on SetLocation, splits the
 * rectangle and passes the pieces inward until they reach a Box, which records its frame. The
 * tests therefore set a location on the outermost layout and read the boxes, often placing the
 * same boxes several times.
 */
#include <qelui/layout/smart/AlignCentered.h>
#include <qelui/layout/smart/GridLayout.h>
#include <qelui/layout/smart/LayoutJoiner.h>
#include <qelui/layout/smart/LayoutNotifier.h>
#include <qelui/layout/smart/ParentChildLayoutJoiner.h>
#include <qelui/layout/smart/SmartLayoutBuilder.h>
#include <qelui/layout/smart/Spacers.h>

#include <gtest/gtest.h>

namespace qelui::layout {
namespace {

using Builder = SmartLayoutBuilder;

struct Box : SmartLayout {
    using SmartLayout::mInitialSize;
    using SmartLayout::SmartLayout;

    void SetLocation(const RectF& location) override { frame = location; }

    // Starts with a rectangle that no test expects, so a box that was not placed differs from one
    // given an empty area.
    RectF frame{-1, -1, -1, -1};
};

boost::intrusive_ptr<Box> MakeBox(float width, float height)
{
    return MakeRef<Box>(PointF(width, height));
}

RectF Transposed(const RectF& rect)
{
    // Swaps the axes, and applied twice gives the rectangle back. This lets one table of cases
    // serve for rows and columns.
    return {rect.y, rect.x, rect.height, rect.width};
}

TEST(LayoutPlacement, SplitsALocationBetweenOwnAreaAndDecoratedObject)
{
    const auto pass = ExtraSpace_Pass::GetSharedPtr();
    const auto keep = ExtraSpace_Keep::GetSharedPtr();
    // The own area wants 10 and the decorated object 30. With room for 100, pass hands the 60
    // spare units to the decorated object and keep adds them to the own area. If room is short,
    // the own area is served first: 25 leaves 15 for the decorated object, and 9 leaves it an
    // empty rectangle.
    const struct {
        bool leading;
        ExtraSpaceAlgorithmPtr extraSpace;
        float room;
        RectF own, decorated;
    } cases[] = {
        {true, pass, 100, {5, 1, 10, 20}, {15, 1, 90, 20}},  {true, keep, 100, {5, 1, 70, 20}, {75, 1, 30, 20}},
        {false, pass, 100, {95, 1, 10, 20}, {5, 1, 90, 20}}, {false, keep, 100, {35, 1, 70, 20}, {5, 1, 30, 20}},
        {true, keep, 25, {5, 1, 10, 20}, {15, 1, 15, 20}},   {false, keep, 25, {20, 1, 10, 20}, {5, 1, 15, 20}},
        {true, pass, 9, {5, 1, 9, 20}, {0, 0, 0, 0}},
    };
    for (const auto& test : cases) {
        const RectF location(5, 1, test.room, 20);
        RectF own, decorated;
        const auto row =
            test.leading ? LayoutPlacement_LeftOfDO::GetSharedPtr() : LayoutPlacement_RightOfDO::GetSharedPtr();
        row->GetRects(location, {10, 5}, {30, 8}, own, decorated, test.extraSpace);
        EXPECT_EQ(std::pair(own, decorated), std::pair(test.own, test.decorated));
        // Sizes add up along the axis of placement, and the larger one counts across it.
        EXPECT_EQ(row->GetCombinedSize({10, 5}, {30, 8}), PointF(40, 8));

        const auto column =
            test.leading ? LayoutPlacement_AboveDO::GetSharedPtr() : LayoutPlacement_BelowDO::GetSharedPtr();
        column->GetRects(Transposed(location), {5, 10}, {8, 30}, own, decorated, test.extraSpace);
        EXPECT_EQ(std::pair(Transposed(own), Transposed(decorated)), std::pair(test.own, test.decorated));
        EXPECT_EQ(column->GetCombinedSize({10, 5}, {30, 8}), PointF(30, 13));
    }
}

TEST(LayoutDecorator, SpacesAndCentres)
{
    const auto box = MakeBox(30.5f, 8);
    // The flag of a spacer decides who gets the spare room: false stretches the box, true
    // stretches the spacer. A NAN spacer counts as zero. Centring rounds the width of 30.5 up to
    // 31 and the start of 34.5 down to 34. A content of 23 in a height of 20 is not centred but
    // given all of it, so 5 remain below the spacer of 15.
    const struct {
        SmartLayoutPtr layout;
        PointF size;
        RectF frame;
    } cases[] = {
        {MakeRef<SpacerOnTheLeft>(box, 10, false), {40.5f, 8}, {10, 0, 90, 20}},
        {MakeRef<SpacerOnTheRight>(box, 10, true), {40.5f, 8}, {0, 0, 30.5f, 20}},
        {MakeRef<SpacerOnTheTop>(box, 0, true), {30.5f, 8}, {0, 12, 100, 8}},
        {MakeRef<SpacerOnTheBottom>(box, 3, false), {30.5f, 11}, {0, 0, 100, 17}},
        {MakeRef<SpacerOnTheLeft>(box, NAN, false), {30.5f, 8}, {0, 0, 100, 20}},
        {MakeRef<SpacerOnAllSides>(box, 5), {40.5f, 18}, {5, 5, 90, 10}},
        {MakeRef<AlignHorizontallyCentered>(box), {30.5f, 8}, {34, 0, 31, 20}},
        {MakeRef<AlignVerticallyCentered>(box), {30.5f, 8}, {0, 6, 100, 8}},
        {MakeRef<AlignVerticallyCentered>(MakeRef<SpacerOnTheTop>(box, 15, false)), {30.5f, 23}, {0, 15, 100, 5}},
        {MakeRef<LayoutNotifier>(LayoutNotifier::NotifyFunction(), box), {30.5f, 8}, {0, 0, 100, 20}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.layout->GetInitialSize(), test.size);
        test.layout->SetLocation({0, 0, 100, 20});
        EXPECT_EQ(box->frame, test.frame);
    }
}

TEST(LayoutDecorator, NeverDecoratesNullAndTakesAnotherInBetween)
{
    const auto outer = MakeRef<LayoutDecorator>(PointF(9, 9), nullptr);
    // Null is replaced by the shared empty layout, so the decorated object can be used without a
    // check.
    EXPECT_EQ(outer->GetDecoratedObject(), EmptyLayout::GetSharedPtr());
    outer->SetDecoratedObject(MakeBox(30, 8));
    // The spacer goes between outer and its box and takes over that box in place of its own 1 by 1
    // one, which gives 30 + 10 by 8.
    outer->InsertLayoutDecorator(MakeRef<SpacerOnTheLeft>(MakeBox(1, 1), 10, false));
    EXPECT_EQ(outer->GetInitialSize(), PointF(40, 8));
}

TEST(LayoutJoiner, FollowsTheJoinedSizeAndSurvivesItsRelease)
{
    const auto joined = MakeBox(10, 5);
    // Declared ahead of its value because the callback refers to it.
    SmartLayoutPtr root;
    root = MakeRef<LayoutJoiner>(joined, MakeRef<LayoutNotifier>([&](const RectF&) { root.reset(); }, MakeBox(30, 8)),
                                 LayoutPlacement_RightOfDO::GetSharedPtr(), ExtraSpace_Pass::GetSharedPtr());
    // Changed after the joiner was built, so the expected 20 + 30 by 9 shows that the size is read
    // when it is asked for.
    joined->mInitialSize = {20, 9};
    EXPECT_EQ(root->GetInitialSize(), PointF(50, 9));
    // The callback drops the last reference to the joiner in the middle of this call. The joiner
    // has to stay alive until the call is done, and joined must still receive its 20 units at the
    // right end.
    root->SetLocation({0, 0, 100, 20});
    EXPECT_EQ(joined->frame, RectF(80, 0, 20, 20));
}

TEST(ParentChildLayoutJoiner, PlacesTheChildInTheParentsCoordinates)
{
    const auto parent = MakeBox(10, 50);
    const auto child = MakeBox(30, 8);
    ParentChildLayoutJoiner joiner(parent, child);
    // The two overlap, so the larger width and the larger height count: 30 from the child and 50
    // from the parent.
    EXPECT_EQ(joiner.GetInitialSize(), PointF(30, 50));
    joiner.SetLocation({100, 50, 200, 80});
    EXPECT_EQ(parent->frame, RectF(100, 50, 200, 80));
    // The child gets the full size of the parent but starts at zero, as its position is relative
    // to the parent.
    EXPECT_EQ(child->frame, RectF(0, 0, 200, 80));
}

TEST(SharedExtraSpace, PassesWithoutSharersAndAlongTheOtherAxis)
{
    SharedExtraSpace_Horizontal shared;
    RectF own(0, 0, 10, 10);
    RectF decorated(40, 40, 10, 10);
    // Nobody shares yet, so the gap of 30 between the areas goes to the decorated one, which now
    // starts at 10 and is 40 wide.
    shared.AdjustRectsHorizontally(own, decorated);
    shared.AddRef();
    // The horizontal variant does not share height, so even after AddRef the vertical gap is
    // passed on in the same way.
    shared.AdjustRectsVertically(own, decorated);
    EXPECT_EQ(own, RectF(0, 0, 10, 10));
    EXPECT_EQ(decorated, RectF(10, 10, 40, 40));
}

TEST(SmartLayoutBuilder, SharesWholeUnitsOnEverySide)
{
    const struct {
        void (Builder::*add)(SmartLayoutPtr, bool, Builder::LayoutSpacing);
        Axis axis;
        // Spare room is 40 - 30 = 10, split into whole units as 4, 3 and 3, with the extra unit
        // going to the box added first. Adding on the left or top puts later boxes ahead of
        // earlier ones, so the first one then starts at 26.
        std::array<float, 3> starts;
    } cases[] = {{&Builder::AddLayout_Left, Axis::Horizontal, {26, 13, 0}},
                 {&Builder::AddLayout_Right, Axis::Horizontal, {0, 14, 27}},
                 {&Builder::AddLayout_Top, Axis::Vertical, {26, 13, 0}},
                 {&Builder::AddLayout_Bottom, Axis::Vertical, {0, 14, 27}}};
    for (const auto& test : cases) {
        Builder builder;
        const std::array boxes{MakeBox(10, 10), MakeBox(10, 10), MakeBox(10, 10)};
        for (const auto& box : boxes)
            (builder.*test.add)(box, /*shareExtraSpace=*/true, Builder::LayoutSpacing(7));
        const auto layout = builder.GetLayout();
        EXPECT_EQ(builder.GetLayout(), layout);

        // The layout is placed in a tighter, fractional room first, so shares left over from that
        // pass would show up in the second result.
        for (const float room : {30.5f, 40.0f})
            layout->SetLocation({0, 0, room, room});
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(Start(boxes[i]->frame, test.axis), test.starts[i]);
            EXPECT_EQ(boxes[i]->frame.Size(), MakePoint(test.axis, i == 0 ? 14 : 13, 40));
        }
    }
}

TEST(SmartLayoutBuilder, BuildsAFormThatFollowsItsSize)
{
    const auto label = MakeBox(40, 10);
    const auto first = MakeBox(50, 20);
    const auto second = MakeBox(50, 20);
    const auto help = MakeBox(20, 10);
    const auto button = MakeBox(60, 24);

    Builder builder;
    // Each call places something beside all that was added before, so the order of calls is the
    // structure of the form: the row is built first, the button goes below the whole row, and the
    // outer spacer surrounds everything.
    builder.AddLayout_Right(label, false, Builder::LayoutSpacing_Center);
    builder.AddLayout_Right(first, true, Builder::LayoutSpacing_Fill);
    builder.AddSpacer_Right(6, false);
    builder.AddLayout_Right(second, true, Builder::LayoutSpacing_Fill);
    builder.AddLayout_Right(help, false, Builder::LayoutSpacing_TopOrLeft);
    builder.AddSpacer_Bottom(8, true);
    builder.AddLayout_Bottom(button, false, Builder::LayoutSpacing_BottomOrRight);
    builder.AddSpacer_AllSides(10);
    const auto form = builder.GetLayout();
    // The width is 40 + 50 + 6 + 50 + 20 and the height 20 + 8 + 24, each with 10 added on both
    // sides.
    EXPECT_EQ(form->GetInitialSize(), PointF(186, 72));

    // The 100 spare units in width are split between the two sharing fields, which grow from 50 to
    // 100. In height the spacer above the button takes all 28, so the button ends at the lower
    // margin of 90.
    form->SetLocation({0, 0, 286, 100});
    EXPECT_EQ(label->frame, RectF(10, 15, 40, 10));
    EXPECT_EQ(first->frame, RectF(50, 10, 100, 20));
    EXPECT_EQ(second->frame, RectF(156, 10, 100, 20));
    EXPECT_EQ(help->frame, RectF(256, 10, 20, 10));
    EXPECT_EQ(button->frame, RectF(216, 66, 60, 24));

    // The builder can go on after GetLayout. Centred, the form keeps its 186 by 72 and moves by 50
    // and 14, so the first field starts at 50 + 10 + 40 = 100 and is 50 wide again.
    builder.HorizontallyCenter();
    builder.VerticallyCenter();
    builder.GetLayout()->SetLocation({0, 0, 286, 100});
    EXPECT_EQ(first->frame, RectF(100, 24, 50, 20));
}

TEST(GridLayout, SizesRowsAndColumnsByTheirLargestCell)
{
    const std::array cells{MakeBox(10.2f, 5), MakeBox(20, 7.5f), MakeBox(12, 3), MakeBox(8, 9)};
    GridLayout grid(2, 2, 4, 6);
    for (unsigned i = 0; i < cells.size(); ++i)
        grid.SetCellLayout(i / 2, i % 2, cells[i]);
    // A column outside the grid is ignored, as the size below shows.
    grid.SetCellLayout(0, 2, MakeBox(99, 99));
    // Columns are 12 and 20 wide with 6 between them. The row heights count as 8, rounded up from
    // 7.5, and 9, with 4 between them.
    EXPECT_EQ(grid.GetInitialSize(), PointF(38, 21));

    const auto framesIn = [&](float width) {
        grid.SetLocation({0, 0, width, 21});
        return std::vector{cells[0]->frame, cells[1]->frame, cells[2]->frame, cells[3]->frame};
    };
    // Cells in the first row are 7 high, although the second row starts at 8 + 4 = 12.
    EXPECT_EQ(framesIn(38), (std::vector<RectF>{{0, 0, 12, 7}, {18, 0, 20, 7}, {0, 12, 12, 9}, {18, 12, 20, 9}}));
    EXPECT_EQ(framesIn(100), framesIn(38));
    // One unit less than needed gives the second column empty rectangles and leaves the first at
    // its full width.
    EXPECT_EQ(framesIn(37), (std::vector<RectF>{{0, 0, 12, 7}, {}, {0, 12, 12, 9}, {}}));

    grid.SetCellLayout(0, 0, nullptr);
    grid.SetCellLayout(0, 1, nullptr);
    // The emptied row has no height left but still costs its gap: 0 + 4 + 9 is 13. The columns
    // shrink to 12 and 8.
    EXPECT_EQ(grid.GetInitialSize(), PointF(26, 13));

    // A grid made with zero rows and columns still has one cell.
    GridLayout single(0, 0, 4, 6);
    single.SetCellLayout(0, 0, cells[2]);
    EXPECT_EQ(single.GetInitialSize(), PointF(12, 3));
}

} // namespace
} // namespace qelui::layout
