/*
 * Checks that blocks from OwnHeap are distinct, aligned and hold what is written to them, for
 * sizes from zero bytes to 1 MiB, and that a null pointer can be freed.
 */
#include <qelui/core/utility/OwnHeap.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace qelcore::utility {
namespace {

TEST(OwnHeap, GivesDistinctAlignedBlocksThatHoldWhatIsWritten)
{
    OwnHeap heap;
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{304}, std::size_t{1} << 20}) {
        std::vector<unsigned char*> blocks;
        std::set<unsigned char*> distinct;
        for (int i = 0; i < 50; ++i) {
            auto* const block = static_cast<unsigned char*>(heap.Allocate(bytes));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << bytes;
            std::memset(block, i, bytes);
            blocks.push_back(block);
            distinct.insert(block);
        }
        // Zero-byte requests count too: a heap that answered them with null would leave one entry
        // in the set against 50 blocks.
        EXPECT_EQ(distinct.size(), blocks.size()) << bytes;
        // Blocks are freed while later ones are still unread, so a Free that overwrote its
        // neighbours would show here.
        for (int i = 0; i < std::ssize(blocks); ++i) {
            const unsigned char* const block = blocks[static_cast<std::size_t>(i)];
            for (std::size_t at = 0; at < bytes; at += 97)
                ASSERT_EQ(block[at], i) << bytes << " at " << at;
            heap.Free(blocks[static_cast<std::size_t>(i)]);
        }
    }
    heap.Free(nullptr);
}

} // namespace
} // namespace qelcore::utility
