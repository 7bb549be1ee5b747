/*
 * Evaluates a typed expression for a field and gives the result in base units. CalculateToBaseUnit
 * parses the text with the names the field accepts, folds picas into points and lets one of four
 * operations combine the operands. Each operation returns a number together with its unit, and the
 * last step converts that pair. Operations that have already converted their operands therefore
 * answer in Point, whose factor of 1 leaves the number alone.
 */
#include <qelui/controls/units/UnitHandlerRegistry.h>

#include "UnitExpression.h"

#include <cmath>
#include <tuple>

namespace qelui::controls {

using enum NumberEditUnit;

namespace {

using Operator = UnitExpression::Operator;

constexpr double kHundredPercent = 100;

/// Whether the field's numbers are taken as they stand, whatever units they are typed with.
bool IsPlainField(NumberEditUnit fieldUnit)
{
    return fieldUnit == NoUnit || fieldUnit == Degree || fieldUnit == Percent;
}

bool IsAbsolute(NumberEditUnit unit)
{
    // Degrees count as absolute here too; only bare numbers and percentages do not.
    return unit != NoUnit && unit != Percent;
}

/// Whether a product or a quotient of the two units means anything in the field.
bool CanScale(NumberEditUnit unitA, NumberEditUnit unitB, NumberEditUnit fieldUnit)
{
    // In a field with lengths, "50% * 50%" has no length to refer to and is refused, as is "2cm *
    // 3cm", which would be an area. "2cm * 3" and "2cm * 50%" pass.
    if (unitA == Percent && unitB == Percent)
        return fieldUnit == NoUnit || fieldUnit == Degree;
    return IsPlainField(fieldUnit) || !IsAbsolute(unitA) || !IsAbsolute(unitB);
}

// The return type is deduced, so all four operations must keep the same signature. None would end
// up at addition, but the caller does not ask for it.
auto GetOperation(Operator op)
{
    switch (op) {
    case Operator::Subtract:
        return &UnitHandlerRegistry::SubtractNumbers;
    case Operator::Multiply:
        return &UnitHandlerRegistry::MultiplyNumbers;
    case Operator::Divide:
        return &UnitHandlerRegistry::DivideNumbers;
    default:
        return &UnitHandlerRegistry::AddNumbers;
    }
}

} // namespace

bool UnitHandlerRegistry::CalculateToBaseUnit(const UTF16String& text, NumberEditUnit fieldUnit, double reference,
                                              double& result) const
{
    // These fields accept only their own handler's unit names, so they cannot be read without that
    // handler.
    if ((fieldUnit == Percent || fieldUnit == Degree) && !GetUnitHandler(fieldUnit))
        return false;
    std::optional<UnitExpression> expression = ParseUnitExpression(text, GetNameTable(fieldUnit));
    if (!expression)
        return false;

    auto& [a, op, b] = *expression;
    for (UnitOperand* const operand : {&a, &b}) {
        operand->unit = operand->unit.value_or(mUnitForNumbersWithoutUnits);
        if (operand->unit != Pica)
            continue;
        const UnitHandlerPtr picas = GetUnitHandler(Pica);
        if (!picas)
            return false;
        // "3p6" becomes 3 * 12 + 6 = 42 points. The points take the sign of the number, so "-3p6"
        // is -42, and even "-0p6" is -6 because copysign sees the sign of a negative zero.
        operand->number = picas->ToBaseUnit(operand->number) + std::copysign(operand->points, operand->number);
        operand->unit = Point;
    }

    // Without an operator the first operand is the result.
    double value = a.number;
    const NumberEditUnit firstUnit = a.unit.value_or(mUnitForNumbersWithoutUnits);
    const NumberEditUnit secondUnit = b.unit.value_or(mUnitForNumbersWithoutUnits);
    NumberEditUnit unit = firstUnit;
    if (op != Operator::None &&
        !(this->*GetOperation(op))(a.number, b.number, firstUnit, secondUnit, fieldUnit, value, unit))
        return false;

    // A number that is still bare counts in the field's unit: "2" in an inch field becomes 144
    // points.
    if (unit == NoUnit)
        unit = fieldUnit;
    // The reference must already be in base units, as the product is not converted further: "50%"
    // with a reference of 200 gives 100.
    if (unit == Percent && fieldUnit != Percent)
        value = value * reference / kHundredPercent;
    else if (const UnitHandlerPtr handler = GetUnitHandler(unit); handler && handler->CanConvertFromBase())
        value = handler->ToBaseUnit(value);

    // Parsed numbers are finite, but "1e308 * 10" overflows. The caller's result is written only
    // on success.
    if (!std::isfinite(value))
        return false;
    result = value;
    return true;
}

const UnitNameTable& UnitHandlerRegistry::GetNameTable(NumberEditUnit fieldUnit) const
{
    std::unique_ptr<UnitNameTable>& table = mNameTables[fieldUnit];
    // Built on first use and kept until the handlers change. A plain field knows only its own
    // unit's names; a NoUnit field thus has an empty table and refuses "5cm".
    if (!table)
        table = std::make_unique<UnitNameTable>(IsPlainField(fieldUnit) ? std::vector{GetUnitHandler(fieldUnit)}
                                                                        : mHandlers);
    return *table;
}

bool UnitHandlerRegistry::AddNumbers(double a, double b, NumberEditUnit unitA, NumberEditUnit unitB,
                                     NumberEditUnit fieldUnit, double& result, NumberEditUnit& resultUnit) const
{
    // Assigning a pair to the tie writes the number and its unit together.
    auto sum = std::tie(result, resultUnit);
    if (IsPlainField(fieldUnit)) {
        sum = std::pair(a + b, fieldUnit);
    } else if (unitA == Percent && unitB == Percent) {
        sum = std::pair(a + b, Percent);
    } else if (unitA == Percent) {
        // A percentage enlarges the other operand: both "10% + 50mm" and "50mm + 10%" give 1.1 *
        // 50 = 55mm.
        sum = std::pair((a / kHundredPercent + 1) * b, unitB);
    } else if (unitB == Percent) {
        sum = std::pair((b / kHundredPercent + 1) * a, unitA);
    } else {
        // A bare number borrows the other operand's unit, so "2 + 3cm" is 5cm. If both are bare,
        // they take the field's.
        if (unitA == NoUnit)
            unitA = unitB == NoUnit ? fieldUnit : unitB;
        sum = std::pair(ToBaseUnit(unitA, a) + ToBaseUnit(unitB == NoUnit ? unitA : unitB, b), Point);
    }
    return true;
}

bool UnitHandlerRegistry::SubtractNumbers(double a, double b, NumberEditUnit unitA, NumberEditUnit unitB,
                                          NumberEditUnit fieldUnit, double& result, NumberEditUnit& resultUnit) const
{
    // A leading percentage is a share of b itself, not of its negative.
    const bool isShareOfB = !IsPlainField(fieldUnit) && unitA == Percent && unitB != Percent;
    // For "10% - 50mm" AddNumbers gets -10 and -50 and returns 0.9 * -50 = -45mm, which is 5mm -
    // 50mm. Without the flipped sign it would be 1.1 * -50 = -55mm. "50mm - 10%" needs no flip and
    // gives 45mm.
    return AddNumbers(isShareOfB ? -a : a, -b, unitA, unitB, fieldUnit, result, resultUnit);
}

bool UnitHandlerRegistry::MultiplyNumbers(double a, double b, NumberEditUnit unitA, NumberEditUnit unitB,
                                          NumberEditUnit fieldUnit, double& result, NumberEditUnit& resultUnit) const
{
    if (!CanScale(unitA, unitB, fieldUnit))
        return false;
    // Only one operand may take the field's unit, or the conversion factor would count twice. "2 *
    // 3" in an inch field is 144 * 3 = 432 points, or 6 inches.
    if (unitA == NoUnit && !IsAbsolute(unitB))
        unitA = fieldUnit;
    else if (unitA == Percent && unitB == NoUnit)
        unitB = fieldUnit;

    auto product = std::tie(result, resultUnit);
    if (IsPlainField(fieldUnit))
        product = std::pair(a * b, fieldUnit);
    else if (unitA == Percent)
        product = std::pair(a / kHundredPercent * b, unitB);
    else if (unitB == Percent)
        product = std::pair(b / kHundredPercent * a, unitA);
    else
        product = std::pair(ToBaseUnit(unitA, a) * ToBaseUnit(unitB, b), Point);
    return true;
}

bool UnitHandlerRegistry::DivideNumbers(double a, double b, NumberEditUnit unitA, NumberEditUnit unitB,
                                        NumberEditUnit fieldUnit, double& result, NumberEditUnit& resultUnit) const
{
    // A share of nothing in particular cannot be divided, so "50% / 2" is refused in a field with
    // lengths. The test for zero also catches -0.
    if (b == 0 || !CanScale(unitA, unitB, fieldUnit) || (unitA == Percent && !IsPlainField(fieldUnit)))
        return false;
    // "6 / 2cm" is meant as "6cm / 2".
    if (unitA == NoUnit)
        unitA = IsAbsolute(unitB) ? unitB : fieldUnit;

    auto quotient = std::tie(result, resultUnit);
    if (IsPlainField(fieldUnit))
        quotient = std::pair(a / b, fieldUnit);
    else if (unitB == Percent)
        quotient = std::pair(a / (b / kHundredPercent), unitA);
    else
        quotient = std::pair(ToBaseUnit(unitA, a) / b, Point);
    return true;
}

} // namespace qelui::controls
