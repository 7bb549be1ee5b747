/*
 * Compares the tree header as the window paints it with the same header painted by GDI+ without
 * caches, pixel by pixel, so that a title kept from an earlier paint cannot pass for a current
 * one. Repainted() forces a full paint and hands over to Shown(), which copies the client area off
 * the window; Differences() turns two such shots into a short list of places. The first test
 * changes the header step by step and compares after each step; the second checks that a resize
 * invalidates enough by itself. The cases of a test share one header, so their changes add up in
 * order.
 */
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/controls/tree/TreeColors.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/controls/tree/UI_MultiColumnTreeHeaderRow.h>
#include <qelui/core/utility/ScExit.h>
#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using RowPtr = UI_MultiColumnTree::RowPtr;
using ColumnID = UI_MultiColumnTreeHeaderRow::ColumnID;

// Three columns of 90 with a separator pixel each take 273 of the 320, so nothing scrolls until a
// case widens a column.
constexpr RectF kFrame{0, 0, 320, 120};
constexpr unsigned long kColumns = 3;
constexpr float kColumnWidth = 90;
constexpr std::array<const wchar_t*, kColumns> kTitles{L"Name", L"Size", L"Kind"};
/// Enough paints for the first copies of the titles, which are all checked, to be behind.
constexpr int kWarmUpPaints = 4;

/// A header whose titles the window's repaints give back from their kept pixels while nothing in them changes.
class TreeHeaderPixelsTest : public WindowTest {
protected:
    // The member initializers have already made the tree and its header when this body runs. Names
    // go by the header's column id, widths by the tree's index, hence the GetColumnAt() in
    // between.
    TreeHeaderPixelsTest()
    {
        mTree->Init();
        for (unsigned long column = 0; column < kColumns; ++column) {
            mHeader->SetColumnName(mHeader->GetColumnAt(column), kTitles[column]);
            mTree->SetColumnWidth(column, kColumnWidth);
        }
        // Sort texts, so that the sort column shows its arrow.
        mTree->SetCellSortDataFunction(MakeSharedFunction<UTF16String(RowPtr, unsigned long)>(
            [](const RowPtr&, unsigned long column) { return std::to_wstring(column); }));
        for (int row = 0; row < 3; ++row)
            mTree->CreateAndAppendRow(nullptr, /*noLayout=*/false);
    }

    /// The client area's pixels after a full repaint, by the window's own paint or by GDI+ with no cache.
    std::vector<Pixel> Repainted(bool byGdiPlusAlone = false) const
    {
        // Lives to the end of the function, so the caches stay off through the whole repaint and
        // are back for the next plain one.
        std::optional<limner::ScBackEndCachesOff> off;
        if (byGdiPlusAlone)
            off.emplace();
        // RDW_UPDATENOW has the paint done before the call returns; without it Shown() would copy
        // the old pixels.
        RedrawWindow(mWindow->GetPlatformWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return Shown();
    }

    /// The client area's pixels as they stand.
    std::vector<Pixel> Shown() const
    {
        const HWND window = mWindow->GetPlatformWindow();
        const Rect32 client = mWindow->UI_GetLocalRect();
        const PixelProbe shot(static_cast<int>(client.width), static_cast<int>(client.height));
        const HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
        // Runs after the returned pixels have been built, and gives the DC back on each way out.
        const qelcore::utility::ScExit release([&] { ReleaseDC(window, dc); });
        BitBlt(shot.GetDC(), 0, 0, static_cast<int>(client.width), static_cast<int>(client.height), dc, 0, 0, SRCCOPY);
        return shot.GetPixels();
    }

    /// Where two shots differ, as "x,y", the first few.
    std::vector<std::string> Differences(const std::vector<Pixel>& shot, const std::vector<Pixel>& expected) const
    {
        // Pixels lie row by row: at a width of 320, index 645 is reported as "5,2". Both shots
        // must be of the same size, as only the first one's bounds the loop.
        constexpr std::size_t kMostReported = 8;
        const long width = mWindow->UI_GetLocalRect().width;
        std::vector<std::string> places;
        for (std::size_t i = 0; i < shot.size() && places.size() < kMostReported; ++i)
            if (!(shot[i] == expected[i]))
                places.push_back(std::to_string(static_cast<long>(i) % width) + "," +
                                 std::to_string(static_cast<long>(i) / width));
        return places;
    }

    ColumnID Column(unsigned long index) const { return mHeader->GetColumnAt(index); }

    // Must stay declared before mHeader, whose initializer takes the tree's pointer.
    boost::intrusive_ptr<UI_MultiColumnTree> mTree =
        mWindow->Add<UI_MultiColumnTree>(kFrame, kColumns, UI_MultiColumnTree::kDefaultRowHeight);
    boost::intrusive_ptr<UI_MultiColumnTreeHeaderRow> mHeader = MakeRef<UI_MultiColumnTreeHeaderRow>(mTree.get());
};

TEST_F(TreeHeaderPixelsTest, AChangedHeaderShowsWhatGdiPlusPaintsAloneAfterItsTitlesWereKept)
{
    // Empty until its case fills it. Being outside the loop, the theme then stays for the cases
    // after it.
    std::optional<ScColorIdDefaultTheme> theme;
    ui::Theme& defaults = ui::Theme::Get();
    const limner::ColorRGBA titleColor = defaults.GetColor(kTreeHeaderTitle);
    const limner::ColorRGBA faceColor = defaults.GetColor(kTreeHeaderInnerTop);
    // Also runs when an ASSERT leaves the test early, so that later tests find the colours they
    // expect.
    const qelcore::utility::ScExit restore([&] {
        defaults.SetColor(kTreeHeaderTitle, titleColor);
        defaults.SetColor(kTreeHeaderInnerTop, faceColor);
        defaults.NotifyThemeChanged();
    });
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The order matters: both sort cases need the arrow to be seen, so the mark is hidden only
    // after them.
    const Case cases[] = {
        // As long as before, so that only the letters tell.
        {"a title renamed", [&] { mHeader->SetColumnName(Column(1), L"Sine"); }},
        {"a column resized", [&] { mTree->SetColumnWidth(0, kColumnWidth + 7); }},
        {"the sort turned", [&] { mHeader->SetSortDirection(false); }},
        {"another sort column", [&] { mHeader->SetSortColumn(Column(2)); }},
        {"the sort mark hidden", [&] { mHeader->ShowSortIndicator(false); }},
        {"a separator hidden", [&] { mHeader->SetHiddenColumnSeparators({Column(0)}); }},
        {"the titles' colour",
         [&] {
             defaults.SetColor(kTreeHeaderTitle, {1, 0, 0});
             defaults.NotifyThemeChanged();
         }},
        {"the face's colour",
         [&] {
             defaults.SetColor(kTreeHeaderInnerTop, {0, 1, 0});
             defaults.NotifyThemeChanged();
         }},
        {"the theme's colours", [&] { theme.emplace(); }},
        {"scrolled sideways",
         [&] {
             // By now the first column is 97 wide, so the content grows to 97 + 90 + 640 and three
             // separators, 830 in all. The area asked for starts at 320, just past the right edge
             // of the view, and can only be shown by scrolling.
             mTree->SetColumnWidth(2, 2 * kFrame.width);
             mTree->GetScrollView()->ScrollIntoView({kFrame.width, 0, 10, 10}, /*updateNow=*/true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int paint = 0; paint < kWarmUpPaints; ++paint)
            Repainted();
        const std::vector<Pixel> unchanged = Repainted();
        // An ASSERT, as a header that is wrong before the change would make the comparisons after
        // it meaningless.
        ASSERT_THAT(Differences(unchanged, Repainted(/*byGdiPlusAlone=*/true)), ::testing::IsEmpty());
        c.change();
        // A single paint with no warm-up: pixels wrongly kept from before the change would show
        // here.
        const std::vector<Pixel> changed = Repainted();
        // Without this, a change that did nothing would pass the comparison below.
        EXPECT_THAT(Differences(changed, unchanged), ::testing::Not(::testing::IsEmpty())) << "the change shows";
        EXPECT_THAT(Differences(changed, Repainted(/*byGdiPlusAlone=*/true)), ::testing::IsEmpty());
    }
}

/// A column resized by the header's separator or by the host repaints the header by itself: only what the tree
/// invalidates is painted, and it shows what a full repaint shows.
TEST_F(TreeHeaderPixelsTest, AResizedColumnRepaintsTheHeaderWithoutAFullRepaint)
{
    struct Case {
        const char* name;
        std::function<void()> resize;
    };
    const Case cases[] = {
        {"by the header", [&] { mHeader->SetColumnWidth(Column(0), kColumnWidth + 25); }},
        {"by the host, after a sort",
         [&] {
             mHeader->SetSortColumn(Column(1));
             // Paints what the sort invalidated, so that only the resize is still to be painted.
             // Otherwise the sort's area could cover for one that the resize forgot.
             mWindow->UI_UpdateNow();
             mTree->SetColumnWidth(1, kColumnWidth - 20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Pixel> before = Repainted();
        c.resize();
        // Shown() and not Repainted() here, since a full invalidation would hide a part of the
        // header that the resize left stale.
        mWindow->UI_UpdateNow();
        const std::vector<Pixel> updated = Shown();
        EXPECT_THAT(Differences(updated, before), ::testing::Not(::testing::IsEmpty())) << "the resize shows";
        EXPECT_THAT(Differences(updated, Repainted()), ::testing::IsEmpty());
    }
}

} // namespace
} // namespace qelui::controls
