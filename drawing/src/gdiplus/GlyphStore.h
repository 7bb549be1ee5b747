#pragma once

#include "RecentPixels.h"
#include "SharedFont.h"

#include <qelui/drawing/gdiplus/GdiPlusOwner.h>
#include <qelui/drawing/limner/SampledTrust.h>

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qelui::limner {

/// The pixels of glyphs that one thread keeps, for each face: a font under a hint and a text contrast. Its own job is
/// what is kept of them and for how long; the ink canvas draws them and the layers of text blend them.
///
/// A face holds its atlas, each printable ASCII character drawn alone with its advance, and what GDI+ made of the
/// pixels that two of its glyphs ink, from which the ink canvas puts whole lines together (InkCanvas), with the trust
/// that doing so gives GDI+'s pixels; the glyphs of lines drawn to measure them, within the rectangle of their ink; and
/// how far the glyphs of a line drawn off whole pixels lie from those of its measuring, by the place's part of a pixel,
/// from which the layers of text take a line's glyphs (TextLayers). The store also tells which whole line the ink
/// canvas drew last, whose glyphs still lie on the canvas: that line is kept too when the layers first take it.
///
/// Its lines and its faces are each kept within a budget of their own, by the rule of the back end's other stores of
/// pixels (RecentPixels): the least recently used goes first. A line costs one drawing to keep again; an atlas, the
/// glyphs, blends and checks of a font. A face whose trust had let lines be put together unchecked goes with what was
/// told of its lines (`forgetFont`), since the trust that would have caught a wrong one goes with it.
class QELUI_API GlyphStore {
public:
    /// Lets go of what was kept of a font's lines elsewhere, given its SharedFont::serial.
    using FontForgetting = std::function<void(std::uint64_t font)>;

    /// The lines of measured text kept, at most, and their pixels: each the rectangle of its ink, and one pixel more.
    static constexpr PixelBudget kLineBudget{.paints = 8192, .pixels = 1 << 20};
    /// The faces kept, at most, and the pixels of their atlases, with each blend of two glyphs and each shift counted
    /// as one pixel.
    static constexpr PixelBudget kFaceBudget{.paints = 256, .pixels = 1 << 20};

    static constexpr wchar_t kFirstGlyph = L' ';
    static constexpr wchar_t kLastGlyph = L'~';

    /// What a face is kept by.
    struct FaceKey {
        std::uint64_t font = 0; ///< SharedFont::serial
        Gdiplus::TextRenderingHint hint{};
        UINT contrast = 0;

        auto operator<=>(const FaceKey&) const = default;
        std::size_t Hash() const;
    };

    /// A character drawn alone from a whole line's origin: its advance and the rectangle of its ink, from the origin.
    struct Glyph {
        bool learnt = false;
        bool usable = false; ///< False where its advance is off whole pixels or its ink met the canvas's edge.
        long advance = 0;
        Rect32 ink;
        std::vector<Gdiplus::ARGB> pixels; ///< `ink.width` to a row.
    };

    /// The atlas of a face, and how the lines put together from it have compared with GDI+'s.
    struct Face {
        std::array<Glyph, kLastGlyph - kFirstGlyph + 1> glyphs;
        /// What GDI+ made of a pixel that two glyphs ink, by the earlier glyph's pixel in the high half of the key
        /// and the later one's in the low half, as the lines that it drew showed.
        std::unordered_map<std::uint64_t, Gdiplus::ARGB> blends;
        bool blendsRefused = false; ///< Two lines showed other pixels for the same two.
        SampledTrust trust;         ///< Whether lines put together give GDI+'s pixels.
    };

    /// A whole line drawn to measure it, all its glyphs in opaque white, laid out from `origin` on whole pixels. It
    /// refers to pixels and a text held elsewhere.
    struct Drawing {
        FaceKey face;
        UTF16StringView text;
        Point32 origin;
        long width = 0, height = 0;            ///< Of the pixels that hold all of the line that is needed.
        const Gdiplus::ARGB* pixels = nullptr; ///< `stride` to a row.
        long stride = 0;
    };

    /// The glyphs of a line's measuring: the ink canvas's drawing, or those kept of it, all of whose pixels beyond
    /// the drawing are clear.
    struct Measuring {
        Drawing drawing;
        bool fresh = false; ///< Whether it is the ink canvas's drawing, which may hold ink beyond what it covers.
        /// The least rectangle of the drawing's pixels that holds every pixel of it that is not clear; empty where
        /// none is inked.
        Rect32 ink;
    };

    /// `forgetFont` is called for a font of which lines were put together unchecked, where that may have misled: as a
    /// check differed later, or as its face goes with its trust.
    explicit GlyphStore(FontForgetting forgetFont = {});
    GlyphStore(const GlyphStore&) = delete;
    GlyphStore& operator=(const GlyphStore&) = delete;

    /// The face's atlas, made empty the first time that it is asked. The reference holds until the next call that
    /// keeps something of another face.
    Face& FaceOf(const FaceKey& key);
    /// Null where the face holds no atlas.
    const Face* FindFace(const FaceKey& key) const;
    /// That the face's atlas grew by `pixels`, kept for a glyph, a blend or a shift.
    void Grew(const FaceKey& key, std::int64_t pixels);

    /// That the ink canvas drew `drawing` last, or nothing that the layers may take.
    void SetLastDrawing(const std::optional<Drawing>& drawing);
    const std::optional<Drawing>& GetLastDrawing() const { return mLast; }

    /// The glyphs of the line as its measuring drew them, where the ink canvas drew it last, which keeps them, or
    /// where they are kept; the drawing refers to `text`. It holds until the ink canvas draws again or this store keeps
    /// another line.
    std::optional<Measuring> FindMeasuring(const FaceKey& face, UTF16StringView text);
    /// Whether FindMeasuring would find the line.
    bool HoldsMeasuring(const FaceKey& face, UTF16StringView text) const;

    /// How far the glyphs of a line of the face drawn off whole pixels by that part of a pixel, given by its bits,
    /// lie from those of its measuring; empty inside where they are not the same glyphs moved, and empty where no line
    /// so placed has shown it.
    std::optional<std::optional<Point32>> FindShift(const FaceKey& face, std::uint32_t x, std::uint32_t y) const;
    void LearnShift(const FaceKey& face, std::uint32_t x, std::uint32_t y, const std::optional<Point32>& shift);

    /// Lets go of the glyphs kept of the font's lines, and of the ink canvas's last drawing of one, as where the
    /// drawings that they came from may have been wrong.
    void ForgetLines(std::uint64_t font);

    /// The pixels kept of lines, and of faces, as their budgets count them.
    std::uint64_t GetLinePixelCount() const { return mLines.GetPixelCount(); }
    std::uint64_t GetFacePixelCount() const { return mFaces.GetPixelCount(); }

private:
    struct FaceHash {
        std::size_t operator()(const FaceKey& key) const { return key.Hash(); }
    };
    /// What a line is kept by.
    struct LineKey {
        FaceKey face;
        UTF16String text;
        std::size_t hash = 0; ///< Of the rest, counted once the key is written.

        bool operator==(const LineKey& other) const
        {
            return hash == other.hash && face == other.face && text == other.text;
        }
    };
    struct LineHash {
        std::size_t operator()(const LineKey& key) const { return key.hash; }
    };
    /// A line's glyphs within the rectangle that holds their ink: all its other pixels are clear.
    struct KeptLine {
        std::vector<Gdiplus::ARGB> pixels;
        Point32 origin; ///< Of the line, from the rectangle's corner.
        long width = 0, height = 0;
    };
    struct StoredFace {
        Face face;
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::optional<Point32>> shifts;
    };

    /// The stored face, made with an empty atlas where none is kept, as the most recently used.
    StoredFace& Stored(const FaceKey& key);
    /// The key of the line at hand, which keeps the memory of the keys before, so that writing one allocates nothing.
    const LineKey& LineKeyOf(const FaceKey& face, UTF16StringView text) const;
    /// Keeps the line's ink, unless it is kept already, and answers the rectangle of the drawing that holds it.
    Rect32 Keep(const Drawing& drawing);
    /// Notes a face that goes for the budget whose lines were put together unchecked.
    struct NoteMisleading {
        GlyphStore* store;
        void operator()(const FaceKey& gone, const StoredFace& stored) const;
    };
    /// Tells `forgetFont` of the faces noted, once the store is whole again.
    void ForgetMisleading();

    FontForgetting mForgetFont;
    RecentPixels<LineKey, KeptLine, LineHash> mLines{kLineBudget};
    RecentPixels<FaceKey, StoredFace, FaceHash> mFaces{kFaceBudget};
    mutable LineKey mLineKey;
    std::vector<std::uint64_t> mMisleading; ///< Fonts of faces let go, not yet told to `forgetFont`.
    std::optional<Drawing> mLast;
};

} // namespace qelui::limner
