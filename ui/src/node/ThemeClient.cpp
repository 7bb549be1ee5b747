#include <qelui/ui/node/ThemeClient.h>

#include "NodeErrors.h"

#include <qelui/drawing/theme/Theme.h>

namespace qelui::ui {
namespace {

/// Stores an override and answers whether that changed anything.
template <class Value>
bool StoreOverride(std::map<std::size_t, Value>& overrides, std::size_t id, const Value& value)
{
    const auto [entry, added] = overrides.try_emplace(id, value);
    return added || std::exchange(entry->second, value) != value;
}

} // namespace

ThemeClient::ThemeClient()
{
    ThemeClient::UI_ResetThemeSupplier();
}

ThemeClient::~ThemeClient()
{
    mDefaultSupplier->clear();
}

void ThemeClient::UI_SetThemeSupplier(ThemeSupplier supplier)
{
    mSupplier = std::move(supplier);
    UI_ThemeUpdated(kThemeUpdateRedraw);
}

void ThemeClient::UI_ResetThemeSupplier()
{
    // A default supplier that nothing but this client holds serves again as it is: no one is left to find it emptied,
    // and a node that is unlinked, or whose parent is, is spared making one afresh each time.
    if (const long heldHere = mSupplier == mDefaultSupplier ? 2 : 1;
        mDefaultSupplier && mDefaultSupplier.use_count() == heldHere) {
        UI_SetThemeSupplier(mDefaultSupplier);
        return;
    }
    auto fresh = MakeSharedFunction<boost::intrusive_ptr<Theme>()>([this] { return UI_DefaultThemeSupplier(); });

    // Descendants hold the old supplier until the new one reaches them, and hooks on the way may ask for their theme.
    const ScExit emptyOld([old = std::exchange(mDefaultSupplier, fresh)] {
        if (old)
            old->clear();
    });
    UI_SetThemeSupplier(std::move(fresh));
}

boost::intrusive_ptr<Theme> ThemeClient::FindCurrentTheme() const
{
    return IsCallable(mSupplier) ? (*mSupplier)() : nullptr;
}

boost::intrusive_ptr<Theme> ThemeClient::UI_GetCurrentTheme() const
{
    auto theme = FindCurrentTheme();
    if (!theme)
        ThrowError(ErrorLevel::Serious, "$$$/qelui/ui/Error/ThemeSupplierAbsent=ThemeSupplier is empty",
                   kNodeErrorGroup, kThemeSupplierAbsentCode);
    return theme;
}

boost::intrusive_ptr<Theme> ThemeClient::UI_DefaultThemeSupplier() const
{
    return &Theme::Get();
}

const limner::ColorRGBA& ThemeClient::GetThemeColor(std::size_t colorID) const
{
    const auto custom = mCustomColors.find(colorID);
    return custom != mCustomColors.end() ? custom->second : UI_GetCurrentTheme()->GetColor(colorID);
}

const UTF16String& ThemeClient::GetThemeFontName(std::size_t fontID) const
{
    return UI_GetCurrentTheme()->GetFontName(fontID);
}

float ThemeClient::GetThemeFontSize(std::size_t fontID) const
{
    const auto custom = mCustomFontSizes.find(fontID);
    return custom != mCustomFontSizes.end() ? custom->second : UI_GetCurrentTheme()->GetFontSize(fontID);
}

void ThemeClient::SetCustomThemeColor(std::size_t colorID, const limner::ColorRGBA& color)
{
    if (StoreOverride(mCustomColors, colorID, color))
        UI_ThemeUpdated(kThemeUpdateRedraw);
}

void ThemeClient::ClearCustomThemeColor(std::size_t colorID)
{
    mCustomColors.erase(colorID);
    UI_ThemeUpdated(kThemeUpdateRedraw);
}

void ThemeClient::SetCustomFontSize(std::size_t fontID, float size)
{
    if (StoreOverride(mCustomFontSizes, fontID, size))
        UI_ThemeUpdated(kThemeUpdateRedraw);
}

void ThemeClient::ClearCustomFontSize(std::size_t fontID)
{
    mCustomFontSizes.erase(fontID);
    UI_ThemeUpdated(kThemeUpdateRedraw);
}

void ThemeClient::UI_ThemeUpdated(ThemeUpdateFlags) {}

} // namespace qelui::ui
