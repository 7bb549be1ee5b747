#include "BlendCache.h"

#include <algorithm>
#include <bit>

namespace qelui::limner {

namespace {

constexpr WORD kBitsPerPixel = 32;
/// Twice as many as the cache keeps paints.
constexpr std::size_t kMaxSeenOnce = 2 * BlendCache::kMaxEntries;

std::size_t HashPixels(const std::vector<Gdiplus::ARGB>& pixels)
{
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Gdiplus::ARGB)));
}

} // namespace

/// Pixels that entries keep; their count is kept in the cache's total while they live.
struct BlendCache::Block {
    Block(std::vector<Gdiplus::ARGB>&& kept, std::uint64_t& total) : pixels(std::move(kept)), pixelTotal(total)
    {
        pixelTotal += pixels.size();
    }
    ~Block() { pixelTotal -= pixels.size(); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    const std::vector<Gdiplus::ARGB> pixels;
    std::uint64_t& pixelTotal;
};

HashSet::HashSet(std::size_t capacity) : mCapacity(capacity) {}

bool HashSet::Insert(std::size_t hash)
{
    // A third of the slots at least stay free, so runs of taken slots stay short.
    if (mSlots.empty())
        mSlots.assign(std::bit_ceil(mCapacity + mCapacity / 2 + 1), 0);
    Require(mSize < mCapacity);
    const std::size_t stored = Stored(hash);
    std::size_t slot = HomeOf(stored);
    for (; mSlots[slot] != 0; slot = (slot + 1) & (mSlots.size() - 1)) {
        if (mSlots[slot] == stored)
            return false;
    }
    mSlots[slot] = stored;
    ++mSize;
    return true;
}

void HashSet::Erase(std::size_t hash)
{
    if (mSlots.empty())
        return;
    const std::size_t mask = mSlots.size() - 1;
    const std::size_t stored = Stored(hash);
    std::size_t hole = HomeOf(stored);
    for (; mSlots[hole] != stored; hole = (hole + 1) & mask) {
        if (mSlots[hole] == 0)
            return;
    }
    // Each later hash of the run moves into the hole unless that would put it before its home slot, where a search
    // would not find it.
    for (std::size_t next = (hole + 1) & mask; mSlots[next] != 0; next = (next + 1) & mask) {
        const std::size_t fromHome = (next - HomeOf(mSlots[next])) & mask;
        const std::size_t fromHole = (next - hole) & mask;
        if (fromHome >= fromHole) {
            mSlots[hole] = mSlots[next];
            hole = next;
        }
    }
    mSlots[hole] = 0;
    --mSize;
}

void HashSet::Clear()
{
    std::ranges::fill(mSlots, 0);
    mSize = 0;
}

BlendCache::BlendCache() : mSeenOnce(kMaxSeenOnce + 1)
{
    // Buckets enough from the start: keeping a paint then grows no table.
    mIndex.reserve(kMaxEntries + 1);
}

BlendCache::~BlendCache() = default;

bool BlendCache::Holds(const Rect32& area)
{
    return !area.IsEmpty() && area.width <= kMaxSide && area.height <= kMaxSide &&
           std::uint64_t(area.width) * std::uint64_t(area.height) <= kMaxPixelsOfOne;
}

bool BlendCache::Paint(const GdiOutput& gdi, BlendKey key, const Rect32& area, const std::function<void()>& paint)
{
    if (!Holds(area) || key.GetBytes().size() > kMaxKeyBytes) {
        paint();
        return false;
    }
    std::string fullKey = std::move(key.Add(gdi.GetDeviceFormat()).Add(area)).TakeBytes();
    const std::size_t hash = std::hash<std::string_view>{}(fullKey);
    const auto found = mIndex.find({fullKey, hash});
    if (found == mIndex.end() && mSeenOnce.Insert(hash)) {
        // Forgetting all of them now and then costs little: a paint that comes again is then kept a sighting later.
        if (mSeenOnce.GetSize() > kMaxSeenOnce) {
            mSeenOnce.Clear();
            mSeenOnce.Insert(hash);
        }
        paint();
        return false;
    }

    std::vector<Gdiplus::ARGB> before;
    {
        const GdiOutput::ScLentDC dc = gdi.Lend();
        before = Read(dc, area);
        if (!before.empty() && found != mIndex.end() && found->second->before->pixels == before &&
            gdi.CopyPixels(dc, area, found->second->after->pixels.data())) {
            mEntries.splice(mEntries.begin(), mEntries, found->second);
            ++mCopies;
            return true;
        }
    }

    paint();
    if (before.empty())
        return false;
    std::vector<Gdiplus::ARGB> after = Read(gdi.Lend(), area);
    if (!after.empty()) {
        mSeenOnce.Erase(hash);
        Store(std::move(fullKey), hash, Keep(std::move(before)), Keep(std::move(after)));
    }
    return false;
}

std::vector<Gdiplus::ARGB> BlendCache::Read(const GdiOutput::ScLentDC& device, const Rect32& area)
{
    if (!mReadDC) {
        BITMAPINFO info{};
        info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                          .biWidth = kMaxSide,
                          .biHeight = -kMaxSide,
                          .biPlanes = 1,
                          .biBitCount = kBitsPerPixel,
                          .biCompression = BI_RGB};
        const ScDeviceContextTurn turn;
        utility::UniqueDC memory(CreateCompatibleDC(nullptr));
        void* bits = nullptr;
        utility::UniqueBitmap bitmap(memory ? CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                                            : nullptr);
        if (!bitmap || !bits)
            return {};
        mReadDC = std::move(memory);
        mReadBitmap = std::move(bitmap);
        mReadSelection.emplace(mReadDC.get(), mReadBitmap.get());
        mReadPixels = static_cast<const Gdiplus::ARGB*>(bits);
    }

    if (!GdiOutput::ReadPixels(device, area, mReadDC.get()))
        return {};
    GdiFlush();
    std::vector<Gdiplus::ARGB> pixels;
    pixels.reserve(std::size_t(area.width) * std::size_t(area.height));
    for (long row = 0; row < area.height; ++row) {
        const Gdiplus::ARGB* const first = mReadPixels + row * kMaxSide;
        pixels.insert(pixels.end(), first, first + area.width);
    }
    return pixels;
}

BlendCache::BlockPtr BlendCache::Keep(std::vector<Gdiplus::ARGB>&& pixels)
{
    const std::size_t hash = HashPixels(pixels);
    const auto [first, last] = mBlocks.equal_range(hash);
    for (auto candidate = first; candidate != last; ++candidate) {
        if (BlockPtr block = candidate->second.lock(); block && block->pixels == pixels)
            return block;
    }

    // Blocks that no entry holds any more are swept out once they outnumber the two of each entry by far.
    constexpr std::size_t kSweepAbove = 4;
    constexpr std::size_t kFewBlocks = 64;
    if (mBlocks.size() > kSweepAbove * mEntries.size() + kFewBlocks)
        std::erase_if(mBlocks, [](const auto& block) { return block.second.expired(); });
    auto block = std::make_shared<const Block>(std::move(pixels), mPixels);
    mBlocks.emplace(hash, block);
    return block;
}

void BlendCache::Store(std::string key, std::size_t hash, BlockPtr before, BlockPtr after)
{
    if (const auto found = mIndex.find({key, hash}); found != mIndex.end()) {
        const auto entry = found->second;
        mIndex.erase(found);
        mEntries.erase(entry);
    }
    mEntries.push_front({std::move(key), hash, std::move(before), std::move(after)});
    mIndex.emplace(HashedKey{mEntries.front().key, hash}, mEntries.begin());

    // The newest entry is never the one to go.
    while (mEntries.size() > 1 && (mEntries.size() > kMaxEntries || mPixels > kMaxPixels)) {
        mIndex.erase({mEntries.back().key, mEntries.back().hash});
        mEntries.pop_back();
    }
}

} // namespace qelui::limner
