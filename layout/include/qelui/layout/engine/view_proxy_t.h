#pragma once

#include <qelui/layout/engine/layout_attributes_t.h>
#include <qelui/layout/engine/placeable.h>

namespace tamix::implementation {

/// What the engine has worked out about a view in one orientation.
struct view_proxy_slice_t {
    std::int32_t measured_length = 0; ///< For a container at least its content length.
    std::int32_t content_length = 0;  ///< What a container's children need, with its frame and margins.
    guide_set_t leading_guides;       ///< Distances from the leading edge, ascending.
    guide_set_t trailing_guides;      ///< Distances from the trailing edge, ascending.
};

/// The layout engine's record of one view.
struct view_proxy_t : sliced_t<view_proxy_slice_t> {
    poly<tamix::placeable>* placeable = nullptr; ///< Not owned.
    bool visible = true;
    layout_attributes_t geometry;
    place_data_t place;
    std::int32_t spacing_before = 0; ///< The gap before the view in its row or column.

    bool is_leaf() const { return geometry.placement == layout_attributes_t::placement_leaf; }
};

} // namespace tamix::implementation
