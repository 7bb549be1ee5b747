#pragma once

// The rule that bounds the back end's stores of pixels: paints kept as images, rectangles or the pixels around them.

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace qelui::limner {

/// What a store of pixels may hold at most: so many paints, and so many pixels among them.
struct PixelBudget {
    std::size_t paints = 0;
    std::uint64_t pixels = 0;
};

/// Paints kept by their keys, the most recently used first, within a PixelBudget: a paint kept while the store holds
/// more than its budget lets the least recently used go until it is within it again, but never the paint just kept.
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

    /// The paint kept under the key, made the most recently used; null where none is.
    Value* Find(const Key& key)
    {
        const auto found = mIndex.find(&key);
        if (found == mIndex.end())
            return nullptr;
        mPaints.splice(mPaints.begin(), mPaints, found->second);
        return &found->second->value;
    }

    /// Keeps the paint under the key in place of one kept there before, as the most recently used, with `pixels`
    /// counted against the budget; then lets the least recently used go while the store is over its budget.
    Value& Keep(Key key, Value value, std::uint64_t pixels)
    {
        if (const auto found = mIndex.find(&key); found != mIndex.end())
            Drop(found->second);
        mPaints.push_front({std::move(key), std::move(value), pixels});
        mIndex.emplace(&mPaints.front().key, mPaints.begin());
        mPixels += pixels;
        while (mPaints.size() > 1 && IsOver())
            Drop(std::prev(mPaints.end()));
        return mPaints.front().value;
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
