#pragma once

#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/drawing/theme/UI_Color.h>
#include <qelui/platform/Types.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace qelui::ui {

/// Which variant of a picture stands out against a theme's background.
enum IconType : int {
    kIconTypeDark = 0,  ///< Dark marks, for a theme with dark text.
    kIconTypeLight = 1, ///< Light marks: the pictures whose names end in "_D".
};

class Theme;
using ThemePtr = boost::intrusive_ptr<Theme>;

/// The colours and fonts that nodes draw with, by colour id (UI_Color) and font id (UI_Font). This class has one fixed
/// palette; KeyframeThemeEditor makes the colours follow the brightness.
///
/// No setter tells the theme's users: call NotifyThemeChanged after a change. For the main thread only.
class QELUI_API Theme : public RefCountedObject {
public:
    using Registry = std::map<UTF16String, ThemePtr>;

    /// Whatever the counts, a theme has the whole palette and at least the library's three fonts.
    explicit Theme(std::size_t colorCount = kThemeColorCount, std::size_t fontCount = kThemeFontCount);
    /// The copy has no change functions and a change count of 0.
    Theme(const Theme& other);
    Theme& operator=(const Theme&) = delete;
    ~Theme() override;

    /// A copy of this theme; the copy has no change functions.
    virtual ThemePtr Clone() const;

    /// Whether the theme has a colour of that id: every id of the palette, and those that SetColor added.
    virtual bool HasColor(std::size_t colorID) const;
    /// The reference lasts as long as the theme and shows later changes. An id without a colour gives opaque black.
    virtual const limner::ColorRGBA& GetColor(std::size_t colorID) const;
    /// Any id will do, but SetBrightness and Update write the palette over those below kThemeColorCount.
    void SetColor(std::size_t colorID, const limner::ColorRGBA& color);

    /// A font id that is not below the font count raises the contract error.
    std::size_t GetFontCount() const { return mFonts.size(); }
    /// @name Fonts
    /// A font's family name and its size in drawing units. A font id that is not below the font count raises the
    /// contract error.
    ///@{
    virtual const UTF16String& GetFontName(std::size_t fontID) const;
    void SetFontName(std::size_t fontID, const UTF16String& name);
    virtual float GetFontSize(std::size_t fontID) const;
    void SetFontSize(std::size_t fontID, float size);
    ///@}

    /// @name Font size scheme
    /// A number that picks one of the host's sets of font sizes; a new theme has GetDefaultFontSizeScheme(). This class
    /// only stores it; a KeyframeThemeEditor gives each font its size for the scheme.
    ///@{
    std::size_t GetFontSizeScheme() const { return mFontSizeScheme; }
    void SetFontSizeScheme(std::size_t scheme) { DoSetFontSizeScheme(scheme); }
    ///@}

    /// From 0 to 1.
    float GetBrightness() const { return DoGetBrightness(); }
    /// Stores the brightness, from 0 to 1, and rebuilds the colours for it.
    void SetBrightness(float brightness) { DoSetBrightness(brightness); }
    /// Rebuilds the colours at the present brightness.
    void Update() { DoSetBrightness(DoGetBrightness()); }

    /// @name Tinting
    /// A colour that a subclass mixes into its palette; this class only stores it.
    ///@{
    const limner::ColorRGBA& GetTinting() const { return mTint; }
    void SetTinting(limner::ColorRGBA tint) { DoSetTinting(tint); }
    ///@}

    /// Follows the colour of text.
    IconType GetIconType() const;

    /// The subscriber withdraws by emptying the function; see HeldFunctions.
    void InstallThemeChangedFunction(SharedFunction<void()> function);
    /// Counts a change, which makes cached drawings stale, and calls the change functions in the order they came.
    void NotifyThemeChanged() const;
    /// How many times NotifyThemeChanged has run; a cache drawn at another count is stale.
    std::uint64_t GetThemeChangeCount() const { return mChangeCount; }

    /// The default theme; the reference lasts while it stays registered.
    static Theme& Get();
    /// Null for a name that is not registered. Makes the default theme when that is missing. The flag has no effect.
    static ThemePtr GetTheme(const UTF16String& name, bool unused = false);
    /// The first name under which the theme is registered, or an empty one. The flag has no effect.
    static UTF16String GetThemeName(const ThemePtr& theme, bool unused = false);
    /// False when the name is taken.
    static bool RegisterTheme(const UTF16String& name, ThemePtr theme);
    /// Drops every registered theme and makes this one the default theme.
    static void Initialize(ThemePtr theme);
    /// Drops every registered theme.
    static void Terminate();
    /// @name Registry
    /// The registered themes by name, in ascending order of the names.
    ///@{
    static Registry::const_iterator ThemeRegistryBegin();
    static Registry::const_iterator ThemeRegistryEnd();
    ///@}

protected:
    /// The brightness stored by DoSetBrightness.
    virtual float DoGetBrightness() const;
    /// Stores the brightness and writes the palette, which is the same for every brightness.
    virtual void DoSetBrightness(float brightness);
    /// Stores the tint; a subclass rebuilds its colours with it.
    virtual void DoSetTinting(limner::ColorRGBA tint);
    /// Stores the font size scheme; a subclass sets the fonts' sizes for it.
    virtual void DoSetFontSizeScheme(std::size_t scheme);

private:
    struct Font {
        UTF16String name;
        float size;
    };

    void DoSetFontNames();

    static Registry gThemeRegistry;

    std::array<limner::ColorRGBA, kThemeColorCount> mColors;
    std::map<std::size_t, limner::ColorRGBA> mExtraColors;
    std::vector<Font> mFonts;
    float mBrightness;
    limner::ColorRGBA mTint;
    std::size_t mFontSizeScheme;
    SharedFunctions<void()> mChangeFunctions;
    mutable std::uint64_t mChangeCount = 0;
};

/// The name under which the default theme is registered.
QELUI_API const UTF16String& GetDefaultThemeName();

/// The brightness of a new theme.
constexpr float GetDefaultBrightness()
{
    return 0.25f;
}

/// The font size scheme of a new theme.
constexpr std::size_t GetDefaultFontSizeScheme()
{
    return 1;
}

/// @name The default theme
/// The operations of the default theme, Theme::Get(), for code that has no node at hand.
///@{
QELUI_API const limner::ColorRGBA& GetColor(std::size_t colorID);
QELUI_API const UTF16String& GetFontName(std::size_t fontID);
QELUI_API float GetFontSize(std::size_t fontID);
QELUI_API IconType GetIconType();
QELUI_API std::uint64_t GetThemeChangeCount();
QELUI_API void InstallThemeChangedFunction(SharedFunction<void()> function);
///@}

} // namespace qelui::ui
