#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qelui::bench {

/// Counts the GDI+ calls that the library makes, by routing its imports of GDI+ through small counting stubs while
/// the counter lives. The library keeps working as before; only its calls into GDI+ are counted, not the host's.
class GdiPlusCallCounter {
public:
    GdiPlusCallCounter();
    ~GdiPlusCallCounter();
    GdiPlusCallCounter(const GdiPlusCallCounter&) = delete;
    GdiPlusCallCounter& operator=(const GdiPlusCallCounter&) = delete;

    /// All calls since the counter was made or last reset.
    std::uint64_t GetTotal() const;
    /// Each function called since then, by name, with its count.
    std::vector<std::pair<std::string, std::uint64_t>> GetCounts() const;
    /// The calls of one function, by its name.
    std::uint64_t GetCount(std::string_view name) const;
    void Reset();

private:
    struct Stub;
    struct Import {
        std::string name;
        void** slot;
        void* target;
        Stub* stub;
    };

    static void WriteStub(Stub& stub, void* target);

    void* mStubs = nullptr;
    std::vector<Import> mImports;
};

} // namespace qelui::bench
