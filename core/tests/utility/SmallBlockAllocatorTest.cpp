/*
 * Exercises the pooled allocator through plain Allocate and Dispose pairs, through classes derived
 * from Allocated, and from several threads at once. Dispose is told the size again, so a block has
 * to go back with the size it was requested with. Pools outlive the test that filled them, so what
 * a test may expect of reuse depends on earlier disposals of the same size.
 */
#include <qelui/core/utility/SmallBlockAllocator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace qelcore::utility {
namespace {

bool IsAligned(const void* block)
{
    return reinterpret_cast<std::uintptr_t>(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0;
}

TEST(SmallBlockAllocator, GivesDistinctAlignedBlocksAndReusesDisposedOnes)
{
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{24}, std::size_t{100},
                                    SmallBlockAllocator::kLargestPooledBlock, std::size_t{4096}}) {
        std::set<void*> blocks;
        for (int i = 0; i < 100; ++i) {
            void* block = SmallBlockAllocator::Allocate(bytes);
            ASSERT_NE(block, nullptr) << bytes;
            EXPECT_TRUE(IsAligned(block)) << bytes;
            // Nothing is disposed until all 100 blocks are held, so the set compares blocks that
            // are live at the same time.
            std::memset(block, 0x5A, bytes);
            EXPECT_TRUE(blocks.insert(block).second) << bytes;
        }
        for (void* block : blocks)
            SmallBlockAllocator::Dispose(block, bytes);
    }
    void* first = SmallBlockAllocator::Allocate(40);
    SmallBlockAllocator::Dispose(first, 40);
    void* again = SmallBlockAllocator::Allocate(40);
    // The block given back last comes out first.
    EXPECT_EQ(again, first);
    SmallBlockAllocator::Dispose(again, 40);
    SmallBlockAllocator::Dispose(nullptr, 40);
}

TEST(SmallBlockAllocator, HandsOutBlocksGivenBackInScatteredOrderByAddress)
{
    // A size that no other test here uses, so that its pool starts empty.
    constexpr std::size_t kBytes = 472;
    constexpr int kBlocks = 100;
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i)
        blocks.push_back(SmallBlockAllocator::Allocate(kBytes));
    std::vector<void*> scattered = blocks;
    std::ranges::shuffle(scattered, std::mt19937(7));
    for (void* block : scattered)
        SmallBlockAllocator::Dispose(block, kBytes);

    std::vector<void*> again;
    for (int i = 0; i < kBlocks; ++i)
        again.push_back(SmallBlockAllocator::Allocate(kBytes));
    // std::less gives a total order even for pointers into separate allocations, which the
    // built-in comparison does not promise.
    EXPECT_TRUE(std::ranges::is_sorted(again, std::less<>()));
    std::ranges::sort(blocks, std::less<>());
    // Sorted addresses alone would not be enough: equality with the first 100 blocks shows that
    // the pool handed those out again and took no others.
    EXPECT_EQ(again, blocks);
    for (void* block : again)
        SmallBlockAllocator::Dispose(block, kBytes);
}

class Pooled : public SmallBlockAllocator::Allocated<Pooled> {
public:
    // Being virtual, it makes a delete through a Pooled pointer pass on the size of the object's
    // real class.
    virtual ~Pooled() = default;
    int value = 7;
};

class LargerPooled final : public Pooled {
public:
    // Makes the object much larger than its base, so that the two sizes cannot be confused.
    char payload[300] = {};
};

TEST(SmallBlockAllocator, AllocatedClassesLiveInThePools)
{
    // Deleting through the base hands the allocator the size of the object's own class, so the block is the next one
    // that the pool of that size gives out.
    std::unique_ptr<Pooled> larger = std::make_unique<LargerPooled>();
    // Kept only for comparison; the object behind it is gone after the reset.
    const void* address = larger.get();
    larger.reset();
    void* reused = SmallBlockAllocator::Allocate(sizeof(LargerPooled));
    EXPECT_EQ(reused, address);
    SmallBlockAllocator::Dispose(reused, sizeof(LargerPooled));
    const auto pooled = std::make_unique<Pooled>();
    EXPECT_EQ(pooled->value, 7);
}

TEST(SmallBlockAllocator, ServesSeveralThreadsAtOnce)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 20'000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            std::vector<void*> held;
            for (int i = 0; i < kRounds; ++i) {
                // Sizes run from 8 to 207 and follow from round and thread alone, so they can be
                // computed again at disposal. Round 64 of thread 1 gives 8 + 833 % 200 = 41.
                const std::size_t bytes = 8 + (i * 13 + t) % 200;
                auto* block = static_cast<unsigned char*>(SmallBlockAllocator::Allocate(bytes));
                block[0] = static_cast<unsigned char>(t);
                held.push_back(block);
                if (held.size() > 64) {
                    // Every block still holds the mark of the thread that owns it.
                    auto* oldest = static_cast<unsigned char*>(held.front());
                    EXPECT_EQ(oldest[0], t);
                    // The front is the 65th newest block, so it came from round i - 64; at i = 64
                    // that is round 0.
                    const std::size_t oldestBytes = 8 + ((i - 64) * 13 + t) % 200;
                    SmallBlockAllocator::Dispose(oldest, oldestBytes);
                    held.erase(held.begin());
                }
            }
            // The 64 blocks left come from rounds 19,936 to 19,999. The round is computed from
            // held.size(), so the vector must not shrink in this loop.
            for (std::size_t k = 0; k < held.size(); ++k)
                SmallBlockAllocator::Dispose(held[k], 8 + ((kRounds - held.size() + k) * 13 + t) % 200);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace
} // namespace qelcore::utility
