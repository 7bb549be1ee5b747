#include <qelui/testing/RealDrag.h>

#include <qelui/platform/Api.h>

namespace qelui::testing {
namespace {

using qelcore::geom::Point32;

constexpr int kSteps = 6;
constexpr DWORD kBeforePress = 100;
constexpr DWORD kAfterPress = 150;
constexpr DWORD kAfterFirstMove = 100;
constexpr DWORD kStep = 60;

void QueueButton(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

} // namespace

RealDrag::RealDrag(Point32 start, Point32 end, Milliseconds hold)
    : mThread([this, start, end, hold] { Feed(start, end, hold); })
{}

RealDrag::~RealDrag()
{
    mThread.join();
}

void RealDrag::Feed(Point32 start, Point32 end, Milliseconds hold)
{
    SetCursorPos(start.x, start.y);
    Sleep(kBeforePress);
    QueueButton(MOUSEEVENTF_LEFTDOWN);
    Sleep(kAfterPress);
    mPressed = true;
    // A hand's first move is short: it stays inside what was pressed.
    SetCursorPos(start.x + 2, start.y + 1);
    Sleep(kAfterFirstMove);
    for (int step = 1; step <= kSteps; ++step) {
        SetCursorPos(start.x + (end.x - start.x) * step / kSteps, start.y + (end.y - start.y) * step / kSteps);
        Sleep(kStep);
    }
    Sleep(static_cast<DWORD>(hold.count()));
    QueueButton(MOUSEEVENTF_LEFTUP);
    mReleased = true;
}

} // namespace qelui::testing
