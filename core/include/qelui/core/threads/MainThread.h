#pragma once

#include <qelui/core/Api.h>

#include <boost/function.hpp>
#include <boost/smart_ptr/enable_shared_from_this.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace qelcore::threads {

using ThreadID = std::uint32_t;

/// The system's identifier of the calling thread.
QELCORE_API ThreadID GetCurrentThreadID();

/// Runs functions from a thread's message loop.
class QELCORE_API AsyncEventLoopAdaptor {
public:
    virtual ~AsyncEventLoopAdaptor();

    /// Queues a call, from any thread. Calls run first in, first out, also inside modal and menu loops, and never from
    /// within this function. What they raise goes to the error manager.
    virtual void CallAsynchronously(boost::function<void()> function) = 0;
};

using AsyncEventLoopAdaptorPtr = boost::shared_ptr<AsyncEventLoopAdaptor>;

/// Makes the calling thread the main thread, until another registers, and answers the main thread's executor.
QELCORE_API AsyncEventLoopAdaptorPtr RegisterCurrentThreadAsMainThread();

/// False on every thread until one has registered.
QELCORE_API bool CurrentThreadIsMainThread();

/// Queues a call on the main thread's executor. Calls made before a thread has registered wait for it.
QELCORE_API void AsyncCallFromMainThread(boost::function<void()> function);

/// The calls queued on the main thread's executor that have yet to begin, also those that wait for its pace; from any
/// thread. A thread that waits for the main thread to run out of work counts them with its messages.
QELCORE_API std::size_t CountQueuedMainThreadCalls();

/// A call that is in an executor's queue at most once. It must be owned by a boost::shared_ptr; if it dies while
/// queued, nothing runs.
class QELCORE_API QueueOnlyOnce : public boost::enable_shared_from_this<QueueOnlyOnce> {
public:
    /// Runs `function` through `executor`, from the executor's thread, each time it is queued.
    QueueOnlyOnce(boost::function<void()> function, AsyncEventLoopAdaptorPtr executor);

    /// From any thread. A run that has already begun does not count as queued.
    void Queue();

private:
    boost::function<void()> mFunction;
    AsyncEventLoopAdaptorPtr mExecutor;
    std::atomic<bool> mQueued = false;
};

} // namespace qelcore::threads
