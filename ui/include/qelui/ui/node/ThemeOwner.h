#pragma once

#include <qelui/ui/node/ThemeSupplier.h>

namespace qelui::ui {

/// The side of a container that can give its subtree a theme of its own, by name.
class QELUI_API ThemeOwner {
public:
    /// Inactive, and named after the default theme.
    ThemeOwner();
    ThemeOwner(const ThemeOwner&) = delete;
    ThemeOwner& operator=(const ThemeOwner&) = delete;

    /// Stores the name and makes the owner active. The theme may be registered later.
    /// @param refreshAll in a container, whether every descendant is told, not only the container itself.
    virtual void SetThemeName(const UTF16String& name, bool refreshAll = true);

    /// The theme registered under the owner's name, or the default theme while there is none.
    virtual boost::intrusive_ptr<Theme> GetTheme() const;

    /// An active owner governs its subtree and stops the suppliers that come from above.
    bool IsActiveThemeOwner() const { return mActive; }
    /// Changes only the flag: suppliers stay where they are until the next naming, adding or removal.
    void SetActiveThemeOwner(bool active) { mActive = active; }

    /// The supplier that answers GetTheme(). It is emptied when the owner is destroyed.
    ThemeSupplier GetSharedThemeSupplier() const;

protected:
    ~ThemeOwner();

private:
    UTF16String mThemeName;                ///< Empty stands for the default theme.
    mutable ThemeSupplier mSharedSupplier; ///< Made on first use; few containers ever need it.
    bool mActive = false;
};

} // namespace qelui::ui
