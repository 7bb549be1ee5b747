#pragma once

#include "GdiOutput.h"
#include "GdiPlusCalls.h"
#include "RecentPixels.h"

#include <qelui/platform/win32/Handles.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace qelui::limner {

class SolidFillStandIn;

/// What a blended paint does, the first thing that its key tells.
enum class BlendKind : int { Rect, Fill, Stroke, Shade, Text, Kept };

/// From which sighting of a paint on the cache keeps its pixels. A paint that the back end makes at about the cost of
/// keeping them, as translucent text that its layers draw, is kept from its second sighting on: one that is painted
/// once, as a label that a list scrolls into view and out again, would be kept for nothing.
enum class KeepFrom : int { FirstSighting, SecondSighting };

/// All that the pixels of a paint depend on besides the pixels below it, written down as bytes: what is painted, with
/// which brush, pen or font, at which device position, through which clip, under which modes of the graphics.
///
/// Most keys are written, looked up and let go within one paint, as those of paints met once: the memory of such a
/// key is left to the thread's next key, rather than taken from the heap and given back at each paint.
class QELUI_API BlendKey {
public:
    /// Room for the keys of most paints, which are written a value at a time.
    static constexpr std::size_t kUsualBytes = 256;

    BlendKey();
    ~BlendKey();
    BlendKey(const BlendKey& other) = default;
    BlendKey(BlendKey&& other) noexcept = default;
    BlendKey& operator=(const BlendKey& other) = default;
    BlendKey& operator=(BlendKey&& other) noexcept = default;

    /// Leaves the memory of bytes taken from a key, and no longer needed, to the thread's next key.
    static void LeaveForNext(std::string&& bytes) noexcept;

    template <class Value>
        requires std::is_arithmetic_v<Value> || std::is_enum_v<Value>
    BlendKey& Add(Value value)
    {
        mBytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }

    template <class Value>
        requires std::is_arithmetic_v<Value>
    BlendKey& Add(std::span<const Value> values)
    {
        Add(values.size());
        mBytes.append(reinterpret_cast<const char*>(values.data()), values.size_bytes());
        return *this;
    }

    BlendKey& Add(const Gdiplus::PointF& point) { return Add(point.X).Add(point.Y); }
    BlendKey& Add(const Rect32& rect) { return Add(rect.x).Add(rect.y).Add(rect.width).Add(rect.height); }
    BlendKey& Add(UTF16StringView text) { return Add(std::span(text.data(), text.size())); }

    const std::string& GetBytes() const { return mBytes; }
    std::string TakeBytes() && { return std::move(mBytes); }

private:
    static constexpr std::size_t kMostBytesLeft = 2 * kUsualBytes;

    std::string mBytes;
};

/// Memory for the blocks of pixels of one thread's cache of blends, in classes of sizes a quarter of a power of two
/// apart. A block that goes leaves its memory for the next of its class, up to a few megabytes in all: the cache lets a
/// paint go for each that it keeps, mostly of the same few sizes, and memory reused so costs no search of a heap and no
/// page that the system must first map. Where that room is taken, the memory kept of the classes least recently asked
/// for goes back first, so that what is kept follows the sizes that the paints have now, not those of paints long
/// gone. The rest comes from a heap of its own, and goes back there with the pool.
class QELUI_API BlockPool {
public:
    /// Memory kept for reuse beyond this goes back to the heap.
    static constexpr std::size_t kMaxSpareBytes = std::size_t{1} << 22;

    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate(std::size_t bytes);
    void Free(void* memory, std::size_t bytes) noexcept;
    std::size_t GetSpareBytes() const { return mSpareBytes; }

private:
    static constexpr std::size_t kClassesPerDoubling = 4;
    /// The class of a size, and the size that its blocks have.
    static std::size_t ClassOf(std::size_t bytes);
    static std::size_t SizeOfClass(std::size_t sizeClass);

    /// The memory kept for the blocks of one class, and when the class was last asked for or given memory.
    struct Spare {
        std::vector<void*> blocks;
        std::uint64_t lastUse = 0;
    };

    /// Gives back to the heap memory kept of other classes than `sizeClass`, the least recently used first, until
    /// `bytes` more fit; false where that memory is not enough.
    bool MakeRoom(std::size_t bytes, std::size_t sizeClass) noexcept;

    std::vector<Spare> mSpare; ///< By class.
    std::size_t mSpareBytes = 0;
    std::uint64_t mUses = 0; ///< Of the pool, counted to tell which class was used last.
};

/// Lets a standard container keep its elements in a BlockPool, which outlives them.
template <class T>
class BlockPoolAllocator {
public:
    using value_type = T;

    explicit BlockPoolAllocator(BlockPool& pool) noexcept : mPool(&pool) {}
    template <class Other>
    BlockPoolAllocator(const BlockPoolAllocator<Other>& other) noexcept : mPool(&other.GetPool())
    {}

    T* allocate(std::size_t count)
    {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(mPool->Allocate(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept { mPool->Free(memory, count * sizeof(T)); }

    BlockPool& GetPool() const noexcept { return *mPool; }

    template <class Other>
    bool operator==(const BlockPoolAllocator<Other>& other) const noexcept
    {
        return mPool == &other.GetPool();
    }

private:
    BlockPool* mPool;
};

/// Writes down what a paint paints and answers its bounds in the coordinates of the transform; empty where it cannot
/// tell.
using BlendDescription = std::function<std::optional<RectF>(BlendKey& key)>;

/// The paints that one thread has lately given GDI+ to blend with the pixels of a device context, each with the device
/// pixels that it was painted over and those that it left. The same paint over the same pixels is then copied by GDI
/// instead of being blended anew, which costs GDI+ far more: text, see-through colours, smoothed edges and outlines.
///
/// A paint is found by its key and its area, a rectangle of device pixels that holds every pixel that it may change,
/// and is only taken from the cache where the pixels of that area are those that it was painted over, all of them. Its
/// key holds its device position, so a paint is copied only to where GDI+ painted it. Areas of many pixels, and paints
/// of long keys, are rarely painted twice alike and are left to GDI+. A paint is kept from its first sighting on, so
/// that what a paint showed, new labels, places and sizes, is copied at the next: reading its pixels costs a few
/// microseconds where GDI+ takes a hundred to paint it, and the pixels are kept in a pool of the cache's own, as the
/// shared heap, churned by thousands of blocks of every size, slows every allocation of the process. The least recently
/// used paints go when the cache holds more than a few thousand, or more than four million pixels, enough for two
/// windows' worth of labels that all differ; pixels that several paints keep alike are kept once. A place where a paint
/// meets other pixels every time stops being kept after a few such misses, until its pixels come again.
class QELUI_API BlendCache {
public:
    /// The sides of the bitmaps into which paints are read: most paints are small, and lines and the bars of controls
    /// are long and thin. A paint is kept where its area fits one of them and holds no more than kMaxPixelsOfOne.
    static constexpr long kMaxSide = 256;
    static constexpr long kThinSide = 32;
    static constexpr long kLongSide = 4096;
    static constexpr std::uint64_t kMaxPixelsOfOne = 1 << 14;
    /// A few thousand paints, of four million pixels in all, each block of pixels counted once however many keep it.
    static constexpr PixelBudget kBudget{.paints = 8192, .pixels = 1 << 22};
    /// Longer keys, of intricate paths or long texts, would take more memory than the pixels that they stand for.
    static constexpr std::size_t kMaxKeyBytes = 2048;
    /// The hashes of keys met once are noted up to as many as the cache keeps paints; then every third is let go.
    static constexpr std::size_t kMaxSightings = kBudget.paints;
    /// A paint found over other pixels than it was kept over is kept anew so many times in a row; past them its place
    /// is taken to change with every paint, as a frame over a scroll bar's moving thumb does, and the pixels that it
    /// meets there are kept only where they come again at the next paint, at the cost of a hash of a few of them.
    static constexpr std::uint32_t kMissesKeptInARow = 3;

    BlendCache();
    ~BlendCache();
    BlendCache(const BlendCache&) = delete;
    BlendCache& operator=(const BlendCache&) = delete;

    /// Whether the cache keeps paints of that area.
    static bool Holds(const Rect32& area);

    /// Paints on the device of `gdi` the paint that `paint` makes by GDI+, or copies its pixels from the cache, into
    /// the device pixels of `area` at most; true where it copied. A paint that raises is not kept. The key tells the
    /// places in it from the device pixel `origin`: a paint whose pixels move with it by whole pixels, keyed from a
    /// pixel that moves along, is found again wherever it comes over the same pixels, as the rows of a list do that
    /// scrolls by other than whole rows. Under KeepFrom::SecondSighting, a paint whose key the cache has not met
    /// lately is painted and only its key's hash noted. A paint that `standIn` offers to make is made by it where it
    /// is not copied and it serves, but when it asks to be checked against GDI+.
    bool Paint(const GdiOutput& gdi, BlendKey key, const Rect32& area, const std::function<void()>& paint,
               const Point32& origin = {}, KeepFrom keepFrom = KeepFrom::FirstSighting,
               SolidFillStandIn* standIn = nullptr);

    std::size_t GetEntryCount() const { return mEntries.GetPaintCount(); }
    std::uint64_t GetPixelCount() const { return mEntries.GetPixelCount(); }
    /// How many paints were copied.
    std::uint64_t GetCopyCount() const { return mCopies; }

private:
    struct Block;
    using BlockPtr = std::shared_ptr<const Block>;
    using Pixels = std::vector<Gdiplus::ARGB, BlockPoolAllocator<Gdiplus::ARGB>>;
    /// A key with its hash, counted once.
    struct HashedKey {
        std::string bytes;
        std::size_t hash = 0;

        bool operator==(const HashedKey& other) const { return hash == other.hash && bytes == other.bytes; }
    };
    struct HashOf {
        std::size_t operator()(const HashedKey& key) const { return key.hash; }
    };
    /// The pixels that a paint was painted over, and those that it left; and, of a place over which the paint keeps
    /// meeting other pixels, how often it did in a row and the sampled hash of the pixels that it met there last.
    struct Entry {
        BlockPtr before, after;
        std::uint32_t misses = 0;
        std::size_t unkeptHash = 0;
    };

    struct Shape {
        long width, height;
    };
    static constexpr std::array<Shape, 3> kReadShapes{
        {{kMaxSide, kMaxSide}, {kThinSide, kLongSide}, {kLongSide, kThinSide}}};
    /// A bitmap of the cache's own of one of those shapes, made when first read into.
    struct ReadBitmap {
        utility::UniqueDC dc;
        utility::UniqueBitmap bitmap;
        std::optional<utility::ScSelectObject> selection;
        const Gdiplus::ARGB* pixels = nullptr;
    };

    /// The first of the shapes that the area fits; empty for none.
    static std::optional<std::size_t> ShapeFor(const Rect32& area);
    /// Reads the pixels of the area into the bitmap of the cache's own that it fits; false where they cannot be read.
    bool Read(const GdiOutput::ScLentDC& device, const Rect32& area);
    /// Whether the pixels last read, of an area of that width, are these.
    bool ReadPixelsAre(const Pixels& pixels, long width) const;
    /// A hash of the pixels last read, of the area, from a few pixels of each row.
    std::size_t HashOfRead(const Rect32& area) const;
    /// The block of the pixels last read, of the area, of that hash, shared with the entries that keep the same.
    BlockPtr Keep(const Rect32& area, std::size_t hash);
    BlockPtr Keep(const Rect32& area) { return Keep(area, HashOfRead(area)); }

    /// The hashes of keys met once, in a table of open addressing that takes no memory as it notes them. Up to
    /// kMaxSightings are noted; then every third, in the table's order, is let go.
    class Sightings {
    public:
        Sightings();
        /// Notes the hash; false where it was noted before.
        bool Note(std::size_t hash);

    private:
        /// Twice as many slots as hashes at most, so that a search meets an empty slot soon.
        static constexpr std::size_t kSlots = std::bit_ceil(2 * kMaxSightings);
        /// A slot that holds no hash; a hash of this value is noted as the one after it.
        static constexpr std::size_t kEmpty = 0;

        void Insert(std::size_t hash);
        void DropEveryThird();

        std::vector<std::size_t> mSlots;
        std::size_t mCount = 0;
    };

    BlockPool mPool; ///< Of the blocks, and so declared before all that holds them.
    std::uint64_t mCopies = 0;
    Sightings mSighted;                                                       ///< Under KeepFrom::SecondSighting.
    std::unordered_multimap<std::size_t, std::weak_ptr<const Block>> mBlocks; ///< By the hash of their pixels.
    /// The blocks' pixels are counted as shared, each once, however many entries hold it.
    RecentPixels<HashedKey, Entry, HashOf> mEntries{kBudget};
    std::array<ReadBitmap, kReadShapes.size()> mReads;
    const Gdiplus::ARGB* mReadPixels = nullptr; ///< Of the bitmap last read into, mReadStride to a row.
    long mReadStride = 0;
};

} // namespace qelui::limner
