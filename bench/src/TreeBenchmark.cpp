#include "Benchmark.h"

#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace qelui::bench {
namespace {

using controls::UI_MultiColumnTree;
using testing::TestWindow;
using RowPtr = UI_MultiColumnTree::RowPtr;

constexpr Rect32 kFrame{0, 0, 400, 300};
constexpr unsigned long kColumns = 3;
constexpr int kBuildRows = 100'000;
constexpr int kManyScrollRows = 1'000'000, kFewScrollRows = 10'000;
constexpr int kManySelectRows = 100'000, kFewSelectRows = 10'000;
constexpr int kManyAppends = 10'000, kFewAppends = 1'000;
constexpr int kScrollSteps = 100;
/// A million rows: folders of a hundred rows each, their own row and 99 children.
constexpr int kMemoryFolders = 10'000, kMemoryChildren = 99;
constexpr int kMemoryPages = 20;
/// The builds take a second or so each: fewer rounds keep the run short.
constexpr int kBuildRounds = 5;

testing::TestWindowPtr MakeWindow(bool shown)
{
    testing::GetNodeManager();
    const auto window = MakeRef<TestWindow>(kFrame);
    window->UI_Show(shown);
    return window;
}

/// A tree filling the window, whose cells draw a text.
boost::intrusive_ptr<UI_MultiColumnTree> AddTree(TestWindow& window)
{
    const auto tree = window.Add<UI_MultiColumnTree>(RectF(kFrame), kColumns, UI_MultiColumnTree::kDefaultRowHeight);
    tree->Init();
    UI_MultiColumnTree* const raw = tree.get();
    tree->SetDrawCellOfRowCallback(MakeSharedFunction<void(limner::Limner*, RowPtr, unsigned long, RectF)>(
        [raw](limner::Limner* limner, RowPtr, unsigned long, RectF cell) {
            UI_MultiColumnTree::DrawCellString(limner, raw->UI_GetCurrentTheme(), cell, L"Cell", ui::kColorText, {});
        }));
    return tree;
}

void FillWithoutLayout(UI_MultiColumnTree& tree, int rows)
{
    RowPtr last;
    for (int i = 0; i < rows; ++i)
        last = tree.CreateAndAppendRow(nullptr, /*noLayout=*/true);
    tree.LayoutAfterAppendRow(last);
}

double BuildVersusNative()
{
    const auto window = MakeWindow(/*shown=*/true);
    const auto ours = [&] {
        const auto tree = AddTree(*window);
        FillWithoutLayout(*tree, kBuildRows);
        window->UI_UpdateNow();
        window->ChildRemove(tree);
    };
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    const auto native = [&] {
        const HWND view = CreateWindowW(WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASLINES, 0, 0, kFrame.width,
                                        kFrame.height, window->GetPlatformWindow(), nullptr, nullptr, nullptr);
        SendMessageW(view, WM_SETREDRAW, FALSE, 0);
        TVINSERTSTRUCTW item{};
        item.hParent = TVI_ROOT;
        item.hInsertAfter = TVI_LAST;
        item.item.mask = TVIF_TEXT;
        wchar_t text[] = L"Cell";
        item.item.pszText = text;
        for (int i = 0; i < kBuildRows; ++i)
            SendMessageW(view, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        SendMessageW(view, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        DestroyWindow(view);
    };
    return TimeRatio(ours, native, kBuildRounds);
}

/// A shown tree of that many rows, scrolled to the middle.
struct ScrolledTree {
    explicit ScrolledTree(int rows) : tree(AddTree(*window))
    {
        FillWithoutLayout(*tree, rows);
        tree->ScrollToTop();
        tree->GetScrollView()->OffsetScroll({0, -static_cast<float>(rows) * kStep / 2}, nullptr, nullptr, true);
    }

    void Step()
    {
        for (int i = 0; i < kScrollSteps; ++i)
            tree->GetScrollView()->OffsetScroll({0, i % 2 == 0 ? -kStep : kStep}, nullptr, nullptr, true);
    }

    static constexpr float kStep = UI_MultiColumnTree::kDefaultRowHeight + 1;
    testing::TestWindowPtr window = MakeWindow(/*shown=*/true);
    boost::intrusive_ptr<UI_MultiColumnTree> tree;
};

double ScrollGrowth()
{
    ScrolledTree many(kManyScrollRows);
    ScrolledTree few(kFewScrollRows);
    return TimeRatio([&] { many.Step(); }, [&] { few.Step(); });
}

struct SelectingTree {
    explicit SelectingTree(int rows) : tree(AddTree(*window))
    {
        tree->SetSupportMultipleSelections(true);
        tree->SetWantsKeyboardFocus(true);
        tree->SetRowsSelectionChangedCallback(MakeSharedFunction<void(const UI_MultiColumnTree::RowList&)>(
            [](const auto& previous) { Consume(previous.size()); }));
        FillWithoutLayout(*tree, rows);
        window->UI_UpdateNow();
    }

    void SelectAll()
    {
        const ui::KeyboardEvent key(ui::KeyboardEvent::Action::KeyDown, L'A', 'A', ui::kControlKey);
        tree->UI_DoKeyboardEvent(tree.get(), key);
        window->UI_UpdateNow();
    }

    testing::TestWindowPtr window = MakeWindow(/*shown=*/true);
    boost::intrusive_ptr<UI_MultiColumnTree> tree;
};

double SelectAllGrowth()
{
    SelectingTree many(kManySelectRows);
    SelectingTree few(kFewSelectRows);
    return TimeRatio([&] { many.SelectAll(); }, [&] { few.SelectAll(); });
}

double AppendGrowth()
{
    const auto window = MakeWindow(/*shown=*/false);
    const auto append = [&](int rows) {
        const auto tree = AddTree(*window);
        for (int i = 0; i < rows; ++i)
            tree->CreateAndAppendRow(nullptr, /*noLayout=*/false);
        window->ChildRemove(tree);
    };
    return TimeRatio([&] { append(kManyAppends); }, [&] { append(kFewAppends); });
}

/// The working set that a tree of a million rows adds, a row: folders of rows that a host fills and lays out once,
/// draws each cell's label of its own in, and pages through. The host's labels are made before.
double BytesPerRow()
{
    const auto window = MakeWindow(/*shown=*/true);
    {
        // A first tree pays for the fonts and pictures that every tree shares.
        const auto first = AddTree(*window);
        FillWithoutLayout(*first, kFewAppends);
        window->UI_UpdateNow();
        window->ChildRemove(first);
    }
    constexpr int kRows = kMemoryFolders * (1 + kMemoryChildren);
    std::vector<std::wstring> labels;
    labels.reserve(kRows);
    for (int row = 0; row < kRows; ++row)
        labels.push_back(row % (1 + kMemoryChildren) == 0 ? L"Folder " + std::to_wstring(row)
                                                          : L"Document " + std::to_wstring(row));

    const std::size_t before = WorkingSetBytes();
    const auto tree = window->Add<UI_MultiColumnTree>(RectF(kFrame), kColumns, UI_MultiColumnTree::kDefaultRowHeight);
    tree->Init();
    UI_MultiColumnTree* const raw = tree.get();
    tree->SetDrawCellOfRowCallback(MakeSharedFunction<void(limner::Limner*, RowPtr, unsigned long, RectF)>(
        [raw, &labels](limner::Limner* limner, RowPtr row, unsigned long column, RectF cell) {
            const long index = raw->GetOpenedRowIndex(row);
            const std::wstring& label = labels[static_cast<std::size_t>(index)];
            UI_MultiColumnTree::DrawCellString(limner, raw->UI_GetCurrentTheme(), cell,
                                               column == 0 ? label : label.substr(label.find(L' ') + 1), ui::kColorText,
                                               {});
        }));
    RowPtr last;
    for (int folder = 0; folder < kMemoryFolders; ++folder) {
        const RowPtr parent = tree->CreateAndAppendRow(nullptr, /*noLayout=*/true);
        for (int child = 0; child < kMemoryChildren; ++child)
            last = tree->CreateAndAppendRow(parent, /*noLayout=*/true);
    }
    tree->LayoutAfterAppendRow(last);
    window->UI_UpdateNow();
    const float page = static_cast<float>(kFrame.height);
    for (int step = 0; step < kMemoryPages; ++step) {
        tree->GetScrollView()->OffsetScroll({0, -page}, nullptr, nullptr, true);
        window->UI_UpdateNow();
    }
    const std::size_t after = WorkingSetBytes();
    if (tree->GetOpenedRows().size() != static_cast<std::size_t>(kRows))
        throw std::runtime_error("the tree was not filled");
    window->ChildRemove(tree);
    return static_cast<double>(after - std::min(before, after)) / kRows;
}

/// One allocation and list entry a row, one pass over the opened rows and the rows in view painted.
const Figure kBuildVersusNative{"tree.build_vs_native", 0.1, BuildVersusNative};
/// The same rows are in view: a step costs the same whatever the number of rows.
const Figure kScrollGrowth{"tree.scroll_growth", 2, ScrollGrowth};
const Figure kSelectAllGrowth{"tree.select_all_growth", 15, SelectAllGrowth};
/// Each append costs the same, as the console and progress views fill their trees.
const Figure kAppendGrowth{"tree.append_growth", 15, AppendGrowth};
const Figure kBytesPerRow{"tree.bytes_per_row", 150, BytesPerRow};

} // namespace
} // namespace qelui::bench
