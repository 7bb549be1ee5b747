#pragma once

#include <qelui/core/utility/SmallBlockAllocator.h>

#include <boost/function.hpp>
#include <boost/smart_ptr/make_shared_object.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <algorithm>
#include <cstddef>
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
        mFunctions.push_back(std::move(function));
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
    void Remove(FunctionPtr function) { std::erase(mFunctions, function); }

    /// Takes the emptied callbacks off the list.
    void RemoveEmpty()
    {
        std::erase_if(mFunctions, [](const FunctionPtr& entry) { return entry->empty(); });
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
        const std::vector<FunctionPtr> snapshot = mFunctions;
        for (const FunctionPtr& entry : snapshot) {
            if (const Function function = *entry; function && visit(function))
                return true;
        }
        return false;
    }

private:
    static constexpr std::size_t kMinSweepSize = 8;

    std::vector<FunctionPtr> mFunctions;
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
        mEntries.push_back({function, [](void* held) {
                                boost::function<Signature>().swap(*static_cast<boost::function<Signature>*>(held));
                            }});
        return function;
    }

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

    std::vector<Entry> mEntries;
};

} // namespace qelcore::utility
