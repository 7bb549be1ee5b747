/*
 * Finds the last inked column of a line by drawing it on an offscreen bitmap and scanning the
 * pixels, or by answering from remembered results. On a miss, DrawAnew sizes the canvas with Fit,
 * then either has GDI+ draw the line or puts it together from glyphs learnt earlier. The bitmap
 * lies directly over mPixels, so GDI+, composing, clearing and scanning share the same memory.
 * What mInked and mInkedArea say must cover all ink left behind, because composing takes a zero
 * pixel for one that no glyph has touched.
 */
#include "InkCanvas.h"

#include "GdiPlusCalls.h"
#include "LineDrawing.h"
#include "TableBounds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>

namespace qelui::limner {

namespace {

/// The bits of a pixel, the half of a key of two.
constexpr int kHalfBits = 32;

} // namespace

// Members are initialised in the order of their declaration, mOwnGlyphs before mGlyphs, so the
// reference can bind to the store just made. The callback uses mGlyphs as well, so it may run only
// once that is bound.
InkCanvas::InkCanvas(GlyphStore* glyphs)
    : mOwnGlyphs(glyphs ? nullptr : std::make_unique<GlyphStore>([this](std::uint64_t font) {
          ForgetLines(font);
          mGlyphs.ForgetLines(font);
      })),
      mGlyphs(glyphs ? *glyphs : *mOwnGlyphs)
{}

void InkCanvas::ForgetLines(std::uint64_t font)
{
    std::erase_if(mRemembered, [&](const auto& line) { return line.first.key.font == font; });
}

InkCanvas::Ink InkCanvas::Draw(const SharedFont& font, UTF16StringView text, float left, long width, long height,
                               Gdiplus::TextRenderingHint hint, bool remember, float lineWidth, bool compose)
{
    if (!remember)
        return DrawAnew(font, text, left, width, height, hint, lineWidth, compose);
    const LineKey line{font.serial, hint, std::bit_cast<std::uint32_t>(left), width, height, text};
    const std::size_t hash = HashLine(line);
    // A hit returns without touching the store's last drawing, so GetLastDrawing may then still
    // tell of an earlier line.
    if (const auto found = mRemembered.find(SoughtLine{line, hash}); found != mRemembered.end())
        return {Gdiplus::Ok, found->second};

    const Ink ink = DrawAnew(font, text, left, width, height, hint, lineWidth, compose);
    if (ink.status == Gdiplus::Ok && text.size() <= kMaxRememberedLength)
        Remember(line, hash, ink.lastColumn);
    return ink;
}

// The key arrives referring to the caller's text, which may not outlive the call. It is pointed at
// the copy held here, so a stored line must not be copied or moved: its key would refer to the old
// object's text.
InkCanvas::StoredLine::StoredLine(const LineKey& line, std::size_t lineHash)
    : text(line.text), key(line), hash(lineHash)
{
    key.text = text;
}

// Each field that LineKey compares takes part, so equal keys hash alike. Multiplying after each
// XOR makes the order count, so a width and height that change places do not simply cancel out.
std::size_t InkCanvas::HashLine(const LineKey& line)
{
    // Of the golden ratio, which spreads the bits of each part over the whole.
    constexpr std::size_t kMix = 0x9E3779B97F4A7C15;
    std::size_t hash = std::hash<UTF16StringView>{}(line.text);
    for (const std::uint64_t part : {line.font, std::uint64_t(line.hint), std::uint64_t(line.left),
                                     std::uint64_t(line.width), std::uint64_t(line.height)})
        hash = (hash ^ part) * kMix;
    return hash;
}

void InkCanvas::Remember(const LineKey& line, std::size_t hash, long lastColumn)
{
    if (mRemembered.size() >= kMaxRememberedLines)
        DropEveryThird(mRemembered);
    // Built in place within the map's node, as StoredLine cannot be copied.
    mRemembered.emplace(std::piecewise_construct, std::forward_as_tuple(line, hash), std::forward_as_tuple(lastColumn));
}

InkCanvas::Ink InkCanvas::DrawAnew(const SharedFont& font, UTF16StringView text, float left, long width, long height,
                                   Gdiplus::TextRenderingHint hint, float lineWidth, bool compose)
{
    // A whole line lies a margin in from the corner, and the part of it in which ink is looked for is as far along as
    // the margin and its place in the line. A line too long for the canvas that is kept is drawn only where ink is
    // looked for, as is one of no width or of a width past counting.
    mGlyphs.SetLastDrawing(std::nullopt);
    Point32 origin(TruncateToInt(left), 0);
    Point32 window;
    long canvasWidth = width, canvasHeight = height;
    bool whole = false;
    if (lineWidth > 0 && lineWidth < static_cast<float>(kMaxKeptPixels)) {
        constexpr float kDrawingHeightInEms = 2;
        const long em = CeilToInt(font.size);
        const Point32 wholeWindow(kLineMargin - TruncateToInt(left), kLineMargin);
        // With a font size of 12, left -100, width 20, height 16 and line width 118, the window
        // starts at x 104. The canvas is then max(104 + 20, 4 + 118 + 24 + 4) = 150 wide and 4 +
        // max(16, 24) + 4 = 32 high; its 4800 pixels are within the limit, so the line is drawn
        // whole.
        const long wholeWidth =
            std::max(wholeWindow.x + width, kLineMargin + CeilToInt(lineWidth) + 2 * em + kLineMargin);
        const long wholeHeight =
            kLineMargin + std::max(height, CeilToInt(kDrawingHeightInEms * font.size)) + kLineMargin;
        whole = std::int64_t{wholeWidth} * wholeHeight <= kMaxKeptPixels;
        if (whole) {
            origin = {kLineMargin, kLineMargin};
            window = wholeWindow;
            canvasWidth = wholeWidth;
            canvasHeight = wholeHeight;
        }
    }

    const ScDeviceContextTurn turn;
    std::optional<InkCanvas> once;
    // The canvas in `once` dies on return. A whole line has already passed the same size test, so
    // for it `canvas` is this object, and the code for whole lines below may use the members
    // directly.
    InkCanvas& canvas = std::int64_t{canvasWidth} * canvasHeight <= kMaxKeptPixels ? *this : once.emplace();
    Gdiplus::Status status = Gdiplus::Ok;
    if (!canvas.Fit(canvasWidth, canvasHeight, status))
        return {status};
    // Set before Compose as well, since GlyphOf draws missing glyphs through these same graphics
    // and they must come out under the line's hint and contrast.
    CheckStatus(GdipSetTextRenderingHint(canvas.mGraphics.Get(), hint));
    CheckStatus(GdipSetTextContrast(canvas.mGraphics.Get(), kContrast));
    if (!whole) {
        // The last line may have left ink anywhere on the canvas.
        canvas.ClearInk();
        // Set before drawing, so that ink left by a drawing that fails midway is cleared next
        // time. ClearInk has just reset the area, so that next clearing covers the whole canvas.
        canvas.mInked = true;
        status = DrawLineAt(canvas.mGraphics.Get(), font.native.Get(), text,
                            Gdiplus::PointF(left, static_cast<float>(origin.y)), canvas.mBrush.Get());
        if (status != Gdiplus::Ok)
            return {status};
        // The pixels are read straight from memory next, so GDI+ must have finished writing them.
        GdipFlush(canvas.mGraphics.Get(), Gdiplus::FlushIntentionSync);
        return {Gdiplus::Ok, canvas.FindLastInkedColumn(window, width, height)};
    }

    const GlyphStore::FaceKey key = FaceOf(font, hint);
    Face* const face = compose ? &mGlyphs.FaceOf(key) : nullptr;
    const Composing composing = face ? Compose(*face, key, font, text, origin) : Composing::No;
    if (composing == Composing::Alone) {
        ++mComposedCount;
        face->trust.AnsweredUnchecked();
    } else {
        // Compose may have left part of a line on the canvas, or GlyphOf a lone glyph; GDI+ would
        // blend the new line with either.
        ClearInk();
        mInked = true;
        status = DrawLine(font, text, origin);
        if (status != Gdiplus::Ok)
            return {status};
        if (face)
            LearnShared(*face, key);
        // A check that differs may let go of what the store keeps, this face's atlas aside.
        if (composing == Composing::Checked)
            face->trust.Checked(mComposed == mPixels);
    }
    mLastText.assign(text);
    // The drawing is given a pointer into mPixels, so it holds only as long as they stay as they
    // are. DrawAnew, GlyphOf and Fit each reset it when they change the pixels.
    mGlyphs.SetLastDrawing(Drawing{key, mLastText, origin, canvasWidth, canvasHeight, mPixels.data(), mWidth});
    return {Gdiplus::Ok, FindLastInkedColumn(window, width, height)};
}

void InkCanvas::ClearInk()
{
    if (mInked && mInkedArea) {
        // PlaceGlyphs notes boxes before clipping, so the area may reach past the canvas. A box
        // from column -2, 8 wide, is cleared over columns 0 to 5.
        const Rect32 area = mInkedArea->Intersection(Rect32(0, 0, mWidth, mHeight));
        for (long row = area.y; !area.IsEmpty() && row < area.y + area.height; ++row)
            std::fill_n(mPixels.data() + row * mWidth + area.x, area.width, 0);
    } else if (mInked) {
        std::ranges::fill(mPixels, 0);
    }
    mInked = false;
    mInkedArea.reset();
}

Gdiplus::Status InkCanvas::DrawLine(const SharedFont& font, UTF16StringView text, const Point32& origin)
{
    const Gdiplus::Status status =
        DrawLineAt(mGraphics.Get(), font.native.Get(), text,
                   Gdiplus::PointF(static_cast<float>(origin.x), static_cast<float>(origin.y)), mBrush.Get());
    if (status == Gdiplus::Ok)
        GdipFlush(mGraphics.Get(), Gdiplus::FlushIntentionSync);
    return status;
}

bool InkCanvas::RefusesComposing(const SharedFont& font, Gdiplus::TextRenderingHint hint) const
{
    const Face* const face = mGlyphs.FindFace(FaceOf(font, hint));
    // A face that the store does not know yet has refused nothing.
    return face && !face->trust.IsTrusted();
}

InkCanvas::Composing InkCanvas::Compose(Face& face, const GlyphStore::FaceKey& key, const SharedFont& font,
                                        UTF16StringView text, const Point32& origin)
{
    mPlacing.unknownShared.clear();
    // The whole text is looked at before any glyph is learnt, so a line with one character out of
    // range costs no drawing of glyphs.
    if (!face.trust.IsTrusted() || text.empty() ||
        std::ranges::any_of(text, [](wchar_t c) { return c < GlyphStore::kFirstGlyph || c > GlyphStore::kLastGlyph; }))
        return Composing::No;

    // Each glyph stands at the sum of the advances before it.
    std::vector<PlacedGlyph>& placed = mPlacing.placed;
    placed.clear();
    long pen = 0;
    // Advances of 7, 3 and 8 put the glyphs at 0, 7 and 10. A glyph without ink moves the pen but
    // is not placed. The list points into the face's glyphs, which must therefore stay where they
    // are while later characters are learnt.
    for (const wchar_t character : text) {
        const Glyph& glyph = GlyphOf(face, key, font, character);
        if (!glyph.usable)
            return Composing::No;
        if (!glyph.ink.IsEmpty())
            placed.emplace_back(&glyph, pen);
        pen += glyph.advance;
    }

    // A line to be checked is put together beside the canvas, on which GDI+ then draws it.
    const bool checked = face.trust.ShouldCheck();
    std::vector<Gdiplus::ARGB>& pixels = checked ? mComposed : mPixels;
    if (checked) {
        // As large as the canvas and clear all over, because the check compares the two buffers
        // whole.
        mComposed.assign(mPixels.size(), 0);
    } else {
        // Cleared only after the loop above, in which learning a glyph draws on this canvas. The
        // area is set after that, as ClearInk resets it.
        ClearInk();
        mInked = true;
        mInkedArea.emplace();
    }
    const Placing placing =
        PlaceGlyphs(face, mPlacing, origin, pixels, mWidth, mHeight, mWidth, checked ? nullptr : &mInkedArea.value());
    if (placing != Placing::Done)
        return Composing::No;
    return checked ? Composing::Checked : Composing::Alone;
}

InkCanvas::Placing InkCanvas::PlaceGlyphs(const Face& face, PlacingScratch& scratch, const Point32& origin,
                                          std::span<Gdiplus::ARGB> pixels, long width, long height, long stride,
                                          Rect32* inked)
{
    scratch.sharedPlaces.clear();
    scratch.unknownShared.clear();
    bool complete = true;
    for (const auto& [glyph, at] : scratch.placed) {
        const Rect32& ink = glyph->ink;
        const long x = origin.x + at + ink.x;
        // Grown before the glyph's pixels are written, so that a line given up halfway is still
        // cleared in full.
        if (inked)
            *inked = inked->Union(Rect32(x, origin.y + ink.y, ink.width, ink.height));
        // Glyphs beyond the pixels are cut as GDI+ cuts them.
        const long first = std::clamp(-x, 0L, ink.width);
        // Both bounds count within the glyph's box. For x = -3, a box 10 wide and a width of 6,
        // columns 3 to 8 are drawn. A box wholly outside gets equal bounds and draws nothing.
        const long last = std::clamp(width - x, first, ink.width);
        for (long row = 0; row < ink.height; ++row) {
            const long y = origin.y + ink.y + row;
            if (y < 0 || y >= height)
                continue;
            const Gdiplus::ARGB* const from = glyph->pixels.data() + row * ink.width;
            Gdiplus::ARGB* const to = pixels.data() + y * stride + x;
            for (long column = first; column < last; ++column) {
                if (from[column] == 0)
                    continue;
                if (to[column] == 0) {
                    to[column] = from[column];
                    continue;
                }
                // Where two glyphs ink one pixel, GDI+ blends them in a way that neither drawing shows; a line that
                // it drew shows how, and three glyphs on one pixel are left to it.
                const std::size_t place = static_cast<std::size_t>(y * stride + x + column);
                // A place already on the list has ink from two glyphs, so this one is the third.
                if (face.blendsRefused ||
                    std::ranges::find(scratch.sharedPlaces, place) != scratch.sharedPlaces.end()) {
                    // One of the pixels noted so far may be the one that three glyphs ink, so
                    // LearnShared must get none of them.
                    scratch.unknownShared.clear();
                    return Placing::Refused;
                }
                scratch.sharedPlaces.push_back(place);
                // The earlier pixel takes the high half and the later the low one: 0x80FFFFFF
                // under 0x40FFFFFF is looked up as 0x80FFFFFF40FFFFFF. The same two the other way
                // round are a different key.
                const auto blend = face.blends.find(std::uint64_t{to[column]} << kHalfBits | from[column]);
                if (blend != face.blends.end()) {
                    to[column] = blend->second;
                } else {
                    // Placing goes on after an unknown blend, so that one drawing by GDI+ can
                    // teach all those of the line.
                    scratch.unknownShared.push_back({place, to[column], from[column]});
                    complete = false;
                }
            }
        }
    }
    return complete ? Placing::Done : Placing::Unknown;
}

// Must run after GDI+ has drawn the same line from the same origin on the canvas, since the noted
// places are indices into mPixels.
void InkCanvas::LearnShared(Face& face, const GlyphStore::FaceKey& key)
{
    std::int64_t learnt = 0;
    for (const SharedPixel& pixel : mPlacing.unknownShared) {
        const auto [blend, added] =
            face.blends.try_emplace(std::uint64_t{pixel.earlier} << kHalfBits | pixel.later, mPixels[pixel.at]);
        learnt += added ? 1 : 0;
        // Only blends missing from the face were noted, so a pair already there was noted twice in
        // this line. If GDI+ blended it in two ways, a pair of pixels does not settle the result,
        // and PlaceGlyphs then refuses any line of the face in which glyphs share a pixel.
        if (!added && blend->second != mPixels[pixel.at])
            face.blendsRefused = true;
    }
    if (face.blendsRefused)
        face.blends.clear();
    mPlacing.unknownShared.clear();
    if (!face.blendsRefused)
        mGlyphs.Grew(key, learnt);
}

const InkCanvas::Glyph& InkCanvas::GlyphOf(Face& face, const GlyphStore::FaceKey& key, const SharedFont& font,
                                           wchar_t character)
{
    Glyph& glyph = face.glyphs[static_cast<std::size_t>(character - GlyphStore::kFirstGlyph)];
    if (glyph.learnt)
        return glyph;
    // Set before the attempt, and `usable` only at its end, so a character that fails at any step
    // is not tried again for each line.
    glyph.learnt = true;

    // The advance is what the character adds to a line before a letter, which holds on whole pixels or not at all.
    constexpr float kWholeTolerance = 1.0f / 1024;
    const auto measure = [&](UTF16StringView line) {
        const Gdiplus::RectF layout(0, 0, 0, 0);
        Gdiplus::RectF bounds;
        return GdipMeasureString(mGraphics.Get(), line.data(), SaturatingCast<INT>(line.size()), font.native.Get(),
                                 &layout, GetTypographicFormat(), &bounds, nullptr, nullptr) == Gdiplus::Ok
                   ? std::optional(bounds.Width)
                   : std::nullopt;
    };
    const wchar_t pair[] = {character, L'I'};
    const std::optional<float> withLetter = measure(UTF16StringView(pair, 2));
    const std::optional<float> letter = measure(UTF16StringView(pair + 1, 1));
    if (!withLetter || !letter)
        return glyph;
    // If the pair measures 11 and the letter alone 3, the advance is 8. A difference of 7.4 lies
    // 0.4 off a whole pixel and rules the glyph out.
    const float advance = *withLetter - *letter;
    if (std::abs(advance - std::round(advance)) > kWholeTolerance)
        return glyph;
    glyph.advance = static_cast<long>(std::lround(advance));

    ClearInk();
    mInked = true;
    mGlyphs.SetLastDrawing(std::nullopt);
    const Point32 origin(kLineMargin, kLineMargin);
    if (DrawLine(font, UTF16StringView(&character, 1), origin) != Gdiplus::Ok)
        return glyph;
    // These bounds start inside out. A character without ink leaves them so, skips both tests
    // below and becomes usable with an empty box and its advance.
    long left = mWidth, top = mHeight, right = 0, bottom = 0;
    for (long row = 0; row < mHeight; ++row) {
        const Gdiplus::ARGB* const pixels = mPixels.data() + row * mWidth;
        for (long column = 0; column < mWidth; ++column) {
            if (pixels[column] != 0) {
                left = std::min(left, column);
                right = std::max(right, column + 1);
                top = std::min(top, row);
                bottom = row + 1;
            }
        }
    }
    // Ink that meets the canvas's edge may have been cut.
    if (right > left && (left == 0 || top == 0 || right == mWidth || bottom == mHeight))
        return glyph;
    if (right > left) {
        // Kept relative to the drawing's origin, as PlaceGlyphs adds the line's origin and the pen
        // to it. Ink from column 3 with the origin at 4 gives x = -1, a glyph that reaches left of
        // its pen.
        glyph.ink = Rect32(left - origin.x, top - origin.y, right - left, bottom - top);
        glyph.pixels.reserve(static_cast<std::size_t>(glyph.ink.width) * static_cast<std::size_t>(glyph.ink.height));
        for (long row = top; row < bottom; ++row) {
            const Gdiplus::ARGB* const pixels = mPixels.data() + row * mWidth;
            glyph.pixels.insert(glyph.pixels.end(), pixels + left, pixels + right);
        }
    }
    glyph.usable = true;
    // Counted last: the store may let go of others to make room, but not of this face's atlas.
    mGlyphs.Grew(key, static_cast<std::int64_t>(glyph.pixels.size()));
    return glyph;
}

std::optional<InkCanvas::Drawing> InkCanvas::GetLastDrawing() const
{
    return mGlyphs.GetLastDrawing();
}

bool InkCanvas::Fit(long width, long height, Gdiplus::Status& status)
{
    if (mGraphics && width <= mWidth && height <= mHeight)
        return true;

    // Grown to hold this line and the earlier ones, unless that would make it too large to keep.
    long newWidth = std::max(width, mWidth);
    // From a kept 600 by 40, a line of 100 by 200 would need 600 by 200, which is 120000 pixels
    // and over 65536, so the canvas becomes 100 by 200 instead.
    long newHeight = std::max(height, mHeight);
    if (std::int64_t{newWidth} * newHeight > kMaxKeptPixels) {
        newWidth = width;
        newHeight = height;
    }

    // The graphics draw on the bitmap and the bitmap lies over mPixels, so they go in that order,
    // before the assignment below can move the memory.
    mGraphics.Reset();
    mBitmap.Reset();
    // The size stays zero if anything below fails, so the next call starts from its own line's
    // size alone.
    mWidth = mHeight = 0;
    mInked = false;
    mInkedArea.reset();
    mGlyphs.SetLastDrawing(std::nullopt);
    mPixels.assign(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), 0);
    status =
        GdipCreateBitmapFromScan0(newWidth, newHeight, SaturatingCast<INT>(newWidth * sizeof(Gdiplus::ARGB)),
                                  PixelFormat32bppARGB, reinterpret_cast<BYTE*>(mPixels.data()), mBitmap.Receive());
    if (status == Gdiplus::Ok)
        status = GdipGetImageGraphicsContext(mBitmap.Get(), mGraphics.Receive());
    // The brush does not depend on the bitmap and is kept when the canvas grows.
    if (status == Gdiplus::Ok && !mBrush) {
        constexpr Gdiplus::ARGB kOpaqueWhite = 0xFFFFFFFF;
        status = GdipCreateSolidFill(kOpaqueWhite, mBrush.Receive());
    }
    if (status != Gdiplus::Ok) {
        mGraphics.Reset();
        mBitmap.Reset();
        return false;
    }
    mWidth = newWidth;
    mHeight = newHeight;
    return true;
}

long InkCanvas::FindLastInkedColumn(const Point32& corner, long width, long height) const
{
    long last = 0;
    for (long row = 0; row < height; ++row) {
        const Gdiplus::ARGB* pixels = mPixels.data() + (corner.y + row) * mWidth + corner.x;
        long column = width - 1;
        // Each row is searched from the right only down to the best column so far. Rows whose last
        // ink is at 5, 3 and 9 give 5, then stop at 5, then give 9. Ink in column 0 alone gives
        // the same answer as no ink.
        while (column > last && pixels[column] == 0)
            --column;
        last = column;
    }
    return last;
}

} // namespace qelui::limner
