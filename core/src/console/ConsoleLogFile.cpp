/*
 * Appends text records to one log file that the whole process shares, and proposes names for such
 * files. OpenLogFile, CloseLogFile and Record take the same mutex, so a record goes entirely to
 * one file and the handle can't be closed during a write. GetLogFilePath only finds an unused name
 * in the temporary folder; it creates nothing, and the caller passes the path on to OpenLogFile.
 */
#include <qelui/core/console/ConsoleLogFile.h>

#include <qelui/core/files/File.h>

#include "utility/Immortal.h"

#include <cwchar>
#include <filesystem>

namespace qelcore::console {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr UTF16Char kExtension[] = L".log";
constexpr UTF16Char kDefaultStem[] = L"qelui";
/// How many names with a counter are tried when one for the same millisecond exists.
constexpr int kNameAttempts = 1000;

UTF16String ProgramStem()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A result equal to the buffer size means that the path was cut off, so the buffer
        // doubles, from 260 to 520 and so on, until the length is smaller than the buffer.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return kDefaultStem;
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const UTF16String stem = std::filesystem::path(path).stem().native();
    return stem.empty() ? UTF16String(kDefaultStem) : stem;
}

UTF16String TemporaryFolder()
{
    std::wstring folder(MAX_PATH + 1, L'\0');
    const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    // On success the length excludes the terminator and is below the buffer size. A failure gives
    // 0 and a buffer too small gives the size needed; both lead to an empty folder, which
    // GetLogFilePath reports as false.
    folder.resize(length < folder.size() ? length : 0);
    return folder;
}

} // namespace

ConsoleLogFile* ConsoleLogFile::GetInstance()
{
    static Immortal<ConsoleLogFile> sInstance(std::in_place);
    return &*sInstance;
}

bool ConsoleLogFile::OpenLogFile(const StdString& path)
{
    const UTF16String widePath = utility::UTF8to16(path);
    // A privileged account could append to a read-only file all the same.
    const HANDLE file = filesupport::File(widePath).IsReadOnly()
                            ? INVALID_HANDLE_VALUE
                            : CreateFileW(widePath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The new log takes the old one's place in one step, so that no record of another thread falls between them.
    const std::lock_guard lock(mMutex);
    if (mFile != INVALID_HANDLE_VALUE)
        CloseHandle(mFile);
    // A failed open is stored as well: the old log is closed by then, and records are dropped
    // until another open succeeds.
    mFile = file;
    return file != INVALID_HANDLE_VALUE;
}

void ConsoleLogFile::CloseLogFile()
{
    const std::lock_guard lock(mMutex);
    if (mFile != INVALID_HANDLE_VALUE)
        CloseHandle(std::exchange(mFile, INVALID_HANDLE_VALUE));
}

bool ConsoleLogFile::IsLogFileOpen() const
{
    const std::lock_guard lock(mMutex);
    return mFile != INVALID_HANDLE_VALUE;
}

bool ConsoleLogFile::GetLogFilePath(UTF16String& path, bool /*unused*/)
{
    const UTF16String folder = TemporaryFolder();
    if (folder.empty())
        return false;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The stamp takes 20 characters: three hyphens, eight digits of date, six of time and three of
    // milliseconds. With the terminator it fits into 32.
    wchar_t stamp[32] = {};
    std::swprintf(stamp, std::size(stamp), L"-%04u%02u%02u-%02u%02u%02u-%03u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    const UTF16String name = ProgramStem() + stamp;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const UTF16String counter = attempt == 0 ? UTF16String() : L"-" + std::to_wstring(attempt);
        const UTF16String candidate = utility::FileUtils::BuildPathSpec(folder, name + counter + kExtension);
        if (!utility::FileUtils::FileExists(candidate)) {
            path = candidate;
            return true;
        }
    }
    return false;
}

void ConsoleLogFile::Record(std::string_view text)
{
    const std::lock_guard lock(mMutex);
    if (mFile == INVALID_HANDLE_VALUE)
        return;
    // Text that ends in a line feed is written as it is; other text, empty text included, gets a
    // line end. One write carries both, so the record stays whole.
    StdString record(text);
    if (record.empty() || record.back() != '\n')
        record += kLineEnd;
    DWORD written = 0;
    WriteFile(mFile, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
}

} // namespace qelcore::console
