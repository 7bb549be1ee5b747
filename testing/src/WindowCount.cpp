/*
 * Counts the current thread's top-level windows by enumerating them with a callback.
 */
#include <qelui/testing/WindowCount.h>

#include <qelui/platform/Api.h>

namespace qelui::testing {

int CountThreadWindows()
{
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND, LPARAM counted) {
            ++*reinterpret_cast<int*>(counted);
            // Returning FALSE would end the enumeration early.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

} // namespace qelui::testing
