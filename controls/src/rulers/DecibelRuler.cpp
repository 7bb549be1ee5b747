#include <qelui/controls/rulers/DecibelRuler.h>

#include "RulerMapping.h"

#include <qelui/core/text/Numbers.h>

#include <algorithm>
#include <cmath>

namespace qelui::utility {

using limner::Limner;
using limner::ScSurfaceState;
using qelcore::utility::FaderTranslator;

namespace {

constexpr double kDefaultZeroPosition = 0.75;
constexpr double kDefaultRange = 15.0;

/// What stands at silence.
constexpr const wchar_t* kMinusInfinity = L"-\u221E";

/// The walk starts here, or at the floor of the fader, but never lower.
constexpr double kLowestDecibels = -150.0;
/// The smallest amplitude that has a decibel value.
constexpr double kLeastAmplitude = 1e-15;
constexpr double kDecibelsPerDecade = 20.0;
/// Lets the top end of the range count as inside it despite rounding.
constexpr double kTopTolerance = 1e-6;

/// The walk's first step and how densely it packs labels before it refines; the finest step.
constexpr double kFirstStep = 3.0;
constexpr double kFirstDensity = 2.0;
/// The steps that refining goes through, with the density that each then asks for.
struct Refinement {
    double above; ///< Refines a step greater than this...
    double step;  ///< ...to this one.
    double density;
};
constexpr Refinement kRefinements[] = {{2.9, 2.0, 2.0}, {1.9, 1.0, 2.0}, {0.9, 0.5, 1.0}};
/// Steps below one decibel get a decimal.
constexpr double kLeastWholeStep = 1.0;

/// The space that labels keep from each other beyond their own size: in a column, and in a row.
constexpr long kColumnLabelGap = 2;
constexpr long kRowLabelGap = 6;

/// How many parts the minor ticks divide a gap of so many decibels into.
int MinorTickCount(double gap)
{
    constexpr double kWideGap = 29.9;
    constexpr double kMiddleGap = 8.9;
    constexpr double kNarrowGap = 2.9;
    constexpr double kOneDecibelGap = 0.9;
    constexpr double kHalfDecibelGap = 0.4;
    constexpr double kDecibelsPerWidePart = 10.0;
    constexpr double kDecibelsPerMiddlePart = 3.0;
    constexpr int kOneDecibelParts = 4;
    constexpr int kHalfDecibelParts = 2;
    if (gap > kWideGap)
        return static_cast<int>(gap / kDecibelsPerWidePart);
    if (gap > kMiddleGap)
        return static_cast<int>(gap / kDecibelsPerMiddlePart);
    if (gap > kNarrowGap)
        return static_cast<int>(gap);
    if (gap > kOneDecibelGap)
        return kOneDecibelParts;
    if (gap > kHalfDecibelGap)
        return kHalfDecibelParts;
    return 0;
}

/// A label that the walk placed: its pixel and measured size.
struct PlacedLabel {
    int pixel = 0;
    Point32 size;
};

} // namespace

DecibelRuler::DecibelRuler() : mTranslator(MakeRef<FaderTranslator<double>>(kDefaultZeroPosition, kDefaultRange)) {}

int DecibelRuler::GetPixelFromValue(double value) const
{
    return LinearRulerMapping{GetValue1(), GetValue2(), GetPixel1(), GetPixel2()}.ToPixel(value);
}

double DecibelRuler::GetValueFromPixel(int pixel) const
{
    return LinearRulerMapping{GetValue1(), GetValue2(), GetPixel1(), GetPixel2()}.ToValue(pixel);
}

void DecibelRuler::GetRulerNumber(UTF16String& out, double value, int precision) const
{
    out = IsHidingAllNumbers() ? UTF16String(L" ")
                               : qelcore::utility::NumberToString(value, /*minWholeDigits=*/1, std::max(precision, 0));
}

double DecibelRuler::ToValue(double decibels) const
{
    return IsFader() ? mTranslator->GetNormalizedValue(decibels) : std::pow(10.0, decibels / kDecibelsPerDecade);
}

void DecibelRuler::Draw(Limner* limner, const Rect32& rect)
{
    if (!limner || !limner->GetSurface()) {
        ClearQueues();
        return;
    }
    const ScRulerFont font(*this, limner);
    const ScSurfaceState state(limner->GetSurface());
    RulerBase::Draw(limner, rect);
    const double value1 = GetValue1();
    const double value2 = GetValue2();
    const double range = value2 - value1;
    if (rect.IsEmpty() || range == 0 || !std::isfinite(range) || GetPixel2() - GetPixel1() <= 0)
        return;
    const bool fader = IsFader();
    const bool rising = range > 0;

    QueueString(limner, rect, GetLabel1(), GetPixel1(), RulerTextFlag::BeforeTick);
    QueueString(limner, rect, GetLabel2(), GetPixel2(), RulerTextFlag::AfterTick);

    const int zero = GetPixelFromValue(0.0);
    const UTF16String bottom = IsHidingAllNumbers() ? UTF16String(L" ") : UTF16String(kMinusInfinity);
    QueueString(limner, rect, bottom, zero, RulerTextFlag::Centered);
    QueueMajorTick(0.0, zero);

    const double lowest =
        std::max(kLowestDecibels,
                 fader ? mTranslator->GetDecibelValue(std::min(std::abs(value1), std::abs(value2))) : kLowestDecibels);
    PlacedLabel previous{zero, fader ? Point32() : MeasureString(limner, bottom)};

    // Ticks of the positive values stand at their pixels, those of the negative ones mirrored about the zero pixel;
    // where 0 is an end, only the side inside the range is drawn.
    bool positiveSide = true;
    bool mirroredSide = true;
    if (zero <= GetPixel1())
        (rising ? mirroredSide : positiveSide) = false;
    if (zero >= GetPixel2())
        (rising ? positiveSide : mirroredSide) = false;
    const auto mirrored = [zero](int pixel) { return SaturatingCast<int>(2.0 * zero - pixel); };

    UTF16String number;
    const double highest = std::max(std::abs(value1), std::abs(value2));
    double top = 0.0;
    if (fader) {
        top = mTranslator->GetDecibelValue(highest);
        GetRulerNumber(number, top, 0);
        const int topPixel = GetPixelFromValue(highest);
        QueueString(limner, rect, number, topPixel, RulerTextFlag::Centered);
        QueueMajorTick(highest, topPixel);
        const double zeroDecibels = mTranslator->GetZeroPosition();
        GetRulerNumber(number, 0.0, 0);
        const int zeroDecibelPixel = GetPixelFromValue(zeroDecibels);
        QueueString(limner, rect, number, zeroDecibelPixel, RulerTextFlag::Centered);
        QueueMajorTick(zeroDecibels, zeroDecibelPixel);
    } else {
        top = kDecibelsPerDecade * std::log10(std::max(kLeastAmplitude, highest + 1.0));
    }
    top += kTopTolerance;

    const auto queueLabel = [&](double value, int pixel) {
        if (mirroredSide) {
            QueueString(limner, rect, number, mirrored(pixel), RulerTextFlag::Centered);
            QueueMajorTick(-value, mirrored(pixel));
        }
        if (positiveSide) {
            QueueString(limner, rect, number, pixel, RulerTextFlag::Centered);
            QueueMajorTick(value, pixel);
        }
    };
    const auto queueMinorTick = [&](double value, int pixel) {
        if (mirroredSide)
            QueueMinorTick(-value, mirrored(pixel));
        if (positiveSide)
            QueueMinorTick(value, pixel);
    };
    // Whether a label at `pixel`, reaching `half` along the axis, keeps `gap` pixels from the previous one.
    const auto clears = [&](long previousHalf, long half, long gap, int pixel) {
        return rising ? previous.pixel + previousHalf + gap < pixel - half
                      : previous.pixel - previousHalf - gap > pixel + half;
    };

    double step = kFirstStep;
    double density = kFirstDensity;
    int accepted = 0;
    Point32 sum;
    double last = lowest;
    for (double current = lowest; current <= top; current += step) {
        // The last value inside the range gives way to the one after it, which ends the walk.
        if (current + step > top)
            current += step;
        const double value = ToValue(current);
        const int pixel = GetPixelFromValue(value);
        GetRulerNumber(number, current, step < kLeastWholeStep ? 1 : 0);
        const Point32 size = MeasureString(limner, number);
        const bool room = IsVertical() ? clears(previous.size.y / 2, size.y / 2, kColumnLabelGap, pixel)
                                       : clears(previous.size.x / 2, size.x / 2, kRowLabelGap, pixel);
        if (!room)
            continue;

        ++accepted;
        sum = {sum.x + size.x, sum.y + size.y};
        const Point32 average{sum.x / accepted, sum.y / accepted};
        queueLabel(value, pixel);

        if (accepted > 1) {
            const int parts = MinorTickCount(std::abs(last - current));
            for (int i = 1; i < parts; ++i) {
                const double minor = ToValue(last + i * (current - last) / parts);
                queueMinorTick(minor, GetPixelFromValue(minor));
            }

            const auto roomy = [&](long previousHalf, long half, long averageSize, long gap) {
                return clears(previousHalf, half, SaturatingCast<long>((averageSize + gap) * density), pixel);
            };
            const bool refine = (IsVertical() && roomy(previous.size.y / 2, size.y / 2, average.y, kColumnLabelGap)) ||
                                roomy(previous.size.x / 2, size.x / 2, average.x, kRowLabelGap);
            if (refine) {
                const auto finer =
                    std::ranges::find_if(kRefinements, [&](const auto& each) { return step > each.above; });
                if (finer != std::ranges::end(kRefinements)) {
                    step = finer->step;
                    density = finer->density;
                }
            }
        }
        last = current;
        previous = {pixel, size};
    }

    DrawMajorTicks(limner, rect);
    DrawMinorTicks(limner, rect);
    DrawStrings(limner);
}

} // namespace qelui::utility
