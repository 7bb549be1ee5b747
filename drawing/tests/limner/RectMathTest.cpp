/*
 * Checks how a rectangle is rounded to whole numbers and how points are bounded.
 */
#include <qelui/drawing/limner/RectMath.h>

#include <qelui/testing/Printers.h>

#include <gmock/gmock.h>

namespace qelui::limner {
namespace {

TEST(RectMathTest, RoundsEdges)
{
    constexpr long kMax = std::numeric_limits<long>::max();
    // Edges are rounded, not sizes: 0.5 and 1.5 become 0 and 2 outward, 1 and 1 inward. Nearest
    // sends halves up, -1.5 to -1. An unknown mode acts as Outward, NaN becomes 0, and a width
    // past the range stops at kMax.
    const struct {
        RectF rect;
        RectRounding rounding;
        Rect32 expected;
    } cases[] = {
        {{0.5f, 0.5f, 1, 1}, RectRounding::Outward, {0, 0, 2, 2}},
        {{0.5f, 0.5f, 1, 1}, RectRounding::Inward, {1, 1, 0, 0}},
        {{0.5f, 0.5f, 1, 1}, RectRounding::Nearest, {1, 1, 1, 1}},
        {{-1.5f, -0.5f, 1, 0.9f}, RectRounding::Nearest, {-1, 0, 1, 0}},
        {{0.5f, 0.5f, 1, 1}, RectRounding{7}, {0, 0, 2, 2}},
        {{-10, NAN, 1e30f, 1}, RectRounding::Outward, {-10, 0, kMax, 0}},
    };
    for (const auto& [rect, rounding, expected] : cases)
        EXPECT_EQ(RoundToIntegerRect(rect, rounding), expected) << rect;
}

TEST(RectMathTest, BoundsATurnedRectangle)
{
    RectF rect(0, 0, 10, 20);
    PointF corners[4];
    // Maps (x, y) to (-y, x), so the corner (10, 20) lands on (-20, 10).
    TransformRectBounds(MatrixF(0, 1, -1, 0, 0, 0), &rect, corners);
    EXPECT_EQ(rect, RectF(-20, 0, 20, 10));
    EXPECT_THAT(corners, ::testing::ElementsAre(PointF(0, 0), PointF(0, 10), PointF(-20, 10), PointF(-20, 0)));
    // A single point gives a rectangle without size at that point.
    EXPECT_EQ(*BoundingRectOfPoints(&rect, corners + 2, 1), RectF(-20, 10, 0, 0));
    EXPECT_EQ(*BoundingRectOfPoints(&rect, nullptr, 0), RectF());
}

} // namespace
} // namespace qelui::limner
