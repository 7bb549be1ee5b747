/*
 * Reads and writes files in whole blocks and turns failures into errors that name the file and
 * describe the system's code. ReadWholeFile opens a stream, asks for its length and reads that
 * many bytes. WriteWholeFile fills a draft next to the target and then moves it over the target,
 * so that a failure before the move leaves the old content in place.
 */
#include <qelui/core/files/ByteStream.h>

#include <qelui/core/config/Error.h>
#include <qelui/core/utility/ScExit.h>

#include <boost/numeric/conversion/cast.hpp>

namespace qelcore::filesupport {
namespace {

using FileHandle = std::unique_ptr<void, decltype(&CloseHandle)>;

UTF16String DescribeSystemError(DWORD code)
{
    UTF16Char buffer[512];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    const UTF16StringView text(buffer, length);
    // If no message is found the length is 0, the search gives npos, and npos + 1 wraps to 0, so
    // the result is empty.
    return UTF16String(text.substr(0, text.find_last_not_of(L" \r\n") + 1));
}

// The default code is fetched in the caller's expression, before the calls in this body can change
// the thread's last error.
[[noreturn]] void ThrowFileError(const char* key, const File& file, DWORD code = GetLastError())
{
    config::ThrowError(config::ErrorLevel::Normal, key, 0, static_cast<long>(code), /*showToUser=*/true,
                       file.FullPath(), DescribeSystemError(code));
}

/// Null on failure.
FileHandle Open(const UTF16String& path, DWORD access, DWORD sharing, DWORD disposition)
{
    const HANDLE handle =
        CreateFileW(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed open gives INVALID_HANDLE_VALUE, which unique_ptr would take for an open handle;
    // null makes the callers' tests work.
    return {handle == INVALID_HANDLE_VALUE ? nullptr : handle, CloseHandle};
}

} // namespace

IPlatformByteStream::IPlatformByteStream(File file)
    : mFile(std::move(file)),
      mHandle(Open(mFile.FullPath(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING))
{
    if (!mHandle)
        ThrowFileError(kReadFailedKey, mFile);
}

std::uint64_t IPlatformByteStream::Length() const
{
    LARGE_INTEGER length;
    if (!GetFileSizeEx(mHandle.get(), &length))
        ThrowFileError(kReadFailedKey, mFile);
    return static_cast<std::uint64_t>(length.QuadPart);
}

void IPlatformByteStream::ReadBlock(void* buffer, std::uint32_t byteCount)
{
    DWORD read = 0;
    if (byteCount > 0 && !ReadFile(mHandle.get(), buffer, byteCount, &read, nullptr))
        ThrowFileError(kReadFailedKey, mFile);
    // ReadFile succeeds at the end of a file with fewer bytes than asked for, so a short block is
    // reported as an unexpected end.
    if (read != byteCount)
        ThrowFileError(kReadFailedKey, mFile, ERROR_HANDLE_EOF);
}

std::vector<std::uint8_t> ReadWholeFile(const File& file)
{
    IPlatformByteStream stream(file);
    // The cast throws if the length doesn't fit into 32 bits.
    const auto length = boost::numeric_cast<std::uint32_t>(stream.Length());
    std::vector<std::uint8_t> bytes(length);
    stream.ReadBlock(bytes.data(), length);
    return bytes;
}

void WriteWholeFile(const File& file, std::string_view content)
{
    const auto length = boost::numeric_cast<DWORD>(content.size());

    // No two running threads have the same id, even in different processes.
    const UTF16String draft = file.FullPath() + L'.' + std::to_wstring(GetCurrentThreadId()) + L".tmp";
    FileHandle handle = Open(draft, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (!handle)
        ThrowFileError(kWriteFailedKey, file);
    utility::ScExit discardDraft([&] {
        handle.reset();
        DeleteFileW(draft.c_str());
    });

    DWORD written = 0;
    if (!WriteFile(handle.get(), content.data(), length, &written, nullptr) || written != length ||
        !FlushFileBuffers(handle.get()))
        ThrowFileError(kWriteFailedKey, file);
    // The draft was opened without sharing, so it has to be closed before it can be moved.
    handle.reset();
    if (!MoveFileExW(draft.c_str(), file.FullPath().c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ThrowFileError(kWriteFailedKey, file);
    // Only now is there no draft left to delete; on each earlier exit the guard closes and removes
    // it.
    discardDraft.Dismiss();
}

} // namespace qelcore::filesupport
