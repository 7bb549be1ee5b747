#pragma once

#include <qelui/ui/placement/extents_t.h>

namespace tamix {

/// The alignments of a view, as the values that stored layouts hold.
struct layout_attributes_alignment_t {
    /// How a view sits in the room that its container has for it, in one orientation.
    enum alignment_t : std::int32_t {
        align_leading = 0,       ///< At the leading side; leading guides line up.
        align_trailing = 1,      ///< At the trailing side; trailing guides line up. Must come last in a row or column.
        align_center = 2,        ///< Centred in its share of the extra room; guides are ignored.
        align_proportional = 3,  ///< Like align_center, but shifted by how far along its row or column it stands.
        align_fill_leading = 4,  ///< Stretched; leading guides line up.
        align_fill_trailing = 5, ///< Stretched; trailing guides line up. Must come last in a row or column.
        align_inherit = 6,       ///< Replaced for good by the container's child alignment at the first evaluation.
    };
};

/// The placements of a container's children, as the values that stored layouts hold.
struct layout_attributes_placement_t {
    /// How a view arranges its children.
    enum placement_t : std::int32_t {
        placement_leaf = 0,
        placement_column = 1,
        placement_row = 2,
        placement_overlay = 3, ///< On top of one another. Any unknown value does the same.
    };
};

/// How a view is arranged in one orientation.
struct layout_attributes_slice_t {
    using alignment_t = layout_attributes_alignment_t::alignment_t;

    alignment_t alignment = alignment_t::align_inherit;
    bool suppress = false; ///< Keeps the view's guides from lining up with those of its siblings.
    bool balance = false;  ///< Makes a row or column space its leading guides evenly.
    sides_t margin;        ///< Between a container's frame and its children.
    alignment_t child_alignment = alignment_t::align_leading; ///< For children with align_inherit.
};

/// Tells the layout engine how to arrange a view among its siblings, and its children inside it.
struct layout_attributes_t : sliced_t<layout_attributes_slice_t>,
                             layout_attributes_alignment_t,
                             layout_attributes_placement_t {
    static constexpr std::int32_t kDefaultSpacing = 10;

    extents_t extents; ///< Refilled by the view whenever it is measured.

    /// Across a row or column: extra distance from the container's edge on the side that the view is aligned to.
    std::int32_t indent = 0;

    /// The view has a box of its own. If not, its position is added to those of its children.
    bool create = true;

    /// Entry i is the gap before visible child i of a row or column; the last entry repeats. Never empty.
    std::vector<std::int32_t> spacing{0, kDefaultSpacing};

    placement_t placement = placement_leaf;

    /// Sets both sides of both orientations.
    void set_margin(std::int32_t margin)
    {
        for (slice_t& slice : slices)
            slice.margin = {margin, margin};
    }
};

} // namespace tamix
