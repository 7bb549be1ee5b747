// The gallery's window resized by its bottom-right corner with the real mouse, in steps of a few pixels, as a user
// drags it. Each step must leave the window at the size the pointer asks for and wholly painted; how long a step
// took, from the move to the end of its repaint, is printed.

#include "GalleryPageTest.h"

#include <qelui/testing/MessagePump.h>
#include <qelui/testing/PixelProbe.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using Clock = std::chrono::steady_clock;

constexpr int kStepPixels = 4;
constexpr int kStepsEachWay = 20;
/// Inside the frame, off its outer edge.
constexpr int kCornerInset = 2;
constexpr Milliseconds kStepDeadline{5'000};
/// Absolute pointer positions span the screen in this many steps.
constexpr int kAbsoluteSpan = 65'535;

/// Whether the window or any window inside it still waits for a paint. Asked of the window server, so it may be asked
/// from any thread.
bool IsAnyPaintDue(HWND window)
{
    if (GetUpdateRect(window, nullptr, /*bErase=*/FALSE))
        return true;
    bool due = false;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) {
            if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, /*bErase=*/FALSE)) {
                *reinterpret_cast<bool*>(found) = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&due));
    return due;
}

/// The pixels that the window's client area shows.
std::vector<Pixel> ReadClient(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    PixelProbe copy(client.right, client.bottom);
    const HDC screen = GetDC(window);
    BitBlt(copy.GetDC(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
    return copy.GetPixels();
}

void MovePointer(POINT point)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(point.x, kAbsoluteSpan, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(point.y, kAbsoluteSpan, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
}

/// Whether the window's thread runs the system's loop that moves or sizes a window.
bool IsInMoveSizeLoop(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && (info.flags & GUI_INMOVESIZE) != 0;
}

template <class Condition>
bool AwaitCondition(Condition condition, Clock::time_point deadline)
{
    while (!condition()) {
        if (Clock::now() >= deadline)
            return false;
        Sleep(0);
    }
    return true;
}

void PressButton(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

/// The real mouse's part: presses on the corner, moves it in steps and times each one until the window has its new
/// size, nothing in it waits for a paint, and its thread has gone back to waiting for messages.
class CornerDrag {
public:
    CornerDrag(HWND window, POINT corner) : mThread([this, window, corner] { Feed(window, corner); }) {}
    ~CornerDrag() { mThread.join(); }
    CornerDrag(const CornerDrag&) = delete;
    CornerDrag& operator=(const CornerDrag&) = delete;

    bool IsDone() const { return mDone; }
    /// Each step's time; empty when the drag did not start sizing.
    const std::vector<double>& GetStepMilliseconds() const { return mSteps; }
    /// Steps after which the window's size was not the one the pointer asked for; the release counts as one when the
    /// sizing goes on after it.
    int GetMissedSteps() const { return mMissed; }

private:
    void Feed(HWND window, POINT corner)
    {
        RECT start{};
        GetWindowRect(window, &start);
        MovePointer(corner);
        // The press is taken where the system has the pointer.
        if (!AwaitCondition(
                [corner] {
                    POINT now{};
                    return GetCursorPos(&now) && now.x == corner.x && now.y == corner.y;
                },
                Clock::now() + kStepDeadline)) {
            mDone = true;
            return;
        }
        PressButton(MOUSEEVENTF_LEFTDOWN);
        // A move made before the sizing loop runs may never size the window: its step would wait out its deadline.
        if (!AwaitCondition([window] { return IsInMoveSizeLoop(window); }, Clock::now() + kStepDeadline)) {
            PressButton(MOUSEEVENTF_LEFTUP);
            mDone = true;
            return;
        }
        for (int step = 1; step <= 2 * kStepsEachWay; ++step) {
            const int offset = kStepPixels * (step <= kStepsEachWay ? -step : step - 2 * kStepsEachWay);
            const POINT to{corner.x + offset, corner.y + offset};
            const Clock::time_point moved = Clock::now();
            MovePointer(to);
            if (!AwaitRepaint(window, {start.right + offset, start.bottom + offset}, moved + kStepDeadline))
                ++mMissed;
            mSteps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - moved).count());
        }
        PressButton(MOUSEEVENTF_LEFTUP);
        if (!AwaitCondition([window] { return !IsInMoveSizeLoop(window); }, Clock::now() + kStepDeadline))
            ++mMissed;
        mDone = true;
    }

    static bool AwaitRepaint(HWND window, POINT corner, Clock::time_point deadline)
    {
        while (Clock::now() < deadline) {
            RECT now{};
            GetWindowRect(window, &now);
            if (now.right == corner.x && now.bottom == corner.y && !IsAnyPaintDue(window)) {
                // A sent message is taken when the window's thread next waits for messages, that is, once the paint
                // that emptied the update region has ended.
                DWORD_PTR ignored = 0;
                SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kStepDeadline.count(), &ignored);
                if (!IsAnyPaintDue(window))
                    return true;
            }
            Sleep(0);
        }
        return false;
    }

    std::atomic<bool> mDone = false;
    std::vector<double> mSteps;
    int mMissed = 0;
    std::thread mThread;
};

class ResizeByCornerTest : public GalleryPageTest {
protected:
    ResizeByCornerTest() : GalleryPageTest(L"buttons")
    {
        SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &mFullDrag, 0);
        // Only with whole windows dragged does each move resize the window at once, as Windows does by default.
        SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
        PumpUntilSettled();
    }
    ~ResizeByCornerTest() override { SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, mFullDrag, nullptr, 0); }

    /// A point on the screen where the window's frame sizes it by its bottom-right corner.
    POINT FindCorner() const
    {
        const HWND window = mWindow->GetPlatformWindow(/*required=*/true);
        RECT frame{};
        GetWindowRect(window, &frame);
        const POINT corner{frame.right - kCornerInset, frame.bottom - kCornerInset};
        const LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y));
        EXPECT_EQ(hit, HTBOTTOMRIGHT);
        return corner;
    }

    BOOL mFullDrag = TRUE;
};

TEST_F(ResizeByCornerTest, EachStepOfACornerDragLeavesTheWindowWhollyPaintedAtItsNewSize)
{
    const HWND window = mWindow->GetPlatformWindow(/*required=*/true);
    RECT before{};
    GetWindowRect(window, &before);
    const std::vector<Pixel> shown = ReadClient(window);
    CornerDrag drag(window, FindCorner());
    ASSERT_TRUE(PumpUntil([&] { return drag.IsDone(); }, Milliseconds(kStepDeadline.count() * 2 * kStepsEachWay)));
    PumpUntilSettled();

    std::vector<double> steps = drag.GetStepMilliseconds();
    ASSERT_EQ(steps.size(), std::size_t{2 * kStepsEachWay}) << "the press on the corner started no sizing";
    EXPECT_EQ(drag.GetMissedSteps(), 0);
    RECT after{};
    GetWindowRect(window, &after);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_FALSE(IsAnyPaintDue(window));
    // Back at its first size, the window is painted largely with copies of the steps' paints: it must look as before.
    EXPECT_TRUE(ReadClient(window) == shown) << "the window looks different at the size it had";

    std::ranges::sort(steps);
    std::printf("A corner-drag step of %d pixels, from the move to the end of its repaint: median %.1f ms, slowest "
                "%.1f ms, fastest %.1f ms over %zu steps\n",
                kStepPixels, steps[steps.size() / 2], steps.back(), steps.front(), steps.size());
}

} // namespace
} // namespace qelui::controls
