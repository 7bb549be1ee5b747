#pragma once

#include <qelui/core/Api.h>

#include <cstddef>

namespace qelcore::utility {

/// A heap of the system's apart from the shared one, for objects that hosts make and destroy by the thousand at once,
/// such as nodes and tree rows. Among such objects alone the room that a batch leaves joins up and fits the next,
/// where the shared heap, churned by the small objects that caches and texts come and go with, is left with gaps that
/// each later allocation is searched past. Any thread may allocate and free.
///
/// The system's heap is made with this object and never destroyed, as objects in it may be released by other
/// modules' static destructors: keep one as a function's static. The process heap serves where the system cannot make
/// one.
class QELCORE_API OwnHeap {
public:
    /// Makes the system's heap, or takes the process heap where it cannot.
    OwnHeap() noexcept;
    OwnHeap(const OwnHeap&) = delete;
    OwnHeap& operator=(const OwnHeap&) = delete;

    /// A block of at least `bytes`, aligned as `new` aligns; raises std::bad_alloc when no memory is left.
    void* Allocate(std::size_t bytes);
    /// Gives back a block from Allocate. Null is ignored.
    void Free(void* block) noexcept;

private:
    HANDLE mHeap;
};

} // namespace qelcore::utility
