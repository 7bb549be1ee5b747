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

    /// The bits of a plain number, which must be converted explicitly where T is an enumeration. Bits beyond the word's
    /// width are dropped.
    template <std::integral Number>
        requires(!std::same_as<Number, bool>)
    constexpr explicit(std::is_enum_v<T>) Flags(Number word) : mWord(static_cast<Word>(word))
    {}

    /// The union of the given enumerators' bits.
    template <class... Bits>
        requires(sizeof...(Bits) > 0 && (kIsBit<Bits> && ...))
    constexpr Flags(Bits... bits) : mWord(static_cast<Word>((static_cast<Word>(bits) | ...)))
    {}

    /// The bits as a number.
    constexpr Word GetWord() const { return mWord; }
    /// Whether any bit is set.
    constexpr bool Any() const { return mWord != 0; }
    /// Whether no bit is set.
    constexpr bool None() const { return mWord == 0; }
    /// Whether any bit is set, as Any().
    constexpr explicit operator bool() const { return Any(); }

    /// Whether any of the bits is set.
    constexpr bool Test(Flags bits) const { return (mWord & bits.mWord) != 0; }
    /// Whether every one of the bits is set; true for no bits.
    constexpr bool TestAll(Flags bits) const { return (mWord & bits.mWord) == bits.mWord; }

    /// Sets the bits, or clears them when `on` is false; answers this set.
    constexpr Flags& Set(Flags bits, bool on = true) { return *this = With(bits, on); }
    /// Clears the bits; answers this set.
    constexpr Flags& Clear(Flags bits) { return *this = Without(bits); }
    /// A copy with the bits set, or cleared when `on` is false.
    [[nodiscard]] constexpr Flags With(Flags bits, bool on = true) const { return on ? *this | bits : Without(bits); }
    /// A copy with the bits cleared.
    [[nodiscard]] constexpr Flags Without(Flags bits) const { return *this & ~bits; }

    friend constexpr bool operator==(Flags, Flags) = default;
    /// @name Bitwise operators
    /// The union, the intersection and the symmetric difference of two sets.
    ///@{
    friend constexpr Flags operator|(Flags a, Flags b) { return Flags(a.mWord | b.mWord); }
    friend constexpr Flags operator&(Flags a, Flags b) { return Flags(a.mWord & b.mWord); }
    friend constexpr Flags operator^(Flags a, Flags b) { return Flags(a.mWord ^ b.mWord); }
    ///@}
    /// Every bit of the word flipped, those that name no enumerator included.
    constexpr Flags operator~() const { return Flags(~mWord); }
    /// @name Compound bitwise operators
    /// Changes this set as `|`, `&` and `^` do, and answers it.
    ///@{
    constexpr Flags& operator|=(Flags bits) { return *this = *this | bits; }
    constexpr Flags& operator&=(Flags bits) { return *this = *this & bits; }
    constexpr Flags& operator^=(Flags bits) { return *this = *this ^ bits; }
    ///@}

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
