/*
 * Holds the colours, fonts, brightness and font size scheme of one theme. Ids within the palette
 * live in the fixed array mColors and other ids in mExtraColors, so SetColor accepts any id.
 * Changing a value notifies nobody by itself: the installed functions run when NotifyThemeChanged
 * is called.
 */
#include <qelui/drawing/theme/Theme.h>

#include "theme/Palette.h"

namespace qelui::ui {

using limner::ColorRGBA;

// The colour count is ignored, since mColors has a fixed size; the font count can only raise the
// number of fonts above kThemeFontCount. mFonts must have its size before DoSetFontNames fills it.
Theme::Theme(std::size_t /*colorCount*/, std::size_t fontCount)
    : mColors(kBasePalette),
      mFonts(std::max(fontCount, kThemeFontCount)),
      mBrightness(GetDefaultBrightness()),
      mFontSizeScheme(GetDefaultFontSizeScheme())
{
    DoSetFontNames();
}

// The change functions and the change count are not copied, so a clone does not call the listeners
// of its source.
Theme::Theme(const Theme& other)
    : RefCountedObject(other),
      mColors(other.mColors),
      mExtraColors(other.mExtraColors),
      mFonts(other.mFonts),
      mBrightness(other.mBrightness),
      mTint(other.mTint),
      mFontSizeScheme(other.mFontSizeScheme)
{}

Theme::~Theme() = default;

ThemePtr Theme::Clone() const
{
    return MakeRef<Theme>(*this);
}

bool Theme::HasColor(std::size_t colorID) const
{
    return colorID < mColors.size() || mExtraColors.contains(colorID);
}

const ColorRGBA& Theme::GetColor(std::size_t colorID) const
{
    if (colorID < mColors.size())
        return mColors[colorID];

    static constexpr ColorRGBA kMissingColor;
    // Searching instead of indexing keeps a lookup from adding an entry for an unknown id.
    const auto found = mExtraColors.find(colorID);
    return found != mExtraColors.end() ? found->second : kMissingColor;
}

void Theme::SetColor(std::size_t colorID, const ColorRGBA& color)
{
    (colorID < mColors.size() ? mColors[colorID] : mExtraColors[colorID]) = color;
}

IconType Theme::GetIconType() const
{
    const ColorRGBA& text = GetColor(kColorText);
    return (text.red + text.green + text.blue) / 3 > 0.5f ? kIconTypeLight : kIconTypeDark;
}

void Theme::InstallThemeChangedFunction(SharedFunction<void()> function)
{
    mChangeFunctions.Add(std::move(function));
}

void Theme::NotifyThemeChanged() const
{
    // Counted before the calls, so a function that reads the count already sees the new one.
    ++mChangeCount;
    mChangeFunctions.CallEach();
}

float Theme::DoGetBrightness() const
{
    return mBrightness;
}

void Theme::DoSetBrightness(float brightness)
{
    mBrightness = brightness;
    // This discards what SetColor stored for palette ids; colours in mExtraColors stay.
    mColors = kBasePalette;
}

void Theme::DoSetTinting(ColorRGBA tint)
{
    mTint = tint;
}

void Theme::DoSetFontSizeScheme(std::size_t scheme)
{
    mFontSizeScheme = scheme;
}

} // namespace qelui::ui
