#include "Benchmark.h"
#include "GdiFloor.h"
#include "GdiPlusCallCounter.h"

#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/controls/tree/UI_MultiColumnTreeHeaderRow.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

#include <commctrl.h>

#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

namespace qelui::bench {
namespace {

using controls::UI_MultiColumnTree;
using controls::UI_MultiColumnTreeHeaderRow;
using controls::UI_MultiColumnTreeRow;
using testing::TestWindow;
using RowPtr = UI_MultiColumnTree::RowPtr;

// The two windows lie side by side, so that neither covers the other and each paints all of itself.
constexpr Rect32 kOurFrame{0, 0, 800, 600};
constexpr Rect32 kNativeFrame{800, 0, 800, 600};
constexpr int kRows = 10'000;
constexpr unsigned long kColumns = 3;
constexpr int kColumnWidth = kOurFrame.width / static_cast<int>(kColumns);
constexpr std::array<const wchar_t*, kColumns> kTitles{L"Name", L"Size", L"Kind"};
/// Each round goes on down from where the round before stopped, so that no step shows the rows of the step before.
/// Rounds of ten pages, sixteen with the warm-up, stay well within the rows.
constexpr int kStepsPerRound = 10;
constexpr int kSizeFactor = 37;
constexpr int kKinds = 7;
/// Between rows lies a separator of one pixel.
constexpr float kRowSeparator = 1;
/// Where the floor's text starts in its cell, about where the tree's does.
constexpr int kFloorTextInset = 4;

UTF16String CellText(long row, unsigned long column)
{
    switch (column) {
    case 0:
        return L"Row " + std::to_wstring(row);
    case 1:
        return L"Size " + std::to_wstring(row * kSizeFactor);
    default:
        return L"Kind " + std::to_wstring(row % kKinds);
    }
}

enum class Step { Row, Page };

/// A shown tree of rows whose cells the host draws by their row's number, with a header.
class HostTree {
public:
    /// In a window of its own, or in the host's window given.
    explicit HostTree(long rows = kRows, testing::TestWindowPtr window = MakeRef<TestWindow>(kOurFrame))
        : mWindow(std::move(window))
    {
        testing::GetNodeManager();
        mWindow->UI_Show(true);
        mTree = mWindow->Add<UI_MultiColumnTree>(RectF(0, 0, kOurFrame.width, kOurFrame.height), kColumns,
                                                 UI_MultiColumnTree::kDefaultRowHeight);
        mTree->Init();
        const auto header = MakeRef<UI_MultiColumnTreeHeaderRow>(mTree.get());
        for (unsigned long column = 0; column < kColumns; ++column) {
            header->SetColumnName(header->GetColumnAt(column), kTitles[column]);
            mTree->SetColumnWidth(column, kColumnWidth);
        }
        UI_MultiColumnTree* const raw = mTree.get();
        mTree->SetDrawCellOfRowCallback(MakeSharedFunction<void(limner::Limner*, RowPtr, unsigned long, RectF)>(
            [this, raw](limner::Limner* limner, const RowPtr& row, unsigned long column, RectF cell) {
                ++mDrawnCells;
                UI_MultiColumnTree::DrawCellString(limner, raw->UI_GetCurrentTheme(), cell,
                                                   CellText(mNumbers.at(row.get()), column), ui::kColorText, {});
            }));
        RowPtr last;
        for (long i = 0; i < rows; ++i) {
            last = mTree->CreateAndAppendRow(nullptr, /*noLayout=*/true);
            mNumbers.emplace(last.get(), i);
        }
        mTree->LayoutAfterAppendRow(last);
        mTree->ScrollToTop();
        mWindow->UI_UpdateNow();
    }

    void Scroll(Step step)
    {
        const float pitch = mTree->GetRowHeight() + kRowSeparator;
        const float page = std::floor(mTree->GetScrollView()->GetViewableRectF().height / pitch) * pitch;
        const HWND handle = mWindow->GetPlatformWindow();
        for (int i = 0; i < kStepsPerRound; ++i) {
            mTree->GetScrollView()->OffsetScroll({0, -(step == Step::Page ? page : pitch)}, nullptr, nullptr,
                                                 /*updateNow=*/true);
            RedrawWindow(handle, nullptr, nullptr, RDW_UPDATENOW);
        }
    }

    void Repaint() const
    {
        RedrawWindow(mWindow->GetPlatformWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }

    /// The GDI+ calls of a repaint of the unchanged window, per cell that the host drew in it.
    double CountCallsPerCell()
    {
        Repaint();
        const GdiPlusCallCounter counter;
        mDrawnCells = 0;
        Repaint();
        return mDrawnCells == 0 ? 0 : static_cast<double>(counter.GetTotal()) / static_cast<double>(mDrawnCells);
    }

    /// The same rows in plain GDI: as many as the tree's view shows, in a window of the view's size beside the tree.
    GdiFloor MakeFloor() const
    {
        const auto viewHeight = static_cast<int>(mTree->GetScrollView()->GetViewableRectF().height);
        return GdiFloor(
            {.frame = {kNativeFrame.x, kNativeFrame.y, kOurFrame.width, viewHeight},
             .pitch = static_cast<int>(mTree->GetRowHeight() + kRowSeparator),
             .columns = static_cast<int>(kColumns),
             .columnWidth = kColumnWidth,
             .fontSize = static_cast<int>(UI_MultiColumnTree::GetCellTextFontSize()),
             .textInset = kFloorTextInset,
             .count = kRows,
             .text = [](long row, int column) { return CellText(row, static_cast<unsigned long>(column)); }});
    }

private:
    testing::TestWindowPtr mWindow;
    boost::intrusive_ptr<UI_MultiColumnTree> mTree;
    std::unordered_map<const UI_MultiColumnTreeRow*, long> mNumbers;
    long mDrawnCells = 0;
};

/// The system's report-view list of the same rows, columns and texts.
class NativeList {
public:
    NativeList()
    {
        INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&classes);
        mView = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | WS_VSCROLL | LVS_REPORT, kNativeFrame.x,
                                kNativeFrame.y, kNativeFrame.width, kNativeFrame.height, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        for (unsigned long column = 0; column < kColumns; ++column) {
            std::wstring title = kTitles[column];
            LVCOLUMNW format{};
            format.mask = LVCF_TEXT | LVCF_WIDTH;
            format.cx = kColumnWidth;
            format.pszText = title.data();
            SendMessageW(mView, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&format));
        }
        SendMessageW(mView, WM_SETREDRAW, FALSE, 0);
        for (long i = 0; i < kRows; ++i) {
            for (unsigned long column = 0; column < kColumns; ++column) {
                std::wstring text = CellText(i, column);
                LVITEMW item{};
                item.mask = LVIF_TEXT;
                item.iItem = static_cast<int>(i);
                item.iSubItem = static_cast<int>(column);
                item.pszText = text.data();
                SendMessageW(mView, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, column == 0 ? 0 : i,
                             reinterpret_cast<LPARAM>(&item));
            }
        }
        SendMessageW(mView, WM_SETREDRAW, TRUE, 0);
        ShowWindow(mView, SW_SHOWNOACTIVATE);
        UpdateWindow(mView);
    }
    ~NativeList() { DestroyWindow(mView); }
    NativeList(const NativeList&) = delete;
    NativeList& operator=(const NativeList&) = delete;

    void Scroll(Step step) const
    {
        for (int i = 0; i < kStepsPerRound; ++i) {
            SendMessageW(mView, WM_VSCROLL, step == Step::Page ? SB_PAGEDOWN : SB_LINEDOWN, 0);
            RedrawWindow(mView, nullptr, nullptr, RDW_UPDATENOW);
        }
    }

    void Repaint() const { RedrawWindow(mView, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW); }

private:
    HWND mView = nullptr;
};

double ScrollVersusNative(Step step)
{
    HostTree ours;
    const NativeList native;
    return TimeRatio([&] { ours.Scroll(step); }, [&] { native.Scroll(step); });
}

/// The pixels that stay in view are moved; only the rows that come into view are painted, each cell's text anew.
const Figure kScrollPageVersusNative{"tree.scroll_page_vs_native", 1, [] { return ScrollVersusNative(Step::Page); }};
const Figure kScrollRowVersusNative{"tree.scroll_row_vs_native", 1, [] { return ScrollVersusNative(Step::Row); }};
/// A full repaint of the unchanged window: the background, the header, the rows and their texts.
const Figure kRepaintVersusNative{"tree.repaint_vs_native", 1, [] {
                                      HostTree ours;
                                      const NativeList native;
                                      return TimeRatio([&] { ours.Repaint(); }, [&] { native.Repaint(); });
                                  }};

/// Against the floor, plain GDI in this process: the same steps and repaints of the same rows and texts.
const Figure kScrollPageVersusFloor{"tree.scroll_page_vs_floor", 1.5, [] {
                                        HostTree ours;
                                        GdiFloor floor = ours.MakeFloor();
                                        return TimeRatio([&] { ours.Scroll(Step::Page); },
                                                         [&] { floor.StepPages(kStepsPerRound); });
                                    }};
const Figure kScrollRowVersusFloor{"tree.scroll_row_vs_floor", 1.5, [] {
                                       HostTree ours;
                                       GdiFloor floor = ours.MakeFloor();
                                       return TimeRatio([&] { ours.Scroll(Step::Row); },
                                                        [&] { floor.StepRows(kStepsPerRound); });
                                   }};
const Figure kRepaintVersusFloor{"tree.repaint_vs_floor", 1.5, [] {
                                     HostTree ours;
                                     const GdiFloor floor = ours.MakeFloor();
                                     return TimeRatio([&] { ours.Repaint(); }, [&] { floor.Repaint(); });
                                 }};

/// A count: what a repaint asks of GDI+ for each cell, its share of the header and background included.
const Figure kCallsPerCell{"tree.gdiplus_calls_per_cell", std::nullopt, [] { return HostTree().CountCallsPerCell(); }};

/// A small tree built in a shown window and painted the first time, in a process that has shown a tree before,
/// against the floor's repaint of a page.
constexpr long kSmallTree = 1'000;
const Figure kBuildSmallVersusFloor{"tree.build_small_vs_floor", 10, [] {
                                        const GdiFloor floor = HostTree().MakeFloor();
                                        const auto window = MakeRef<TestWindow>(kOurFrame);
                                        return TimeRatio(
                                            [&] {
                                                {
                                                    const HostTree small(kSmallTree, window);
                                                }
                                                window->DeleteChildren();
                                            },
                                            [&] { floor.Repaint(); }, /*rounds=*/5);
                                    }};

} // namespace
} // namespace qelui::bench
