#include "console/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace qelui::sharedui {
namespace {

std::vector<StdString> TakeAll(ConsoleOutputQueue& queue)
{
    std::vector<StdString> texts;
    if (!queue.SwapIfEmpty(/*swap=*/true)) {
        while (!queue.SwapIfEmpty(/*swap=*/false))
            queue.TakeNext(texts.emplace_back());
    }
    return texts;
}

TEST(ConsoleOutputQueueTest, TextsComeOutInClaimOrderAcrossBlocksAndSwaps)
{
    // Empty, short and long texts, in slots that held texts of other lengths in the round before last.
    constexpr std::size_t kLengths[] = {0, 1, 40, 51, 52, 53, 130, 2000};
    ConsoleOutputQueue queue;
    for (const int round : {300, 5, 700}) {
        std::vector<StdString> expected;
        for (int i = 0; i < round; ++i) {
            const std::size_t length = kLengths[static_cast<std::size_t>(i + round) % std::size(kLengths)];
            const StdString text = std::to_string(round) + ":" + std::to_string(i);
            expected.push_back(length == 0 ? StdString() : (text + StdString(length, '-')).substr(0, length));
            queue.Push(expected.back());
        }
        EXPECT_EQ(TakeAll(queue), expected);
        EXPECT_TRUE(queue.SwapIfEmpty(/*swap=*/true));
    }
}

TEST(ConsoleOutputQueueTest, FourThreadsPostEveryTextOnceAndInTheirOrder)
{
    constexpr int kThreads = 4;
    constexpr int kTexts = 1000;
    ConsoleOutputQueue queue;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kTexts; ++i)
                queue.Push(std::to_string(t) + " " + std::to_string(i));
            --running;
        });
    }
    // The consumer swaps while the producers still post.
    std::vector<StdString> texts;
    while (running.load() > 0 || !queue.SwapIfEmpty(/*swap=*/true)) {
        const std::vector<StdString> batch = TakeAll(queue);
        texts.insert(texts.end(), batch.begin(), batch.end());
    }
    for (std::thread& producer : producers)
        producer.join();
    const std::vector<StdString> rest = TakeAll(queue);
    texts.insert(texts.end(), rest.begin(), rest.end());

    ASSERT_EQ(texts.size(), std::size_t{kThreads * kTexts});
    std::vector<int> next(kThreads, 0);
    for (const StdString& text : texts) {
        const int thread = std::stoi(text);
        EXPECT_EQ(std::stoi(text.substr(text.find(' ') + 1)), next[thread]++) << text;
    }
}

TEST(ConsoleOutputQueueTest, TheSwapWaitsForAProducerBetweenClaimAndFill)
{
    ConsoleOutputQueue queue;
    std::promise<void> claimed;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    queue.SetClaimedSlotHook([&] {
        claimed.set_value();
        released.wait();
    });
    std::thread producer([&] { queue.Push("held"); });
    claimed.get_future().wait();

    std::atomic<bool> swapped{false};
    std::thread consumer([&] {
        queue.SwapIfEmpty(/*swap=*/true);
        swapped = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(swapped.load());
    release.set_value();
    consumer.join();
    producer.join();
    EXPECT_TRUE(swapped.load());
    StdString taken;
    queue.TakeNext(taken);
    EXPECT_EQ(taken, "held");
}

} // namespace
} // namespace qelui::sharedui
