#include "FakeInput.h"

namespace qelui::automateui {
namespace {

FakeInput* sActive = nullptr;

UINT WINAPI FakeSendInput(UINT count, LPINPUT inputs, int)
{
    UINT accepted = 0;
    for (UINT i = 0; i < count && sActive->sent.size() < sActive->acceptLimit; ++i, ++accepted)
        sActive->sent.push_back(inputs[i]);
    return accepted;
}

BOOL WINAPI FakeSetCursorPos(int x, int y)
{
    sActive->cursor = {x, y};
    sActive->moves.push_back(sActive->cursor);
    return TRUE;
}

BOOL WINAPI FakeGetCursorPos(LPPOINT point)
{
    *point = sActive->cursor;
    return sActive->cursorReadable;
}

/// Scan codes as the United States layout gives them, for the keys the tests use.
UINT WINAPI FakeMapVirtualKeyEx(UINT code, UINT mapType, HKL)
{
    constexpr UINT kScanCodeOfA = 0x1E;
    if (mapType == MAPVK_VK_TO_VSC)
        return code == 'A' ? kScanCodeOfA : code == VK_SHIFT ? 0x2A : 0;
    return code == kScanCodeOfA ? 'A' : 0;
}

} // namespace

FakeInput::FakeInput() : mPrevious(GetInputSystem())
{
    sActive = this;
    GetInputSystem() = {FakeSendInput, FakeSetCursorPos, FakeGetCursorPos, FakeMapVirtualKeyEx};
}

FakeInput::~FakeInput()
{
    GetInputSystem() = mPrevious;
    sActive = nullptr;
}

} // namespace qelui::automateui
