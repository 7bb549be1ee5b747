/*
 * Checks the ruler whose major ticks lie a constant factor apart, by drawing on a recording canvas
 * and reading back ticks, texts and the stored seed. Draw moves the seed by powers of the step to
 * the start of the range, walks from there, and keeps the range that the later mapping calls use.
 * A ruler therefore has state: what GetPixelFromValue and GetLogSeed return depends on the last
 * drawing. Values are compared with a small tolerance, since repeated multiplication does not give
 * exact decimals.
 */
#include <qelui/controls/rulers/LogRuler.h>
#include <qelui/core/text/Numbers.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace qelui::utility {
namespace {

using namespace qelui::testing;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFontSize = 10.0f;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Makes the minor tick count callable, so the table of steps can check it without drawing.
class ProbeLogRuler : public LogRuler {
public:
    using LogRuler::GetMinorTickCount;
};

/// The values, give or take rounding.
auto NearlyAre(std::vector<double> values)
{
    // Pointwise also demands the same length and order, so a surplus or missing tick fails too.
    // The tolerance is absolute, not relative to the value.
    return ::testing::Pointwise(::testing::DoubleNear(1e-9), values);
}

boost::intrusive_ptr<ProbeLogRuler> MakeRuler(double value1, double value2, int pixel1, int pixel2)
{
    auto ruler = MakeRef<ProbeLogRuler>();
    ruler->SetFontSize(kFontSize);
    ruler->SetValueRange(value1, value2);
    ruler->SetPixelRange(pixel1, pixel2);
    return ruler;
}

/// Every number drawn lies on the range and stands at its own pixel.
void ExpectNumbersAtTheirPixels(const RecordingCanvas& canvas, const LogRuler& ruler, double low, double high)
{
    for (const DrawCall& text : canvas.GetCalls(DrawKind::Text)) {
        const double value = qelcore::utility::StringToNumber(text.text);
        // Leaves this helper only; the calling test goes on after the failure.
        ASSERT_FALSE(std::isnan(value)) << text.text;
        EXPECT_GE(value, low * (1 - 1e-9)) << text.text;
        EXPECT_LE(value, high * (1 + 1e-9)) << text.text;
        const double pixel = ruler.IsVertical() ? text.anchor.y : text.anchor.x;
        // In a column anchor.y is the baseline of the text and not the height of its tick, so only
        // the value is checked there. In a row the tolerance of 1 covers the pixel by which
        // numbers stand right of their ticks.
        if (!ruler.IsVertical()) {
            EXPECT_NEAR(pixel, ruler.GetPixelFromValue(value), 1.0) << text.text;
        }
    }
}

TEST(LogRulerTest, SpacesDecadesEquallyAndNumbersOnlyWhatIsOnTheRange)
{
    RecordingCanvas canvas(700, 40);
    // 20 to 20000 spans three decades in 600 pixels, 200 each, which puts 100 near pixel 150.
    const auto ruler = MakeRuler(20, 20000, 10, 610);
    ruler->Draw(canvas.GetLimner(), {0, 0, 640, 25});

    EXPECT_THAT(ruler->GetMajorValues(), NearlyAre({100, 1000, 10000}));
    const std::vector<int> majors = ruler->GetMajorPixels();
    // Each pixel is rounded by itself, so two equal distances may differ by one.
    EXPECT_NEAR(majors[1] - majors[0], majors[2] - majors[1], 1);
    EXPECT_NEAR(majors[1] - majors[0], 200, 1);

    // Minor ticks at 2 to 9 times each decade, from 20 up to 20000 and no further.
    const std::vector<double> minors = ruler->GetMinorValues();
    EXPECT_DOUBLE_EQ(minors.front(), 20);
    EXPECT_DOUBLE_EQ(minors.back(), 20000);
    // Eight from 20 to 90, eight from 200 to 900, eight from 2000 to 9000, and 20000 itself. The
    // first group belongs to the decade of 10, whose own major tick lies below the range.
    EXPECT_EQ(minors.size(), 8u + 8u + 8u + 1u);
    EXPECT_THAT(ruler->GetMinorPixels(), Each(::testing::AllOf(::testing::Ge(10), ::testing::Le(610))));
    EXPECT_EQ(ruler->GetMinorPixels().front(), 10);
    EXPECT_EQ(ruler->GetMinorPixels().back(), 610);

    const std::vector<UTF16String> texts = canvas.GetTexts();
    // A superset, because further minor numbers may be drawn wherever they find room.
    EXPECT_THAT(texts, ::testing::IsSupersetOf({L"100", L"1000", L"10000", L"20", L"20000"}));
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains(L"10")));
    ExpectNumbersAtTheirPixels(canvas, *ruler, 20, 20000);

    // Minor numbers are fainter and give way to the major ones.
    EXPECT_LT(canvas.GetTextCall(L"20").color.alpha, canvas.GetTextCall(L"100").color.alpha);
}

TEST(LogRulerTest, StandsUprightAndReversed)
{
    RecordingCanvas canvas(100, 700);
    const auto ruler = MakeRuler(1000, 1, 10, 610);
    ruler->SetVertical(true);
    ruler->Draw(canvas.GetLimner(), {0, 0, 60, 640});
    EXPECT_THAT(ruler->GetMajorValues(), NearlyAre({1000, 100, 10, 1}));
    EXPECT_THAT(ruler->GetMajorPixels(), ElementsAre(10, 210, 410, 610));
    // The seed follows value1, the end where the walk begins, which is the upper one in a reversed
    // range.
    EXPECT_DOUBLE_EQ(ruler->GetLogSeed(), 1000);
    ExpectNumbersAtTheirPixels(canvas, *ruler, 1, 1000);
}

TEST(LogRulerTest, FallsBackToLinearStepsForASingleDecade)
{
    RecordingCanvas canvas(400, 40);
    const auto decade = MakeRuler(1, 10, 0, 300);
    decade->Draw(canvas.GetLimner(), {0, 0, 320, 25});
    // Powers of ten would leave only the two ends numbered, so the values go up by 1 instead.
    EXPECT_THAT(decade->GetMajorValues(), NearlyAre({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Still at logarithmic positions: 2 lies 30 % of the way.
    EXPECT_NEAR(decade->GetMajorPixels()[1], 90, 1);
    ExpectNumbersAtTheirPixels(canvas, *decade, 1, 10);

    // From two decades on, one major tick per power of ten returns.
    const auto twoDecades = MakeRuler(1, 100, 0, 300);
    twoDecades->Draw(canvas.GetLimner(), {0, 0, 320, 25});
    EXPECT_THAT(twoDecades->GetMajorValues(), NearlyAre({1, 10, 100}));
}

TEST(LogRulerTest, NormalisesTheSeedAndDividesBySteps)
{
    RecordingCanvas canvas(400, 40);
    const auto ruler = MakeRuler(1, 1000, 0, 300);
    ruler->SetLogSeed(3);
    ruler->Draw(canvas.GetLimner(), {0, 0, 320, 25});
    // 3 is divided by ten until it no longer exceeds the start of the range, 1. The walk begins at
    // 0.3, but only the values on the range become ticks.
    EXPECT_DOUBLE_EQ(ruler->GetLogSeed(), 0.3);
    EXPECT_THAT(ruler->GetMajorValues(), NearlyAre({3, 30, 300}));

    // Zero, negative and non-finite seeds are ignored, and the normalised 0.3 stays.
    ruler->SetLogSeed(0);
    ruler->SetLogSeed(-2);
    ruler->SetLogSeed(kNaN);
    ruler->SetLogSeed(kInfinity);
    EXPECT_DOUBLE_EQ(ruler->GetLogSeed(), 0.3);

    // A step of 1 would never move the walk forward and is stored as 2. The count is the number of
    // equal parts between two major ticks: a step of 10 gives 9 parts and so minor ticks at 2 to 9
    // times the major value.
    const struct {
        double step;
        double stored;
        int minorCount;
    } steps[] = {{1.0, 2.0, 4}, {0.5, 2.0, 4},   {kNaN, 2.0, 4}, {kInfinity, 2.0, 4}, {2.0, 2.0, 4},
                 {4.0, 4.0, 6}, {10.0, 10.0, 9}, {1.2, 1.2, 1},  {100.0, 100.0, 20}};
    for (const auto& each : steps) {
        ruler->SetLogStep(each.step);
        EXPECT_EQ(ruler->GetLogStep(), each.stored) << each.step;
        EXPECT_EQ(ruler->GetMinorTickCount(false), each.minorCount) << each.step;
    }

    // With a step of 2 a major interval is quartered.
    const auto octaves = MakeRuler(1, 16, 0, 600);
    octaves->SetLogStep(2);
    octaves->Draw(canvas.GetLimner(), {0, 0, 620, 25});
    EXPECT_THAT(octaves->GetMajorValues(), NearlyAre({1, 2, 4, 8, 16}));
    const std::vector<double> minors = octaves->GetMinorValues();
    // Guards the copy of the first three elements, which would otherwise read past the end.
    ASSERT_GE(minors.size(), 3u);
    EXPECT_THAT(std::vector(minors.begin(), minors.begin() + 3), NearlyAre({1.25, 1.5, 1.75}));
}

TEST(LogRulerTest, MapsThroughTheRangeOfTheLastDraw)
{
    const auto ruler = MakeRuler(1, 100, 0, 300);
    // Before any drawing every value maps to the position 0 and every pixel to the value 0.
    EXPECT_EQ(ruler->GetPixelFromValue(50), ruler->LinearRuler::GetPixelFromValue(0));
    EXPECT_EQ(ruler->GetValueFromPixel(150), 0);

    RecordingCanvas canvas(400, 40);
    ruler->Draw(canvas.GetLimner(), {0, 0, 320, 25});
    EXPECT_EQ(ruler->GetPixelFromValue(10), 150);
    // One pixel near 150 changes the value by about 1.5 %, or 0.155 at 10, so 0.2 allows little
    // more than a pixel.
    EXPECT_NEAR(ruler->GetValueFromPixel(150), 10, 0.2);
    // Values off the range stop at its ends, unlike in the linear ruler, which maps them beyond.
    EXPECT_EQ(ruler->GetPixelFromValue(1000), 300);
    EXPECT_EQ(ruler->GetPixelFromValue(0.01), 0);
}

TEST(LogRulerTest, DrawsNothingForRangesWithoutALogarithm)
{
    const struct {
        double value1, value2;
    } cases[] = {
        {0, 100},       {100, 0},   {-100, -1}, {-1, -100},      {-5, 5},           {5, 5},
        {1, kInfinity}, {kNaN, 10}, {1, kNaN},  {5e-324, 1e308}, {1e-300, 1.7e308}, {1.7e308, 1e300},
    };
    for (const auto& each : cases) {
        RecordingCanvas canvas(400, 40);
        const auto ruler = MakeRuler(each.value1, each.value2, 0, 300);
        ruler->Draw(canvas.GetLimner(), {0, 0, 320, 25});
        // Only ranges that reach 0 or below or have no finite width must draw nothing. The others,
        // such as 5 to 5 or 5e-324 to 1e308, whose ratio overflows, just have to return with the
        // state restored and a usable seed.
        if (std::min(each.value1, each.value2) <= 0 || !std::isfinite(each.value2 - each.value1)) {
            EXPECT_THAT(ruler->GetMajorValues(), IsEmpty()) << each.value1 << " " << each.value2;
            EXPECT_THAT(canvas.GetCalls(), IsEmpty());
        }
        EXPECT_EQ(canvas.GetStateDepth(), 0);
        // A seed that had shrunk to 0 could not recover, as multiplying it by the step would leave
        // it at 0.
        EXPECT_GT(ruler->GetLogSeed(), 0);
    }

    // The seed survives a range that starts at 0 and still serves the next one.
    RecordingCanvas canvas(400, 40);
    const auto ruler = MakeRuler(0, 1000, 0, 300);
    ruler->Draw(canvas.GetLimner(), {0, 0, 320, 25});
    EXPECT_EQ(ruler->GetLogSeed(), 1);
    ruler->SetValueRange(1, 1000);
    ruler->Draw(canvas.GetLimner(), {0, 0, 320, 25});
    EXPECT_THAT(ruler->GetMajorValues(), NearlyAre({1, 10, 100, 1000}));

    // An empty rectangle clears what an earlier drawing left.
    ruler->Draw(canvas.GetLimner(), {0, 0, 0, 25});
    EXPECT_THAT(ruler->GetMajorValues(), IsEmpty());
}

} // namespace
} // namespace qelui::utility
