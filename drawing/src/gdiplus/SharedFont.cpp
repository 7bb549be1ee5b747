/*
 * Makes a GDI+ font from a family name, a style name and a size in pixels, then asks GDI+ what it
 * made. Create parses the style, builds the font, finds its real family, numbers it and reads its
 * metrics, in that order. It returns null when no font or no family comes back.
 */
#include "SharedFont.h"

#include "GdiPlusCalls.h"

#include <atomic>

namespace qelui::limner {

namespace {

Gdiplus::FontStyle ParseStyle(UTF16StringView name)
{
    // The match is exact: "bold" or "Italic Bold" gives the regular style.
    if (name == L"Bold")
        return Gdiplus::FontStyleBold;
    if (name == L"Italic")
        return Gdiplus::FontStyleItalic;
    if (name == L"Bold Italic")
        return Gdiplus::FontStyleBoldItalic;
    return Gdiplus::FontStyleRegular;
}

OwnedFont CreateNativeFont(const UTF16String& familyName, Gdiplus::FontStyle style, float size)
{
    OwnedFontFamily family;
    OwnedFont font;
    const auto createFromFamily = [&] {
        return GdipCreateFont(family.Get(), size, style, Gdiplus::UnitPixel, font.Receive()) == Gdiplus::Ok;
    };
    if (GdipCreateFontFamilyFromName(familyName.c_str(), nullptr, family.Receive()) == Gdiplus::Ok &&
        createFromFamily())
        return font;
    if (GdipGetGenericFontFamilySansSerif(family.Receive()) == Gdiplus::Ok && createFromFamily())
        return font;
    return {};
}

/// A query that fails leaves its metric at 0.
void ReadMetrics(SharedFont& font, Gdiplus::GpFontFamily* family)
{
    INT style = Gdiplus::FontStyleRegular;
    GdipGetFontStyle(font.native.Get(), &style);
    GdipGetFontSize(font.native.Get(), &font.size);

    UINT16 emHeight = 0;
    GdipGetEmHeight(family, style, &emHeight);
    if (emHeight == 0)
        return;

    // With 2048 units to the em and a size of 16, an ascent of 1854 units gives 1854 * 16 / 2048,
    // about 14.5 pixels.
    const auto inPixels = [&](auto query) {
        UINT16 designUnits = 0;
        query(family, style, &designUnits);
        return designUnits * font.size / emHeight;
    };
    font.ascent = inPixels(GdipGetCellAscent);
    font.descent = inPixels(GdipGetCellDescent);
    font.leading = inPixels(GdipGetLineSpacing) - (font.ascent + font.descent);
}

} // namespace

std::shared_ptr<const SharedFont> SharedFont::Create(const UTF16String& family, UTF16StringView style, float size)
{
    static std::atomic<std::uint64_t> sLastSerial = 0;

    auto font = std::make_shared<SharedFont>();
    font->native = CreateNativeFont(family, ParseStyle(style), size);
    // The sans-serif family may have stepped in, so the metrics come from the family of the font
    // itself.
    OwnedFontFamily actualFamily;
    if (!font->native || GdipGetFamily(font->native.Get(), actualFamily.Receive()) != Gdiplus::Ok || !actualFamily)
        return nullptr;

    // One counter serves all threads and starts at 1, so 0 never stands for a font returned here.
    font->serial = ++sLastSerial;
    ReadMetrics(*font, actualFamily.Get());
    return font;
}

} // namespace qelui::limner
