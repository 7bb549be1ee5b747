#pragma once

#include <qelui/core/files/File.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace qelcore::filesupport {

inline constexpr char kReadFailedKey[] = "$$$/qelcore/filesupport/Error/ReadFailed=Cannot read the file \"@0\". @1";
inline constexpr char kWriteFailedKey[] = "$$$/qelcore/filesupport/Error/WriteFailed=Cannot write the file \"@0\". @1";

/// A file open for reading. Every failure raises kReadFailedKey, with the system's error as the code.
class QELCORE_API IPlatformByteStream {
public:
    /// Opens the file for reading, sharing it with other readers; raises kReadFailedKey when it cannot be opened.
    explicit IPlatformByteStream(File file);

    /// The file's size in bytes.
    std::uint64_t Length() const;

    /// Reads the next `byteCount` bytes. It is a failure when fewer are left.
    void ReadBlock(void* buffer, std::uint32_t byteCount);

private:
    File mFile;
    std::unique_ptr<void, decltype(&CloseHandle)> mHandle;
};

/// All of a file. Raises kReadFailedKey, or boost::numeric::positive_overflow for a length beyond 32 bits.
QELCORE_API std::vector<std::uint8_t> ReadWholeFile(const File& file);

/// Writes beside the file and then moves over it, so that it is whole at every moment, with the old content or the
/// new. Raises kWriteFailedKey.
QELCORE_API void WriteWholeFile(const File& file, std::string_view content);

} // namespace qelcore::filesupport
