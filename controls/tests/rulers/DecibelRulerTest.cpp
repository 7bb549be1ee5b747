/*
 * Draws decibel scales onto a recording canvas and compares the recorded calls with the ticks that
 * the ruler kept. A test builds a ruler from two values, two pixels and an orientation, sets style
 * or hiding, calls Draw, and only then reads the major and minor lists, because drawing is what
 * fills them. In the plain style ticks are stored as amplitudes while the texts show decibels: 0
 * dB is the value 1, and -6 dB is about 0.501.
 */
#include <qelui/controls/rulers/DecibelRuler.h>
#include <qelui/core/text/Numbers.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace qelui::utility {
namespace {

using namespace qelui::testing;
using ::testing::Contains;
using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr float kFontSize = 10.0f;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const UTF16String kMinusInfinity = L"-\u221E";

boost::intrusive_ptr<DecibelRuler> MakeRuler(double value1, double value2, int pixel1, int pixel2, bool vertical)
{
    auto ruler = MakeRef<DecibelRuler>();
    ruler->SetFontSize(kFontSize);
    ruler->SetVertical(vertical);
    ruler->SetValueRange(value1, value2);
    ruler->SetPixelRange(pixel1, pixel2);
    return ruler;
}

/// The decibel values of the numbers drawn, silence and the hidden ones left out.
std::vector<double> DrawnDecibels(const RecordingCanvas& canvas)
{
    std::vector<double> decibels;
    for (const UTF16String& text : canvas.GetTexts())
        if (const double value = qelcore::utility::StringToNumber(text); std::isfinite(value))
            decibels.push_back(value);
    return decibels;
}

TEST(DecibelRulerTest, ClimbsFromSilenceToTheTopOfAnAmplitudeRange)
{
    RecordingCanvas canvas(100, 400);
    // With 300 pixels for the amplitudes 0 to 1, -6 dB falls near pixel 10 + 150 = 160 and 0 dB at
    // pixel 310.
    const auto ruler = MakeRuler(0, 1, 10, 310, /*vertical=*/true);
    ruler->HideTruncatedStrings(true);
    ruler->Draw(canvas.GetLimner(), {0, 0, 40, 320});

    // Silence sits at pixel 1, labelled minus infinity; 0 has only one side here.
    EXPECT_EQ(ruler->GetMajorValues().front(), 0);
    EXPECT_EQ(ruler->GetMajorPixels().front(), 10);
    const DrawCall silence = canvas.GetTextCall(kMinusInfinity);
    EXPECT_THAT(ruler->GetMajorValues(), Each(::testing::Ge(0)));

    const std::vector<double> decibels = DrawnDecibels(canvas);
    // Stops the test when too little was drawn, because front() on an empty vector further down
    // would be undefined.
    ASSERT_GE(decibels.size(), 4u);
    EXPECT_THAT(decibels, Contains(0.0));
    EXPECT_THAT(decibels, Contains(-6.0));
    // Each label stands at the pixel of its amplitude, and the first clears the label of silence.
    for (std::size_t i = 1; i < ruler->GetMajorValues().size(); ++i) {
        // The walk over the ticks starts at index 1, since entry 0 is silence and was compared
        // above.
        const double value = ruler->GetMajorValues()[i];
        EXPECT_EQ(ruler->GetMajorPixels()[i], ruler->GetPixelFromValue(value));
    }
    // Relies on the order of drawing: text 0 is taken to be silence and text 1 the first number
    // after it.
    const DrawCall first = canvas.GetTextCall(UTF16String(canvas.GetTexts()[1]));
    EXPECT_GT(first.bounds.y, silence.bounds.y);
    // From the floor up in steps of 3 dB at first; labels never crowd each other.
    EXPECT_DOUBLE_EQ(std::fmod(decibels.front(), 3.0), 0.0);
    const auto texts = canvas.GetCalls(DrawKind::Text);
    // Compares each pair once. An overlap less than 1 high passes, so labels may touch or share a
    // fraction of a pixel.
    for (std::size_t i = 1; i < texts.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(texts[i].bounds.Intersection(texts[j].bounds).height >= 1) << i << " " << j;
}

TEST(DecibelRulerTest, RefinesItsStepWhereTheScaleIsStretched)
{
    RecordingCanvas canvas(100, 3100);
    // Here -0.5 dB, an amplitude of about 0.944, lies some 168 pixels from the top. On a scale of
    // 300 pixels it would be only 17.
    const auto ruler = MakeRuler(0, 1, 0, 3000, /*vertical=*/true);
    ruler->HideTruncatedStrings(true);
    ruler->Draw(canvas.GetLimner(), {0, 0, 40, 3010});
    const std::vector<double> decibels = DrawnDecibels(canvas);
    EXPECT_THAT(decibels, Contains(-0.5));
    // The parsed number alone would not show how it was written; this pins the single decimal.
    EXPECT_THAT(canvas.GetTexts(), Contains(L"-0.5"));
    // Never finer than half a decibel.
    for (const double each : decibels)
        EXPECT_DOUBLE_EQ(std::fmod(each * 2, 1.0), 0.0) << each;
    EXPECT_THAT(ruler->GetMinorValues(), Not(IsEmpty()));
}

TEST(DecibelRulerTest, MirrorsAboutSilenceWhenTheRangeCrossesIt)
{
    RecordingCanvas canvas(700, 40);
    const auto ruler = MakeRuler(-1, 1, 0, 600, /*vertical=*/false);
    ruler->Draw(canvas.GetLimner(), {0, 0, 620, 25});
    const int zero = ruler->GetPixelFromValue(0);
    EXPECT_EQ(zero, 300);
    const std::vector<double> values = ruler->GetMajorValues();
    const std::vector<int> pixels = ruler->GetMajorPixels();
    // More than three values guarantee that the loop below compares at least one pair.
    ASSERT_GT(values.size(), 3u);
    // Entry 0 is silence and has no partner; after it the two sides alternate, as (1, 2), (3, 4)
    // and so on. The bound on i + 1 skips a last entry without a partner.
    for (std::size_t i = 1; i + 1 < values.size(); i += 2) {
        EXPECT_DOUBLE_EQ(values[i], -values[i + 1]);
        // Equal distances from 300 make the two pixels add up to 600, as 150 and 450 do.
        EXPECT_EQ(pixels[i] + pixels[i + 1], 2 * zero);
    }
    EXPECT_EQ(canvas.GetTextCall(kMinusInfinity).anchor.x, zero + 1);
}

TEST(DecibelRulerTest, FaderStyleLabelsTheTopAndTheZeroPosition)
{
    RecordingCanvas canvas(100, 400);
    const auto ruler = MakeRuler(0, 1, 0, 300, /*vertical=*/true);
    ruler->SetStyle(DecibelRulerStyle::Fader);
    ruler->Draw(canvas.GetLimner(), {0, 0, 40, 310});
    // No translator was set by this test, so the 0.75 and 15 below are what the ruler supplies by
    // itself.
    const auto translator = ruler->GetTranslator();
    ASSERT_TRUE(translator);
    EXPECT_DOUBLE_EQ(translator->GetZeroPosition(), 0.75);
    EXPECT_DOUBLE_EQ(translator->GetRange(), 15.0);
    const std::vector<double> values = ruler->GetMajorValues();
    ASSERT_GE(values.size(), 3u);
    // Major values keep the order in which they were queued, not a sorted one: the top, 1.0, comes
    // before the zero position, 0.75, which lies at pixel 0.75 * 300 = 225.
    EXPECT_DOUBLE_EQ(values[1], 1.0);
    EXPECT_DOUBLE_EQ(values[2], 0.75);
    EXPECT_EQ(ruler->GetMajorPixels()[2], 225);
    EXPECT_THAT(canvas.GetTexts(), Contains(L"15"));
    EXPECT_THAT(canvas.GetTexts(), Contains(L"0"));

    // Without a translator the fader style draws the plain scale.
    ruler->SetTranslator(nullptr);
    // Recorded calls pile up on a canvas, so the texts of the first drawing must go before the
    // comparison with the plain ruler.
    canvas.ClearCalls();
    ruler->Draw(canvas.GetLimner(), {0, 0, 40, 310});
    const auto plain = MakeRuler(0, 1, 0, 300, /*vertical=*/true);
    RecordingCanvas plainCanvas(100, 400);
    plain->Draw(plainCanvas.GetLimner(), {0, 0, 40, 310});
    EXPECT_EQ(ruler->GetMajorValues(), plain->GetMajorValues());
    EXPECT_EQ(canvas.GetTexts(), plainCanvas.GetTexts());
}

TEST(DecibelRulerTest, HiddenNumbersStillTakeTheirRoom)
{
    RecordingCanvas canvas(100, 400);
    const auto ruler = MakeRuler(0, 1, 0, 300, /*vertical=*/true);
    ruler->HideAllNumbers(true);
    ruler->Draw(canvas.GetLimner(), {0, 0, 40, 310});
    // A hidden number is drawn as one blank rather than left out, and silence is blanked in the
    // same way.
    EXPECT_THAT(canvas.GetTexts(), Each(UTF16String(L" ")));
    EXPECT_GT(ruler->GetMajorValues().size(), 2u);
}

TEST(DecibelRulerTest, DrawsNothingForRangesThatCannotBeWalked)
{
    // Equal ends, an infinite end, a NaN end, two finite ends whose distance of 3.4e308 overflows
    // to infinity, and a rectangle without height.
    const struct {
        double value1, value2;
        Rect32 rect;
    } cases[] = {
        {0, 0, {0, 0, 40, 310}},    {0, kInfinity, {0, 0, 40, 310}},
        {kNaN, 1, {0, 0, 40, 310}}, {-1.7e308, 1.7e308, {0, 0, 40, 310}},
        {0, 1, {0, 0, 40, 0}},
    };
    for (const auto& each : cases) {
        RecordingCanvas canvas(100, 400);
        const auto ruler = MakeRuler(each.value1, each.value2, 0, 300, /*vertical=*/true);
        ruler->Draw(canvas.GetLimner(), each.rect);
        EXPECT_THAT(ruler->GetMajorValues(), IsEmpty());
        EXPECT_THAT(canvas.GetCalls(), IsEmpty());
        // The depth must be back at 0 even when Draw gives up early.
        EXPECT_EQ(canvas.GetStateDepth(), 0);
    }

    // A fader whose floor lies far below the walk's start begins at -150 dB; a huge amplitude ends the walk too.
    for (const double top : {1.0, 1e300}) {
        RecordingCanvas canvas(100, 400);
        const auto ruler = MakeRuler(0, top, 0, 300, /*vertical=*/true);
        ruler->SetStyle(DecibelRulerStyle::Fader);
        ruler->SetTranslator(MakeRef<qelcore::utility::FaderTranslator<double>>(0.9, 96));
        ruler->Draw(canvas.GetLimner(), {0, 0, 40, 310});
        // Reaching this line is part of the check, as a walk that never ended would hang in Draw.
        EXPECT_THAT(ruler->GetMajorValues(), Not(IsEmpty()));
    }
}

} // namespace
} // namespace qelui::utility
