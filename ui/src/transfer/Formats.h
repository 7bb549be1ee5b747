#pragma once

#include <qelui/ui/transfer/DataTypes.h>

#include <objidl.h>

namespace qelui::datatransfer {

inline constexpr CLIPFORMAT kNoFormat = 0;

/// kNoFormat for a type that is not registered.
CLIPFORMAT FindFormat(const UTF16String& type);

/// The first name, in name order, that stands for the format; or null.
const UTF16String* FindTypeName(CLIPFORMAT format);

/// Asks for the whole content, for no device in particular.
constexpr FORMATETC DescribeFormat(CLIPFORMAT format, DWORD media)
{
    return {format, nullptr, DVASPECT_CONTENT, /*lindex=*/-1, media};
}

/// The same, in the medium that the format travels in.
constexpr FORMATETC DescribeFormat(CLIPFORMAT format)
{
    return DescribeFormat(format, format == CF_ENHMETAFILE ? TYMED_ENHMF : TYMED_HGLOBAL);
}

} // namespace qelui::datatransfer
