#include <qelui/core/utility/SmallBlockAllocator.h>

#include <qelui/core/threads/Mutex.h>

#include "utility/Immortal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>

namespace qelcore::utility {
namespace {

/// Block sizes step by the strictest alignment that `new` promises, so every block is aligned as `new` would align it.
constexpr std::size_t kGranule = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kPoolCount = SmallBlockAllocator::kLargestPooledBlock / kGranule;
static_assert(SmallBlockAllocator::kLargestPooledBlock % kGranule == 0);

/// Each pool grows by a chunk of this many bytes at a time. A chunk is aligned to its size, so that a block's chunk is
/// found by masking the block's address.
constexpr std::size_t kChunkBytes = 64 * 1024;
/// Chunks are cut from slabs of this many, which come from the heap and are never given back.
constexpr std::size_t kChunksPerSlab = 16;

#ifndef NDEBUG
/// What a disposed block is filled with, so that a use after release reads nonsense instead of the old object.
constexpr unsigned char kDisposedFill = 0xFE;
#endif

using FreeBits = std::uint64_t;
constexpr std::size_t kBitsPerWord = std::numeric_limits<FreeBits>::digits;
constexpr std::size_t kMostBlocks = kChunkBytes / kGranule;

/// The head of a chunk, followed by its blocks. A bit set is a free block.
///
/// A pool hands out the free block of lowest address in its current chunk, and moves on to another chunk only when
/// that one is full. However scattered the blocks that the program gives back, those that it then takes lie close
/// together, as in a fresh pool, and a list of them is walked without reaching all over memory.
struct Chunk {
    Chunk* nextWithRoom = nullptr;
    std::size_t freeCount = 0;
    std::size_t searchFrom = 0; ///< No word before this one has a bit set.
    std::array<FreeBits, kMostBlocks / kBitsPerWord> freeBits{};

    /// Where the blocks begin: after the head, at the blocks' alignment.
    static constexpr std::size_t FirstBlockOffset() { return (sizeof(Chunk) + kGranule - 1) / kGranule * kGranule; }

    static Chunk* Of(void* block) noexcept
    {
        return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(std::uintptr_t{kChunkBytes} - 1));
    }

    unsigned char* Blocks() noexcept { return reinterpret_cast<unsigned char*>(this) + FirstBlockOffset(); }

    void* TakeLowest(std::size_t blockBytes) noexcept
    {
        while (freeBits[searchFrom] == 0)
            ++searchFrom;
        FreeBits& word = freeBits[searchFrom];
        const auto bit = static_cast<std::size_t>(std::countr_zero(word));
        word &= word - 1;
        --freeCount;
        return Blocks() + (searchFrom * kBitsPerWord + bit) * blockBytes;
    }

    void Give(void* block, std::size_t blockBytes) noexcept
    {
        const auto index = static_cast<std::size_t>(static_cast<unsigned char*>(block) - Blocks()) / blockBytes;
        freeBits[index / kBitsPerWord] |= FreeBits{1} << (index % kBitsPerWord);
        searchFrom = std::min(searchFrom, index / kBitsPerWord);
        ++freeCount;
    }
};
static_assert(Chunk::FirstBlockOffset() + SmallBlockAllocator::kLargestPooledBlock <= kChunkBytes);

/// Cuts chunks from slabs, for every pool.
class ChunkSource {
public:
    void* Take() noexcept
    {
        const std::lock_guard lock(mMutex);
        if (mChunksLeft == 0) {
            mNext = static_cast<unsigned char*>(
                ::operator new(kChunkBytes * kChunksPerSlab, std::align_val_t{kChunkBytes}, std::nothrow));
            if (!mNext)
                return nullptr;
            mChunksLeft = kChunksPerSlab;
        }
        --mChunksLeft;
        return std::exchange(mNext, mNext + kChunkBytes);
    }

private:
    qelcore::threads::Mutex mMutex;
    unsigned char* mNext = nullptr;
    std::size_t mChunksLeft = 0;
};

ChunkSource& GetChunkSource()
{
    static Immortal<ChunkSource> source(std::in_place);
    return *source;
}

/// The blocks of one size: the chunk that blocks are taken from, and the other chunks that have free ones.
class Pool {
public:
    void* Take(std::size_t blockBytes) noexcept
    {
        const std::lock_guard lock(mMutex);
        if (!mCurrent || mCurrent->freeCount == 0) {
            // A full chunk leaves no list: it joins the one of chunks with room when a block of it is given back.
            Chunk* next = mWithRoom ? std::exchange(mWithRoom, mWithRoom->nextWithRoom) : NewChunk(blockBytes);
            if (!next)
                return nullptr;
            mCurrent = next;
        }
        return mCurrent->TakeLowest(blockBytes);
    }

    void Give(void* block, std::size_t blockBytes) noexcept
    {
        const std::lock_guard lock(mMutex);
        Chunk* chunk = Chunk::Of(block);
        if (chunk->freeCount == 0 && chunk != mCurrent) {
            chunk->nextWithRoom = mWithRoom;
            mWithRoom = chunk;
        }
        chunk->Give(block, blockBytes);
    }

private:
    static Chunk* NewChunk(std::size_t blockBytes) noexcept
    {
        void* memory = GetChunkSource().Take();
        if (!memory)
            return nullptr;
        auto* chunk = ::new (memory) Chunk;
        chunk->freeCount = (kChunkBytes - Chunk::FirstBlockOffset()) / blockBytes;
        for (std::size_t word = 0; word < chunk->freeCount / kBitsPerWord; ++word)
            chunk->freeBits[word] = ~FreeBits{0};
        if (const std::size_t rest = chunk->freeCount % kBitsPerWord)
            chunk->freeBits[chunk->freeCount / kBitsPerWord] = (FreeBits{1} << rest) - 1;
        return chunk;
    }

    qelcore::threads::Mutex mMutex;
    Chunk* mCurrent = nullptr;
    Chunk* mWithRoom = nullptr;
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
    GetPools()[index].Give(block, (index + 1) * kGranule);
}

void SmallBlockAllocator::ThrowBadAllocation()
{
    throw BadAllocation();
}

} // namespace qelcore::utility
