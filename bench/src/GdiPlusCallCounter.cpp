#include "GdiPlusCallCounter.h"

#include <qelui/core/config/Error.h>

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace qelui::bench {

using qelcore::config::Require;

/// inc qword ptr [count]; jmp qword ptr [target]; both addressed relative to the instruction that follows.
struct GdiPlusCallCounter::Stub {
    std::uint8_t code[16];
    std::uint64_t count;
    void* target;
};

namespace {

constexpr char kLibrary[] = "qelui.dll";
constexpr char kGdiPlus[] = "gdiplus.dll";

// x86-64 machine code of the stub.
constexpr std::uint8_t kIncrementRipRelative[] = {0x48, 0xFF, 0x05};
constexpr std::uint8_t kJumpRipRelative[] = {0xFF, 0x25};
constexpr std::uint8_t kBreakpoint = 0xCC;

template <class T>
T* At(HMODULE module, DWORD offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<std::uint8_t*>(module) + offset);
}

void Overwrite(void** slot, void* value)
{
    DWORD previous = 0;
    VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &previous);
    *slot = value;
    VirtualProtect(slot, sizeof(*slot), previous, &previous);
}

} // namespace

GdiPlusCallCounter::GdiPlusCallCounter()
{
    const HMODULE library = GetModuleHandleA(kLibrary);
    Require(library);
    const auto* dos = At<IMAGE_DOS_HEADER>(library, 0);
    const auto* nt = At<IMAGE_NT_HEADERS64>(library, dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    Require(directory.Size > 0);

    for (auto* descriptor = At<IMAGE_IMPORT_DESCRIPTOR>(library, directory.VirtualAddress); descriptor->Name;
         ++descriptor) {
        if (_stricmp(At<char>(library, descriptor->Name), kGdiPlus) != 0)
            continue;
        const auto* names = At<IMAGE_THUNK_DATA64>(library, descriptor->OriginalFirstThunk);
        auto** slots = At<void*>(library, descriptor->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL64(names->u1.Ordinal))
                continue;
            const auto* byName = At<IMAGE_IMPORT_BY_NAME>(library, static_cast<DWORD>(names->u1.AddressOfData));
            mImports.push_back({byName->Name, slots, *slots, nullptr});
        }
    }
    Require(!mImports.empty());

    mStubs = VirtualAlloc(nullptr, mImports.size() * sizeof(Stub), MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
    Require(mStubs);
    auto* stub = static_cast<Stub*>(mStubs);
    for (Import& import : mImports) {
        import.stub = stub++;
        WriteStub(*import.stub, import.target);
        Overwrite(import.slot, import.stub);
    }
    FlushInstructionCache(GetCurrentProcess(), mStubs, mImports.size() * sizeof(Stub));
}

GdiPlusCallCounter::~GdiPlusCallCounter()
{
    for (const Import& import : mImports)
        Overwrite(import.slot, import.target);
    // The stubs stay, since another thread may just be passing through one.
}

std::uint64_t GdiPlusCallCounter::GetTotal() const
{
    std::uint64_t total = 0;
    for (const Import& import : mImports)
        total += import.stub->count;
    return total;
}

std::vector<std::pair<std::string, std::uint64_t>> GdiPlusCallCounter::GetCounts() const
{
    std::vector<std::pair<std::string, std::uint64_t>> counts;
    for (const Import& import : mImports) {
        if (import.stub->count > 0)
            counts.emplace_back(import.name, import.stub->count);
    }
    return counts;
}

std::uint64_t GdiPlusCallCounter::GetCount(std::string_view name) const
{
    const auto import = std::ranges::find(mImports, name, &Import::name);
    return import == mImports.end() ? 0 : import->stub->count;
}

void GdiPlusCallCounter::Reset()
{
    for (const Import& import : mImports)
        import.stub->count = 0;
}

void GdiPlusCallCounter::WriteStub(Stub& stub, void* target)
{
    std::memset(stub.code, kBreakpoint, sizeof(stub.code));
    std::uint8_t* code = stub.code;
    const auto relativeTo = [&](const void* field, const std::uint8_t* next) {
        return static_cast<std::int32_t>(static_cast<const std::uint8_t*>(field) - next);
    };
    const auto emit = [&](const auto& opcode, const void* field) {
        std::memcpy(code, opcode, sizeof(opcode));
        code += sizeof(opcode);
        const std::int32_t displacement = relativeTo(field, code + sizeof(std::int32_t));
        std::memcpy(code, &displacement, sizeof(displacement));
        code += sizeof(displacement);
    };
    emit(kIncrementRipRelative, &stub.count);
    emit(kJumpRipRelative, &stub.target);
    stub.count = 0;
    stub.target = target;
    static_assert(sizeof(kIncrementRipRelative) + sizeof(kJumpRipRelative) + 2 * sizeof(std::int32_t) <=
                  sizeof(Stub::code));
}

} // namespace qelui::bench
