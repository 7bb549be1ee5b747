#include <qelui/core/utility/OwnHeap.h>

#include <new>

namespace qelcore::utility {

OwnHeap::OwnHeap() noexcept
{
    const HANDLE own = HeapCreate(0, 0, 0);
    mHeap = own ? own : GetProcessHeap();
}

void* OwnHeap::Allocate(std::size_t bytes)
{
    if (void* block = HeapAlloc(mHeap, 0, bytes))
        return block;
    throw std::bad_alloc();
}

void OwnHeap::Free(void* block) noexcept
{
    if (block)
        HeapFree(mHeap, 0, block);
}

} // namespace qelcore::utility
