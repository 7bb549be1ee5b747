#pragma once

#include <qelui/drawing/theme/UI_Color.h>

#include <cstddef>
#include <map>

namespace qelui::controls {

/// From a theme colour id to the id that is drawn in its place.
using ColorChangeMap = std::map<std::size_t, std::size_t>;

/// A further base of the controls that can swap the theme colours they draw with for other theme colours.
class UI_ColorChangeSupport {
public:
    /// The first replacement of a colour holds until ResetColors. Neither repaints.
    void ReplaceColor(ui::UI_Color from, ui::UI_Color to) { mColorChanges.emplace(from, to); }
    /// Forgets every replacement; does not repaint.
    void ResetColors() { mColorChanges.clear(); }

    /// The replacements in force, from theme colour to the colour drawn instead.
    const ColorChangeMap& GetColorChangeMap() const { return mColorChanges; }

private:
    ColorChangeMap mColorChanges;
};

/// The id to draw with. The map may be null.
inline std::size_t UI_GetColorFromChangeMap(std::size_t colorID, const ColorChangeMap* changes)
{
    if (!changes)
        return colorID;
    const auto change = changes->find(colorID);
    return change == changes->end() ? colorID : change->second;
}

} // namespace qelui::controls
