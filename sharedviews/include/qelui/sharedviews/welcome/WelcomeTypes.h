#pragma once

#include <cstdint>

namespace qelui::sharedui {

/// The welcome screen's layout: Columns has two columns with a divider and up to five button groups; every other
/// value, Tiles among them, one row of large tiles.
enum class WelcomeDlgVersion : std::int32_t { Tiles = 0, Columns = 1 };

/// Which group of a Columns welcome screen takes a command button; a Tiles screen has only its row.
enum class WelcomeDlgBtnPlace : std::int32_t {
    LeftColumn = 0,
    RightUpper = 1,
    RightLower = 2,
    BesideCheckboxes = 3,
    ExtraGroup = 4, ///< Exists only when the screen has an extra-group heading.
};

} // namespace qelui::sharedui
