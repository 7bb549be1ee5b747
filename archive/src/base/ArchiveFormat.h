#pragma once

// The envelope of a node archive, which the writer and the builder share.

#include <qelui/core/proplist/PropList.h>
#include <qelui/platform/Types.h>

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace qelui::ui::archiveformat {

inline constexpr std::string_view kVersionKey = "UINodeArchive";
inline constexpr std::string_view kRootKey = "root";
inline constexpr std::string_view kAdapterKey = "adapter";
inline constexpr std::string_view kClassNameKey = "className";
inline constexpr std::string_view kSectionsKey = "sections";
inline constexpr std::string_view kSectionPrefix = "section-";
inline constexpr std::string_view kSectionNameKey = "sectionName";
inline constexpr std::string_view kChildrenKey = "children";
inline constexpr std::string_view kChildPrefix = "child-";
inline constexpr std::string_view kCountKey = "count";

/// Counts the registrations and removals of adapters, so that what was found by name can be known to still hold.
std::uint64_t AdapterRegistryGeneration();

/// The key of a numbered entry: the prefix and the number in decimal.
StdString IndexedKey(std::string_view prefix, std::uint32_t index);

using IndexedList = std::pair<std::uint32_t, const qelcore::proplist::PropList*>;
/// Room for the sections of a deep chain without an allocation.
using IndexedLists = boost::container::small_vector<IndexedList, 16>;

/// The nested lists of `list` keyed by the prefix and a number below `count`, in the order of their numbers. Only
/// keys that exist are visited, whatever the count claims.
IndexedLists IndexedSubLists(const qelcore::proplist::PropList& list, std::string_view prefix, std::uint32_t count);

/// The value under a key, without a copy; null when the key holds no value of that type.
template <class T>
const T* FindValue(const qelcore::proplist::PropList& list, std::string_view key)
{
    const auto& entries = list.GetEntries();
    const auto entry = entries.find(key);
    return entry == entries.end() ? nullptr : std::get_if<T>(&entry->second);
}

inline const UTF16String* FindText(const qelcore::proplist::PropList& list, std::string_view key)
{
    return FindValue<UTF16String>(list, key);
}

} // namespace qelui::ui::archiveformat
