#include <qelui/controls/rulers/LogRuler.h>

#include <qelui/core/utility/Translators.h>

#include <algorithm>
#include <cmath>

namespace qelui::utility {

using limner::Limner;
using limner::ScSurfaceState;
using qelcore::utility::LogTranslator;

namespace {

constexpr double kDefaultLogStep = 2.0;

/// A value counts as on the range when it misses it by no more than this part of the end's magnitude.
constexpr double kRangeTolerance = 1e-9;

/// Steps from 1.5 up to 3.9 are quartered, those up to 4.9 divided by six, larger ones by one less than the step.
constexpr double kLeastQuarteredStep = 1.5;
constexpr double kLeastSixthStep = 3.9;
constexpr double kLeastPlainStep = 4.9;
constexpr int kQuarters = 4;
constexpr int kSixths = 6;
constexpr int kMostMinorCount = 20;

/// Past this many steps the seed jumps by a power of the log step instead of walking.
constexpr double kMostSeedSteps = 64.0;

/// The multiplier is the log step to the power 1/d, with d halved until the numbers fit or d is too small.
constexpr double kLeastDivisor = 1e-8;
constexpr double kDivisorShrink = 0.5;
/// Pixels kept free at the ends, and the room that a number needs beyond its height or width.
constexpr double kEndAllowance = 3.0;
constexpr long kColumnNumberGap = 1;
constexpr long kRowNumberGap = 8;
/// The fallback is taken when the first minor interval is longer than this many times the ruler over the multiplier.
constexpr double kFallbackFactor = 2.0;

/// Decimals by magnitude: none above 1, more the smaller.
struct PrecisionBand {
    double below;
    int precision;
};
constexpr PrecisionBand kPrecisionBands[] = {{0.0001, 5}, {0.001, 4}, {0.01, 3}, {0.1, 2}};
constexpr int kUnitPrecision = 1;

/// The seed times `step` to a whole power that brings it close to `target` from above, so that walking finishes
/// the job in a few steps.
double JumpTowards(double seed, double target, double step)
{
    const double logStep = std::log(step);
    const double steps = std::floor((std::log(seed) - std::log(target)) / logStep);
    if (!(std::abs(steps) > kMostSeedSteps))
        return seed;
    const double jumped = std::exp(std::log(seed) - steps * logStep);
    return jumped > 0 && std::isfinite(jumped) ? jumped : seed;
}

} // namespace

void LogRuler::SetLogStep(double step)
{
    mLogStep = step > 1.0 && std::isfinite(step) ? step : kDefaultLogStep;
}

void LogRuler::SetLogSeed(double seed)
{
    if (seed > 0 && std::isfinite(seed))
        mLogSeed = seed;
}

int LogRuler::GetPixelFromValue(double value) const
{
    return LinearRuler::GetPixelFromValue(
        LogTranslator<double>(mLogStep, mLogMinimum, mLogMaximum).ValueToPosition(value));
}

double LogRuler::GetValueFromPixel(int pixel) const
{
    return LogTranslator<double>(mLogStep, mLogMinimum, mLogMaximum)
        .PositionToValue(LinearRuler::GetValueFromPixel(pixel));
}

int LogRuler::AutoPrecision(double value) const
{
    if (value > 1.0)
        return 0;
    const auto band = std::ranges::find_if(kPrecisionBands, [value](const auto& each) { return value < each.below; });
    return band != std::ranges::end(kPrecisionBands) ? band->precision : kUnitPrecision;
}

int LogRuler::GetMinorTickCount(bool reversed)
{
    const double step = mLogStep;
    double seed = mLogSeed;
    if (reversed) {
        seed = JumpTowards(seed, mLogMaximum, step);
        while (mLogMaximum > seed)
            seed *= step;
        while (seed > step * mLogMaximum)
            seed /= step;
    } else {
        seed = JumpTowards(seed, mLogMinimum, step);
        while (seed > mLogMinimum)
            seed /= step;
        while (mLogMinimum / step > seed)
            seed *= step;
    }
    // At the ends of double the walk can run out of numbers; the seed must stay a usable one.
    SetLogSeed(seed);

    if (step >= kLeastQuarteredStep && step < kLeastSixthStep)
        return kQuarters;
    if (step >= kLeastSixthStep && step < kLeastPlainStep)
        return kSixths;
    return std::clamp(static_cast<int>(std::min(step, double(kMostMinorCount + 1))) - 1, 1, kMostMinorCount);
}

bool LogRuler::GetLogSpacing(Limner* limner, double& multiplier, int& minorCount)
{
    mLinearFallback = false;
    const double value1 = GetValue1();
    const double value2 = GetValue2();
    const double range = value2 - value1;
    if (range == 0)
        return false;
    const double pixels = static_cast<double>(GetPixel2()) - GetPixel1();
    if (pixels <= 0)
        return false;
    const bool reversed = range < 0;
    minorCount = GetMinorTickCount(reversed);

    UTF16String number;
    Point32 largest;
    const auto measure = [&](double value) {
        GetRulerNumber(number, value, AutoPrecision(value));
        const Point32 size = MeasureString(limner, number);
        largest = {std::max(largest.x, size.x), std::max(largest.y, size.y)};
    };
    measure(mLogMaximum);
    measure(mLogSeed);

    // The multiplier is the log step to the power 1 / divisor; squaring keeps whole steps such as 10 exact.
    double divisor = 1.0;
    double rising = mLogStep;
    double value = mLogSeed;
    for (bool fits = false; !fits;) {
        multiplier = reversed ? 1.0 / rising : rising;
        // Squared once too often, the multiplier leaves the numbers, and a walk with it would never end.
        if (multiplier == 0 || !std::isfinite(multiplier))
            return false;
        const double steps = std::log(mLogMaximum / mLogMinimum) / std::abs(std::log(multiplier));
        const double pixelsPerStep = std::trunc((pixels - kEndAllowance) / steps);
        const auto needed = [&] { return IsVertical() ? largest.y + kColumnNumberGap : largest.x + kRowNumberGap; };
        fits = pixelsPerStep > needed();
        // Wider numbers further along may need a larger multiplier still.
        while (fits) {
            measure(value);
            if (pixelsPerStep <= needed()) {
                fits = false;
                break;
            }
            value *= multiplier;
            if (IsWalkDone(value, multiplier))
                break;
        }
        if (!fits) {
            divisor *= kDivisorShrink;
            rising *= rising;
            if (divisor < kLeastDivisor)
                return false;
        }
    }

    const int p0 = GetPixelFromValue(mLogSeed);
    const int p1 = GetPixelFromValue(mLogSeed + std::abs(rising * mLogSeed - mLogSeed) / minorCount);
    mLinearFallback = std::abs(static_cast<double>(p0) - p1) > std::trunc(pixels / rising * kFallbackFactor);
    return true;
}

bool LogRuler::IsWalkDone(double value, double multiplier) const
{
    // Near the ends of double the product stops growing or shrinking before it passes the end.
    if (!(value > 0) || !std::isfinite(value))
        return true;
    const double value1 = GetValue1();
    const double value2 = GetValue2();
    return (value2 > value1 && value > multiplier * value2) || (value1 > value2 && value < multiplier * value2);
}

bool LogRuler::IsValueOnRuler(double value) const
{
    return value >= mLogMinimum * (1.0 - kRangeTolerance) && value <= mLogMaximum * (1.0 + kRangeTolerance);
}

void LogRuler::Draw(Limner* limner, const Rect32& rect)
{
    const double value1 = GetValue1();
    const double value2 = GetValue2();
    if (value2 - value1 == 0 || !HasDrawableRange()) {
        ClearQueues();
        return;
    }
    mLogMinimum = std::min(std::abs(value1), std::abs(value2));
    mLogMaximum = std::max(std::abs(value1), std::abs(value2));
    // Zero and the negative numbers have no logarithm; the seed stays as it is for a later range.
    if (!(std::min(value1, value2) > 0) || !limner || !limner->GetSurface() || rect.IsEmpty()) {
        ClearQueues();
        return;
    }

    const ScRulerFont font(*this, limner);
    double multiplier = 0.0;
    int minorCount = 1;
    if (!GetLogSpacing(limner, multiplier, minorCount)) {
        ClearQueues();
        return;
    }
    if (mLinearFallback) {
        LinearRuler::Draw(limner, rect);
        return;
    }

    const ScSurfaceState state(limner->GetSurface());
    RulerBase::Draw(limner, rect);
    if (GetPixel2() - GetPixel1() <= 0)
        return;
    QueueString(limner, rect, GetLabel1(), GetPixel1(), RulerTextFlag::BeforeTick);
    QueueString(limner, rect, GetLabel2(), GetPixel2(), RulerTextFlag::AfterTick);
    if (!(multiplier > 0))
        return;

    UTF16String number;
    for (double value = mLogSeed;;) {
        if (IsValueOnRuler(value)) {
            const int pixel = GetPixelFromValue(value);
            GetRulerNumber(number, value, AutoPrecision(value));
            QueueString(limner, rect, number, pixel, RulerTextFlag::Centered);
            QueueMajorTick(value, pixel);
        }
        if (minorCount > 1) {
            const double span = value * multiplier - value;
            for (int i = 1; i < minorCount; ++i) {
                const double minor = value + span / minorCount * i;
                if (!IsValueOnRuler(minor))
                    continue;
                const int pixel = GetPixelFromValue(minor);
                GetRulerNumber(number, minor, AutoPrecision(minor));
                QueueString(limner, rect, number, pixel, RulerTextFlag::Secondary);
                QueueMinorTick(minor, pixel);
            }
        }
        value *= multiplier;
        if (IsWalkDone(value, multiplier))
            break;
    }

    DrawMajorTicks(limner, rect);
    DrawMinorTicks(limner, rect);
    DrawStrings(limner);
}

} // namespace qelui::utility
