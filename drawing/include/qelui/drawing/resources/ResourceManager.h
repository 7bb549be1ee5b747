#pragma once

#include <qelui/drawing/resources/CursorID.h>
#include <qelui/platform/Types.h>

#include <utility>
#include <vector>

namespace qelui::utility {

inline constexpr wchar_t kResourceTypePNG[] = L"png";
inline constexpr wchar_t kResourceTypeJPEG[] = L"jpg";
inline constexpr wchar_t kResourceTypeXML[] = L"xml";

/// Reads the pictures, archives and other data of a module by name and type, and shows cursors by id. The node manager
/// owns the one for the library's own module. For the main thread only.
class QELUI_API ResourceManager {
public:
    using Bytes = std::vector<unsigned char>;

    /// What the name of a registered cursor picture means.
    enum LoadByPolicy : int {
        kLoadFromResource = 1, ///< A resource of the type "png".
        kLoadFromPath = 2,     ///< A file.
    };

    virtual ~ResourceManager() = default;

    /// Raises "Unable to access resource" when it cannot be read or `bytes` is null.
    virtual void GetBinary(const UTF16String& name, const UTF16String& type, Bytes* bytes) const = 0;
    /// Whether a resource of that name and type exists.
    virtual bool HasBinary(const UTF16String& name, const UTF16String& type) const = 0;

    /// Registers a picture as the cursor of that id; it is read when it is first shown. The system's own cursors
    /// (arrows, wait, cross, not allowed) cannot be replaced.
    virtual void MakeCursorFromPNG(int cursorID, const UTF16String& name, short hotX, short hotY,
                                   LoadByPolicy policy) const = 0;
    /// Makes the cursor current: a CursorID, or an id of the host's. For one that cannot be had, the cursor stays.
    virtual void DisplayCursor(int cursorID) const = 0;

    /// Names the picture and the hot-spot definition of a cursor; by default as GetCursorResourceNames does.
    virtual void GetResourceDataNames(int cursorID, UTF16String& imageName, UTF16String& dataName) const;
};

/// "CursorID-17" and "CursorDataID-17" for the id 17.
QELUI_API void GetCursorResourceNames(int cursorID, UTF16String& imageName, UTF16String& dataName);

/// The hot spot (x, y) that a cursor data definition gives; (0, 0) when there is no such resource or it gives none.
/// Raises an error for a definition of another kind or version, and boost::bad_numeric_cast for a hot spot out of
/// range.
QELUI_API std::pair<short, short> LoadCursorHotSpot(const UTF16String& dataName, const ResourceManager& resources);

} // namespace qelui::utility
