#include "TextCaches.h"

#include "TableBounds.h"

#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>

#include <qelui/core/threads/Mutex.h>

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

std::shared_ptr<const SharedFont> FontCache::Acquire(UTF16StringView family, UTF16StringView style, float size)
{
    if (!std::isfinite(size))
        return nullptr;

    FontKey key{UTF16String(family), UTF16String(style), size};
    if (const auto found = mFonts.find(key); found != mFonts.end())
        return found->second;

    auto font = SharedFont::Create(key.mFamily, style, size);
    mFonts.emplace(std::move(key), font);
    return font;
}

std::optional<float> TextWidthCache::Find(const TextWidthKey& key) const
{
    const auto found = mWidths.find(key);
    return found == mWidths.end() ? std::nullopt : std::optional(found->second);
}

void TextWidthCache::Store(const TextWidthKey& key, float width)
{
    if (mWidths.size() > kPruneAbove)
        Prune();
    mWidths.insert_or_assign({key.mFont, key.mPrecise, UTF16String(key.mText)}, width);
}

void TextWidthCache::ForgetPrecise(std::uint64_t font)
{
    std::erase_if(mWidths, [font](const auto& entry) { return entry.first.font == font && entry.first.precise; });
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

void TextWidthCache::Prune()
{
    DropEveryThird(mWidths);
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
