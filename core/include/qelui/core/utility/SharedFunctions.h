#pragma once

#include <qelui/core/utility/SmallBlockAllocator.h>

#include <boost/function.hpp>
#include <boost/smart_ptr/make_shared_object.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace qelcore::utility {

/// A callback that its maker and its callers share. The maker withdraws it from them all by emptying it: `f->clear()`.
template <class Signature = void()>
using SharedFunction = boost::shared_ptr<boost::function<Signature>>;

/// Makes a shared callback from any callable, kept in the small-block pools.
template <class Signature = void(), class Callable>
SharedFunction<Signature> MakeSharedFunction(Callable&& callable)
{
    // Programs hold thousands of these, made one at a time: the pools make them faster than the heap does.
    using Allocator = SmallBlockAllocator::StdAllocator<boost::function<Signature>>;
    return boost::allocate_shared<boost::function<Signature>>(Allocator(), std::forward<Callable>(callable));
}

/// Whether the callback is there and has not been withdrawn.
template <class Signature>
bool IsCallable(const SharedFunction<Signature>& function)
{
    return function && !function->empty();
}

namespace detail {

/// The entries of a SharedFunctions: a chain of blocks from the small-block pools. A long list so grows without
/// moving what it holds, and without the large blocks that a vector takes afresh from the system at each doubling.
/// No block of the chain is ever empty.
template <class T>
class PooledChain {
    struct Segment {
        static constexpr std::size_t kCapacity =
            (SmallBlockAllocator::kLargestPooledBlock - sizeof(Segment*) - sizeof(std::size_t)) / sizeof(T);

        Segment* next = nullptr;
        std::size_t count = 0;
        alignas(T) unsigned char storage[kCapacity * sizeof(T)];

        T* Entries() noexcept { return std::launder(reinterpret_cast<T*>(storage)); }
    };
    static_assert(sizeof(Segment) <= SmallBlockAllocator::kLargestPooledBlock);

public:
    class ConstIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        ConstIterator() = default;
        const T& operator*() const noexcept { return mSegment->Entries()[mIndex]; }
        const T* operator->() const noexcept { return &**this; }
        ConstIterator& operator++() noexcept
        {
            if (++mIndex == mSegment->count) {
                mSegment = mSegment->next;
                mIndex = 0;
            }
            return *this;
        }
        ConstIterator operator++(int) noexcept
        {
            ConstIterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const ConstIterator&) const = default;

    private:
        friend class PooledChain;
        ConstIterator(Segment* segment, std::size_t index) noexcept : mSegment(segment), mIndex(index) {}

        Segment* mSegment = nullptr;
        std::size_t mIndex = 0;
    };

    PooledChain() = default;
    PooledChain(const PooledChain& other)
    {
        for (const T& entry : other)
            PushBack(entry);
    }
    PooledChain(PooledChain&& other) noexcept
        : mHead(std::exchange(other.mHead, nullptr)),
          mTail(std::exchange(other.mTail, nullptr)),
          mSize(std::exchange(other.mSize, 0))
    {}
    PooledChain& operator=(const PooledChain& other)
    {
        if (this != &other)
            PooledChain(other).Swap(*this);
        return *this;
    }
    PooledChain& operator=(PooledChain&& other) noexcept
    {
        PooledChain(std::move(other)).Swap(*this);
        return *this;
    }
    ~PooledChain() { Truncate(nullptr, 0); }

    void Swap(PooledChain& other) noexcept
    {
        std::swap(mHead, other.mHead);
        std::swap(mTail, other.mTail);
        std::swap(mSize, other.mSize);
    }

    ConstIterator begin() const noexcept { return {mHead, 0}; }
    ConstIterator end() const noexcept { return {}; }
    std::size_t size() const noexcept { return mSize; }
    bool empty() const noexcept { return mSize == 0; }

    void PushBack(T entry)
    {
        if (!mTail || mTail->count == Segment::kCapacity) {
            auto* segment = new (SmallBlockAllocator::StdAllocator<Segment>().allocate(1)) Segment;
            (mTail ? mTail->next : mHead) = segment;
            mTail = segment;
        }
        new (mTail->Entries() + mTail->count) T(std::move(entry));
        ++mTail->count;
        ++mSize;
    }

    /// Takes off the entries that `remove` answers true for, keeping the order of the others.
    template <class Predicate>
    void EraseIf(Predicate&& remove)
    {
        Segment* kept = mHead; // where the next entry kept goes
        std::size_t keptIndex = 0;
        for (Segment* segment = mHead; segment; segment = segment->next) {
            for (std::size_t i = 0; i < segment->count; ++i) {
                T& entry = segment->Entries()[i];
                if (remove(std::as_const(entry)))
                    continue;
                if (keptIndex == Segment::kCapacity) {
                    kept = kept->next;
                    keptIndex = 0;
                }
                if (&kept->Entries()[keptIndex] != &entry)
                    kept->Entries()[keptIndex] = std::move(entry);
                ++keptIndex;
            }
        }
        Truncate(kept, keptIndex);
    }

private:
    /// Destroys every entry after the first `count` of `last`, with the blocks after it; all of them when `last` is
    /// null.
    void Truncate(Segment* last, std::size_t count) noexcept
    {
        Segment* doomed = last ? last->next : mHead;
        if (last) {
            if (count == 0 && last == mHead) {
                doomed = mHead;
                last = nullptr;
            } else {
                std::destroy(last->Entries() + count, last->Entries() + last->count);
                mSize -= last->count - count;
                last->count = count;
                last->next = nullptr;
            }
        }
        while (doomed) {
            Segment* next = doomed->next;
            std::destroy(doomed->Entries(), doomed->Entries() + doomed->count);
            mSize -= doomed->count;
            doomed->~Segment();
            SmallBlockAllocator::StdAllocator<Segment>().deallocate(doomed, 1);
            doomed = next;
        }
        mTail = last;
        if (!last)
            mHead = nullptr;
    }

    Segment* mHead = nullptr;
    Segment* mTail = nullptr;
    std::size_t mSize = 0;
};

} // namespace detail

/// An ordered list of shared callbacks.
///
/// A callback may do anything: add to the list, empty any entry, or destroy the list. Each call goes through a copy of
/// the function, whose captures so outlive its being emptied; a `mutable` lambda therefore keeps no state.
template <class Signature = void()>
class SharedFunctions {
public:
    using Function = boost::function<Signature>;
    using FunctionPtr = SharedFunction<Signature>;

    SharedFunctions() = default;

    /// With `clearOnDestroy` the destructor does what Clear does.
    explicit SharedFunctions(bool clearOnDestroy) : mClearOnDestroy(clearOnDestroy) {}

    /// A copy shares the callbacks, but leaves emptying them to the original.
    SharedFunctions(const SharedFunctions& other) : mFunctions(other.mFunctions) {}
    SharedFunctions& operator=(const SharedFunctions& other)
    {
        mFunctions = other.mFunctions;
        return *this;
    }

    ~SharedFunctions()
    {
        if (mClearOnDestroy)
            Clear();
    }

    /// Whether the destructor empties every callback, as Clear does.
    void SetClearOnDestroy(bool clearOnDestroy) { mClearOnDestroy = clearOnDestroy; }

    /// Appends a callback; null is ignored. One added during a walk runs from the next walk on.
    void Add(FunctionPtr function)
    {
        if (!function)
            return;
        // Sweeping only when the list has doubled keeps adding linear and the list bounded.
        if (mFunctions.size() >= mSweepSize) {
            RemoveEmpty();
            mSweepSize = std::max(kMinSweepSize, 2 * mFunctions.size());
        }
        mFunctions.PushBack(std::move(function));
    }

    /// Appends a lambda or the like, and answers the shared callback made of it.
    template <class Callable>
        requires(!std::is_convertible_v<Callable, FunctionPtr>)
    FunctionPtr Add(Callable&& callable)
    {
        FunctionPtr function = MakeSharedFunction<Signature>(std::forward<Callable>(callable));
        Add(function);
        return function;
    }

    /// Takes a callback off the list without emptying it.
    void Remove(FunctionPtr function)
    {
        mFunctions.EraseIf([&](const FunctionPtr& entry) { return entry == function; });
    }

    /// Takes the emptied callbacks off the list.
    void RemoveEmpty()
    {
        mFunctions.EraseIf([](const FunctionPtr& entry) { return entry->empty(); });
    }

    /// Takes every callback off the list without emptying any.
    void RemoveAll() { std::exchange(mFunctions, {}); }

    /// Empties every callback, for its other holders too, and takes it off the list.
    void Clear()
    {
        for (const FunctionPtr& function : std::exchange(mFunctions, {}))
            Function().swap(*function);
    }

    /// Whether there is nothing to call.
    bool IsEmpty() const { return std::none_of(mFunctions.begin(), mFunctions.end(), IsCallable<Signature>); }

    /// Counts emptied entries too, until an Add drops them.
    std::size_t GetEntryCount() const { return mFunctions.size(); }

    /// Calls each callback that is not empty when its turn comes.
    template <class... Args>
    void CallEach(Args&&... args) const
    {
        VisitUntil([&](const Function& function) {
            function(args...);
            return false;
        });
    }

    /// Like CallEach, but stops at the first callback that answers true, and answers whether one did.
    template <class... Args>
    bool CallUntilTrue(Args&&... args) const
    {
        return VisitUntil([&](const Function& function) -> bool { return function(args...); });
    }

    /// The walk under CallEach: hands each callback to `visit` until that answers true, and answers whether it did.
    template <class Visitor>
    bool VisitUntil(Visitor&& visit) const
    {
        if (mFunctions.empty())
            return false;
        // Pooled, as most lists are short and walked often.
        std::vector<FunctionPtr, SmallBlockAllocator::StdAllocator<FunctionPtr>> snapshot;
        snapshot.assign(mFunctions.begin(), mFunctions.end());
        for (const FunctionPtr& entry : snapshot) {
            if (const Function function = *entry; function && visit(function))
                return true;
        }
        return false;
    }

private:
    static constexpr std::size_t kMinSweepSize = 8;

    detail::PooledChain<FunctionPtr> mFunctions;
    std::size_t mSweepSize = kMinSweepSize;
    bool mClearOnDestroy = false;
};

/// The callbacks, of any signatures, through which an owner has bound itself into other objects. They are emptied
/// when the list dies, so that nobody calls a dead owner.
///
///     theme.InstallThemeChangedFunction(mHeldFunctions.Hold([this] { ThemeChanged(); }));
class HeldFunctions {
public:
    HeldFunctions() = default;
    ~HeldFunctions() { Clear(); }
    HeldFunctions(const HeldFunctions&) = delete;
    HeldFunctions& operator=(const HeldFunctions&) = delete;

    /// Makes a shared callback from `callable`, keeps it, and answers it for the caller to install; it is emptied when
    /// this list dies or is cleared.
    template <class Signature = void(), class Callable>
    SharedFunction<Signature> Hold(Callable&& callable)
    {
        SharedFunction<Signature> function = MakeSharedFunction<Signature>(std::forward<Callable>(callable));
        // A callback that only this list still holds has left every object it was installed on: nobody can call it
        // any more. Dropping those once the list has doubled keeps an owner that binds and unbinds for ever bounded.
        if (mEntries.size() >= mSweepSize) {
            std::erase_if(mEntries, [](const Entry& entry) { return entry.function.use_count() == 1; });
            mSweepSize = std::max(kMinSweepSize, 2 * mEntries.size());
        }
        mEntries.push_back({function, [](void* held) {
                                boost::function<Signature>().swap(*static_cast<boost::function<Signature>*>(held));
                            }});
        return function;
    }

    /// The callbacks kept, also ones that nobody else holds any more, until a later Hold drops them.
    std::size_t GetEntryCount() const { return mEntries.size(); }

    /// Empties and forgets them all.
    void Clear()
    {
        for (const Entry& entry : std::exchange(mEntries, {}))
            entry.makeEmpty(entry.function.get());
    }

private:
    struct Entry {
        boost::shared_ptr<void> function;
        void (*makeEmpty)(void* function);
    };
    static constexpr std::size_t kMinSweepSize = 8;

    std::vector<Entry> mEntries;
    std::size_t mSweepSize = kMinSweepSize;
};

} // namespace qelcore::utility
