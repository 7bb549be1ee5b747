#include "GdiText.h"

#include "LineDrawing.h"
#include "MemoryBitmap.h"
#include "TableBounds.h"
#include "WholePixels.h"

#include <qelui/platform/win32/Conversions.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace qelui::limner {

namespace {

constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr Gdiplus::ARGB kChannelMask = 0xFF;
constexpr Gdiplus::ARGB kWhite = 0xFFFFFF;

/// Whether GDI may draw the character for GDI+, as the check draws it: the printable characters of Latin-1, but the
/// soft hyphen, which GDI+ and GDI may each show or hide.
bool IsCheckedCharacter(wchar_t character)
{
    constexpr wchar_t kFirstPrintable = L' ', kLastAscii = L'~';
    constexpr wchar_t kNoBreakSpace = L'\u00A0', kLastLatin1 = L'\u00FF', kSoftHyphen = L'\u00AD';
    return (character >= kFirstPrintable && character <= kLastAscii) ||
           (character >= kNoBreakSpace && character <= kLastLatin1 && character != kSoftHyphen);
}

/// Lines that hold every character that GDI may draw for GDI+, in order, with a run of spaces after each few, each
/// line at most GdiText::kMaxLength long.
const std::vector<UTF16String>& GetGdiCheckLines()
{
    static const std::vector<UTF16String> lines = [] {
        constexpr std::size_t kRunEvery = 12, kRunLength = 6;
        constexpr wchar_t kLastLatin1 = L'\u00FF';
        std::vector<UTF16String> made(1);
        std::size_t sinceRun = 0;
        for (wchar_t character = L'!'; character <= kLastLatin1; ++character) {
            if (!IsCheckedCharacter(character))
                continue;
            UTF16String piece(1, character);
            if (++sinceRun == kRunEvery) {
                piece.append(kRunLength, L' ');
                sinceRun = 0;
            }
            if (made.back().size() + piece.size() > GdiText::kMaxLength)
                made.emplace_back();
            made.back() += piece;
        }
        return made;
    }();
    return lines;
}

constexpr int kCharacterExtraFailed = static_cast<int>(0x80000000);
constexpr UINT kAlignment = TA_LEFT | TA_TOP | TA_NOUPDATECP;

COLORREF ToColorRef(Gdiplus::ARGB color)
{
    return RGB(color >> kRedShift & kChannelMask, color >> kGreenShift & kChannelMask, color & kChannelMask);
}

/// Draws the line in the colour's red, green and blue by GDI, its cell's top left corner at `at`, within `region`
/// where there is one, putting back the whole state of the device context.
bool DrawGdiLine(HDC dc, HRGN region, HFONT font, UTF16StringView text, Gdiplus::ARGB color, const Point32& at)
{
    const int saved = SaveDC(dc);
    if (saved == 0)
        return false;
    const bool drawn = (!region || ExtSelectClipRgn(dc, region, RGN_AND) != ERROR) && SelectObject(dc, font) &&
                       SetTextAlign(dc, kAlignment) != GDI_ERROR && SetBkMode(dc, TRANSPARENT) != 0 &&
                       SetTextColor(dc, ToColorRef(color)) != CLR_INVALID &&
                       SetTextCharacterExtra(dc, 0) != kCharacterExtraFailed && SetTextJustification(dc, 0, 0) &&
                       ExtTextOutW(dc, at.x, at.y, 0, nullptr, text.data(), SaturatingCast<UINT>(text.size()), nullptr);
    RestoreDC(dc, saved);
    return drawn;
}

/// The bounds of the pixels that are not white.
Rect32 GetInkBounds(const Gdiplus::ARGB* pixels, long width, long height)
{
    constexpr Gdiplus::ARGB kColourMask = 0xFFFFFF;
    long left = width, top = height, right = 0, bottom = 0;
    for (long row = 0; row < height; ++row) {
        for (long column = 0; column < width; ++column) {
            if ((pixels[row * width + column] & kColourMask) != kWhite) {
                left = std::min(left, column);
                right = std::max(right, column + 1);
                top = std::min(top, row);
                bottom = row + 1;
            }
        }
    }
    return right > left ? Rect32(left, top, right - left, bottom - top) : Rect32();
}

} // namespace

GdiText::~GdiText()
{
    PutBack();
}

bool GdiText::IsChecked(UTF16StringView text)
{
    return text.size() <= kMaxLength && std::ranges::all_of(text, IsCheckedCharacter);
}

bool GdiText::Draw(const GdiOutput& gdi, const DeviceClip& clip, const DeviceLine& line, Gdiplus::ARGB color,
                   const TextModes& modes)
{
    const Rect32& bounds = line.bounds;
    const Gdiplus::PointF& origin = line.origin;
    if (!IsOpaque(color) || !AllowsStandIn(modes) || bounds.IsEmpty() ||
        std::int64_t{bounds.width} * bounds.height > kMaxLinePixels || gdi.MayHoldAlpha() || !IsChecked(line.text) ||
        !IsWithinDeviceReach(origin.X) || !IsWithinDeviceReach(origin.Y))
        return false;
    const float wholeX = std::floor(origin.X), wholeY = std::floor(origin.Y);
    const GdiOutput::ScLentDC dc = gdi.Lend();
    if (!dc.Get())
        return false;
    const std::optional<Point32> place =
        FindPlace(dc.Get(), gdi.GetDeviceFormat(), line.font, modes, {origin.X - wholeX, origin.Y - wholeY});
    const auto font = mFonts.find(line.font.serial);
    if (!place || font == mFonts.end())
        return false;
    const Point32 at(TruncateToInt(wholeX) + place->x, TruncateToInt(wholeY) + place->y);
    bool drawn = false;
    if (clip.rect) {
        drawn = DrawHoldingSettings(dc.Get(), utility::QELtoWIN(*clip.rect), font->second.get(), line.text,
                                    ToColorRef(color), at);
    } else {
        PutBack();
        drawn = DrawGdiLine(dc.Get(), clip.region, font->second.get(), line.text, color, at);
    }
    if (drawn) {
        ++mDrawCount;
        mDrawnCharacters += line.text.size();
    }
    return drawn;
}

bool GdiText::DrawHoldingSettings(HDC dc, const RECT& box, HFONT font, UTF16StringView text, COLORREF colour,
                                  const Point32& at)
{
    // A rectangle needs no region. No line is justified, and GDI has no call that tells a justification to put back.
    if (mHeld && (mHeld->dc != dc || !HeldSettingsHold(*mHeld)))
        PutBack();
    if (!mHeld) {
        HeldSettings& held = mHeld.emplace(HeldSettings{});
        held.dc = dc;
        held.previousFont = SelectObject(dc, font);
        if (!held.previousFont || held.previousFont == HGDI_ERROR) {
            mHeld.reset();
            return false;
        }
        held.font = font;
        held.colour = colour;
        held.previousAlignment = SetTextAlign(dc, kAlignment);
        held.previousMode = SetBkMode(dc, TRANSPARENT);
        held.previousColour = SetTextColor(dc, colour);
        held.previousExtra = SetTextCharacterExtra(dc, 0);
        if (held.previousAlignment == GDI_ERROR || held.previousMode == 0 || held.previousColour == CLR_INVALID ||
            held.previousExtra == kCharacterExtraFailed || !SetTextJustification(dc, 0, 0)) {
            PutBack();
            return false;
        }
    } else {
        HeldSettings& held = *mHeld;
        if (held.font != font) {
            const HGDIOBJ previous = SelectObject(dc, font);
            if (!previous || previous == HGDI_ERROR) {
                PutBack();
                return false;
            }
            held.font = font;
        }
        if (held.colour != colour) {
            if (SetTextColor(dc, colour) == CLR_INVALID) {
                PutBack();
                return false;
            }
            held.colour = colour;
        }
    }
    return ExtTextOutW(dc, at.x, at.y, ETO_CLIPPED, &box, text.data(), SaturatingCast<UINT>(text.size()), nullptr);
}

bool GdiText::StillHeld(const HeldSettings& held)
{
    const HDC dc = held.dc;
    return GetCurrentObject(dc, OBJ_FONT) == held.font && GetTextColor(dc) == held.colour &&
           GetBkMode(dc) == TRANSPARENT && GetTextAlign(dc) == kAlignment && GetTextCharacterExtra(dc) == 0;
}

bool GdiText::HeldSettingsHold(const HeldSettings& held)
{
    if (!mSettingsTrust.ShouldCheck()) {
        mSettingsTrust.AnsweredUnchecked();
        return true;
    }
    const bool still = StillHeld(held);
    mSettingsTrust.Checked(still);
    return still;
}

void GdiText::PutBack()
{
    if (!mHeld)
        return;
    const HeldSettings held = *mHeld;
    mHeld.reset();
    const HDC dc = held.dc;
    // Only what still holds what the lines set: whatever changed a setting since then has the last word on it.
    if (held.previousExtra != kCharacterExtraFailed && held.previousExtra != 0 && GetTextCharacterExtra(dc) == 0)
        SetTextCharacterExtra(dc, held.previousExtra);
    if (held.previousColour != CLR_INVALID && held.previousColour != held.colour && GetTextColor(dc) == held.colour)
        SetTextColor(dc, held.previousColour);
    if (held.previousMode != 0 && held.previousMode != TRANSPARENT && GetBkMode(dc) == TRANSPARENT)
        SetBkMode(dc, held.previousMode);
    if (held.previousAlignment != GDI_ERROR && held.previousAlignment != kAlignment && GetTextAlign(dc) == kAlignment)
        SetTextAlign(dc, held.previousAlignment);
    if (held.previousFont && GetCurrentObject(dc, OBJ_FONT) == held.font)
        SelectObject(dc, held.previousFont);
}

std::optional<Point32> GdiText::FindPlace(HDC like, GdiOutput::DeviceFormat format, const SharedFont& font,
                                          const TextModes& modes, const Gdiplus::PointF& fraction)
{
    const PlaceKey key{font.serial, modes, format, std::bit_cast<std::uint32_t>(fraction.X),
                       std::bit_cast<std::uint32_t>(fraction.Y)};
    // Lines one below another mostly lie at the same fractions of a pixel.
    if (mLastPlace && mLastPlace->first == key)
        return mLastPlace->second;
    if (const auto found = mPlaces.find(key); found != mPlaces.end()) {
        mLastPlace.emplace(key, found->second);
        return found->second;
    }

    // GDI draws the glyphs of a line as GDI+ does, or not, wherever the line lies, but where it puts them depends on
    // the place: each further place shows it by a line of varied glyphs, at a small part of the cost of all of them.
    static const UTF16String kVariedGlyphs[] = {L"Wavy jig, fiery Ij 0@%   Q."};
    const FontKey fontKey{font.serial, modes, format};
    const auto agreed = mGlyphsAgree.find(fontKey);
    std::optional<Point32> place;
    if (agreed == mGlyphsAgree.end()) {
        place = CheckPlace(like, font, modes, fraction, GetGdiCheckLines());
        if (mGlyphsAgree.size() >= kMaxFonts)
            DropEveryThird(mGlyphsAgree);
        mGlyphsAgree.emplace(fontKey, place.has_value());
    } else if (agreed->second) {
        place = CheckPlace(like, font, modes, fraction, kVariedGlyphs);
    }
    if (mPlaces.size() >= kMaxPlaces)
        DropEveryThird(mPlaces);
    mPlaces.emplace(key, place);
    mLastPlace.emplace(key, place);
    return place;
}

HFONT GdiText::GetFont(const SharedFont& font, Gdiplus::GpGraphics* graphics)
{
    if (const auto found = mFonts.find(font.serial); found != mFonts.end())
        return found->second.get();
    LOGFONTW named{};
    if (GdipGetLogFontW(font.native.Get(), graphics, &named) != Gdiplus::Ok)
        return nullptr;
    utility::UniqueFont made(CreateFontIndirectW(&named));
    if (!made)
        return nullptr;
    if (mFonts.size() >= kMaxFonts) {
        // A font that goes may be the one that the last lines left selected.
        PutBack();
        // A place is only drawn from with its font, so the places and checks of a font go with it.
        mLastPlace.reset();
        DropEveryThird(mFonts, [&](const auto& dropped) {
            std::erase_if(mPlaces, [&](const auto& place) { return place.first.font == dropped.first; });
            std::erase_if(mGlyphsAgree, [&](const auto& agreed) { return agreed.first.font == dropped.first; });
        });
    }
    return mFonts.emplace(font.serial, std::move(made)).first->second.get();
}

std::optional<Point32> GdiText::CheckPlace(HDC like, const SharedFont& font, const TextModes& modes,
                                           const Gdiplus::PointF& fraction, std::span<const UTF16String> lines)
{
    // Each line of characters twice, a row of two ems each, through clips off whole pixels by varied fractions that
    // cut glyphs on every side.
    constexpr long kMargin = 4;
    constexpr float kRowInEms = 2;
    constexpr float kClipInsetsInEms[][4] = {{0.3f, 0.35f, 0.55f, 0.6f}, {0.85f, 0.1f, 0.2f, 0.75f}};
    constexpr float kClipFractions[][4] = {{0.25f, 0.5f, 0.75f, 0.375f}, {0.625f, 0.125f, 0.875f, 0.5f}};
    constexpr Gdiplus::ARGB kColour = 0xFF3A7BE4;
    constexpr std::uint32_t kSeed = 0x2545F491;
    if (!(font.size > 0 && font.size <= kMaxEm))
        return std::nullopt;
    const ScDeviceContextTurn turn;
    const utility::UniqueDC device(CreateCompatibleDC(like));
    if (!device)
        return std::nullopt;
    float widest = 0;
    {
        OwnedGraphics measuring;
        if (GdipCreateFromHDC(device.get(), measuring.Receive()) != Gdiplus::Ok)
            return std::nullopt;
        for (const UTF16String& text : lines) {
            Gdiplus::RectF bounds;
            const Gdiplus::RectF layout(0, 0, 0, 0);
            if (GdipMeasureString(measuring.Get(), text.data(), SaturatingCast<INT>(text.size()), font.native.Get(),
                                  &layout, nullptr, &bounds, nullptr, nullptr) != Gdiplus::Ok)
                return std::nullopt;
            widest = std::max(widest, bounds.Width);
        }
    }
    const long row = CeilToInt(kRowInEms * font.size);
    const long width = kMargin + CeilToInt(widest + kRowInEms * font.size) + kMargin;
    const long height = kMargin + row * static_cast<long>(lines.size() * std::size(kClipInsetsInEms)) + kMargin;

    // A device of the kind that the line is drawn on, and a bitmap to read it through.
    const utility::UniqueBitmap bitmap(CreateCompatibleBitmap(like, width, height));
    const std::optional<MemoryBitmap> read = bitmap ? MemoryBitmap::Make(width, height) : std::nullopt;
    if (!read)
        return std::nullopt;
    const utility::ScSelectObject selected(device.get(), bitmap.get());
    const utility::ScSelectObject readSelected(read->dc.get(), read->bitmap.get());
    OwnedGraphics graphics;
    OwnedSolidFill brush;
    OwnedMatrix scratch;
    if (GdipCreateFromHDC(device.get(), graphics.Receive()) != Gdiplus::Ok || !ApplyTextModes(graphics.Get(), modes) ||
        GdipCreateSolidFill(kColour, brush.Receive()) != Gdiplus::Ok ||
        GdipCreateMatrix(scratch.Receive()) != Gdiplus::Ok)
        return std::nullopt;
    const HFONT gdiFont = GetFont(font, graphics.Get());
    if (!gdiFont)
        return std::nullopt;

    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const BITMAPINFO info = DescribeTopDownPixels(width, height);
    std::vector<Gdiplus::ARGB> noise(pixelCount);
    FillWithNoise(noise, kSeed);
    const auto fill = [&](bool noisy) {
        return noisy ? SetDIBitsToDevice(device.get(), 0, 0, width, height, 0, 0, 0, height, noise.data(), &info,
                                         DIB_RGB_COLORS) == height
                     : PatBlt(device.get(), 0, 0, width, height, WHITENESS) != 0;
    };
    const auto readBack = [&](std::vector<Gdiplus::ARGB>& into) {
        GdipFlush(graphics.Get(), Gdiplus::FlushIntentionSync);
        if (!BitBlt(read->dc.get(), 0, 0, width, height, device.get(), 0, 0, SRCCOPY))
            return false;
        GdiFlush();
        constexpr Gdiplus::ARGB kColourMask = 0xFFFFFF;
        into.assign(read->pixels, read->pixels + pixelCount);
        for (Gdiplus::ARGB& pixel : into)
            pixel &= kColourMask;
        return true;
    };
    // Each line on its row, at the fractions given, through its clip where `clipped`: by GDI+ where `place` is empty,
    // else by GDI that far from the whole part of the origin.
    const auto draw = [&](bool clipped, const std::optional<Point32>& place) {
        long top = kMargin;
        for (std::size_t clipIndex = 0; clipIndex < std::size(kClipInsetsInEms); ++clipIndex) {
            for (const UTF16String& text : lines) {
                const Gdiplus::PointF origin(static_cast<float>(kMargin) + fraction.X,
                                             static_cast<float>(top) + fraction.Y);
                const float* const inset = kClipInsetsInEms[clipIndex];
                const float* const part = kClipFractions[clipIndex];
                const float left = std::floor(origin.X + inset[0] * font.size) + part[0];
                const float clipTop = std::floor(origin.Y + inset[1] * font.size) + part[1];
                const float right = std::floor(static_cast<float>(width - kMargin) - inset[2] * font.size) + part[2];
                const float bottom = std::floor(origin.Y + (1 + inset[3]) * font.size) + part[3];
                const Gdiplus::Status clipping = clipped
                                                     ? GdipSetClipRect(graphics.Get(), left, clipTop, right - left,
                                                                       bottom - clipTop, Gdiplus::CombineModeReplace)
                                                     : GdipResetClip(graphics.Get());
                if (clipping != Gdiplus::Ok)
                    return false;
                if (!place) {
                    if (DrawLineAt(graphics.Get(), font.native.Get(), text, origin, brush.Get()) != Gdiplus::Ok)
                        return false;
                } else {
                    const std::optional<utility::UniqueRegion> region =
                        clipped ? GetDeviceClip(graphics.Get(), scratch.Get()) : std::nullopt;
                    if (clipped && (!region || !*region))
                        return false;
                    const GdiOutput::ScLentDC dc(graphics.Get());
                    if (!dc.Get() || !DrawGdiLine(dc.Get(), clipped ? region->get() : nullptr, gdiFont, text, kColour,
                                                  {kMargin + place->x, top + place->y}))
                        return false;
                }
                top += row;
            }
        }
        return true;
    };

    // GDI's place is where its glyphs, drawn from the whole part of the origin, have to move to cover GDI+'s.
    std::vector<Gdiplus::ARGB> byGdiPlus, byGdi;
    if (!fill(false) || !draw(false, std::nullopt) || !readBack(byGdiPlus) || !fill(false) || !draw(false, Point32()) ||
        !readBack(byGdi))
        return std::nullopt;
    const Rect32 gdiPlusInk = GetInkBounds(byGdiPlus.data(), width, height);
    const Rect32 gdiInk = GetInkBounds(byGdi.data(), width, height);
    if (gdiPlusInk.IsEmpty() || gdiPlusInk.width != gdiInk.width || gdiPlusInk.height != gdiInk.height)
        return std::nullopt;
    const Point32 place(gdiPlusInk.x - gdiInk.x, gdiPlusInk.y - gdiInk.y);

    // Both ways over varied pixels through clips: every bit must agree.
    if (!fill(true) || !draw(true, std::nullopt) || !readBack(byGdiPlus) || !fill(true) || !draw(true, place) ||
        !readBack(byGdi) || byGdi != byGdiPlus)
        return std::nullopt;
    return place;
}

} // namespace qelui::limner
