#pragma once

#include <qelui/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qelui::testing {

/// Drives the system's menu loop from a second thread, as a user would: waits for the menu to show, reads its entries
/// and types the keys, each once the last one has taken effect. The menu is the one that the constructing thread
/// tracks next: a menu that an earlier loop showed may still stand on the screen for a moment after its loop has
/// ended, and keys typed at it would be lost. A menu that does not show, or a key that changes nothing, fails the test
/// once the keys are waited for, and a menu left open then is closed; the deadline only guards against a hang.
class MenuKeys {
public:
    /// One entry of the shown menu; a separator has an empty text.
    struct Entry {
        std::wstring text;
        unsigned long id;
        bool separator;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    /// `ready`, when given, is asked from the typing thread as well before the first key: for what must happen while
    /// the menu stands open.
    explicit MenuKeys(std::vector<WORD> keys, std::function<bool()> ready = {})
        : mThread([this, keys = std::move(keys), ready = std::move(ready), tracking = GetCurrentThreadId()] {
              Type(keys, ready, tracking);
          })
    {}
    MenuKeys(const MenuKeys&) = delete;
    MenuKeys& operator=(const MenuKeys&) = delete;
    ~MenuKeys() { Wait(); }

    /// What the menu held, once the keys are typed; empty when no menu showed.
    const std::vector<Entry>& Wait()
    {
        if (mThread.joinable()) {
            mThread.join();
            if (!mFailure.empty())
                ADD_FAILURE() << mFailure;
        }
        return mEntries;
    }

    /// Where the menu showed, in screen coordinates, once the keys are typed.
    RECT MenuRect()
    {
        Wait();
        return mMenuRect;
    }

private:
    /// What a key can change in the menu loop: whether it runs, which menus stand open and which entry of each is
    /// highlighted. Every key that a user types at a menu changes one of these.
    struct MenuState {
        bool tracking = false;
        std::vector<std::pair<HMENU, int>> openMenus; // with the highlighted entry's position, or -1
        friend bool operator==(const MenuState&, const MenuState&) = default;
    };

    /// How long a reply of the menu's window may take before the menu is taken to have gone.
    static constexpr UINT kReplyMilliseconds = 1000;
    static constexpr auto kPoll = std::chrono::milliseconds(5);

    void Type(const std::vector<WORD>& keys, const std::function<bool()>& ready, DWORD tracking)
    {
        HWND menu = nullptr;
        if (!WaitFor([&] {
                return IsTrackingAMenu(tracking) && (menu = FindWindowW(L"#32768", nullptr)) && IsWindowVisible(menu);
            })) {
            mFailure = "No menu showed before the deadline";
            return;
        }
        GetWindowRect(menu, &mMenuRect);
        ReadEntries(MenuOf(menu));
        if (ready && !WaitFor(ready)) {
            mFailure = "What was to happen while the menu stood open did not before the deadline";
            EndMenu();
            return;
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            const MenuState before = ReadState(tracking);
            for (const DWORD flags : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
                INPUT input{.type = INPUT_KEYBOARD, .ki = {}};
                input.ki.wVk = keys[i];
                input.ki.dwFlags = flags;
                SendInput(1, &input, sizeof(input));
            }
            if (!WaitFor([&] { return ReadState(tracking) != before; })) {
                mFailure = "The menu did not take key " + std::to_string(i + 1) + " of " + std::to_string(keys.size()) +
                           " (virtual key " + std::to_string(keys[i]) + ") before the deadline";
                EndMenu();
                return;
            }
        }
    }

    /// Polls until the condition holds; false once the deadline that guards against a hang has passed.
    template <typename Condition>
    static bool WaitFor(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kDefaultDeadline / 2;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(kPoll);
        }
        return true;
    }

    /// Whether the thread's menu loop runs: keys typed from then on reach it.
    static bool IsTrackingAMenu(DWORD thread)
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMENUMODE) && info.hwndMenuOwner;
    }

    static HMENU MenuOf(HWND window)
    {
        DWORD_PTR menu = 0;
        if (!SendMessageTimeoutW(window, MN_GETHMENU, 0, 0, SMTO_ABORTIFHUNG, kReplyMilliseconds, &menu))
            return nullptr;
        return reinterpret_cast<HMENU>(menu);
    }

    static MenuState ReadState(DWORD tracking)
    {
        MenuState state;
        state.tracking = IsTrackingAMenu(tracking);
        if (!state.tracking)
            return state;
        for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, L"#32768", nullptr));) {
            if (!IsWindowVisible(window))
                continue;
            const HMENU menu = MenuOf(window);
            if (!menu)
                continue;
            int highlighted = -1;
            const int count = GetMenuItemCount(menu);
            for (int i = 0; i < count && highlighted < 0; ++i)
                if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE)
                    highlighted = i;
            state.openMenus.emplace_back(menu, highlighted);
        }
        return state;
    }

    void ReadEntries(HMENU menu)
    {
        const int count = menu ? GetMenuItemCount(menu) : 0;
        for (int i = 0; i < count; ++i) {
            wchar_t text[256] = {};
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
            info.dwTypeData = text;
            info.cch = static_cast<UINT>(std::size(text) - 1);
            if (GetMenuItemInfoW(menu, static_cast<UINT>(i), /*byPosition=*/TRUE, &info))
                mEntries.push_back({text, info.wID, (info.fType & MFT_SEPARATOR) != 0});
        }
    }

    std::vector<Entry> mEntries;
    RECT mMenuRect{};
    std::string mFailure;
    std::thread mThread;
};

} // namespace qelui::testing
