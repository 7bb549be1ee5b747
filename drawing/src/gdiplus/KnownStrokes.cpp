/*
 * Keeps, for one thread, the pixels that a stroke left over a known colour, to be filled again
 * from stored runs. The caller reads the pixels around a line before and after a stroke, into the
 * two scratch bitmaps. Learn checks both reads, keeps those within the cover and cuts them into
 * runs, which Find then hands back by key.
 */
#include "KnownStrokes.h"

#include <algorithm>

namespace qelui::limner {

namespace {

/// The bytes of a pixel that a device of 24 or 32 bits keeps as colour.
constexpr Gdiplus::ARGB kColourBytes = 0xFFFFFF;

} // namespace

KnownStrokes& KnownStrokes::OfThisThread()
{
    thread_local KnownStrokes strokes;
    return strokes;
}

MemoryBitmap* KnownStrokes::GetScratch(Read read, long width, long height)
{
    Scratch& scratch = mScratch[static_cast<std::size_t>(read)];
    // A change of size replaces the bitmap, so pixels got from an earlier call for the same read
    // are gone.
    if (!scratch.bitmap || scratch.width != width || scratch.height != height) {
        scratch.bitmap = MemoryBitmap::Make(width, height);
        scratch.width = scratch.bitmap ? width : 0;
        scratch.height = scratch.bitmap ? height : 0;
    }
    return scratch.bitmap ? &*scratch.bitmap : nullptr;
}

KnownStrokes::Stroke* KnownStrokes::Find(const Key& key)
{
    const auto found = mStrokes.find(key);
    return found != mStrokes.end() ? &found->second : nullptr;
}

bool KnownStrokes::Learn(const Key& key, const Rect32& reach, const Rect32& cover, const Gdiplus::ARGB* before,
                         const Gdiplus::ARGB* after)
{
    if (!reach.Contains(cover))
        return false;
    for (long y = 0; y < reach.height; ++y) {
        for (long x = 0; x < reach.width; ++x) {
            const long at = y * reach.width + x;
            const bool covered = cover.Contains(Point32(reach.x + x, reach.y + y));
            // The top byte is left out: 0xFF102030 matches 0x00102030.
            const bool kept = covered ? (before[at] & kColourBytes) == (key.beneath & kColourBytes)
                                      : (before[at] & kColourBytes) == (after[at] & kColourBytes);
            if (!kept)
                return false;
        }
    }
    // This destroys the stored strokes, so a pointer that Find gave earlier must not be used after
    // Learn.
    if (mStrokes.size() >= kMaxKinds)
        mStrokes.clear();
    Stroke& stroke = mStrokes[key];
    stroke.cover = cover;
    stroke.pixels.resize(static_cast<std::size_t>(cover.width) * static_cast<std::size_t>(cover.height));
    for (long row = 0; row < cover.height; ++row) {
        // With reach at (-2, -1), 10 wide, and cover at (0, 1), row 0 starts at index 2 * 10 + 2 =
        // 22.
        const Gdiplus::ARGB* const first = after + (cover.y - reach.y + row) * reach.width + (cover.x - reach.x);
        std::copy_n(first, cover.width, stroke.pixels.begin() + row * cover.width);
    }
    stroke.runs.clear();
    const Gdiplus::ARGB beneath = key.beneath & kColourBytes;
    for (long row = 0; row < cover.height; ++row) {
        const Gdiplus::ARGB* const pixels = stroke.pixels.data() + row * cover.width;
        // With B beneath, a row B R R G B gives a run of two at x = 1 and a run of one at x = 3.
        for (long x = 0; x < cover.width;) {
            const Gdiplus::ARGB pixel = pixels[x] & kColourBytes;
            long end = x + 1;
            while (end < cover.width && (pixels[end] & kColourBytes) == pixel)
                ++end;
            if (pixel != beneath)
                stroke.runs.push_back({{x, row, end - x, 1}, pixel});
            x = end;
        }
    }
    return true;
}

} // namespace qelui::limner
