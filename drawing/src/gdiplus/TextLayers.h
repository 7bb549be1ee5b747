#pragma once

#include "GdiOutput.h"
#include "GdiPlusCalls.h"
#include "SharedFont.h"

#include <qelui/platform/win32/Handles.h>

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qelui::limner {

/// Draws lines of translucent text in one colour as GDI+ draws them on a device context, from a drawing of their glyphs
/// in white that one thread keeps for its next line. A label's engraving and its text are the same line in two colours
/// a whole pixel apart: GDI+ would lay out and draw its glyphs for each, which is most of the cost of painting a new
/// label, where the layers lay them out once and blend each colour by GDI.
///
/// GDI+ blends a translucent line with a device context by premultiplying its colour as it converts pixels and then as
/// AlphaBlend does, within its clip; an engine that works otherwise would give other pixels. So the first line under
/// each set of modes is drawn both ways over the same pixels on a device context of the layers' own, and only where the
/// two agree in every bit are that line and the later ones under those modes drawn from layers. Elsewhere Draw answers
/// false and GDI+ draws.
class QELUI_API TextLayers {
public:
    /// The modes of a graphics that the pixels of its text depend on.
    struct Modes {
        Gdiplus::TextRenderingHint hint{};
        UINT contrast = 0;
        Gdiplus::CompositingMode compositing{};
        Gdiplus::CompositingQuality quality{};

        auto operator<=>(const Modes&) const = default;
    };

    /// A line in device pixels: its text in GDI+'s default format, laid out from `origin`, and the pixels that it may
    /// change, which hold all that GDI+'s clip lets through of it.
    struct Line {
        const SharedFont& font;
        UTF16StringView text;
        Gdiplus::PointF origin;
        Rect32 bounds;
    };

    /// Lines whose pixels, or glyphs drawn in white, would take more memory than this are left to GDI+.
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 16;

    TextLayers();
    ~TextLayers();
    TextLayers(const TextLayers&) = delete;
    TextLayers& operator=(const TextLayers&) = delete;

    /// The modes of the graphics; empty where GDI+ does not tell them.
    static std::optional<Modes> GetModes(Gdiplus::GpGraphics* graphics);
    /// The device pixels that the clip of the graphics lets through, a null region for a clip without bounds; empty
    /// where GDI+ does not tell. The world transform is set aside meanwhile, so that GDI+ neither turns the clip back
    /// into world coordinates nor out again.
    static std::optional<utility::UniqueRegion> GetDeviceClip(Gdiplus::GpGraphics* graphics,
                                                              Gdiplus::GpMatrix* scratch);

    /// Paints the line in `color`, whose alpha is less than opaque, onto the device context that `gdi` lends, within
    /// `clip` (null for none) in device pixels, as GDI+ under `modes` would paint it there. False, having painted
    /// nothing, where that cannot be known to give GDI+'s pixels: for opaque or clear colour, a line too large, text of
    /// ClearType, an engine that blends otherwise, or a failure of GDI+ or GDI.
    bool Draw(const GdiOutput& gdi, HRGN clip, const Line& line, Gdiplus::ARGB color, const Modes& modes);

    /// How many lines were drawn from layers.
    std::uint64_t GetDrawCount() const { return mDrawCount; }

private:
    /// Origins within the canvas that differ by less than this draw the same glyphs. The layers of a label lie a whole
    /// pixel apart, and their origins differ by no more than the rounding of floats.
    static constexpr float kSameOrigin = 1.0f / 1024;

    /// What the glyphs drawn last depend on.
    struct Glyphs {
        std::uint64_t font = 0; ///< SharedFont::serial
        UTF16String text;
        Gdiplus::PointF origin; ///< Within the canvas.
        std::uint8_t alpha = 0;
        Gdiplus::TextRenderingHint hint{};
        UINT contrast = 0;
        long width = 0, height = 0;

        bool Draws(const Glyphs& other) const;
    };

    /// Whether lines drawn from layers under the modes give GDI+'s pixels; found out the first time that it is asked.
    bool AgreesWithGdiPlus(const SharedFont& font, const Modes& modes);
    bool CompareWithGdiPlus(const SharedFont& font, const Modes& modes);
    /// Paints without asking whether that agrees with GDI+.
    bool Blend(HDC dc, HRGN clip, const Line& line, Gdiplus::ARGB color, const Modes& modes);
    /// Draws the line's glyphs in white of the colour's alpha on the canvas, unless they are there from the last line.
    bool DrawGlyphs(const Line& line, std::uint8_t alpha, const Modes& modes);
    /// Grows the canvas and the bitmap for AlphaBlend to hold that many pixels; false where GDI+ or GDI cannot.
    bool Fit(long width, long height);
    /// GDI+'s premultiplied channel of each alpha and channel, made by GDI+'s own conversion when first needed.
    const std::vector<std::uint8_t>* GetPremultiplied();

    std::uint64_t mDrawCount = 0;
    std::map<Modes, bool> mAgreement;
    std::optional<Glyphs> mDrawn;
    std::vector<std::uint8_t> mPremultiplied; ///< 256 channels for each alpha; empty until made.
    bool mPremultipliedFailed = false;

    long mWidth = 0, mHeight = 0;
    std::vector<Gdiplus::ARGB> mCanvasPixels; ///< The glyphs in white, mWidth to a row.
    OwnedBitmap mCanvas;
    OwnedGraphics mCanvasGraphics;
    utility::UniqueDC mBlendDC;
    utility::UniqueBitmap mBlendBitmap;
    std::optional<utility::ScSelectObject> mBlendSelection;
    Gdiplus::ARGB* mBlendPixels = nullptr; ///< Of mBlendBitmap, mWidth to a row, from the top.
};

} // namespace qelui::limner
