/*
 * Keeps the table that ties data type names to clipboard format numbers, and searches it both
 * ways. The table starts with the file and Unicode text types; registering a name adds it or gives
 * it a new number.
 */
#include <qelui/ui/transfer/DataTypes.h>

#include "transfer/Formats.h"

#include <map>

namespace qelui::datatransfer {

namespace {

std::map<UTF16String, unsigned int>& GetFormatsByName()
{
    static std::map<UTF16String, unsigned int> sFormats{{kFilesType, CF_HDROP}, {kUnicodeTextType, CF_UNICODETEXT}};
    return sFormats;
}

} // namespace

bool RegisterCustomDataType(const UTF16String& name)
{
    const UINT format = RegisterClipboardFormatW(name.c_str());
    return format != kNoFormat && RegisterCustomOSDataType(name, format);
}

bool RegisterCustomOSDataType(const UTF16String& name, unsigned int format)
{
    GetFormatsByName()[name] = format;
    return true;
}

CLIPFORMAT FindFormat(const UTF16String& type)
{
    const auto& formats = GetFormatsByName();
    const auto found = formats.find(type);
    return found == formats.end() ? kNoFormat : static_cast<CLIPFORMAT>(found->second);
}

const UTF16String* FindTypeName(CLIPFORMAT format)
{
    // The pointer leads to a key inside the map, and map entries stay in place when others are
    // added.
    for (const auto& [name, number] : GetFormatsByName()) {
        if (number == format)
            return &name;
    }
    return nullptr;
}

} // namespace qelui::datatransfer
