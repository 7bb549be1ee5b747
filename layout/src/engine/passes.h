#pragma once

#include <qelui/layout/engine/view_proxy_t.h>

#include <algorithm>
#include <limits>
#include <span>

/// The arithmetic of the layout engine. Each pass works on one view and its visible children, in one orientation.
namespace tamix::implementation {

/// Sums are formed in 64 bits and saturate when they are stored.
using wide_t = std::int64_t;

inline std::int32_t narrow(wide_t value)
{
    using limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(std::clamp<wide_t>(value, limits::min(), limits::max()));
}

enum class side_t { leading, trailing };

/// A proxy seen in one orientation.
class oriented_view_t {
public:
    using alignment_t = layout_attributes_t::alignment_t;
    using enum layout_attributes_t::alignment_t;

    oriented_view_t(view_proxy_t& proxy, orientation_t orientation) : mProxy(&proxy), mOrientation(orientation) {}

    view_proxy_t& proxy() const { return *mProxy; }
    layout_attributes_t::slice_t& attributes() const { return mProxy->geometry[mOrientation]; }
    extents_t::slice_t& extents() const { return mProxy->geometry.extents[mOrientation]; }
    place_data_t::slice_t& place() const { return mProxy->place[mOrientation]; }
    view_proxy_t::slice_t& solved() const { return (*mProxy)[mOrientation]; }

    wide_t measured_length() const { return solved().measured_length; }
    alignment_t alignment() const { return attributes().alignment; }

    guide_set_t& guides(side_t side) const
    {
        return side == side_t::leading ? solved().leading_guides : solved().trailing_guides;
    }

    /// The children follow one another in this orientation, as opposed to lying side by side across it.
    bool works_along() const
    {
        return mProxy->geometry.placement == (mOrientation == horizontal ? layout_attributes_t::placement_row
                                                                         : layout_attributes_t::placement_column);
    }

    /// The frame and margin that keep the children from an edge.
    wide_t border(side_t side) const
    {
        return side == side_t::leading ? wide_t{extents().frame.leading} + attributes().margin.leading
                                       : wide_t{extents().frame.trailing} + attributes().margin.trailing;
    }

    bool fills() const { return alignment() == align_fill_leading || alignment() == align_fill_trailing; }
    bool floats() const { return alignment() == align_center || alignment() == align_proportional; }

    bool is_held_at(side_t side) const
    {
        return side == side_t::leading ? alignment() == align_leading || alignment() == align_fill_leading
                                       : alignment() == align_trailing || alignment() == align_fill_trailing;
    }

    wide_t indent(side_t side) const { return is_held_at(side) ? mProxy->geometry.indent : 0; }

    /// The guides of that side are among the container's.
    bool shares_guides(side_t side) const { return !attributes().suppress && (fills() || is_held_at(side)); }

    /// A leaf cannot move its first guide, so it moves as a whole to bring that guide onto the container's.
    bool is_anchored(side_t side) const { return mProxy->is_leaf() && shares_guides(side) && !guides(side).empty(); }

private:
    view_proxy_t* mProxy;
    orientation_t mOrientation;
};

/// A view with its visible children, seen in one orientation.
class family_t : public oriented_view_t {
public:
    family_t(view_proxy_t& proxy, std::span<view_proxy_t* const> children, orientation_t orientation)
        : oriented_view_t(proxy, orientation), mChildren(children), mOrientation(orientation)
    {}

    family_t seen_in(orientation_t orientation) const { return {proxy(), mChildren, orientation}; }

    std::size_t child_count() const { return mChildren.size(); }

    /// Counts from the given side.
    oriented_view_t child(std::size_t index, side_t from = side_t::leading) const
    {
        return {*mChildren[from == side_t::leading ? index : mChildren.size() - 1 - index], mOrientation};
    }

    template <class Function>
    void for_each_child(Function function) const
    {
        for (view_proxy_t* child : mChildren)
            function(oriented_view_t(*child, mOrientation));
    }

    /// The distance from this container's edge that puts an anchored child's first guide on guide `index`.
    wide_t anchor(const oriented_view_t& child, side_t side, std::size_t index) const
    {
        return wide_t{guides(side)[index]} - child.guides(side).front();
    }

    /// The distance from this container's edge of a child that lies across it, were it not anchored.
    wide_t offset_across(const oriented_view_t& child, side_t side) const { return border(side) + child.indent(side); }

    wide_t anchored_offset_across(const oriented_view_t& child, side_t side) const
    {
        return child.is_anchored(side) ? anchor(child, side, 0) : offset_across(child, side);
    }

private:
    std::span<view_proxy_t* const> mChildren;
    orientation_t mOrientation;
};

/// Turns distances from one edge of a box into ascending distances from the other.
void mirror_guides(const guide_set_t& guides, wide_t length, guide_set_t& mirrored);

/// Settles the children's alignments and spacing, and makes room for their guides. Children first.
void gather(const family_t& container);

/// Raises the container's guides and lengths to what its children need. Children first.
void recompute(const family_t& container);

/// Hands the container's guides to its children and tells whether any changed. Parents first.
bool push_down(const family_t& container);

/// Gives the children their lengths and positions inside the container's placed length. Parents first.
void lay_out(const family_t& container);

/// Grows a view's outsets to cover the children that stick out. Children first.
void cover_children(const family_t& view);

} // namespace tamix::implementation
