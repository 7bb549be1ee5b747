#pragma once

#include <qelui/ui/transfer/DataTypes.h>

#include <ole2.h>

#include <optional>
#include <span>

namespace qelui::datatransfer {

using ByteSpan = std::span<const unsigned char>;

/// A storage medium that is released when the scope ends.
struct ScMedium : STGMEDIUM {
    ScMedium() : STGMEDIUM{} {}
    ~ScMedium() { ReleaseStgMedium(this); }
    ScMedium(const ScMedium&) = delete;
    ScMedium& operator=(const ScMedium&) = delete;
};

/// Fills `medium` with a new global block, stream or enhanced metafile of these bytes. False for any other `kind`, and
/// when the system refuses.
bool MakeMedium(DWORD kind, ByteSpan bytes, STGMEDIUM& medium);

/// The bytes of a medium of one of those three kinds; none when it cannot be read.
std::optional<ByteVector> ReadMedium(const STGMEDIUM& medium);

/// The units of a text and a zero after them.
ByteVector EncodeText(const UTF16String& text);

/// Up to the first zero unit, or to the end.
UTF16String DecodeText(ByteSpan bytes);

/// The content of a CF_HDROP block.
ByteVector EncodeFileDrop(const FileList& files, const DirList& dirs);

/// None unless the header, the list and its terminator all lie inside `bytes`.
std::optional<std::vector<UTF16String>> DecodeFileDrop(ByteSpan bytes);

} // namespace qelui::datatransfer
