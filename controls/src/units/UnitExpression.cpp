/*
 * Turns typed text such as "1in + 5mm" into one or two operands and the operator between them,
 * without converting units. ParseUnitExpression normalizes the text and gives it to a Reader,
 * whose methods consume it piece by piece from the front of one view. The Reader asks a
 * UnitNameTable which unit name comes next. It owns neither the text nor the table, so both must
 * outlive it.
 */
#include "UnitExpression.h"

#include <qelui/core/text/TextUtils.h>

#include <charconv>

namespace qelui::controls {

using namespace qelcore::utility;

namespace {

/// What is left of a text as it is read from the front.
class Reader {
public:
    Reader(UTF16StringView text, const UnitNameTable& names) : mRest(text), mNames(names) {}

    bool AtEnd()
    {
        SkipSpace();
        return mRest.empty();
    }

    /// Takes the next character if it is one of these; 0 otherwise.
    UTF16Char TakeOneOf(UTF16StringView characters)
    {
        if (AtEnd() || characters.find(mRest.front()) == UTF16StringView::npos)
            return 0;
        const UTF16Char taken = mRest.front();
        mRest.remove_prefix(1);
        return taken;
    }

    // A missing unit is fine and leaves the optional empty; a missing number is a failure. Spaces
    // may stand before the sign and around the unit name, but "- 5" is refused, since
    // TakeMagnitude does not skip them.
    bool TakeOperand(UnitOperand& operand)
    {
        const bool negative = TakeOneOf(L"+-") == L'-';
        if (!TakeMagnitude(operand.number))
            return false;
        if (negative)
            operand.number = -operand.number;

        SkipSpace();
        if (const UnitNameTable::Entry* const entry = mNames.Match(mRest)) {
            mRest.remove_prefix(entry->name.size());
            operand.unit = entry->unit;
            // "3p6" gives number 3 and points 6. In "3p + 2" no digits start at the plus sign, so
            // nothing is taken, points stays 0 and the result can be ignored.
            if (entry->unit == NumberEditUnit::Pica && !AtEnd())
                TakeMagnitude(operand.points);
        }
        return true;
    }

private:
    void SkipSpace() { mRest.remove_prefix(std::min(mRest.find_first_not_of(L" \t\n\v\f\r"), mRest.size())); }

    // NUL past the end is neither digit, dot nor "e", so the scans need no bounds checks of their
    // own.
    UTF16Char At(std::size_t index) const { return index < mRest.size() ? mRest[index] : L'\0'; }

    std::size_t SkipDigits(std::size_t index) const
    {
        while (IsAsciiDigit(At(index)))
            ++index;
        return index;
    }

    /// Takes nothing unless a number that a double can hold starts right here.
    bool TakeMagnitude(double& magnitude)
    {
        std::size_t end = SkipDigits(0);
        if (At(end) == L'.')
            end = SkipDigits(end + 1);
        if (At(end) == L'e') {
            // An "e" belongs to the number only if a digit follows, directly or after a sign;
            // otherwise it is left for the unit name.
            const std::size_t exponent = end + (At(end + 1) == L'+' || At(end + 1) == L'-' ? 2 : 1);
            if (IsAsciiDigit(At(exponent)))
                end = SkipDigits(exponent);
        }

        const StdString digits(mRest.begin(), mRest.begin() + end);
        // Fails on an empty run, on a lone "." and on values out of range such as "1e999".
        if (std::from_chars(digits.data(), digits.data() + digits.size(), magnitude).ec != std::errc())
            return false;
        mRest.remove_prefix(end);
        return true;
    }

    UTF16StringView mRest;
    const UnitNameTable& mNames;
};

} // namespace

UnitNameTable::UnitNameTable(std::span<const UnitHandlerPtr> handlers)
{
    // Sorted in descending order, this puts picas last and longer names first: "3pt" meets "pt"
    // before the pica's "p".
    const auto rank = [](const Entry& entry) {
        return std::pair(entry.unit != NumberEditUnit::Pica, entry.name.size());
    };
    for (const UnitHandlerPtr& handler : handlers) {
        // A null arrives here when a plain field's unit has no handler.
        if (!handler || handler->GetUnit() == NumberEditUnit::NoUnit)
            continue;
        for (UTF16String& name : handler->GetUnitMnemonics()) {
            const Entry entry{std::move(name), handler->GetUnit()};
            // Match reads the first character of each name, so an empty one must not get in.
            if (!entry.name.empty())
                mEntries.insert(std::ranges::upper_bound(mEntries, rank(entry), std::greater(), rank), entry);
        }
    }
}

const UnitNameTable::Entry* UnitNameTable::Match(UTF16StringView text) const
{
    const auto found = std::ranges::find_if(mEntries, [text](const Entry& entry) {
        return text.starts_with(entry.name.front()) && text.starts_with(entry.name);
    });
    return found == mEntries.end() ? nullptr : &*found;
}

std::optional<UnitExpression> ParseUnitExpression(UTF16String text, const UnitNameTable& names)
{
    DeInternationalizeNum(text);
    std::erase(text, L',');
    ToLowerCase(text);

    Reader reader(text, names);
    UnitExpression expression;
    if (!reader.TakeOperand(expression.first))
        return std::nullopt;
    // The enumerators are the characters themselves, and the 0 for "no operator" is None.
    expression.op = static_cast<UnitExpression::Operator>(reader.TakeOneOf(L"+-*/"));
    if (expression.op != UnitExpression::Operator::None && !reader.TakeOperand(expression.second))
        return std::nullopt;
    // Anything left over refuses the whole text, as the second plus sign in "1+2+3" does.
    return reader.AtEnd() ? std::optional(expression) : std::nullopt;
}

} // namespace qelui::controls
