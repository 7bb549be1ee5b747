#pragma once

// Clipboard and drag data go by type names, each of which stands for one clipboard format. Main thread only.

#include <qelui/core/files/File.h>
#include <qelui/platform/Types.h>

#include <vector>

namespace qelui::datatransfer {

/// The two types that need no registration.
inline constexpr wchar_t kFilesType[] = L"QELUI/FileDrop";
inline constexpr wchar_t kUnicodeTextType[] = L"QELUI/UnicodeText";

using ByteVector = std::vector<unsigned char>;
using FileList = std::vector<qelcore::filesupport::File>;
using DirList = std::vector<qelcore::filesupport::Dir>;

/// Makes the name a clipboard format of the system, shared with every program that registers the same name.
QELUI_API bool RegisterCustomDataType(const UTF16String& name);

/// Lets the name stand for an existing format, such as CF_ENHMETAFILE, in place of any earlier one. Always true.
QELUI_API bool RegisterCustomOSDataType(const UTF16String& name, unsigned int format);

} // namespace qelui::datatransfer
