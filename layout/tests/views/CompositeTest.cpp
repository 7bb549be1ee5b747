#include <qelui/layout/views/UI_Composite.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A view of a fixed size, with a baseline if it has one.
struct Box : UI_SubView {
    Box(std::int32_t width, std::int32_t height, std::int32_t baseline = 0)
        : width(width), height(height), baseline(baseline)
    {}
    void measure(tamix::extents_t& extents) override
    {
        extents.horizontal().length = width;
        extents.vertical().length = height;
        if (baseline != 0)
            extents.vertical().guides.push_back(baseline);
    }
    std::int32_t width, height, baseline;
};

tamix::layout_attributes_t Aligned(tamix::layout_attributes_t::alignment_t horizontal)
{
    tamix::layout_attributes_t attributes;
    attributes.horizontal().alignment = horizontal;
    attributes.vertical().alignment = tamix::layout_attributes_t::align_leading;
    return attributes;
}

tamix::place_data_t Placement(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    tamix::place_data_t placement;
    placement.horizontal() = {width, x};
    placement.vertical() = {height, y};
    return placement;
}

RectF FrameOf(const UI_NodePtr& node)
{
    return node->UI_GetLocalRectF(/*inParent=*/true);
}

using Composite = testing::UITest;

TEST_F(Composite, AnEmptyCompositeNeedsNothingAndTakesItsPlace)
{
    const auto composite = MakeRef<UI_Composite>();
    tamix::extents_t extents;
    composite->measure(extents);
    for (const auto& slice : extents.slices) {
        EXPECT_EQ(slice.length, 0);
        EXPECT_EQ(slice.outset, tamix::sides_t());
        EXPECT_THAT(slice.guides, IsEmpty());
    }
    tamix::place_data_t placement = Placement(5, 6, 70, 30);
    placement.horizontal().outset = {4, 4};
    composite->place(placement);
    EXPECT_EQ(FrameOf(composite), RectF(5, 6, 70, 30));
}

TEST_F(Composite, ViewsStandInARowWithBaselinesLinedUp)
{
    const auto composite = MakeRef<UI_Composite>();
    const auto label = MakeRef<Box>(40, 14, 11);
    const auto field = MakeRef<Box>(60, 22, 15);
    const auto other = MakeRef<Box>(60, 22, 15);
    const auto button = MakeRef<Box>(50, 24);
    composite->add_view(label, Aligned(tamix::layout_attributes_t::align_leading));
    composite->add_view(field, Aligned(tamix::layout_attributes_t::align_fill_leading));
    composite->add_view(other, Aligned(tamix::layout_attributes_t::align_fill_leading));
    const auto hidden = composite->add_view(button, Aligned(tamix::layout_attributes_t::align_leading));
    EXPECT_EQ(composite->ChildSize(), 4u);

    tamix::extents_t extents;
    composite->measure(extents);
    EXPECT_EQ(extents.horizontal().length, 40 + 3 + 60 + 3 + 60 + 3 + 50);
    EXPECT_THAT(extents.vertical().guides, ElementsAre(15));

    for (const std::int32_t width : {219, 319}) {
        composite->place(Placement(0, 0, width, 40));
        EXPECT_EQ(FrameOf(label).x, 0);
        EXPECT_EQ(FrameOf(label).y + 11, FrameOf(field).y + 15) << "baselines line up";
        EXPECT_EQ(FrameOf(field).x, 43);
        EXPECT_EQ(FrameOf(other).width, FrameOf(field).width) << "the extra room is shared";
        EXPECT_EQ(FrameOf(button).Right(), width);
    }
    EXPECT_EQ(FrameOf(field).width, 110);
    EXPECT_TRUE(label->UI_IsShown());

    composite->set_visible(hidden, false);
    composite->measure(extents);
    composite->place(Placement(0, 0, 319, 40));
    EXPECT_EQ(FrameOf(other).Right(), 319) << "an invisible view takes no room";
}

TEST_F(Composite, ATwoPassViewGetsItsHeightForItsWidth)
{
    /// Wraps: 2000 units of area at whatever width it gets.
    struct Wrapping : Box {
        Wrapping() : Box(100, 10) {}
        void measure_vertical(tamix::extents_t& extents, const tamix::place_data_t& placement) override
        {
            extents.vertical().length = 2000 / std::max(placement.horizontal().length, 1);
        }
    };
    for (const bool twoPass : {false, true}) {
        const auto composite = MakeRef<UI_Composite>();
        composite->add_view(MakeRef<Wrapping>(), Aligned(tamix::layout_attributes_t::align_leading), twoPass);
        tamix::extents_t extents;
        composite->measure(extents);
        EXPECT_EQ(extents.vertical().length, twoPass ? 20 : 10);
    }
}

} // namespace
} // namespace qelui::ui
