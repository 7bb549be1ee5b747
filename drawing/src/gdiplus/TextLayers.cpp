/*
 * Draws a line of text in a translucent colour by inking its glyphs in opaque white on a canvas,
 * turning each canvas alpha into a premultiplied pixel of the colour through a table of 256
 * entries, and blending the result onto the device. Draw leads the way: it tests once for each set
 * of modes whether this matches GDI+, tries to compose the glyphs from the glyph store, then hands
 * over to Blend, which inks whatever the canvas does not hold yet. The canvas is shared between
 * calls: mDrawn tells which line it holds, mInkedBox where its ink lies and mCanvasInk what must
 * be cleared. Tables learnt from GDI+ are kept, and so are failures to learn them.
 */
#include "TextLayers.h"

#include "LineDrawing.h"
#include "MemoryBitmap.h"
#include "WholePixels.h"

#include <qelui/platform/win32/Conversions.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>

namespace qelui::limner {

namespace {

constexpr int kChannelValues = 256;
constexpr std::uint8_t kOpaque = 0xFF;
constexpr int kAlphaShift = 24;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr Gdiplus::ARGB kChannelMask = 0xFF;
constexpr Gdiplus::ARGB kOpaqueWhite = 0xFFFFFFFF;
// The top byte is left zero here, so that LearnAlphaMap can put an alpha there with a plain or.
constexpr Gdiplus::ARGB kWhite = 0xFFFFFF;
std::uint8_t AlphaOf(Gdiplus::ARGB color)
{
    return static_cast<std::uint8_t>(color >> kAlphaShift);
}

} // namespace

TextLayers::TextLayers(GlyphStore& glyphs) : mGlyphs(glyphs) {}
TextLayers::~TextLayers() = default;

// Alphas 0 and 255 are both refused: 0x80000000 has alpha 128 and passes, 0xFF000000 does not.
bool TextLayers::IsTranslucent(Gdiplus::ARGB color)
{
    const std::uint8_t alpha = AlphaOf(color);
    return alpha > 0 && alpha < kOpaque;
}

bool TextLayers::Draw(const GdiOutput& gdi, const Clip& clip, const Line& line, Gdiplus::ARGB color, const Modes& modes,
                      const std::function<void()>& drawMeasuring, const ColourBeneath& beneath)
{
    const Rect32& bounds = line.bounds;
    // The area is multiplied in 64 bits, as long has 32 bits on Windows and the product of two
    // large sides could overflow before it is compared with the limit.
    const bool drawable = IsTranslucent(color) && AllowsStandIn(modes) && !bounds.IsEmpty() &&
                          std::int64_t{bounds.width} * bounds.height <= kMaxLinePixels;
    // Asked after the cheap conditions, because the first question under new modes draws and
    // compares whole test lines. That test also uses the canvas, so it has to come before this
    // line's glyphs are put there.
    if (!drawable || !AgreesWithGdiPlus(line.font, modes))
        return false;
    // When the glyphs could be put together, the canvas already holds the line and DrawGlyphs,
    // called by Blend, returns at its first test. Otherwise drawMeasuring runs if the store has no
    // measuring of this text in this face, so that DrawGlyphs may find one to move into place
    // instead of having GDI+ draw the line again.
    if (!PutGlyphsTogether(line, modes) && drawMeasuring &&
        !mGlyphs.HoldsMeasuring({line.font.serial, modes.hint, modes.contrast}, line.text))
        drawMeasuring();
    // A copy sets the fourth byte of each pixel as it comes out over a pixel of the layers' own, which only a device
    // that holds no alpha may be given.
    const GdiOutput::ScLentDC dc = gdi.Lend();
    // An empty ColourBeneath makes Blend treat the colour under the line as unknown, so that it
    // goes through GdiAlphaBlend and copies nothing.
    if (!dc.Get() || !Blend(dc.Get(), clip, line, color, modes, /*fromMeasuring=*/true,
                            gdi.MayHoldAlpha() ? ColourBeneath() : beneath, gdi.GetDeviceFormat()))
        return false;
    ++mDrawCount;
    return true;
}

// The verdict is kept by modes and not by font: the font of the first line drawn under some modes
// is the one compared, and its answer serves the other fonts as well. A refusal is kept in the
// same way, including one that came from a bitmap or brush that could not be made.
bool TextLayers::AgreesWithGdiPlus(const SharedFont& font, const Modes& modes)
{
    // A page of labels draws under the same modes line after line.
    if (mLastAgreement && mLastAgreement->first == modes)
        return mLastAgreement->second;
    auto found = mAgreement.find(modes);
    if (found == mAgreement.end())
        found = mAgreement.emplace(modes, CompareWithGdiPlus(font, modes)).first;
    mLastAgreement = *found;
    return found->second;
}

// Both drawings go to one bitmap of 64 by 128 pixels, so they share a device context and a pixel
// format. A failure at any step counts as disagreement. Blend is called with fromMeasuring false,
// so that what is compared is the layers' own drawing and not glyphs moved over from the store.
bool TextLayers::CompareWithGdiPlus(const SharedFont& font, const Modes& modes)
{
    // A line of varied glyphs off whole pixels, in a colour of varied channels, over varied pixels: once as GDI+ draws
    // it on a device context, once from layers, each pixel of the line's rectangle compared. It goes through a clip off
    // whole pixels that cuts some glyphs, which the layers take as the device's region, and through a rectangle of
    // whole pixels that holds the whole line, where a pixel lost or added at any edge of the glyphs would show.
    constexpr long kSide = 64;
    constexpr Gdiplus::ARGB kColour = 0xC03A7BE4;
    const Gdiplus::PointF kOrigin(3.375f, 2.625f);
    const Gdiplus::RectF kCut(4.3f, 3.6f, 40.45f, 14.7f);
    const Rect32 kWhole(1, 1, kSide - 2, kSide - 2);
    constexpr std::uint32_t kSeed = 0x2545F491;
    const UTF16StringView text = L"Wg Ij 0.";

    const std::optional<MemoryBitmap> device = MemoryBitmap::Make(kSide, 2 * kSide);
    if (!device)
        return false;
    const utility::ScSelectObject selected(device->dc.get(), device->bitmap.get());
    OwnedGraphics graphics;
    OwnedSolidFill brush;
    OwnedMatrix scratch;
    {
        const ScDeviceContextTurn turn;
        if (GdipCreateFromHDC(device->dc.get(), graphics.Receive()) != Gdiplus::Ok ||
            GdipCreateSolidFill(kColour, brush.Receive()) != Gdiplus::Ok ||
            GdipCreateMatrix(scratch.Receive()) != Gdiplus::Ok)
            return false;
    }
    if (!ApplyTextModes(graphics.Get(), modes))
        return false;

    // GDI+ draws in the upper half, the layers in the lower half, which held the same pixels before.
    const std::size_t half = std::size_t{kSide} * kSide;
    const Gdiplus::ARGB* const upper = device->pixels;
    const Gdiplus::ARGB* const lower = device->pixels + half;
    // Bounds and origin both move down by 64, which Blend's path takes off again: the origin's Y
    // of 66.625 less the bounds' 64 gives 2.625 on the canvas, the same fraction at which GDI+
    // draws in the upper half.
    const Line line{font, text, {kOrigin.X, kOrigin.Y + kSide}, {0, kSide, kSide, kSide}};
    const GdiOutput output(graphics.Get(), PixelRects({Rect32(0, 0, kSide, 2 * kSide)}));
    const auto agreesThrough = [&](const Gdiplus::RectF& cut, const std::optional<Rect32>& wholePixels) {
        FillWithNoise(std::span(device->pixels, half), kSeed);
        std::copy_n(upper, half, device->pixels + half);
        if (GdipSetClipRect(graphics.Get(), cut.X, cut.Y, cut.Width, cut.Height, Gdiplus::CombineModeReplace) !=
            Gdiplus::Ok)
            return false;
        {
            const ScDeviceContextTurn turn;
            if (DrawLineAt(graphics.Get(), font.native.Get(), text, kOrigin, brush.Get()) != Gdiplus::Ok)
                return false;
        }
        // The pixels are read straight from memory next, while GDI+ and GDI may both still hold
        // drawing back. Without the two flushes the comparison could see a half before its text
        // has arrived.
        GdipFlush(graphics.Get(), Gdiplus::FlushIntentionSync);
        GdiFlush();
        // A drawing that changed no pixel proves nothing of the layers.
        if (std::equal(upper, upper + half, lower))
            return false;

        // The clip follows the line into the lower half. It has to be set before GetDeviceClip is
        // asked, since the region handed to Blend is taken from this graphics.
        if (GdipSetClipRect(graphics.Get(), cut.X, cut.Y + kSide, cut.Width, cut.Height, Gdiplus::CombineModeReplace) !=
            Gdiplus::Ok)
            return false;
        std::optional<utility::UniqueRegion> region;
        Clip clip;
        if (wholePixels) {
            clip.rect = wholePixels->Translated(0, kSide);
        } else {
            region = GetDeviceClip(graphics.Get(), scratch.Get());
            if (!region || !*region)
                return false;
            clip.region = region->get();
        }
        bool blended = false;
        {
            const GdiOutput::ScLentDC dc = output.Lend();
            blended = dc.Get() && Blend(dc.Get(), clip, line, kColour, modes, /*fromMeasuring=*/false);
        }
        GdiFlush();
        // The halves are compared whole and not just inside the clip, so a pixel changed outside
        // it counts as a difference too.
        return blended && std::equal(upper, upper + half, lower);
    };
    const Gdiplus::RectF whole(static_cast<float>(kWhole.x), static_cast<float>(kWhole.y),
                               static_cast<float>(kWhole.width), static_cast<float>(kWhole.height));
    return agreesThrough(kCut, std::nullopt) && agreesThrough(whole, kWhole);
}

// Nothing reaches the device until the whole inked box has been turned into the colour, so an
// alpha without a known pixel is refused with the device untouched. The pixels then go out in one
// of three ways: copied over a known colour, blended within a rectangle, or blended through a
// region. A line without ink counts as drawn.
bool TextLayers::Blend(HDC dc, const Clip& clip, const Line& line, Gdiplus::ARGB color, const Modes& modes,
                       bool fromMeasuring, const ColourBeneath& beneath, GdiOutput::DeviceFormat format)
{
    // Starts as the whole bounds, which is what stands if the work fails early, and is narrowed
    // once the ink is known. With a clip region it stays the glyphs' box, not cut by the region.
    mLastPainted = line.bounds;
    const ColourPixels* const pixels = GetColourPixels(line.font, color, modes);
    if (!pixels || !DrawGlyphs(line, modes, fromMeasuring))
        return false;

    // Pixels that no glyph inks are clear in the colour too, where GDI+ makes them so, and leave the device's pixels as
    // they are: only the glyphs' box is blended, within the line's bounds.
    if (!pixels->clearStaysClear)
        return false;
    const Rect32& bounds = line.bounds;
    const Rect32 inked = FindInkedBox(bounds.width, bounds.height);
    if (inked.IsEmpty()) {
        mLastPainted = Rect32();
        return true;
    }
    const Rect32 glyphs = inked.Translated(bounds.Origin());
    const Rect32 part = clip.rect ? glyphs.Intersection(*clip.rect) : glyphs;
    mLastPainted = part;
    // Over a known colour the device's blend is taken on trust, but for a sample of lines, whose blend is checked.
    const std::optional<Gdiplus::ARGB> under = beneath && clip.rect && !part.IsEmpty() ? beneath(part) : std::nullopt;
    OverPixels* const over = under && IsOpaque(*under) ? GetOverPixels(*pixels, *under, format) : nullptr;
    // Copying needs a trusted table that is not due for a check. When a check is due, the line is
    // blended by the device instead, and the outcome is compared with the table further down.
    const bool copies = over && over->trust->IsTrusted() && !over->trust->ShouldCheck();
    // The two tables hold different things: over->byAlpha has finished device pixels with the
    // colour beneath already mixed in, pixels->byAlpha has premultiplied pixels still to be
    // blended. The choice must therefore match the call that sends them out.
    const std::array<std::int64_t, kAlphaValues>& table = copies ? over->byAlpha : pixels->byAlpha;
    const long right = inked.x + inked.width, bottom = inked.y + inked.height;
    // Rows are mWidth pixels apart in both buffers, which may be wider than this line. Outside the
    // inked box mBlendPixels keeps what earlier lines left there, so whatever is sent to the
    // device must stay within that box.
    for (long row = inked.y; row < bottom; ++row) {
        const Gdiplus::ARGB* canvas = mCanvasPixels.data() + row * mWidth;
        Gdiplus::ARGB* out = mBlendPixels + row * mWidth;
        for (long column = inked.x; column < right; ++column) {
            const std::int64_t pixel = table[AlphaOf(canvas[column])];
            if (pixel < 0)
                return false;
            out[column] = static_cast<Gdiplus::ARGB>(pixel);
        }
    }
    GdiFlush();
    // AC_SRC_ALPHA expects channels already multiplied by their alpha, as byAlpha holds them. The
    // constant alpha of 255 leaves the alpha of the pixels as it is.
    constexpr BLENDFUNCTION kOver{AC_SRC_OVER, 0, kOpaque, AC_SRC_ALPHA};
    if (clip.rect) {
        // Within a rectangle only the part of the line there is blended, which needs no clip at all.
        if (part.IsEmpty())
            return true;
        if (copies) {
            over->trust->AnsweredUnchecked();
            ++mCopiedOver;
            // The header describes just the rows of the part, and the pointer is moved to the
            // first of them. With bounds.y at 100 and part.y at 103 it skips three rows of mWidth
            // pixels, which is why the source row and the first scan line are both 0.
            const BITMAPINFO info = DescribeTopDownPixels(mWidth, part.height);
            return SetDIBitsToDevice(dc, part.x, part.y, part.width, part.height, part.x - bounds.x, 0, 0, part.height,
                                     mBlendPixels + (part.y - bounds.y) * mWidth, &info, DIB_RGB_COLORS) != 0;
        }
        const bool blended = GdiAlphaBlend(dc, part.x, part.y, part.width, part.height, mBlendDC.get(),
                                           part.x - bounds.x, part.y - bounds.y, part.width, part.height, kOver);
        // The device now shows a true blend, so it can be read back and held against the table.
        // The result of the check affects later lines; this one is drawn either way.
        if (blended && over && over->trust->IsTrusted())
            over->trust->Checked(HoldsOver(dc, part, bounds, *over));
        return blended;
    }
    // The region is intersected with the clip that the device context already has, and RestoreDC
    // takes that back, also when the clipping or the blend failed. Without the pair, later drawing
    // on the same context would stay cut to this line's region.
    const int saved = SaveDC(dc);
    if (saved == 0)
        return false;
    const bool clipped = !clip.region || ExtSelectClipRgn(dc, clip.region, RGN_AND) != ERROR;
    const bool blended = clipped && GdiAlphaBlend(dc, glyphs.x, glyphs.y, glyphs.width, glyphs.height, mBlendDC.get(),
                                                  inked.x, inked.y, inked.width, inked.height, kOver);
    RestoreDC(dc, saved);
    return blended;
}

// Gives the device pixels that result from the colour at each of the 256 canvas alphas over one
// opaque colour, found by letting GDI blend a row of them. For example, premultiplied 0x80000000
// over white leaves channels of 255 * (255 - 128) / 255 = 127. Null means that the caller has to
// blend.
TextLayers::OverPixels* TextLayers::GetOverPixels(const ColourPixels& pixels, Gdiplus::ARGB beneath,
                                                  GdiOutput::DeviceFormat format)
{
    const OverKey key{pixels.color, pixels.key, beneath, format};
    if (mOverPixels && mOverPixels->key == key)
        return mOverPixels->trust->IsTrusted() ? &*mOverPixels : nullptr;
    // Trust is kept for each key, while mOverPixels holds the table of the latest key alone. A key
    // that has lost its trust thus stays refused after other colours have replaced its table. The
    // table points at its trust, so the entry must stay in place as others are added.
    SampledTrust& trust = mOverTrust.try_emplace(key).first->second;
    if (!trust.IsTrusted())
        return nullptr;

    // Each pixel that a line may give, blended over the colour in a row of its own.
    const long side = static_cast<long>(kAlphaValues);
    const std::optional<MemoryBitmap> source = MemoryBitmap::Make(side, 1);
    const std::optional<MemoryBitmap> device = MemoryBitmap::Make(side, 1);
    if (!source || !device)
        return nullptr;
    for (std::size_t alpha = 0; alpha < kAlphaValues; ++alpha) {
        const std::int64_t pixel = pixels.byAlpha[alpha];
        // An unknown pixel is blended as clear merely to fill its column; below, its entry is
        // marked kUnknownPixel again, so that the result is not taken for an answer.
        source->pixels[alpha] = pixel < 0 ? 0 : static_cast<Gdiplus::ARGB>(pixel);
    }
    std::fill_n(device->pixels, kAlphaValues, beneath);
    bool blended = false;
    {
        const utility::ScSelectObject from(source->dc.get(), source->bitmap.get());
        const utility::ScSelectObject to(device->dc.get(), device->bitmap.get());
        constexpr BLENDFUNCTION kOver{AC_SRC_OVER, 0, kOpaque, AC_SRC_ALPHA};
        blended = GdiAlphaBlend(device->dc.get(), 0, 0, side, 1, source->dc.get(), 0, 0, side, 1, kOver);
        GdiFlush();
    }
    if (!blended)
        return nullptr;
    OverPixels& over = mOverPixels.emplace(OverPixels{.key = key, .trust = &trust});
    for (std::size_t alpha = 0; alpha < kAlphaValues; ++alpha)
        over.byAlpha[alpha] = pixels.byAlpha[alpha] < 0 ? kUnknownPixel : std::int64_t{device->pixels[alpha]};
    return &over;
}

// Reads the part back from the device and compares it with what the table foretells from the
// canvas, which must still hold the line just blended. Part must lie within bounds, or the canvas
// would be read outside the line. A device that cannot be read counts as disagreement.
bool TextLayers::HoldsOver(HDC dc, const Rect32& part, const Rect32& bounds, const OverPixels& over) const
{
    constexpr Gdiplus::ARGB kColourBytes = 0xFFFFFF;
    const std::optional<MemoryBitmap> read = MemoryBitmap::Make(part.width, part.height);
    if (!read)
        return false;
    const utility::ScSelectObject selection(read->dc.get(), read->bitmap.get());
    if (!BitBlt(read->dc.get(), 0, 0, part.width, part.height, dc, part.x, part.y, SRCCOPY))
        return false;
    GdiFlush();
    for (long row = 0; row < part.height; ++row) {
        const Gdiplus::ARGB* const glyphs =
            mCanvasPixels.data() + (part.y - bounds.y + row) * mWidth + part.x - bounds.x;
        const Gdiplus::ARGB* const device = read->pixels + row * part.width;
        for (long column = 0; column < part.width; ++column) {
            const std::int64_t expected = over.byAlpha[AlphaOf(glyphs[column])];
            // The fourth byte is masked out: 0xFF7F7F7F expected and 0x007F7F7F read differ only
            // in the top byte and pass as equal.
            if (expected < 0 || ((static_cast<Gdiplus::ARGB>(expected) ^ device[column]) & kColourBytes) != 0)
                return false;
        }
    }
    return true;
}

// Scans the canvas once and keeps the answer, so whoever changes the canvas must reset mInkedBox
// or set it anew. The kept box may also come from CopyMoved or PutGlyphsTogether, and then it
// holds the ink without having to be the tightest one.
Rect32 TextLayers::FindInkedBox(long width, long height)
{
    if (mInkedBox)
        return *mInkedBox;
    long left = width, top = height, right = 0, bottom = 0;
    for (long row = 0; row < height; ++row) {
        const Gdiplus::ARGB* const pixels = mCanvasPixels.data() + row * mWidth;
        const Gdiplus::ARGB* const first =
            std::find_if(pixels, pixels + width, [](Gdiplus::ARGB pixel) { return pixel != 0; });
        if (first == pixels + width)
            continue;
        const auto last = std::find_if(std::make_reverse_iterator(pixels + width), std::make_reverse_iterator(first),
                                       [](Gdiplus::ARGB pixel) { return pixel != 0; });
        // The base of the reverse iterator is one past the last inked pixel. Ink in columns 3 to 6
        // gives left 3 and right 7, a width of 4. A canvas without ink leaves left at width and
        // right at 0, which the test below turns into an empty box.
        left = std::min(left, static_cast<long>(first - pixels));
        right = std::max(right, static_cast<long>(last.base() - pixels));
        top = std::min(top, row);
        bottom = row + 1;
    }
    mInkedBox = right > left ? Rect32(left, top, right - left, bottom - top) : Rect32();
    return *mInkedBox;
}

// Takes the first of three ways that works: the canvas holds this very line already, a measuring
// from the store can be copied a known distance, or GDI+ draws the line. The last way also teaches
// the store the distance for this fraction of a pixel, which the second way and PutGlyphsTogether
// rely on afterwards.
bool TextLayers::DrawGlyphs(const Line& line, const Modes& modes, bool fromMeasuring)
{
    const Rect32& bounds = line.bounds;
    // Taken to the canvas by whole pixels, the origin keeps its fraction exactly.
    const Gdiplus::PointF origin(line.origin.X - static_cast<float>(bounds.x),
                                 line.origin.Y - static_cast<float>(bounds.y));
    const Glyphs glyphs{line.font.serial, line.text, origin, modes.hint, modes.contrast, bounds.width, bounds.height};
    if (mDrawn && mDrawn->Draws(glyphs))
        return true;
    // Forgotten before the canvas is touched, so that a failure further down cannot leave mDrawn
    // naming a line that is no longer there.
    mDrawn.reset();
    mInkedBox.reset();
    if (!Fit(bounds.width, bounds.height))
        return false;

    // Where the ink canvas drew this line on whole pixels, the glyphs drawn off them here lie some pixels further on.
    // Where it drew another line since, those kept of this one's measuring serve as well.
    const float wholeX = std::floor(origin.X), wholeY = std::floor(origin.Y);
    const GlyphStore::FaceKey face{line.font.serial, modes.hint, modes.contrast};
    const std::optional<GlyphStore::Measuring> measured =
        fromMeasuring ? mGlyphs.FindMeasuring(face, line.text) : std::nullopt;
    const Drawing* const measuring = measured ? &measured->drawing : nullptr;
    const Rect32 measuredInk = measured ? measured->ink : Rect32();
    const bool drawnByInk = measured && measured->fresh;
    // Beyond the edges of a fresh measuring the pixels are not known to be clear, so it serves
    // only where it covers the whole canvas area. Beyond a kept one they count as clear.
    const bool clearBeyond = !drawnByInk;
    // The fraction is a key by its exact bits. Floor keeps it positive left of zero too: an origin
    // of -0.25 has the whole part -1 and the fraction 0.75.
    const std::uint32_t fractionX = std::bit_cast<std::uint32_t>(origin.X - wholeX);
    const std::uint32_t fractionY = std::bit_cast<std::uint32_t>(origin.Y - wholeY);
    // The outer optional tells whether this fraction has been tried, the inner one whether a
    // single move was found to fit. A known answer without a move goes straight to GDI+ and is not
    // searched for again.
    const std::optional<std::optional<Point32>> known =
        measuring ? mGlyphs.FindShift(face, fractionX, fractionY) : std::nullopt;
    // The move takes a pixel of the measuring to its place on the canvas. With origin.X at 5.375,
    // the measuring drawn at 2 and a shift of 1, it is 5 + 1 - 2 = 4 columns.
    const auto moveBy = [&](const Point32& further) {
        return Point32(TruncateToInt(wholeX) + further.x - measuring->origin.x,
                       TruncateToInt(wholeY) + further.y - measuring->origin.y);
    };
    if (measuring && known && known->has_value() &&
        CopyMoved(*measuring, moveBy(**known), bounds.width, bounds.height, clearBeyond)) {
        // The rectangle that held the measuring's ink holds it here, moved, where the canvas cut none of it.
        const Rect32 ink = measuredInk.Translated(moveBy(**known));
        if (measuredInk.IsEmpty())
            mInkedBox = Rect32();
        else if (Rect32(0, 0, bounds.width, bounds.height).Contains(ink))
            mInkedBox = ink;
        NoteDrawn(glyphs, line.text);
        ++(drawnByInk ? mTakenFromInk : mTakenFromKept);
        return true;
    }

    if (!DrawByGdiPlus(line, modes, origin))
        return false;
    NoteDrawn(glyphs, line.text);

    // The first line so placed that holds ink tells how far, where one move alone fits: no further, or a pixel on
    // either way.
    const auto inked = [&] {
        for (long row = 0; row < bounds.height; ++row) {
            const Gdiplus::ARGB* const first = mCanvasPixels.data() + row * mWidth;
            if (std::any_of(first, first + bounds.width, [](Gdiplus::ARGB pixel) { return pixel != 0; }))
                return true;
        }
        return false;
    };
    // Nine moves are tried against what GDI+ has just drawn. One fit is learnt as the shift, and
    // none is learnt as an empty one. Two or more fits leave the question open for another line,
    // and so does a comparison that could not be made. A line without ink is left out, because
    // blank pixels would fit every move.
    if (measuring && !known && inked()) {
        constexpr long kFarthestMove = 1;
        std::optional<Point32> found;
        int fits = 0;
        bool told = true;
        for (long dy = -kFarthestMove; dy <= kFarthestMove && told; ++dy) {
            for (long dx = -kFarthestMove; dx <= kFarthestMove && told; ++dx) {
                const std::optional<bool> holds =
                    HoldsMoved(*measuring, moveBy({dx, dy}), bounds.width, bounds.height, clearBeyond);
                told = holds.has_value();
                if (holds.value_or(false)) {
                    found = Point32(dx, dy);
                    ++fits;
                }
            }
        }
        if (told && fits <= 1)
            mGlyphs.LearnShift(face, fractionX, fractionY, found);
    }
    return true;
}

// White at full alpha on a clear canvas leaves the glyph's coverage in the alpha of each pixel,
// which is what the colour tables are indexed by. The clip is set anew because the canvas may be
// larger than this line.
bool TextLayers::DrawByGdiPlus(const Line& line, const Modes& modes, const Gdiplus::PointF& origin)
{
    const Rect32& bounds = line.bounds;
    ClearInk();
    // Noted before GDI+ draws, so that the next ClearInk wipes the whole area even if the drawing
    // stops halfway.
    mCanvasInk = Rect32(0, 0, bounds.width, bounds.height);
    const ScDeviceContextTurn turn;
    OwnedSolidFill white;
    if (GdipCreateSolidFill(kOpaqueWhite, white.Receive()) != Gdiplus::Ok ||
        GdipSetTextRenderingHint(mCanvasGraphics.Get(), modes.hint) != Gdiplus::Ok ||
        GdipSetTextContrast(mCanvasGraphics.Get(), modes.contrast) != Gdiplus::Ok ||
        GdipSetClipRectI(mCanvasGraphics.Get(), 0, 0, bounds.width, bounds.height, Gdiplus::CombineModeReplace) !=
            Gdiplus::Ok)
        return false;
    if (DrawLineAt(mCanvasGraphics.Get(), line.font.native.Get(), line.text, origin, white.Get()) != Gdiplus::Ok)
        return false;
    GdipFlush(mCanvasGraphics.Get(), Gdiplus::FlushIntentionSync);
    return true;
}

// Composes the line from single glyphs of the store, without GDI+ unless a check is due. False is
// an ordinary answer: Draw goes on, and DrawGlyphs inks the line in another way. The tests on the
// face, the shift and the characters come before the canvas is changed.
bool TextLayers::PutGlyphsTogether(const Line& line, const Modes& modes)
{
    const Rect32& bounds = line.bounds;
    const Gdiplus::PointF origin(line.origin.X - static_cast<float>(bounds.x),
                                 line.origin.Y - static_cast<float>(bounds.y));
    const Glyphs glyphs{line.font.serial, line.text, origin, modes.hint, modes.contrast, bounds.width, bounds.height};
    if (mDrawn && mDrawn->Draws(glyphs))
        return true;

    // The face's atlas serves where a line so placed has shown how far its glyphs lie from those drawn on whole
    // pixels, and every glyph of the line is known.
    const GlyphStore::FaceKey key{line.font.serial, modes.hint, modes.contrast};
    const GlyphStore::Face* const known = mGlyphs.FindFace(key);
    const float wholeX = std::floor(origin.X), wholeY = std::floor(origin.Y);
    const std::optional<std::optional<Point32>> shift =
        known && known->trust.IsTrusted() ? mGlyphs.FindShift(key, std::bit_cast<std::uint32_t>(origin.X - wholeX),
                                                              std::bit_cast<std::uint32_t>(origin.Y - wholeY))
                                          : std::nullopt;
    if (!shift || !shift->has_value() || line.text.empty())
        return false;
    std::vector<InkCanvas::PlacedGlyph>& placed = mPlacing.placed;
    placed.clear();
    long pen = 0;
    for (const wchar_t character : line.text) {
        // This must come before the lookup, since the character's distance from kFirstGlyph is the
        // index into the face's glyphs.
        if (character < GlyphStore::kFirstGlyph || character > GlyphStore::kLastGlyph)
            return false;
        const GlyphStore::Glyph& glyph = known->glyphs[static_cast<std::size_t>(character - GlyphStore::kFirstGlyph)];
        if (!glyph.learnt || !glyph.usable)
            return false;
        // A glyph without ink, such as a space, is not placed but still moves the pen. Advances of
        // 7, 3 and 8 put the three glyphs at 0, 7 and 10. The entries point into the face, which
        // must stay in the store until PlaceGlyphs has run.
        if (!glyph.ink.IsEmpty())
            placed.emplace_back(&glyph, pen);
        pen += glyph.advance;
    }
    if (!Fit(bounds.width, bounds.height))
        return false;
    mDrawn.reset();
    mInkedBox.reset();

    // The glyphs that GDI+ draws from the origin are those that it draws on whole pixels, moved as far as the shift.
    GlyphStore::Face& face = mGlyphs.FaceOf(key);
    const Point32 at(TruncateToInt(wholeX) + (*shift)->x, TruncateToInt(wholeY) + (*shift)->y);
    const Rect32 canvas(0, 0, bounds.width, bounds.height);
    if (face.trust.ShouldCheck()) {
        // Put together beside the canvas, on which GDI+ then draws the line: its pixels serve whatever the check shows.
        mComposed.assign(static_cast<std::size_t>(bounds.width) * static_cast<std::size_t>(bounds.height), 0);
        const InkCanvas::Placing placing =
            InkCanvas::PlaceGlyphs(face, mPlacing, at, mComposed, bounds.width, bounds.height, bounds.width, nullptr);
        if (!DrawByGdiPlus(line, modes, origin))
            return false;
        // A placing that was not completed says nothing about the face and leaves its trust as it
        // was. The canvas holds GDI+'s own drawing by now, so the line is good whether or not the
        // two agree.
        if (placing == InkCanvas::Placing::Done) {
            bool agreed = true;
            for (long row = 0; row < bounds.height && agreed; ++row) {
                const Gdiplus::ARGB* const composed = mComposed.data() + row * bounds.width;
                agreed = std::equal(composed, composed + bounds.width, mCanvasPixels.data() + row * mWidth);
            }
            face.trust.Checked(agreed);
        }
        NoteDrawn(glyphs, line.text);
        ++mPutTogether;
        return true;
    }

    ClearInk();
    // The whole area counts as inked while glyphs are being placed, so that one abandoned midway
    // is wiped by the next ClearInk. Once all are placed it shrinks to the box that they fill,
    // which makes the next clearing cheaper.
    mCanvasInk = canvas;
    Rect32 inked;
    if (InkCanvas::PlaceGlyphs(face, mPlacing, at, mCanvasPixels, bounds.width, bounds.height, mWidth, &inked) !=
        InkCanvas::Placing::Done)
        return false;
    face.trust.AnsweredUnchecked();
    // Every glyph's ink lies within its box, which holds it whole.
    mInkedBox = inked.Intersection(canvas);
    mCanvasInk = *mInkedBox;
    NoteDrawn(glyphs, line.text);
    ++mPutTogether;
    return true;
}

namespace {

/// The part of a row of `width` pixels from `column` that lies within a row of `extent` pixels from 0.
struct RowSpan {
    long first = 0, last = 0; ///< From `column`: [first, last).
};

// For a column of -2, a width of 10 and an extent of 6 the span is [2, 8): pixels 2 to 7 of the
// row show pixels 0 to 5 of the other. Where the rows do not meet, first equals last, as for a
// column of 8 with the same width and extent, which gives [0, 0).
RowSpan Within(long column, long width, long extent)
{
    const long first = std::clamp(-column, 0L, width);
    return {first, std::max(first, std::min(width, extent - column))};
}

} // namespace

// Tells whether the canvas is exactly the drawing moved, with clear pixels wherever the drawing
// does not reach. No answer is given when pixels beyond the drawing would be needed and are not
// known to be clear; DrawGlyphs then learns nothing from the line.
std::optional<bool> TextLayers::HoldsMoved(const Drawing& drawing, const Point32& move, long width, long height,
                                           bool clearBeyond) const
{
    // A canvas pixel (x, y) shows the drawing's pixel (x - move.x, y - move.y).
    const Rect32 source(-move.x, -move.y, width, height);
    if (!clearBeyond && !Rect32(0, 0, drawing.width, drawing.height).Contains(source))
        return std::nullopt;
    const RowSpan span = Within(source.x, width, drawing.width);
    const auto clear = [](const Gdiplus::ARGB* first, const Gdiplus::ARGB* last) {
        return std::all_of(first, last, [](Gdiplus::ARGB pixel) { return pixel == 0; });
    };
    for (long row = 0; row < height; ++row) {
        const Gdiplus::ARGB* const canvas = mCanvasPixels.data() + row * mWidth;
        const long from = source.y + row;
        if (from < 0 || from >= drawing.height || span.first == span.last) {
            if (!clear(canvas, canvas + width))
                return false;
            continue;
        }
        const Gdiplus::ARGB* const pixels = drawing.pixels + from * drawing.stride + (source.x + span.first);
        if (!clear(canvas, canvas + span.first) || !clear(canvas + span.last, canvas + width) ||
            !std::equal(pixels, pixels + (span.last - span.first), canvas + span.first))
            return false;
    }
    return true;
}

// Refuses before it changes the canvas. Otherwise it clears the old ink first and copies just the
// rows and columns that the drawing covers, so the remainder is left clear, which is what
// HoldsMoved expects of such a move.
bool TextLayers::CopyMoved(const Drawing& drawing, const Point32& move, long width, long height, bool clearBeyond)
{
    const Rect32 source(-move.x, -move.y, width, height);
    if (!clearBeyond && !Rect32(0, 0, drawing.width, drawing.height).Contains(source))
        return false;
    const RowSpan span = Within(source.x, width, drawing.width);
    ClearInk();
    mCanvasInk = Rect32(0, 0, width, height);
    for (long row = 0; row < height; ++row) {
        Gdiplus::ARGB* const canvas = mCanvasPixels.data() + row * mWidth;
        const long from = source.y + row;
        if (from < 0 || from >= drawing.height || span.first == span.last)
            continue;
        const Gdiplus::ARGB* const pixels = drawing.pixels + from * drawing.stride + (source.x + span.first);
        std::copy(pixels, pixels + (span.last - span.first), canvas + span.first);
    }
    return true;
}

// Relies on all pixels outside mCanvasInk being zero already. Code that writes to the canvas must
// therefore widen mCanvasInk to cover what it writes, or old ink would show through in a later
// line.
void TextLayers::ClearInk()
{
    for (long row = mCanvasInk.y; row < mCanvasInk.y + mCanvasInk.height; ++row)
        std::fill_n(mCanvasPixels.data() + row * mWidth + mCanvasInk.x, mCanvasInk.width, 0);
    mCanvasInk = Rect32();
}

// The pixels and mCanvasInk stay, as the next drawing needs the latter to clear the former.
// Without mDrawn even the same line is inked anew.
void TextLayers::ForgetLastGlyphs()
{
    mDrawn.reset();
    mInkedBox.reset();
}

// Keeps one table, that of the latest colour and modes, so the pointer it returns is good until
// the next call with others. The font is not part of the key: it merely serves to learn the alpha
// map when these modes and this alpha have none yet.
const TextLayers::ColourPixels* TextLayers::GetColourPixels(const SharedFont& font, Gdiplus::ARGB color,
                                                            const Modes& modes)
{
    const AlphaKey key{AlphaOf(color), modes.hint, modes.contrast};
    if (mColourPixels.made && mColourPixels.color == color && mColourPixels.key == key)
        return &mColourPixels;
    const std::vector<std::uint8_t>* const premultiplied = GetPremultiplied();
    const AlphaMap* const alphas = premultiplied ? GetAlphaMap(font, key.alpha, modes) : nullptr;
    if (!alphas)
        return nullptr;
    constexpr std::uint8_t kClear = 0;
    ColourPixels& pixels = mColourPixels;
    pixels = {.made = true, .color = color, .key = key, .clearStaysClear = (*alphas)[kClear] == kClear};
    // Each pointer starts at its channel's column in the row of alpha 0, so that a step of a * 256
    // reaches that channel premultiplied by a. For red 255 and a mapped alpha of 64 it reads entry
    // 64 * 256 + 255, which is 64, and the pixel gets 0x4040 as its upper half.
    const std::uint8_t* const red = premultiplied->data() + static_cast<std::size_t>(color >> kRedShift & kChannelMask);
    const std::uint8_t* const green =
        premultiplied->data() + static_cast<std::size_t>(color >> kGreenShift & kChannelMask);
    const std::uint8_t* const blue = premultiplied->data() + static_cast<std::size_t>(color & kChannelMask);
    for (std::size_t opaque = 0; opaque < kAlphaValues; ++opaque) {
        const std::int16_t known = (*alphas)[opaque];
        if (known < 0) {
            pixels.byAlpha[opaque] = kUnknownPixel;
            continue;
        }
        const auto a = static_cast<std::size_t>(known);
        const std::size_t at = a * kChannelValues;
        pixels.byAlpha[opaque] = static_cast<Gdiplus::ARGB>(a) << kAlphaShift |
                                 static_cast<Gdiplus::ARGB>(red[at]) << kRedShift |
                                 static_cast<Gdiplus::ARGB>(green[at]) << kGreenShift | blue[at];
    }
    return &pixels;
}

// A map that could not be learnt is kept as an empty optional, so the drawings behind it are not
// repeated for every line under the same alpha and modes.
const TextLayers::AlphaMap* TextLayers::GetAlphaMap(const SharedFont& font, std::uint8_t alpha, const Modes& modes)
{
    const AlphaKey key{alpha, modes.hint, modes.contrast};
    auto found = mAlphaMaps.find(key);
    if (found == mAlphaMaps.end())
        found = mAlphaMaps.emplace(key, LearnAlphaMap(font, alpha, modes)).first;
    const std::optional<AlphaMap>& map = found->second;
    return map.has_value() ? &map.value() : nullptr;
}

// Draws the same text in opaque white and in white of the given alpha, then pairs the two pixel by
// pixel. Where the opaque drawing has 255 and the other 128, map[255] becomes 128. Alphas that did
// not occur stay -1, and Blend refuses a line that needs one of them.
std::optional<TextLayers::AlphaMap> TextLayers::LearnAlphaMap(const SharedFont& font, std::uint8_t alpha,
                                                              const Modes& modes)
{
    // Glyphs of many curves, large enough to show every degree of coverage, at places off whole pixels.
    constexpr long kWidth = 320, kHeight = 48;
    constexpr float kSize = 28;
    constexpr float kPhases[] = {0, 0.25f, 0.5f, 0.75f};
    const UTF16StringView text = L"Wag Ij 0@%&Qy8";

    AlphaMap map;
    map.fill(-1);
    Gdiplus::GpFontFamily* family = nullptr;
    INT style = 0;
    OwnedFont large;
    if (GdipGetFamily(font.native.Get(), &family) != Gdiplus::Ok ||
        GdipGetFontStyle(font.native.Get(), &style) != Gdiplus::Ok ||
        GdipCreateFont(family, kSize, style, Gdiplus::UnitPixel, large.Receive()) != Gdiplus::Ok) {
        // The family from GdipGetFamily belongs to the caller, so it is released on this path as
        // well as on the one below. The font has been made from it by then.
        GdipDeleteFontFamily(family);
        return std::nullopt;
    }
    GdipDeleteFontFamily(family);

    // GDI+ draws straight into the vector, which starts out clear. It is declared before the
    // bitmap and the graphics so that its memory outlasts them, and moving it out hands over the
    // same memory.
    const auto draw = [&](Gdiplus::ARGB color, float phase) -> std::optional<std::vector<Gdiplus::ARGB>> {
        std::vector<Gdiplus::ARGB> pixels(std::size_t{kWidth} * kHeight);
        const ScDeviceContextTurn turn;
        OwnedBitmap bitmap;
        OwnedGraphics graphics;
        OwnedSolidFill brush;
        const bool drawn =
            GdipCreateBitmapFromScan0(kWidth, kHeight, kWidth * sizeof(Gdiplus::ARGB), PixelFormat32bppARGB,
                                      reinterpret_cast<BYTE*>(pixels.data()), bitmap.Receive()) == Gdiplus::Ok &&
            GdipGetImageGraphicsContext(bitmap.Get(), graphics.Receive()) == Gdiplus::Ok &&
            GdipSetTextRenderingHint(graphics.Get(), modes.hint) == Gdiplus::Ok &&
            GdipSetTextContrast(graphics.Get(), modes.contrast) == Gdiplus::Ok &&
            GdipCreateSolidFill(color, brush.Receive()) == Gdiplus::Ok &&
            DrawLineAt(graphics.Get(), large.Get(), text, Gdiplus::PointF(phase, phase), brush.Get()) == Gdiplus::Ok &&
            GdipFlush(graphics.Get(), Gdiplus::FlushIntentionSync) == Gdiplus::Ok;
        return drawn ? std::optional(std::move(pixels)) : std::nullopt;
    };
    for (const float phase : kPhases) {
        const auto opaque = draw(kOpaqueWhite, phase);
        const auto translucent = draw(static_cast<Gdiplus::ARGB>(alpha) << kAlphaShift | kWhite, phase);
        if (!opaque || !translucent)
            return std::nullopt;
        for (std::size_t i = 0; i < opaque->size(); ++i) {
            std::int16_t& known = map[AlphaOf((*opaque)[i])];
            const std::int16_t seen = AlphaOf((*translucent)[i]);
            // One opaque alpha that led to two different translucent ones means that no table by
            // alpha can stand for GDI+'s drawing, so the whole map is given up.
            if (known >= 0 && known != seen)
                return std::nullopt;
            known = seen;
        }
    }
    return map;
}

// The text in glyphs is a view of the caller's, which may be gone by the next line. It is copied
// into mDrawnText and the view turned to that copy. Call this once the canvas really holds the
// line, as mDrawn vouches for the pixels from then on.
void TextLayers::NoteDrawn(Glyphs glyphs, UTF16StringView text)
{
    mDrawnText.assign(text);
    glyphs.text = mDrawnText;
    mDrawn = glyphs;
}

// The origin may differ by a little, because taking the bounds off a float leaves rounding behind:
// near 1000 a float moves in steps of about 0.00006. The size has to match exactly, as the canvas
// is clipped to it and may have cut some glyphs.
bool TextLayers::Glyphs::Draws(const Glyphs& other) const
{
    return font == other.font && hint == other.hint && contrast == other.contrast && width == other.width &&
           height == other.height && std::abs(origin.X - other.origin.X) < kSameOrigin &&
           std::abs(origin.Y - other.origin.Y) < kSameOrigin && text == other.text;
}

// Makes the canvas and the blend bitmap at least as large as asked, both with mWidth as their row
// length. When they are made anew, their former contents are lost, so callers must drop mDrawn and
// mInkedBox.
bool TextLayers::Fit(long width, long height)
{
    if (mCanvasGraphics && width <= mWidth && height <= mHeight)
        return true;

    const long newWidth = std::max(width, mWidth), newHeight = std::max(height, mHeight);
    // Sides grow to hold both the old size and the new one, unless that area passes the limit. A
    // canvas of 800 by 20 asked for 300 by 40 becomes 800 by 40, or just 300 by 40 if 800 by 40
    // would be too much.
    const long keptWidth = std::int64_t{newWidth} * newHeight <= kMaxLinePixels ? newWidth : width;
    const long keptHeight = std::int64_t{newWidth} * newHeight <= kMaxLinePixels ? newHeight : height;
    // The order matters: the bitmap must be out of its device context before it can be deleted.
    // Below, the graphics goes before its bitmap, and both go before mCanvasPixels is assigned
    // anew, since the bitmap draws into that memory.
    mBlendSelection.reset();
    mBlendBitmap.reset();
    mBlendDC.reset();
    mBlendPixels = nullptr;
    mCanvasGraphics.Reset();
    mCanvas.Reset();
    // With both sides at zero and no graphics, a failure below leaves a canvas that the first test
    // will not take for a fitting one.
    mWidth = mHeight = 0;

    const ScDeviceContextTurn turn;
    mCanvasPixels.assign(static_cast<std::size_t>(keptWidth) * static_cast<std::size_t>(keptHeight), 0);
    mCanvasInk = Rect32();
    std::optional<MemoryBitmap> blend = MemoryBitmap::Make(keptWidth, keptHeight);
    const bool made =
        blend &&
        GdipCreateBitmapFromScan0(keptWidth, keptHeight, SaturatingCast<INT>(keptWidth * sizeof(Gdiplus::ARGB)),
                                  PixelFormat32bppARGB, reinterpret_cast<BYTE*>(mCanvasPixels.data()),
                                  mCanvas.Receive()) == Gdiplus::Ok &&
        GdipGetImageGraphicsContext(mCanvas.Get(), mCanvasGraphics.Receive()) == Gdiplus::Ok;
    if (!made) {
        mCanvasGraphics.Reset();
        mCanvas.Reset();
        return false;
    }
    mBlendDC = std::move(blend->dc);
    mBlendBitmap = std::move(blend->bitmap);
    mBlendPixels = blend->pixels;
    mBlendSelection.emplace(mBlendDC.get(), mBlendBitmap.get());
    mWidth = keptWidth;
    mHeight = keptHeight;
    return true;
}

// The entry for an alpha and a channel lies at alpha * 256 + channel: that of 128 and 255 is 128 *
// 256 + 255 = 33023 and holds 128. The table is made once, and a failure is remembered so that
// later lines do not try again.
const std::vector<std::uint8_t>* TextLayers::GetPremultiplied()
{
    if (!mPremultiplied.empty() || mPremultipliedFailed)
        return mPremultipliedFailed ? nullptr : &mPremultiplied;

    // Each row an alpha, each column a channel, in all three channels: GDI+ converts them as it converts a line's
    // pixels before it blends them.
    std::vector<Gdiplus::ARGB> straight(std::size_t{kChannelValues} * kChannelValues);
    for (int alpha = 0; alpha < kChannelValues; ++alpha) {
        for (int channel = 0; channel < kChannelValues; ++channel) {
            const auto value = static_cast<Gdiplus::ARGB>(channel);
            straight[std::size_t(alpha) * kChannelValues + std::size_t(channel)] =
                static_cast<Gdiplus::ARGB>(alpha) << kAlphaShift | value << kRedShift | value << kGreenShift | value;
        }
    }
    std::vector<Gdiplus::ARGB> converted(straight.size());
    OwnedBitmap bitmap;
    // ImageLockModeUserInputBuf makes GDI+ write to the buffer named here, so the stride and Scan0
    // must be set before the lock. Asking for PARGB from an ARGB bitmap is what brings about the
    // premultiplying.
    Gdiplus::BitmapData data{};
    data.Width = kChannelValues;
    data.Height = kChannelValues;
    data.Stride = kChannelValues * sizeof(Gdiplus::ARGB);
    data.PixelFormat = PixelFormat32bppPARGB;
    data.Scan0 = converted.data();
    const Gdiplus::Rect all(0, 0, kChannelValues, kChannelValues);
    {
        const ScDeviceContextTurn turn;
        mPremultipliedFailed =
            GdipCreateBitmapFromScan0(kChannelValues, kChannelValues, data.Stride, PixelFormat32bppARGB,
                                      reinterpret_cast<BYTE*>(straight.data()), bitmap.Receive()) != Gdiplus::Ok ||
            GdipBitmapLockBits(bitmap.Get(), &all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                               PixelFormat32bppPARGB, &data) != Gdiplus::Ok;
        if (!mPremultipliedFailed)
            GdipBitmapUnlockBits(bitmap.Get(), &data);
    }
    if (mPremultipliedFailed)
        return nullptr;

    // The three channels of a pixel came out alike, or GDI+ premultiplies in a way that the table cannot hold.
    mPremultiplied.resize(converted.size());
    for (std::size_t i = 0; i < converted.size(); ++i) {
        const Gdiplus::ARGB pixel = converted[i];
        const auto blue = static_cast<std::uint8_t>(pixel & kChannelMask);
        if ((pixel >> kRedShift & kChannelMask) != blue || (pixel >> kGreenShift & kChannelMask) != blue) {
            // Emptied as well as marked failed, because a table that is not empty is taken for a
            // finished one.
            mPremultiplied.clear();
            mPremultipliedFailed = true;
            return nullptr;
        }
        mPremultiplied[i] = blue;
    }
    return &mPremultiplied;
}

} // namespace qelui::limner
