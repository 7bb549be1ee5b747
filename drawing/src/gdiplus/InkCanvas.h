#pragma once

#include "GlyphStore.h"
#include "SharedFont.h"

#include <qelui/drawing/limner/SampledTrust.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qelui::limner {

/// The offscreen bitmap on which one thread draws lines to find their last inked column. It is kept from one line to
/// the next, with its graphics and brush, and grown to fit: making them anew for each line cost about as much as
/// drawing two glyphs. A line's ink is looked for only in the rectangle that a bitmap of the line's end would have had,
/// and a glyph's pixels there do not depend on how far the canvas reaches beyond it. A line that fits is drawn whole,
/// which costs GDI+ no more than its end, and kept until the next, so that its glyphs serve to draw it (TextLayers).
///
/// The same line drawn again in the same place with the same font and hint gives the same pixels, so the canvas
/// remembers the last inked column of the lines it has drawn lately and answers them again without drawing. It holds
/// more lines than the width cache; a line that the width cache has let go is then measured again by its typographic
/// width alone, which costs far less than drawing it.
///
/// A font that sets its lines on whole pixels draws each glyph of a line as it draws that glyph alone, moved by the
/// advances before it, and where two glyphs ink one pixel it blends their two pixels alike wherever they meet. So the
/// canvas draws each printable ASCII character of a face alone, finds its advance and looks at the blends that GDI+'s
/// drawings of lines show, all kept in the thread's GlyphStore, and puts a whole line of such characters together from
/// them rather than having GDI+ lay it out and draw it. Whether the font does is tried by the face's SampledTrust: the
/// first lines so put together are drawn by GDI+ as well and compared pixel for pixel, and a sample of those
/// after them, one line in kComposedSampleInterval at first, and a font for which one differs is drawn by GDI+ from
/// then on.
///
/// Its own jobs are the canvas, drawing on it, putting lines together, and the columns that it remembers; what it
/// learns of glyphs, and the line that it drew last, it tells the store.
class QELUI_API InkCanvas {
public:
    /// A canvas that keeps its glyphs in `glyphs`, which must outlive it; without one, in a store of its own, where
    /// what a trust that misled lets go is the columns and glyphs of the font's lines alone.
    explicit InkCanvas(GlyphStore* glyphs = nullptr);
    InkCanvas(const InkCanvas&) = delete;
    InkCanvas& operator=(const InkCanvas&) = delete;

    /// A larger canvas is made for its one line and let go after it, so that an odd huge font holds no memory.
    static constexpr std::int64_t kMaxKeptPixels = std::int64_t{1} << 16;
    /// A canvas that remembers this many lines lets every third go before it takes another.
    static constexpr std::size_t kMaxRememberedLines = 8192;
    /// Longer lines are drawn each time, so that the lines remembered hold little memory.
    static constexpr std::size_t kMaxRememberedLength = 256;

    /// Room on each side of a whole line that the canvas keeps, for the pixels that a drawing of it off whole pixels
    /// may reach.
    static constexpr long kLineMargin = 4;
    /// The text contrast under which the canvas draws, that of smoothed text on a surface.
    static constexpr UINT kContrast = 0;
    /// How many lines of a font are put together from its glyphs and drawn by GDI+ as well before the glyphs serve
    /// alone.
    static constexpr int kComposedCheckedLines = SampledTrust::kCheckedAnswers;
    /// After them, one line in this many is still drawn both ways.
    static constexpr int kComposedSampleInterval = SampledTrust::kSampleInterval;

    struct Ink {
        Gdiplus::Status status = Gdiplus::Ok;
        long lastColumn = 0; ///< The rightmost column that holds ink, 0 when none does.
    };

    /// A whole line as the canvas drew it last.
    using Drawing = GlyphStore::Drawing;

    /// Draws `text` in opaque white at (`left`, 0) in GDI+'s default format, and looks for its last inked column within
    /// `width` by `height` pixels from the canvas's origin; or answers that column from memory when it has drawn the
    /// line so before. A line is remembered only where `remember` says so. Raises DrawingError::Unspecified when GDI+
    /// refuses `hint`; other failures of GDI+ are answered, and not remembered.
    ///
    /// Given the line's typographic width in `lineWidth`, the canvas draws the whole line, with room for a drawing of
    /// it two ems high, and keeps it as its last drawing; the place of the text within the canvas changes by whole
    /// pixels only, which leaves its glyphs and their last inked column as they are. Such a line is put together from
    /// the font's kept glyphs where `compose` allows and the font has shown that this gives GDI+'s pixels.
    Ink Draw(const SharedFont& font, UTF16StringView text, float left, long width, long height,
             Gdiplus::TextRenderingHint hint, bool remember = true, float lineWidth = 0, bool compose = false);
    /// Empty where the canvas drew no whole line since, or the line did not fit the canvas that it keeps.
    std::optional<Drawing> GetLastDrawing() const;

    /// How many whole lines were put together from kept glyphs alone, without GDI+ drawing them.
    std::uint64_t GetComposedCount() const { return mComposedCount; }
    /// Whether lines of the font under the hint are drawn by GDI+ alone, as one put together from its glyphs differed.
    bool RefusesComposing(const SharedFont& font, Gdiplus::TextRenderingHint hint) const;
    /// Lets go of the last inked columns remembered of the font's lines.
    void ForgetLines(std::uint64_t font);

    /// The face of the lines that the canvas draws under the hint.
    static GlyphStore::FaceKey FaceOf(const SharedFont& font, Gdiplus::TextRenderingHint hint)
    {
        return {font.serial, hint, kContrast};
    }

    using Glyph = GlyphStore::Glyph;
    using Face = GlyphStore::Face;
    /// A pixel that two glyphs ink, whose blend was not known when the line was put together.
    struct SharedPixel {
        std::size_t at = 0;
        Gdiplus::ARGB earlier = 0, later = 0;
    };
    /// A glyph of a line put together, and how far along the line it stands.
    using PlacedGlyph = std::pair<const Glyph*, long>;
    /// What became of the glyphs of a line put on pixels.
    enum class Placing {
        Done,    ///< Every pixel is as GDI+ would draw it, where the face's glyphs are.
        Unknown, ///< Two glyphs ink a pixel whose blend no line has shown; the others are placed.
        Refused, ///< Three glyphs ink a pixel, or the face keeps no blends: the line is left to GDI+.
    };
    /// The scratch that putting lines together reuses from one line to the next.
    struct PlacingScratch {
        std::vector<PlacedGlyph> placed;        ///< The inked glyphs of the line, and how far along it each stands.
        std::vector<std::size_t> sharedPlaces;  ///< Of the pixels that two glyphs of the line ink.
        std::vector<SharedPixel> unknownShared; ///< Of those, the ones whose blend was not known.
    };

    /// Puts `scratch.placed`, laid out from `origin`, on `pixels`, `width` by `height` and `stride` to a row, which
    /// are clear where a glyph may ink; glyphs beyond them are cut as GDI+ cuts them. Where two glyphs ink a pixel,
    /// it takes the blend that the face has seen of them, or notes it in `scratch.unknownShared`. Each glyph's box of
    /// ink, unclipped, is added to `inked` where one is given.
    static Placing PlaceGlyphs(const Face& face, PlacingScratch& scratch, const Point32& origin,
                               std::span<Gdiplus::ARGB> pixels, long width, long height, long stride, Rect32* inked);

private:
    /// All that a line's pixels on the canvas depend on. It only refers to the text. The place is kept as its bits,
    /// which compare NaN too.
    struct LineKey {
        std::uint64_t font; ///< SharedFont::serial
        Gdiplus::TextRenderingHint hint;
        std::uint32_t left;
        long width;
        long height;
        UTF16StringView text;

        bool operator==(const LineKey&) const = default;
    };
    /// A key with the text that it refers to, and their hash, counted once.
    struct StoredLine {
        StoredLine(const LineKey& line, std::size_t lineHash);
        StoredLine(const StoredLine&) = delete;
        StoredLine& operator=(const StoredLine&) = delete;

        UTF16String text;
        LineKey key; ///< Refers to `text`.
        std::size_t hash;
    };
    /// A line being looked up.
    struct SoughtLine {
        const LineKey& key;
        std::size_t hash;
    };
    struct LineHash {
        using is_transparent = void;
        std::size_t operator()(const StoredLine& line) const { return line.hash; }
        std::size_t operator()(const SoughtLine& line) const { return line.hash; }
    };
    struct LineEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const
        {
            return a.hash == b.hash && a.key == b.key;
        }
    };

    static std::size_t HashLine(const LineKey& line);

    /// Whether a line put together is to be drawn by GDI+ too and compared.
    enum class Composing { No, Alone, Checked };

    Ink DrawAnew(const SharedFont& font, UTF16StringView text, float left, long width, long height,
                 Gdiplus::TextRenderingHint hint, float lineWidth, bool compose);
    /// Puts the whole line from `origin` together from its glyphs: on the canvas where they serve alone, beside it
    /// where the line is to be checked. No where a character is not kept or cannot be, or two glyphs ink a pixel
    /// whose blend no line has shown, which mPlacing.unknownShared then holds to learn from GDI+'s drawing, or three
    /// ink it; what it put together on the canvas then is within the inked area.
    Composing Compose(Face& face, const GlyphStore::FaceKey& key, const SharedFont& font, UTF16StringView text,
                      const Point32& origin);
    /// Keeps what GDI+'s drawing of the line on the canvas made of the pixels that two of its glyphs ink.
    void LearnShared(Face& face, const GlyphStore::FaceKey& key);
    /// The character's glyph, drawn alone on the canvas the first time that it is asked.
    const Glyph& GlyphOf(Face& face, const GlyphStore::FaceKey& key, const SharedFont& font, wchar_t character);
    /// Makes the pixels that the last line may have inked clear again.
    void ClearInk();
    /// Has GDI+ draw the line from `origin` on the canvas over what is there.
    Gdiplus::Status DrawLine(const SharedFont& font, UTF16StringView text, const Point32& origin);
    void Remember(const LineKey& line, std::size_t hash, long lastColumn);
    /// False, and the status in `status`, when GDI+ cannot make the bitmap, its graphics or the brush.
    bool Fit(long width, long height, Gdiplus::Status& status);
    /// Within `width` by `height` pixels from `corner`, counted from there.
    long FindLastInkedColumn(const Point32& corner, long width, long height) const;

    std::unordered_map<StoredLine, long, LineHash, LineEqual> mRemembered; ///< The last inked column of each line.

    std::vector<Gdiplus::ARGB> mPixels;
    long mWidth = 0;
    long mHeight = 0;
    bool mInked = false;              ///< Whether a line has been drawn since the pixels were last zero.
    std::optional<Rect32> mInkedArea; ///< Where it may have left ink, where that is known: all of it else.
    UTF16String mLastText;            ///< Of the line that the store holds as the last drawing.
    OwnedBitmap mBitmap;              // over mPixels
    OwnedGraphics mGraphics;
    OwnedSolidFill mBrush;

    std::vector<Gdiplus::ARGB> mComposed; ///< A line put together, to compare with GDI+'s drawing of it.
    PlacingScratch mPlacing;
    std::uint64_t mComposedCount = 0;
    std::unique_ptr<GlyphStore> mOwnGlyphs; ///< Where no store was given.
    GlyphStore& mGlyphs;
};

} // namespace qelui::limner
