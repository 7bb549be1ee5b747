#pragma once

#include <qelui/ui/placement/sliced_t.h>

namespace tamix {

/// Where a view goes in one orientation, in whole pixels.
struct place_slice_t {
    std::int32_t length = 0;   ///< The length of the view's box.
    std::int32_t position = 0; ///< The leading edge of the box, relative to the nearest ancestor that has a box.
    sides_t outset;            ///< For a container, grown to cover children that stick out.
    guide_set_t guides;        ///< The final guide positions, from the leading edge of the box.

    bool operator==(const place_slice_t&) const = default;
};

/// The placement that the layout engine hands a view: `placement.vertical().position`.
struct place_data_t : sliced_t<place_slice_t> {
    bool operator==(const place_data_t&) const = default;
};

} // namespace tamix
