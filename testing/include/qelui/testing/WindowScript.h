#pragma once

// Works the windows that a modal run shows (the platform's dialogs and the library's boxes over them) from a watch
// thread, so that the run itself can block in the platform's loop. Each step waits, with a deadline, for the window of
// its kind that takes input, and acts on it.

#include <qelui/testing/MessagePump.h>
#include <qelui/testing/StopSignal.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace qelui::testing {

enum class WindowKind {
    SystemDialog, ///< A dialog of the platform: a file dialog or the folder browser.
    OurBox,       ///< A window of the library, such as a message box.
};

struct WindowStep {
    WindowKind kind;
    std::function<void(HWND)> act;
};

class WindowScript {
public:
    /// The steps act in order on windows of the calling thread other than `main`.
    WindowScript(HWND main, std::vector<WindowStep> steps)
        : mMain(main), mThread(GetCurrentThreadId()), mSteps(std::move(steps)), mWatcher([this] { Play(); })
    {}
    ~WindowScript()
    {
        mStop.Raise();
        mWatcher.join();
    }
    WindowScript(const WindowScript&) = delete;
    WindowScript& operator=(const WindowScript&) = delete;

    /// How many steps found their window and acted.
    int StepsDone() const { return mDone; }

private:
    static constexpr auto kPoll = std::chrono::milliseconds(50);
    static constexpr auto kStepDeadline = std::chrono::seconds(15);

    struct Search {
        HWND main;
        WindowKind kind;
        HWND found = nullptr;
    };

    /// The platform's dialogs have a Cancel button of their own; the library's boxes draw theirs.
    static bool IsSystemDialog(HWND window) { return GetDlgItem(window, IDCANCEL) != nullptr; }

    static BOOL CALLBACK Consider(HWND window, LPARAM lParam)
    {
        auto& search = *reinterpret_cast<Search*>(lParam);
        // Only the window that takes input: a dialog under a box is disabled.
        if (window == search.main || !IsWindowVisible(window) || !IsWindowEnabled(window) ||
            GetWindow(window, GW_OWNER) == nullptr)
            return TRUE;
        if (IsSystemDialog(window) == (search.kind == WindowKind::SystemDialog)) {
            search.found = window;
            return FALSE;
        }
        return TRUE;
    }

    HWND Find(WindowKind kind) const
    {
        Search search{mMain, kind};
        EnumThreadWindows(mThread, Consider, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    void Play()
    {
        HWND previous = nullptr;
        for (const WindowStep& step : mSteps) {
            HWND window = nullptr;
            const auto end = std::chrono::steady_clock::now() + kStepDeadline;
            // Each step acts on a window other than the last one, which may still be closing.
            while (!(window = Find(step.kind)) || window == previous) {
                if (std::chrono::steady_clock::now() > end || mStop.WaitFor(kPoll))
                    return;
            }
            // Give the window a moment to finish its own start.
            if (mStop.WaitFor(std::chrono::milliseconds(200)))
                return;
            step.act(window);
            ++mDone;
            previous = window;
        }
    }

    HWND mMain;
    DWORD mThread;
    std::vector<WindowStep> mSteps;
    std::atomic<int> mDone = 0;
    StopSignal mStop;
    std::thread mWatcher;
};

/// Waits until `window` is the foreground window once the display has settled, and brings it back to the front when
/// it is not. A closed dialog hands the display's focus back to its owner, and word of that can reach the owner after
/// the dialog has gone and deactivate it; a menu shown meanwhile closes at once, as any menu does whose window loses
/// activation. Answers false when the window is not in front by the deadline.
[[nodiscard]] inline bool SettleInFront(HWND window)
{
    return PumpUntil([window] {
        PumpUntilSettled();
        if (GetForegroundWindow() == window)
            return true;
        SetForegroundWindow(window);
        return false;
    });
}

/// The dialog's file name field: its one visible edit field.
inline HWND FindNameField(HWND dialog)
{
    HWND found = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND window, LPARAM lParam) {
            wchar_t name[8] = {};
            GetClassNameW(window, name, 8);
            if (!IsWindowVisible(window) || std::wstring_view(name) != L"Edit")
                return TRUE;
            *reinterpret_cast<HWND*>(lParam) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

inline std::wstring GetNameFieldText(HWND dialog)
{
    wchar_t text[512] = {};
    SendMessageW(FindNameField(dialog), WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

inline void Accept(HWND dialog)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

/// Puts the name in the dialog's name field and presses its OK button.
inline void TypeAndAccept(HWND dialog, const wchar_t* name)
{
    SendMessageW(FindNameField(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
    Accept(dialog);
}

inline void Cancel(HWND dialog)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

/// A key as the box's window receives it.
inline void PostKey(HWND window, WPARAM key)
{
    PostMessageW(window, WM_KEYDOWN, key, 0);
    PostMessageW(window, WM_KEYUP, key, 0);
}

/// Keys through the system, to the focus of the active window.
inline void SendKeys(std::initializer_list<WORD> keys)
{
    for (const WORD key : keys)
        for (const DWORD flags : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            // The arrows are told from the keypad's keys by the extended flag.
            const bool extended = key >= VK_LEFT && key <= VK_DOWN;
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.wScan = LOWORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
            input.ki.dwFlags = flags | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
            SendInput(1, &input, sizeof(INPUT));
        }
}

} // namespace qelui::testing
