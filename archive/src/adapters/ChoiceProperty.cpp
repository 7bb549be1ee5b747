#include <qelui/archive/adapters/ChoiceProperty.h>

#include <algorithm>

namespace qelui::ui {

void WriteChoiceProperty(std::string_view key, std::span<const std::uint32_t> values,
                         std::span<const UTF16String> names, std::uint32_t value, qelcore::proplist::PropList& section)
{
    constexpr std::int32_t kNotInTable = -1;
    const auto found = std::find(values.begin(), values.end(), value);
    const std::int32_t selected =
        found == values.end() ? kNotInTable : static_cast<std::int32_t>(found - values.begin());
    archivekeys::WriteChoiceList(section, key, selected, names);
}

} // namespace qelui::ui
