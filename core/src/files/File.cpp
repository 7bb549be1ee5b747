/*
 * Answers questions about files and folders, builds their paths, and creates or deletes them. Dir
 * and File hold just a path, so each query asks the file system anew and the answer may be
 * outdated by the next call. The existence tests tell files from folders: Dir::Exists accepts only
 * folders, FileExists only what isn't one. ResolveIfAliasFileOnly follows a shortcut through COM.
 */
#include <qelui/core/files/File.h>

#include <qelui/core/text/TextUtils.h>
#include <qelui/core/utility/ScExit.h>

#include <objbase.h>
#include <shlobj.h>
#include <wrl/client.h>

#include <algorithm>

namespace qelcore {
namespace {

constexpr UTF16StringView kSeparators = L"\\/";
constexpr int kMaxPathLength = 32768;

// A path that can't be queried has no attributes, so a missing file counts as not read-only.
bool HasAttribute(const UTF16String& path, DWORD attribute)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

/// A root keeps its separator: "C:" alone would mean that drive's current folder.
UTF16String ParentPath(const UTF16String& path)
{
    // The search starts at the last character that is no separator, so a trailing one is skipped:
    // "C:\a\b\" gives "C:\a". "C:\a" gives "C:\", and "C:\" gives an empty path.
    const std::size_t separator = path.find_last_of(kSeparators, path.find_last_not_of(kSeparators));
    if (separator == UTF16String::npos)
        return {};
    const bool isRoot = separator == 0 || path[separator - 1] == L':';
    return path.substr(0, isRoot ? separator + 1 : separator);
}

/// Empty when the file is no shortcut to a path.
UTF16String ReadShortcutTarget(const UTF16String& path)
{
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const utility::ScExit stop([started] {
        // CoUninitialize must balance successful calls only. If the thread already runs in another
        // COM mode, the start fails, but COM can still be used. The guard stands before the COM
        // pointers, so they are released first.
        if (SUCCEEDED(started))
            CoUninitialize();
    });

    Microsoft::WRL::ComPtr<IShellLinkW> link;
    Microsoft::WRL::ComPtr<IPersistFile> file;
    UTF16String target(kMaxPathLength, L'\0');
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(link.GetAddressOf()))) ||
        FAILED(link.As(&file)) || FAILED(file->Load(path.c_str(), STGM_READ)) ||
        link->GetPath(target.data(), kMaxPathLength, nullptr, 0) != S_OK)
        return {};
    // Going through c_str cuts the buffer at the first null.
    return target.c_str();
}

} // namespace

namespace filesupport {

Dir Dir::PackageDir()
{
    UTF16String program(kMaxPathLength, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), kMaxPathLength));
    return Dir(ParentPath(program));
}

Dir Dir::ChildDir(UTF16StringView name) const
{
    return Dir(utility::FileUtils::BuildPathSpec(mPath, name));
}

bool Dir::Exists() const
{
    return HasAttribute(mPath, FILE_ATTRIBUTE_DIRECTORY);
}

bool Dir::IsReadOnly() const
{
    return HasAttribute(mPath, FILE_ATTRIBUTE_READONLY);
}

bool Dir::Create() const
{
    if (Exists())
        return true;
    // Missing parents are created first. The recursion ends when a parent is no shorter than the
    // path itself, as with "\", whose parent is "\" again.
    if (const Dir parent(ParentPath(mPath)); parent.mPath.size() < mPath.size())
        parent.Create();
    // The second test covers a folder that someone else created in the meantime.
    return CreateDirectoryW(mPath.c_str(), nullptr) || Exists();
}

bool Dir::Delete() const
{
    // Fails on a folder that isn't empty.
    return RemoveDirectoryW(mPath.c_str()) != FALSE;
}

Dir File::Parent() const
{
    return Dir(ParentPath(mPath));
}

bool File::Exists() const
{
    return utility::FileUtils::FileExists(mPath);
}

bool File::IsReadOnly() const
{
    return HasAttribute(mPath, FILE_ATTRIBUTE_READONLY);
}

File ResolveIfAliasFileOnly(const File& file)
{
    if (!utility::LowerCase(file.FullPath()).ends_with(L".lnk"))
        return file;
    const File target(ReadShortcutTarget(file.FullPath()));
    // A target that is missing or a folder leaves the caller with the shortcut itself.
    return target.Exists() ? target : file;
}

} // namespace filesupport

namespace utility::FileUtils {

UTF16String BuildPathSpec(UTF16StringView folder, UTF16StringView name)
{
    if (folder.empty())
        return UTF16String(name);
    // "C:\a" and "\b" give "C:\a\b". A name made up of separators finds npos, which min cuts down
    // to the name's length.
    name.remove_prefix(std::min(name.find_first_not_of(kSeparators), name.size()));
    UTF16String path(folder);
    if (kSeparators.find(path.back()) == UTF16StringView::npos)
        path += L'\\';
    return path.append(name);
}

bool FileExists(const UTF16String& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool RemoveFile(const UTF16String& path)
{
    return DeleteFileW(path.c_str()) != FALSE;
}

} // namespace utility::FileUtils
} // namespace qelcore
