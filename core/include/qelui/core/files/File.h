#pragma once

#include <qelui/core/text/Strings.h>

#include <utility>

namespace qelcore::filesupport {

/// The path of a folder, which need not exist.
class QELCORE_API Dir {
public:
    Dir() = default;
    /// `path` may be relative; it is used as it is given.
    explicit Dir(UTF16String path) : mPath(std::move(path)) {}

    /// The folder of the running program.
    static Dir PackageDir();

    friend bool operator==(const Dir&, const Dir&) = default;

    /// The path as it was given.
    const UTF16String& FullPath() const { return mPath; }

    /// The folder of that name inside this one, joined with one separator.
    Dir ChildDir(UTF16StringView name) const;

    /// False for a file of that name.
    bool Exists() const;
    /// Whether the folder carries the read-only attribute; false when it does not exist.
    bool IsReadOnly() const;

    /// Makes the folder and its missing parents, and answers whether it exists now.
    bool Create() const;

    /// Removes the folder if it is empty, and answers whether it did.
    bool Delete() const;

private:
    UTF16String mPath;
};

/// The path of a file, which need not exist.
class QELCORE_API File {
public:
    File() = default;
    /// `path` may be relative; it is used as it is given.
    explicit File(UTF16String path) : mPath(std::move(path)) {}

    friend bool operator==(const File&, const File&) = default;

    /// The path as it was given.
    const UTF16String& FullPath() const { return mPath; }

    /// The folder that holds the file; its path is empty when the file's has no folder part.
    Dir Parent() const;

    /// False for a folder of that name.
    bool Exists() const;
    /// Whether the file carries the read-only attribute; false when it does not exist.
    bool IsReadOnly() const;

private:
    UTF16String mPath;
};

/// The file that a shortcut (".lnk") points to. Any other file, and a shortcut that leads to no file, stays itself.
[[nodiscard]] QELCORE_API File ResolveIfAliasFileOnly(const File& file);

} // namespace qelcore::filesupport

namespace qelcore::utility::FileUtils {

/// Joins the two with one separator.
QELCORE_API UTF16String BuildPathSpec(UTF16StringView folder, UTF16StringView name);

/// Whether a file, not a folder, of that path exists.
QELCORE_API bool FileExists(const UTF16String& path);

/// Answers whether a file was removed.
QELCORE_API bool RemoveFile(const UTF16String& path);

} // namespace qelcore::utility::FileUtils
