#include "GlyphStore.h"

#include <algorithm>
#include <vector>

namespace qelui::limner {

GlyphStore::GlyphStore(FontForgetting forgetFont) : mForgetFont(std::move(forgetFont)) {}

GlyphStore::StoredFace& GlyphStore::Stored(const FaceKey& key)
{
    const auto [found, added] = mFaces.try_emplace(key);
    StoredFace& stored = found->second;
    if (added) {
        // An entry costs a pixel of its own, so that no number of empty ones goes uncounted.
        mFaceUses.push_front({key, nullptr, 1});
        ++mPixels;
        stored.use = mFaceUses.begin();
        stored.face.trust = SampledTrust([this, font = key.font] {
            if (mForgetFont)
                mForgetFont(font);
        });
    } else {
        TouchFace(stored.use);
    }
    return stored;
}

GlyphStore::Face& GlyphStore::FaceOf(const FaceKey& key)
{
    StoredFace& stored = Stored(key);
    Trim(key);
    return stored.face;
}

const GlyphStore::Face* GlyphStore::FindFace(const FaceKey& key) const
{
    const auto found = mFaces.find(key);
    return found == mFaces.end() ? nullptr : &found->second.face;
}

void GlyphStore::Grew(const FaceKey& key, std::int64_t pixels)
{
    const auto found = mFaces.find(key);
    if (found == mFaces.end() || pixels <= 0)
        return;
    found->second.use->pixels += pixels;
    mPixels += pixels;
    Trim(key);
}

void GlyphStore::SetLastDrawing(const std::optional<Drawing>& drawing)
{
    mLast = drawing;
}

bool GlyphStore::HoldsMeasuring(const FaceKey& face, UTF16StringView text) const
{
    if (mLast && mLast->face == face && mLast->text == text)
        return true;
    const auto found = mFaces.find(face);
    return found != mFaces.end() && found->second.lines.contains(text);
}

std::optional<GlyphStore::Measuring> GlyphStore::FindMeasuring(const FaceKey& face, UTF16StringView text)
{
    if (mLast && mLast->face == face && mLast->text == text) {
        const Drawing last = *mLast;
        Keep(last);
        return Measuring{last, /*fresh=*/true};
    }
    const auto stored = mFaces.find(face);
    if (stored == mFaces.end())
        return std::nullopt;
    const auto line = stored->second.lines.find(text);
    if (line == stored->second.lines.end())
        return std::nullopt;
    TouchLine(line->second.use);
    TouchFace(stored->second.use);
    const KeptLine& kept = line->second;
    return Measuring{{face, line->first, kept.origin, kept.width, kept.height, kept.pixels.data(), kept.width},
                     /*fresh=*/false};
}

void GlyphStore::Keep(const Drawing& drawing)
{
    StoredFace& stored = Stored(drawing.face);
    if (const auto found = stored.lines.find(drawing.text); found != stored.lines.end()) {
        TouchLine(found->second.use);
        return;
    }

    // The rectangle that holds the ink.
    long left = drawing.width, top = drawing.height, right = 0, bottom = 0;
    for (long row = 0; row < drawing.height; ++row) {
        const Gdiplus::ARGB* const pixels = drawing.pixels + row * drawing.stride;
        for (long column = 0; column < drawing.width; ++column) {
            if (pixels[column] != 0) {
                left = std::min(left, column);
                right = std::max(right, column + 1);
                top = std::min(top, row);
                bottom = row + 1;
            }
        }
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
    const std::int64_t pixels = 1 + std::int64_t{kept.width} * kept.height;
    const auto line = stored.lines.emplace(UTF16String(drawing.text), std::move(kept)).first;
    mLineUses.push_front({drawing.face, &line->first, pixels});
    line->second.use = mLineUses.begin();
    mPixels += pixels;
    Trim(drawing.face);
}

std::optional<std::optional<Point32>> GlyphStore::FindShift(const FaceKey& face, std::uint32_t x, std::uint32_t y) const
{
    const auto stored = mFaces.find(face);
    if (stored == mFaces.end())
        return std::nullopt;
    const auto found = stored->second.shifts.find({x, y});
    if (found == stored->second.shifts.end())
        return std::nullopt;
    return std::optional<std::optional<Point32>>(found->second);
}

void GlyphStore::LearnShift(const FaceKey& face, std::uint32_t x, std::uint32_t y, const std::optional<Point32>& shift)
{
    if (Stored(face).shifts.insert_or_assign({x, y}, shift).second)
        Grew(face, 1);
}

void GlyphStore::DropLines(StoredFace& stored)
{
    for (const auto& [text, line] : stored.lines) {
        mPixels -= line.use->pixels;
        mLineUses.erase(line.use);
    }
    stored.lines.clear();
}

void GlyphStore::ForgetLines(std::uint64_t font)
{
    if (mLast && mLast->face.font == font)
        mLast.reset();
    for (auto& [key, stored] : mFaces)
        if (key.font == font)
            DropLines(stored);
}

void GlyphStore::Trim(const FaceKey& keep)
{
    while (mPixels > kMaxPixels && !mLineUses.empty()) {
        const Piece& last = mLineUses.back();
        mPixels -= last.pixels;
        mFaces.find(last.face)->second.lines.erase(*last.line);
        mLineUses.pop_back();
    }
    std::vector<std::uint64_t> misleading;
    while (mPixels > kMaxPixels && !mFaceUses.empty() && mFaceUses.back().face != keep) {
        const Piece& last = mFaceUses.back();
        const auto stored = mFaces.find(last.face);
        if (stored->second.face.trust.HasUncheckedAnswers())
            misleading.push_back(last.face.font);
        mPixels -= last.pixels;
        mFaces.erase(stored);
        mFaceUses.pop_back();
    }
    for (const std::uint64_t font : misleading)
        if (mForgetFont)
            mForgetFont(font);
}

} // namespace qelui::limner
