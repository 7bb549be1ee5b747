#include "Benchmark.h"

#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>
#include <qelui/testing/WindowCount.h>

#include <cstdlib>

#include <string>

namespace qelui::bench {
namespace {

using namespace controls;

constexpr int kNativeComparisonRows = 40;
constexpr int kFewRows = 200;
constexpr int kManyRows = 2000;
constexpr int kHoverRows = 30;
constexpr int kLeakOpenings = 1000;
constexpr RectF kAnchor{100, 100, 80, 20};
constexpr short kDownOSCode = -VK_DOWN;
constexpr short kEscapeOSCode = VK_ESCAPE;

const utility::ResourceManager& Resources()
{
    return *testing::GetNodeManager().GetResourceManager();
}

const utility::LimnerImageResourceCache& Images()
{
    return *testing::GetNodeManager().GetLimnerImageResourceCache();
}

std::vector<BasicFlyoutMenuItemPtr> MakeRows(int count)
{
    std::vector<BasicFlyoutMenuItemPtr> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto model = MakeRef<BasicMenuItem>(i, L"Item " + std::to_wstring(i), L"");
        model->SetShortcutString(L"Ctrl+" + std::to_wstring(i % 10));
        rows.push_back(MakeRef<TextFlyoutMenuItem>(model, /*selected=*/false, Resources(), Images()));
    }
    return rows;
}

UI_IconFlyoutMenuPtr MakeMenu()
{
    auto& manager = testing::GetNodeManager();
    return MakeRef<UI_IconFlyoutMenu>(MakeListener([] {}), manager.GetOSDrawSupplier(), nullptr,
                                      /*useScrollBars=*/false);
}

void PressKey(short osCode)
{
    const ui::KeyboardEvent down(ui::KeyboardEvent::Action::KeyDown, 0, osCode);
    ui::UI_Node::UI_DispatchKeyboardEvent(testing::GetNodeManager().GetKeyboardFocusLeafNode(), down);
}

/// Paints what is invalid in the menu's window and in the child window that holds its rows.
void Paint(UI_IconFlyoutMenu& menu)
{
    menu.UI_UpdateNow();
    for (auto child = menu.ChildBegin(); child != menu.ChildEnd(); ++child)
        (*child)->UI_UpdateNow();
}

/// A flyout whose rows exist already, filled, flown out and painted.
UI_IconFlyoutMenuPtr FlyOut(std::vector<BasicFlyoutMenuItemPtr> rows)
{
    const UI_IconFlyoutMenuPtr menu = MakeMenu();
    menu->AddButtons(rows);
    menu->DoFlyout(kAnchor);
    Paint(*menu);
    return menu;
}

void OpenAndEscape()
{
    const UI_IconFlyoutMenuPtr menu = FlyOut(MakeRows(kNativeComparisonRows));
    PressKey(kEscapeOSCode);
}

/// The owner of the native menu closes it as soon as the menu loop has nothing more to do, its paint included.
LRESULT CALLBACK NativeOwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
        EndMenu();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND NativeOwner()
{
    static const HWND owner = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = NativeOwnerProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"FlyoutBenchmarkOwner";
        RegisterClassW(&windowClass);
        const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                            windowClass.hInstance, nullptr);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        return window;
    }();
    return owner;
}

void NativeMenu()
{
    const HMENU menu = CreatePopupMenu();
    for (int i = 0; i < kNativeComparisonRows; ++i) {
        const std::wstring text = L"Item " + std::to_wstring(i) + L"\tCtrl+" + std::to_wstring(i % 10);
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(i) + 1, text.c_str());
    }
    TrackPopupMenuEx(menu, TPM_RETURNCMD, static_cast<int>(kAnchor.x), static_cast<int>(kAnchor.y + kAnchor.height),
                     NativeOwner(), nullptr);
    DestroyMenu(menu);
}

double OpenVersusNative()
{
    return TimeRatio(OpenAndEscape, NativeMenu);
}

/// Both are cut to the monitor, so the same rows paint.
double RowsGrowth()
{
    return TimeRatio([] { Consume(FlyOut(MakeRows(kManyRows))); }, [] { Consume(FlyOut(MakeRows(kFewRows))); });
}

class KeyedFlyout {
public:
    explicit KeyedFlyout(int rows) : mRows(rows), mMenu(FlyOut(MakeRows(rows))) {}
    ~KeyedFlyout() { PressKey(kEscapeOSCode); }

    void DownThroughEveryRow()
    {
        for (int i = 0; i < mRows; ++i) {
            PressKey(kDownOSCode);
            Paint(*mMenu);
        }
    }

private:
    int mRows;
    UI_IconFlyoutMenuPtr mMenu;
};

double KeysGrowth()
{
    KeyedFlyout many(kManyRows);
    KeyedFlyout few(kFewRows);
    return TimeRatio([&] { many.DownThroughEveryRow(); }, [&] { few.DownThroughEveryRow(); }, /*rounds=*/5);
}

/// A row that counts its paints.
class CountingRow : public TextFlyoutMenuItem {
public:
    using TextFlyoutMenuItem::TextFlyoutMenuItem;

    void UI_Draw(limner::Limner* limner) const override
    {
        ++sPaints;
        TextFlyoutMenuItem::UI_Draw(limner);
    }

    static inline int sPaints = 0;
};

double HoverRows()
{
    std::vector<BasicFlyoutMenuItemPtr> rows;
    for (int i = 0; i < kHoverRows; ++i) {
        rows.push_back(
            MakeRef<CountingRow>(MakeRef<BasicMenuItem>(i, L"Item", L""), /*selected=*/false, Resources(), Images()));
    }
    const UI_IconFlyoutMenuPtr menu = FlyOut(rows);
    const auto moveTo = [&](const BasicFlyoutMenuItem& row) {
        const PointF centre = menu->UI_GlobalToLocalF(row.UI_LocalToGlobalF(PointF(20, 12)));
        const ui::MouseEvent move(ui::MouseEvent::Action::Move, ui::MouseButton::None, 0, centre);
        menu->UI_DispatchMouseEvent(move, /*skipOSChildren=*/false);
        Paint(*menu);
    };
    moveTo(*rows[10]);
    CountingRow::sPaints = 0;
    moveTo(*rows[11]);
    const int painted = CountingRow::sPaints;
    PressKey(kEscapeOSCode);
    testing::PumpMessages();
    return painted;
}

/// Nodes, windows and GDI objects left over after a thousand flyouts were made, flown out, painted, dismissed and
/// released.
double ObjectsLeft()
{
    const auto openings = [](int count) {
        for (int i = 0; i < count; ++i)
            OpenAndEscape();
        testing::PumpMessages();
    };
    openings(1); // GDI+ and the system fill their caches
    const std::size_t nodes = ui::UI_Node::GetLiveNodeCount();
    const int windows = testing::CountThreadWindows();
    const int gdiObjects = testing::CountGdiObjects();
    openings(kLeakOpenings);
    const auto left = [](long long after, long long before) { return static_cast<double>(std::llabs(after - before)); };
    return left(static_cast<long long>(ui::UI_Node::GetLiveNodeCount()), static_cast<long long>(nodes)) +
           left(testing::CountThreadWindows(), windows) + left(testing::CountGdiObjects(), gdiObjects);
}

const Figure kOpenVersusNative{"flyouts.open_vs_native", 3, OpenVersusNative};
const Figure kRowsGrowth{"flyouts.rows_growth", 15, RowsGrowth};
const Figure kKeysGrowth{"flyouts.keys_growth", 15, KeysGrowth};
const Figure kHoverRowsFigure{"flyouts.hover_rows", 2, HoverRows};
const Figure kObjectsLeft{"flyouts.objects_left", 0, ObjectsLeft};

} // namespace
} // namespace qelui::bench
