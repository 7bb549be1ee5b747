#include <qelui/core/files/ByteStream.h>

#include "Support.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <wrl/client.h>

namespace qelcore::filesupport {
namespace {

StdString ContentOf(const File& file)
{
    const std::vector<std::uint8_t> bytes = ReadWholeFile(file);
    return {bytes.begin(), bytes.end()};
}

TEST(File, PathsSplitAndJoin)
{
    const std::pair<const wchar_t*, const wchar_t*> parents[] = {
        {L"C:\\a\\b.txt", L"C:\\a"}, {L"C:/a/b/", L"C:/a"}, {L"C:\\b.txt", L"C:\\"}, {L"\\b", L"\\"}, {L"b", L""}};
    for (const auto& [path, parent] : parents)
        EXPECT_EQ(File(path).Parent().FullPath(), parent);
    EXPECT_EQ(Dir(L"C:\\").ChildDir(L"\\a").ChildDir(L"b").FullPath(), L"C:\\a\\b");
    EXPECT_TRUE(File(Dir::PackageDir().FullPath() + L"\\qelcore.dll").Exists());
}

TEST(Dir, IsCreatedWithItsParentsAndDeletedOnlyWhenEmpty)
{
    const test::TemporaryFolder folder;
    const Dir outer(folder / L"a"), inner = outer.ChildDir(L"b");
    EXPECT_TRUE(inner.Create());
    EXPECT_FALSE(File(inner.FullPath()).Exists());
    EXPECT_FALSE(outer.Delete());
    EXPECT_TRUE(inner.Delete());
    EXPECT_FALSE(inner.Exists());
    EXPECT_FALSE(Dir().Create());
}

TEST(File, AFailedWriteLeavesTheOldContentAndNoDraft)
{
    const test::TemporaryFolder folder;
    const File file(folder / L"data");
    WriteWholeFile(file, "first");
    WriteWholeFile(file, "old");
    const HANDLE lock = CreateFileW(file.FullPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(test::RaisedKey([&] { WriteWholeFile(file, "new"); }), kWriteFailedKey);
    CloseHandle(lock);
    EXPECT_EQ(ContentOf(file), "old");
    EXPECT_EQ(folder.CountEntries(), 1);

    char buffer[4];
    EXPECT_EQ(test::RaisedKey([&] { IPlatformByteStream(file).ReadBlock(buffer, sizeof buffer); }), kReadFailedKey);
    EXPECT_TRUE(utility::FileUtils::RemoveFile(file.FullPath()));
    EXPECT_EQ(test::RaisedKey([&] { ReadWholeFile(file); }), kReadFailedKey);
}

TEST(File, AShortcutResolvesToItsTarget)
{
    const test::TemporaryFolder folder;
    const File target(folder / L"target.txt"), shortcut(folder / L"good.LNK"), broken(folder / L"broken.lnk");
    WriteWholeFile(target, "");
    WriteWholeFile(broken, "no shortcut");

    CoInitialize(nullptr);
    {
        Microsoft::WRL::ComPtr<IShellLinkW> link;
        Microsoft::WRL::ComPtr<IPersistFile> file;
        ASSERT_HRESULT_SUCCEEDED(
            CoCreateInstance(__uuidof(ShellLink), nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(link.GetAddressOf())));
        link->SetPath(target.FullPath().c_str());
        link.As(&file);
        EXPECT_HRESULT_SUCCEEDED(file->Save(shortcut.FullPath().c_str(), TRUE));
    }
    CoUninitialize();

    EXPECT_EQ(ResolveIfAliasFileOnly(shortcut).FullPath(), target.FullPath());
    EXPECT_EQ(ResolveIfAliasFileOnly(broken).FullPath(), broken.FullPath());
}

} // namespace
} // namespace qelcore::filesupport
