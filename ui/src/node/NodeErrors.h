/*
 * Numbers the group and codes that identify node errors when raised.
 */
#pragma once

namespace qelui::ui {

inline constexpr unsigned long kNodeErrorGroup = 103;
inline constexpr long kParentNotFoundCode = 7;
inline constexpr long kThemeSupplierAbsentCode = 8;

} // namespace qelui::ui
