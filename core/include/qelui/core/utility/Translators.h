#pragma once

#include <qelui/core/utility/RefCountedObject.h>

#include <algorithm>
#include <cmath>
#include <concepts>

namespace qelcore::utility {

/// The law of a fader, between its position (0 to 1) and its gain in decibels.
///
/// Up to the zero position the amplitude is a power of the position; above it the curve is mirrored, so that position
/// 1 gives the whole range. Position 0 gives a finite floor far below hearing.
template <std::floating_point T>
class FaderTranslator : public RefCountedObject {
public:
    /// The zero position is kept within 0.51 to 0.9, and the range within 3 to 96 dB.
    FaderTranslator(T zeroPosition, T rangeInDecibels)
        : mZeroPosition(Limit(zeroPosition, kMinZeroPosition, kMaxZeroPosition)),
          mRange(Limit(rangeInDecibels, kMinRange, kMaxRange)),
          mDecibelsPerDecade(-mRange / std::log10((2 * mZeroPosition - 1) / mZeroPosition))
    {}

    /// The position of 0 dB, after it was kept in its limits.
    T GetZeroPosition() const { return mZeroPosition; }
    /// The gain in decibels at position 1, after it was kept in its limits.
    T GetRange() const { return mRange; }

    /// The gain in decibels at a position, which is kept within 0 to 1: negative below the zero position, up to the
    /// range at 1.
    T GetDecibelValue(T position) const
    {
        position = Limit(position, kFloorPosition, 1);
        if (position <= mZeroPosition)
            return mDecibelsPerDecade * std::log10(position / mZeroPosition);
        return -mDecibelsPerDecade * std::log10(2 - position / mZeroPosition);
    }

    /// Gains beyond either end give that end's position.
    T GetNormalizedValue(T decibels) const
    {
        if (!(decibels > GetDecibelValue(0)))
            return 0;
        const T distance = std::pow(T(10), -std::abs(decibels) / mDecibelsPerDecade);
        return std::min(T(1), mZeroPosition * (decibels <= 0 ? distance : 2 - distance));
    }

private:
    static constexpr T kMinZeroPosition = T(0.51);
    static constexpr T kMaxZeroPosition = T(0.9);
    static constexpr T kMinRange = 3;
    static constexpr T kMaxRange = 96;
    static constexpr T kFloorPosition = T(1e-10);

    /// NaN gives `low`.
    static T Limit(T value, T low, T high) { return value > low ? std::min(value, high) : low; }

    T mZeroPosition;
    T mRange;
    T mDecibelsPerDecade;
};

/// Spreads the values of a range over positions in that same range, so that equal ratios take equal distances.
template <std::floating_point T>
class LogTranslator : public RefCountedObject {
public:
    /// The base is kept within 2 to 10.
    LogTranslator(T base, T minimum, T maximum) : mLogOfBase(std::log(std::clamp(base, T(2), T(10))))
    {
        SetRange(minimum, maximum);
    }

    /// Zero has no logarithm: a range that reaches down to it starts at 1/1024 of its maximum instead.
    void SetRange(T minimum, T maximum)
    {
        const bool reachesZero = minimum < kLeastMinimum;
        mMaximum = maximum;
        mMinimum = reachesZero ? maximum / kFallbackRatio : minimum;
        mRatio = reachesZero ? kFallbackRatio : maximum / minimum;
        mUnitCount = reachesZero ? kFallbackUnitCount : std::log(mRatio) / mLogOfBase;
    }

    /// The answer lies in the range, also when that is empty.
    T ValueToPosition(T value) const
    {
        const T fraction = std::log(std::max(kLeastScaledValue, value * mRatio / mMaximum)) / mLogOfBase / mUnitCount;
        return mMinimum + (mMaximum - mMinimum) * (fraction > 0 ? std::min(fraction, T(1)) : 0);
    }

    /// The value at a position of the range; the inverse of ValueToPosition.
    T PositionToValue(T position) const
    {
        if (mMaximum == mMinimum)
            return mMinimum;
        return mMinimum * std::exp(mLogOfBase * mUnitCount * (position - mMinimum) / (mMaximum - mMinimum));
    }

private:
    static constexpr T kLeastMinimum = T(1e-15);
    static constexpr T kLeastScaledValue = T(1e-8);
    static constexpr T kFallbackRatio = 1024;
    static constexpr T kFallbackUnitCount = 10;

    T mLogOfBase;
    T mUnitCount = 0;
    T mRatio = 0;
    T mMinimum = 0;
    T mMaximum = 0;
};

} // namespace qelcore::utility
