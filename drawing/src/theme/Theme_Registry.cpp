/*
 * Keeps the themes by name and answers the free functions from the default one. Get creates the
 * default theme on first use and remembers it in sDefaultTheme, a plain pointer that owns nothing;
 * the registry entry keeps the theme alive. Whatever replaces the registry must therefore reset
 * that pointer as well, as Initialize and Terminate do.
 */
#include <qelui/drawing/theme/Theme.h>

namespace qelui::ui {

namespace {

/// Spares every colour lookup a search of the registry, whose themes leave it only all at once.
Theme* sDefaultTheme = nullptr;

} // namespace

Theme::Registry Theme::gThemeRegistry;

Theme& Theme::Get()
{
    if (!sDefaultTheme) {
        ThemePtr& entry = gThemeRegistry[GetDefaultThemeName()];
        // Indexing has just added an empty entry if there was none; an entry set to null by
        // Initialize is filled here too.
        if (!entry)
            entry = MakeRef<Theme>();
        sDefaultTheme = entry.get();
    }
    return *sDefaultTheme;
}

ThemePtr Theme::GetTheme(const UTF16String& name, bool)
{
    // Called first so that the default theme exists even when it is the first one asked for.
    Theme& defaultTheme = Get();
    if (name == GetDefaultThemeName())
        return &defaultTheme;
    const auto found = gThemeRegistry.find(name);
    return found != gThemeRegistry.end() ? found->second : nullptr;
}

UTF16String Theme::GetThemeName(const ThemePtr& theme, bool)
{
    // Compares the pointers, not the contents, so a clone is not found under the name of its
    // source. For a theme registered twice, the first name in registry order is returned.
    const auto found = std::ranges::find(gThemeRegistry, theme, &Registry::value_type::second);
    return found != gThemeRegistry.end() ? found->first : UTF16String();
}

bool Theme::RegisterTheme(const UTF16String& name, ThemePtr theme)
{
    ThemePtr& entry = gThemeRegistry[name];
    // A name that is taken keeps its theme; one whose entry is null counts as free.
    if (entry)
        return false;
    entry = std::move(theme);
    return true;
}

void Theme::Initialize(ThemePtr theme)
{
    // The old themes go last: the destructor of a host's theme may look a theme up.
    const Registry previous = std::exchange(gThemeRegistry, {{GetDefaultThemeName(), std::move(theme)}});
    // Must happen before previous is destroyed at the end of the function, or a theme's destructor
    // that calls Get would be handed a pointer to a theme being destroyed.
    sDefaultTheme = nullptr;
}

void Theme::Terminate()
{
    const Registry previous = std::exchange(gThemeRegistry, {});
    // As in Initialize, the pointer goes before the old themes do. A later Get builds a new
    // default theme.
    sDefaultTheme = nullptr;
}

Theme::Registry::const_iterator Theme::ThemeRegistryBegin()
{
    return gThemeRegistry.begin();
}

Theme::Registry::const_iterator Theme::ThemeRegistryEnd()
{
    return gThemeRegistry.end();
}

const UTF16String& GetDefaultThemeName()
{
    static const UTF16String kName = L"DefaultMorvelTheme";
    return kName;
}

const limner::ColorRGBA& GetColor(std::size_t colorID)
{
    return Theme::Get().GetColor(colorID);
}

const UTF16String& GetFontName(std::size_t fontID)
{
    return Theme::Get().GetFontName(fontID);
}

float GetFontSize(std::size_t fontID)
{
    return Theme::Get().GetFontSize(fontID);
}

IconType GetIconType()
{
    return Theme::Get().GetIconType();
}

std::uint64_t GetThemeChangeCount()
{
    return Theme::Get().GetThemeChangeCount();
}

void InstallThemeChangedFunction(SharedFunction<void()> function)
{
    Theme::Get().InstallThemeChangedFunction(std::move(function));
}

} // namespace qelui::ui
