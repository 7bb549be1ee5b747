/*
 * Checks the conversion between RGB and hue, saturation and brightness, there and back, in float
 * and in double. The channels are quarters and halves, which binary fractions hold exactly, so
 * results are compared without a tolerance.
 */
#include <qelui/drawing/limner/ColorRGBA.h>

#include <qelui/testing/Printers.h>

#include <gtest/gtest.h>

namespace qelui::limner {
namespace {

template <typename T>
class HSBTest : public ::testing::Test {};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(HSBTest, Precisions);

TYPED_TEST(HSBTest, ConvertsBothWaysInEverySector)
{
    // Hue moves 60 degrees per sector: green at 120 less 60 * 0.75 for its red gives 75. Black has
    // no brightness to divide by and still gets saturation 0.
    const struct {
        ColorRGBA color;
        TypeParam hue, saturation, brightness;
    } cases[] = {
        {{1, 0, 0}, 0, 1, 1},       {{1, 0.25f, 0}, 15, 1, 1},
        {{0.75f, 1, 0}, 75, 1, 1},  {{0, 1, 0.25f}, 135, 1, 1},
        {{0, 0.75f, 1}, 195, 1, 1}, {{0.25f, 0, 1}, 255, 1, 1},
        {{1, 0, 0.75f}, 315, 1, 1}, {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5},
        {{0, 0, 0, 0.5f}, 0, 0, 0}, {{0.25f, 0.5f, 0.25f}, 120, 0.5, 0.5},
    };
    for (const auto& expected : cases) {
        TypeParam hue, saturation, brightness;
        RGBtoHSB(expected.color, hue, saturation, brightness);
        EXPECT_EQ(std::tie(hue, saturation, brightness),
                  std::tie(expected.hue, expected.saturation, expected.brightness));
        EXPECT_EQ(HSBtoRGB(hue, saturation, brightness, expected.color.alpha), expected.color);

        // A grey has no hue: it reads as 0 above and as the marker here.
        RGBtoHSB(expected.color, hue, saturation, brightness, /*markUndefinedHue=*/true);
        EXPECT_EQ(hue, saturation == 0 ? kUndefinedHue : expected.hue);
    }
}

TYPED_TEST(HSBTest, WrapsAnyHue)
{
    using Limits = std::numeric_limits<TypeParam>;
    // Adding 360 to the tiny negative hue rounds to 360 itself, which must not land past the last
    // sector. Infinity and NaN have no remainder and read as red.
    for (const TypeParam hue :
         {TypeParam(360), TypeParam(-360), -Limits::min(), Limits::infinity(), Limits::quiet_NaN()})
        EXPECT_EQ(HSBtoRGB<TypeParam>(hue, 1, 1), ColorRGBA(1, 0, 0)) << hue;
    EXPECT_EQ(HSBtoRGB<TypeParam>(-60, 1, 1), ColorRGBA(1, 0, 1));
}

} // namespace
} // namespace qelui::limner
