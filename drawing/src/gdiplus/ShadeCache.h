#pragma once

#include "GdiPlusCalls.h"

#include <qelui/drawing/gdiplus/GdiPlusOwner.h>

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

namespace qelui::limner {

/// What a linear gradient is made of, and so all that its colours depend on.
struct LinearGradientStops {
    Gdiplus::PointF start, end;
    std::vector<Gdiplus::ARGB> colors;
    std::vector<float> positions;
};

/// Raises DrawingError::Unspecified unless the positions run from 0 to 1 with a colour each.
QELUI_API OwnedLineGradient CreateLinearGradient(const LinearGradientStops& stops);

/// The linear gradient fills that one thread has made lately, each rendered once into a bitmap of its own and then
/// drawn as that image, which GDI+ copies far more cheaply than it fills a path with a gradient.
///
/// A fill is only taken from the cache where the image gives the very pixels of the fill: opaque colours, each pixel
/// covered wholly or not at all, a transform that moves and does nothing else, and drawing over what is there. The key
/// is everything else that the pixels depend on: the path and the gradient relative to the fill's first whole pixel,
/// and the graphics' modes. A fill is rendered on its second sighting, so that fills seen once cost no image, and the
/// least recently used entries go when the cache has more than a few hundred or its images hold more than a million
/// pixels.
class QELUI_API ShadeCache {
public:
    static constexpr std::size_t kMaxEntries = 256;
    static constexpr std::uint64_t kMaxPixels = 1 << 20;
    /// Larger fills are rarely painted twice alike, and would crowd the others out.
    static constexpr std::uint64_t kMaxPixelsOfOne = 1 << 16;

    /// Fills the path on the graphics from the cache, and false where the cache cannot give the fill's pixels: then the
    /// caller fills it. `scratch` is a matrix that the call may use.
    bool Fill(Gdiplus::GpGraphics* graphics, const LinearGradientStops& stops, Gdiplus::GpPath* path,
              Gdiplus::GpMatrix* scratch);

    std::size_t GetEntryCount() const { return mEntries.size(); }
    std::uint64_t GetPixelCount() const { return mPixels; }

private:
    struct Key {
        std::vector<float> coordinates; ///< Of the path's points, from the origin of its pixels.
        std::vector<BYTE> types;
        std::vector<Gdiplus::ARGB> colors;
        std::vector<float> positions;
        float start[2] = {};
        float end[2] = {};
        int fillMode = 0;
        int smoothing = 0;
        int pixelOffset = 0;

        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        /// The image's pixels, in memory of the cache's own: GDI+ may back memory of its own with a GDI bitmap, of
        /// which a process has few.
        std::vector<Gdiplus::ARGB> pixels;
        OwnedBitmap image; ///< Null for a fill seen once, one that paints no pixel, and one painted directly.
        bool rendered = false;
        bool direct = false; ///< The image would not give the fill's pixels.
        INT x = 0, y = 0;    ///< Where the image lies from the origin of the fill's pixels.
        UINT width = 0, height = 0;
        std::uint64_t lastUse = 0;
    };

    static Entry Render(const Key& key, INT width, INT height);
    /// Drops the least recently used entries until the cache has room for so many more.
    void MakeRoom(std::size_t entries, std::uint64_t pixels);

    std::map<Key, Entry> mEntries;
    std::uint64_t mPixels = 0;
    std::uint64_t mUses = 0;
};

} // namespace qelui::limner
