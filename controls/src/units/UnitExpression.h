#pragma once

// The syntax of what is typed into a field with units.

#include <qelui/controls/units/UnitHandlerBase.h>

#include <optional>
#include <span>

namespace qelui::controls {

/// The unit names that a field accepts.
class UnitNameTable {
public:
    struct Entry {
        UTF16String name;
        NumberEditUnit unit;
    };

    /// Of two handlers with the same name the first counts.
    explicit UnitNameTable(std::span<const UnitHandlerPtr> handlers);

    /// The longest name that the text starts with; a pica's only when no other fits. Null when there is none.
    const Entry* Match(UTF16StringView text) const;

private:
    std::vector<Entry> mEntries; ///< In the order in which they are tried.
};

struct UnitOperand {
    double number = 0;
    std::optional<NumberEditUnit> unit;
    double points = 0; ///< What follows the name of a pica.
};

struct UnitExpression {
    enum class Operator : UTF16Char { None = 0, Add = L'+', Subtract = L'-', Multiply = L'*', Divide = L'/' };

    UnitOperand first;
    Operator op = Operator::None;
    UnitOperand second;
};

/// Nothing unless the whole text is one operand, or two with an operator between them. Case and commas do not count.
std::optional<UnitExpression> ParseUnitExpression(UTF16String text, const UnitNameTable& names);

} // namespace qelui::controls
