#include <qelui/platform/win32/System.h>

#include <atomic>

namespace qelui::utility {

namespace {

std::atomic<BeepFunction> sBeepFunction;

} // namespace

bool IsWindowsVersionAtLeast(unsigned major, unsigned minor)
{
    OSVERSIONINFOEXW wanted{};
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.dwMajorVersion = major;
    wanted.dwMinorVersion = minor;

    ULONGLONG conditions = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
    conditions = VerSetConditionMask(conditions, VER_MINORVERSION, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION, conditions) == TRUE;
}

bool IsWindowsVistaOrLater()
{
    return IsWindowsVersionAtLeast(HIBYTE(_WIN32_WINNT_VISTA), LOBYTE(_WIN32_WINNT_VISTA));
}

bool IsWindows7OrLater()
{
    return IsWindowsVersionAtLeast(HIBYTE(_WIN32_WINNT_WIN7), LOBYTE(_WIN32_WINNT_WIN7));
}

HINSTANCE GetLibraryModule()
{
    static constexpr wchar_t kInsideThisModule[] = L"qelui";
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       kInsideThisModule, &module);
    return module;
}

void Beep()
{
    constexpr UINT kBeepType = 1; // Names no icon, and so gives the default sound.
    if (const BeepFunction function = sBeepFunction)
        function();
    else
        MessageBeep(kBeepType);
}

BeepFunction SetBeepFunction(BeepFunction function)
{
    return sBeepFunction.exchange(function);
}

} // namespace qelui::utility
