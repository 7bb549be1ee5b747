#pragma once

#include "GdiOutput.h"
#include "GdiPlusCalls.h"

#include <qelui/platform/win32/Handles.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace qelui::limner {

/// What a blended paint does, the first thing that its key tells.
enum class BlendKind : int { Rect, Fill, Stroke, Shade, Text };

/// All that the pixels of a paint depend on besides the pixels below it, written down as bytes: what is painted, with
/// which brush, pen or font, at which device position, through which clip, under which modes of the graphics.
class BlendKey {
public:
    /// Room for the keys of most paints, which are written a value at a time.
    static constexpr std::size_t kUsualBytes = 256;

    BlendKey() { mBytes.reserve(kUsualBytes); }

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
    std::string mBytes;
};

/// A set of hashes in one table, with room for a number of them fixed when it is made: a table of nodes would allocate
/// one for every hash, and a cache notes one for every paint, most of which never come again.
class QELUI_API HashSet {
public:
    explicit HashSet(std::size_t capacity);

    /// False where the set held the hash already.
    bool Insert(std::size_t hash);
    void Erase(std::size_t hash);
    void Clear();
    std::size_t GetSize() const { return mSize; }

private:
    /// Hashes are kept as they are but for 0, which marks a free slot.
    static std::size_t Stored(std::size_t hash) { return hash == 0 ? 1 : hash; }
    std::size_t HomeOf(std::size_t stored) const { return stored & (mSlots.size() - 1); }

    std::size_t mCapacity;
    std::vector<std::size_t> mSlots; ///< A power of two, half as many again as the capacity; made when first needed.
    std::size_t mSize = 0;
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
/// of long keys, are rarely painted twice alike and are left to GDI+. A paint is kept from its second sighting on: on
/// its first only its key's hash is noted, so that paints that never come again (new texts, places and sizes) cost no
/// reading of pixels. The least recently used paints go when the cache holds more than a few thousand, or more than
/// four million pixels, enough for a large window of labels that all differ; pixels that several paints keep alike
/// are kept once.
class QELUI_API BlendCache {
public:
    static constexpr long kMaxSide = 256;
    static constexpr std::uint64_t kMaxPixelsOfOne = 1 << 14;
    static constexpr std::size_t kMaxEntries = 8192;
    static constexpr std::uint64_t kMaxPixels = 1 << 22;
    /// Longer keys, of intricate paths or long texts, would take more memory than the pixels that they stand for.
    static constexpr std::size_t kMaxKeyBytes = 2048;

    BlendCache();
    ~BlendCache();
    BlendCache(const BlendCache&) = delete;
    BlendCache& operator=(const BlendCache&) = delete;

    /// Whether the cache keeps paints of that area.
    static bool Holds(const Rect32& area);

    /// Paints on the device of `gdi` the paint that `paint` makes by GDI+, or copies its pixels from the cache, into
    /// the device pixels of `area` at most; true where it copied. A paint that raises is not kept.
    bool Paint(const GdiOutput& gdi, BlendKey key, const Rect32& area, const std::function<void()>& paint);

    std::size_t GetEntryCount() const { return mEntries.size(); }
    std::uint64_t GetPixelCount() const { return mPixels; }
    /// How many paints were copied.
    std::uint64_t GetCopyCount() const { return mCopies; }

private:
    struct Block;
    using BlockPtr = std::shared_ptr<const Block>;
    struct Entry {
        std::string key;
        std::size_t hash; ///< Of the key.
        BlockPtr before, after;
    };
    /// A key with its hash, counted once.
    struct HashedKey {
        std::string_view bytes;
        std::size_t hash;

        bool operator==(const HashedKey& other) const { return hash == other.hash && bytes == other.bytes; }
    };
    struct HashOf {
        std::size_t operator()(const HashedKey& key) const { return key.hash; }
    };

    /// The pixels of the area, row by row from the top; empty where they cannot be read.
    std::vector<Gdiplus::ARGB> Read(const GdiOutput::ScLentDC& device, const Rect32& area);
    /// The block of these pixels, shared with the entries that keep the same.
    BlockPtr Keep(std::vector<Gdiplus::ARGB>&& pixels);
    void Store(std::string key, std::size_t hash, BlockPtr before, BlockPtr after);

    std::uint64_t mPixels = 0; ///< Of the blocks that entries hold, each once.
    std::uint64_t mCopies = 0;
    std::unordered_multimap<std::size_t, std::weak_ptr<const Block>> mBlocks; ///< By the hash of their pixels.
    std::list<Entry> mEntries;                                                ///< The most recently used first.
    std::unordered_map<HashedKey, std::list<Entry>::iterator, HashOf> mIndex; ///< Into the keys of mEntries.
    HashSet mSeenOnce; ///< The hashes of the keys of paints seen once, and not kept.
    utility::UniqueDC mReadDC;
    utility::UniqueBitmap mReadBitmap;
    std::optional<utility::ScSelectObject> mReadSelection;
    const Gdiplus::ARGB* mReadPixels = nullptr; ///< Of mReadBitmap, kMaxSide to a row.
};

} // namespace qelui::limner
