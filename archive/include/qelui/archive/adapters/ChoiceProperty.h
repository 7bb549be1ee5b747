#pragma once

/// Enumerated values in archives. A choice property is a nested list of kind Choice: "selected", the index of the
/// value in the adapter's table, and, only when the writer is asked for them, the display names of the table as
/// "items". Readers take "selected" alone, and only an index of the table.

#include <qelui/archive/base/ArchiveKeys.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qelui::ui {

/// Writes the choice `key` of a table of unsigned values: "selected" is the index of the first value equal to
/// `value`, -1 when none is; with names (as many as values), they are written as "items".
QELUI_API void WriteChoiceProperty(std::string_view key, std::span<const std::uint32_t> values,
                                   std::span<const UTF16String> names, std::uint32_t value,
                                   qelcore::proplist::PropList& section);

/// The values that a choice names, by index, with their display names. For the adapters whose choice is written
/// with index 0 when the node's value is in no entry.
template <class Value, std::size_t Count>
class ChoiceTable {
public:
    /// One value of the table and the name that editors show for it.
    struct Entry {
        Value value;         ///< The value that the node holds.
        const wchar_t* name; ///< The display name written under "items"; a static text, not owned.
    };

    /// The table keeps a copy of `entries`, whose order gives the indices that archives store.
    constexpr explicit ChoiceTable(const std::array<Entry, Count>& entries) : mEntries(entries) {}

    /// Writes the index of `value`, 0 when no entry holds it; and the names unless `omitItems`.
    void Write(qelcore::proplist::PropList& section, std::string_view key, Value value, bool omitItems) const
    {
        std::int32_t selected = 0;
        for (std::size_t index = 0; index < Count; ++index) {
            if (mEntries[index].value == value) {
                selected = static_cast<std::int32_t>(index);
                break;
            }
        }
        std::vector<UTF16String> names;
        if (!omitItems) {
            for (const Entry& entry : mEntries)
                names.emplace_back(entry.name);
        }
        archivekeys::WriteChoiceList(section, key, selected, names);
    }

    /// The value that "selected" names; none without the list, without the index, or for an index outside the table.
    std::optional<Value> Read(const qelcore::proplist::PropList& section, std::string_view key) const
    {
        std::int32_t selected = -1;
        if (!archivekeys::ReadChoiceSelected(section, key, selected) || selected < 0 ||
            static_cast<std::size_t>(selected) >= Count)
            return std::nullopt;
        return mEntries[static_cast<std::size_t>(selected)].value;
    }

private:
    std::array<Entry, Count> mEntries;
};

} // namespace qelui::ui
