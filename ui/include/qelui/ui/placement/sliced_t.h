#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tamix {

/// Names one of the two slices of a record.
enum orientation_t : std::size_t { horizontal = 0, vertical = 1 };

/// A distance on each side of a box in one orientation: left and right, or top and bottom.
struct sides_t {
    std::int32_t leading = 0;
    std::int32_t trailing = 0;

    bool operator==(const sides_t&) const = default;
};

/// Positions that line up between siblings, such as baselines, in ascending order.
using guide_set_t = std::vector<std::int32_t>;

/// A record that says the same things once for each orientation.
template <class Slice>
struct sliced_t {
    using slice_t = Slice;

    std::array<Slice, 2> slices{}; ///< Indexed by orientation_t.

    /// @name By orientation
    /// The slice of tamix::horizontal or tamix::vertical.
    ///@{
    Slice& operator[](std::size_t orientation) { return slices[orientation]; }
    const Slice& operator[](std::size_t orientation) const { return slices[orientation]; }
    ///@}

    /// @name Named slices
    /// The horizontal and the vertical slice.
    ///@{
    Slice& horizontal() { return slices[tamix::horizontal]; }
    const Slice& horizontal() const { return slices[tamix::horizontal]; }
    Slice& vertical() { return slices[tamix::vertical]; }
    const Slice& vertical() const { return slices[tamix::vertical]; }
    ///@}

    bool operator==(const sliced_t&) const = default;
};

} // namespace tamix
