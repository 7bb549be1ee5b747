/*
 * Turns path fills into keys and answers repeated ones from pixels rendered earlier. Fill and
 * FillSolid take the same course: they check the graphics' modes, start the shared mKey, let Place
 * write the path into it, and let Find look it up or have Render make an entry from the key alone.
 * Render draws on a bitmap of its own and hands it to TakeImage for a gradient or to TakeCover for
 * a solid colour, either of which may mark the entry direct instead. The key must be complete
 * before Find, which hashes it and may move it into the store.
 */
#include "ShadeCache.h"

#include "WholePixels.h"

#include "GdiOutput.h"
#include "GdiPlusMaps.h"
#include "TableBounds.h"

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string_view>

namespace qelui::limner {

namespace {

// Serves as the mask and as the value of full alpha: a masked pixel equal to it is covered wholly,
// and one equal to 0 not at all.
constexpr Gdiplus::ARGB kAlphaMask = 0xFF000000;

/// The modes under which an image drawn at whole pixels gives the pixels of the fill it was rendered from, as long as
/// the fill covers each of its pixels wholly or not at all.
bool AllowsImages(Gdiplus::GpGraphics* graphics, Gdiplus::SmoothingMode& smoothing,
                  Gdiplus::PixelOffsetMode& pixelOffset)
{
    Gdiplus::CompositingMode compositing = Gdiplus::CompositingModeSourceOver;
    Gdiplus::InterpolationMode interpolation = Gdiplus::InterpolationModeInvalid;
    if (GdipGetSmoothingMode(graphics, &smoothing) != Gdiplus::Ok ||
        GdipGetPixelOffsetMode(graphics, &pixelOffset) != Gdiplus::Ok ||
        GdipGetCompositingMode(graphics, &compositing) != Gdiplus::Ok ||
        GdipGetInterpolationMode(graphics, &interpolation) != Gdiplus::Ok)
        return false;
    // The half-pixel modes shift where pixels are sampled, so an image drawn at whole coordinates
    // could no longer be counted on to land pixel for pixel.
    const bool unshifted = pixelOffset == Gdiplus::PixelOffsetModeNone ||
                           pixelOffset == Gdiplus::PixelOffsetModeDefault ||
                           pixelOffset == Gdiplus::PixelOffsetModeHighSpeed;
    return unshifted && compositing == Gdiplus::CompositingModeSourceOver &&
           interpolation == Gdiplus::InterpolationModeNearestNeighbor;
}

// Starts inside out, so that the first point added sets all four edges.
struct Bounds {
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;

    void Add(float x, float y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

/// The smallest rectangle that holds every pixel with some alpha, whether all its pixels are opaque, and whether any
/// pixel is covered in part, as smoothed edges are.
struct Coverage {
    // The right and bottom edges are exclusive. The default value is the empty coverage, which
    // still says opaque, so callers ask IsEmpty as well.
    INT left = 0, top = 0, right = 0, bottom = 0;
    bool opaque = true;
    bool partial = false;

    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// Starts with the edges inside out, at the far corner and at 0, so that a canvas without ink stays
// empty and gives the default coverage.
Coverage MeasureCoverage(Gdiplus::GpBitmap* bitmap, INT width, INT height)
{
    Gdiplus::BitmapData data{};
    const Gdiplus::Rect whole(0, 0, width, height);
    CheckStatus(GdipBitmapLockBits(bitmap, &whole, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data));
    Coverage coverage{width, height, 0, 0};
    std::uint64_t covered = 0;
    for (INT y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const Gdiplus::ARGB*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
        for (INT x = 0; x < width; ++x) {
            if ((row[x] & kAlphaMask) == 0)
                continue;
            ++covered;
            coverage.partial = coverage.partial || !IsOpaque(row[x]);
            coverage.left = std::min(coverage.left, x);
            coverage.top = std::min(coverage.top, y);
            coverage.right = std::max(coverage.right, x + 1);
            coverage.bottom = std::max(coverage.bottom, y + 1);
        }
    }
    GdipBitmapUnlockBits(bitmap, &data);
    if (coverage.IsEmpty())
        return {};
    coverage.opaque = !coverage.partial;
    // Without partial pixels, the rectangle is opaque only if it has no holes. Three covered
    // pixels in an L give a box of 2 by 2, and 3 is not 4, so that image keeps its alpha.
    const auto area = std::uint64_t(coverage.right - coverage.left) * std::uint64_t(coverage.bottom - coverage.top);
    coverage.opaque = coverage.opaque && covered == area;
    return coverage;
}

} // namespace

OwnedLineGradient CreateLinearGradient(const LinearGradientStops& stops)
{
    const std::size_t count = stops.colors.size();
    // The count is tested first, so front and back are not called on an empty list.
    if (count < 2 || stops.positions.size() != count || stops.positions.front() != 0 || stops.positions.back() != 1)
        ThrowDrawingError(DrawingError::Unspecified);

    // The blend takes the place of the two colours that the brush is made with.
    OwnedLineGradient gradient;
    CheckStatus(GdipCreateLineBrush(&stops.start, &stops.end, stops.colors.back(), stops.colors.front(),
                                    Gdiplus::WrapModeTile, gradient.Receive()));
    CheckStatus(GdipSetLinePresetBlend(gradient.Get(), stops.colors.data(), stops.positions.data(),
                                       boost::numeric_cast<INT>(count)));
    return gradient;
}

ShadeFilled ShadeCache::Fill(Gdiplus::GpGraphics* graphics, const LinearGradientStops& stops, Gdiplus::GpPath* path,
                             Gdiplus::GpMatrix* scratch, const GdiOutput* gdi)
{
    Gdiplus::SmoothingMode smoothing{};
    Gdiplus::PixelOffsetMode pixelOffset{};
    // The stops are not validated here. Bad ones make CreateLinearGradient throw within Render at
    // the second sighting, which Find catches, and the fill ends as Refused.
    if (!std::ranges::all_of(stops.colors, IsOpaque) || !AllowsImages(graphics, smoothing, pixelOffset))
        return ShadeFilled::Refused;
    // From here on scratch has to keep the graphics' transform, as the end of the method sets it
    // back from there.
    const std::optional<Gdiplus::PointF> offset = GetDeviceTranslation(graphics, scratch);
    if (!offset)
        return ShadeFilled::Refused;
    Key& key = StartKey(Paint::Gradient, smoothing, pixelOffset);
    const std::optional<Placement> placement = Place(path, *offset, kRoundingMargin, key);
    if (!placement)
        return ShadeFilled::Refused;
    key.colors = stops.colors;
    key.positions = stops.positions;
    // The gradient moves with the path into the bitmap's coordinates, so a paint shifted by whole
    // pixels finds the same entry: a path and gradient moved from x 10.25 to 30.25 give equal
    // keys.
    key.start[0] = stops.start.X + offset->X - placement->origin.X;
    key.start[1] = stops.start.Y + offset->Y - placement->origin.Y;
    key.end[0] = stops.end.X + offset->X - placement->origin.X;
    key.end[1] = stops.end.Y + offset->Y - placement->origin.Y;
    // One infinite or NaN part makes the sum not finite. A NaN must not get into a key, since it
    // differs even from itself and the key would never be found again.
    if (!std::isfinite(key.start[0] + key.start[1] + key.end[0] + key.end[1]))
        return ShadeFilled::Refused;

    bool firstSighting = false;
    const Entry* const entry = Find(*placement, firstSighting);
    if (!entry) {
        // Once the mode has given edges covered in part, a fill seen for the first time may well be one of those.
        const auto mode = static_cast<std::size_t>(smoothing);
        // Find also gives null for a direct entry and for a failed rendering; firstSighting is
        // then false and the answer is Refused. An invalid mode of -1 becomes a huge std::size_t
        // and fails the range test before the array is indexed.
        const bool wholePixels = mode < kSmoothingModes && !mCoveredInPart[mode];
        return firstSighting && wholePixels ? ShadeFilled::SeenFirst : ShadeFilled::Refused;
    }
    // An entry that paints without an image covers no pixel, so the fill is done with nothing
    // drawn.
    if (!entry->image)
        return ShadeFilled::FromCache;

    const Rect32 area(static_cast<INT>(placement->origin.X) + entry->x,
                      static_cast<INT>(placement->origin.Y) + entry->y, static_cast<INT>(entry->width),
                      static_cast<INT>(entry->height));
    // Only an opaque image can go this way, as a plain copy would overwrite what shows through the
    // gaps of another. If the copy fails, GDI+ draws the image below.
    if (gdi && entry->opaque && gdi->CopyPixels(area, entry->pixels.data()))
        return ShadeFilled::FromCache;

    // The transform is set aside so that the image lands on the whole pixels that it was rendered for; the clip
    // belongs to the device and stays.
    CheckStatus(GdipResetWorldTransform(graphics));
    // The status is held back so that the transform is restored even when drawing failed, and only
    // then reported.
    const Gdiplus::Status drawn =
        GdipDrawImageRectI(graphics, entry->image.Get(), area.x, area.y, area.width, area.height);
    CheckStatus(GdipSetWorldTransform(graphics, scratch));
    CheckStatus(drawn);
    return ShadeFilled::FromCache;
}

// Works as Fill does, but GDI paints the result, so the compositing and interpolation modes are
// not asked for. The colour stays out of the key and is used only at the end: a red fill followed
// by the same path in blue counts as two sightings of one paint.
ShadeFilled ShadeCache::FillSolid(Gdiplus::GpGraphics* graphics, Gdiplus::ARGB color, Gdiplus::GpPath* path,
                                  Gdiplus::GpMatrix* scratch, const GdiOutput& gdi)
{
    Gdiplus::SmoothingMode smoothing{};
    Gdiplus::PixelOffsetMode pixelOffset{};
    if (!IsOpaque(color) || GdipGetSmoothingMode(graphics, &smoothing) != Gdiplus::Ok ||
        GdipGetPixelOffsetMode(graphics, &pixelOffset) != Gdiplus::Ok)
        return ShadeFilled::Refused;
    const std::optional<Gdiplus::PointF> offset = GetDeviceTranslation(graphics, scratch);
    if (!offset)
        return ShadeFilled::Refused;
    Key& key = StartKey(Paint::SolidFill, smoothing, pixelOffset);
    const std::optional<Placement> placement = Place(path, *offset, kRoundingMargin, key);
    if (!placement)
        return ShadeFilled::Refused;

    bool firstSighting = false;
    const Entry* const entry = Find(*placement, firstSighting);
    if (!entry) {
        const auto mode = static_cast<std::size_t>(smoothing);
        const bool byRects = mode < kSmoothingModes && !mSolidRefused[mode];
        return firstSighting && byRects ? ShadeFilled::SeenFirst : ShadeFilled::Refused;
    }
    // The cover counts from the bitmap's corner, so the origin moves it to its place on the
    // device. If GDI fails, the entry stays and the caller fills the path.
    const Point32 origin(static_cast<long>(placement->origin.X), static_cast<long>(placement->origin.Y));
    return gdi.FillRects(color, entry->cover, origin) ? ShadeFilled::FromCache : ShadeFilled::Refused;
}

ShadeCache::ShadeCache()
{
    // Enough buckets from the start for all the paints that it notes, so that noting grows no table.
    mSeen.reserve(kMaxSeenOnce + 1);
}

// Every field is reset, because the comparison of keys takes in all of them: one left over from
// the last paint would make equal paints differ. Clearing also brings the lists back to a known
// state after Find has moved them away.
ShadeCache::Key& ShadeCache::StartKey(Paint paint, int smoothing, int pixelOffset)
{
    mKey.hash = 0;
    mKey.paint = paint;
    mKey.coordinates.clear();
    mKey.types.clear();
    mKey.colors.clear();
    mKey.positions.clear();
    mKey.start[0] = mKey.start[1] = mKey.end[0] = mKey.end[1] = 0;
    mKey.fillMode = 0;
    mKey.smoothing = smoothing;
    mKey.pixelOffset = pixelOffset;
    return mKey;
}

std::size_t ShadeCache::HashKey(const Key& key)
{
    // Of the golden ratio, which spreads the bits of each part over the whole.
    constexpr std::size_t kMix = 0x9E3779B97F4A7C15;
    std::size_t hash = 0;
    // Each list is hashed by its bytes and multiplied in, so the order of the calls counts. By
    // bytes, 0.0 and -0.0 differ, which at worst renders a paint twice.
    const auto add = [&hash]<class Value>(std::span<const Value> values) {
        const std::string_view bytes(reinterpret_cast<const char*>(values.data()), values.size_bytes());
        hash = (hash ^ std::hash<std::string_view>{}(bytes)) * kMix;
    };
    const int modes[] = {static_cast<int>(key.paint), key.fillMode, key.smoothing, key.pixelOffset};
    add(std::span<const int>(modes));
    add(std::span<const float>(key.coordinates));
    add(std::span<const BYTE>(key.types));
    add(std::span<const Gdiplus::ARGB>(key.colors));
    add(std::span<const float>(key.positions));
    add(std::span<const float>(key.start));
    add(std::span<const float>(key.end));
    return hash;
}

// Moves the points to device coordinates, takes their bounds, and writes them to the key relative
// to a whole-pixel origin. On failure the key is left half written, which does no harm as StartKey
// resets it for the next paint.
std::optional<ShadeCache::Placement> ShadeCache::Place(Gdiplus::GpPath* path, const Gdiplus::PointF& offset,
                                                       float margin, Key& key)
{
    INT count = 0;
    Gdiplus::FillMode fillMode{};
    if (GdipGetPointCount(path, &count) != Gdiplus::Ok || count <= 0 ||
        GdipGetPathFillMode(path, &fillMode) != Gdiplus::Ok)
        return std::nullopt;
    std::vector<Gdiplus::PointF>& points = mPoints;
    points.resize(count);
    key.types.resize(count);
    if (GdipGetPathPoints(path, points.data(), count) != Gdiplus::Ok ||
        GdipGetPathTypes(path, key.types.data(), count) != Gdiplus::Ok)
        return std::nullopt;
    key.fillMode = fillMode;

    Bounds bounds;
    // The points include the control points of curves. A Bézier curve stays within the hull of its
    // control points, so these bounds hold the curve too.
    for (Gdiplus::PointF& point : points) {
        point.X += offset.X;
        point.Y += offset.Y;
        bounds.Add(point.X, point.Y);
    }
    if (!std::isfinite(bounds.left + bounds.top + bounds.right + bounds.bottom) ||
        bounds.right - bounds.left > kMaxPixelsOfOne || bounds.bottom - bounds.top > kMaxPixelsOfOne)
        return std::nullopt;
    // Far beyond any device, the origin would not fit the integers that GDI+ draws images at.
    if (!IsWithinDeviceReach(RectF::FromEdges(bounds.left, bounds.top, bounds.right, bounds.bottom)))
        return std::nullopt;
    Placement placement;
    // With x from 10.25 to 14.5 and a margin m, the origin is 10 - m, the width is 15 - (10 - m) +
    // m = 5 + 2m, and the first point goes into the key as 0.25 + m.
    placement.origin = {std::floor(bounds.left) - margin, std::floor(bounds.top) - margin};
    const float width = std::ceil(bounds.right) - placement.origin.X + margin;
    const float height = std::ceil(bounds.bottom) - placement.origin.Y + margin;
    // The margins count towards the limit of 65536 pixels: 300 by 200 makes 60000 and fits, 300 by
    // 220 makes 66000 and does not.
    if (width * height > kMaxPixelsOfOne)
        return std::nullopt;
    placement.width = static_cast<INT>(width);
    placement.height = static_cast<INT>(height);

    // Whole numbers are taken from coordinates without rounding, so the key holds the very values that a paint uses.
    key.coordinates.reserve(2 * points.size());
    for (const Gdiplus::PointF& point : points) {
        key.coordinates.push_back(point.X - placement.origin.X);
        key.coordinates.push_back(point.Y - placement.origin.Y);
    }
    return placement;
}

// Only ever sets firstSighting to true, so the caller must pass it in as false.
ShadeCache::Entry* ShadeCache::Find(const Placement& placement, bool& firstSighting)
{
    Key& key = mKey;
    key.hash = HashKey(key);
    // Direct entries are kept too, as a reminder that this paint is of no use here; without them
    // it would be rendered again and again.
    if (Entry* const kept = mEntries.Find(key))
        return kept->direct ? nullptr : kept;
    // Erasing tells whether the hash was noted and drops the note in one step, since mSeen holds
    // only paints without an entry. Two keys with one hash merely get the second rendered a
    // sighting early.
    if (mSeen.erase(key.hash) == 0) {
        firstSighting = true;
        NoteSeen(key.hash);
        return nullptr;
    }

    Entry rendered;
    try {
        rendered = Render(key, placement.width, placement.height);
    } catch (...) {
        // Without room for the bitmap, the paint is painted as it comes, and seen anew.
        return nullptr;
    }
    // Nothing sets these flags back, so one such paint changes the answer to first sightings in
    // its mode for the life of the cache. Later paints of that mode are still noted and rendered.
    if (rendered.direct && static_cast<std::size_t>(key.smoothing) < kSmoothingModes)
        (key.paint == Paint::Gradient ? mCoveredInPart : mSolidRefused)[static_cast<std::size_t>(key.smoothing)] = true;
    // Solid, direct and empty entries leave width and height at 0, so they weigh nothing in the
    // pixel budget and are bounded by the number of paints alone.
    const std::uint64_t pixels = std::uint64_t(rendered.width) * rendered.height;
    // The key at hand goes with its entry; the next one is written into fresh memory.
    Entry& entry = mEntries.Keep(std::move(key), std::move(rendered), pixels);
    return entry.direct ? nullptr : &entry;
}

void ShadeCache::NoteSeen(std::size_t hash)
{
    // Thinned before the insert, so the new hash is not among those dropped and the set stays
    // within 8 * 256 = 2048.
    if (mSeen.size() >= kMaxSeenOnce)
        DropEveryThird(mSeen);
    mSeen.insert(hash);
}

ShadeCache::Entry ShadeCache::Render(const Key& key, INT width, INT height)
{
    constexpr Gdiplus::ARGB kOpaqueWhite = 0xFFFFFFFF;

    // A bitmap over memory that starts out transparent needs no clearing, which takes GDI+ longer than the fill itself.
    std::vector<Gdiplus::ARGB> blank(std::size_t(width) * std::size_t(height));
    // The bitmap draws into blank without owning it, so blank is declared first and outlives it.
    OwnedBitmap canvas = CreateGdiPlusBitmap(width, height, PixelFormat32bppPARGB,
                                             static_cast<INT>(width * sizeof(Gdiplus::ARGB)), blank.data());
    {
        // The graphics lives only in this block: it is flushed and gone before the canvas is
        // locked for reading.
        OwnedGraphics graphics = CreateGraphicsOn(canvas.Get());
        CheckStatus(GdipSetSmoothingMode(graphics.Get(), static_cast<Gdiplus::SmoothingMode>(key.smoothing)));
        CheckStatus(GdipSetPixelOffsetMode(graphics.Get(), static_cast<Gdiplus::PixelOffsetMode>(key.pixelOffset)));

        std::vector<Gdiplus::PointF> points(key.types.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = {key.coordinates[2 * i], key.coordinates[2 * i + 1]};
        OwnedPath path;
        CheckStatus(GdipCreatePath2(points.data(), key.types.data(), static_cast<INT>(points.size()),
                                    static_cast<Gdiplus::FillMode>(key.fillMode), path.Receive()));
        switch (key.paint) {
        case Paint::Gradient: {
            const OwnedLineGradient gradient = CreateLinearGradient(
                {{key.start[0], key.start[1]}, {key.end[0], key.end[1]}, key.colors, key.positions});
            CheckStatus(GdipFillPath(graphics.Get(), gradient.Get(), path.Get()));
            break;
        }
        case Paint::SolidFill:
            // Any opaque colour would do, as TakeCover reads only the alpha.
            CheckStatus(GdipFillPath(graphics.Get(), CreateSolidFill(kOpaqueWhite).Get(), path.Get()));
            break;
        }
        GdipFlush(graphics.Get(), Gdiplus::FlushIntentionSync);
    }

    Entry entry;
    if (key.paint == Paint::Gradient)
        TakeImage(canvas.Get(), entry);
    else
        TakeCover(canvas.Get(), width, height, entry);
    return entry;
}

void ShadeCache::TakeImage(Gdiplus::GpBitmap* canvas, Entry& entry)
{
    UINT width = 0, height = 0;
    CheckStatus(GdipGetImageWidth(canvas, &width));
    CheckStatus(GdipGetImageHeight(canvas, &height));
    const Coverage coverage = MeasureCoverage(canvas, static_cast<INT>(width), static_cast<INT>(height));
    // A pixel covered in part is blended with what lies below it, which an image blends with another rounding.
    entry.direct = coverage.partial;
    // Both cases leave the image null; direct tells them apart, refusing a paint with partial
    // pixels and accepting an empty one as painted.
    if (coverage.IsEmpty() || entry.direct)
        return;
    entry.x = coverage.left;
    entry.y = coverage.top;
    entry.width = static_cast<UINT>(coverage.right - coverage.left);
    entry.height = static_cast<UINT>(coverage.bottom - coverage.top);
    // An image without alpha is copied rather than blended.
    entry.opaque = coverage.opaque;
    const Gdiplus::PixelFormat format = coverage.opaque ? PixelFormat32bppRGB : PixelFormat32bppPARGB;
    const auto rowBytes = static_cast<INT>(entry.width * sizeof(Gdiplus::ARGB));
    entry.pixels.resize(std::size_t{entry.width} * entry.height);
    Gdiplus::BitmapData data{.Width = entry.width,
                             .Height = entry.height,
                             .Stride = rowBytes,
                             .PixelFormat = format,
                             .Scan0 = entry.pixels.data()};
    const Gdiplus::Rect area(entry.x, entry.y, static_cast<INT>(entry.width), static_cast<INT>(entry.height));
    // With the user buffer flag, GDI+ writes the pixels straight into entry.pixels in the format
    // asked for, so the buffer must have its full size by now.
    CheckStatus(GdipBitmapLockBits(canvas, &area, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                                   format, &data));
    GdipBitmapUnlockBits(canvas, &data);
    // The image refers to the memory of entry.pixels, which must not be resized from here on.
    // Moving an entry keeps the vector's buffer and so the image valid; copying the pixels
    // elsewhere would not.
    entry.image = CreateGdiPlusBitmap(entry.width, entry.height, format, rowBytes, entry.pixels.data());
}

// Turns the ink into rectangles. If x 2 to 4 is covered in rows 1 and 2, row 1 adds a rectangle at
// (2, 1) of 3 by 1, and row 2 finds it with the same left, the same right of 5 and a bottom of 2,
// and makes it 3 by 2.
void ShadeCache::TakeCover(Gdiplus::GpBitmap* canvas, INT width, INT height, Entry& entry)
{
    Gdiplus::BitmapData data{};
    const Gdiplus::Rect whole(0, 0, width, height);
    CheckStatus(GdipBitmapLockBits(canvas, &whole, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data));
    const auto alphaAt = [&](INT x, INT y) {
        const auto* row =
            reinterpret_cast<const Gdiplus::ARGB*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
        return row[x] & kAlphaMask;
    };

    // Runs of covered pixels, row by row, each lengthening the rectangle that ends above it with the same extent.
    // Ink on the edge of the bitmap may have gone beyond it.
    std::vector<Rect32>& cover = entry.cover;
    for (INT y = 0; y < height && !entry.direct; ++y) {
        for (INT x = 0; x < width && !entry.direct;) {
            const Gdiplus::ARGB alpha = alphaAt(x, y);
            // Leaves the loops rather than the method, so that the bitmap is still unlocked below.
            if (alpha != 0 && alpha != kAlphaMask) {
                entry.direct = true;
                break;
            }
            if (alpha == 0) {
                ++x;
                continue;
            }
            const INT start = x;
            while (x < width && alphaAt(x, y) == kAlphaMask)
                ++x;
            const auto above = std::ranges::find_if(
                cover, [&](const Rect32& r) { return r.x == start && r.Right() == x && r.Bottom() == y; });
            if (above != cover.end())
                ++above->height;
            else
                cover.emplace_back(start, y, x - start, 1);
            // x is one past the run here, so x == width means that the run touches the last
            // column.
            const bool onEdge = start == 0 || x == width || y == 0 || y == height - 1;
            entry.direct = onEdge || cover.size() > kMaxRectsOfOne;
        }
    }
    GdipBitmapUnlockBits(canvas, &data);
    if (entry.direct)
        cover.clear();
}

} // namespace qelui::limner
