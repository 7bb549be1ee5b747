#pragma once

#include <qelui/controls/units/NumberEditUnit.h>
#include <qelui/core/text/Numbers.h>
#include <qelui/platform/Types.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace qelui::controls {

/// The step of a field in some unit, and the factors that Shift, Ctrl and Alt apply to it.
struct UnitIncrements {
    double increment = 1;
    double shift = 10;
    double cmd = 1;
    double option = 1;

    friend bool operator==(const UnitIncrements&, const UnitIncrements&) = default;
};

class UnitHandlerBase;
using UnitHandlerPtr = boost::shared_ptr<UnitHandlerBase>;

/// All that is known of one unit: its names, its size in points, how it is written and how it is stepped.
/// A handler does not change once it is registered.
class QELUI_API UnitHandlerBase {
public:
    /// Where a placement format puts the number and the unit's name.
    static constexpr UTF16Char kNumberPlaceholder = L'#';
    static constexpr UTF16Char kUnitPlaceholder = L'$';

    /// Points for one unit, as numerator and denominator.
    using Factor = std::pair<std::uint64_t, std::uint64_t>;

    virtual ~UnitHandlerBase();

    /// The unit that the handler stands for.
    virtual NumberEditUnit GetUnit() const = 0;
    /// A localisation key.
    virtual UTF16String GetUnitDescription() const = 0;
    /// The names that the unit is typed as, in lower case.
    virtual std::vector<UTF16String> GetUnitMnemonics() const = 0;
    /// Whether one of the names occurs anywhere in the text, in any case, even inside a word.
    virtual bool StringHasUnit(const UTF16String& text) const = 0;

    /// Whether the unit is a length; percentages and angles are not.
    virtual bool CanConvertFromBase() const = 0;
    /// Points for one unit, as numerator and denominator.
    virtual Factor GetConversionFactorToPoint() const = 0;
    /// A value in this unit, as points.
    virtual double ToBaseUnit(double value) const = 0;
    /// Points, as a value in this unit.
    virtual double FromBaseUnit(double points) const = 0;
    /// The points of a number or expression in this unit, which the text may name; NaN when it is neither.
    virtual double ToBaseUnitFromString(const UTF16String& text) const = 0;
    /// A value in another unit, in this one. `from` must not be null.
    virtual double ConvertValueFromUnit(double value, UnitHandlerPtr from) const = 0;
    /// What an amount of a relative unit comes to for a reference value; other units answer the amount.
    virtual double ConvertValue(double amount, double reference) const = 0;

    /// The unit's name as it is shown.
    virtual void GetUnitFormattedMnemonic(UTF16String& name) const = 0;
    /// A localisation key whose text holds the two placeholders.
    virtual UTF16String GetUnitPlacementFormat() const = 0;
    /// The value with so many decimals and the format flags, and with the unit's name in its placement format when
    /// `withUnit`.
    virtual UTF16String GetFormattedString(double value, int decimalPlaces, qelcore::utility::NumberFormatFlags flags,
                                           bool withUnit) const = 0;

    /// The steps that suit a field with so many decimal places.
    virtual UnitIncrements GetIncrements(int decimalPlaces) const = 0;

protected:
    UnitHandlerBase() = default;
    UnitHandlerBase(const UnitHandlerBase&) = default;
    UnitHandlerBase& operator=(const UnitHandlerBase&) = default;
};

} // namespace qelui::controls
