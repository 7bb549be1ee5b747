#pragma once

#include <cstdint>

namespace qelui::arrange {

/// Where a group puts its content, and each member, in spare room across. An unknown value acts as the first.
enum class AlignmentHorizontal : std::int32_t { Left = 0, Center = 1, Right = 2 };
/// Where a group puts its content, and each member, in spare room up and down. An unknown value acts as the first.
enum class AlignmentVertical : std::int32_t { Top = 0, Center = 1, Bottom = 2 };

} // namespace qelui::arrange
