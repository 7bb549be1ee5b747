#include "BlendCache.h"

#include "MemoryBitmap.h"
#include "SolidBlendTable.h"

#include <qelui/core/utility/OwnHeap.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <limits>
#include <string_view>
#include <utility>

namespace qelui::limner {

namespace {

/// Of the golden ratio, which spreads the bits of each pixel over the whole hash.
constexpr std::size_t kHashMix = 0x9E3779B97F4A7C15;

/// The heap of the pools of all threads, made with the first.
qelcore::utility::OwnHeap& PoolHeap()
{
    static qelcore::utility::OwnHeap heap;
    return heap;
}

/// The memory of the thread's last key let go, which its next key takes.
std::string& SpareKeyBytes()
{
    thread_local std::string spare;
    return spare;
}

} // namespace

BlendKey::BlendKey() : mBytes(std::exchange(SpareKeyBytes(), {}))
{
    mBytes.clear();
    mBytes.reserve(kUsualBytes);
}

BlendKey::~BlendKey()
{
    LeaveForNext(std::move(mBytes));
}

void BlendKey::LeaveForNext(std::string&& bytes) noexcept
{
    // Only memory near the usual size is left, so that an odd long key holds none after it.
    std::string& spare = SpareKeyBytes();
    if (bytes.capacity() >= kUsualBytes && bytes.capacity() <= kMostBytesLeft && spare.capacity() < kUsualBytes)
        spare.swap(bytes);
}

BlendCache::Sightings::Sightings() : mSlots(kSlots, kEmpty) {}

bool BlendCache::Sightings::Note(std::size_t hash)
{
    const std::size_t noted = hash == kEmpty ? kEmpty + 1 : hash;
    for (std::size_t slot = noted & (kSlots - 1);; slot = (slot + 1) & (kSlots - 1)) {
        if (mSlots[slot] == noted)
            return false;
        if (mSlots[slot] == kEmpty)
            break;
    }
    if (mCount >= kMaxSightings)
        DropEveryThird();
    Insert(noted);
    return true;
}

void BlendCache::Sightings::Insert(std::size_t hash)
{
    std::size_t slot = hash & (kSlots - 1);
    while (mSlots[slot] != kEmpty)
        slot = (slot + 1) & (kSlots - 1);
    mSlots[slot] = hash;
    ++mCount;
}

void BlendCache::Sightings::DropEveryThird()
{
    // The table is laid out again without them, which a table of open addressing needs to be found in.
    constexpr std::size_t kStride = 3;
    std::vector<std::size_t> kept;
    kept.reserve(mCount);
    std::size_t index = 0;
    for (const std::size_t hash : mSlots)
        if (hash != kEmpty && index++ % kStride != 0)
            kept.push_back(hash);
    std::ranges::fill(mSlots, kEmpty);
    mCount = 0;
    for (const std::size_t hash : kept)
        Insert(hash);
}

/// Pixels that entries keep; their count is kept in the cache's total while they live.
struct BlendCache::Block {
    Block(Pixels&& kept, std::uint64_t& total) : pixels(std::move(kept)), pixelTotal(total)
    {
        pixelTotal += pixels.size();
    }
    ~Block() { pixelTotal -= pixels.size(); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    const Pixels pixels;
    std::uint64_t& pixelTotal;
};

BlockPool::~BlockPool()
{
    for (const Spare& spare : mSpare)
        std::ranges::for_each(spare.blocks, [](void* memory) { PoolHeap().Free(memory); });
}

std::size_t BlockPool::ClassOf(std::size_t bytes)
{
    // The sizes above a power of two up to the next one are split in equal steps: a size of 1,000 bytes takes a block
    // of 1,024, one of 1,100 a block of 1,280.
    constexpr std::size_t kLeast = 64;
    const std::size_t size = std::max(bytes, kLeast);
    const auto doubling = static_cast<std::size_t>(std::bit_width(size - 1)) - 1;
    const std::size_t step = (std::size_t{1} << doubling) / kClassesPerDoubling;
    return doubling * kClassesPerDoubling + (size - 1 - (std::size_t{1} << doubling)) / step;
}

std::size_t BlockPool::SizeOfClass(std::size_t sizeClass)
{
    const std::size_t doubling = sizeClass / kClassesPerDoubling;
    const std::size_t step = (std::size_t{1} << doubling) / kClassesPerDoubling;
    return (std::size_t{1} << doubling) + (sizeClass % kClassesPerDoubling + 1) * step;
}

void* BlockPool::Allocate(std::size_t bytes)
{
    const std::size_t sizeClass = ClassOf(bytes);
    if (sizeClass < mSpare.size()) {
        Spare& spare = mSpare[sizeClass];
        spare.lastUse = ++mUses;
        if (!spare.blocks.empty()) {
            void* const memory = spare.blocks.back();
            spare.blocks.pop_back();
            mSpareBytes -= SizeOfClass(sizeClass);
            return memory;
        }
    }
    return PoolHeap().Allocate(SizeOfClass(sizeClass));
}

void BlockPool::Free(void* memory, std::size_t bytes) noexcept
{
    if (!memory)
        return;
    const std::size_t sizeClass = ClassOf(bytes);
    const std::size_t size = SizeOfClass(sizeClass);
    try {
        if (size <= kMaxSpareBytes && MakeRoom(size, sizeClass)) {
            if (sizeClass >= mSpare.size())
                mSpare.resize(sizeClass + 1);
            Spare& spare = mSpare[sizeClass];
            spare.blocks.push_back(memory);
            spare.lastUse = ++mUses;
            mSpareBytes += size;
            return;
        }
    } catch (const std::bad_alloc&) {
        // The memory goes back to the heap.
    }
    PoolHeap().Free(memory);
}

bool BlockPool::MakeRoom(std::size_t bytes, std::size_t sizeClass) noexcept
{
    while (mSpareBytes + bytes > kMaxSpareBytes) {
        Spare* oldest = nullptr;
        for (std::size_t other = 0; other < mSpare.size(); ++other)
            if (other != sizeClass && !mSpare[other].blocks.empty() &&
                (!oldest || mSpare[other].lastUse < oldest->lastUse))
                oldest = &mSpare[other];
        if (!oldest)
            return false;
        const std::size_t size = SizeOfClass(static_cast<std::size_t>(oldest - mSpare.data()));
        while (!oldest->blocks.empty() && mSpareBytes + bytes > kMaxSpareBytes) {
            PoolHeap().Free(oldest->blocks.back());
            oldest->blocks.pop_back();
            mSpareBytes -= size;
        }
    }
    return true;
}

BlendCache::BlendCache() = default;

BlendCache::~BlendCache() = default;

std::optional<std::size_t> BlendCache::ShapeFor(const Rect32& area)
{
    if (area.IsEmpty() || std::uint64_t(area.width) * std::uint64_t(area.height) > kMaxPixelsOfOne)
        return std::nullopt;
    const auto fits = std::ranges::find_if(
        kReadShapes, [&](const Shape& shape) { return area.width <= shape.width && area.height <= shape.height; });
    return fits == kReadShapes.end() ? std::nullopt : std::optional(std::size_t(fits - kReadShapes.begin()));
}

bool BlendCache::Holds(const Rect32& area)
{
    return ShapeFor(area).has_value();
}

bool BlendCache::Paint(const GdiOutput& gdi, BlendKey key, const Rect32& area, const std::function<void()>& paint,
                       const Point32& origin, KeepFrom keepFrom, SolidFillStandIn* standIn)
{
    if (!Holds(area) || key.GetBytes().size() > kMaxKeyBytes) {
        paint();
        return false;
    }
    HashedKey fullKey{std::move(key.Add(gdi.GetDeviceFormat()).Add(area.Translated(-origin))).TakeBytes()};
    fullKey.hash = std::hash<std::string_view>{}(fullKey.bytes);
    Entry* const found = mEntries.Find(fullKey);
    // Two keys of one hash at worst keep a paint from its first sighting.
    if (!found && keepFrom == KeepFrom::SecondSighting && mSighted.Note(fullKey.hash)) {
        BlendKey::LeaveForNext(std::move(fullKey.bytes));
        paint();
        return false;
    }

    BlockPtr before;
    std::uint32_t misses = 0;
    std::size_t unkeptHash = 0;
    bool kept = true;
    {
        const GdiOutput::ScLentDC dc = gdi.Lend();
        if (!Read(dc, area)) {
            paint();
            return false;
        }
        if (found && ReadPixelsAre(found->before->pixels, area.width) &&
            gdi.CopyPixels(dc, area, found->after->pixels.data())) {
            found->misses = 0;
            ++mCopies;
            return true;
        }
        const std::size_t beforeHash = HashOfRead(area);
        if (found) {
            misses = found->misses == std::numeric_limits<std::uint32_t>::max() ? found->misses : found->misses + 1;
            unkeptHash = found->unkeptHash;
            // Past a few misses in a row, only pixels met there at the last paint too are worth keeping.
            if (found->misses >= kMissesKeptInARow && beforeHash != found->unkeptHash) {
                found->misses = misses;
                found->unkeptHash = beforeHash;
                kept = false;
            }
        }
        if (kept)
            before = Keep(area, beforeHash);
        if (standIn && !standIn->Serves())
            standIn = nullptr;
        const bool check = standIn && standIn->ShouldCheck();
        if (standIn) {
            const Gdiplus::ARGB* const blended = standIn->Blend(mReadPixels, mReadStride, area, gdi.GetClip());
            if (!check && gdi.CopyPixels(dc, area, blended)) {
                standIn->AnsweredUnchecked();
                mReadPixels = blended;
                mReadStride = area.width;
                if (kept)
                    mEntries.Keep(std::move(fullKey), {std::move(before), Keep(area), misses, unkeptHash},
                                  /*pixels=*/0);
                return false;
            }
        }
        if (!check)
            standIn = nullptr;
    }

    paint();
    if ((kept || standIn) && Read(gdi.Lend(), area)) {
        // Fills that the table gave unchecked may be kept wrong; it is rare enough to let go of all that is kept.
        if (standIn && standIn->Compare(mReadPixels, mReadStride, area))
            mEntries.EraseIf([](const HashedKey&, const Entry&) { return true; });
        if (kept)
            mEntries.Keep(std::move(fullKey), {std::move(before), Keep(area), misses, unkeptHash}, /*pixels=*/0);
    }
    return false;
}

bool BlendCache::Read(const GdiOutput::ScLentDC& device, const Rect32& area)
{
    const std::optional<std::size_t> shape = ShapeFor(area);
    if (!shape)
        return false;
    ReadBitmap& read = mReads[*shape];
    const Shape& sides = kReadShapes[*shape];
    if (!read.dc) {
        std::optional<MemoryBitmap> made = MemoryBitmap::Make(sides.width, sides.height);
        if (!made)
            return false;
        read.dc = std::move(made->dc);
        read.bitmap = std::move(made->bitmap);
        read.selection.emplace(read.dc.get(), read.bitmap.get());
        read.pixels = made->pixels;
    }

    if (!GdiOutput::ReadPixels(device, area, read.dc.get()))
        return false;
    GdiFlush();
    mReadPixels = read.pixels;
    mReadStride = sides.width;
    return true;
}

bool BlendCache::ReadPixelsAre(const Pixels& pixels, long width) const
{
    const auto rowWidth = static_cast<std::size_t>(width);
    for (std::size_t row = 0, at = 0; at < pixels.size(); ++row, at += rowWidth) {
        const Gdiplus::ARGB* const first = mReadPixels + row * mReadStride;
        if (!std::equal(first, first + rowWidth, pixels.begin() + static_cast<std::ptrdiff_t>(at)))
            return false;
    }
    return true;
}

std::size_t BlendCache::HashOfRead(const Rect32& area) const
{
    // A few pixels of each row tell most blocks apart, at a small part of the cost of hashing them all.
    constexpr long kSamplesPerRow = 8;
    const long step = std::max(area.width / kSamplesPerRow, 1L);
    std::size_t hash = std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(area.width) << 32 | area.height);
    for (long row = 0; row < area.height; ++row) {
        const Gdiplus::ARGB* const pixels = mReadPixels + row * mReadStride;
        for (long column = row % step; column < area.width; column += step)
            hash = (hash ^ pixels[column]) * kHashMix;
    }
    return hash;
}

BlendCache::BlockPtr BlendCache::Keep(const Rect32& area, std::size_t hash)
{
    // Blocks of the same hash are compared whole.
    const auto rowWidth = static_cast<std::size_t>(area.width);
    const auto [first, last] = mBlocks.equal_range(hash);
    for (auto candidate = first; candidate != last; ++candidate) {
        if (BlockPtr block = candidate->second.lock();
            block && block->pixels.size() == rowWidth * static_cast<std::size_t>(area.height) &&
            ReadPixelsAre(block->pixels, area.width))
            return block;
    }

    // Blocks that no entry holds any more are swept out once they outnumber the two of each entry by far.
    constexpr std::size_t kSweepAbove = 4;
    constexpr std::size_t kFewBlocks = 64;
    if (mBlocks.size() > kSweepAbove * mEntries.GetPaintCount() + kFewBlocks)
        std::erase_if(mBlocks, [](const auto& block) { return block.second.expired(); });
    const BlockPoolAllocator<Gdiplus::ARGB> allocator(mPool);
    Pixels pixels(allocator);
    pixels.reserve(rowWidth * static_cast<std::size_t>(area.height));
    for (long row = 0; row < area.height; ++row) {
        const Gdiplus::ARGB* const rowStart = mReadPixels + row * mReadStride;
        pixels.insert(pixels.end(), rowStart, rowStart + rowWidth);
    }
    auto block = std::allocate_shared<const Block>(allocator, std::move(pixels), mEntries.SharedPixels());
    mBlocks.emplace(hash, block);
    return block;
}

} // namespace qelui::limner
