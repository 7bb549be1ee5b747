/*
 * Tests a piecewise linear scale that maps a slider's travel, 0 to 1, to model values and back
 * through added points of percent and value. Points may come in any order, but must keep the
 * values running in one direction.
 */
#include <qelui/controls/sliders/UI_SegmentSupport.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace qelui::controls {
namespace {

/// A scale from 0 to 100.
class Scale : public UI_SegmentSupport<double> {
public:
    std::pair<double, double> GetExtent() const override { return {0, 100}; }
    using UI_SegmentSupport::ModelValueToSliderValue;
    using UI_SegmentSupport::RemoveAllSegments;
    using UI_SegmentSupport::SliderValueToModelValue;
};

TEST(SegmentSupport, MapsPieceByPieceBothWays)
{
    Scale scale;
    scale.AddSliderSegment({1, 100});
    scale.AddSliderSegment({0, 0});
    scale.AddSliderSegment({0.5, 10});
    ASSERT_TRUE(scale.AreSegmentsInForce());
    // 0.75 is halfway between the points at 0.5 and 1, so it gives 10 + 0.5 * 90 = 55.
    for (const auto& [percent, value] : {std::pair{0.0, 0.0}, {0.25, 5.0}, {0.5, 10.0}, {0.75, 55.0}, {1.0, 100.0}}) {
        EXPECT_DOUBLE_EQ(scale.SliderValueToModelValue(percent), value);
        EXPECT_DOUBLE_EQ(scale.ModelValueToSliderValue(value), percent);
    }
    // The last slope is 90 per 0.5, hence 10 + 0.6 / 0.5 * 90 = 118.
    EXPECT_NEAR(scale.SliderValueToModelValue(1.1), 118, 1e-9) << "the last piece goes on";
    EXPECT_DOUBLE_EQ(scale.ModelValueToSliderValue(500), 1) << "the travel stops at its end";

    // At 0.6 a value must lie between the neighbours' 10 and 100, which rules out 5 and 101; 0.5
    // is already taken.
    EXPECT_THROW(scale.AddSliderSegment({0.6, 5}), std::logic_error);
    EXPECT_THROW(scale.AddSliderSegment({0.6, 101}), std::logic_error);
    EXPECT_THROW(scale.AddSliderSegment({0.5, 11}), std::logic_error);
    EXPECT_DOUBLE_EQ(scale.SliderValueToModelValue(0.75), 55) << "a refused segment changes nothing";
}

TEST(SegmentSupport, OneSegmentOrARepeatedPercentNeedsNoDivision)
{
    Scale scale;
    scale.AddSliderSegment({0.3, 40});
    EXPECT_EQ(scale.SliderValueToModelValue(0.9), 40);
    EXPECT_EQ(scale.ModelValueToSliderValue(70), 0.3);
    scale.AddSliderSegment({0.3, 60}); // The second segment decides the order only.
    // Both points sit at 0.3, so interpolating would divide by a percent span of 0.
    EXPECT_TRUE(std::isfinite(scale.SliderValueToModelValue(0.5)));
    EXPECT_TRUE(std::isfinite(scale.ModelValueToSliderValue(50)));

    scale.RemoveAllSegments();
    EXPECT_FALSE(scale.AreSegmentsInForce()) << "without segments the scale is linear again";
    // Falling values are accepted too: a quarter of the way from 100 to 0 is 75.
    scale.AddSliderSegment({0, 100});
    scale.AddSliderSegment({1, 0});
    EXPECT_DOUBLE_EQ(scale.SliderValueToModelValue(0.25), 75) << "the order is decided afresh";
}

} // namespace
} // namespace qelui::controls
