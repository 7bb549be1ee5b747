/*
 * Keeps the stacks of the latest C++ throws of one thread in a static ring and prints them on
 * demand. TraceRaises picks the calling thread and registers a handler that fills the ring;
 * PrintRecentRaises reads it.
 */
#include "RaiseTrace.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>

namespace qelui::stress {
namespace {

/// What the C++ runtime passes to RaiseException for each throw.
constexpr DWORD kCppExceptionCode = 0x20474343;
// Leaves OnException itself out of the stack.
constexpr ULONG kFramesOfHandler = 1;
constexpr ULONG kMaxFrames = 48;
constexpr std::size_t kRaisesKept = 4;

struct Raise {
    std::array<void*, kMaxFrames> frames{};
    WORD count = 0;
};

DWORD sTracedThread = 0;
std::array<Raise, kRaisesKept> sRaises;
// Counts all recorded raises, not just those kept, so the fifth goes to slot 4 % 4 = 0 and
// replaces the first.
std::size_t sRaiseCount = 0;

LONG WINAPI OnException(EXCEPTION_POINTERS* exception)
{
    if (exception->ExceptionRecord->ExceptionCode == kCppExceptionCode && GetCurrentThreadId() == sTracedThread) {
        Raise& raise = sRaises[sRaiseCount++ % kRaisesKept];
        raise.count = CaptureStackBackTrace(kFramesOfHandler, kMaxFrames, raise.frames.data(), nullptr);
    }
    // Lets the search for a handler go on, so recording changes nothing for the program's own
    // catch blocks.
    return EXCEPTION_CONTINUE_SEARCH;
}

void PrintFrame(const void* address)
{
    HMODULE module = nullptr;
    std::array<char, MAX_PATH> path{};
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<const char*>(address), &module))
        GetModuleFileNameA(module, path.data(), MAX_PATH);
    // Unlike the address, the offset does not depend on where the module was loaded.
    const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module);
    std::fprintf(stderr, "    at %s+0x%llx\n", path.data(), static_cast<unsigned long long>(offset));
}

} // namespace

void TraceRaises()
{
    constexpr ULONG kCallFirst = 1;
    // Set before the handler is registered, which compares against it.
    sTracedThread = GetCurrentThreadId();
    AddVectoredExceptionHandler(kCallFirst, OnException);
}

void PrintRecentRaises()
{
    // After six raises this is 2, so raises 3 to 6 are printed from slots 2, 3, 0 and 1.
    const std::size_t first = sRaiseCount > kRaisesKept ? sRaiseCount - kRaisesKept : 0;
    for (std::size_t number = first; number < sRaiseCount; ++number) {
        const Raise& raise = sRaises[number % kRaisesKept];
        std::fprintf(stderr, "Exception %zu of the run was raised:\n", number + 1);
        for (const void* frame : std::span(raise.frames).first(raise.count))
            PrintFrame(frame);
    }
}

} // namespace qelui::stress
