#include "TextCaches.h"

#include "TableBounds.h"

#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>

#include <qelui/core/threads/Mutex.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace qelui::limner {

namespace {

struct Registry {
    qelcore::threads::Mutex mutex;
    std::map<DWORD, TextCaches> cachesByThread;
    /// The live leases by the thread on which each was taken; a thread without one holds no entry.
    std::map<DWORD, int> leasesByThread;
    int leaseCount = 0;
    /// Counts the times that caches were let go, so that a thread can tell whether its own still live.
    std::atomic<std::uint64_t> releases = 0;
};

/// A thread's own caches, found without the registry's lock while nothing has been let go since.
struct FoundCaches {
    TextCaches* caches = nullptr;
    std::uint64_t releases = 0;
};
thread_local FoundCaches sFoundCaches;

Registry& GetRegistry()
{
    // Never destroyed: were a supplier still alive at unload, that would call GDI+ after its shutdown.
    static Registry& sRegistry = *std::make_unique<Registry>().release();
    return sRegistry;
}

} // namespace

FontInterface* RecentFont::Find(std::uint64_t supplier, UTF16StringView family, UTF16StringView style, float size) const
{
    return mFont && mSupplier == supplier && mSize == size && mFamily == family && mStyle == style ? mFont.get()
                                                                                                   : nullptr;
}

void RecentFont::Keep(std::uint64_t supplier, UTF16StringView family, UTF16StringView style, float size,
                      FontInterface* font)
{
    mSupplier = supplier;
    mFamily = family;
    mStyle = style;
    mSize = size;
    mFont = font;
}

std::shared_ptr<const SharedFont> FontCache::Acquire(UTF16StringView family, UTF16StringView style, float size)
{
    if (!std::isfinite(size))
        return nullptr;

    if (const auto found = mFonts.find(FontRequest{family, style, size}); found != mFonts.end())
        return found->second;

    FontKey key{UTF16String(family), UTF16String(style), size};
    auto font = SharedFont::Create(key.mFamily, style, size);
    mFonts.emplace(std::move(key), font);
    return font;
}

namespace {

constexpr std::size_t kLeastIndex = 64;

} // namespace

std::uint64_t TextWidthCache::Hash(const TextWidthKey& key)
{
    constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t hash = kOffsetBasis;
    const auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * kPrime; };
    mix(key.mFont);
    mix(key.mPrecise ? 1 : 0);
    for (const wchar_t character : key.mText)
        mix(static_cast<std::uint64_t>(character));
    // The low bits choose the slot; fold the high ones into them.
    constexpr int kHalf = 32;
    return hash ^ (hash >> kHalf);
}

bool TextWidthCache::Matches(const Entry& entry, const TextWidthKey& key, std::uint64_t hash) const
{
    return entry.hash == hash && entry.font == key.mFont && entry.precise == key.mPrecise &&
           UTF16StringView(mTexts.data() + entry.textStart, entry.textLength) == key.mText;
}

std::size_t TextWidthCache::FindSlot(const TextWidthKey& key, std::uint64_t hash) const
{
    const std::size_t mask = mIndex.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask)
        if (mIndex[slot] == kNoEntry || Matches(mEntries[mIndex[slot]], key, hash))
            return slot;
}

std::optional<float> TextWidthCache::FindRecent(const TextWidthKey& key) const
{
    if (mRecent >= mEntries.size())
        return std::nullopt;
    const Entry& recent = mEntries[mRecent];
    const bool same = recent.font == key.mFont && recent.precise == key.mPrecise &&
                      UTF16StringView(mTexts.data() + recent.textStart, recent.textLength) == key.mText;
    return same ? std::optional(recent.width) : std::nullopt;
}

std::optional<float> TextWidthCache::Find(const TextWidthKey& key) const
{
    if (mEntries.empty())
        return std::nullopt;
    if (const std::optional<float> recent = FindRecent(key))
        return recent;
    const std::uint32_t found = mIndex[FindSlot(key, Hash(key))];
    if (found == kNoEntry)
        return std::nullopt;
    mRecent = found;
    return mEntries[found].width;
}

void TextWidthCache::Store(const TextWidthKey& key, float width)
{
    const std::uint64_t hash = Hash(key);
    if (!mIndex.empty())
        if (const std::uint32_t found = mIndex[FindSlot(key, hash)]; found != kNoEntry) {
            mEntries[found].width = width;
            mRecent = found;
            return;
        }
    if (mEntries.size() > kPruneAbove)
        Prune();
    if (2 * (mEntries.size() + 1) > mIndex.size())
        RebuildIndex(std::max(kLeastIndex, 2 * mIndex.size()));

    mEntries.push_back({key.mFont, hash, mTexts.size(), key.mText.size(), width, key.mPrecise});
    mTexts.insert(mTexts.end(), key.mText.begin(), key.mText.end());
    mRecent = static_cast<std::uint32_t>(mEntries.size() - 1);
    mIndex[FindSlot(key, hash)] = mRecent;
}

void TextWidthCache::ForgetPrecise(std::uint64_t font)
{
    KeepOnly([font](const Entry& entry, std::size_t) { return entry.font != font || !entry.precise; });
}

void TextWidthCache::Prune()
{
    constexpr std::size_t kStride = 3;
    KeepOnly([](const Entry&, std::size_t position) { return position % kStride != 0; });
}

template <class Keep>
void TextWidthCache::KeepOnly(Keep keep)
{
    // The entries and texts that stay move down over those that go, in place: labels that scroll by fill the cache and
    // prune it again and again, and buffers made anew would each time be grown again from nothing.
    std::size_t kept = 0;
    std::size_t textsEnd = 0;
    for (std::size_t position = 0; position < mEntries.size(); ++position) {
        Entry entry = mEntries[position];
        if (!keep(entry, position))
            continue;
        const auto text = mTexts.begin() + static_cast<std::ptrdiff_t>(entry.textStart);
        if (entry.textStart != textsEnd)
            std::copy(text, text + static_cast<std::ptrdiff_t>(entry.textLength),
                      mTexts.begin() + static_cast<std::ptrdiff_t>(textsEnd));
        entry.textStart = textsEnd;
        textsEnd += entry.textLength;
        mEntries[kept++] = entry;
    }
    mEntries.resize(kept);
    mTexts.resize(textsEnd);
    mRecent = kNoEntry;
    RebuildIndex(mIndex.size());
}

void TextWidthCache::RebuildIndex(std::size_t slots)
{
    mIndex.assign(slots, kNoEntry);
    const std::size_t mask = slots - 1;
    for (std::size_t position = 0; position < mEntries.size(); ++position) {
        std::size_t slot = mEntries[position].hash & mask;
        while (mIndex[slot] != kNoEntry)
            slot = (slot + 1) & mask;
        mIndex[slot] = static_cast<std::uint32_t>(position);
    }
}

LetterWidthTable& LetterTables::Of(std::uint64_t font, TextDisplayPolicy textDisplay)
{
    if (mTables.size() >= kMaxFonts && !mTables.contains({font, textDisplay})) {
        // A table that answered widths alone goes with them, as the trust that would have caught a wrong one goes.
        std::vector<std::uint64_t> misleading;
        DropEveryThird(mTables, [&](const auto& dropped) {
            if (dropped.second.HasUncheckedAnswers())
                misleading.push_back(dropped.first.first);
        });
        for (const std::uint64_t dropped : misleading)
            mForgetFont(dropped);
    }
    return mTables.try_emplace({font, textDisplay}, [this, font] { mForgetFont(font); }).first->second;
}

void LetterTables::Forget(std::uint64_t font, TextDisplayPolicy textDisplay)
{
    mTables.erase({font, textDisplay});
}

TextCaches::TextCaches() = default;

void TextCaches::ForgetFont(std::uint64_t font)
{
    widths.ForgetPrecise(font);
    ink.ForgetLines(font);
    glyphs.ForgetLines(font);
    layers.ForgetLastGlyphs();
}

TextCaches& TextCaches::OfThisThread()
{
    // Drawing asks for the caches several times a paint, and takes no lock for them once it has found them.
    Registry& registry = GetRegistry();
    FoundCaches& found = sFoundCaches;
    if (found.caches && found.releases == registry.releases.load(std::memory_order_acquire))
        return *found.caches;
    const std::scoped_lock lock(registry.mutex);
    found = {&registry.cachesByThread[GetCurrentThreadId()], registry.releases.load(std::memory_order_relaxed)};
    return *found.caches;
}

void TextCaches::EmptyThisThread()
{
    Registry& registry = GetRegistry();
    const std::scoped_lock lock(registry.mutex);
    // Counted before the caches go, so that this thread looks its own up anew when it next asks for them.
    registry.releases.fetch_add(1, std::memory_order_release);
    registry.cachesByThread.erase(GetCurrentThreadId());
}

ScBackEndCachesOff::ScBackEndCachesOff() : mWereOn(std::exchange(TextCaches::OfThisThread().enabled, false)) {}

ScBackEndCachesOff::~ScBackEndCachesOff()
{
    TextCaches::OfThisThread().enabled = mWereOn;
}

TextCachesLease::TextCachesLease() : mThread(GetCurrentThreadId())
{
    static std::atomic<std::uint64_t> sLastSerial{0};
    mSerial = sLastSerial.fetch_add(1, std::memory_order_relaxed) + 1;
    Registry& registry = GetRegistry();
    const std::scoped_lock lock(registry.mutex);
    ++registry.leaseCount;
    ++registry.leasesByThread[mThread];
}

TextCachesLease::~TextCachesLease()
{
    Registry& registry = GetRegistry();
    const std::scoped_lock lock(registry.mutex);
    if (const auto taken = registry.leasesByThread.find(mThread); --taken->second == 0)
        registry.leasesByThread.erase(taken);
    const bool last = --registry.leaseCount == 0;
    // Only the calling thread's caches may go while other threads draw, as a thread uses its own without the lock.
    const DWORD thread = GetCurrentThreadId();
    if (!last && registry.leasesByThread.contains(thread))
        return;
    // Counted before the caches go, so that every thread looks its own up anew when it next asks for them.
    registry.releases.fetch_add(1, std::memory_order_release);
    if (last)
        registry.cachesByThread.clear();
    else
        registry.cachesByThread.erase(thread);
}

} // namespace qelui::limner
