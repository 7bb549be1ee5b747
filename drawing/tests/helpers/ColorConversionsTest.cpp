/*
 * Checks conversions between float colors and Windows color values in both directions.
 */
#include <qelui/drawing/helpers/ColorConversions.h>

#include <gtest/gtest.h>

namespace qelui::utility {
namespace {

TEST(ColorConversionsTest, RoundsHalvesUpAndKeepsTheLowBits)
{
    EXPECT_EQ(QELtoWIN(limner::ColorRGBA(1, 0.5f, 0)), 0x0080FFu);
    // 2 scales to 510 (0x1FE), whose low byte is 0xFE.
    EXPECT_EQ(QELtoWIN(limner::ColorRGBA(2, NAN, 0)), 0x0000FEu);
    EXPECT_EQ(QELtoWIN(WINtoQEL(RGB(1, 127, 254))), RGB(1, 127, 254));
}

} // namespace
} // namespace qelui::utility
