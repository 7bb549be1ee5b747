#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace qelcore::utility {

/// A set of bits, each named by an enumerator whose value is its mask.
///
/// `Flags<std::uint16_t>` takes the enumerators of any enumeration, and plain numbers. `Flags<Style>` is as wide as
/// Style and takes only Style's enumerators; a number must be converted explicitly.
///
///     Flags<Style> style{Style::Bold, Style::Italic};
///     style.Set(Style::Underlined, isLink);
///     if (style.Test(Style::Bold)) ...
template <class T>
class Flags {
    template <class Bit>
    static constexpr bool kIsBit = std::is_enum_v<T> ? std::is_same_v<Bit, T> : std::is_enum_v<Bit>;

public:
    using Word = std::make_unsigned_t<T>;

    constexpr Flags() = default;

    template <std::integral Number>
        requires(!std::same_as<Number, bool>)
    constexpr explicit(std::is_enum_v<T>) Flags(Number word) : mWord(static_cast<Word>(word))
    {}

    template <class... Bits>
        requires(sizeof...(Bits) > 0 && (kIsBit<Bits> && ...))
    constexpr Flags(Bits... bits) : mWord(static_cast<Word>((static_cast<Word>(bits) | ...)))
    {}

    constexpr Word GetWord() const { return mWord; }
    constexpr bool Any() const { return mWord != 0; }
    constexpr bool None() const { return mWord == 0; }
    constexpr explicit operator bool() const { return Any(); }

    /// Whether any of the bits is set.
    constexpr bool Test(Flags bits) const { return (mWord & bits.mWord) != 0; }
    constexpr bool TestAll(Flags bits) const { return (mWord & bits.mWord) == bits.mWord; }

    constexpr Flags& Set(Flags bits, bool on = true) { return *this = With(bits, on); }
    constexpr Flags& Clear(Flags bits) { return *this = Without(bits); }
    [[nodiscard]] constexpr Flags With(Flags bits, bool on = true) const { return on ? *this | bits : Without(bits); }
    [[nodiscard]] constexpr Flags Without(Flags bits) const { return *this & ~bits; }

    friend constexpr bool operator==(Flags, Flags) = default;
    friend constexpr Flags operator|(Flags a, Flags b) { return Flags(a.mWord | b.mWord); }
    friend constexpr Flags operator&(Flags a, Flags b) { return Flags(a.mWord & b.mWord); }
    friend constexpr Flags operator^(Flags a, Flags b) { return Flags(a.mWord ^ b.mWord); }
    constexpr Flags operator~() const { return Flags(~mWord); }
    constexpr Flags& operator|=(Flags bits) { return *this = *this | bits; }
    constexpr Flags& operator&=(Flags bits) { return *this = *this & bits; }
    constexpr Flags& operator^=(Flags bits) { return *this = *this ^ bits; }

private:
    Word mWord = 0;
};

} // namespace qelcore::utility

/// Lets `Enum::A | Enum::B` be written where Flags are wanted. It stands in the enumeration's namespace.
#define QELUI_FLAG_ENUM(Enum)                                                                                          \
    constexpr Enum operator|(Enum a, Enum b)                                                                           \
    {                                                                                                                  \
        return static_cast<Enum>(::qelcore::utility::Flags<Enum>(a, b).GetWord());                                     \
    }                                                                                                                  \
    static_assert(std::is_enum_v<Enum>)
