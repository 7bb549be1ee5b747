#include <qelui/core/geom/Matrix.h>

#include "Support.h"

#include <gtest/gtest.h>

namespace qelcore::geom {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectNear(const PointF& actual, const PointF& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

TEST(Math, RoundsHalvesUpwardsAndSaturates)
{
    const std::pair<double, long> cases[] = {
        {2.5, 3}, {-2.5, -2}, {-2.6, -3}, {0.49999997f, 0}, {1e300, LONG_MAX}, {-INFINITY, LONG_MIN}, {kNaN, 0}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(math::RoundToInt(value), rounded) << value;
    EXPECT_EQ(math::SaturatingCast<int>(2147483648.0f), INT_MAX);
    EXPECT_EQ(math::SaturatingCast<unsigned>(-1), 0u);
    EXPECT_EQ(math::SaturatingCast<std::uint8_t>(300.0), 255);
}

TEST(Math, FloorsAndCeilsUpToTheEndsOfTheRange)
{
    struct Case {
        double value;
        long floor, ceil;
    };
    const Case cases[] = {{2.5, 2, 3},
                          {-2.5, -3, -2},
                          {-0.0, 0, 0},
                          {-7, -7, -7},
                          {1e-300, 0, 1},
                          {-1e-300, -1, 0},
                          {2147483646.5, LONG_MAX - 1, LONG_MAX},
                          {2147483647.0, LONG_MAX, LONG_MAX},
                          {2147483647.5, LONG_MAX, LONG_MAX},
                          {2147483648.0, LONG_MAX, LONG_MAX},
                          {-2147483647.5, LONG_MIN, LONG_MIN + 1},
                          {-2147483648.0, LONG_MIN, LONG_MIN},
                          {-2147483648.5, LONG_MIN, LONG_MIN},
                          {-2147483649.5, LONG_MIN, LONG_MIN},
                          {1e300, LONG_MAX, LONG_MAX},
                          {-INFINITY, LONG_MIN, LONG_MIN},
                          {kNaN, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(math::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(math::CeilToInt(c.value), c.ceil) << c.value;
    }
    EXPECT_EQ(math::RoundToInt(2147483646.5), LONG_MAX);
    EXPECT_EQ(math::RoundToInt(-2147483648.5), LONG_MIN);
}

TEST(Math, ComparesRelativeToTheLargerMagnitude)
{
    EXPECT_TRUE(math::IsNearlyEqual(2.0f, 2, 0));
    EXPECT_FALSE(math::IsNearlyEqual(2.0f, 2.001f, 0));
    EXPECT_TRUE(math::IsNearlyEqual(-4.0f, -4.000002f, 1e-6f));
    EXPECT_FALSE(math::IsNearlyEqual(1.0f, kNaN, 1));
    EXPECT_EQ(math::TruncatedModulo(-370.0, 360), -10);
    EXPECT_EQ(math::TruncatedModulo(5.0, 0), 0);
}

TEST(Rect, IsHalfOpenAndIgnoresEmptyRectangles)
{
    const Rect32 rect(10, 10, 20, 20), empty(0, 0, 100, -1);
    EXPECT_TRUE(rect.Contains({10, 29}));
    EXPECT_FALSE(rect.Contains({30, 10}));
    EXPECT_FALSE(rect.Intersects({30, 10, 5, 5}));
    EXPECT_EQ(rect.Intersection({25, 0, 50, 15}), Rect32(25, 10, 5, 5));
    EXPECT_EQ(rect.Intersection(empty), Rect32());
    EXPECT_EQ(rect.Union({0, 40, 5, 5}), Rect32(0, 10, 30, 35));
    EXPECT_EQ(rect.Union(empty), rect);
    EXPECT_EQ(empty.Union(rect), rect);
    EXPECT_EQ(rect.Deflated(1, 2, 3, 4), Rect32(11, 12, 16, 14));
}

TEST(Rect, SurvivesHugeAndInvalidNumbers)
{
    const Rect32 huge(RectF(5, kNaN, 1e30f, 1e30f));
    EXPECT_EQ(huge.Right(), LONG_MAX);
    EXPECT_EQ(huge.Intersection({0, 0, 10, 10}), Rect32(5, 0, 5, 10));
    EXPECT_TRUE(RectF(0, 0, kNaN, 1).IsEmpty());
}

TEST(ScaleMatrix, ComposesFromLeftToRightAndInverts)
{
    const ScaleMatrixF matrix = ScaleMatrixF::Scaling(2, -4) * ScaleMatrixF::Translation(10, 20);
    EXPECT_EQ(matrix.Map(PointF(1, 1)), PointF(12, 16));
    EXPECT_EQ(matrix.Map(RectF(0, 0, 1, 1)), RectF(10, 16, 2, 4));
    EXPECT_TRUE((matrix * matrix.Inverse()).IsIdentity());

    ScaleMatrixF flat{6, 6, 0, 2};
    EXPECT_EQ(test::RaisedKey([&] { flat.Invert(); }), kNonInvertableMatrixKey);
    EXPECT_FALSE(flat.Invert(/*raiseOnFailure=*/false));
    EXPECT_EQ(flat, (ScaleMatrixF{0, -3, 0, 0.5f}));
}

TEST(Matrix, IsATranslationOnlyWhereItNeitherScalesNorTurnsNorShears)
{
    const struct {
        MatrixF matrix;
        bool translation;
    } cases[] = {
        {MatrixF(), true},
        {MatrixF::Translation(-3.5f, 1e6f), true},
        {MatrixF::Scaling(1, -1), false},
        {MatrixF::Scaling(2, 1) * MatrixF::Translation(4, 0), false},
        {MatrixF(1, 0.25f, 0, 1, 0, 0), false},
        {MatrixF(1, 0, -0.25f, 1, 0, 0), false},
        {MatrixF::Rotation(90), false},
    };
    for (const auto& [matrix, translation] : cases)
        EXPECT_EQ(matrix.IsTranslation(), translation)
            << matrix.m11 << " " << matrix.m12 << " " << matrix.m21 << " " << matrix.m22;
}

TEST(Matrix, RotatesClockwiseAndScalesAboutAPoint)
{
    MatrixF matrix;
    RotateAboutPoint(matrix, 720, PointF(7, 5));
    EXPECT_TRUE(matrix.IsIdentity());
    RotateAboutPoint(matrix, 450, PointF(7, 5));
    ExpectNear(matrix.Map(PointF(8, 5)), {7, 6});
    ScaleMatrixAboutPoint(matrix, 2, 3, PointF(7, 5));
    ExpectNear(matrix.Map(PointF(8, 5)), {7, 8});
    ASSERT_TRUE(matrix.Invert());
    ExpectNear(matrix.Map(PointF(7, 8)), {8, 5});
    EXPECT_FALSE(MatrixF::Scaling(0, 1).Invert());
}

} // namespace
} // namespace qelcore::geom
