/*
 * Tests how resources are read and how cursors are made from them, shown, replaced and destroyed.
 * MemoryResources plays a host's manager, and the real OS_ResourceManager serves the library's own
 * data. The cursor tests display something, fetch the current cursor from Windows and pass its
 * handle to Describe(), which also tells whether the handle is still alive. The displayed cursor
 * and the show counter are state outside the objects under test, so the order of calls within a
 * test matters.
 */
#include "resources/MemoryResources.h"

#include <qelui/core/files/ByteStream.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/drawing/gdiplus/OSSupplier.h>
#include <qelui/drawing/resources/FileImageP.h>
#include <qelui/drawing/resources/ImageCursor.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/Printers.h>
#include <qelui/testing/UITest.h>

#include <boost/numeric/conversion/cast.hpp>

#include <filesystem>
#include <optional>

namespace qelui::utility {
namespace {

using qelcore::config::Error;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;
using Bytes = ResourceManager::Bytes;

// Has no cursor until a test registers one, so displaying it before that changes nothing.
constexpr int kHostCursor = 100;

/// The hot spot as the origin, with the size; nothing for what is not, or no longer, a cursor.
std::optional<Rect32> Describe(HCURSOR cursor)
{
    ICONINFO info{};
    // Fails for a destroyed handle, which is how the tests see that a cursor is gone.
    if (!GetIconInfo(cursor, &info))
        return std::nullopt;
    // Both bitmaps belong to the caller. They get their owners before the icon check, so that the
    // early return frees them too.
    const UniqueBitmap mask(info.hbmMask);
    const UniqueBitmap colors(info.hbmColor);
    BITMAP bitmap{};
    GetObjectW(colors.get(), sizeof bitmap, &bitmap);
    if (info.fIcon)
        return std::nullopt;
    return Rect32(info.xHotspot, info.yHotspot, bitmap.bmWidth, bitmap.bmHeight);
}

int GetShowCounter()
{
    // Windows tells the counter only when it changes, so this raises it and lowers it again; the
    // second result is the original value.
    ShowCursor(TRUE);
    return ShowCursor(FALSE);
}

// A null version or an empty hot spot leaves that key out, which lets a test build incomplete
// definitions.
Bytes MakeDefinition(const char* version, std::optional<Point32> hotSpot)
{
    qelcore::proplist::PropList list;
    if (version)
        list.SetValue("QEL_CursorData", StdString(version));
    if (hotSpot)
        qelcore::proplist::utils::WritePoint32(list, "kHotSpot", *hotSpot);
    StdString text;
    qelcore::proplist::utils::WritePropList(text, list);
    return {text.begin(), text.end()};
}

TEST(ResourceManagerTest, NamesTheResourceThatItCannotRead)
{
    const OS_ResourceManager resources(GetLibraryModule());
    Bytes bytes;
    EXPECT_FALSE(resources.HasBinary(L"Nothing", L"png"));
    EXPECT_THAT([&] { resources.GetBinary(L"Nothing", L"png", &bytes); },
                ThrowsMessage<Error>("Unable to access resource 'Nothing' (type png)"));
    // The resource itself exists, so the null destination is the sole cause of the error.
    EXPECT_THAT([&] { resources.GetBinary(L"CursorID-26", L"png", nullptr); }, testing::RaisesCode(20));
}

TEST(ResourceManagerTest, ChecksCursorDefinitions)
{
    MemoryResources resources;
    const auto load = [&](const char* version, std::optional<Point32> hotSpot) {
        // Overwrites the same entry each time, so every call has to read the definition afresh.
        resources.files[L"Data.xml"] = MakeDefinition(version, hotSpot);
        const auto [x, y] = LoadCursorHotSpot(L"Data", resources);
        return Point32(x, y);
    };
    // The negative coordinate must survive, and a definition without a hot spot means the origin.
    // 70,000 does not fit the coordinate type and throws rather than wrapping round.
    EXPECT_EQ(load("1.0", Point32(8, -3)), Point32(8, -3));
    EXPECT_EQ(load("1.0", std::nullopt), Point32());
    EXPECT_THROW(load("1.0", Point32(70'000, 0)), boost::numeric::bad_numeric_cast);
    EXPECT_THAT([&] { load("1.1", Point32()); }, ThrowsMessage<Error>(HasSubstr("Incompatible version")));
    EXPECT_THAT([&] { load(nullptr, Point32()); }, ThrowsMessage<Error>(HasSubstr("Not a valid cursor data")));
}

class CursorTest : public testing::UITest {
protected:
    CursorTest() { mHost.files[L"Mine.png"] = GetSamplePNG(); }

    // Returns the cursor that is current afterwards, which is still the old one if the id could
    // not be displayed.
    HCURSOR Display(int cursorID)
    {
        mHost.DisplayCursor(cursorID);
        return GetCursor();
    }

    MemoryResources mHost;
};

TEST_F(CursorTest, TheSystemsCursorsCannotBeReplaced)
{
    const std::pair<int, LPCWSTR> cases[] = {{0, IDC_ARROW}, {2, IDC_WAIT},  {5, IDC_ARROW},
                                             {3, IDC_CROSS}, {6, IDC_ARROW}, {4, IDC_NO}};
    for (const auto& [id, stock] : cases) {
        mHost.MakeCursorFromPNG(id, L"Mine", 1, 2, ResourceManager::kLoadFromResource);
        // Stock cursors are shared, so loading one again gives the same handle and handles can be
        // compared directly. Ids 5 and 6 show the arrow, as 0 does.
        EXPECT_EQ(Display(id), LoadCursorW(nullptr, stock)) << id;
    }
}

TEST_F(CursorTest, AHostsManagerFallsBackOnTheLibrarysCursors)
{
    EXPECT_EQ(Display(kCursorIBeam), LoadCursorW(GetLibraryModule(), MAKEINTRESOURCEW(kCursorIBeam)));
    EXPECT_EQ(Describe(Display(kCursorRightFromBar)), Rect32(14, 5, 15, 9));

    // Unlike the system's cursors, one that comes from the library gives way to a registered
    // picture, even after it has been shown.
    mHost.MakeCursorFromPNG(kCursorIBeam, L"Mine", 1, 2, ResourceManager::kLoadFromResource);
    EXPECT_EQ(Describe(Display(kCursorIBeam)), Rect32(1, 2, 15, 9));
}

TEST_F(CursorTest, APictureCursorIsReadOnce)
{
    // The id follows "CursorID-" with its own sign, hence the two hyphens for -5.
    mHost.files = {{L"CursorID--5.png", GetSamplePNG()},
                   {L"CursorDataID--5.xml", MakeDefinition("1.0", Point32(8, 3))}};
    const HCURSOR cursor = Display(-5);
    EXPECT_EQ(Describe(cursor), Rect32(8, 3, 15, 9));

    mHost.TakeAsked();
    // Shows something else in between, so that the next call really has to set the cursor again.
    Display(kCursorArrow);
    EXPECT_EQ(Display(-5), cursor);
    EXPECT_THAT(mHost.asked, IsEmpty());
}

TEST_F(CursorTest, TheCursorStaysUntilTheFileCanBeRead)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "qelui-cursor.png";
    const qelcore::filesupport::File file(path.wstring());
    // A file left by an interrupted run would spoil the check for a missing one.
    std::filesystem::remove(path);
    const ScExit removeFile([&] { std::filesystem::remove(path); });

    const HCURSOR before = Display(kCursorCross);
    EXPECT_EQ(Display(kHostCursor), before);
    // Registering a path that does not exist is accepted, as the file is read only on display.
    mHost.MakeCursorFromPNG(kHostCursor, file.FullPath(), 3, 4, ResourceManager::kLoadFromPath);
    EXPECT_EQ(Display(kHostCursor), before);
    WriteWholeFile(file, "no picture");
    EXPECT_EQ(Display(kHostCursor), before);

    const Bytes picture = GetSamplePNG();
    WriteWholeFile(file, StdString(picture.begin(), picture.end()));
    // The earlier failures were not remembered: the same registration works once the file holds a
    // picture.
    EXPECT_EQ(Describe(Display(kHostCursor)), Rect32(3, 4, 15, 9));
}

TEST_F(CursorTest, AManagerDestroysTheCursorsThatItMade)
{
    // Optional, so that reset() can end the manager while the test goes on.
    std::optional<OS_ResourceManager> resources(GetLibraryModule());
    const auto registerAndShow = [&] {
        resources->MakeCursorFromPNG(kHostCursor, L"CursorID-26", 0, 0, ResourceManager::kLoadFromResource);
        resources->DisplayCursor(kHostCursor);
        return GetCursor();
    };
    const HCURSOR first = registerAndShow();
    const HCURSOR second = registerAndShow();
    // Registering the id again and showing it has destroyed the cursor made before.
    EXPECT_FALSE(Describe(first));
    EXPECT_TRUE(Describe(second));
    resources.reset();
    EXPECT_FALSE(Describe(second));
    // The manager must not leave its destroyed cursor on display, so the arrow takes over.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

class ImageCursorTest : public testing::UITest {
protected:
    limner::ImageInterfacePtr MakeImage() const
    {
        return mSupplier.NewImageBuffer(3, 2, 3 * sizeof(std::uint32_t), limner::PixelLayout::BGRA, mPixels.data(), {});
    }

    limner::OSSupplier mSupplier;
    // Opaque red, green and blue in the upper row, then two transparent pixels and a white one.
    // Mutable, so that the const MakeImage() can pass a non-const pointer.
    mutable std::array<std::uint32_t, 6> mPixels{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0, 0, 0xFFFFFFFF};
};

TEST_F(ImageCursorTest, ShowsTheImagesPixelsAroundItsMiddle)
{
    const UniqueCursor cursor(GetCursorFromImage(MakeImage()));
    // The middle is rounded down: 3 / 2 = 1 and 2 / 2 = 1.
    EXPECT_EQ(Describe(cursor.get()), Rect32(1, 1, 3, 2));

    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor.get(), &info));
    const UniqueBitmap mask(info.hbmMask);
    const UniqueBitmap colors(info.hbmColor);
    std::array<std::uint32_t, 6> pixels{};
    GetBitmapBits(colors.get(), sizeof pixels, pixels.data());
    EXPECT_EQ(pixels, mPixels);
}

TEST_F(ImageCursorTest, AnImageThatCannotBeDrawnGivesTheInvalidHandle)
{
    // Reports a size but has no pixels. At 100,000 square, four bytes a pixel would come to
    // 40,000,000,000 bytes, more than 32 bits can count.
    struct Blank : limner::ImageInterface {
        explicit Blank(int size) : size(size) {}
        int GetWidth() const override { return size; }
        int GetHeight() const override { return size; }
        int size;
    };
    // No image gives null, which a caller can tell from the invalid handle of a failure.
    EXPECT_EQ(GetCursorFromImage(nullptr), nullptr);
    for (const int size : {0, 100'000, INT_MAX})
        EXPECT_EQ(GetCursorFromImage(MakeRef<Blank>(size)), INVALID_HANDLE_VALUE) << size;
}

TEST_F(ImageCursorTest, EachCallReplacesTheLastCursorAndNullHidesItOnce)
{
    const int shown = GetShowCounter();
    DisplayCursorFromImage(MakeImage(), 0, 0);
    const HCURSOR first = GetCursor();
    DisplayCursorFromImage(MakeImage(), 2, kHotSpotCenter);
    const HCURSOR second = GetCursor();
    EXPECT_FALSE(Describe(first));
    // x is taken as given, and y is centered: 2 / 2 = 1.
    EXPECT_EQ(Describe(second), Rect32(2, 1, 3, 2));

    DisplayCursorFromImage(nullptr);
    // Windows counts hide calls, so hiding twice would need two shows to undo. The second null
    // must leave the counter alone, or the next image would stay hidden.
    DisplayCursorFromImage(nullptr);
    EXPECT_FALSE(Describe(second));
    EXPECT_EQ(GetShowCounter(), shown - 1);
    DisplayCursorFromImage(MakeImage());
    EXPECT_EQ(GetShowCounter(), shown);
}

} // namespace
} // namespace qelui::utility
