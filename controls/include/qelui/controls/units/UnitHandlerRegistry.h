#pragma once

#include <qelui/controls/units/UnitHandlerBase.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace qelui::controls {

class UnitNameTable;

/// The units of the process: their handlers, what the host's custom units stand for, and the evaluation of typed
/// expressions such as "1in + 2mm". It belongs to the main thread.
class QELUI_API UnitHandlerRegistry {
public:
    using UnitsChangeListener = SharedFunction<void(CustomNumberEditUnit)>;

    /// The first call registers the default units.
    static UnitHandlerRegistry& Get();

    UnitHandlerRegistry(const UnitHandlerRegistry&) = delete;
    UnitHandlerRegistry& operator=(const UnitHandlerRegistry&) = delete;

    // Handlers

    /// Appends a handler, which must not be null. Every look-up takes the first that fits.
    void RegisterUnitHandler(UnitHandlerPtr handler);
    /// Appends point, inch, cm, mm, Q, Ha, pixel, percent, pica and degree.
    void RegisterDefaultUnitHandlers();
    /// Drops all handlers. The default ones do not come back by themselves.
    void Reset();

    /// Null when there is none.
    UnitHandlerPtr GetUnitHandler(NumberEditUnit unit) const;
    /// The first handler one of whose names occurs anywhere in the text; null when there is none.
    UnitHandlerPtr GetUnitHandler(const UTF16String& text) const;

    // Custom units

    /// Tells the custom unit's listeners, even when it stood for that unit before.
    void SetNativeUnit(CustomNumberEditUnit customUnit, NumberEditUnit unit);
    /// The unit that the custom unit stands for now; NoUnit when it stands for none.
    NumberEditUnit GetNativeUnit(CustomNumberEditUnit customUnit) const;
    /// Makes `name` a name of the custom unit, as GetNativeUnitFromString reads it.
    void SetCustomUnitFromString(CustomNumberEditUnit customUnit, const UTF16String& name);
    /// The unit of a stored name such as "NumberEditUnit_Inch", or of a custom unit's name; else NoUnit.
    NumberEditUnit GetNativeUnitFromString(const UTF16String& name) const;

    /// A listener follows one custom unit at a time. One that is null or empty is ignored.
    void RegisterNotifyUnitsChange(UnitsChangeListener listener, CustomNumberEditUnit customUnit);
    /// Stops telling the listener; nothing for one that is null or not registered.
    void DeregisterNotifyUnitsChange(UnitsChangeListener listener);
    /// Listeners may register and deregister meanwhile; those that have left are skipped.
    void SendUnitsChangeMessage(CustomNumberEditUnit customUnit);

    // Expressions

    /// The unit of a number that is typed without one. With NoUnit it takes the other operand's, or the field's.
    void SetUnitForNumbersWithoutUnits(NumberEditUnit unit) { mUnitForNumbersWithoutUnits = unit; }

    /// Evaluates one number, or two joined by one of + - * /, each with or without a unit: "3in + 2cm", "1p6", "50%".
    /// A percent or degree field takes only its own unit, and a field without a unit takes none.
    /// @param reference what a percentage on its own refers to.
    /// @param result in points, where it is a length. Left alone when the answer is false: the text is no such
    /// expression, or has no finite value.
    bool CalculateToBaseUnit(const UTF16String& text, NumberEditUnit fieldUnit, double reference, double& result) const;

    /// The arithmetic of CalculateToBaseUnit. A percentage refers to the other operand. Two lengths, or two
    /// percentages, can neither be multiplied nor divided; that and a division by zero answer false.
    bool AddNumbers(double a, double b, NumberEditUnit unitA, NumberEditUnit unitB, NumberEditUnit fieldUnit,
                    double& result, NumberEditUnit& resultUnit) const;
    /// See AddNumbers.
    bool SubtractNumbers(double a, double b, NumberEditUnit unitA, NumberEditUnit unitB, NumberEditUnit fieldUnit,
                         double& result, NumberEditUnit& resultUnit) const;
    /// See AddNumbers.
    bool MultiplyNumbers(double a, double b, NumberEditUnit unitA, NumberEditUnit unitB, NumberEditUnit fieldUnit,
                         double& result, NumberEditUnit& resultUnit) const;
    /// See AddNumbers.
    bool DivideNumbers(double a, double b, NumberEditUnit unitA, NumberEditUnit unitB, NumberEditUnit fieldUnit,
                       double& result, NumberEditUnit& resultUnit) const;

    /// A text in the unit that it names, or else in `unit`, as points with four decimals. A percentage refers to
    /// `reference`, which is in `unit`.
    UTF16String ConvertToBaseString(const UTF16String& text, NumberEditUnit unit, double reference) const;

private:
    UnitHandlerRegistry();
    ~UnitHandlerRegistry();

    /// The value itself for a unit that has no handler.
    double ToBaseUnit(NumberEditUnit unit, double value) const;
    /// The names that a field of this unit accepts.
    const UnitNameTable& GetNameTable(NumberEditUnit fieldUnit) const;

    std::vector<UnitHandlerPtr> mHandlers;
    std::map<CustomNumberEditUnit, NumberEditUnit> mNativeUnits;
    std::map<UTF16String, CustomNumberEditUnit> mCustomUnitNames;
    /// Where a registered listener stands: the custom unit that it follows, and its place among that unit's listeners.
    struct Following {
        CustomNumberEditUnit unit;
        std::uint64_t place;
    };
    /// A custom unit's listeners in the order in which they came, by their places, which only grow. One that leaves is
    /// emptied where it stands, found by its place, and the emptied ones go once they are half of all: a thousand
    /// fields that stop following, in whatever order, take no time that grows with the square of their count.
    struct Listeners {
        std::vector<std::pair<std::uint64_t, UnitsChangeListener>> placed;
        std::size_t emptied = 0;
    };
    std::map<CustomNumberEditUnit, Listeners> mListeners;
    /// Where each registered listener stands, so that no look-up walks every list.
    std::map<const void*, Following> mListenerUnits;
    std::uint64_t mNextListenerPlace = 0;
    NumberEditUnit mUnitForNumbersWithoutUnits = NumberEditUnit::NoUnit;
    mutable std::map<NumberEditUnit, std::unique_ptr<UnitNameTable>> mNameTables; ///< Until the handlers change.
};

} // namespace qelui::controls
