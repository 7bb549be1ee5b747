#pragma once

#include <qelui/core/Api.h>

#include <cstddef>
#include <new>

namespace qelcore::utility {

/// Hands out the small blocks that drawing objects, surfaces and the like are made of, from pools of a few sizes that
/// grow and never shrink. Blocks given back are reused before a pool grows, which spares the process heap the churn of
/// objects made for one paint; a pool hands out the free block of lowest address in the part of it that it is using,
/// so that blocks taken one after another lie close together. Any thread may allocate and dispose.
class QELCORE_API SmallBlockAllocator {
public:
    /// Blocks up to this size come from the pools; larger ones from the process heap.
    static constexpr std::size_t kLargestPooledBlock = 512;

    /// A block of at least `bytes`, aligned for any type; null when no memory is left.
    static void* Allocate(std::size_t bytes) noexcept;

    /// Gives back a block from Allocate, which must be told the same size. Null is ignored.
    static void Dispose(void* block, std::size_t bytes) noexcept;

    /// What a class derives from so that its instances live in the pools: `class Pen : public Allocated<Pen>`.
    /// Only a class that no other pooled class derives from should take it, or lookups of `operator new` clash.
    /// When nothing is left, `new` raises `std::bad_alloc` before any constructor runs.
    template <class T>
    class Allocated {
    public:
        /// A block from the pools of the object's size; raises std::bad_alloc when none is left.
        static void* operator new(std::size_t bytes)
        {
            if (void* block = Allocate(bytes))
                return block;
            ThrowBadAllocation();
        }

        /// With a virtual destructor the size is that of the object's own class.
        static void operator delete(void* block, std::size_t bytes) noexcept { Dispose(block, bytes); }

    protected:
        Allocated() = default;
        ~Allocated() = default;
    };

    /// The allocator of the standard containers and of `allocate_shared` over the pools.
    template <class T>
    class StdAllocator {
    public:
        using value_type = T;

        StdAllocator() = default;
        /// Allocators of any element type share the same pools.
        template <class U>
        StdAllocator(const StdAllocator<U>&) noexcept
        {}

        /// Room for `count` elements; raises std::bad_alloc when none is left or the size would overflow.
        T* allocate(std::size_t count)
        {
            if (count > kLargestCount)
                ThrowBadAllocation();
            if (void* block = Allocate(count * sizeof(T)))
                return static_cast<T*>(block);
            ThrowBadAllocation();
        }

        /// Gives back the room that allocate gave for `count` elements.
        void deallocate(T* block, std::size_t count) noexcept { Dispose(block, count * sizeof(T)); }

        template <class U>
        bool operator==(const StdAllocator<U>&) const noexcept
        {
            return true;
        }

    private:
        static constexpr std::size_t kLargestCount = static_cast<std::size_t>(-1) / sizeof(T);
    };

    /// Raises `std::bad_alloc` with the text "bad allocation".
    [[noreturn]] static void ThrowBadAllocation();
};

} // namespace qelcore::utility
