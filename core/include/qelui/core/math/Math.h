#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>
#include <type_traits>
#include <utility>

namespace qelcore::math {

/// A static_cast that is defined for every value. Towards an integer type it truncates, stops at the ends of that
/// type's range and turns NaN into 0.
template <class To, class From>
constexpr To SaturatingCast(From value) noexcept
{
    using Limits = std::numeric_limits<To>;
    if constexpr (std::is_integral_v<To> && std::is_floating_point_v<From>) {
        if (value != value)
            return 0;
        if (value <= static_cast<From>(Limits::min()))
            return Limits::min();
        if (value >= static_cast<From>(Limits::max()))
            return Limits::max();
    } else if constexpr (std::is_integral_v<To>) {
        if (std::cmp_less(+value, +Limits::min()))
            return Limits::min();
        if (std::cmp_greater(+value, +Limits::max()))
            return Limits::max();
    }
    return static_cast<To>(value);
}

/// `a + b`, stopping at the ends of the range where T is an integer type (of up to 32 bits).
template <class T>
constexpr T SaturatingAdd(T a, std::type_identity_t<T> b) noexcept
{
    if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) < sizeof(long long));
        return SaturatingCast<T>(static_cast<long long>(a) + b);
    } else {
        return a + b;
    }
}

/// `a - b`; see SaturatingAdd.
template <class T>
constexpr T SaturatingSubtract(T a, std::type_identity_t<T> b) noexcept
{
    if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) < sizeof(long long));
        return SaturatingCast<T>(static_cast<long long>(a) - b);
    } else {
        return a - b;
    }
}

/// The greatest whole number not above the value; saturates, and gives 0 for NaN.
constexpr long FloorToInt(double value) noexcept
{
    // Where truncation is exact, it and one step down give the answer without a call into the C library; beyond that
    // range, and for NaN, the saturating cast alone gives it.
    static_assert(std::numeric_limits<long>::digits < std::numeric_limits<double>::digits, "the bounds are exact");
    constexpr double kLowest = static_cast<double>(std::numeric_limits<long>::min());
    constexpr double kPastHighest = static_cast<double>(std::numeric_limits<long>::max()) + 1;
    if (!(value >= kLowest && value < kPastHighest))
        return SaturatingCast<long>(value);
    const long whole = static_cast<long>(value);
    return value < static_cast<double>(whole) ? whole - 1 : whole;
}

/// The least whole number not below the value; saturates, and gives 0 for NaN, as FloorToInt does.
constexpr long CeilToInt(double value) noexcept
{
    // See FloorToInt.
    static_assert(std::numeric_limits<long>::digits < std::numeric_limits<double>::digits, "the bounds are exact");
    constexpr double kPastLowest = static_cast<double>(std::numeric_limits<long>::min()) - 1;
    constexpr double kHighest = static_cast<double>(std::numeric_limits<long>::max());
    if (!(value > kPastLowest && value <= kHighest))
        return SaturatingCast<long>(value);
    const long whole = static_cast<long>(value);
    return value > static_cast<double>(whole) ? whole + 1 : whole;
}

/// The nearest whole number, halves upwards: 2.5 gives 3 and -2.5 gives -2. Like the two functions above it
/// saturates, and gives 0 for NaN.
constexpr long RoundToInt(double value) noexcept
{
    return FloorToInt(value + 0.5);
}

/// The whole part, towards zero; saturates, and gives 0 for NaN.
constexpr long TruncateToInt(double value) noexcept
{
    return SaturatingCast<long>(value);
}

/// Whether the two differ by less than `tolerance` times the larger magnitude.
template <std::floating_point T>
constexpr bool IsNearlyEqual(T a, std::type_identity_t<T> b, std::type_identity_t<T> tolerance) noexcept
{
    if (a == b)
        return true;
    const T low = a < b ? a : b;
    const T high = a < b ? b : a;
    return (high < 0 ? -low : high) * tolerance > high - low;
}

/// The remainder with the sign of `value`; 0 when either operand is 0.
template <std::floating_point T>
T TruncatedModulo(T value, std::type_identity_t<T> modulus) noexcept
{
    return value == 0 || modulus == 0 ? T(0) : std::fmod(value, modulus);
}

/// Degrees as radians; no turn is removed.
template <std::floating_point T>
constexpr T DegreesToRadians(T degrees) noexcept
{
    return degrees * std::numbers::pi_v<T> / 180;
}

/// Radians as degrees; no turn is removed.
template <std::floating_point T>
constexpr T RadiansToDegrees(T radians) noexcept
{
    return radians * 180 / std::numbers::pi_v<T>;
}

} // namespace qelcore::math
