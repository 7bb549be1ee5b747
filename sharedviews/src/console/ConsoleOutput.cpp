#include "console/ConsoleOutput.h"

#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/core/debug/Trace.h>
#include <qelui/core/text/Strings.h>
#include <qelui/core/threads/MainThread.h>
#include <qelui/ui/window/OS_Window.h>

#include <algorithm>
#include <deque>
#include <thread>

namespace qelui::sharedui {

// The lock

void ConsoleQueueLock::LockShared()
{
    // The common case costs one addition. When the consumer has asked for the lock, the addition is given back and
    // the producer waits at the gate, which the consumer holds for its whole (short) section.
    if ((mState.fetch_add(kSharedUnit) & ~kSharedMask) == 0)
        return;
    ReleaseShared();
    const std::lock_guard gate(mGate);
    mState.fetch_add(kSharedUnit);
}

void ConsoleQueueLock::UnlockShared()
{
    ReleaseShared();
}

void ConsoleQueueLock::ReleaseShared()
{
    const std::uint64_t state = mState.fetch_sub(kSharedUnit) - kSharedUnit;
    if ((state & ~kSharedMask) != 0 && (state & kSharedMask) == 0) {
        const std::lock_guard lock(mWaitMutex);
        if (mWaitingCount > 0)
            mNoSharedHolder.notify_all();
    }
}

void ConsoleQueueLock::Lock()
{
    mState.fetch_add(kExclusiveUnit);
    mGate.lock();
    if ((mState.load() & kSharedMask) == 0)
        return;
    std::unique_lock lock(mWaitMutex);
    ++mWaitingCount;
    mNoSharedHolder.wait(lock, [this] { return (mState.load() & kSharedMask) == 0; });
    --mWaitingCount;
}

void ConsoleQueueLock::Unlock()
{
    mGate.unlock();
    mState.fetch_sub(kExclusiveUnit);
}

// The queue

void ConsoleOutputQueue::Slot::Fill(std::string_view text)
{
    if (text.size() <= kInlineCapacity) {
        std::copy(text.begin(), text.end(), mInlineText);
        mInlineLength = static_cast<std::uint32_t>(text.size());
        mLongText.reset(); // of a text that was passed over unread
    } else {
        mLongText = std::make_unique<StdString>(text);
    }
}

void ConsoleOutputQueue::Slot::MoveTo(StdString& collected)
{
    if (mLongText) {
        collected += *mLongText;
        mLongText.reset();
    } else {
        collected.append(mInlineText, mInlineLength);
        mInlineLength = 0;
    }
}

ConsoleOutputQueue::NextBlock::~NextBlock()
{
    Release();
}

ConsoleOutputQueue::Block* ConsoleOutputQueue::NextBlock::LinkUnlessLinked(std::unique_ptr<Block> fresh)
{
    Block* linked = nullptr;
    if (mBlock.compare_exchange_strong(linked, fresh.get(), std::memory_order_acq_rel))
        return fresh.release();
    return linked; // another producer's
}

std::unique_ptr<ConsoleOutputQueue::Block> ConsoleOutputQueue::NextBlock::Release()
{
    return std::unique_ptr<Block>(mBlock.exchange(nullptr, std::memory_order_acq_rel));
}

ConsoleOutputQueue::Side::~Side()
{
    // One block after another, each unlinked first, rather than each inside the destructor of the one before: a long
    // chain would otherwise nest as deep as it is long.
    for (std::unique_ptr<Block> block = mHead.mNext.Release(); block;)
        block = block->mNext.Release();
}

ConsoleOutputQueue::Block& ConsoleOutputQueue::Side::BlockFor(std::uint64_t index)
{
    const std::uint64_t wanted = index / kBlockSize;
    Block* cursor = mCursor.load(std::memory_order_acquire);
    Block* block = cursor->mIndex <= wanted ? cursor : &mHead;
    while (block->mIndex < wanted) {
        Block* next = block->mNext.Get();
        if (!next)
            next = block->mNext.LinkUnlessLinked(std::make_unique<Block>(block->mIndex + 1));
        block = next;
    }
    while (cursor->mIndex < block->mIndex && !mCursor.compare_exchange_weak(cursor, block, std::memory_order_acq_rel)) {
    }
    return *block;
}

ConsoleOutputQueue::ConsoleOutputQueue() = default;
ConsoleOutputQueue::~ConsoleOutputQueue() = default;

void ConsoleOutputQueue::Push(std::string_view text)
{
    struct ScShared {
        explicit ScShared(ConsoleQueueLock& lock) : mLock(lock) { mLock.LockShared(); }
        ~ScShared() { mLock.UnlockShared(); }
        ConsoleQueueLock& mLock;
    } shared(mLock);

    Side& side = *mWriteSide.load();
    const std::uint64_t index = side.mCount.fetch_add(1);
    if (mClaimedSlotHook)
        mClaimedSlotHook();
    side.BlockFor(index).mSlots[index % kBlockSize].Fill(text);
}

bool ConsoleOutputQueue::SwapIfEmpty(bool swap)
{
    if (swap && mReadSide->mCount.load() == 0) {
        mLock.Lock();
        Side* written = mWriteSide.load();
        mWriteSide.store(mReadSide);
        mReadSide->mCursor.store(&mReadSide->mHead);
        mReadSide = written;
        mLock.Unlock();
        mReadTotal = mReadSide->mCount.load();
        mReadBlock = &mReadSide->mHead;
    }
    return mReadSide->mCount.load() == 0;
}

void ConsoleOutputQueue::TakeNext(StdString& collected)
{
    const std::uint64_t index = mReadTotal - mReadSide->mCount.load();
    while (mReadBlock->mIndex < index / kBlockSize)
        mReadBlock = mReadBlock->mNext.Get();
    mReadBlock->mSlots[index % kBlockSize].MoveTo(collected);
    mReadSide->mCount.fetch_sub(1);
}

void ConsoleOutputQueue::SkipOldest(std::uint64_t count)
{
    mReadSide->mCount.fetch_sub(std::min(count, mReadSide->mCount.load()));
}

// Posting

namespace {

std::atomic<int> sPostsInProgress{0};

} // namespace

namespace detail {

std::atomic<ConsoleView*> sConsoleInstance{nullptr};

void HandOverConsoleInstanceAndWaitForPosts(ConsoleView* leaving, ConsoleView* next)
{
    sConsoleInstance.compare_exchange_strong(leaving, next);
    // A console that was the instance once may still be found by a post that began before a newer one replaced it.
    while (sPostsInProgress.load() != 0)
        std::this_thread::yield();
}

} // namespace detail

void PostToLiveConsole(const StdString& text)
{
    // Only posts that may find a console count, so a destructor waits for a bounded few, however busy the producers.
    if (!detail::sConsoleInstance.load())
        return;
    struct ScPosting {
        ScPosting() { sPostsInProgress.fetch_add(1); }
        ~ScPosting() { sPostsInProgress.fetch_sub(1); }
    } posting;
    if (ConsoleView* console = detail::sConsoleInstance.load())
        console->PostBuffer(text);
}

qelcore::UTF16OutputStream& ConsoleEndl(qelcore::UTF16OutputStream& stream)
{
    stream << L"\r\n";
    return stream.flush();
}

// The stream buffers

ConsoleDebugStreamBuffer::~ConsoleDebugStreamBuffer() = default;

void ConsoleDebugStreamBuffer::OutputString(const UTF16Char* text)
{
    if (!mView.load())
        return;
    const StdString utf8 = qelcore::utility::UTF16to8(text);
    PostToLiveConsole(utf8);
    qelcore::debug::DebugTrace(utf8);
}

ConsoleStreamBuffer::~ConsoleStreamBuffer() = default;

void ConsoleStreamBuffer::OutputString(const UTF16Char* text)
{
    if (mView.load())
        PostToLiveConsole(qelcore::utility::UTF16to8(text));
}

} // namespace qelui::sharedui

// Trace echo and display

namespace qelui::sharedui {

namespace {

/// Echoes trace texts into the live console and hands them on to the handler it replaced.
class ConsoleTraceHandler : public qelcore::debug::TraceHandler {
public:
    explicit ConsoleTraceHandler(qelcore::debug::TraceHandler* next) : mNextHandler(next) {}

    void HandleTrace(const StdString& text) override
    {
        PostToLiveConsole(text);
        if (qelcore::debug::TraceHandler* next = mNextHandler.load())
            next->HandleTrace(text);
    }

    std::atomic<qelcore::debug::TraceHandler*> mNextHandler;
};

// It outlives every installation: another thread may still be inside HandleTrace just after its removal.
ConsoleTraceHandler sConsoleTraceHandler(nullptr);
bool sTraceHandlerInstalled = false;

} // namespace

std::int32_t ConsoleView::kMaxLineCount = 500;

void ConsoleView::PostBuffer(const StdString& text)
{
    if (!mPostedByOtherThreads.load(std::memory_order_relaxed) && !qelcore::threads::CurrentThreadIsMainThread())
        mPostedByOtherThreads.store(true, std::memory_order_relaxed);
    mOutputQueue->Push(text);
    mDisplayTask->Queue();
}

void ConsoleView::DisplayBufferWithCurrentInstance()
{
    if (ConsoleView* console = detail::sConsoleInstance.load())
        console->OnDisplayDue();
}

bool ConsoleView::IsOutputPending() const
{
    return mDisplayHeld || !mFloodTail.empty() || !mOutputQueue->IsEmpty();
}

std::size_t ConsoleView::MostTextsAHeldDisplayShows()
{
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(kMaxLineCount, 1, static_cast<std::int64_t>(kMostTextsADisplayShows)));
}

void ConsoleView::OnDisplayDue()
{
    if (!mDisplayPacer.ShowsNow(*this)) {
        mDisplayHeld = true;
        return;
    }
    ShowPostedTexts(/*held=*/false);
}

void ConsoleView::ShowPostedTexts(bool held)
{
    const bool fromOtherThreads = mPostedByOtherThreads.exchange(false);
    mDisplayHeld = false;
    const utility::OS_Time start = utility::CurrentTime();
    DisplayBuffer(fromOtherThreads, held);
    // However long the field takes to show a flood, the thread keeps most of its time for the rest.
    mDisplayPacer.Shown(*this, start);
}

bool ConsoleView::UI_DoTimerNotify(long id)
{
    switch (mDisplayPacer.OnTimer(*this, id, /*waiting=*/mDisplayHeld || !mFloodTail.empty())) {
    case ui::UI_FramePacer::Turn::kNotMine:
        return UI_SubView::UI_DoTimerNotify(id);
    case ui::UI_FramePacer::Turn::kWait:
        return true;
    case ui::UI_FramePacer::Turn::kStop:
        return false;
    case ui::UI_FramePacer::Turn::kShow:
        break;
    }
    ShowPostedTexts(/*held=*/mDisplayHeld);
    return mDisplayPacer.IsPacing();
}

void ConsoleView::DisplayBuffer(bool fromOtherThreads, bool held)
{
    // One swap a run: texts posted after it have scheduled a run of their own, so a busy producer cannot keep this
    // one going, and each burst becomes a single append. Of more texts than it shows, the older are passed over
    // unread.
    StdString collected;
    std::uint32_t count = 0;
    bool dropped = false;
    bool flood = false;
    if (!mOutputQueue->SwapIfEmpty(/*swap=*/true)) {
        // Other threads' texts that came within a frame of the last display, or more of them than the output keeps,
        // are a flood, of which the output shows no more than it keeps; what the main thread writes, such as a batch
        // run's lines, shows whole.
        flood = fromOtherThreads && (held || mOutputQueue->CountReadable() > MostTextsAHeldDisplayShows());
        const std::size_t mostTexts = flood ? MostTextsAHeldDisplayShows() : kMostTextsADisplayShows;
        if (const std::uint64_t unread = mOutputQueue->CountReadable(); unread > mostTexts) {
            mOutputQueue->SkipOldest(unread - mostTexts);
            dropped = true;
        }
        while (!mOutputQueue->SwapIfEmpty(/*swap=*/false)) {
            if (flood) {
                if (std::exchange(dropped, false))
                    mFloodTail.clear();
                mOutputQueue->TakeNext(mFloodTail.emplace_back());
                if (mFloodTail.size() > MostTextsAHeldDisplayShows())
                    mFloodTail.pop_front();
            } else {
                mOutputQueue->TakeNext(collected);
            }
            ++count;
        }
    }
    if (flood) {
        // A flood shows only its latest texts, as the field takes the longer to change the more lines it is given,
        // and keeps the rest of what the output would hold for the showing after it.
        if (count == 0)
            return;
        const std::size_t shown = std::min(mFloodTail.size(), kMostTextsAFloodShowingShows);
        for (auto text = mFloodTail.end() - static_cast<std::ptrdiff_t>(shown); text != mFloodTail.end(); ++text)
            collected += *text;
        count = static_cast<std::uint32_t>(shown);
        dropped = true;
    } else if (!mFloodTail.empty()) {
        // The flood is over: the output shows the whole of its tail, and what came after it.
        StdString tail;
        for (const StdString& text : mFloodTail)
            tail += text;
        collected.insert(0, tail);
        count += static_cast<std::uint32_t>(mFloodTail.size());
        mFloodTail.clear();
        dropped = true;
    }
    if (collected.empty())
        return;
    // A negative limit clears before every display; what came before texts that a run did not show goes too. The
    // field takes a cleared output's new text in one change, as each change of its text costs it a while.
    const bool clear =
        dropped || static_cast<std::int64_t>(mShownEntryCount) > static_cast<std::int64_t>(kMaxLineCount);
    if (!mOutputEdit) {
        mShownEntryCount = 0;
        return;
    }
    // Each step of a change of the field's text draws it, and its scroll bars, again; held, it paints once.
    const controls::UI_TextEdit::ScHoldRedraw drawingHeld(*mOutputEdit);
    if (clear) {
        mOutputEdit->SetValue(qelcore::utility::UTF8to16(collected));
        mShownEntryCount = count;
    } else {
        mOutputEdit->AppendText(qelcore::utility::UTF8to16(collected));
        mShownEntryCount += count;
    }
    mOutputEdit->ScrollToEnd();
}

bool ConsoleView::IsTraceHandlerInstalled() const
{
    return sTraceHandlerInstalled;
}

void ConsoleView::InstallTraceHandler()
{
    if (sTraceHandlerInstalled)
        return;
    sConsoleTraceHandler.mNextHandler.store(qelcore::debug::GetMasterTraceHandler());
    qelcore::debug::InstallMasterTraceHandler(&sConsoleTraceHandler);
    sTraceHandlerInstalled = true;
}

void ConsoleView::RemoveTraceHandler()
{
    if (!sTraceHandlerInstalled)
        return;
    if (qelcore::debug::TraceHandler* next = sConsoleTraceHandler.mNextHandler.load())
        qelcore::debug::InstallMasterTraceHandler(next);
    else
        qelcore::debug::RemoveMasterTraceHandler();
    sTraceHandlerInstalled = false;
}

} // namespace qelui::sharedui
