#pragma once

// The envelope of a node archive, which the writer and the builder share.

#include <qelui/core/proplist/PropList.h>
#include <qelui/platform/Types.h>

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

/// The key of a numbered entry: the prefix and the number in decimal.
StdString IndexedKey(std::string_view prefix, std::uint32_t index);

using IndexedList = std::pair<std::uint32_t, const qelcore::proplist::PropList*>;

/// The nested lists of `list` keyed by the prefix and a number below `count`, in the order of their numbers. Only
/// keys that exist are visited, whatever the count claims.
std::vector<IndexedList> IndexedSubLists(const qelcore::proplist::PropList& list, std::string_view prefix,
                                         std::uint32_t count);

} // namespace qelui::ui::archiveformat
