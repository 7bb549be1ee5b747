#include <qelui/testing/RealDrag.h>

#include <qelui/platform/Api.h>

#include <gtest/gtest.h>

#include <chrono>

namespace qelui::testing {
namespace {

using qelcore::geom::Point32;

constexpr int kSteps = 6;
/// A hand's first move is short: it stays inside what was pressed.
constexpr Point32 kFirstMove{2, 1};
/// How long a wait for the sent message is, before the drag looks again whether the test gave up.
constexpr UINT kHandledSlice = 50;
/// How long a move may go untaken before the pointer is set again.
constexpr Milliseconds kResendSlice{100};

/// Asks the target's thread to set the pointer at (wParam, lParam).
const UINT kMoveMessage = RegisterWindowMessageW(L"qelui testing: a real drag moves the pointer");

/// The drag whose target's mouse messages are watched.
std::atomic<RealDrag*> sWatched = nullptr;

void QueueButton(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

bool IsPress(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_NCLBUTTONDOWN ||
           message == WM_NCLBUTTONDBLCLK;
}

bool IsMove(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE;
}

std::string Describe(const char* what, Point32 point)
{
    return std::string("The drag's target did not take its ") + what + " at (" + std::to_string(point.x) + ", " +
           std::to_string(point.y) + ") in " + std::to_string(kDefaultDeadline.count()) + " ms";
}

} // namespace

RealDrag::RealDrag(Point32 start, Point32 end, Milliseconds hold)
{
    RealDrag* none = nullptr;
    if (!sWatched.compare_exchange_strong(none, this))
        throw std::logic_error("one real drag at a time");
    // The hook runs on this thread, in whichever loop takes the mouse's messages.
    mHook = SetWindowsHookExW(WH_MOUSE, &RealDrag::WatchTakenMouse, nullptr, mTarget);
    mMoveHook = SetWindowsHookExW(WH_GETMESSAGE, &RealDrag::MoveOnTarget, nullptr, mTarget);
    if (!mHook || !mMoveHook)
        Fail("The drag cannot watch its target's mouse messages");
    mThread = std::thread([this, start, end, hold] { Feed(start, end, hold); });
}

RealDrag::~RealDrag()
{
    {
        // The test no longer takes messages while it waits here: steps still due are sent without waiting.
        const std::lock_guard lock(mMutex);
        mAbandoned = true;
    }
    mChanged.notify_all();
    mThread.join();
    if (mHook)
        UnhookWindowsHookEx(mHook);
    if (mMoveHook)
        UnhookWindowsHookEx(mMoveHook);
    sWatched = nullptr;
    for (const std::string& failure : mFailures)
        ADD_FAILURE() << failure;
}

LRESULT CALLBACK RealDrag::WatchTakenMouse(int code, WPARAM message, LPARAM info)
{
    if (code >= 0) {
        if (RealDrag* drag = sWatched) {
            const auto& mouse = *reinterpret_cast<const MOUSEHOOKSTRUCT*>(info);
            drag->Take(static_cast<UINT>(message), mouse.pt, mouse.hwnd);
        }
    }
    return CallNextHookEx(nullptr, code, message, info);
}

LRESULT CALLBACK RealDrag::MoveOnTarget(int code, WPARAM removal, LPARAM info)
{
    auto& message = *reinterpret_cast<MSG*>(info);
    if (code >= 0 && removal == PM_REMOVE && message.message == kMoveMessage && !message.hwnd) {
        // Set by the thread that takes the moves, the pointer's warp is not echoed to it later by the display, which
        // would put the pointer back where it was.
        SetCursorPos(static_cast<int>(message.wParam), static_cast<int>(message.lParam));
        message.message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, info);
}

void RealDrag::Take(UINT message, POINT point, HWND window)
{
    {
        const std::lock_guard lock(mMutex);
        if (!mWaiting || mTaken)
            return;
        const bool matches =
            mAwaited == Input::Press ? IsPress(message) : IsMove(message) && Point32(point.x, point.y) == mAwaitedPoint;
        if (!matches)
            return;
        mTaken = true;
        mTakenBy = window;
    }
    mChanged.notify_all();
}

void RealDrag::Feed(Point32 start, Point32 end, Milliseconds hold)
{
    MoveTo(start);
    {
        const std::lock_guard lock(mMutex);
        mAwaited = Input::Press;
        mWaiting = true;
        mTaken = false;
    }
    QueueButton(MOUSEEVENTF_LEFTDOWN);
    AwaitTaken(Input::Press, start, "press");
    mPressed = true;
    MoveTo(start + kFirstMove);
    for (int step = 1; step <= kSteps; ++step)
        MoveTo({start.x + (end.x - start.x) * step / kSteps, start.y + (end.y - start.y) * step / kSteps});
    // The rest is a time: what the target does when the pointer stays.
    std::this_thread::sleep_for(hold);
    QueueButton(MOUSEEVENTF_LEFTUP);
    mReleased = true;
}

void RealDrag::MoveTo(Point32 point)
{
    POINT now{};
    GetCursorPos(&now);
    if (Point32(now.x, now.y) == point)
        return; // a step that does not move sends nothing to wait for
    {
        const std::lock_guard lock(mMutex);
        mAwaited = Input::Move;
        mAwaitedPoint = point;
        mWaiting = true;
        mTaken = false;
    }
    PostMove(point);
    AwaitTaken(Input::Move, point, "move");
}

void RealDrag::AwaitTaken(Input input, Point32 point, const char* what)
{
    {
        const auto end = std::chrono::steady_clock::now() + kDefaultDeadline;
        std::unique_lock lock(mMutex);
        while (!mChanged.wait_for(lock, kResendSlice, [this] { return mTaken || mAbandoned; })) {
            if (std::chrono::steady_clock::now() >= end) {
                mWaiting = false;
                lock.unlock();
                Fail(Describe(what, point));
                return;
            }
            // The display may echo an earlier move after this one, which puts the pointer back and takes the place
            // of this move in the queue: the pointer is set again.
            if (input == Input::Move)
                PostMove(point);
        }
        mWaiting = false;
        if (mAbandoned)
            return;
    }
    AwaitHandled();
}

void RealDrag::AwaitHandled()
{
    // A sent message is answered when the thread next waits for messages, that is once it has handled what it took.
    const auto end = std::chrono::steady_clock::now() + kDefaultDeadline;
    HWND window = nullptr;
    {
        const std::lock_guard lock(mMutex);
        window = mTakenBy;
    }
    while (IsWindow(window)) {
        DWORD_PTR ignored = 0;
        if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kHandledSlice, &ignored))
            return;
        const std::lock_guard lock(mMutex);
        if (mAbandoned)
            return;
        if (std::chrono::steady_clock::now() >= end) {
            mFailures.push_back("The drag's target did not go back to waiting for messages in " +
                                std::to_string(kDefaultDeadline.count()) + " ms");
            return;
        }
    }
}

void RealDrag::PostMove(Point32 point) const
{
    PostThreadMessageW(mTarget, kMoveMessage, static_cast<WPARAM>(point.x), point.y);
}

void RealDrag::Fail(std::string message)
{
    const std::lock_guard lock(mMutex);
    mFailures.push_back(std::move(message));
}

} // namespace qelui::testing
