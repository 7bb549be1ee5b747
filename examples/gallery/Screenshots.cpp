#include "Screenshots.h"

#include <qelui/core/utility/HighPrecisionTime.h>

#include <gdiplus.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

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

/// The X screen reader that the scripts name when the gallery runs under Wine. Wine's screen device context holds
/// what the windows painted, which need not be what the X server shows, so there a picture is read from the X server
/// itself. Its value is the host's path of a program that takes X, Y, WIDTH, HEIGHT and FILE, and makes the file
/// appear whole once it has written the area there as a PNG, or FILE.failed with the reason when it cannot.
constexpr wchar_t kScreenReaderVariable[] = L"QELUI_SCREEN_READER";
/// The longest wait for the reader to write one picture. Under Wine a program of the host runs on its own, so the
/// picture is waited for, not the program.
constexpr std::chrono::seconds kScreenReaderLimit{30};
constexpr DWORD kScreenReaderPollMilliseconds = 10;

/// Wine's own translations between its paths and the host's, where the program runs under Wine.
using ToHostPath = char*(CDECL*)(const wchar_t*);
using FromHostPath = wchar_t*(CDECL*)(const char*);

std::wstring GetEnvironment(const wchar_t* name)
{
    std::wstring value(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        value.resize(length);
    }
}

/// The host's path of a file, as a string of its own bytes, or empty when there is no host below Windows.
std::string HostPath(const std::filesystem::path& file)
{
    const auto toHost = reinterpret_cast<ToHostPath>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toHost)
        return {};
    char* const path = toHost(std::filesystem::absolute(file).c_str());
    if (!path)
        return {};
    const ScExit release([path] { HeapFree(GetProcessHeap(), 0, path); });
    return path;
}

/// A path of the host as Windows names it.
std::wstring WindowsPath(const std::string& hostPath)
{
    const auto fromHost = reinterpret_cast<FromHostPath>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (!fromHost)
        return {};
    wchar_t* const path = fromHost(hostPath.c_str());
    if (!path)
        return {};
    const ScExit release([path] { HeapFree(GetProcessHeap(), 0, path); });
    return path;
}

/// Runs the X screen reader with the arguments and the host's path of the file, and waits for the file. False when no
/// reader is named; raises when the named one fails.
bool RunScreenReader(const std::vector<std::wstring>& arguments, const std::filesystem::path& file)
{
    const std::wstring reader = GetEnvironment(kScreenReaderVariable);
    if (reader.empty())
        return false;
    const std::string target = HostPath(file);
    const std::wstring program = WindowsPath(UTF16to8(reader));
    if (target.empty() || program.empty())
        throw std::runtime_error("The X screen reader " + UTF16to8(reader) + " cannot be run from here");
    std::filesystem::path failure = file;
    failure += L".failed";
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(failure, ignored);
    std::wstring command = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments)
        command += L" " + argument;
    command += L" \"" + UTF8to16(target) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, /*inheritHandles=*/FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        throw std::runtime_error("Cannot run the X screen reader " + UTF16to8(reader));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (const auto start = std::chrono::steady_clock::now(); !std::filesystem::exists(file);) {
        if (std::filesystem::exists(failure)) {
            std::ifstream reason(failure);
            const std::string why((std::istreambuf_iterator<char>(reason)), std::istreambuf_iterator<char>());
            throw std::runtime_error("The X screen reader could not write " + UTF16to8(file.native()) + ": " + why);
        }
        if (std::chrono::steady_clock::now() - start > kScreenReaderLimit)
            throw std::runtime_error("The X screen reader did not write " + UTF16to8(file.native()));
        Sleep(kScreenReaderPollMilliseconds);
    }
    return true;
}

/// Has the X screen reader write the area, as the X server shows it, to the file as a PNG. False when no reader is
/// named; raises when the named one fails.
bool SaveXScreenArea(const Rect32& area, const std::filesystem::path& file)
{
    std::vector<std::wstring> arguments;
    for (const int number : {area.x, area.y, area.width, area.height})
        arguments.push_back(std::to_wstring(number));
    return RunScreenReader(arguments, file);
}

/// Waits until what the gallery asked of its windows has reached the X server's screen: under a window manager, which
/// shows and stacks windows in its own time, until the manager has handled it all. The windows then paint what the
/// manager uncovered as the gallery settles. The reader tells so by writing a file into the folder, which goes again.
void CatchUpWithTheScreen(const std::filesystem::path& folder)
{
    const std::filesystem::path mark = folder / L"screen-caught-up";
    if (RunScreenReader({L"--catch-up"}, mark)) {
        std::error_code ignored;
        std::filesystem::remove(mark, ignored);
    }
}

/// Reads the screen, not the window, so that native and OpenGL children are in the picture: under Wine what the X
/// server shows, elsewhere the screen's device context.
void SaveScreenArea(const Rect32& area, const std::filesystem::path& file)
{
    if (SaveXScreenArea(area, file))
        return;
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

/// Takes the dialog that an action opens and closes it, from inside the dialog's modal loop. It looks on a timer:
/// a modal loop shows its dialog once the queue is empty, and timers come only then. A dialog can take a while to
/// come, and one that is busy may ignore the first request to close, so it looks again until the dialog has gone or
/// the action has returned.
class DialogCapture : public std::enable_shared_from_this<DialogCapture> {
public:
    DialogCapture(HWND gallery, std::filesystem::path file) : mGallery(gallery), mFile(std::move(file)) {}

    void Arm()
    {
        const UINT_PTR timer = SetTimer(nullptr, 0, kLookInterval, &DialogCapture::OnTimer);
        if (timer != 0)
            Armed()[timer] = shared_from_this();
    }
    /// The action has returned, and with it any dialog that it waited for.
    void Finish() { mFinished = true; }
    bool IsTaken() const { return mTaken; }

private:
    static constexpr UINT kLookInterval = 100;
    /// About 20 seconds of looks.
    static constexpr int kLooks = 200;

    static std::map<UINT_PTR, std::shared_ptr<DialogCapture>>& Armed()
    {
        static std::map<UINT_PTR, std::shared_ptr<DialogCapture>> armed;
        return armed;
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD)
    {
        KillTimer(nullptr, timer);
        const auto found = Armed().find(timer);
        if (found == Armed().end())
            return;
        const std::shared_ptr<DialogCapture> capture = std::move(found->second);
        Armed().erase(found);
        capture->Look();
    }

    void Look()
    {
        if (mFinished)
            return;
        if (!mTaken) {
            mOpened = FindOpenedWindow(mGallery);
            if (mOpened) {
                CatchUpWithTheScreen(mFile.parent_path());
                Settle();
                SaveScreenArea(ClientArea(mOpened), mFile);
                mTaken = true;
            }
        } else if (!IsWindowVisible(mOpened)) {
            return; // closed
        }
        if (mTaken) {
            // As the close box, or for a system dialog its cancel button.
            if (mLooks % 2 == 0)
                PostMessageW(mOpened, WM_CLOSE, 0, 0);
            else
                PostMessageW(mOpened, WM_COMMAND, IDCANCEL, 0);
        }
        if (++mLooks < kLooks)
            Arm();
    }

    HWND mGallery;
    HWND mOpened = nullptr;
    std::filesystem::path mFile;
    int mLooks = 0;
    bool mTaken = false;
    bool mFinished = false;
};

/// Opens a popup, takes it once it has settled, and closes it; each step returns at once, unlike a dialog's.
void SavePopupScreenshot(HWND gallery, const Page::DialogAction& popup, const Picture& picture,
                         const std::filesystem::path& folder)
{
    if (*popup.open)
        (*popup.open)();
    CatchUpWithTheScreen(folder);
    Settle();
    const HWND opened = FindOpenedWindow(gallery);
    if (!opened)
        throw std::runtime_error(picture.title + " did not open");
    SaveScreenArea(ClientArea(opened), folder / picture.file);
    if (*popup.close)
        (*popup.close)();
    Settle();
    if (IsWindowVisible(opened))
        throw std::runtime_error(picture.title + " did not close");
}

/// Opens each dialog that the page lists, takes it once it has settled, and closes it.
void SaveDialogScreenshots(GalleryWindow& window, const PageEntry& entry, bool dark,
                           const std::filesystem::path& folder, std::vector<Picture>& pictures)
{
    const HWND gallery = window.GetPlatformWindow(/*required=*/true);
    // Copied, since a dialog's answer may change the page.
    const std::vector<Page::DialogAction> dialogs = window.GetPage().GetDialogActions();
    for (const Page::DialogAction& dialog : dialogs) {
        Picture picture = MakePicture(entry, dialog.label, dark);
        if (dialog.close) {
            SavePopupScreenshot(gallery, dialog, picture, folder);
            pictures.push_back(std::move(picture));
            continue;
        }
        const auto capture = std::make_shared<DialogCapture>(gallery, folder / picture.file);
        capture->Arm();
        if (*dialog.open)
            (*dialog.open)();
        Settle();
        capture->Finish();
        if (!capture->IsTaken())
            throw std::runtime_error(picture.title + " did not open");
        pictures.push_back(std::move(picture));
    }
}

using Time = qelcore::utility::HighPrecisionTime;

std::atomic<Time::Ticks>& StoppedTicks()
{
    static std::atomic<Time::Ticks> ticks{0};
    return ticks;
}

/// Views that read the clock as they are drawn, such as a frame-rate view, are redrawn by timers, which do not run
/// while a picture is taken. So before each picture the stopped clock moves on by this many frames of 60 a second,
/// with the window drawn after each: a frame-rate view, whose text changes every 0.33 s and averages the last 25
/// frames, then shows the rate of played frames alone, the same on every run.
constexpr int kPlayedFrames = 45;
constexpr std::int64_t kFrameNanoseconds = 1'000'000'000 / 60;

void PlayFrames(GalleryWindow& window)
{
    for (int frame = 0; frame < kPlayedFrames; ++frame) {
        StoppedTicks() += Time::ConvertFromNanos(kFrameNanoseconds);
        window.UI_Invalidate();
        window.UI_UpdateNow(kUpdateAll);
    }
}

} // namespace

void StopTime()
{
    StoppedTicks() = Time::GetTickCount();
    Time::SetTickSource([] { return StoppedTicks().load(); });
}

std::vector<Picture> SaveScreenshots(GalleryWindow& window, const PageEntry& entry, const std::filesystem::path& folder,
                                     bool dialogsOnly)
{
    SetCursorPos(0, 0);
    window.OpenPage(entry);
    window.ShowWholePage(/*whole=*/true);
    std::vector<Picture> pictures;
    for (const bool dark : {false, true}) {
        window.SetDark(dark);
        Settle();
        PlayFrames(window);
        window.UI_UpdateNow(kUpdateAll);
        if (!dialogsOnly) {
            Picture picture = MakePicture(entry, {}, dark);
            SaveScreenArea(window.UI_LocalToGlobal(window.UI_GetLocalRect(/*inParent=*/false)), folder / picture.file);
            pictures.push_back(std::move(picture));
        }
        SaveDialogScreenshots(window, entry, dark, folder, pictures);
    }
    window.SetDark(false);
    window.ShowWholePage(/*whole=*/false);
    return pictures;
}

} // namespace gallery
