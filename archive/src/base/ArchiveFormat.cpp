#include "ArchiveFormat.h"

#include <algorithm>
#include <charconv>

namespace qelui::ui::archiveformat {

using qelcore::proplist::PropList;

StdString IndexedKey(std::string_view prefix, std::uint32_t index)
{
    StdString key(prefix);
    key += std::to_string(index);
    return key;
}

namespace {

/// The number that a key's suffix spells in plain decimal, as the writer makes it: no sign, no leading zero.
bool ParseIndex(std::string_view digits, std::uint32_t& index)
{
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0'))
        return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return error == std::errc() && end == digits.data() + digits.size();
}

} // namespace

IndexedLists IndexedSubLists(const PropList& list, std::string_view prefix, std::uint32_t count)
{
    IndexedLists found;
    const PropList::Entries& entries = list.GetEntries();
    // Keys sort by bytes, so "child-10" comes before "child-2": collect, then order by number.
    for (auto entry = entries.lower_bound(prefix); entry != entries.end() && entry->first.starts_with(prefix);
         ++entry) {
        std::uint32_t index = 0;
        const auto* subList = std::get_if<PropList::SubList>(&entry->second);
        if (subList && ParseIndex(std::string_view(entry->first).substr(prefix.size()), index) && index < count)
            found.emplace_back(index, &subList->Get());
    }
    std::sort(found.begin(), found.end(), [](const IndexedList& a, const IndexedList& b) { return a.first < b.first; });
    return found;
}

} // namespace qelui::ui::archiveformat
