#pragma once

// The rule that bounds the back end's tables of answers: widths, inked columns and where clips begin.

#include <cstddef>

namespace qelui::limner {

/// Lets every third entry of the table go, in its own order, the first among them, telling `dropping` of each before
/// it goes: a table that has grown to its count does so before it takes another, which keeps it near that count at the
/// cost of one sweep for a third of it.
template <class Table, class Dropping>
void DropEveryThird(Table& table, Dropping dropping)
{
    constexpr std::size_t kStride = 3;
    std::size_t index = 0;
    for (auto entry = table.begin(); entry != table.end();) {
        if (index++ % kStride != 0) {
            ++entry;
            continue;
        }
        dropping(*entry);
        entry = table.erase(entry);
    }
}

template <class Table>
void DropEveryThird(Table& table)
{
    DropEveryThird(table, [](const auto&) {});
}

} // namespace qelui::limner
