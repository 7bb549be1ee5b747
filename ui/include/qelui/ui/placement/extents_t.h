#pragma once

#include <qelui/ui/placement/sliced_t.h>

namespace tamix {

/// What a view needs in one orientation, in whole pixels.
struct extents_slice_t {
    std::int32_t length = 0; ///< The least length of the view's box.
    sides_t outset;          ///< How far the visible part reaches beyond the box, which is arranged without it.
    sides_t frame;           ///< The view's own border; a container keeps its children inside it.
    sides_t inset;           ///< Carried along; the layout engine does not interpret it.
    guide_set_t guides;      ///< From the leading edge of the box. A label's baseline is a vertical guide.

    bool operator==(const extents_slice_t&) const = default;
};

/// A view's answer to being measured: `extents.horizontal().length = 40;`.
struct extents_t : sliced_t<extents_slice_t> {
    bool operator==(const extents_t&) const = default;
};

} // namespace tamix
