#pragma once

// The rule that bounds the back end's stores of pixels: paints kept as images, rectangles or the pixels around them,
// and the glyphs of text.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace qelui::limner {

/// What a store of pixels may hold at most: so many paints, and so many pixels among them.
struct PixelBudget {
    std::size_t paints = 0;
    std::uint64_t pixels = 0;
};

/// Paints kept by their keys, the most recently used first, within a PixelBudget: a paint kept, or grown, while the
/// store holds more than its budget lets the least recently used go until it is within it again, but never that paint.
///
/// The pixels that a paint holds are counted as it is kept, and given back as it goes. Pixels that several paints
/// share, and so no one of them owns, are counted by their owner through SharedPixels(), as they come and go.
///
/// `Hash` and `Equal` compare keys; a key keeps its place in memory while it is kept, so that the index refers to it.
template <class Key, class Value, class Hash, class Equal = std::equal_to<Key>>
class RecentPixels {
public:
    explicit RecentPixels(PixelBudget budget) : mBudget(budget)
    {
        // Buckets enough from the start: keeping a paint then grows no table.
        mIndex.reserve(budget.paints + 1);
    }
    RecentPixels(const RecentPixels&) = delete;
    RecentPixels& operator=(const RecentPixels&) = delete;

    /// What a store tells of each paint that it lets go to keep within its budget, just before it goes: nothing.
    struct IgnoreLetGo {
        void operator()(const Key&, const Value&) const {}
    };

    /// The paint kept under the key, made the most recently used; null where none is.
    Value* Find(const Key& key)
    {
        const auto found = mIndex.find(&key);
        if (found == mIndex.end())
            return nullptr;
        mPaints.splice(mPaints.begin(), mPaints, found->second);
        return &found->second->value;
    }

    /// The paint kept under the key, left where it stands among the recently used; null where none is.
    const Value* Peek(const Key& key) const
    {
        const auto found = mIndex.find(&key);
        return found == mIndex.end() ? nullptr : &found->second->value;
    }

    /// Keeps the paint under the key in place of one kept there before, as the most recently used, with `pixels`
    /// counted against the budget; then lets the least recently used go while the store is over its budget, each told
    /// to `letGo(key, value)` just before it goes. `letGo` must not call the store.
    template <class LetGo = IgnoreLetGo>
    Value& Keep(Key key, Value value, std::uint64_t pixels, LetGo&& letGo = {})
    {
        if (const auto found = mIndex.find(&key); found != mIndex.end())
            Drop(found->second);
        mPaints.push_front({std::move(key), std::move(value), pixels});
        mIndex.emplace(&mPaints.front().key, mPaints.begin());
        mPixels += pixels;
        Trim(letGo);
        return mPaints.front().value;
    }

    /// Counts `pixels` more against the budget for the paint kept under the key, as one that holds more than it held
    /// when it was kept, and makes it the most recently used; then lets the least recently used go as Keep does, never
    /// that paint. Null where no paint is kept under the key.
    template <class LetGo = IgnoreLetGo>
    Value* Grow(const Key& key, std::uint64_t pixels, LetGo&& letGo = {})
    {
        Value* const grown = Find(key);
        if (!grown)
            return nullptr;
        mPaints.front().pixels += pixels;
        mPixels += pixels;
        Trim(letGo);
        return grown;
    }

    /// Lets go of every paint for which `doomed(key, value)` holds, wherever it stands among the recently used.
    template <class Predicate>
    void EraseIf(Predicate&& doomed)
    {
        for (auto held = mPaints.begin(); held != mPaints.end();) {
            const auto next = std::next(held);
            if (doomed(std::as_const(held->key), std::as_const(held->value)))
                Drop(held);
            held = next;
        }
    }

    /// The count of pixels that paints share, which their owner raises and lowers as such pixels come and go.
    std::uint64_t& SharedPixels() { return mSharedPixels; }

    std::size_t GetPaintCount() const { return mPaints.size(); }
    /// Those of the paints and those that they share.
    std::uint64_t GetPixelCount() const { return mPixels + mSharedPixels; }
    const PixelBudget& GetBudget() const { return mBudget; }

private:
    struct Held {
        Key key;
        Value value;
        std::uint64_t pixels = 0;
    };
    using Paints = std::list<Held>;
    struct KeyHash {
        std::size_t operator()(const Key* key) const { return Hash{}(*key); }
    };
    struct KeyEqual {
        bool operator()(const Key* a, const Key* b) const { return Equal{}(*a, *b); }
    };

    bool IsOver() const { return mPaints.size() > mBudget.paints || GetPixelCount() > mBudget.pixels; }

    /// Lets the least recently used go while the store is over its budget, but never the most recently used.
    template <class LetGo>
    void Trim(LetGo& letGo)
    {
        while (mPaints.size() > 1 && IsOver()) {
            const auto last = std::prev(mPaints.end());
            letGo(std::as_const(last->key), std::as_const(last->value));
            Drop(last);
        }
    }

    void Drop(typename Paints::iterator held)
    {
        mPixels -= held->pixels;
        mIndex.erase(&held->key);
        mPaints.erase(held);
    }

    PixelBudget mBudget;
    // Before the paints, whose shared pixels count themselves down as they go.
    std::uint64_t mPixels = 0;
    std::uint64_t mSharedPixels = 0;
    Paints mPaints; ///< The most recently used first.
    std::unordered_map<const Key*, typename Paints::iterator, KeyHash, KeyEqual> mIndex; ///< Into the keys of mPaints.
};

} // namespace qelui::limner
