// A program's own operator new does not serve the DLLs it loads. They all use the one in the shared C++ runtime, so the
// heap is watched where that DLL imports malloc and free; and nodes and tree rows, which the library keeps in heaps of
// their own, where the core library that makes those heaps imports the system's heap functions.

#include <qelui/testing/HeapUse.h>

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <stdexcept>
#include <utility>

namespace qelui::testing {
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

LPVOID WINAPI CountedHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size)
{
    ++sAllocations;
    sRetainedBytes += static_cast<std::ptrdiff_t>(size);
    return HeapAlloc(heap, flags, size);
}

BOOL WINAPI CountedHeapFree(HANDLE heap, DWORD flags, LPVOID block)
{
    if (block)
        sRetainedBytes -= static_cast<std::ptrdiff_t>(HeapSize(heap, flags, block));
    return HeapFree(heap, flags, block);
}

/// The address of the module's slot for the function. A linker need not align the slots either: qelcore.dll's are not.
char* FindImport(const wchar_t* module, std::string_view function)
{
    auto* const base = reinterpret_cast<char*>(GetModuleHandleW(module));
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); dll->Name; ++dll) {
        // Without the names' table the loaded slots hold addresses only, and name nothing.
        if (dll->OriginalFirstThunk == 0)
            continue;
        char* slot = base + dll->FirstThunk;
        // A linker need not align the names' table, so its entries are copied out rather than read in place.
        const auto entryAt = [](const char* address) {
            ULONGLONG entry = 0;
            std::memcpy(&entry, address, sizeof entry);
            return entry;
        };
        for (const char* names = base + dll->OriginalFirstThunk; const ULONGLONG entry = entryAt(names);
             names += sizeof entry, slot += sizeof entry) {
            if (!IMAGE_SNAP_BY_ORDINAL(entry) && function == base + entry + offsetof(IMAGE_IMPORT_BY_NAME, Name))
                return slot;
        }
    }
    throw std::runtime_error("A module does not import a heap function.");
}

/// Sends a module's calls of an imported function elsewhere for a scope.
class ScRedirectImport {
public:
    ScRedirectImport(const wchar_t* module, std::string_view function, void* replacement)
        : mSlot(FindImport(module, function))
    {
        DWORD earlierProtection = 0;
        VirtualProtect(mSlot, sizeof mOriginal, PAGE_READWRITE, &earlierProtection);
        std::memcpy(&mOriginal, mSlot, sizeof mOriginal);
        std::memcpy(mSlot, &replacement, sizeof replacement);
    }
    ScRedirectImport(const ScRedirectImport&) = delete;
    ScRedirectImport& operator=(const ScRedirectImport&) = delete;
    ~ScRedirectImport() { std::memcpy(mSlot, &mOriginal, sizeof mOriginal); }

private:
    char* mSlot;
    void* mOriginal = nullptr;
};

} // namespace

std::size_t CountProcessHeapBytes()
{
    const HANDLE heap = GetProcessHeap();
    std::size_t bytes = 0;
    if (!HeapLock(heap))
        return bytes;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            bytes += entry.cbData;
    }
    HeapUnlock(heap);
    return bytes;
}

HeapUse MeasureHeapUse(const std::function<void()>& work)
{
    sAllocations = 0;
    sRetainedBytes = 0;
    constexpr const wchar_t* kRuntime = L"libstdc++-6.dll";
    constexpr const wchar_t* kLibrary = L"qelcore.dll";
    const ScRedirectImport countMalloc(kRuntime, "malloc", reinterpret_cast<void*>(&CountedMalloc));
    const ScRedirectImport countFree(kRuntime, "free", reinterpret_cast<void*>(&CountedFree));
    const ScRedirectImport countHeapAlloc(kLibrary, "HeapAlloc", reinterpret_cast<void*>(&CountedHeapAlloc));
    const ScRedirectImport countHeapFree(kLibrary, "HeapFree", reinterpret_cast<void*>(&CountedHeapFree));
    work();
    return {sAllocations, sRetainedBytes};
}

} // namespace qelui::testing
