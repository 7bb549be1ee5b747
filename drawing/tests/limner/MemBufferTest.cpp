/*
 * Checks the layout and size limits of a pixel buffer, and the retry that lets the host free
 * memory. Rows are padded to 16 bytes, and a padded row has to fit a short. The retry runs a
 * callable up to three times and asks the installed handler before each further attempt.
 */
#include <qelui/drawing/limner/MemBuffer.h>

#include <qelui/drawing/limner/LowMemoryRetry.h>
#include <qelui/testing/ErrorMatchers.h>

#include <numeric>
#include <span>

namespace qelui::limner {
namespace {

using namespace qelui::testing;
using qelcore::config::ErrorManager;

TEST(MemBufferTest, SwapsPixelsOfAlignedRowsAndLeavesThePadding)
{
    // Three pixels of 4 bytes take 12, padded to 16 a row. The swap reverses each pixel, ABCD to
    // DCBA, and leaves the padding MNOP; clearing covers the padding too.
    MemBuffer buffer(3, 2, 4);
    ASSERT_EQ(buffer.GetRowBytes(), 16);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.GetDataPtr()) % 16, 0u);

    const std::span<char> bytes(buffer.GetDataPtr(), 32);
    std::iota(bytes.begin(), bytes.end(), 'A');
    buffer.SwapColorChannels();
    EXPECT_EQ(std::string_view(bytes.data(), bytes.size()), "DCBAHGFELKJIMNOP"
                                                            "TSRQXWVU\\[ZY]^_`");
    buffer.ClearBuffer();
    EXPECT_EQ(std::ranges::count(bytes, 0), 32);
}

TEST(MemBufferTest, DoesNotSwapNarrowerPixels)
{
    MemBuffer buffer(16, 1, 1);
    std::iota(buffer.GetDataPtr(), buffer.GetDataPtr() + 16, 'a');
    buffer.SwapColorChannels();
    EXPECT_EQ(std::string_view(buffer.GetDataPtr(), 16), "abcdefghijklmnop");
}

TEST(MemBufferTest, RefusesSizesThatItCannotHold)
{
    // Two negative factors make a positive product, so a check of the product alone would pass
    // {-1, 1, -4}. 8189 * 4 = 32756 pads to 32768, one more than a short holds, and 16384 * 4 =
    // 65536 would wrap to 0 in 16 bits.
    const std::array<short, 3> cases[] = {{-1, 1, 4}, {1, -1, 4}, {-1, 1, -4}, {8189, 1, 4}, {16384, 1, 4}};
    for (const auto& size : cases)
        EXPECT_THAT([&] { MemBuffer(size[0], size[1], size[2]); }, RaisesContractError());
    EXPECT_EQ(MemBuffer(8188, 0, 4).GetRowBytes(), 32752);
}

TEST(LowMemoryRetryTest, TriesThreeTimesWhileTheHostFreesMemory)
{
    // The second request grows by a tenth, rounded up, 1005 + 101 = 1106, but the last case adds
    // 2097152 and not 10000000. When the handler cannot free memory, there is no second attempt.
    const struct {
        std::size_t byteCount;
        int failures;
        bool canFree;
        std::vector<std::size_t> requests;
        bool succeeds;
    } cases[] = {
        {1005, 0, true, {}, true},
        {1005, 2, true, {1005, 1106}, true},
        {1005, 1, false, {1005}, false},
        {100'000'000, 3, true, {100'000'000, 102'097'152}, false},
    };
    for (const auto& expected : cases) {
        std::vector<std::size_t> requests;
        const auto previous = ErrorManager::Get().SetFreeMemoryHandler([&](std::size_t byteCount) {
            requests.push_back(byteCount);
            return expected.canFree;
        });
        const auto run = [&] {
            // The count lives in the mutable lambda and so runs down across the attempts.
            RetryOnLowMemory(expected.byteCount, [failures = expected.failures]() mutable {
                if (failures-- > 0)
                    throw std::bad_alloc();
            });
        };
        if (expected.succeeds)
            EXPECT_NO_THROW(run());
        else
            EXPECT_THROW(run(), std::bad_alloc);
        EXPECT_EQ(requests, expected.requests);
        // The handler refers to locals of this round, so it must be gone before they are.
        ErrorManager::Get().SetFreeMemoryHandler(previous);
    }
}

} // namespace
} // namespace qelui::limner
