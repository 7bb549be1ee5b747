#pragma once

/// The keys and typed sub-lists that adapters share. A structured property is a nested list that names its kind
/// under ".aptype"; readers look only at the keys they know.

#include <qelui/core/proplist/PropList.h>
#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/platform/Types.h>

#include <cstdint>
#include <span>
#include <string_view>

namespace qelui::ui::archivekeys {

using qelcore::proplist::PropList;

/// The kind of a nested list, stored as a signed 32-bit integer under kTypeKey.
enum class ListType : std::int32_t {
    Rect = 1,        ///< "left", "top", "width", "height" as floats.
    Choice = 2,      ///< "selected", the index of a value in the adapter's table, and optionally its "items".
    Color = 3,       ///< "red", "green", "blue", "alpha" as floats from 0 to 1.
    Constraints = 4, ///< "constraints", the layout binding bits.
};

inline constexpr std::string_view kTypeKey = ".aptype";

inline constexpr std::string_view kLeftKey = "left";
inline constexpr std::string_view kTopKey = "top";
inline constexpr std::string_view kWidthKey = "width";
inline constexpr std::string_view kHeightKey = "height";

inline constexpr std::string_view kRedKey = "red";
inline constexpr std::string_view kGreenKey = "green";
inline constexpr std::string_view kBlueKey = "blue";
inline constexpr std::string_view kAlphaKey = "alpha";

inline constexpr std::string_view kSelectedKey = "selected";
inline constexpr std::string_view kItemsKey = "items";

/// Makes the nested list `key` of that kind, in place of whatever the key held.
QELUI_API PropList& NewTypedList(PropList& section, std::string_view key, ListType type);

/// Writes a rectangle list under `key`.
QELUI_API void WriteRectList(PropList& section, std::string_view key, const RectF& rect);
/// Replaces each component of `rect` whose key `list` holds as a float; the others stay.
QELUI_API void ReadRectComponents(const PropList& list, RectF& rect);

/// Writes a colour list under `key`.
QELUI_API void WriteColorList(PropList& section, std::string_view key, const limner::ColorRGBA& color);
/// False, and `color` stays, without a list under `key`. A list sets every component, 0 for those it lacks, so a
/// colour list without "alpha" is transparent.
QELUI_API bool ReadColorList(const PropList& section, std::string_view key, limner::ColorRGBA& color);

/// The colour property of an adapter's section: a colour list under `key`.
inline void WriteColorProperty(std::string_view key, const limner::ColorRGBA& color, PropList& section)
{
    WriteColorList(section, key, color);
}
/// Opaque black when the section has no colour list under `key`; otherwise as ReadColorList.
inline limner::ColorRGBA ReadColorProperty(std::string_view key, const PropList& section)
{
    limner::ColorRGBA color(0, 0, 0, 1);
    ReadColorList(section, key, color);
    return color;
}

/// Writes a choice list under `key`: the index and, unless `items` is empty, the display names of the values.
QELUI_API void WriteChoiceList(PropList& section, std::string_view key, std::int32_t selected,
                               std::span<const UTF16String> items = {});
/// The "selected" index of the choice list under `key`. False, and `selected` stays, without the list or without
/// an index in it.
QELUI_API bool ReadChoiceSelected(const PropList& section, std::string_view key, std::int32_t& selected);

} // namespace qelui::ui::archivekeys
