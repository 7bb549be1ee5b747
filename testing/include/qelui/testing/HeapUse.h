#pragma once

#include <cstddef>
#include <functional>

namespace qelui::testing {

/// What the C++ heap of the whole process, and the library's heaps of nodes and rows, did while some work ran, on any
/// thread.
struct HeapUse {
    std::size_t allocations = 0;
    std::ptrdiff_t retainedBytes = 0; ///< Allocated less freed.
};

/// Runs `work` and answers what it did to the heaps. Not for two threads at once.
HeapUse MeasureHeapUse(const std::function<void()>& work);

/// The bytes in use in the process's default heap, where the system's libraries keep what they keep for windows and
/// the like, which MeasureHeapUse does not see. Other threads and the system's caches move it too: compare it over
/// many repetitions of some work.
std::size_t CountProcessHeapBytes();

} // namespace qelui::testing
