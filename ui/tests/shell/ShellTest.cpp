#include "shell/IconImage.h"
#include "shell/ShellTexts.h"

#include <qelui/platform/win32/Handles.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/ModalWatchdog.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/TestWindow.h>
#include <qelui/testing/UITest.h>
#include <qelui/ui/shell/FileUtils.h>
#include <qelui/ui/shell/ShellIcons.h>

#include <gmock/gmock.h>

#include <thread>

namespace qelui::utility::shell_tests {
namespace {

using namespace qelui::testing;
using FileUtils::MakeFileFilter;
using FileUtils::MakeRevealCommand;

TEST(RevealCommand, StartsTheFileManagerByItsFullPathWithTheFileInQuotes)
{
    const auto command = MakeRevealCommand(L"C:\\My files\\a b.txt");
    ASSERT_TRUE(command);
    wchar_t windows[MAX_PATH];
    GetSystemWindowsDirectoryW(windows, MAX_PATH);
    const auto shown = command.value_or(FileUtils::ShellCommand());
    EXPECT_EQ(shown.program, UTF16String(windows) + L"\\explorer.exe");
    EXPECT_EQ(shown.parameters, L"/select, \"C:\\My files\\a b.txt\"");

    for (const UTF16String path : {L"C:\\a\" /e,\"C:\\b", L"C:\\a\nb", L"C:\\a\tb", L"C:\\a\x7F"})
        EXPECT_FALSE(MakeRevealCommand(path)) << path;
}

TEST(FileFilter, NamesTheExtensionAndAllFiles)
{
    using namespace std::string_literals;
    EXPECT_EQ(MakeFileFilter("xml"), L"XML Files (*.xml)\0*.xml\0All Files (*.*)\0*.*\0"s);
    // Only ASCII letters change case; UTF-8 of the rest passes whole.
    EXPECT_EQ(MakeFileFilter("Tx\xC3\xA9"), L"TX\u00E9 Files (*.tx\u00E9)\0*.tx\u00E9\0All Files (*.*)\0*.*\0"s);
    const UTF16String longFilter = MakeFileFilter(std::string(2000, 'q'));
    EXPECT_EQ(std::ranges::count(longFilter, L'\0'), 4);
    EXPECT_GT(longFilter.size(), 4000u);
}

/// An icon without alpha, whose mask leaves the left half transparent.
class MaskedIcon {
public:
    static constexpr int kSize = 16;
    static constexpr COLORREF kColor = RGB(0, 0, 255);

    MaskedIcon()
    {
        const HDC screen = GetDC(nullptr);
        UniqueBitmap color(CreateCompatibleBitmap(screen, kSize, kSize));
        ReleaseDC(nullptr, screen);
        std::vector<unsigned char> maskBits(kSize * kSize / 8);
        for (int row = 0; row < kSize; ++row)
            maskBits[row * 2] = 0xFF; // The first 8 pixels of each row.
        UniqueBitmap mask(CreateBitmap(kSize, kSize, 1, 1, maskBits.data()));
        {
            const UniqueDC dc(CreateCompatibleDC(nullptr));
            const ScSelectObject selection(dc.get(), color.get());
            const UniqueBrush brush(CreateSolidBrush(kColor));
            const RECT all{0, 0, kSize, kSize};
            FillRect(dc.get(), &all, brush.get());
        }
        ICONINFO info{.fIcon = TRUE, .xHotspot = 0, .yHotspot = 0, .hbmMask = mask.get(), .hbmColor = color.get()};
        mIcon.reset(CreateIconIndirect(&info));
    }

    HICON Get() const { return mIcon.get(); }

private:
    UniqueIcon mIcon;
};

TEST(IconImage, ScalesTheMaskWithTheIcon)
{
    const MaskedIcon icon;
    ASSERT_NE(icon.Get(), nullptr);
    for (const int size : {16, 32, 11}) {
        SCOPED_TRACE(size);
        const limner::BufferImageP image = IconToImage(PixelProbe::GetSupplier(), icon.Get(), size, size);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetWidth(), size);
        PixelProbe probe(size, size, PixelProbe::kWhite);
        probe.GetSurface()->DrawImage(*image, {0, 0});
        EXPECT_EQ(probe.At(1, size / 2), PixelProbe::kWhite);
        EXPECT_EQ(probe.At(size - 2, size / 2), Pixel(0x0000FF));
    }
}

TEST(IconImage, NothingAsksForNothingAndLeavesNothing)
{
    const MaskedIcon icon;
    const auto* supplier = PixelProbe::GetSupplier();
    EXPECT_FALSE(IconToImage(supplier, nullptr, 16, 16));
    EXPECT_FALSE(IconToImage(nullptr, icon.Get(), 16, 16));
    for (const auto& [width, height] : {std::pair(0, 16), std::pair(16, -1), std::pair(-5, -5)})
        EXPECT_FALSE(IconToImage(supplier, icon.Get(), width, height)) << width << " " << height;

    EXPECT_EQ(CountLeakedGdiObjects([&] {
                  for (int i = 0; i < 5; ++i)
                      IconToImage(supplier, icon.Get(), 24, 24);
                  GetGenericFolderIcon(supplier, 16, 16);
                  GetGenericDriveIcon(supplier, DriveIconType::CD, 32, 32);
                  GetFilesystemIcon(supplier, qelcore::filesupport::Dir(L"C:\\windows"), 16, 16);
              }),
              0);
}

TEST(ShellIcons, AFolderHasAnIconOfTheSizeAskedFor)
{
    wchar_t windows[MAX_PATH];
    GetSystemWindowsDirectoryW(windows, MAX_PATH);
    const auto image = GetFilesystemIcon(PixelProbe::GetSupplier(), qelcore::filesupport::Dir(windows), 20, 24);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 20);
    EXPECT_EQ(image->GetHeight(), 24);
    EXPECT_FALSE(GetGenericFileIcon(PixelProbe::GetSupplier(), 0, 16));

    // A path that is not there gets the icon of its kind.
    const auto missing =
        GetFilesystemIcon(PixelProbe::GetSupplier(), qelcore::filesupport::File(L"C:\\no\\such.txt"), 16, 16);
    EXPECT_TRUE(missing);
}

using FileDialog = WindowTest;

TEST_F(FileDialog, ACancelledDialogAnswersNothingAndGivesTheOwnerItsStateBack)
{
    const HWND owner = mWindow->GetPlatformWindow();
    const auto makeOwnedPopup = [owner](bool enabled) {
        const HWND popup =
            CreateWindowExW(0, L"STATIC", L"owned", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
        EnableWindow(popup, enabled);
        return popup;
    };
    const HWND enabledPopup = makeOwnedPopup(true);
    const HWND disabledPopup = makeOwnedPopup(false);

    std::atomic<bool> ownerDisabledMeanwhile = false;
    std::jthread feeder([&] {
        const auto deadline = std::chrono::steady_clock::now() + kDefaultDeadline / 2;
        HWND dialog = nullptr;
        while (!(dialog = FindWindowW(L"#32770", nullptr)) || !IsWindowVisible(dialog)) {
            if (std::chrono::steady_clock::now() > deadline)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ownerDisabledMeanwhile = !IsWindowEnabled(owner) && !IsWindowEnabled(enabledPopup);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const ModalWatchdog watchdog;
    EXPECT_EQ(FileUtils::DoSimpleFileDialog("xml", /*open=*/true, mWindow.get()), L"");
    feeder.join();

    EXPECT_TRUE(ownerDisabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(enabledPopup));
    EXPECT_FALSE(IsWindowEnabled(disabledPopup));
    DestroyWindow(enabledPopup);
    DestroyWindow(disabledPopup);
}

} // namespace
} // namespace qelui::utility::shell_tests
