#pragma once

#include "GdiOutput.h"
#include "GdiPlusCalls.h"
#include "GlyphStore.h"
#include "InkCanvas.h"
#include "SharedFont.h"
#include "TextLines.h"

#include <qelui/drawing/limner/SampledTrust.h>
#include <qelui/platform/win32/Handles.h>

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qelui::limner {

/// Draws lines of translucent text in one colour as GDI+ draws them on a device context, from a drawing of their glyphs
/// in opaque white. A label's engraving and its text are the same line in two colours a whole pixel apart, and the
/// line was drawn whole in opaque white a moment before to measure it (InkCanvas): GDI+ would lay out and draw its
/// glyphs twice more, which is most of the cost of painting a new label, where the layers take them from the drawing
/// made to measure it and blend each colour by GDI.
///
/// A line drawn off whole pixels has the glyphs of the same line drawn on them, a whole number of pixels away. The
/// first line of a face at each place off whole pixels is therefore drawn, and compared with its measuring drawing to
/// find how far; later lines of that face there take their glyphs from their measuring drawings, moved as far, for
/// GDI+ places all the glyphs of a line from its origin alike. The thread's GlyphStore keeps the glyphs of measured
/// lines and those shifts: a line drawn again elsewhere, as a label is after a relayout, when its width is known and
/// it is not measured again, takes its glyphs from there. Where the ink canvas puts the lines of a face together from
/// the glyphs of its atlas, which its trust has found to give GDI+'s pixels, a line at a place whose shift is known is
/// put together there from the atlas alone, with no measuring drawn or kept, at a small part of that cost; the
/// lines that the face's trust samples are drawn by GDI+ as well and compared.
///
/// GDI+ gives each pixel of a translucent line an alpha that follows from the alpha of the same pixel in opaque colour,
/// which the layers learn for each alpha from a line drawn both ways. It blends the line with a device context by
/// premultiplying its colour as it converts pixels and then as AlphaBlend does, within its clip. An engine that works
/// otherwise would give other pixels, so the first line under each set of modes is drawn both ways over the same pixels
/// on a device context of the layers' own, and only where the two agree in every bit are that line and the later ones
/// under those modes drawn from layers. Elsewhere Draw answers false and GDI+ draws. Lines of opaque colour are
/// GdiText's.
///
/// Its own jobs are the blend of a line's glyphs in its colour, the canvas that holds the glyphs of the line that it
/// drew last, and the checks of its modes and alphas; the glyphs themselves it takes from the store, or draws.
class QELUI_API TextLayers {
public:
    using Modes = TextModes;
    using Line = DeviceLine;
    using Clip = DeviceClip;
    /// The opaque colour that each device pixel of a rectangle holds, where that is known.
    using ColourBeneath = std::function<std::optional<Gdiplus::ARGB>(const Rect32&)>;

    /// Layers that take the glyphs of measured lines from `glyphs`, which must outlive them.
    explicit TextLayers(GlyphStore& glyphs);
    virtual ~TextLayers();
    TextLayers(const TextLayers&) = delete;
    TextLayers& operator=(const TextLayers&) = delete;

    /// Whether the colour is neither opaque nor clear.
    static bool IsTranslucent(Gdiplus::ARGB color);
    /// Paints the line in the translucent `color` onto the device context that `gdi` lends, within `clip` in device
    /// pixels, as GDI+ under `modes` would paint it there, from layers. False, having painted nothing, where that
    /// cannot be known to give GDI+'s pixels: for a colour that is not translucent, a line too large, text of
    /// ClearType, an engine that blends otherwise, or a failure of GDI+ or GDI.
    ///
    /// Where the store holds the glyphs of the line's measuring, its glyphs are taken from there: found a whole number
    /// of pixels away when the line is drawn off whole pixels, once the first line of its face so placed showed how
    /// many. Where the store does not hold them, `drawMeasuring` is called, if given, to have the ink canvas draw the
    /// line as measuring it would: a line whose width was told without drawing it then has its glyphs drawn once, and
    /// kept for its next place, as those of a measured line are.
    ///
    /// `beneath`, where given, tells the opaque colour that the caller knows every device pixel of a rectangle to
    /// hold, where it knows one. Where it knows one under the pixels that the line changes within a rectangular clip,
    /// they are copied as they come out over that colour, which is learnt once for each colour over it by AlphaBlend
    /// itself, rather than blended with the device; the device's own blend is compared with that on a sample of
    /// lines (SampledTrust), and where any pixel differs, the line and all after it over that colour are blended.
    bool Draw(const GdiOutput& gdi, const Clip& clip, const Line& line, Gdiplus::ARGB color, const Modes& modes,
              const std::function<void()>& drawMeasuring = {}, const ColourBeneath& beneath = {});
    /// The device pixels that the last line drawn may have changed: its glyphs' box within the clip.
    const Rect32& GetLastPainted() const { return mLastPainted; }

    /// How many lines were drawn from layers.
    std::uint64_t GetDrawCount() const { return mDrawCount; }
    /// How many lines were copied as they come out over the colour beneath them, rather than blended.
    std::uint64_t GetCopiedOverCount() const { return mCopiedOver; }
    /// How many times the glyphs of a line were taken from the ink canvas's drawing rather than drawn.
    std::uint64_t GetGlyphsTakenFromInkCount() const { return mTakenFromInk; }
    /// How many times the glyphs of a line were taken from those kept of its measuring.
    std::uint64_t GetGlyphsTakenFromKeptCount() const { return mTakenFromKept; }
    /// How many times the glyphs of a line were put together from its face's atlas where they lie, with no measuring
    /// drawn or kept; those that the face's trust checked were drawn by GDI+ as well.
    std::uint64_t GetGlyphsPutTogetherCount() const { return mPutTogether; }

    /// Lets go of the glyphs drawn last, as where the drawings that they came from may have been wrong.
    void ForgetLastGlyphs();

    /// Whether lines drawn from layers under the modes give GDI+'s pixels; found out the first time that it is asked,
    /// by a line in `font`, drawn both ways over the same pixels and compared over the whole of its rectangle. The
    /// answer holds for every font: what it tells is how GDI+ blends a line's glyphs under the modes, which the glyphs
    /// themselves, taken from GDI+'s own drawing, do not change.
    bool AgreesWithGdiPlus(const SharedFont& font, const Modes& modes);

protected:
    /// The box, within `width` by `height` pixels of the canvas, of the pixels that the glyphs drawn last ink; empty
    /// where none is inked. Found once for each drawing of glyphs; glyphs taken from a measuring, whose box of ink the
    /// store tells, have that box moved with them where the canvas holds it whole. Only this box is blended, so a box
    /// that is wrong by a pixel gives wrong pixels, which the comparison with GDI+ must refuse: tests plant such a slip
    /// here.
    virtual Rect32 FindInkedBox(long width, long height);

private:
    /// Origins within the canvas that differ by less than this draw the same glyphs. The layers of a label lie a whole
    /// pixel apart, and their origins differ by no more than the rounding of floats.
    static constexpr float kSameOrigin = 1.0f / 1024;

    static constexpr std::size_t kAlphaValues = 256;
    /// The alpha of a pixel of a line in a translucent colour, by its alpha in opaque colour; -1 where not known.
    using AlphaMap = std::array<std::int16_t, kAlphaValues>;
    /// What an alpha map holds for.
    struct AlphaKey {
        std::uint8_t alpha = 0;
        Gdiplus::TextRenderingHint hint{};
        UINT contrast = 0;

        auto operator<=>(const AlphaKey&) const = default;
    };

    /// What the glyphs drawn last depend on.
    struct Glyphs {
        std::uint64_t font = 0; ///< SharedFont::serial
        UTF16StringView text;   ///< Of mDrawnText, once drawn.
        Gdiplus::PointF origin; ///< Within the canvas.
        Gdiplus::TextRenderingHint hint{};
        UINT contrast = 0;
        long width = 0, height = 0;

        bool Draws(const Glyphs& other) const;
    };

    using Drawing = GlyphStore::Drawing;

    /// The premultiplied pixel that GDI+ gives a line in one translucent colour, by the alpha of the same pixel in
    /// opaque white; kUnknownPixel where that alpha cannot be known.
    struct ColourPixels {
        bool made = false; ///< Whether the pixels hold for the colour and key below.
        Gdiplus::ARGB color = 0;
        AlphaKey key;
        /// Whether GDI+ leaves clear what no glyph inks; else nothing may be blended at all.
        bool clearStaysClear = false;
        std::array<std::int64_t, kAlphaValues> byAlpha{};
    };
    static constexpr std::int64_t kUnknownPixel = -1;

    /// The pixels that the device's blend leaves of a line's premultiplied pixels over an opaque colour, by the alpha
    /// of the same pixel in opaque white, and the trust that the device blends so; kept for the pair drawn last.
    struct OverKey {
        Gdiplus::ARGB color = 0;
        AlphaKey key;
        Gdiplus::ARGB beneath = 0;
        GdiOutput::DeviceFormat format = 0;

        auto operator<=>(const OverKey&) const = default;
    };
    struct OverPixels {
        OverKey key;
        std::array<std::int64_t, kAlphaValues> byAlpha{};
        SampledTrust* trust = nullptr; ///< Of mOverTrust.
    };

    bool CompareWithGdiPlus(const SharedFont& font, const Modes& modes);
    /// Paints without asking whether that agrees with GDI+; `fromMeasuring`: whether the line's glyphs may be taken
    /// from its measuring; `over`: what the line gives over the colour that the device holds beneath it, if known.
    bool Blend(HDC dc, const Clip& clip, const Line& line, Gdiplus::ARGB color, const Modes& modes, bool fromMeasuring,
               const ColourBeneath& beneath = {}, GdiOutput::DeviceFormat format = 0);
    /// Those of the colour's pixels over `beneath` on a device of `format`, learnt by AlphaBlend on a bitmap of the
    /// layers' own; null where GDI cannot, or where the device was found to blend otherwise.
    OverPixels* GetOverPixels(const ColourPixels& pixels, Gdiplus::ARGB beneath, GdiOutput::DeviceFormat format);
    /// Whether the device's pixels of `part`, blended a moment before, are those that `over` gives for the glyphs.
    bool HoldsOver(HDC dc, const Rect32& part, const Rect32& bounds, const OverPixels& over) const;
    /// Notes that the canvas holds these glyphs, of the line's text.
    void NoteDrawn(Glyphs glyphs, UTF16StringView text);
    /// Puts the line's glyphs on the canvas from its face's atlas, unless they are there from the last line, where the
    /// ink canvas has shown that lines of the face put together give GDI+'s pixels and the shift for the line's place
    /// is known; false, with the canvas's glyphs let go, elsewhere. A line that the face's trust would have checked
    /// is drawn by GDI+ and compared with the glyphs put together, as the ink canvas checks its own lines. Laying out
    /// and drawing a measuring of the line on the ink canvas, and keeping its ink in the store, takes longer than
    /// putting the glyphs together where they lie.
    bool PutGlyphsTogether(const Line& line, const Modes& modes);
    /// Has GDI+ draw the line's glyphs in opaque white on the canvas from `origin`, within the canvas.
    bool DrawByGdiPlus(const Line& line, const Modes& modes, const Gdiplus::PointF& origin);
    /// Puts the line's glyphs in opaque white on the canvas, unless they are there from the last line: from those of
    /// its measuring where the store holds them and the shift to them is known, else drawn anew.
    bool DrawGlyphs(const Line& line, const Modes& modes, bool fromMeasuring);
    /// Whether the canvas holds, over `width` by `height` pixels, the pixels of `drawing` moved by `move`; empty where
    /// some of them lie beyond the drawing, unless `clearBeyond` says that none is inked there.
    std::optional<bool> HoldsMoved(const Drawing& drawing, const Point32& move, long width, long height,
                                   bool clearBeyond) const;
    /// False, copying nothing, where some of the pixels lie beyond the drawing, unless `clearBeyond` says that none is
    /// inked there.
    bool CopyMoved(const Drawing& drawing, const Point32& move, long width, long height, bool clearBeyond);
    /// Clears the pixels of the canvas that may hold ink, leaving all of it clear.
    void ClearInk();
    /// Null where the alpha of some pixels cannot be known, as where GDI+'s alphas in the colour do not follow from
    /// those in opaque colour. Learnt from large glyphs of the font's family, and kept for the alpha, hint and contrast
    /// alone: how GDI+ turns an opaque pixel's coverage into a translucent one's does not depend on the glyph.
    const AlphaMap* GetAlphaMap(const SharedFont& font, std::uint8_t alpha, const Modes& modes);
    /// Those of the colour under the modes, made from its alpha map and GDI+'s premultiplied channels and kept for the
    /// colour drawn last; null where either is missing.
    const ColourPixels* GetColourPixels(const SharedFont& font, Gdiplus::ARGB color, const Modes& modes);
    static std::optional<AlphaMap> LearnAlphaMap(const SharedFont& font, std::uint8_t alpha, const Modes& modes);
    /// Grows the canvas and the bitmap for AlphaBlend to hold that many pixels; false where GDI+ or GDI cannot.
    bool Fit(long width, long height);
    /// GDI+'s premultiplied channel of each alpha and channel, made by GDI+'s own conversion when first needed.
    const std::vector<std::uint8_t>* GetPremultiplied();

    GlyphStore& mGlyphs;
    std::uint64_t mDrawCount = 0;
    std::uint64_t mTakenFromInk = 0;
    std::uint64_t mTakenFromKept = 0;
    std::uint64_t mPutTogether = 0;
    std::uint64_t mCopiedOver = 0;
    Rect32 mLastPainted;
    std::map<OverKey, SampledTrust> mOverTrust;
    std::optional<OverPixels> mOverPixels;
    InkCanvas::PlacingScratch mPlacing;
    std::vector<Gdiplus::ARGB> mComposed; ///< A line put together beside the canvas, to check it by GDI+'s drawing.
    std::map<Modes, bool> mAgreement;
    std::optional<std::pair<Modes, bool>> mLastAgreement; ///< Of mAgreement, asked last.
    /// Of the colour drawn last. Its key comes first: a line asks only that of it when the colour is the same.
    ColourPixels mColourPixels;
    std::map<AlphaKey, std::optional<AlphaMap>> mAlphaMaps;
    std::optional<Glyphs> mDrawn;
    /// The text of mDrawn, whose memory serves each line drawn after it.
    UTF16String mDrawnText;
    std::optional<Rect32> mInkedBox;          ///< Of mDrawn, once found.
    std::vector<std::uint8_t> mPremultiplied; ///< 256 channels for each alpha; empty until made.
    bool mPremultipliedFailed = false;

    long mWidth = 0, mHeight = 0;
    std::vector<Gdiplus::ARGB> mCanvasPixels; ///< The glyphs in white, mWidth to a row.
    /// The pixels of the canvas that the glyphs put on it last may have inked; all others are clear, so that the next
    /// glyphs clear these alone rather than all that a line's bounds hold.
    Rect32 mCanvasInk;
    OwnedBitmap mCanvas;
    OwnedGraphics mCanvasGraphics;
    utility::UniqueDC mBlendDC;
    utility::UniqueBitmap mBlendBitmap;
    std::optional<utility::ScSelectObject> mBlendSelection;
    Gdiplus::ARGB* mBlendPixels = nullptr; ///< Of mBlendBitmap, mWidth to a row, from the top.
};

} // namespace qelui::limner
