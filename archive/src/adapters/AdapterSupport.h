#pragma once

// What the adapters of several control families share in writing and reading their sections.

#include <qelui/archive/base/UI_NodeAdapterBase.h>
#include <qelui/core/config/Error.h>
#include <qelui/core/proplist/PropList.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace qelui::ui::adaptersupport {

using qelcore::proplist::PropList;

/// Appends the keys, as UTF-16 names, for GetPropertyNames.
inline void AddNames(UI_NodeAdapterBase::PropertyNames& names, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys)
        names.push_back(AsciiToUTF16(key));
}

/// A point as two float keys.
inline void WritePoint(PropList& section, std::string_view xKey, std::string_view yKey, const PointF& point)
{
    section.SetValue(xKey, point.x);
    section.SetValue(yKey, point.y);
}

/// None unless the section holds both keys as floats.
inline std::optional<PointF> ReadPoint(const PropList& section, std::string_view xKey, std::string_view yKey)
{
    PointF point;
    if (section.GetValue(xKey, point.x) && section.GetValue(yKey, point.y))
        return point;
    return std::nullopt;
}

/// The value of a key, or `fallback` when the section lacks it or holds another type there.
template <class T>
T Read(const PropList& section, std::string_view key, T fallback)
{
    section.GetValue(key, fallback);
    return fallback;
}

/// An unsigned count from an archive as an int; one beyond the int range, which no control can use, counts as the
/// largest.
inline int ToCount(std::uint32_t count)
{
    return static_cast<int>(std::min<std::uint32_t>(count, std::numeric_limits<int>::max()));
}

/// Refuses an archived count of elements that a node would allocate beyond the most it holds, with
/// kArchivedCountTooLargeKey; the caller asks before it allocates anything. Archives are outside data, and a count of
/// a few bytes in one must not take the process's memory.
inline void RequireArchivedCount(unsigned long long count, unsigned long long most)
{
    if (count > most)
        qelcore::config::ThrowError(qelcore::config::ErrorLevel::Normal, kArchivedCountTooLargeKey, 0, 0,
                                    /*showToUser=*/true, std::to_wstring(count), std::to_wstring(most));
}

} // namespace qelui::ui::adaptersupport
