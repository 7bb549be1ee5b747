// A program's own operator new does not serve the DLLs it loads. They all use the one in the shared C++ runtime, so the
// heap is watched where that DLL imports malloc and free.

#include "Benchmark.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <stdexcept>
#include <utility>

namespace qelui::bench {
namespace {

std::atomic<std::size_t> sAllocations;
std::atomic<std::ptrdiff_t> sRetainedBytes;

void* CountedMalloc(std::size_t size)
{
    ++sAllocations;
    sRetainedBytes += static_cast<std::ptrdiff_t>(size);
    return std::malloc(size);
}

void CountedFree(void* block)
{
    if (block)
        sRetainedBytes -= static_cast<std::ptrdiff_t>(_msize(block));
    std::free(block);
}

void** FindRuntimeImport(std::string_view function)
{
    auto* const base = reinterpret_cast<char*>(GetModuleHandleW(L"libstdc++-6.dll"));
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); dll->Name; ++dll) {
        auto* slot = reinterpret_cast<void**>(base + dll->FirstThunk);
        for (auto* entry = reinterpret_cast<ULONGLONG*>(base + dll->OriginalFirstThunk); *entry; ++entry, ++slot) {
            if (!IMAGE_SNAP_BY_ORDINAL(*entry) && function == base + *entry + offsetof(IMAGE_IMPORT_BY_NAME, Name))
                return slot;
        }
    }
    throw std::runtime_error("The C++ runtime does not import the C heap.");
}

/// Sends the C++ runtime's calls of an imported function elsewhere for a scope.
class ScRedirectImport {
public:
    ScRedirectImport(std::string_view function, void* replacement) : mSlot(FindRuntimeImport(function))
    {
        DWORD earlierProtection = 0;
        VirtualProtect(mSlot, sizeof *mSlot, PAGE_READWRITE, &earlierProtection);
        mOriginal = std::exchange(*mSlot, replacement);
    }
    ScRedirectImport(const ScRedirectImport&) = delete;
    ScRedirectImport& operator=(const ScRedirectImport&) = delete;
    ~ScRedirectImport() { *mSlot = mOriginal; }

private:
    void** mSlot;
    void* mOriginal;
};

} // namespace

HeapUse MeasureHeapUse(const std::function<void()>& work)
{
    sAllocations = 0;
    sRetainedBytes = 0;
    const ScRedirectImport countMalloc("malloc", reinterpret_cast<void*>(&CountedMalloc));
    const ScRedirectImport countFree("free", reinterpret_cast<void*>(&CountedFree));
    work();
    return {sAllocations, sRetainedBytes};
}

} // namespace qelui::bench
