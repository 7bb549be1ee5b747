// Linked into every test program. A crash or an abort prints the stack as "at MODULE+OFFSET" lines, which scripts/wine
// turns into functions and source lines, and ends the process with a failure. Wine's own debugger cannot be relied on
// for that: with heap checking on, a crashed program may end with status 0.

#include "CrashReport.h"

#include <windows.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

constexpr UINT kCrashStatus = 70;
constexpr ULONG kFramesOfReport = 2;
constexpr ULONG kMaxFrames = 40;

void (*sPrintContext)() = nullptr;

struct ModuleAt {
    explicit ModuleAt(const void* address)
    {
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<const char*>(address), &handle))
            GetModuleFileNameA(handle, path.data(), MAX_PATH);
    }

    bool IsOfSystem() const
    {
        std::array<char, MAX_PATH> system{};
        const UINT length = GetWindowsDirectoryA(system.data(), MAX_PATH);
        return _strnicmp(path.data(), system.data(), length) == 0;
    }

    HMODULE handle = nullptr;
    std::array<char, MAX_PATH> path{};
};

void PrintFrame(const void* address)
{
    const ModuleAt module(address);
    const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module.handle);
    std::fprintf(stderr, "    at %s+0x%llx\n", module.path.data(), offset);
}

[[noreturn]] void PrintStackAndExit()
{
    std::array<void*, kMaxFrames> frames{};
    const WORD count = CaptureStackBackTrace(kFramesOfReport, kMaxFrames, frames.data(), nullptr);
    for (const void* frame : std::span(frames).first(count))
        PrintFrame(frame);
    if (sPrintContext)
        sPrintContext();
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), kCrashStatus);
    std::_Exit(kCrashStatus);
}

const char* Describe(DWORD exceptionCode)
{
    switch (exceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
        return "access violation";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "undefined behaviour was trapped";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return "division by zero";
    case EXCEPTION_STACK_OVERFLOW:
        return "stack overflow";
    default:
        return nullptr;
    }
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception)
{
    const char* const fault = Describe(exception->ExceptionRecord->ExceptionCode);
    std::fflush(stdout);
    std::fprintf(stderr, "CRASH: %s\n", fault ? fault : "unhandled exception");
    PrintFrame(static_cast<const char*>(exception->ExceptionRecord->ExceptionAddress) + 1); // as a return address
    PrintStackAndExit();
}

// Wine swallows a fault inside a window procedure, so faults are taken before anybody can handle them. Those within the
// system's DLLs are left alone: they probe their arguments and recover.
LONG WINAPI OnAnyException(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (!Describe(record.ExceptionCode) || ModuleAt(record.ExceptionAddress).IsOfSystem())
        return EXCEPTION_CONTINUE_SEARCH;
    return OnUnhandledException(exception);
}

void OnAbort(int)
{
    std::fflush(stdout);
    std::fputs("CRASH: abort\n", stderr);
    PrintStackAndExit();
}

[[maybe_unused]] const bool sInstalled = [] {
    constexpr ULONG kCallLast = 0;
    ULONG stackForReport = 64 * 1024;
    SetThreadStackGuarantee(&stackForReport);
    AddVectoredExceptionHandler(kCallLast, OnAnyException);
    SetUnhandledExceptionFilter(OnUnhandledException);
    std::signal(SIGABRT, OnAbort);
    return true;
}();

} // namespace

void qelui::testing::SetCrashContextPrinter(void (*print)())
{
    sPrintContext = print;
}
