#include <qelui/platform/win32/Conversions.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/platform/win32/System.h>
#include <qelui/testing/Printers.h>

#include <gmock/gmock.h>

namespace qelui::utility {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

HWND MakeWindow(int x = 0, int y = 0)
{
    return CreateWindowW(L"STATIC", L"", WS_POPUP, x, y, 100, 100, nullptr, nullptr, nullptr, nullptr);
}

TEST(ScDestroyWindowTest, DestroysEachWindowWhenItLetsGoOfIt)
{
    const HWND first = MakeWindow();
    const HWND second = MakeWindow();
    {
        ScDestroyWindow guard(first);
        guard.Set(first);
        EXPECT_TRUE(IsWindow(first));
        guard.Set(second);
        EXPECT_FALSE(IsWindow(first));
        EXPECT_TRUE(IsWindow(second));
    }
    EXPECT_FALSE(IsWindow(second));
}

TEST(HandlesTest, ScopesUndoTheirCalls)
{
    const UniqueDC dc(CreateCompatibleDC(nullptr));
    const UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
    const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_BRUSH);
    const UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, 16));
    {
        const ScSelectObject selected(dc.get(), brush.get());
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BRUSH), brush.get());
        const ScGlobalLock lock(block.get());
        EXPECT_EQ(lock.GetSpan<wchar_t>().size(), 8u);
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BRUSH), before);
    EXPECT_EQ(GlobalFlags(block.get()) & GMEM_LOCKCOUNT, 0u);
    EXPECT_THAT(ScGlobalLock(nullptr).GetSpan(), IsEmpty());
}

TEST(ConversionsTest, MapsBetweenScreenAndClient)
{
    const ScDestroyWindow window(MakeWindow(30, 40));
    EXPECT_EQ(LocalToGlobal(window.Get(), Rect32(1, 2, 10, 20)), Rect32(31, 42, 10, 20));
    EXPECT_EQ(GlobalToLocal(window.Get(), Rect32(1, 2, 10, 20)), Rect32(-29, -38, 10, 20));
}

TEST(ConversionsTest, ListsTheRectanglesOfARegion)
{
    const UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    EXPECT_THAT(GetRegionData(nullptr), IsEmpty());
    EXPECT_THAT(GetRegionData(region.get()), IsEmpty());

    SetRectRgn(region.get(), 1, 2, 11, 7);
    EXPECT_THAT(GetRegionData(region.get()), ElementsAre(Rect32(1, 2, 10, 5)));

    CombineRgn(region.get(), region.get(), UniqueRegion(CreateRectRgn(20, 30, 25, 40)).get(), RGN_OR);
    EXPECT_THAT(GetRegionData(region.get()), ElementsAre(Rect32(1, 2, 10, 5), Rect32(20, 30, 5, 10)));
}

TEST(SystemTest, ComparesTheMajorVersionFirst)
{
    EXPECT_TRUE(IsWindowsVistaOrLater());
    EXPECT_TRUE(IsWindows7OrLater());
    EXPECT_TRUE(IsWindowsVersionAtLeast(5, 99));
    EXPECT_FALSE(IsWindowsVersionAtLeast(99, 0));
}

TEST(SystemTest, TheLibraryModuleIsTheDll)
{
    EXPECT_EQ(GetLibraryModule(), GetModuleHandleW(L"qelui.dll"));
}

} // namespace
} // namespace qelui::utility
