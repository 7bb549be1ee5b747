#include <qelui/controls/rulers/LinearRuler.h>

#include "RulerMapping.h"

#include <algorithm>
#include <cmath>

namespace qelui::utility {

using limner::Limner;
using limner::ScSurfaceState;

namespace {

/// A ruler without a step factor aims at a major division every so many pixels.
constexpr double kPixelsPerDivision = 50.0;
/// The first try is this part of a division; each failed one grows it by kStepGrowth, up to kGreatestStepFactor.
constexpr double kFirstStepFactor = 0.4;
constexpr double kStepGrowth = 1.2;
constexpr double kGreatestStepFactor = 1e7;
/// The pixels that the two ends keep free of steps.
constexpr int kEndAllowance = 3;
/// The space that a number needs beyond its own height in a column, or its own width in a row.
constexpr long kColumnNumberGap = 1;
constexpr long kRowNumberGap = 8;
/// Minor ticks go to the nearest pixel between their neighbours.
constexpr double kHalf = 0.5;
/// More major ticks than these to go are not walked.
constexpr double kMostRemainingSteps = 1e6;

/// The ladders of steps from 0.5 on: each decade is divided by `low`, `high` and `next`.
struct StepLadder {
    double low, high, next;
};
constexpr StepLadder kDecimalLadder{2.0, 5.0, 10.0};
constexpr StepLadder kThirdsLadder{3.0, 6.0, 12.0};
constexpr double kLeastLadderStep = 0.5;

/// Steps below 0.5, finest last: the least raw step that each serves, and its decimals and minor count.
struct FineStep {
    double step;
    int precision;
    int minorCount;
};
constexpr FineStep kFineSteps[] = {
    {0.2, 1, 2},    {0.1, 1, 2},   {0.05, 2, 5},  {0.02, 2, 2},   {0.01, 2, 2},
    {0.005, 3, 5},  {0.002, 3, 2}, {0.001, 3, 2}, {0.0005, 4, 5}, {0.0002, 4, 2},
    {0.0001, 4, 2}, {5e-5, 5, 5},  {2e-5, 5, 2},  {1e-5, 5, 2},   {5e-6, 6, 5},
};
/// What every finer raw step becomes.
constexpr FineStep kFinestStep{2e-6, 6, 2};

} // namespace

int LinearRuler::GetPixelFromValue(double value) const
{
    return LinearRulerMapping{GetValue1(), GetValue2(), GetPixel1(), GetPixel2()}.ToPixel(value);
}

double LinearRuler::GetValueFromPixel(int pixel) const
{
    return LinearRulerMapping{GetValue1(), GetValue2(), GetPixel1(), GetPixel2()}.ToValue(pixel);
}

bool LinearRuler::HasDrawableRange() const
{
    const double range = GetValue2() - GetValue1();
    return std::isfinite(range) && range != 0;
}

void LinearRuler::QuantizeStep(double& step, int& precision, int& minorCount) const
{
    precision = 0;
    minorCount = 1;
    if (step >= kLeastLadderStep) {
        const StepLadder ladder = GetStyle().Test(LinearRulerStyle::ThirdsLadder) ? kThirdsLadder : kDecimalLadder;
        if (1.0 > step) {
            step = 1.0;
            minorCount = static_cast<int>(ladder.high);
            return;
        }
        // An infinite step would never be passed; it stays as it is.
        for (double base = 1.0; std::isfinite(base);) {
            if (ladder.low * base > step) {
                step = ladder.low * base;
                minorCount = static_cast<int>(ladder.low);
                return;
            }
            if (ladder.high * base > step) {
                step = ladder.high * base;
                minorCount = static_cast<int>(ladder.high);
                return;
            }
            base *= ladder.next;
            if (base > step) {
                step = base;
                minorCount = static_cast<int>(ladder.high);
                return;
            }
        }
        return;
    }
    const auto fine = std::ranges::find_if(kFineSteps, [step](const FineStep& entry) { return step >= entry.step; });
    const FineStep& chosen = fine != std::ranges::end(kFineSteps) ? *fine : kFinestStep;
    step = chosen.step;
    precision = chosen.precision;
    minorCount = chosen.minorCount;
}

double LinearRuler::AdjustMinorStep(double step) const
{
    return step;
}

double LinearRuler::GetNextValue(double value, double step) const
{
    return value + step;
}

bool LinearRuler::IsValueOnRuler(double) const
{
    return true;
}

bool LinearRuler::GetSpacing(Limner* limner, double labelValue, double& first, double& step, int& minorCount,
                             int& precision) const
{
    const double value1 = GetValue1();
    const double range = GetValue2() - value1;
    if (range == 0)
        return false;
    const double pixels = static_cast<double>(GetPixel2()) - GetPixel1();
    if (pixels <= 0)
        return false;

    const double divisions = GetStepFactor() >= 1.0 ? GetStepFactor() : pixels / kPixelsPerDivision;
    const double base = range / divisions;
    UTF16String number;
    Point32 size;
    if (IsVertical()) {
        GetRulerNumber(number, labelValue, 0);
        size = MeasureString(limner, number);
    }
    for (double factor = kFirstStepFactor; factor <= kGreatestStepFactor; factor *= kStepGrowth) {
        double raw = base * factor;
        const double sign = raw < 0 ? -1.0 : 1.0;
        raw *= sign;
        QuantizeStep(raw, precision, minorCount);
        first = std::trunc((value1 - sign * raw) / raw) * raw;
        step = sign * raw;
        if (!IsVertical()) {
            GetRulerNumber(number, labelValue, precision);
            size = MeasureString(limner, number);
        }
        const double pixelsPerStep = std::trunc((pixels - kEndAllowance) * step / range);
        const long needed = IsVertical() ? size.y + kColumnNumberGap : size.x + kRowNumberGap;
        if (pixelsPerStep > needed)
            return true;
    }
    return false;
}

void LinearRuler::Draw(Limner* limner, const Rect32& rect)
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
    if (rect.IsEmpty() || !HasDrawableRange() || GetPixel2() <= GetPixel1())
        return;

    QueueString(limner, rect, GetLabel1(), GetPixel1(), RulerTextFlag::BeforeTick);
    QueueString(limner, rect, GetLabel2(), GetPixel2(), RulerTextFlag::AfterTick);

    const double labelValue = std::max(std::abs(value1), std::abs(value2));
    double first = 0.0;
    double step = 0.0;
    int minorCount = 1;
    int precision = 0;
    if (!GetSpacing(limner, labelValue, first, step, minorCount, precision))
        return;
    if (GetStyle().Test(LinearRulerStyle::WholeUnits) && ((range > 0 && step <= 1.0) || (range < 0 && step >= -1.0))) {
        step = range > 0 ? 1.0 : -1.0;
        first = std::floor(value1 - step);
        precision = 0;
        minorCount = 1;
    }
    if ((step > 0) != (range > 0))
        return;

    const auto advances = [&](double next, double value) { return step > 0 ? next > value : next < value; };
    UTF16String number;
    for (double value = first;;) {
        const int pixel = GetPixelFromValue(value);
        if (IsValueOnRuler(value)) {
            GetRulerNumber(number, value, precision);
            QueueString(limner, rect, number, pixel, RulerTextFlag::Centered);
            QueueMajorTick(value, pixel);
        }
        if (minorCount != 0) {
            const double span = AdjustMinorStep(step);
            const double nextPixel = GetPixelFromValue(value + span);
            for (int i = 1; i < minorCount; ++i) {
                const double part = static_cast<double>(i) / minorCount;
                const double offset = std::trunc((nextPixel - pixel) * part + kHalf);
                if (const double minor = value + part * span; IsValueOnRuler(minor))
                    QueueMinorTick(minor, SaturatingCast<int>(pixel + offset));
            }
        }
        const double next = GetNextValue(value, step);
        // A step too small to change the value would never reach the end.
        if (!advances(next, value))
            break;
        value = next;
        if ((value2 - value) / step > kMostRemainingSteps)
            break;
        if ((value2 > value1 && value > value2 + step) || (value1 > value2 && value < value2 + step))
            break;
    }

    DrawMajorTicks(limner, rect);
    DrawMinorTicks(limner, rect);
    DrawStrings(limner);
}

} // namespace qelui::utility
