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

/// The key under which a nested list names its ListType.
inline constexpr std::string_view kTypeKey = ".aptype";

/// The left edge of a Rect list.
inline constexpr std::string_view kLeftKey = "left";
/// The top edge of a Rect list.
inline constexpr std::string_view kTopKey = "top";
/// The width of a Rect list.
inline constexpr std::string_view kWidthKey = "width";
/// The height of a Rect list.
inline constexpr std::string_view kHeightKey = "height";

/// The red channel of a Color list, from 0 to 1.
inline constexpr std::string_view kRedKey = "red";
/// The green channel of a Color list, from 0 to 1.
inline constexpr std::string_view kGreenKey = "green";
/// The blue channel of a Color list, from 0 to 1.
inline constexpr std::string_view kBlueKey = "blue";
/// The opacity of a Color list, from 0 (clear) to 1 (opaque).
inline constexpr std::string_view kAlphaKey = "alpha";

/// The index of the chosen value in a Choice list; -1 when the value is in no entry.
inline constexpr std::string_view kSelectedKey = "selected";
/// The display names of a Choice list's values, in table order; left out of archives that the writer makes.
inline constexpr std::string_view kItemsKey = "items";

/// Makes the nested list `key` of that kind, in place of whatever the key held.
QELUI_API PropList& NewTypedList(PropList& section, std::string_view key, ListType type);

/// Writes a rectangle list under `key`.
QELUI_API void WriteRectList(PropList& section, std::string_view key, const RectF& rect);
/// Replaces each component of `rect` whose key `list` holds as a float; the others stay.
QELUI_API void ReadRectComponents(const PropList& list, RectF& rect);

/// Writes the colour as a colour list under `key`.
QELUI_API void WriteColorProperty(std::string_view key, const limner::ColorRGBA& color, PropList& section);
/// Opaque black when the section has no list under `key`. A list sets every component, 0 for those it lacks, so a
/// colour list without "alpha" is transparent.
QELUI_API limner::ColorRGBA ReadColorProperty(std::string_view key, const PropList& section);

/// Writes a choice list under `key`: the index and, unless `items` is empty, the display names of the values.
QELUI_API void WriteChoiceList(PropList& section, std::string_view key, std::int32_t selected,
                               std::span<const UTF16String> items = {});
/// The "selected" index of the choice list under `key`. False, and `selected` stays, without the list or without
/// an index in it.
QELUI_API bool ReadChoiceSelected(const PropList& section, std::string_view key, std::int32_t& selected);

} // namespace qelui::ui::archivekeys
