#include "SolidBlendTable.h"

#include "MemoryBitmap.h"

#include <qelui/drawing/gdiplus/GdiPlusOwner.h>

#include <algorithm>

namespace qelui::limner {

namespace {

constexpr unsigned kBitsPerChannel = 8;
constexpr Gdiplus::ARGB kChannelMask = 0xFF;
constexpr GdiOutput::DeviceFormat kBitsPerPixelMask = 0xFFFF;
constexpr WORD kTrueColourBits = 24;
constexpr WORD kTrueColourWithPaddingBits = 32;
/// Each level in every byte of a pixel.
constexpr Gdiplus::ARGB kLevelInEveryByte = 0x01010101;
constexpr std::size_t kHashMix = 0x9E3779B97F4A7C15;

} // namespace

Gdiplus::ARGB SolidBlend::Over(Gdiplus::ARGB beneath) const
{
    Gdiplus::ARGB over = 0;
    for (unsigned channel = 0; channel < kMaxChannels; ++channel) {
        const unsigned shift = channel * kBitsPerChannel;
        const Gdiplus::ARGB level = beneath >> shift & kChannelMask;
        // With 3 channels, 0xFF204060 has 0x60, 0x40 and 0x20 looked up in tables 0, 1 and 2,
        // while the top 0xFF passes through unchanged.
        over |= (channel < channels ? Gdiplus::ARGB{levels[channel][level]} : level) << shift;
    }
    return over;
}

std::size_t SolidBlend::ChannelsOf(GdiOutput::DeviceFormat format)
{
    // Only the low 16 bits count here: 24 gives 3 and 32 gives 4. The higher bits still keep
    // formats apart as keys.
    switch (format & kBitsPerPixelMask) {
    case kTrueColourBits:
    case kTrueColourWithPaddingBits:
        return (format & kBitsPerPixelMask) / kBitsPerChannel;
    default:
        return 0;
    }
}

std::optional<SolidBlend::Levels> SolidBlend::Learn(Gdiplus::ARGB color, Gdiplus::CompositingMode mode,
                                                    Gdiplus::CompositingQuality quality, GdiOutput::DeviceFormat format)
{
    const std::size_t channels = ChannelsOf(format);
    if (channels == 0)
        return std::nullopt;
    constexpr long kStrip = kLevels;

    // GDI+ blends otherwise on a bitmap of its own than on one that the device keeps, so the strip lies in a bitmap of
    // the very format: one in memory of those bits, or else one compatible with the display.
    const ScDeviceContextTurn turn;
    const utility::UniqueDC dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return std::nullopt;
    BITMAPINFO info = DescribeTopDownPixels(kStrip, 1);
    info.bmiHeader.biBitCount = static_cast<WORD>(channels * kBitsPerChannel);
    void* memory = nullptr;
    utility::UniqueBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &memory, nullptr, 0));
    // Declared after the bitmap so that it goes first: GDI does not delete a bitmap that is still
    // selected into a device context. The reset below comes before the bitmap is replaced for the
    // same reason.
    std::optional<utility::ScSelectObject> selection;
    if (bitmap)
        selection.emplace(dc.get(), bitmap.get());
    if (GdiOutput::GetFormatKeepingColours(dc.get()) != format) {
        selection.reset();
        const HDC screen = GetDC(nullptr);
        // Made from the screen, as a bitmap compatible with a fresh memory context would be
        // monochrome.
        bitmap.reset(screen ? CreateCompatibleBitmap(screen, kStrip, 1) : nullptr);
        if (screen)
            ReleaseDC(nullptr, screen);
        if (bitmap)
            selection.emplace(dc.get(), bitmap.get());
        // The second bitmap need only match in its count of channels; an unknown format counts as
        // 0 and so never matches.
        if (!bitmap || SolidBlend::ChannelsOf(GdiOutput::GetFormatKeepingColours(dc.get()).value_or(0)) != channels)
            return std::nullopt;
    }

    // A strip of one pixel of each level in all its bytes, read back as the cache of blends reads a device.
    std::optional<MemoryBitmap> read = MemoryBitmap::Make(kStrip, 1);
    if (!read)
        return std::nullopt;
    const utility::ScSelectObject readSelection(read->dc.get(), read->bitmap.get());
    // The pixel at x = 128 becomes 0x80808080, so after the fill each of its bytes tells what that
    // channel makes of level 128. One strip thus teaches every channel at once.
    for (std::size_t level = 0; level < kLevels; ++level)
        read->pixels[level] = static_cast<Gdiplus::ARGB>(level) * kLevelInEveryByte;
    const BITMAPINFO readInfo = DescribeTopDownPixels(kStrip, 1);
    SetDIBitsToDevice(dc.get(), 0, 0, kStrip, 1, 0, 0, 0, 1, read->pixels, &readInfo, DIB_RGB_COLORS);
    {
        // The graphics is flushed and gone before GDI reads the strip back through the same
        // context.
        OwnedGraphics graphics;
        if (GdipCreateFromHDC(dc.get(), graphics.Receive()) != Gdiplus::Ok)
            return std::nullopt;
        OwnedSolidFill brush;
        if (GdipSetCompositingMode(graphics.Get(), mode) != Gdiplus::Ok ||
            GdipSetCompositingQuality(graphics.Get(), quality) != Gdiplus::Ok ||
            GdipCreateSolidFill(color, brush.Receive()) != Gdiplus::Ok ||
            GdipFillRectangleI(graphics.Get(), brush.Get(), 0, 0, kStrip, 1) != Gdiplus::Ok ||
            GdipFlush(graphics.Get(), Gdiplus::FlushIntentionSync) != Gdiplus::Ok)
            return std::nullopt;
    }
    if (!BitBlt(read->dc.get(), 0, 0, kStrip, 1, dc.get(), 0, 0, SRCCOPY))
        return std::nullopt;
    // GDI may batch its calls, so the copy must be finished before the pixels are read straight
    // from memory.
    GdiFlush();

    // On 24 bits the fourth table stays zero; Over does not read it, as it stops at `channels`.
    Levels levels{};
    for (std::size_t channel = 0; channel < channels; ++channel) {
        for (std::size_t level = 0; level < kLevels; ++level)
            levels[channel][level] =
                static_cast<std::uint8_t>(read->pixels[level] >> (channel * kBitsPerChannel) & kChannelMask);
    }
    return levels;
}

std::size_t SolidBlendTable::HashOf::operator()(const Key& key) const
{
    std::size_t hash = key.color;
    for (const std::size_t part : {std::size_t(key.mode), std::size_t(key.quality), std::size_t(key.format)})
        hash = (hash ^ part) * kHashMix;
    return hash;
}

SolidBlendTable& SolidBlendTable::OfThisThread()
{
    thread_local SolidBlendTable table;
    return table;
}

SolidBlend* SolidBlendTable::Find(const Key& key)
{
    // A null entry marks a key that could not be learnt, and ends the attempts until the tables
    // are cleared.
    if (const auto found = mTables.find(key); found != mTables.end())
        return found->second && found->second->trust.IsTrusted() ? found->second.get() : nullptr;
    // The first request only notes the key; the second gets past this and learns. Keys stay noted
    // after that, so one whose table was cleared is learnt again at its next request.
    if (mSighted.insert(key).second) {
        // The 1025th key empties the set but for itself, so the others must be seen twice again.
        if (mSighted.size() > kMaxTables)
            mSighted = {key};
        return nullptr;
    }
    // Clearing comes before the new entry is made, which would otherwise be lost. It also ends the
    // life of each table that Find or Put has returned.
    if (mTables.size() >= kMaxTables)
        mTables.clear();
    const std::optional<SolidBlend::Levels> levels = SolidBlend::Learn(key.color, key.mode, key.quality, key.format);
    std::unique_ptr<SolidBlend>& blend = mTables[key];
    if (levels)
        blend = std::make_unique<SolidBlend>(
            SolidBlend{.levels = *levels, .channels = SolidBlend::ChannelsOf(key.format), .trust = {}});
    return blend.get();
}

SolidBlend& SolidBlendTable::Put(const Key& key, const SolidBlend::Levels& levels)
{
    std::unique_ptr<SolidBlend>& blend = mTables[key];
    // Replaces any earlier table of the key along with its trust, so pointers to the old one no
    // longer hold.
    blend = std::make_unique<SolidBlend>(
        SolidBlend{.levels = levels, .channels = SolidBlend::ChannelsOf(key.format), .trust = {}});
    return *blend;
}

std::optional<SolidFillStandIn> SolidFillStandIn::Make(Gdiplus::GpGraphics* graphics, const GdiOutput& output,
                                                       Gdiplus::ARGB color, const Rect32& fill)
{
    // A device that may hold alpha may hold pixels that are not opaque, over which GDI+ blends otherwise.
    if (output.MayHoldAlpha() || fill.IsEmpty())
        return std::nullopt;
    // The mode and quality are placeholders until GDI+ fills them in below. The key is a snapshot:
    // later changes to the graphics do not reach it.
    SolidBlendTable::Key key{.color = color, .mode = {}, .quality = {}, .format = output.GetDeviceFormat()};
    if (SolidBlend::ChannelsOf(key.format) == 0 || GdipGetCompositingMode(graphics, &key.mode) != Gdiplus::Ok ||
        GdipGetCompositingQuality(graphics, &key.quality) != Gdiplus::Ok)
        return std::nullopt;
    return SolidFillStandIn(key, fill);
}

bool SolidFillStandIn::Serves()
{
    mBlend = SolidBlendTable::OfThisThread().Find(mKey);
    return mBlend != nullptr;
}

const Gdiplus::ARGB* SolidFillStandIn::Blend(const Gdiplus::ARGB* beneath, long stride, const Rect32& area,
                                             const PixelRects& clip)
{
    std::vector<Gdiplus::ARGB>& out = SolidBlendTable::OfThisThread().GetScratch();
    const auto width = static_cast<std::size_t>(area.width);
    out.resize(width * static_cast<std::size_t>(area.height));
    // The whole area is copied first, so pixels outside the clip or the fill come out as they
    // were. The stride counts pixels and may exceed the width; the copy is packed.
    for (long row = 0; row < area.height; ++row)
        std::copy_n(beneath + row * stride, width, out.begin() + static_cast<std::ptrdiff_t>(row * area.width));
    // A pixel that lay in two of the rectangles would be blended twice, so they must not overlap.
    for (const Rect32& rect : clip.Get()) {
        const Rect32 covered = rect.Intersection(mFill).Intersection(area);
        for (long y = covered.y; y < covered.Bottom(); ++y) {
            // For an area at (10, 5) of width 100, a covered part that starts at (12, 7) begins at
            // index 2 * 100 + 2 = 202.
            Gdiplus::ARGB* const first = out.data() + (y - area.y) * area.width + (covered.x - area.x);
            std::transform(first, first + covered.width, first,
                           [this](Gdiplus::ARGB pixel) { return mBlend->Over(pixel); });
        }
    }
    return out.data();
}

bool SolidFillStandIn::Compare(const Gdiplus::ARGB* painted, long stride, const Rect32& area)
{
    const std::vector<Gdiplus::ARGB>& blended = SolidBlendTable::OfThisThread().GetScratch();
    // A buffer of another size cannot come from a Blend of this area, and counts as a difference
    // without any pixel being read.
    bool agreed = blended.size() == static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
    for (long row = 0; agreed && row < area.height; ++row) {
        const Gdiplus::ARGB* const first = painted + row * stride;
        agreed = std::equal(first, first + area.width, blended.begin() + row * area.width);
    }
    // The trust hears the outcome before it is asked whether earlier unchecked fills may have been
    // wrong.
    mBlend->trust.Checked(agreed);
    return !agreed && mBlend->trust.MayHaveMisled();
}

} // namespace qelui::limner
