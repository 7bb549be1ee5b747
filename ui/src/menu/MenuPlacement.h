#pragma once

#include <qelui/platform/Types.h>

#include <algorithm>

namespace qelui::ui {

struct MenuPlacement {
    Point32 anchor; ///< On the screen.
    UINT alignment; ///< TPM_ flags.
};

/// Under the rectangle's left edge or, when the menu has no room there but would have elsewhere, under its right edge.
constexpr MenuPlacement PlaceMenuBelow(const Rect32& rect, long menuWidth, const Rect32& workArea)
{
    if (workArea.width < menuWidth || rect.Left() + menuWidth <= workArea.Right())
        return {{std::max(rect.Left(), workArea.Left()), rect.Bottom()}, TPM_VERTICAL};
    return {{std::min(rect.Right(), workArea.Right()), rect.Bottom()}, TPM_VERTICAL | TPM_RIGHTALIGN};
}

} // namespace qelui::ui
