/*
 * Checks the linear ruler in two ways: whole drawings on a recording canvas, and single steps
 * called directly through a subclass that makes protected members public. In a drawing, a raw step
 * is snapped to a ladder, ticks and numbers are queued at their pixels, texts that would overlap
 * are refused, and the queues are then stroked and written. The tests of single steps queue texts
 * and ticks themselves and call DrawStrings to see them. Expected positions follow from the fixed
 * text sizes of the recording font, so the font size set by the helper matters to nearly every
 * number.
 */
#include <qelui/controls/rulers/LinearRuler.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <limits>

namespace qelui::utility {
namespace {

using namespace qelui::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Opens the steps of the ruler's drawing to the tests.
class ProbeRuler : public LinearRuler {
public:
    using LinearRuler::QuantizeStep;
    using RulerBase::ClearQueues;
    using RulerBase::DrawStrings;
    using RulerBase::FindPrecision;
    using RulerBase::GetRulerNumber;
    using RulerBase::QueueMajorTick;
    using RulerBase::QueueString;

    // Turns the output parameter of GetRulerNumber into a return value, so that a check fits in
    // one expression.
    UTF16String Number(double value, int precision) const
    {
        UTF16String out;
        GetRulerNumber(out, value, precision);
        return out;
    }
};

/// With the recording font of size 10 a character is 5 wide, and a text is 10 high.
constexpr float kFontSize = 10.0f;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

boost::intrusive_ptr<ProbeRuler> MakeRuler(double value1, double value2, int pixel1, int pixel2)
{
    auto ruler = MakeRef<ProbeRuler>();
    ruler->SetFontSize(kFontSize);
    ruler->SetValueRange(value1, value2);
    ruler->SetPixelRange(pixel1, pixel2);
    return ruler;
}

TEST(LinearRulerTest, SnapsRawStepsToTheLadder)
{
    // A raw step that is itself a rung moves on to the next: 1 gives 2, 2 gives 5, 10 gives 20.
    // Below 1 the result can be smaller than the raw step, as 0.3 gives 0.2. Tiny steps and 0 end
    // at 2e-6. The precision is the number of decimals that the step needs, 2 for 0.05, and
    // minorCount is the number of parts a major interval is cut into.
    const struct {
        double raw;
        bool thirds;
        double step;
        int precision, minorCount;
    } cases[] = {
        {1.0, false, 2.0, 0, 2},   {0.7, false, 1.0, 0, 5},     {0.3, false, 0.2, 1, 2},  {2.0, false, 5.0, 0, 5},
        {10.0, false, 20.0, 0, 2}, {4.0, true, 6.0, 0, 6},      {13.0, true, 36.0, 0, 3}, {0.06, false, 0.05, 2, 5},
        {1e-9, false, 2e-6, 6, 2}, {450.0, false, 500.0, 0, 5}, {0.0, false, 2e-6, 6, 2},
    };
    for (const auto& each : cases) {
        ProbeRuler ruler;
        // Both branches are spelled as flags because the conditional operator needs a common type.
        ruler.SetStyle(each.thirds ? LinearRulerStyleFlags(LinearRulerStyle::ThirdsLadder) : LinearRulerStyleFlags());
        // QuantizeStep reads and overwrites its first argument, so it gets a copy of the raw
        // value.
        double step = each.raw;
        // No row expects -1, so an output that the call left untouched would fail.
        int precision = -1, minorCount = -1;
        ruler.QuantizeStep(step, precision, minorCount);
        EXPECT_DOUBLE_EQ(step, each.step) << each.raw;
        EXPECT_EQ(precision, each.precision) << each.raw;
        EXPECT_EQ(minorCount, each.minorCount) << each.raw;
    }

    ProbeRuler ruler;
    // An infinite step lies above every rung; the call has to return with it unchanged instead of
    // climbing for ever.
    double step = kInfinity;
    int precision = 0, minorCount = 0;
    ruler.QuantizeStep(step, precision, minorCount);
    EXPECT_EQ(step, kInfinity);
}

TEST(LinearRulerTest, MapsValuesToPixelsAndBack)
{
    // Two pixels a unit: 20.2 lies at 50.4 and rounds down to 50, 20.3 lies at 50.6 and rounds up
    // to 51.
    const auto ruler = MakeRuler(0, 100, 10, 210);
    EXPECT_EQ(ruler->GetPixelFromValue(0), 10);
    EXPECT_EQ(ruler->GetPixelFromValue(20), 50);
    EXPECT_EQ(ruler->GetPixelFromValue(20.2), 50);
    EXPECT_EQ(ruler->GetPixelFromValue(20.3), 51);
    EXPECT_DOUBLE_EQ(ruler->GetValueFromPixel(110), 50);

    // A value unit that covers less than a pixel rounds with less than half a pixel of bias.
    const auto coarse = MakeRuler(0, 1000, 0, 100);
    EXPECT_EQ(coarse->GetPixelFromValue(4), 0);
    EXPECT_EQ(coarse->GetPixelFromValue(6), 0);
    EXPECT_EQ(coarse->GetPixelFromValue(9.6), 1);

    const auto reversed = MakeRuler(10, 0, 0, 100);
    EXPECT_EQ(reversed->GetPixelFromValue(10), 0);
    EXPECT_EQ(reversed->GetPixelFromValue(0), 100);
    // A quarter of the way from 10 down to 0 is 10 - 2.5 = 7.5.
    EXPECT_DOUBLE_EQ(reversed->GetValueFromPixel(25), 7.5);
}

TEST(LinearRulerTest, DegenerateMappingsGiveTheFirstEnd)
{
    // Equal values leave no span to divide by, so the answer is pixel1; with equal pixels, the
    // inverse mapping likewise answers value1.
    EXPECT_EQ(MakeRuler(5, 5, 10, 210)->GetPixelFromValue(5), 10);
    EXPECT_EQ(MakeRuler(0, 100, 30, 30)->GetPixelFromValue(50), 30);
    EXPECT_DOUBLE_EQ(MakeRuler(3, 100, 30, 30)->GetValueFromPixel(40), 3);
    EXPECT_DOUBLE_EQ(MakeRuler(3, 100, 40, 30)->GetValueFromPixel(40), 3);

    // Far values stop at the ends of int instead of wrapping.
    const auto ruler = MakeRuler(0, 1, 0, 1000);
    // Converting a double outside the range of int is undefined, so the limit has to be applied
    // before the conversion.
    EXPECT_EQ(ruler->GetPixelFromValue(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(ruler->GetPixelFromValue(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(ruler->GetPixelFromValue(kInfinity), std::numeric_limits<int>::max());
}

TEST(LinearRulerTest, NumbersTheMajorTicksAndSubdividesThem)
{
    RecordingCanvas canvas(300, 40);
    // Two pixels a unit again, so a step of 20 puts the numbers 40 pixels apart. The "100" is 17
    // wide and, centred a pixel right of 210, just ends inside the rectangle's 220.
    const auto ruler = MakeRuler(0, 100, 10, 210);
    ruler->HideTruncatedStrings(true);
    ruler->Draw(canvas.GetLimner(), {0, 0, 220, 25});

    EXPECT_THAT(ruler->GetMajorValues(), ElementsAre(0, 20, 40, 60, 80, 100));
    EXPECT_THAT(ruler->GetMajorPixels(), ElementsAre(10, 50, 90, 130, 170, 210));
    // A step of 20 is cut into two parts, which leaves one minor tick between neighbours; the
    // major positions are not repeated here.
    EXPECT_THAT(ruler->GetMinorValues(), ElementsAre(10, 30, 50, 70, 90));
    EXPECT_THAT(ruler->GetMinorPixels(), ElementsAre(30, 70, 110, 150, 190));
    EXPECT_THAT(canvas.GetTexts(), ElementsAre(L"0", L"20", L"40", L"60", L"80", L"100"));

    // Numbers are centred a pixel right of their ticks, below the major ticks; each set of ticks is one unsmoothed
    // stroke.
    const DrawCall forty = canvas.GetTextCall(L"40");
    EXPECT_FLOAT_EQ(forty.anchor.x, 91.0f);
    EXPECT_EQ(forty.alignment, limner::TextAlignment::Center);
    EXPECT_EQ(forty.color, ui::GetColor(ui::kColorRulerMark));
    const auto strokes = canvas.GetCalls(DrawKind::Stroke);
    ASSERT_EQ(strokes.size(), 2u);
    // The major ticks are stroked before the minor ones. A tick at pixel 10 runs along x = 10.5,
    // the middle of its pixel, and the widths span first to last tick: 210 - 10 = 200 and 190 - 30
    // = 160.
    EXPECT_EQ(strokes[0].bounds, RectF(10.5f, 0, 200, RulerBase::kRecommendedMajorTickLength));
    EXPECT_EQ(strokes[1].bounds, RectF(30.5f, 0, 160, RulerBase::kRecommendedMinorTickLength));
    EXPECT_EQ(strokes[0].antiAlias, limner::AntiAliasPolicy::None);
    // One clip, to the whole rectangle passed to Draw.
    EXPECT_EQ(canvas.GetClipPaths(), std::vector<std::string>{"R 0 0 220 25"});
    EXPECT_EQ(canvas.GetStateDepth(), 0);
}

TEST(LinearRulerTest, WidensTheStepUntilTheNumbersFit)
{
    // "100000" needs 32 + 8 pixels of the 200: a step of 20000 (39 pixels) is too narrow, 50000 fits.
    RecordingCanvas canvas(300, 40);
    const auto ruler = MakeRuler(0, 100000, 10, 210);
    ruler->HideTruncatedStrings(true);
    ruler->Draw(canvas.GetLimner(), {0, 0, 230, 25});
    EXPECT_THAT(ruler->GetMajorValues(), ElementsAre(0, 50000, 100000));
    // A step of 50000 is cut into five, so each of the two intervals holds four minor ticks.
    EXPECT_EQ(ruler->GetMinorValues().size(), 8u);

    // In a column only the height counts.
    const auto column = MakeRuler(0, 100000, 10, 210);
    column->SetVertical(true);
    // The canvas is not cleared in between because only the ruler's own lists are read afterwards.
    column->Draw(canvas.GetLimner(), {0, 0, 60, 230});
    EXPECT_THAT(column->GetMajorValues(), ElementsAre(0, 20000, 40000, 60000, 80000, 100000));
}

TEST(LinearRulerTest, StepsDownAReversedRange)
{
    RecordingCanvas canvas(300, 40);
    const auto ruler = MakeRuler(100, 0, 10, 210);
    ruler->HideTruncatedStrings(true);
    ruler->Draw(canvas.GetLimner(), {0, 0, 220, 25});
    // Ticks are listed from pixel1 to pixel2, so the values fall while the pixels still rise.
    EXPECT_THAT(ruler->GetMajorValues(), ElementsAre(100, 80, 60, 40, 20, 0));
    EXPECT_THAT(ruler->GetMajorPixels(), ElementsAre(10, 50, 90, 130, 170, 210));
    EXPECT_FLOAT_EQ(canvas.GetTextCall(L"80").anchor.x, 51.0f);
}

TEST(LinearRulerTest, WholeUnitsNumberEveryUnitWithoutMinorTicks)
{
    RecordingCanvas canvas(400, 40);
    // One unit covers 100 pixels, ample room for finer ticks, so it is the style that keeps them
    // out.
    const auto ruler = MakeRuler(0, 3, 10, 310);
    ruler->SetStyle(LinearRulerStyle::WholeUnits);
    ruler->HideTruncatedStrings(true);
    ruler->Draw(canvas.GetLimner(), {0, 0, 320, 25});
    EXPECT_THAT(ruler->GetMajorValues(), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(ruler->GetMinorValues(), IsEmpty());
    EXPECT_THAT(canvas.GetTexts(), ElementsAre(L"0", L"1", L"2", L"3"));
}

TEST(LinearRulerTest, PlacesTheEndLabelsBesideTheEnds)
{
    RecordingCanvas canvas(400, 40);
    const auto ruler = MakeRuler(0, 100, 10, 210);
    ruler->SetLabel1(L"dB");
    ruler->SetLabel2(L"max");
    ruler->Draw(canvas.GetLimner(), {0, 0, 300, 25});
    // "dB" is 12 wide: 1.5 widths and 8 pixels before pixel 10 would be left of the rectangle, so it keeps 2 from
    // the edge. "max" (17 wide) starts half its width and 8 pixels after pixel 210.
    EXPECT_FLOAT_EQ(canvas.GetTextCall(L"dB").anchor.x, 2 + 6);
    EXPECT_FLOAT_EQ(canvas.GetTextCall(L"max").anchor.x, 210 + 8 + 8 + 8);
    // Labels go first, so the "0" that they would cover is dropped.
    EXPECT_THAT(canvas.GetTexts(), ::testing::Not(::testing::Contains(L"0")));
}

TEST(LinearRulerTest, DrawsNothingIntoAnEmptyRectangle)
{
    RecordingCanvas canvas(300, 40);
    const auto ruler = MakeRuler(0, 100, 10, 210);
    ruler->Draw(canvas.GetLimner(), {0, 0, 220, 25});
    // Without ticks from this first drawing, the empty lists below would prove nothing about
    // clearing.
    ASSERT_THAT(ruler->GetMajorValues(), ::testing::Not(IsEmpty()));
    canvas.ClearCalls();
    // The first round has to drop the ticks of the earlier drawing, the second starts from lists
    // that are already empty; neither may record even a clip.
    for (int round = 0; round < 2; ++round)
        ruler->Draw(canvas.GetLimner(), {0, 0, 220, 0});
    EXPECT_THAT(ruler->GetMajorValues(), IsEmpty());
    EXPECT_THAT(ruler->GetMinorValues(), IsEmpty());
    EXPECT_THAT(canvas.GetCalls(), IsEmpty());
    EXPECT_EQ(canvas.GetStateDepth(), 0);
}

TEST(LinearRulerTest, DrawsNothingForRangesThatCannotBeWalked)
{
    // Besides values without a usable span, this covers pixels that run backwards and pixels that
    // coincide. Values that run backwards are fine, pixels are not.
    const struct {
        double value1, value2;
        int pixel1, pixel2;
    } cases[] = {
        {0, 0, 0, 200},    {0, kInfinity, 0, 200},      {-kInfinity, 0, 0, 200}, {kNaN, 1, 0, 200},
        {0, kNaN, 0, 200}, {-1.7e308, 1.7e308, 0, 200}, {0, 100, 200, 0},        {0, 100, 50, 50},
    };
    for (const auto& each : cases) {
        RecordingCanvas canvas(300, 40);
        const auto ruler = MakeRuler(each.value1, each.value2, each.pixel1, each.pixel2);
        ruler->Draw(canvas.GetLimner(), {0, 0, 220, 25});
        EXPECT_THAT(ruler->GetMajorValues(), IsEmpty()) << each.value1 << " " << each.value2;
        // Only strokes are ruled out, so other calls may still be recorded for these ranges.
        EXPECT_THAT(canvas.GetCalls(DrawKind::Stroke), IsEmpty());
        EXPECT_EQ(canvas.GetStateDepth(), 0);
    }
}

TEST(LinearRulerTest, EndsWhereTheStepNoLongerChangesTheValue)
{
    // Near 1e16 doubles lie 2 apart, and the step that the numbers need is far below that.
    RecordingCanvas canvas(300, 40);
    // At 10000 pixels a unit, a number of 17 digits, 87 pixels wide, asks for a step near 0.01.
    // Added to 1e16 that rounds back to 1e16, so a walk waiting to pass the end would never
    // finish.
    const auto ruler = MakeRuler(1e16, 1e16 + 20, 0, 200000);
    ruler->Draw(canvas.GetLimner(), {0, 0, 200001, 25});
    EXPECT_LE(ruler->GetMajorValues().size(), 2u);
}

TEST(RulerBaseTest, FormatsNumbersWithAndWithoutAbbreviation)
{
    ProbeRuler ruler;
    EXPECT_EQ(ruler.Number(999, 0), L"999");
    EXPECT_EQ(ruler.Number(0.5, 1), L"0.5");
    // Abbreviation is off until it is asked for.
    EXPECT_EQ(ruler.Number(1500, 0), L"1500");
    ruler.SetAbbreviateNumbers(true);
    // The precision counts decimals of the full value, and a prefix shifts it: 0.0025 with 4
    // decimals becomes 2.5m with one. For large values decimals are added as needed, so 1500 with
    // 0 becomes 1.5k and not 2k.
    const struct {
        double value;
        int precision;
        const wchar_t* text;
    } cases[] = {
        {1500, 0, L"1.5k"}, {2000000, 0, L"2M"},  {-3e9, 0, L"-3G"},     {1234567, 0, L"1.234567M"},
        {0.005, 3, L"5m"},  {0.0025, 4, L"2.5m"}, {5e-6, 6, L"5\u00B5"}, {999, 0, L"999"},
        {0.5, 1, L"0.5"},   {0, 2, L"0.0"},       {1e9, 0, L"1G"},       {1000, 0, L"1k"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ruler.Number(each.value, each.precision), each.text) << each.value;

    // The result is the number of decimals that the value needs once divided by the second
    // argument: 1500 / 1000 = 1.5 needs one. The search is bounded. 1.2345678 is cut off at 5, and
    // NaN, which no number of decimals can match, still comes back, with 11.
    EXPECT_EQ(ruler.FindPrecision(1500, 1000), 1);
    EXPECT_EQ(ruler.FindPrecision(2000, 1000), 0);
    EXPECT_EQ(ruler.FindPrecision(1234.5678, 1000), 5);
    EXPECT_EQ(ruler.FindPrecision(kNaN, 1e9), 11);

    // Hiding wins over abbreviation, which is still on here.
    ruler.HideAllNumbers(true);
    EXPECT_EQ(ruler.Number(1500, 0), L" ");
}

TEST(RulerBaseTest, TextsThatTouchAreKeptAndTextsThatOverlapAreNot)
{
    RecordingCanvas canvas(300, 40);
    // QueueString decides at once, against what is already queued, so the order of these calls
    // matters and an earlier text wins.
    const auto ruler = MakeRuler(0, 100, 0, 200);
    const Rect32 rect{0, 0, 220, 25};
    // "00" is 12 wide, so centred at 20 it covers 15 to 27.
    EXPECT_TRUE(ruler->QueueString(canvas.GetLimner(), rect, L"00", 20, RulerTextFlag::Centered));
    // Covers 27 to 39 and so starts exactly where the first text ends. Centred at 43 the next
    // would begin at 38 and is refused; at 44 it begins at 39 and fits.
    EXPECT_TRUE(ruler->QueueString(canvas.GetLimner(), rect, L"00", 32, RulerTextFlag::Centered));
    EXPECT_FALSE(ruler->QueueString(canvas.GetLimner(), rect, L"00", 43, RulerTextFlag::Centered));
    EXPECT_TRUE(ruler->QueueString(canvas.GetLimner(), rect, L"00", 44, RulerTextFlag::Centered));
    // Covers 4 to 16 and runs into the first text, which begins at 15.
    EXPECT_FALSE(ruler->QueueString(canvas.GetLimner(), rect, L"00", 9, RulerTextFlag::Centered));
    EXPECT_FALSE(ruler->QueueString(canvas.GetLimner(), rect, L"", 100, RulerTextFlag::Centered));
    // The secondary queue has its own room.
    EXPECT_TRUE(ruler->QueueString(canvas.GetLimner(), rect, L"00", 20, RulerTextFlag::Secondary));

    // Hidden truncation drops a number off the range and one that would stick out of the rectangle.
    ruler->HideTruncatedStrings(true);
    // The range ends at pixel 200, so 201 is refused although the rectangle reaches to 220.
    EXPECT_FALSE(ruler->QueueString(canvas.GetLimner(), rect, L"00", 201, RulerTextFlag::Centered));
    // Centred at 3 the text would begin at -2, left of the rectangle.
    EXPECT_FALSE(ruler->QueueString(canvas.GetLimner(), rect, L"00", 3, RulerTextFlag::Centered));
    EXPECT_TRUE(ruler->QueueString(canvas.GetLimner(), rect, L"00", 150, RulerTextFlag::Centered));

    // Without a surface every text measures nothing and nothing blocks it.
    limner::Limner bare(canvas.GetSupplier(), nullptr);
    // The same place was taken a moment ago, yet the text is accepted, because a text of no size
    // overlaps nothing.
    EXPECT_TRUE(ruler->QueueString(&bare, rect, L"00", 150, RulerTextFlag::Centered));
}

TEST(RulerBaseTest, PlacesEachTextBesideItsTickByOrientationSideAndEnd)
{
    // "dB" is 12 wide and 10 high; the ticks reach across from 0 to 8, or from 20 to 28.
    struct Placement {
        bool vertical, nearTickStart, movedTicks;
        RulerTextFlag flag;
        int pixel;
        Point32 topLeft;
    };
    // Neither rectangle starts at 0, which shows where its origin counts: across the scale it is
    // added to the tick, along the scale the pixel is used as it is.
    constexpr Rect32 kColumn{5, 10, 40, 200}, kRow{5, 10, 300, 25};
    // Across a column the text stands 3 beyond the tick's end, 5 + 8 + 3 = 16, or 1 before its
    // start, 5 - 1 - 12 = -8; across a row the gap is 2 on both sides. Along a row, BeforeTick
    // goes back 1.5 widths and 8 pixels, 100 - 18 - 8 = 74, and AfterTick goes on half a width and
    // 8, 100 + 6 + 8 = 114. In a column 2 replaces the 8. Near the edges the text stops 2 inside
    // the rectangle, as 5 + 300 - 12 - 2 = 291.
    const Placement placements[] = {
        {true, false, false, RulerTextFlag::Centered, 100, {16, 95}},
        {true, false, false, RulerTextFlag::BeforeTick, 60, {16, 43}},
        {true, false, false, RulerTextFlag::BeforeTick, 15, {16, 12}},
        {true, false, false, RulerTextFlag::AfterTick, 150, {16, 157}},
        {true, false, false, RulerTextFlag::AfterTick, 195, {16, 198}},
        {true, true, false, RulerTextFlag::Centered, 100, {-8, 95}},
        {true, true, true, RulerTextFlag::Centered, 100, {12, 95}},
        {true, false, true, RulerTextFlag::Centered, 100, {36, 95}},
        {false, false, false, RulerTextFlag::Centered, 100, {95, 20}},
        {false, false, false, RulerTextFlag::BeforeTick, 100, {74, 20}},
        {false, false, false, RulerTextFlag::BeforeTick, 10, {7, 20}},
        {false, false, false, RulerTextFlag::AfterTick, 100, {114, 20}},
        {false, false, false, RulerTextFlag::AfterTick, 300, {291, 20}},
        {false, true, true, RulerTextFlag::Centered, 100, {95, 18}},
        {false, false, true, RulerTextFlag::Centered, 100, {95, 40}},
    };
    constexpr long kWidth = 12, kHeight = 10;
    RecordingCanvas canvas(400, 400);
    // Has to match the ruler's font in name and size, or the baseline computed below would be that
    // of another font.
    const limner::FontP font(canvas.GetSupplier(), ui::GetFontName(ui::kFontUI).c_str(), nullptr, kFontSize);
    for (const auto& [vertical, nearTickStart, movedTicks, flag, pixel, topLeft] : placements) {
        // Every row runs through the same checks, so the trace is what tells which one failed.
        SCOPED_TRACE(::testing::Message() << (vertical ? "vertical" : "horizontal") << ", flag "
                                          << static_cast<int>(flag) << ", pixel " << pixel);
        // Some rows use pixels off this range, such as 10 and 300. They are accepted because
        // truncated strings are not hidden here.
        const auto ruler = MakeRuler(0, 100, 20, 180);
        ruler->SetVertical(vertical);
        ruler->SetTextNearTickStart(nearTickStart);
        if (movedTicks)
            ruler->SetMajorTickExtent(20, 28);
        // A "dB" left from the row before could otherwise be the one that GetTextCall finds.
        canvas.ClearCalls();
        ASSERT_TRUE(ruler->QueueString(canvas.GetLimner(), vertical ? kColumn : kRow, L"dB", pixel, flag));
        ruler->DrawStrings(canvas.GetLimner());
        const RectF placed(static_cast<float>(topLeft.x), static_cast<float>(topLeft.y), kWidth, kHeight);
        // A recorded text is anchored at its horizontal centre and its baseline, so the expected
        // top left corner has to be converted first.
        EXPECT_EQ(canvas.GetTextCall(L"dB").anchor,
                  PointF(static_cast<float>(topLeft.x + kWidth / 2), GetFontBaseline(font, placed)));
    }
}

TEST(RulerBaseTest, SecondaryTextsGiveWayAndFadeAndFaintColourReachesEverything)
{
    RecordingCanvas canvas(300, 40);
    const auto ruler = MakeRuler(0, 100, 0, 200);
    ruler->SetColorEnabled(false);
    const Rect32 rect{0, 0, 220, 25};
    ruler->QueueString(canvas.GetLimner(), rect, L"A", 20, RulerTextFlag::Centered);
    // "B" overlaps "A", but the secondary queue does not look at the primary one when a text is
    // queued. The clash is settled in DrawStrings, which leaves "B" out.
    ruler->QueueString(canvas.GetLimner(), rect, L"B", 22, RulerTextFlag::Secondary);
    ruler->QueueString(canvas.GetLimner(), rect, L"C", 60, RulerTextFlag::Secondary);
    // Both ends of the pixel range are included, while one pixel beyond either end is dropped.
    ruler->QueueMajorTick(0, 0);
    ruler->QueueMajorTick(0, 200);
    ruler->QueueMajorTick(0, 201);
    ruler->QueueMajorTick(0, -1);
    EXPECT_THAT(ruler->GetMajorPixels(), ElementsAre(0, 200));
    ruler->DrawStrings(canvas.GetLimner());

    EXPECT_THAT(canvas.GetTexts(), ElementsAre(L"A", L"C"));
    const limner::ColorRGBA mark = ui::GetColor(ui::kColorRulerMark);
    EXPECT_EQ(canvas.GetTextCall(L"A").color, mark.WithAlpha(0.1f));
    // The two factors multiply, so a secondary text on a ruler without colour ends at an alpha of
    // 0.04.
    EXPECT_FLOAT_EQ(canvas.GetTextCall(L"C").color.alpha, 0.1f * 0.4f);
}

} // namespace
} // namespace qelui::utility
