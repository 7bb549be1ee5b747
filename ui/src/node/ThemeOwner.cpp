/*
 * Resolves a theme by name, falling back to the general one, and shares one supplier that resolves
 * anew on each call, so its holders follow a later change of name.
 */
#include <qelui/ui/node/ThemeOwner.h>

#include <qelui/drawing/theme/Theme.h>

namespace qelui::ui {

ThemeOwner::ThemeOwner() = default;

ThemeOwner::~ThemeOwner()
{
    // The supplier captures this object and others may still hold it, so it is emptied here.
    if (mSharedSupplier)
        mSharedSupplier->clear();
}

void ThemeOwner::SetThemeName(const UTF16String& name, bool)
{
    mThemeName = name;
    mActive = true;
}

boost::intrusive_ptr<Theme> ThemeOwner::GetTheme() const
{
    if (!mThemeName.empty()) {
        if (auto theme = Theme::GetTheme(mThemeName))
            return theme;
    }
    return &Theme::Get();
}

ThemeSupplier ThemeOwner::GetSharedThemeSupplier() const
{
    if (!mSharedSupplier)
        mSharedSupplier = MakeSharedFunction<boost::intrusive_ptr<Theme>()>([this] { return GetTheme(); });
    return mSharedSupplier;
}

} // namespace qelui::ui
