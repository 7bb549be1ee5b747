#include "Screenshots.h"

#include <qelui/core/threads/MainThread.h>
#include <qelui/core/utility/HighPrecisionTime.h>

#include <gdiplus.h>

#include <cctype>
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

/// The window that an action opened over the gallery: the active one, or else, for a dialog that does not take the
/// focus, the front one of those that the gallery owns. Null when the action opened none.
HWND FindOpenedWindow(HWND gallery)
{
    if (const HWND active = GetActiveWindow(); active && active != gallery && IsWindowVisible(active))
        return active;
    struct Search {
        HWND gallery;
        HWND found = nullptr;
    } search{gallery};
    // Top-level windows come front to back.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) {
            auto& search = *reinterpret_cast<Search*>(data);
            if (window == search.gallery || !IsWindowVisible(window) || GetWindow(window, GW_OWNER) != search.gallery)
                return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

/// The window's client area on the screen. Its frame is left out: with no window manager nothing draws it.
Rect32 ClientArea(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x, origin.y, client.right - client.left, client.bottom - client.top};
}

/// A button's label as a part of a file name: "Save question\u2026" gives "save-question".
std::wstring FileNamePart(const UTF16String& label)
{
    std::wstring part;
    for (const wchar_t letter : label) {
        if (letter < 0x80 && std::isalnum(static_cast<int>(letter)))
            part += static_cast<wchar_t>(std::tolower(static_cast<int>(letter)));
        else if (!part.empty() && part.back() != L'-')
            part += L'-';
    }
    while (!part.empty() && part.back() == L'-')
        part.pop_back();
    return part;
}

Picture MakePicture(const PageEntry& entry, const UTF16String& dialog, bool dark)
{
    const std::wstring page(entry.name);
    const std::wstring name = dialog.empty() ? page : page + L"-" + FileNamePart(dialog);
    std::string title = "the page \"" + UTF16to8(page) + "\"";
    if (!dialog.empty())
        title = "the dialog \"" + UTF16to8(dialog) + "\" of " + title;
    return {name + (dark ? L"-dark.png" : L".png"), title + " in the " + (dark ? "dark" : "light") + " theme"};
}

/// Opens each dialog that the page lists, takes it once it has settled, and closes it as its close box does.
void SaveDialogScreenshots(GalleryWindow& window, const PageEntry& entry, bool dark,
                           const std::filesystem::path& folder, std::vector<Picture>& pictures)
{
    const HWND gallery = window.GetPlatformWindow(/*required=*/true);
    // Copied, since a dialog's answer may change the page.
    const std::vector<Page::DialogAction> dialogs = window.GetPage().GetDialogActions();
    for (const Page::DialogAction& dialog : dialogs) {
        Picture picture = MakePicture(entry, dialog.label, dark);
        bool taken = false;
        // Runs inside the dialog's modal loop, or after the action for a dialog that does not wait.
        qelcore::threads::AsyncCallFromMainThread([&] {
            Settle();
            if (const HWND opened = FindOpenedWindow(gallery)) {
                SaveScreenArea(ClientArea(opened), folder / picture.file);
                taken = true;
                PostMessageW(opened, WM_CLOSE, 0, 0);
            }
        });
        if (*dialog.open)
            (*dialog.open)();
        Settle();
        if (!taken)
            throw std::runtime_error(picture.title + " did not open");
        pictures.push_back(std::move(picture));
    }
}

} // namespace

void StopTime()
{
    using Time = qelcore::utility::HighPrecisionTime;
    static const Time::Ticks sStopped = Time::GetTickCount();
    Time::SetTickSource([] { return sStopped; });
}

std::vector<Picture> SaveScreenshots(GalleryWindow& window, const PageEntry& entry, const std::filesystem::path& folder)
{
    SetCursorPos(0, 0);
    window.OpenPage(entry);
    window.ShowWholePage(/*whole=*/true);
    std::vector<Picture> pictures;
    for (const bool dark : {false, true}) {
        window.SetDark(dark);
        Settle();
        window.UI_UpdateNow(kUpdateAll);
        Picture picture = MakePicture(entry, {}, dark);
        SaveScreenArea(window.UI_LocalToGlobal(window.UI_GetLocalRect(/*inParent=*/false)), folder / picture.file);
        pictures.push_back(std::move(picture));
        SaveDialogScreenshots(window, entry, dark, folder, pictures);
    }
    window.SetDark(false);
    window.ShowWholePage(/*whole=*/false);
    return pictures;
}

} // namespace gallery
