/*
 * Counts and describes the process's GDI objects, so that a test can tell how many a piece of work
 * leaves behind and what they are. The count comes from the system where it keeps one, and
 * otherwise from a walk over the handle indices. Lists come from that walk alone; comparing one
 * taken before the work with one taken after gives a line for each added object, with a device
 * context that still holds it.
 */
#include <qelui/testing/GdiObjectCount.h>

#include <cstdio>

namespace qelui::testing {

namespace {

// Wine keeps no count, but takes the bare index of a handle for the handle.
constexpr ULONG_PTR kLastIndex = 0xFFFF;

template <typename Visit>
void ForEachGdiObject(Visit visit)
{
    for (ULONG_PTR index = 1; index <= kLastIndex; ++index) {
        const auto object = reinterpret_cast<HGDIOBJ>(index);
        // GetObjectType answers 0 for an index that names no object, so gaps in the table are
        // passed over.
        if (const DWORD type = GetObjectType(object))
            visit(object, type);
    }
}

template <typename... Values>
std::string Format(const char* format, Values... values)
{
    constexpr std::size_t kLongestLine = 200;
    char line[kLongestLine];
    // A longer text is cut to 199 characters, which leaves room for the terminator.
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

std::string DescribeColor(COLORREF color)
{
    return Format("#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
}

/// Says which device context, of those listed, holds the object selected, and the window that the context is of.
std::string DescribeHolder(HGDIOBJ object, DWORD type, const GdiObjectList& objects)
{
    for (const auto& [dc, dcType] : objects) {
        if ((dcType != OBJ_DC && dcType != OBJ_MEMDC) || GetCurrentObject(static_cast<HDC>(dc), type) != object)
            continue;
        std::string text =
            Format(", selected into %#llx", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(dc)));
        // A memory device context belongs to no window, so for one the text ends with its handle.
        if (const HWND window = WindowFromDC(static_cast<HDC>(dc))) {
            constexpr int kLongestClassName = 256;
            char name[kLongestClassName] = "";
            GetClassNameA(window, name, kLongestClassName);
            text += Format(" of a window of class \"%s\"", name);
        }
        return text;
    }
    return {};
}

std::string DescribeGdiObject(HGDIOBJ object, DWORD type)
{
    std::string text = Format("%#llx ", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(object)));
    switch (type) {
    case OBJ_BITMAP: {
        BITMAP bitmap{};
        GetObjectW(object, sizeof bitmap, &bitmap);
        // GetObject fills in `bmBits` only for a DIB section, which is how the two sorts of bitmap
        // are told apart.
        return text + Format("bitmap %ld x %ld, %d bits a pixel%s", bitmap.bmWidth, bitmap.bmHeight,
                             int{bitmap.bmBitsPixel}, bitmap.bmBits ? ", device-independent" : "");
    }
    case OBJ_REGION: {
        RECT bounds{};
        const int kind = GetRgnBox(static_cast<HRGN>(object), &bounds);
        return text + Format("region (%ld, %ld) to (%ld, %ld)%s", bounds.left, bounds.top, bounds.right, bounds.bottom,
                             kind == COMPLEXREGION ? ", complex" : "");
    }
    case OBJ_FONT: {
        LOGFONTW font{};
        GetObjectW(object, sizeof font, &font);
        std::string face;
        // The text is narrow, so a UTF-16 unit outside ASCII becomes a question mark.
        for (const wchar_t* c = font.lfFaceName; *c; ++c)
            face += *c < 0x80 ? static_cast<char>(*c) : '?';
        return text + Format("font \"%s\", height %ld, weight %ld", face.c_str(), font.lfHeight, font.lfWeight);
    }
    case OBJ_BRUSH: {
        LOGBRUSH brush{};
        GetObjectW(object, sizeof brush, &brush);
        text += Format("brush of style %u, %s", brush.lbStyle, DescribeColor(brush.lbColor).c_str());
        // The system makes the brushes of its colours on first use.
        for (int index = 0; index <= COLOR_MENUBAR; ++index) {
            if (GetSysColorBrush(index) == object)
                return text + Format(", the system's brush of colour %d", index);
        }
        return text;
    }
    case OBJ_PEN: {
        LOGPEN pen{};
        GetObjectW(object, sizeof pen, &pen);
        return text + Format("pen of style %u, %s", pen.lopnStyle, DescribeColor(pen.lopnColor).c_str());
    }
    case OBJ_DC:
        return text + "window or screen device context";
    case OBJ_MEMDC:
        return text + "memory device context";
    case OBJ_PAL:
        return text + "palette";
    case OBJ_EXTPEN:
        return text + "extended pen";
    default:
        return text + Format("object of type %lu", type);
    }
}

} // namespace

int CountGdiObjects()
{
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return static_cast<int>(counted);
    int count = 0;
    ForEachGdiObject([&](HGDIOBJ, DWORD) { ++count; });
    return count;
}

int CountLeakedGdiObjects(const std::function<void()>& work)
{
    // The first run is not counted: it lets whatever is made once and then kept come into being.
    // If the work caches one font and leaks one pen each time, the first run adds two objects and
    // the second one, and the answer is 1. It is negative when the second run frees more than it
    // makes.
    work();
    const int before = CountGdiObjects();
    work();
    return CountGdiObjects() - before;
}

GdiObjectList ListGdiObjects()
{
    GdiObjectList objects;
    // Where the system keeps a count the list stays empty, and a comparison of two such lists
    // gives an empty text.
    if (!GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        ForEachGdiObject([&](HGDIOBJ object, DWORD type) { objects.emplace(object, type); });
    return objects;
}

std::string DescribeAddedGdiObjects(const GdiObjectList& before, const GdiObjectList& after)
{
    std::string text;
    for (const auto& [object, type] : after) {
        // An index can be used again after its object is deleted, so a changed type also marks a
        // new object: 0x40 as a pen before and a font after is listed. A new object of the same
        // type at the same index goes unnoticed.
        if (const auto found = before.find(object); found == before.end() || found->second != type)
            text += "  " + DescribeGdiObject(object, type) + DescribeHolder(object, type, after) + '\n';
    }
    return text;
}

} // namespace qelui::testing
