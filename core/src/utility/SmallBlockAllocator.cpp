#include <qelui/core/utility/SmallBlockAllocator.h>

#include "utility/Immortal.h"

#include <array>
#include <cstring>
#include <mutex>
#include <vector>

namespace qelcore::utility {
namespace {

/// Block sizes step by the strictest alignment that `new` promises, so every block is aligned as `new` would align it.
constexpr std::size_t kGranule = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kPoolCount = SmallBlockAllocator::kLargestPooledBlock / kGranule;
static_assert(SmallBlockAllocator::kLargestPooledBlock % kGranule == 0);

/// Each pool grows by a chunk of this many bytes at a time.
constexpr std::size_t kChunkBytes = 64 * 1024;

#ifndef NDEBUG
/// What a disposed block is filled with, so that a use after release reads nonsense instead of the old object.
constexpr unsigned char kDisposedFill = 0xFE;
#endif

struct FreeBlock {
    FreeBlock* next;
};

/// The blocks of one size: a list of free ones, refilled a chunk at a time.
class Pool {
public:
    void* Take(std::size_t blockBytes) noexcept
    {
        const std::lock_guard lock(mMutex);
        if (!mFree && !Grow(blockBytes))
            return nullptr;
        FreeBlock* block = mFree;
        mFree = block->next;
        return block;
    }

    void Give(void* block) noexcept
    {
        const std::lock_guard lock(mMutex);
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = mFree;
        mFree = freed;
    }

private:
    bool Grow(std::size_t blockBytes) noexcept
    {
        // The chunk list itself may need memory; nothing is taken unless both succeed.
        try {
            mChunks.reserve(mChunks.size() + 1);
        } catch (const std::bad_alloc&) {
            return false;
        }
        auto* chunk = static_cast<unsigned char*>(::operator new(kChunkBytes, std::nothrow));
        if (!chunk)
            return false;
        mChunks.push_back(chunk);
        // Threaded from the end, so that blocks are handed out in address order.
        for (std::size_t offset = kChunkBytes / blockBytes * blockBytes; offset >= blockBytes;) {
            offset -= blockBytes;
            auto* block = reinterpret_cast<FreeBlock*>(chunk + offset);
            block->next = mFree;
            mFree = block;
        }
        return true;
    }

    std::mutex mMutex;
    FreeBlock* mFree = nullptr;
    std::vector<unsigned char*> mChunks;
};

/// The pools live as long as the process: objects in them may be released by other modules' static destructors.
std::array<Pool, kPoolCount>& GetPools()
{
    static Immortal<std::array<Pool, kPoolCount>> pools;
    return *pools;
}

std::size_t PoolIndex(std::size_t bytes)
{
    return bytes == 0 ? 0 : (bytes - 1) / kGranule;
}

class BadAllocation : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

} // namespace

void* SmallBlockAllocator::Allocate(std::size_t bytes) noexcept
{
    if (bytes > kLargestPooledBlock)
        return ::operator new(bytes, std::nothrow);
    const std::size_t index = PoolIndex(bytes);
    return GetPools()[index].Take((index + 1) * kGranule);
}

void SmallBlockAllocator::Dispose(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes > kLargestPooledBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = PoolIndex(bytes);
#ifndef NDEBUG
    std::memset(block, kDisposedFill, (index + 1) * kGranule);
#endif
    GetPools()[index].Give(block);
}

void SmallBlockAllocator::ThrowBadAllocation()
{
    throw BadAllocation();
}

} // namespace qelcore::utility
