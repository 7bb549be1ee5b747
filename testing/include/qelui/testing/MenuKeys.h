#pragma once

#include <qelui/testing/MessagePump.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace qelui::testing {

/// Drives the system's menu loop from a second thread, as a user would: waits for the menu to show, reads its entries
/// and types the keys. The menu is the one that the constructing thread tracks next: a menu that an earlier loop showed
/// may still stand on the screen for a moment after its loop has ended, and keys typed at it would be lost.
class MenuKeys {
public:
    /// One entry of the shown menu; a separator has an empty text.
    struct Entry {
        std::wstring text;
        unsigned long id;
        bool separator;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    explicit MenuKeys(std::vector<WORD> keys)
        : mThread([this, keys = std::move(keys), tracking = GetCurrentThreadId()] {
              const auto deadline = std::chrono::steady_clock::now() + kDefaultDeadline / 2;
              HWND menu = nullptr;
              while (!IsTrackingAMenu(tracking) || !(menu = FindWindowW(L"#32768", nullptr)) ||
                     !IsWindowVisible(menu)) {
                  if (std::chrono::steady_clock::now() > deadline)
                      return;
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
              ReadEntries(reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0)));
              for (const WORD key : keys) {
                  for (const DWORD flags : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
                      INPUT input{.type = INPUT_KEYBOARD, .ki = {}};
                      input.ki.wVk = key;
                      input.ki.dwFlags = flags;
                      SendInput(1, &input, sizeof(input));
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          })
    {}
    MenuKeys(const MenuKeys&) = delete;
    MenuKeys& operator=(const MenuKeys&) = delete;
    ~MenuKeys() { Wait(); }

    /// What the menu held, once the keys are typed; empty when no menu showed.
    const std::vector<Entry>& Wait()
    {
        if (mThread.joinable())
            mThread.join();
        return mEntries;
    }

private:
    /// Whether the thread's menu loop runs: keys typed from then on reach it.
    static bool IsTrackingAMenu(DWORD thread)
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMENUMODE) && info.hwndMenuOwner;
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
    std::thread mThread;
};

} // namespace qelui::testing
