#pragma once

#include <qelui/core/geom/Rect.h>
#include <qelui/core/proplist/PropList.h>

namespace qelcore::proplist::utils {

inline constexpr char kMalformedPropListKey[] =
    "$$$/qelcore/proplist/Error/Malformed=The text is not a property list: @0.";
inline constexpr char kPropListTooDeepKey[] =
    "$$$/qelcore/proplist/Error/TooDeep=The property list is nested too deeply to be written.";

/// Replaces `list` by the one in a UTF-8 XML text. Raises xml::kMalformedXMLKey or kMalformedPropListKey, and then
/// leaves `list` as it was.
QELCORE_API void ReadPropList(std::string_view xml, PropList& list);

/// Replaces `xml` by a text that reads back exactly. Raises kPropListTooDeepKey for a list that the reader would
/// refuse.
QELCORE_API void WritePropList(StdString& xml, const PropList& list);

/// ReadPropList from a file. It answers false when there is no such file. A file that cannot be read or is malformed
/// raises the error or, with `ignoreErrors`, answers false. In all these cases `list` stays as it was.
QELCORE_API bool LoadPropList(const UTF16String& path, PropList& list, bool ignoreErrors = false);

/// WritePropList to a file, which is never left half written. Raises filesupport::kWriteFailedKey.
QELCORE_API void SavePropList(const UTF16String& path, const PropList& list);

/// @name Points and rectangles
/// Stored as arrays of `std::int32_t` or of `float`: x, y, width, height. A reader answers false, and leaves its result
/// as it is, unless the key holds an array of the right type and length. A writer replaces whatever the key held.
///@{
QELCORE_API bool ReadPoint32(const PropList& list, std::string_view key, geom::Point32& point);
QELCORE_API bool ReadPointF32(const PropList& list, std::string_view key, geom::PointF& point);
QELCORE_API bool ReadRect32(const PropList& list, std::string_view key, geom::Rect32& rect);
QELCORE_API bool ReadRectF32(const PropList& list, std::string_view key, geom::RectF& rect);

QELCORE_API void WritePoint32(PropList& list, std::string_view key, const geom::Point32& point);
QELCORE_API void WritePointF32(PropList& list, std::string_view key, const geom::PointF& point);
QELCORE_API void WriteRect32(PropList& list, std::string_view key, const geom::Rect32& rect);
QELCORE_API void WriteRectF32(PropList& list, std::string_view key, const geom::RectF& rect);
///@}

} // namespace qelcore::proplist::utils
