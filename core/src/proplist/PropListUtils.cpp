/*
 * Loads and saves property lists as whole files, and keeps points and rectangles in a list as
 * plain arrays of numbers. The file functions hold the complete text in memory and leave the XML
 * to ReadPropList and WritePropList. Geometry passes through Coordinates in both directions, so
 * that reading and writing agree on the element type.
 */
#include <qelui/core/proplist/PropListUtils.h>

#include <qelui/core/files/ByteStream.h>

namespace qelcore::proplist::utils {
namespace {

// Integral coordinates are stored as std::int32_t whatever T is; other types are stored as
// themselves.
template <class T>
using Coordinates = std::vector<std::conditional_t<std::is_integral_v<T>, std::int32_t, T>>;

template <class T>
bool ReadPoint(const PropList& list, std::string_view key, geom::PointT<T>& point)
{
    Coordinates<T> values;
    if (!list.GetValue(key, values) || values.size() != 2)
        return false;
    // Assigned only after both checks, so on false the caller's point keeps its value.
    point = {values[0], values[1]};
    return true;
}

template <class T>
bool ReadRect(const PropList& list, std::string_view key, geom::RectT<T>& rect)
{
    Coordinates<T> values;
    if (!list.GetValue(key, values) || values.size() != 4)
        return false;
    // The same order in which WriteRect32 and WriteRectF32 store the numbers: x, y, width, height.
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}

} // namespace

// A missing file gives false even without ignoreErrors; the flag only decides whether an exception
// from reading or parsing goes on to the caller or becomes false.
bool LoadPropList(const UTF16String& path, PropList& list, bool ignoreErrors)
{
    const filesupport::File file(path);
    if (!file.Exists())
        return false;
    try {
        const std::vector<std::uint8_t> bytes = filesupport::ReadWholeFile(file);
        ReadPropList({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, list);
        return true;
    } catch (const std::exception&) {
        if (!ignoreErrors)
            throw;
        return false;
    }
}

void SavePropList(const UTF16String& path, const PropList& list)
{
    // The text is complete before the file is written, so a list nested too deeply throws while an
    // existing file is still untouched.
    StdString xml;
    WritePropList(xml, list);
    filesupport::WriteWholeFile(filesupport::File(path), xml);
}

bool ReadPoint32(const PropList& list, std::string_view key, geom::Point32& point)
{
    return ReadPoint(list, key, point);
}

bool ReadPointF32(const PropList& list, std::string_view key, geom::PointF& point)
{
    return ReadPoint(list, key, point);
}

bool ReadRect32(const PropList& list, std::string_view key, geom::Rect32& rect)
{
    return ReadRect(list, key, rect);
}

bool ReadRectF32(const PropList& list, std::string_view key, geom::RectF& rect)
{
    return ReadRect(list, key, rect);
}

void WritePoint32(PropList& list, std::string_view key, const geom::Point32& point)
{
    list.SetValue(key, Coordinates<long>{point.x, point.y});
}

void WritePointF32(PropList& list, std::string_view key, const geom::PointF& point)
{
    list.SetValue(key, Coordinates<float>{point.x, point.y});
}

void WriteRect32(PropList& list, std::string_view key, const geom::Rect32& rect)
{
    list.SetValue(key, Coordinates<long>{rect.x, rect.y, rect.width, rect.height});
}

void WriteRectF32(PropList& list, std::string_view key, const geom::RectF& rect)
{
    list.SetValue(key, Coordinates<float>{rect.x, rect.y, rect.width, rect.height});
}

} // namespace qelcore::proplist::utils
