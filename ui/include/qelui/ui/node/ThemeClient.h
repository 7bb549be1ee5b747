#pragma once

#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/ui/node/ThemeSupplier.h>

#include <cstddef>
#include <map>

namespace qelui::ui {

/// The side of a node that looks colours and fonts up: in its own overrides first, then in its supplier's theme.
class QELUI_API ThemeClient {
public:
    /// Starts with the default theme.
    ThemeClient();
    ThemeClient(const ThemeClient&) = delete;
    ThemeClient& operator=(const ThemeClient&) = delete;

    /// @name Supplier
    /// The source of the theme that the client draws with; a node hands its supplier down to its children.
    ///@{
    virtual void UI_SetThemeSupplier(ThemeSupplier supplier);
    ThemeSupplier UI_GetThemeSupplier() const { return mSupplier; }
    ///@}
    /// Goes back to a supplier of the client's own, which answers the default theme.
    virtual void UI_ResetThemeSupplier();

    /// Raises "ThemeSupplier is empty" when the supplier is absent; so do the lookups that need the theme.
    virtual boost::intrusive_ptr<Theme> UI_GetCurrentTheme() const;

    /// @name Lookups
    /// A colour, a font's family and a font's size: the client's own override first, else the current theme's.
    ///@{
    virtual const limner::ColorRGBA& GetThemeColor(std::size_t colorID) const;
    virtual const UTF16String& GetThemeFontName(std::size_t fontID) const;
    virtual float GetThemeFontSize(std::size_t fontID) const;
    ///@}

    /// Overrides count for this client alone, not for its children.
    virtual void SetCustomThemeColor(std::size_t colorID, const limner::ColorRGBA& color);
    /// Removes the override of that colour.
    virtual void ClearCustomThemeColor(std::size_t colorID);
    /// Overrides the size of that font for this client alone.
    virtual void SetCustomFontSize(std::size_t fontID, float size);
    /// Removes the override of that font's size.
    virtual void ClearCustomFontSize(std::size_t fontID);

    /// Called when the supplier, an override or the theme's name changed.
    virtual void UI_ThemeUpdated(ThemeUpdateFlags flags);

protected:
    ~ThemeClient();

    /// What the supplier answers; null when it is absent.
    boost::intrusive_ptr<Theme> FindCurrentTheme() const;

private:
    virtual boost::intrusive_ptr<Theme> UI_DefaultThemeSupplier() const;

    ThemeSupplier mSupplier;
    ThemeSupplier mDefaultSupplier;
    std::map<std::size_t, limner::ColorRGBA> mCustomColors;
    std::map<std::size_t, float> mCustomFontSizes;
};

} // namespace qelui::ui
