#pragma once

#include "GdiOutput.h"
#include "GdiPlusCalls.h"
#include "TextLines.h"

#include <qelui/drawing/limner/SampledTrust.h>
#include <qelui/platform/win32/Handles.h>

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace qelui::limner {

/// Draws lines of opaque text in one colour by GDI, with the GDI font that GDI+ names for its font, where that gives
/// GDI+'s very pixels: a graphics may draw such text by GDI itself, with glyphs placed on whole pixels. Its own are the
/// places from which GDI draws, the fonts of GDI and the checks that find them out; the thread's caches own one.
///
/// The first line of a font under each set of modes on each kind of device is checked: lines of every character that
/// may be drawn so, with runs of spaces, are drawn both ways (GDI+'s by DrawLineAt, as a surface draws them) over the
/// same varied pixels, through clips off whole pixels, on a device context of the kind that the line is drawn on, and
/// GDI's place is taken only where every bit agrees. At each further place off whole pixels, where only the whole
/// pixel from which GDI draws may change, a short line of varied glyphs is checked so. Lines of other characters, or
/// longer than those checked, are left to GDI+.
class QELUI_API GdiText {
public:
    /// Lines of opaque text up to this many characters may be drawn by GDI: the check draws lines of that length.
    static constexpr std::size_t kMaxLength = 128;
    /// Fonts larger than this, in pixels to the em, are left to GDI+, as the check of a larger one would draw on
    /// millions of pixels.
    static constexpr float kMaxEm = 24;
    /// Fonts of GDI kept, and fonts whose glyphs were checked, at most; a table that holds this many lets every third
    /// go before it takes another, a font of GDI with its places and checks.
    static constexpr std::size_t kMaxFonts = 64;
    /// Places off whole pixels, each told by the fractions of an origin, of which where GDI draws a line is kept, at
    /// most; a table that holds this many lets every third go before it takes another.
    static constexpr std::size_t kMaxPlaces = 1024;

    /// Whether GDI may draw a line of the text for GDI+, as far as its characters and its length go: those that the
    /// check of GDI's pixels draws.
    static bool IsChecked(UTF16StringView text);

    GdiText() = default;
    ~GdiText();
    GdiText(const GdiText&) = delete;
    GdiText& operator=(const GdiText&) = delete;

    /// Paints the line in the opaque `color` onto the device context that `gdi` lends, within `clip` in device pixels,
    /// as GDI+ under `modes` would paint it there. A line clipped to a rectangle leaves its font and settings on the
    /// device context for the next line, until PutBack. False, having painted nothing, where that cannot be known to
    /// give GDI+'s pixels: for a colour that is not opaque, a line too large, text of ClearType, characters or a length
    /// that the check did not draw, a bitmap that may hold alpha, an engine that places glyphs otherwise, or a failure
    /// of GDI+ or GDI.
    bool Draw(const GdiOutput& gdi, const DeviceClip& clip, const DeviceLine& line, Gdiplus::ARGB color,
              const TextModes& modes);

    /// Where GDI draws, with its cell's top left corner, a line that GDI+ under the modes would lay out from an origin
    /// off whole pixels by `fraction`: how far from the whole part of the origin. Empty where GDI does not give GDI+'s
    /// pixels there. Found out on a device context of the kind of `like`, whose format is `format`, the first time that
    /// it is asked: at the first place of the font under those modes on that kind of device by lines of every character
    /// that GDI may draw, which takes a few milliseconds, and at each further place by a short line of varied glyphs.
    std::optional<Point32> FindPlace(HDC like, GdiOutput::DeviceFormat format, const SharedFont& font,
                                     const TextModes& modes, const Gdiplus::PointF& fraction);

    /// Puts back on the device context the font and settings that the lines drawn since the last call left there, each
    /// where it still holds what they set. Selecting a font takes GDI about a microsecond under Wine, as long as
    /// drawing a short line takes, so consecutive lines on a device context share their selection; whatever else
    /// draws on or borrows that device context, and the surface as its paint ends, calls this first.
    void PutBack();

    /// Whether the settings that lines left on a device context may be taken to hold there at the next line without
    /// asking GDI, which takes five questions. Between two lines only GDI+ draws on a device context that it holds,
    /// and whoever borrows it puts the lines' settings back first; GDI+ is trusted to leave them as it found them,
    /// which the lines check on a sample. A check that finds them changed withdraws the trust for the thread.
    const SampledTrust& GetSettingsTrust() const { return mSettingsTrust; }

    /// How many lines GDI drew.
    std::uint64_t GetDrawCount() const { return mDrawCount; }
    /// How many characters those lines held, each of which costs GDI about as much to set whether it shows or not.
    std::uint64_t GetDrawnCharacterCount() const { return mDrawnCharacters; }

private:
    /// What tells where GDI draws a line that GDI+ would draw from an origin off whole pixels.
    struct PlaceKey {
        std::uint64_t font = 0; ///< SharedFont::serial
        TextModes modes;
        GdiOutput::DeviceFormat format = 0;
        std::uint32_t x = 0, y = 0; ///< The bits of the fractions of the origin.

        auto operator<=>(const PlaceKey&) const = default;
    };

    /// What the glyphs that GDI draws for GDI+ depend on, wherever they lie.
    struct FontKey {
        std::uint64_t font = 0; ///< SharedFont::serial
        TextModes modes;
        GdiOutput::DeviceFormat format = 0;

        auto operator<=>(const FontKey&) const = default;
    };

    /// Draws the lines both ways, each twice through clips that cut glyphs on every side; see FindPlace.
    std::optional<Point32> CheckPlace(HDC like, const SharedFont& font, const TextModes& modes,
                                      const Gdiplus::PointF& fraction, std::span<const UTF16String> lines);
    /// The GDI font that GDI+ names for the font on the graphics, made the first time that it is asked; null where
    /// GDI+ or GDI fails.
    HFONT GetFont(const SharedFont& font, Gdiplus::GpGraphics* graphics);

    /// What lines left on a device context: each setting as it was before them, and the font and colour that they set.
    struct HeldSettings {
        HDC dc = nullptr;
        HGDIOBJ previousFont = nullptr;
        UINT previousAlignment = 0;
        int previousMode = 0;
        COLORREF previousColour = 0;
        int previousExtra = 0;
        HFONT font = nullptr;
        COLORREF colour = 0;
    };

    /// Draws the line through a clipping rectangle with the settings that the lines before it left on `dc`, setting
    /// only what differs: where something else changed one of them since, what is still the lines' is put back first.
    bool DrawHoldingSettings(HDC dc, const RECT& box, HFONT font, UTF16StringView text, COLORREF colour,
                             const Point32& at);
    /// Whether the device context still has every setting as the lines left it.
    static bool StillHeld(const HeldSettings& held);
    /// StillHeld, asked of GDI only where the trust in GDI+ calls for a check.
    bool HeldSettingsHold(const HeldSettings& held);

    std::uint64_t mDrawCount = 0;
    std::uint64_t mDrawnCharacters = 0;
    std::optional<HeldSettings> mHeld;
    SampledTrust mSettingsTrust;
    std::map<std::uint64_t, utility::UniqueFont> mFonts; ///< By SharedFont::serial.
    std::map<PlaceKey, std::optional<Point32>> mPlaces;
    /// The place asked for last, which the next line is most likely to ask for again.
    std::optional<std::pair<PlaceKey, std::optional<Point32>>> mLastPlace;
    /// Whether GDI drew every character as GDI+ did, at the first place of the font that was checked.
    std::map<FontKey, bool> mGlyphsAgree;
};

} // namespace qelui::limner
