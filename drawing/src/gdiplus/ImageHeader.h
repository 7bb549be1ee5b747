#pragma once

#include <qelui/platform/Types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace qelui::limner {

/// The number of pixels that the header of a PNG or JPEG file claims, read without decoding anything. None for bytes
/// of another kind, or a header that is cut short or damaged before it tells.
QELUI_API std::optional<std::uint64_t> GetClaimedPixelCount(std::span<const std::byte> bytes);

} // namespace qelui::limner
