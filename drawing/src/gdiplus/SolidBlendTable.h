#pragma once

// See-through solid fills on whole pixels, blended without GDI+ from a table of what GDI+ makes of each level.

#include "GdiOutput.h"
#include "GdiPlusCalls.h"

#include <qelui/drawing/limner/SampledTrust.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qelui::limner {

/// What GDI+ leaves of each level of a channel beneath a solid colour that covers whole pixels of an opaque device,
/// for one colour, compositing mode and quality and format of device. There each channel of a pixel that the fill
/// covers depends on the same channel beneath alone, so a table of 256 levels a channel gives every pixel. On a device
/// of 32 bits a pixel GDI+ writes the fourth byte too, alike; on one of 24 there is none.
struct QELUI_API SolidBlend {
    static constexpr std::size_t kLevels = 256;
    static constexpr std::size_t kMaxChannels = 4;
    using Levels = std::array<std::array<std::uint8_t, kLevels>, kMaxChannels>;

    /// By channel, from the lowest byte of a pixel (blue) up; the bytes beyond those that the device holds are left
    /// as they lay.
    Levels levels{};
    std::size_t channels = kMaxChannels;
    /// Whether the table gives what GDI+ paints on the devices where the fill comes.
    SampledTrust trust;

    /// The pixel that the fill leaves over this one.
    Gdiplus::ARGB Over(Gdiplus::ARGB beneath) const;
    /// The bytes of a pixel that a device of the format holds, 3 or 4; 0 for a format that is none of the true colours.
    static std::size_t ChannelsOf(GdiOutput::DeviceFormat format);
    /// Learns the table from GDI+'s fill over a strip of every level in a bitmap of the format; empty where GDI+ or
    /// GDI fail or the format is none of the true colours.
    static std::optional<Levels> Learn(Gdiplus::ARGB color, Gdiplus::CompositingMode mode,
                                       Gdiplus::CompositingQuality quality, GdiOutput::DeviceFormat format);
};

/// The tables of one thread, learnt as fills need them: from the second fill of a key that the cache of blends must
/// paint anew, as learning costs about what a few such fills by GDI+ do, and a colour that changes with every paint,
/// as one that fades, would be learnt for nothing. A table is only used while its trust holds; a table that was once
/// found to differ is kept, untrusted, so that it is not learnt again.
class QELUI_API SolidBlendTable {
public:
    /// Tables learnt beyond this make the thread forget the others first.
    static constexpr std::size_t kMaxTables = 1024;

    struct Key {
        Gdiplus::ARGB color;
        Gdiplus::CompositingMode mode;
        Gdiplus::CompositingQuality quality;
        GdiOutput::DeviceFormat format;

        bool operator==(const Key&) const = default;
    };

    static SolidBlendTable& OfThisThread();

    /// The trusted table of the key, learnt at its second need; null where it is not learnt yet, cannot be learnt or
    /// is not trusted.
    SolidBlend* Find(const Key& key);
    /// Sets a table, as if it had been learnt so: for a test, to show what a table that is off does. The key's format
    /// must be one of the true colours.
    SolidBlend& Put(const Key& key, const SolidBlend::Levels& levels);
    std::size_t GetTableCount() const { return mTables.size(); }
    void Clear()
    {
        mTables.clear();
        mSighted.clear();
    }

    /// Room for the pixels that a fill leaves, area by area.
    std::vector<Gdiplus::ARGB>& GetScratch() { return mScratch; }

private:
    struct HashOf {
        std::size_t operator()(const Key& key) const;
    };
    /// Null for a key whose table cannot be learnt.
    std::unordered_map<Key, std::unique_ptr<SolidBlend>, HashOf> mTables;
    std::unordered_set<Key, HashOf> mSighted; ///< The keys needed once.
    std::vector<Gdiplus::ARGB> mScratch;
};

/// A fill of one colour over device pixels, offered to the cache of blends to make without GDI+ where the cache must
/// paint it anew. Some of them are still painted by GDI+ and compared, as its trust asks; the first that differs
/// leaves the colour to GDI+ for good.
class QELUI_API SolidFillStandIn {
public:
    /// A stand-in for a fill of `color` over the device pixels `fill` on the device of `output`, drawn through
    /// `graphics` under its modes; empty where the device may hold alpha or no table could serve it.
    static std::optional<SolidFillStandIn> Make(Gdiplus::GpGraphics* graphics, const GdiOutput& output,
                                                Gdiplus::ARGB color, const Rect32& fill);

    /// Whether a trusted table makes the fill, which is then to be painted anew; it is looked for, or learnt, only
    /// then, as most fills are copied by the cache. The calls below need it.
    bool Serves();

    /// Whether the fill is to be painted by GDI+ this time, and compared with what the table gives.
    bool ShouldCheck() { return mBlend->trust.ShouldCheck(); }
    /// That the pixels of the last Blend were given without a check.
    void AnsweredUnchecked() { mBlend->trust.AnsweredUnchecked(); }

    /// The pixels that the fill leaves over the device pixels of `area`, read `stride` to a row into `beneath`, and
    /// changes only within `clip`: `area.width` to a row, in memory that lasts until the next Blend of the thread.
    const Gdiplus::ARGB* Blend(const Gdiplus::ARGB* beneath, long stride, const Rect32& area, const PixelRects& clip);
    /// Compares the pixels that GDI+ left, read `stride` to a row, with those of the last Blend of that area, and
    /// tells the trust. True where they differ after fills were given unchecked, which may have been wrong too.
    bool Compare(const Gdiplus::ARGB* painted, long stride, const Rect32& area);

private:
    SolidFillStandIn(const SolidBlendTable::Key& key, const Rect32& fill) : mKey(key), mFill(fill) {}

    SolidBlendTable::Key mKey;
    Rect32 mFill;
    SolidBlend* mBlend = nullptr;
};

} // namespace qelui::limner
