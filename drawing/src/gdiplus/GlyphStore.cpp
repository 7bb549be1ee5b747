/*
 * Keeps glyph pixels in two budgeted tables, one of whole measured lines cropped to their ink and
 * one of faces with their atlases, blends and shifts. A measured line is looked for first in the
 * last drawing, which is copied into the line table when taken, and then in that table. Adding or
 * growing a face can push others out; those whose trust gave unchecked answers are noted during
 * the change and reported to the callback only afterwards.
 */
#include "GlyphStore.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace qelui::limner {

namespace {

/// Mixes a value into a hash, so that keys that differ in any part hash apart.
std::size_t Mix(std::size_t hash, std::size_t value)
{
    constexpr std::size_t kGolden = 0x9e3779b97f4a7c15;
    constexpr int kHigh = 6, kLow = 2;
    // Only the running hash is shifted, so the same parts mixed in another order generally give
    // another result.
    return hash ^ (value + kGolden + (hash << kHigh) + (hash >> kLow));
}

} // namespace

std::size_t GlyphStore::FaceKey::Hash() const
{
    std::size_t hash = std::hash<std::uint64_t>{}(font);
    hash = Mix(hash, static_cast<std::size_t>(hint));
    return Mix(hash, contrast);
}

GlyphStore::GlyphStore(FontForgetting forgetFont) : mForgetFont(std::move(forgetFont)) {}

GlyphStore::StoredFace& GlyphStore::Stored(const FaceKey& key)
{
    if (StoredFace* const found = mFaces.Find(key))
        return *found;
    StoredFace stored;
    // The callback captures this store's address and a copy of the serial, since `key` is only a
    // reference and the trust outlives the call.
    stored.face.trust = SampledTrust([this, font = key.font] {
        if (mForgetFont)
            mForgetFont(font);
    });
    StoredFace& kept = mFaces.Keep(key, std::move(stored), /*pixels=*/0, NoteMisleading{this});
    // `kept` is still returned after this, so the callback may drop lines but must not cause this
    // face to be let go.
    ForgetMisleading();
    return kept;
}

// Runs while the face table is being changed, so it only records the serial and calls nothing
// outside.
void GlyphStore::NoteMisleading::operator()(const FaceKey& gone, const StoredFace& stored) const
{
    if (stored.face.trust.HasUncheckedAnswers())
        store->mMisleading.push_back(gone.font);
}

void GlyphStore::ForgetMisleading()
{
    // Told once the store is whole again: forgetting a font lets go of lines of this store too.
    for (const std::vector<std::uint64_t> fonts = std::exchange(mMisleading, {}); const std::uint64_t font : fonts)
        if (mForgetFont)
            mForgetFont(font);
}

GlyphStore::Face& GlyphStore::FaceOf(const FaceKey& key)
{
    return Stored(key).face;
}

const GlyphStore::Face* GlyphStore::FindFace(const FaceKey& key) const
{
    const StoredFace* const found = mFaces.Peek(key);
    return found ? &found->face : nullptr;
}

void GlyphStore::Grew(const FaceKey& key, std::int64_t pixels)
{
    // A negative count would turn into a huge unsigned one in the cast below.
    if (pixels <= 0)
        return;
    mFaces.Grow(key, static_cast<std::uint64_t>(pixels), NoteMisleading{this});
    ForgetMisleading();
}

void GlyphStore::SetLastDrawing(const std::optional<Drawing>& drawing)
{
    // Only the views are copied: the pixels and text must stay valid until another drawing, or
    // none, is set.
    mLast = drawing;
}

// Answers a reference to one shared member, which the next call overwrites.
const GlyphStore::LineKey& GlyphStore::LineKeyOf(const FaceKey& face, UTF16StringView text) const
{
    mLineKey.face = face;
    mLineKey.text.assign(text);
    mLineKey.hash = Mix(face.Hash(), std::hash<UTF16StringView>{}(text));
    return mLineKey;
}

bool GlyphStore::HoldsMeasuring(const FaceKey& face, UTF16StringView text) const
{
    if (mLast && mLast->face == face && mLast->text == text)
        return true;
    return mLines.Peek(LineKeyOf(face, text)) != nullptr;
}

std::optional<GlyphStore::Measuring> GlyphStore::FindMeasuring(const FaceKey& face, UTF16StringView text)
{
    if (mLast && mLast->face == face && mLast->text == text) {
        const Drawing last = *mLast;
        const Rect32 ink = Keep(last);
        return Measuring{last, /*fresh=*/true, ink};
    }
    const KeptLine* const kept = mLines.Find(LineKeyOf(face, text));
    if (!kept)
        return std::nullopt;
    return Measuring{{face, text, kept->origin, kept->width, kept->height, kept->pixels.data(), kept->width},
                     /*fresh=*/false,
                     Rect32(0, 0, kept->width, kept->height)};
}

// With origin (2,1) and ink in columns 3 to 6 and rows 2 to 4, a 4 by 3 block is kept with origin
// (-1,-1), costing 13 pixels. A later hit gets the corner back as 2-(-1)=3 and 1-(-1)=2.
Rect32 GlyphStore::Keep(const Drawing& drawing)
{
    if (const KeptLine* const kept = mLines.Find(LineKeyOf(drawing.face, drawing.text))) {
        return Rect32(drawing.origin.x - kept->origin.x, drawing.origin.y - kept->origin.y, kept->width, kept->height);
    }

    // The rectangle that holds the ink: a row is looked at from either end up to its first inked pixel.
    const auto inked = [](Gdiplus::ARGB pixel) { return pixel != 0; };
    // Starting inverted lets the first inked row set every bound; without ink `right` stays 0 and
    // nothing is copied.
    long left = drawing.width, top = drawing.height, right = 0, bottom = 0;
    for (long row = 0; row < drawing.height; ++row) {
        const Gdiplus::ARGB* const pixels = drawing.pixels + row * drawing.stride;
        const Gdiplus::ARGB* const end = pixels + drawing.width;
        const Gdiplus::ARGB* const first = std::find_if(pixels, end, inked);
        if (first == end)
            continue;
        // The backward search stops at `first` at the latest, and `base()` lies one past the last
        // inked pixel, so `right` is exclusive.
        const auto last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first), inked);
        left = std::min(left, static_cast<long>(first - pixels));
        right = std::max(right, static_cast<long>(last.base() - pixels));
        top = std::min(top, row);
        bottom = row + 1;
    }
    KeptLine kept;
    if (right > left) {
        kept.width = right - left;
        kept.height = bottom - top;
        kept.pixels.reserve(static_cast<std::size_t>(kept.width) * static_cast<std::size_t>(kept.height));
        for (long row = top; row < bottom; ++row) {
            const Gdiplus::ARGB* const pixels = drawing.pixels + row * drawing.stride;
            kept.pixels.insert(kept.pixels.end(), pixels + left, pixels + right);
        }
    }
    kept.origin = Point32(drawing.origin.x - left, drawing.origin.y - top);
    // A line without ink costs a pixel too, so that no number of them goes uncounted.
    const std::uint64_t pixels = 1 + std::uint64_t(kept.pixels.size());
    const Rect32 ink = right > left ? Rect32(left, top, right - left, bottom - top) : Rect32();
    // `mLineKey` still holds this line's key from the lookup at the top; no other key may be
    // written in between.
    mLines.Keep(mLineKey, std::move(kept), pixels);
    return ink;
}

std::optional<std::optional<Point32>> GlyphStore::FindShift(const FaceKey& face, std::uint32_t x, std::uint32_t y) const
{
    const StoredFace* const stored = mFaces.Peek(face);
    if (!stored)
        return std::nullopt;
    const auto found = stored->shifts.find({x, y});
    if (found == stored->shifts.end())
        return std::nullopt;
    // The outer optional is filled even when the shift is empty, which tells "not the same glyphs"
    // from "not yet learnt".
    return std::optional<std::optional<Point32>>(found->second);
}

void GlyphStore::LearnShift(const FaceKey& face, std::uint32_t x, std::uint32_t y, const std::optional<Point32>& shift)
{
    // Only a new place counts as a pixel; replacing a known shift adds nothing.
    if (Stored(face).shifts.insert_or_assign({x, y}, shift).second)
        Grew(face, 1);
}

void GlyphStore::ForgetLines(std::uint64_t font)
{
    // Left in place, the last drawing would be stored again by the next FindMeasuring of that
    // line.
    if (mLast && mLast->face.font == font)
        mLast.reset();
    mLines.EraseIf([font](const LineKey& key, const KeptLine&) { return key.face.font == font; });
}

} // namespace qelui::limner
