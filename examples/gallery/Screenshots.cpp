#include "Screenshots.h"

#include <qelui/core/utility/HighPrecisionTime.h>

#include <gdiplus.h>

#include <chrono>
#include <stdexcept>

namespace gallery {
namespace {

/// Long enough for native children to paint; a busy machine may take longer, up to the limit.
constexpr std::chrono::milliseconds kSettlingTime{600};
constexpr std::chrono::seconds kSettlingLimit{10};

/// The system timer that blinks carets.
constexpr UINT kSystemTimerMessage = 0x0118;

bool IsTimer(const MSG& message)
{
    return message.message == WM_TIMER || message.message == kSystemTimerMessage;
}

constexpr CLSID kPngEncoder{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

/// Dispatches what comes, but no timer, until the settling time is over and nothing else is waiting.
void Settle()
{
    constexpr DWORD kPollMilliseconds = 10;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (MSG message; elapsed < kSettlingLimit && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsTimer(message))
                DispatchMessageW(&message);
        } else if (elapsed < kSettlingTime) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMilliseconds, QS_ALLINPUT);
        } else {
            return;
        }
    }
}

/// Reads the screen, not the window, so that native and OpenGL children are in the picture.
void SaveScreenArea(const Rect32& area, const std::filesystem::path& file)
{
    Gdiplus::Bitmap bitmap(area.width, area.height, PixelFormat24bppRGB);
    {
        Gdiplus::Graphics graphics(&bitmap);
        const HDC target = graphics.GetHDC();
        const ScExit releaseTarget([&] { graphics.ReleaseHDC(target); });
        const HDC screen = GetDC(nullptr);
        const ScExit releaseScreen([&] { ReleaseDC(nullptr, screen); });
        BitBlt(target, 0, 0, area.width, area.height, screen, area.x, area.y, SRCCOPY);
    }
    if (bitmap.Save(file.c_str(), &kPngEncoder, nullptr) != Gdiplus::Ok)
        throw std::runtime_error("Cannot write " + UTF16to8(file.native()));
}

} // namespace

void StopTime()
{
    using Time = qelcore::utility::HighPrecisionTime;
    static const Time::Ticks sStopped = Time::GetTickCount();
    Time::SetTickSource([] { return sStopped; });
}

void SaveScreenshots(GalleryWindow& window, const PageEntry& entry, const std::filesystem::path& folder)
{
    SetCursorPos(0, 0);
    window.OpenPage(entry);
    for (const bool dark : {false, true}) {
        window.SetDark(dark);
        Settle();
        window.UI_UpdateNow(kUpdateAll);
        SaveScreenArea(window.UI_LocalToGlobal(window.UI_GetLocalRect(/*inParent=*/false)),
                       folder / (UTF16String(entry.name) + (dark ? L"-dark.png" : L".png")));
    }
    window.SetDark(false);
}

} // namespace gallery
