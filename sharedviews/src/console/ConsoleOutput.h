#pragma once

// The console's output path: the queue that any thread posts to, the stream buffers that feed it, and the guard that
// keeps posts and destruction apart.

#include <qelui/core/debug/StreamBuffers.h>
#include <qelui/sharedviews/console/ConsoleView.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

namespace qelui::sharedui {

/// A reader-writer lock for many producers and one consumer. Producers share it and never wait for each other: one
/// atomic addition takes it, unless the consumer has asked for it, and then they queue behind the consumer's gate.
class QELUI_API ConsoleQueueLock {
public:
    void LockShared();
    void UnlockShared();
    void Lock();
    void Unlock();

private:
    static constexpr std::size_t kCacheLine = 64;
    static constexpr std::uint64_t kSharedUnit = 1;
    static constexpr std::uint64_t kExclusiveUnit = std::uint64_t{1} << 32;
    static constexpr std::uint64_t kSharedMask = kExclusiveUnit - 1;

    void ReleaseShared();

    // Apart from the fields that producers also write, so that they do not share a cache line.
    alignas(kCacheLine) std::atomic<std::uint64_t> mState{0};
    std::mutex mWaitMutex;
    std::condition_variable mNoSharedHolder;
    alignas(kCacheLine) std::mutex mGate;
    std::uint32_t mWaitingCount = 0;
};

/// A double-buffered queue of UTF-8 texts with many producers and one consumer (the main thread). Producers claim
/// slots on the write side; the consumer swaps the sides when it has taken all of the read side. Blocks of slots are
/// kept until the queue dies, and a slot holds a text of a usual length itself, so a steady flow allocates nothing.
class QELUI_API ConsoleOutputQueue {
public:
    ConsoleOutputQueue();
    ConsoleOutputQueue(const ConsoleOutputQueue&) = delete;
    ConsoleOutputQueue& operator=(const ConsoleOutputQueue&) = delete;
    ~ConsoleOutputQueue();

    /// From any thread.
    void Push(std::string_view text);

    /// Consumer only. With `swap`, exchanges the sides when the read side is empty. Answers whether the read side is
    /// empty after the call.
    bool SwapIfEmpty(bool swap);
    /// Consumer only: takes the oldest text of the read side, which must not be empty, and appends it to `collected`.
    void TakeNext(StdString& collected);
    /// Consumer only: lets the oldest `count` texts of the read side, which holds no fewer, go unread, in constant
    /// time: their slots let go of them as they are filled again, or with the queue.
    void SkipOldest(std::uint64_t count);
    /// Consumer only: the texts left on the read side.
    std::uint64_t CountReadable() const { return mReadSide->mCount.load(); }
    /// Consumer only: no text waits on either side, nor is a producer filling a slot that it claimed.
    bool IsEmpty() const { return mReadSide->mCount.load() == 0 && mWriteSide.load()->mCount.load() == 0; }

    /// Called by each producer between claiming its slot and filling it; for tests that hold a producer there.
    void SetClaimedSlotHook(std::function<void()> hook) { mClaimedSlotHook = std::move(hook); }

private:
    static constexpr std::size_t kBlockSize = 256;
    static constexpr std::size_t kCacheLine = 64;

    /// One posted text. Producers that claim neighbouring slots fill them at the same time, so a slot is a cache line
    /// of its own.
    class alignas(kCacheLine) Slot {
    public:
        void Fill(std::string_view text);
        /// Appends the text to `collected`, and lets go of any memory that it took.
        void MoveTo(StdString& collected);

    private:
        static constexpr std::size_t kInlineCapacity =
            kCacheLine - sizeof(std::unique_ptr<StdString>) - sizeof(std::uint32_t);

        std::unique_ptr<StdString> mLongText; ///< a text longer than the slot's own room
        std::uint32_t mInlineLength = 0;
        char mInlineText[kInlineCapacity];
    };
    static_assert(sizeof(Slot) == kCacheLine);

    struct Block;

    /// The link from a block to the next one, which it owns. Producers read and set it without a lock; of two that
    /// link a block at once, the first wins.
    class NextBlock {
    public:
        NextBlock() = default;
        NextBlock(const NextBlock&) = delete;
        NextBlock& operator=(const NextBlock&) = delete;
        ~NextBlock();

        Block* Get() const { return mBlock.load(std::memory_order_acquire); }
        /// Links `fresh` unless a block is linked already, and answers the block that is linked.
        Block* LinkUnlessLinked(std::unique_ptr<Block> fresh);
        /// Hands the linked block, and the chain behind it, to the caller.
        std::unique_ptr<Block> Release();

    private:
        std::atomic<Block*> mBlock{nullptr};
    };

    struct Block {
        explicit Block(std::uint64_t index) : mIndex(index) {}
        std::uint64_t mIndex;
        Slot mSlots[kBlockSize];
        NextBlock mNext;
    };

    struct Side {
        Side() : mHead(0), mCursor(&mHead) {}
        ~Side();
        /// The block of slot `index`, made when missing. The cursor on the last block reached makes this constant
        /// time for producers that claim in turn; only one that fell behind walks from the head.
        Block& BlockFor(std::uint64_t index);

        Block mHead;
        alignas(64) std::atomic<Block*> mCursor;
        alignas(64) std::atomic<std::uint64_t> mCount{0};
    };

    Side mSideA;
    Side mSideB;
    std::atomic<Side*> mWriteSide{&mSideA};
    ConsoleQueueLock mLock;
    Side* mReadSide = &mSideB;
    std::uint64_t mReadTotal = 0;
    Block* mReadBlock = &mSideB.mHead;
    std::function<void()> mClaimedSlotHook;
};

namespace detail {
/// The live console, or null. Written by the console's constructor and destructor, read from any thread.
extern std::atomic<ConsoleView*> sConsoleInstance;
/// Makes `next` (null for none) the instance in place of `leaving`, when that is the instance, then waits until the
/// posts that may have found `leaving` have returned.
void HandOverConsoleInstanceAndWaitForPosts(ConsoleView* leaving, ConsoleView* next);
} // namespace detail

/// Ends a console message: a line end, then a flush, so that each message becomes one output entry.
QELUI_API qelcore::UTF16OutputStream& ConsoleEndl(qelcore::UTF16OutputStream& stream);

/// Hands a text to the live console, from any thread. A console being destroyed waits until posts that found it
/// have returned; later ones find none and drop their text.
void PostToLiveConsole(const StdString& text);

/// The buffer of the Debug stream while a console lives: posts each flushed run and hands it to DebugTrace.
class ConsoleDebugStreamBuffer : public qelcore::debug::DebugStreamBuffer<UTF16Char> {
public:
    ~ConsoleDebugStreamBuffer() override;
    /// Null detaches the buffer: its text is then dropped.
    void SetView(ConsoleView* view) { mView.store(view); }
    void Flush() { this->pubsync(); }

protected:
    void OutputString(const UTF16Char* text) override;

    std::atomic<ConsoleView*> mView{nullptr};
};

/// The buffer of the console's own stream: posts each flushed run, and nothing else.
class ConsoleStreamBuffer : public ConsoleDebugStreamBuffer {
public:
    ~ConsoleStreamBuffer() override;

protected:
    void OutputString(const UTF16Char* text) override;
};

} // namespace qelui::sharedui
