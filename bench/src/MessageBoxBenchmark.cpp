/*
 * Measures modal message boxes: the time to show and dismiss them against MessageBoxW, the growth
 * of layout time with ten times the text, and the nodes and GDI objects left after a hundred
 * boxes. A modal call blocks its caller, so EscapeEveryBox drives each box from inside the box's
 * own message loop: a hook sees the activation and posts to a helper window, whose procedure
 * paints the box and posts Escape to it. Both run functions therefore create that object before
 * their first box and keep it until the last has closed.
 */
#include "Benchmark.h"

#include <qelui/dialogs/messagebox/UI_MessageBox.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/UITest.h>

namespace qelui::bench {
namespace {

using dialogs::UI_MessageBox;

constexpr int kBoxCount = 50;
constexpr int kLeakBoxCount = 100;
// Each box costs seconds under some window systems, so few rounds; the figure is a ratio of medians all the same.
constexpr int kRounds = 3;
constexpr wchar_t kTitle[] = L"Question";
constexpr wchar_t kMessage[] = L"The first line of the question.\nThe second line of it.\nAnd a third one.";
// Cancel has to be among the buttons: a system box with only Yes and No ignores Escape, and the
// modal call would not return.
constexpr int kYesNoCancel = UI_MessageBox::Yes | UI_MessageBox::No | UI_MessageBox::Cancel;
constexpr UINT kPaintAndEscape = WM_APP + 1;

/// Paints each box once it is activated, then presses Escape in it: the same for ours and for the system's.
class EscapeEveryBox {
public:
    // The helper exists before the hook, since the hook posts to it. The hook covers the calling
    // thread only, so the boxes must run on the thread that made this object.
    EscapeEveryBox()
    {
        sHelper = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(sHelper, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HelperProcedure));
        mHook = SetWindowsHookExW(WH_CBT, &OnActivate, nullptr, GetCurrentThreadId());
    }
    // Unhooking comes first, so that no later activation posts to a helper that is gone.
    ~EscapeEveryBox()
    {
        UnhookWindowsHookEx(mHook);
        DestroyWindow(std::exchange(sHelper, nullptr));
    }
    EscapeEveryBox(const EscapeEveryBox&) = delete;
    EscapeEveryBox& operator=(const EscapeEveryBox&) = delete;

private:
    static LRESULT CALLBACK OnActivate(int code, WPARAM wParam, LPARAM lParam)
    {
        // This code arrives while the window in wParam is about to become active. Posting puts off
        // the painting and the key until a message loop runs, when the activation is over.
        if (code == HCBT_ACTIVATE)
            PostMessageW(sHelper, kPaintAndEscape, wParam, 0);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static LRESULT CALLBACK HelperProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != kPaintAndEscape)
            return DefWindowProcW(window, message, wParam, lParam);
        const auto box = reinterpret_cast<HWND>(wParam);
        // Without RDW_INVALIDATE only what is already waiting to be painted is painted, the
        // buttons included.
        RedrawWindow(box, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageW(box, WM_KEYUP, VK_ESCAPE, 0);
        return 0;
    }

    // Static because the two callbacks get no object pointer; hence one EscapeEveryBox at a time.
    static inline HWND sHelper = nullptr;
    HHOOK mHook;
};

testing::TestWindowPtr MakeOwner()
{
    testing::GetNodeManager();
    const auto owner = MakeRef<testing::TestWindow>();
    owner->UI_Show(true);
    return owner;
}

void RunOurBoxes(HWND owner, int count)
{
    const EscapeEveryBox escape;
    for (int i = 0; i < count; ++i) {
        const auto box = MakeRef<UI_MessageBox>(testing::GetNodeManager().GetOSDrawSupplier(), kTitle, kMessage,
                                                kYesNoCancel, UI_MessageBox::Yes, UI_MessageBox::kIconAlert, owner);
        box->RunModal();
    }
}

void RunNativeBoxes(HWND owner, int count)
{
    const EscapeEveryBox escape;
    for (int i = 0; i < count; ++i)
        MessageBoxW(owner, kMessage, kTitle, MB_YESNOCANCEL | MB_ICONWARNING);
}

double ShowVersusNative()
{
    const auto owner = MakeOwner();
    const HWND window = owner->GetPlatformWindow();
    // Installing and removing the hook falls inside the timed work on both sides, once per fifty
    // boxes.
    return TimeRatio([&] { RunOurBoxes(window, kBoxCount); }, [&] { RunNativeBoxes(window, kBoxCount); }, kRounds);
}

/// Words of five letters, as many as fill `length` characters.
UTF16String Words(std::size_t length)
{
    UTF16String text;
    // A word and its space take six characters, and a word that would not fit is left out: 20'000
    // gives 3,333 words in 19,998 characters.
    while (text.size() + 6 <= length)
        text += L"abcde ";
    return text;
}

double WrapGrowth()
{
    testing::GetNodeManager();
    const auto sizeBox = [](const UTF16String& message) {
        const auto box =
            MakeRef<UI_MessageBox>(testing::GetNodeManager().GetOSDrawSupplier(), kTitle, message, kYesNoCancel,
                                   UI_MessageBox::Yes, UI_MessageBox::kIconAlert, HWND(nullptr));
        // Only the layout runs; the box is never shown modally, so nothing has to dismiss it.
        box->UpdateSmartLayout();
    };
    const UTF16String large = Words(20'000);
    const UTF16String small = Words(2'000);
    return TimeRatio([&] { sizeBox(large); }, [&] { sizeBox(small); }, kRounds);
}

double ObjectsLeft()
{
    const auto owner = MakeOwner();
    const HWND window = owner->GetPlatformWindow();
    // Counted once the owner exists, and the owner outlives the second count, so its nodes cancel
    // out.
    const std::size_t nodes = ui::UI_Node::GetLiveNodeCount();
    const int gdiObjects = testing::CountLeakedGdiObjects([&] { RunOurBoxes(window, kLeakBoxCount); });
    return static_cast<double>(gdiObjects) + static_cast<double>(ui::UI_Node::GetLiveNodeCount() - nodes);
}

const Figure kShowVersusNative{"msgbox.show_vs_native", 2, ShowVersusNative};
const Figure kWrapGrowth{"msgbox.wrap_growth", 15, WrapGrowth};
const Figure kObjectsLeft{"msgbox.objects_left", 0, ObjectsLeft};

} // namespace
} // namespace qelui::bench
