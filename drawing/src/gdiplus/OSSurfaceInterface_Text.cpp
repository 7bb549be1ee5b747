// Drawing and measuring text.

#include "BlendCache.h"
#include "GdiOutput.h"
#include "GdiPlusCalls.h"
#include "GdiPlusMaps.h"
#include "LineDrawing.h"
#include "OSBrushInterface.h"
#include "OSFontInterface.h"
#include "ScPixelFrame.h"
#include "TextCaches.h"
#include "TextMeasurement.h"
#include "WholePixels.h"

#include <qelui/core/utility/Scoped.h>
#include <qelui/drawing/limner/RectMath.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace qelui::limner {

namespace {

thread_local std::uint64_t tLinesPlacedAhead = 0;

/// What the three ways of laying text out have in common.
struct TextPainter {
    using Blend = std::function<void(const BlendDescription&, const std::function<void()>&, KeepFrom)>;
    using Layers = std::function<bool(UTF16StringView, const Gdiplus::PointF& origin, const RectF& clip)>;

    Gdiplus::GpGraphics* graphics;
    std::optional<MatrixF>& transform; ///< What the surface knows of the world transform of the graphics.
    const SharedFont& font;
    const OSBrushInterface& brush;
    Blend blend;       ///< Paints through the surface's cache of blends.
    Layers fromLayers; ///< Draws a line from the thread's layers of text; false where it cannot.

    /// `format` may be null, for GDI+'s default.
    void Draw(UTF16StringView text, const Gdiplus::RectF& layout, const Gdiplus::GpStringFormat* format) const
    {
        if (text.size() > kLongText && text.find(kLineFeed) != UTF16StringView::npos)
            DrawLongText(text, layout, format);
        else
            DrawAtOnce(text, layout, format);
    }

    /// Whether the brush paints one opaque colour, which GDI may draw.
    bool IsOpaqueColour() const
    {
        const auto* const solid = FindBackEndObject<OSSolidBrushInterface>(&brush);
        return solid && IsOpaque(solid->GetColor());
    }

    /// A single line in GDI+'s default format, as every check of what stands in for GDI+ draws it.
    void DrawLine(UTF16StringView text, const Gdiplus::PointF& origin) const
    {
        const ScDeviceContextTurn turn;
        CheckStatus(DrawLineAt(graphics, font.native.Get(), text, origin, brush.GetNative()));
    }

    void Translate(float dx, float dy) const
    {
        const std::optional<MatrixF> before = std::exchange(transform, std::nullopt);
        if (GdipTranslateWorldTransform(graphics, dx, dy, Gdiplus::MatrixOrderPrepend) == Gdiplus::Ok && before)
            transform = PrependedExactly(MatrixF::Translation(dx, dy), *before);
    }

private:
    static constexpr wchar_t kLineFeed = L'\n';
    static constexpr wchar_t kReturn = L'\r';

    void DrawAtOnce(UTF16StringView text, const Gdiplus::RectF& layout, const Gdiplus::GpStringFormat* format) const
    {
        const ScDeviceContextTurn turn;
        CheckStatus(GdipDrawString(graphics, text.data(), SaturatingCast<INT>(text.size()), font.native.Get(), &layout,
                                   format, brush.GetNative()));
    }

    /// Draws a long text of several lines some whole lines at a time, each piece below the one before, and only the
    /// pieces that meet the clip: one call on all of it would take GDI+ time that grows with the square of its length,
    /// however little of it can be seen.
    void DrawLongText(UTF16StringView text, const Gdiplus::RectF& layout, const Gdiplus::GpStringFormat* format) const
    {
        Gdiplus::RectF visible;
        CheckStatus(GdipGetVisibleClipBounds(graphics, &visible));
        Gdiplus::RectF piece = layout;
        while (!text.empty() && piece.Y < visible.GetBottom()) {
            const auto [lines, rest] = SplitWholeLines(text);
            Gdiplus::RectF bounds;
            const Gdiplus::RectF measured(0, 0, layout.Width, 0);
            const ScDeviceContextTurn turn;
            CheckStatus(GdipMeasureString(graphics, lines.data(), SaturatingCast<INT>(lines.size()), font.native.Get(),
                                          &measured, format, &bounds, nullptr, nullptr));
            if (piece.Y + bounds.Height >= visible.Y)
                DrawAtOnce(lines, piece, format);
            piece.Y += bounds.Height;
            text = rest;
        }
    }

    static bool IsBreak(wchar_t character) { return character == kLineFeed || character == kReturn; }

    /// Where the line that the line feed at `end` closes stops, if it holds a character: a piece that ended in a break
    /// would leave it to GDI+ whether that break opens an empty line.
    static std::optional<std::size_t> FindLineStop(UTF16StringView text, std::size_t end)
    {
        const std::size_t stop = end > 0 && text[end - 1] == kReturn ? end - 1 : end;
        return stop > 0 && !IsBreak(text[stop - 1]) ? std::optional(stop) : std::nullopt;
    }

    /// The first lines of a text, about a window of them but at least one, without the break that ends them, and the
    /// text after that break.
    static std::pair<UTF16StringView, UTF16StringView> SplitWholeLines(UTF16StringView text)
    {
        constexpr auto kNone = UTF16StringView::npos;
        std::size_t end = text.find_last_of(kLineFeed, kLinesWindow);
        std::optional<std::size_t> stop;
        for (; end != kNone && !(stop = FindLineStop(text, end));
             end = end == 0 ? kNone : text.find_last_of(kLineFeed, end - 1)) {
        }
        if (!stop) {
            for (end = text.find(kLineFeed, kLinesWindow); end != kNone && !(stop = FindLineStop(text, end));
                 end = text.find(kLineFeed, end + 1)) {
            }
        }
        if (!stop)
            return {text, {}};
        return {text.substr(0, *stop), text.substr(end + 1)};
    }
};

/// How much of a line's width lies to the left of its anchor.
float GetShareBeforeAnchor(TextAlignment alignment)
{
    return alignment == TextAlignment::Right ? 1.0f : alignment == TextAlignment::Center ? 0.5f : 0.0f;
}

/// Where a precise line is laid out and clipped: moved to the top of its ascent, less the gap that GDI+'s default
/// format leaves before the first glyph, from its left edge along the top, and clipped to an em beyond its ink and two
/// ems down.
struct PreciseLinePlace {
    PointF move;
    float left;
    RectF clip;

    PreciseLinePlace(const SharedFont& font, const PointF& anchor, float inkWidth, TextAlignment alignment)
        : move(-kLeadingGap, anchor.y - font.ascent),
          left(anchor.x - GetShareBeforeAnchor(alignment) * inkWidth),
          clip(left, 0, inkWidth + font.size, kClipHeightInEms * font.size)
    {}

private:
    static constexpr float kLeadingGap = 1;
    static constexpr float kClipHeightInEms = 2;
};

/// The modes that text is drawn under: a contrast of 0 where the text is not ClearType, and gamma-corrected
/// compositing. GDI+ keeps both as it is given them.
constexpr UINT kTextContrast = 0;
constexpr Gdiplus::CompositingQuality kTextQuality = Gdiplus::CompositingQualityGammaCorrected;

TextModes WithTextModes(TextModes modes, bool clearType)
{
    if (!clearType)
        modes.contrast = kTextContrast;
    modes.quality = kTextQuality;
    return modes;
}

/// The part of a long precise line that can show in the clip of the graphics, and where GDI+ is to lay it out: the
/// characters that stand there by the font's table of letters, with an em or two on either side for ink that reaches
/// beyond a character's advance. Nothing where the line is short, or where GDI+ may not set its characters where the
/// table tells: a table that does not answer alone, text drawn under another hint than it was measured with, or a
/// transform that scales or turns. GDI+ takes time with every character of a line, however few of them show. A part
/// that ends the line is padded in `paddedEnd` as a line of its characters alone would be, where it may be.
std::optional<std::pair<UTF16StringView, Gdiplus::PointF>>
FindShownPart(const TextPainter& painter, const LetterWidthTable* table, UTF16StringView text,
              const UTF16String& padded, const Gdiplus::PointF& origin, Gdiplus::TextRenderingHint measuredHint,
              std::optional<UTF16String>& paddedEnd)
{
    constexpr float kMarginInEms = 2;
    if (!table || text.size() <= InkCanvas::kMaxRememberedLength ||
        measuredHint == Gdiplus::TextRenderingHintClearTypeGridFit)
        return std::nullopt;
    Gdiplus::TextRenderingHint hint{};
    OwnedMatrix scratch;
    Gdiplus::RectF visible;
    if (GdipGetTextRenderingHint(painter.graphics, &hint) != Gdiplus::Ok || hint != measuredHint ||
        GdipCreateMatrix(scratch.Receive()) != Gdiplus::Ok || !GetDeviceTranslation(painter.graphics, scratch.Get()) ||
        GdipGetVisibleClipBounds(painter.graphics, &visible) != Gdiplus::Ok)
        return std::nullopt;
    const float margin = kMarginInEms * painter.font.size;
    const std::optional<LetterWidthTable::Stretch> stretch =
        table->FindStretch(text, visible.X - origin.X - margin, visible.GetRight() - origin.X + margin);
    if (!stretch || (stretch->first == 0 && stretch->last == text.size()))
        return std::nullopt;
    // The padding after the line's end goes with its last characters: as much of it as they take alone, rather than
    // the whole line's, which is as long as the line.
    if (stretch->last == text.size())
        paddedEnd = MakeInkMeasurableText(text.substr(stretch->first));
    const UTF16StringView shown = paddedEnd ? UTF16StringView(*paddedEnd)
                                  : stretch->last == text.size()
                                      ? UTF16StringView(padded).substr(stretch->first)
                                      : UTF16StringView(padded).substr(stretch->first, stretch->last - stretch->first);
    return std::pair(shown, Gdiplus::PointF(origin.X + stretch->pen, origin.Y));
}

/// Whether GDI draws a precise line of a text so long without its padding. The padding only keeps GDI+ from spacing
/// the end of the line otherwise, and the line's clip hides it; GDI sets each glyph from the pen that the glyphs before
/// it leave, so that where it draws the padded line as GDI+ does, it draws the text alone with the same pixels, and
/// sooner, as each character costs it about as much as one that shows. A longer padded line it leaves to GDI+.
bool GdiDrawsTextAlone(std::size_t length)
{
    return GetInkMeasurableLength(length) <= GdiText::kMaxLength;
}

/// Places the line by its ink width, and clips its padding away. Of a long line that the font's table of letters
/// places, only the part that can show is drawn.
void DrawPreciseLine(const TextPainter& painter, UTF16StringView text, const UTF16String& padded, const PointF& anchor,
                     float inkWidth, TextAlignment alignment, const LetterWidthTable* table,
                     Gdiplus::TextRenderingHint measuredHint)
{
    const PreciseLinePlace place(painter.font, anchor, inkWidth, alignment);
    const RectF& clip = place.clip;
    painter.Translate(place.move.x, place.move.y);
    CheckStatus(
        GdipSetClipRect(painter.graphics, clip.x, clip.y, clip.width, clip.height, Gdiplus::CombineModeIntersect));
    const Gdiplus::PointF lineOrigin(place.left, 0);
    std::optional<UTF16String> paddedEnd;
    const auto part = FindShownPart(painter, table, text, padded, lineOrigin, measuredHint, paddedEnd);
    const UTF16StringView line = part ? part->first : UTF16StringView(padded);
    const Gdiplus::PointF origin = part ? part->second : lineOrigin;

    // GDI draws an opaque line in less time than the cache of blends takes to keep its pixels, which a line that is
    // not drawn again at the same place, as in a list that scrolls, keeps for nothing; and in about the time that the
    // cache takes to copy it back. A translucent line that comes here was not drawn ahead of the graphics: the layers
    // draw it in about the time that the cache takes to keep it, which is then kept from its second sighting on, when
    // it is likely to be drawn there again.
    const bool opaque = painter.IsOpaqueColour();
    if (opaque && painter.fromLayers(!part && GdiDrawsTextAlone(text.size()) ? text : line, origin, clip))
        return;
    // Nothing is painted beyond the clip.
    painter.blend(
        [&](BlendKey& key) -> std::optional<RectF> {
            key.Add(BlendKind::Text).Add(painter.font.serial).Add(line);
            key.Add(clip.x).Add(clip.y).Add(clip.width).Add(clip.height).Add(origin.X).Add(origin.Y);
            return painter.brush.Describe(key) ? std::optional(clip) : std::nullopt;
        },
        [&] {
            // An opaque line that GDI could not draw above is drawn by GDI+.
            if (opaque || !painter.fromLayers(line, origin, clip))
                painter.DrawLine(line, origin);
        },
        opaque ? KeepFrom::FirstSighting : KeepFrom::SecondSighting);
}

/// Leaves the alignment to GDI+. A single line of a known typographic width is clipped to an em around it, which its
/// glyphs do not leave, so that the cache of blends knows every pixel that it may change and a repaint copies it.
void DrawTypographicLine(const TextPainter& painter, const wchar_t* text, const PointF& anchor, TextAlignment alignment,
                         bool clearType, std::optional<float> lineWidth)
{
    constexpr float kClipHeightInEms = 4;

    OwnedStringFormat aligned;
    if (alignment == TextAlignment::Center || alignment == TextAlignment::Right) {
        CheckStatus(GdipCloneStringFormat(GetTypographicFormat(), aligned.Receive()));
        CheckStatus(GdipSetStringFormatAlign(aligned.Get(), alignment == TextAlignment::Center
                                                                ? Gdiplus::StringAlignmentCenter
                                                                : Gdiplus::StringAlignmentFar));
    }
    const Gdiplus::GpStringFormat* const format = aligned ? aligned.Get() : GetTypographicFormat();

    // ClearType text is laid out in a box around the anchor, other text at the point alone.
    const float extent = clearType ? kUnboundedExtent : 0;
    const Gdiplus::RectF layout(anchor.x - GetShareBeforeAnchor(alignment) * extent, anchor.y - painter.font.ascent,
                                extent, extent);
    const UTF16StringView line = MakeTextView(text, kWholeText);
    if (!lineWidth) {
        painter.Draw(line, layout, format);
        return;
    }

    const float em = painter.font.size;
    const RectF clip(anchor.x - GetShareBeforeAnchor(alignment) * *lineWidth - em, layout.Y - em, *lineWidth + 2 * em,
                     kClipHeightInEms * em);
    CheckStatus(
        GdipSetClipRect(painter.graphics, clip.x, clip.y, clip.width, clip.height, Gdiplus::CombineModeIntersect));
    // Nothing is painted beyond the clip.
    painter.blend(
        [&](BlendKey& key) -> std::optional<RectF> {
            key.Add(BlendKind::Text).Add(painter.font.serial).Add(line).Add(alignment).Add(clearType);
            key.Add(clip.x).Add(clip.y).Add(clip.width).Add(clip.height).Add(layout.X).Add(layout.Y);
            return painter.brush.Describe(key) ? std::optional(clip) : std::nullopt;
        },
        [&] { painter.Draw(line, layout, format); }, KeepFrom::FirstSighting);
}

void DrawWrappedBlock(const TextPainter& painter, const wchar_t* text, const PointF& topLeft, float width)
{
    painter.Translate(0, topLeft.y);
    painter.Draw(MakeTextView(text, kWholeText), {topLeft.x, 0, width, kUnboundedExtent}, nullptr);
}

} // namespace

bool OSSurfaceInterface::DrawLineFromLayers(const BrushInterface& brush, const FontInterface& font,
                                            UTF16StringView text, UTF16StringView measured, const PointF& origin,
                                            const RectF& clip)
{
    const auto* const solid = FindBackEndObject<OSSolidBrushInterface>(&BackEndCast<OSBrushInterface>(&brush));
    TextCaches& caches = TextCaches::OfThisThread();
    const bool standIn = caches.enabled && solid && GetDeviceOutput();
    const std::optional<Gdiplus::PointF> move = standIn ? GetDeviceTranslation() : std::nullopt;
    const std::optional<TextModes> modes = move ? GetModes() : std::nullopt;
    return DrawLineByDevice(caches, solid, BackEndCast<OSFontInterface>(&font).GetShared(), text, measured, origin,
                            clip, move, modes, /*graphicsHoldLine=*/true) == StandIn::Drawn;
}

OSSurfaceInterface::StandIn
OSSurfaceInterface::DrawLineByDevice(TextCaches& caches, const OSSolidBrushInterface* solid, const SharedFont& shared,
                                     UTF16StringView text, UTF16StringView measured, const PointF& origin,
                                     const RectF& clip, const std::optional<Gdiplus::PointF>& move,
                                     const std::optional<TextModes>& modes, bool graphicsHoldLine)
{
    const std::optional<GdiOutput> device = caches.enabled && solid ? GetDeviceOutput() : std::nullopt;
    const RectF reach = move ? clip.Translated(PointF(move->X, move->Y)).Inflated(kRoundingMargin) : RectF();
    const Gdiplus::ARGB colour = solid ? solid->GetColor() : 0;
    const bool opaque = IsOpaque(colour);
    if (!device || !move || !modes || !AllowsStandIn(*modes) || !(opaque || TextLayers::IsTranslucent(colour)) ||
        !IsWithinDeviceReach(reach))
        return StandIn::LeftToGdiPlus;

    // The pixels that the line may change, whatever the clip of the device: the layers of a label then keep the same
    // glyphs a pixel apart, though each is clipped otherwise. Nothing there may be seen.
    const Rect32 bounds = RoundToIntegerRect(reach);
    if (std::ranges::none_of(device->GetClip().Get(), [&](const Rect32& rect) { return rect.Intersects(bounds); }))
        return StandIn::Drawn;
    // The origin as GDI+ takes it to the device: by one sum in each axis, under a transform that only moves.
    const Gdiplus::PointF deviceOrigin(origin.x + move->X, origin.y + move->Y);
    // The line is clipped to the pixels of the surface's clip and of its own rectangle, which was given to GDI+ alone.
    // Where the surface knows those pixels, they need no asking: GDI+ makes a region of its clip by way of a path, ten
    // or more microseconds under Wine.
    const RectF lineClip = clip.Translated(PointF(move->X, move->Y));
    const std::optional<Rect32> linePixels = FindPixelsOfClipTo(lineClip);
    std::optional<utility::UniqueRegion> region;
    DeviceClip deviceClip;
    if (linePixels) {
        if (linePixels->IsEmpty())
            return StandIn::Drawn;
        deviceClip.rect = *linePixels;
    } else {
        // GDI+'s clip holds the line's own rectangle only once the graphics are set up for the line.
        if (!graphicsHoldLine)
            return StandIn::NeedsGraphics;
        region = GetDeviceClip(mOutputGraphics, mScratchMatrix.Get());
        if (!region)
            return StandIn::LeftToGdiPlus;
        LearnClipStarts(lineClip, region->get());
        deviceClip.region = region->get();
    }
    // A line whose width its font's table of letters told has not been drawn to measure it.
    const auto drawMeasuring = [&] { DrawMeasuringInk(mOutputGraphics, shared, measured, GetTextDisplayPolicy()); };
    const DeviceLine line{shared, text, deviceOrigin, bounds};
    const auto fared = [](bool drawn) { return drawn ? StandIn::Drawn : StandIn::LeftToGdiPlus; };
    if (opaque) {
        // The line changes no pixel beyond its bounds.
        NotePaintedOver(bounds);
        mLeftGdiSettings = true;
        return fared(caches.gdiText.Draw(*device, deviceClip, line, colour, *modes));
    }
    // A translucent line's measuring is laid out on the graphics as they stand, set up for the line or not: a measure
    // depends on neither their move, their clip nor the modes that the line sets.
    const bool drawn = caches.layers.Draw(*device, deviceClip, line, colour, *modes, drawMeasuring,
                                          [this](const Rect32& pixels) { return FindSolidColorOf(pixels); });
    // The layers change no pixel beyond the glyphs' box; GDI+, drawing the line instead, none beyond its bounds.
    NotePaintedOver(drawn ? caches.layers.GetLastPainted() : bounds);
    return fared(drawn);
}

OSSurfaceInterface::StandIn OSSurfaceInterface::DrawPreciseLineByGdi(TextCaches& caches,
                                                                     const OSSolidBrushInterface* solid,
                                                                     const SharedFont& shared, UTF16StringView text,
                                                                     const PointF& anchor, float inkWidth,
                                                                     TextAlignment alignment)
{
    // While a degenerate layer draws on the graphics, only GDI+ knows their transform.
    if (mLayersBorrowing > 0 || !solid ||
        !(IsOpaque(solid->GetColor()) || TextLayers::IsTranslucent(solid->GetColor())) || !caches.enabled ||
        !GetDeviceOutput())
        return StandIn::NeedsGraphics;
    const PreciseLinePlace place(shared, anchor, inkWidth, alignment);
    const std::optional<MatrixF> framed =
        ScPixelFrame::GetFramed(*this, GetKnownTransform(), /*halfPixelShift=*/true, ScPixelFrame::Step::Text);
    const std::optional<MatrixF> placed =
        framed ? PrependedExactly(MatrixF::Translation(place.move.x, place.move.y), *framed) : std::nullopt;
    const std::optional<TextModes> outer = GetModes();
    if (!placed || !placed->IsTranslation() || !IsFinite(*placed) || !IsPageUnchanged() || !outer)
        return StandIn::NeedsGraphics;
    const bool clearType =
        GetTextHint(GetAntiAliasPolicy(), GetTextDisplayPolicy()) == Gdiplus::TextRenderingHintClearTypeGridFit;
    const TextModes modes = WithTextModes(*outer, clearType);
    // The layers take a translucent line's glyphs from those of its measuring, which are of the padded text.
    const std::optional<UTF16String> padded =
        IsOpaque(solid->GetColor()) && GdiDrawsTextAlone(text.size()) ? std::nullopt : MakeInkMeasurableText(text);
    const StandIn fared =
        DrawLineByDevice(caches, solid, shared, padded ? UTF16StringView(*padded) : text, text, PointF(place.left, 0),
                         place.clip, Gdiplus::PointF(placed->dx, placed->dy), modes, /*graphicsHoldLine=*/false);
#ifndef NDEBUG
    if (fared != StandIn::NeedsGraphics) {
        // What GDI+ would hold, set up for the line.
        const ScGraphicsState state(mOutputGraphics);
        const PointF offset =
            ScPixelFrame::GetOffset(*this, GetKnownTransform(), /*halfPixelShift=*/true, ScPixelFrame::Step::Text);
        Require(GdipTranslateWorldTransform(mOutputGraphics, offset.x, offset.y, Gdiplus::MatrixOrderAppend) ==
                    Gdiplus::Ok &&
                GdipTranslateWorldTransform(mOutputGraphics, place.move.x, place.move.y, Gdiplus::MatrixOrderPrepend) ==
                    Gdiplus::Ok &&
                (clearType || GdipSetTextContrast(mOutputGraphics, kTextContrast) == Gdiplus::Ok) &&
                GdipSetCompositingQuality(mOutputGraphics, kTextQuality) == Gdiplus::Ok);
        Require(IsSameMatrix(ReadTransform(), *placed) && GetTextModes(mOutputGraphics) == std::optional(modes));
    }
#endif
    return fared;
}

std::uint64_t CountLinesPlacedAhead()
{
    return tLinesPlacedAhead;
}

float OSSurfaceInterface::MeasureStringWidth(const FontInterface& font, const wchar_t* text, int length)
{
    return MeasureStringExtent(mOutputGraphics, BackEndCast<OSFontInterface>(&font).GetShared(),
                               MakeTextView(text, length), GetTextDisplayPolicy(), GetPreciseTextMeasurement())
        .extent;
}

float OSSurfaceInterface::MeasureMultiLineStringHeight(const FontInterface& font, const wchar_t* text, float width,
                                                       int length)
{
    return font.MeasureMultiLineStringHeight(text, width, length);
}

void OSSurfaceInterface::DrawStringImpl(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                                        const PointF& anchor, TextAlignment alignment)
{
    PaintHeldFill();
    DrawTextLayout(brush, font, text, anchor, /*wrapWidth=*/0, alignment);
}

void OSSurfaceInterface::DrawMultiLineStringImpl(const BrushInterface& brush, const FontInterface& font,
                                                 const wchar_t* text, const RectF& rect, TextAlignment alignment)
{
    PaintHeldFill();
    DrawTextLayout(brush, font, text, rect.Origin(), rect.width, alignment);
}

void OSSurfaceInterface::DrawTextLayout(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                                        const PointF& point, float wrapWidth, TextAlignment alignment)
{
    if (!text || !*text)
        return;
    const UTF16StringView whole = MakeTextView(text, kWholeText);
    // The brush and font are found behind their interfaces once for all that draws the line.
    const SharedFont& shared = BackEndCast<OSFontInterface>(&font).GetShared();
    const OSBrushInterface& ownBrush = BackEndCast<OSBrushInterface>(&brush);
    const auto* const solid = FindBackEndObject<OSSolidBrushInterface>(&ownBrush);
    const TextDisplayPolicy textDisplay = GetTextDisplayPolicy();
    TextCaches& caches = TextCaches::OfThisThread();
    const bool precise = wrapWidth == 0 && GetPreciseTextMeasurement() && IsInkMeasurable(whole);
    const float inkWidth =
        precise ? MeasureStringExtent(caches, mOutputGraphics, shared, whole, textDisplay, /*precise=*/true).extent : 0;
    if (precise && inkWidth == 0)
        return;
    const Gdiplus::TextRenderingHint measuredHint = GetTextHint(AntiAliasPolicy::AntiAliased, textDisplay);
    // Only a long line may show a part alone, which the font's table of letters finds, cut to it by what the graphics
    // tell, set up for it.
    const LetterWidthTable* const table = precise && caches.enabled && whole.size() > InkCanvas::kMaxRememberedLength &&
                                                  measuredHint != Gdiplus::TextRenderingHintClearTypeGridFit
                                              ? &caches.letters.Of(shared.serial, textDisplay)
                                              : nullptr;
    bool layersRefused = false;
    if (precise && !table) {
        const StandIn fared = DrawPreciseLineByGdi(caches, solid, shared, whole, point, inkWidth, alignment);
        if (fared == StandIn::Drawn) {
            ++tLinesPlacedAhead;
            mDirty = true;
            return;
        }
        layersRefused = fared == StandIn::LeftToGdiPlus;
    }
    const std::optional<UTF16String> padded = precise ? MakeInkMeasurableText(whole) : std::nullopt;

    // What the line is drawn with by GDI+ is made only for a line that GDI did not draw above. The painter's calls
    // hold no more than fits in a function without taking memory, which each line would else ask.
    struct {
        const BrushInterface& brush;
        const FontInterface& font;
        UTF16StringView measured;
        /// Whether GDI was found unable to stand in for GDI+ with the line already.
        bool layersRefused;
    } source{brush, font, whole, layersRefused};
    const TextPainter painter{
        mOutputGraphics,
        GetState().mTransform,
        shared,
        ownBrush,
        [this](const BlendDescription& describe, const std::function<void()>& paint, KeepFrom keepFrom) {
            PaintThroughBlendCache(describe, paint, /*movesWithWholePixels=*/false, keepFrom);
        },
        [this, &source](UTF16StringView shown, const Gdiplus::PointF& origin, const RectF& clip) {
            return !source.layersRefused && DrawLineFromLayers(source.brush, source.font, shown, source.measured,
                                                               PointF(origin.X, origin.Y), clip);
        }};
    // A single line that keeps its typographic width, as a short number does.
    std::optional<float> typographicWidth;
    if (!padded && wrapWidth == 0 && whole.find_first_of(L"\r\n") == UTF16StringView::npos) {
        const Measurement measured =
            MeasureStringExtent(caches, mOutputGraphics, shared, whole, textDisplay, /*precise=*/false);
        if (measured.status == Gdiplus::Ok)
            typographicWidth = measured.extent;
    }

    // The modes that the text sets come back with the graphics.
    KnownModes& modes = GetState().mModes;
    const ScExit putBackModes([&modes, before = modes] { modes = before; });
    const ScGraphicsState state(mOutputGraphics, &GetState().mTransform);
    const ScPixelFrame frame(*this, /*halfPixelShift=*/true, ScPixelFrame::Step::Text, ScPixelFrame::PutBack::ByState);
    const bool clearType =
        GetTextHint(GetAntiAliasPolicy(), GetTextDisplayPolicy()) == Gdiplus::TextRenderingHintClearTypeGridFit;
    if (!clearType) {
        modes.contrast.reset();
        CheckStatus(GdipSetTextContrast(mOutputGraphics, kTextContrast));
        modes.contrast = kTextContrast;
    }
    modes.quality.reset();
    CheckStatus(GdipSetCompositingQuality(mOutputGraphics, kTextQuality));
    modes.quality = kTextQuality;

    if (padded)
        DrawPreciseLine(painter, whole, *padded, point, inkWidth, alignment, table, measuredHint);
    else if (wrapWidth == 0)
        DrawTypographicLine(painter, text, point, alignment, clearType, typographicWidth);
    else
        DrawWrappedBlock(painter, text, point, wrapWidth);
    ForgetSolidArea();
    mDirty = true;
}

} // namespace qelui::limner
