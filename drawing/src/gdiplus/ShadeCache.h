#pragma once

#include "GdiPlusCalls.h"
#include "RecentPixels.h"

#include <qelui/drawing/gdiplus/GdiPlusOwner.h>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace qelui::limner {

class GdiOutput;

/// What a linear gradient is made of, and so all that its colours depend on.
struct LinearGradientStops {
    Gdiplus::PointF start, end;
    std::vector<Gdiplus::ARGB> colors;
    std::vector<float> positions;
};

/// What became of a fill given to the shade cache.
enum class ShadeFilled : int {
    FromCache, ///< The cache painted it.
    /// Seen for the first time, and of a kind that the cache gives once it has seen it again: the caller fills it, and
    /// need keep nothing of that paint for the next one.
    SeenFirst,
    /// The cache cannot give the fill's pixels, or will not keep them: the caller fills it.
    Refused,
};

/// Raises DrawingError::Unspecified unless the positions run from 0 to 1 with a colour each.
QELUI_API OwnedLineGradient CreateLinearGradient(const LinearGradientStops& stops);

/// The fills that one thread has made lately, each rendered once into a bitmap of its own and then painted from that:
/// a linear gradient fill as that image, which GDI+ copies far more cheaply than it fills a path with a gradient; a
/// fill of one opaque colour, which only GDI+'s rasteriser says the pixels of, as the rectangles of those pixels,
/// filled by GDI.
///
/// A paint is only taken from the cache where that gives its very pixels: opaque colours, each pixel covered wholly or
/// not at all, a transform that moves and does nothing else, and drawing over what is there. The key is everything
/// else that the pixels depend on: the path and the gradient relative to the paint's first whole pixel, and the
/// graphics' modes; not the solid colour, which covers the same pixels whatever it is. An image without alpha is copied
/// by GDI where the caller lends a GdiOutput.
///
/// Rendering a paint costs more than painting it, so the cache keeps what comes again and lets the rest stream past: it
/// renders a paint on its second sighting, and notes the first by the hash of its key, in a table of answers bounded
/// as the back end's others are; paints seen once cost no bitmap and take no entry. What it keeps is bounded as the
/// back end's other stores of pixels are (kBudget): the least recently used goes first, and is seen anew.
class QELUI_API ShadeCache {
public:
    /// A few hundred paints, of a million pixels in all.
    static constexpr PixelBudget kBudget{.paints = 256, .pixels = 1 << 20};
    /// Larger paints are rarely painted twice alike, and would crowd the others out.
    static constexpr std::uint64_t kMaxPixelsOfOne = 1 << 16;
    /// Pixels that take more rectangles are filled faster by GDI+.
    static constexpr std::size_t kMaxRectsOfOne = 24;
    /// The paints seen once that the cache notes, at most; beyond, every third note goes.
    static constexpr std::size_t kMaxSeenOnce = 8 * kBudget.paints;
    /// From SmoothingModeDefault to SmoothingModeAntiAlias8x8.
    static constexpr std::size_t kSmoothingModes = 6;

    /// Fills the path on the graphics from the cache where it can. `scratch` is a matrix that the call may use. `gdi`
    /// may be null.
    ShadeFilled Fill(Gdiplus::GpGraphics* graphics, const LinearGradientStops& stops, Gdiplus::GpPath* path,
                     Gdiplus::GpMatrix* scratch, const GdiOutput* gdi = nullptr);

    /// Fills the path by its fill mode in an opaque colour by GDI from the cache where it can. It answers SeenFirst
    /// only while no fill of the same smoothing mode has come out of its rendering as pixels that its rectangles do not
    /// give. `scratch` is a matrix that the call may use.
    ShadeFilled FillSolid(Gdiplus::GpGraphics* graphics, Gdiplus::ARGB color, Gdiplus::GpPath* path,
                          Gdiplus::GpMatrix* scratch, const GdiOutput& gdi);

    ShadeCache();
    ShadeCache(const ShadeCache&) = delete;
    ShadeCache& operator=(const ShadeCache&) = delete;

    /// The paints that the cache holds, rendered.
    std::size_t GetEntryCount() const { return mEntries.GetPaintCount(); }
    std::uint64_t GetPixelCount() const { return mEntries.GetPixelCount(); }

private:
    enum class Paint : int { Gradient, SolidFill };

    struct Key {
        std::size_t hash = 0; ///< Of all the rest, counted once a paint's key is written.
        Paint paint = Paint::Gradient;
        std::vector<float> coordinates; ///< Of the path's points, from the origin of its pixels.
        std::vector<BYTE> types;
        std::vector<Gdiplus::ARGB> colors;
        std::vector<float> positions;
        float start[2] = {};
        float end[2] = {};
        int fillMode = 0;
        int smoothing = 0;
        int pixelOffset = 0;

        bool operator==(const Key&) const = default;
    };
    struct Entry {
        /// The image's pixels, in memory of the cache's own: GDI+ may back memory of its own with a GDI bitmap, of
        /// which a process has few.
        std::vector<Gdiplus::ARGB> pixels;
        OwnedBitmap image;         ///< Null for a paint that paints no pixel, and one of a solid colour.
        std::vector<Rect32> cover; ///< The pixels of a solid colour, from the origin of the paint's pixels.
        bool direct = false;       ///< The image or the rectangles would not give the paint's pixels.
        bool opaque = false;       ///< Every pixel of the image is covered wholly; they are then 0x__RRGGBB.
        INT x = 0, y = 0;          ///< Where the image lies from the origin of the paint's pixels.
        UINT width = 0, height = 0;
    };
    /// Where a paint's pixels lie on the device.
    struct Placement {
        Gdiplus::PointF origin; ///< Of the bitmap that the paint is rendered into, on whole pixels.
        INT width = 0, height = 0;
    };

    struct KeyHash {
        std::size_t operator()(const Key& key) const { return key.hash; }
    };

    static std::size_t HashKey(const Key& key);
    /// The key of the paint at hand, with its modes and nothing else: it keeps the memory of the keys before, so that
    /// writing one allocates nothing.
    Key& StartKey(Paint paint, int smoothing, int pixelOffset);
    /// Fills in the key's path, from the origin of the paint's pixels, with `margin` pixels to spare around its
    /// points. Empty where the paint lies too far away or is too large for the cache.
    std::optional<Placement> Place(Gdiplus::GpPath* path, const Gdiplus::PointF& offset, float margin, Key& key);
    /// The entry of the key at hand, rendered at its second sighting; null where the cache has none that paints.
    /// `firstSighting` tells whether the key had not been seen lately.
    Entry* Find(const Placement& placement, bool& firstSighting);
    static Entry Render(const Key& key, INT width, INT height);
    static void TakeImage(Gdiplus::GpBitmap* canvas, Entry& entry);
    static void TakeCover(Gdiplus::GpBitmap* canvas, INT width, INT height, Entry& entry);
    /// Notes a paint that the cache does not hold as seen.
    void NoteSeen(std::size_t hash);

    RecentPixels<Key, Entry, KeyHash> mEntries{kBudget};
    Key mKey;                             ///< Of the paint at hand.
    std::vector<Gdiplus::PointF> mPoints; ///< Of the path at hand.
    /// The hashes of the keys seen lately that the cache does not hold.
    std::unordered_set<std::size_t> mSeen;
    /// Whether a fill rendered under each smoothing mode has come out with pixels covered in part, which an image does
    /// not give: the fills of that mode are then refused from their first sighting, and left to what else can keep
    /// them.
    std::array<bool, kSmoothingModes> mCoveredInPart{};
    /// Whether a fill of one colour rendered under each smoothing mode has come out as pixels that its rectangles do
    /// not give: covered in part, or too many rectangles. The fills of one colour of that mode are then refused from
    /// their first sighting.
    std::array<bool, kSmoothingModes> mSolidRefused{};
};

} // namespace qelui::limner
