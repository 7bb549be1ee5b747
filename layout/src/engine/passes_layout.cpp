/*
 * Turns solved lengths and guides into places, and places into outsets. lay_out reads the
 * container's own placed length, which must be set beforehand, and writes the places of its
 * children. In a row or column the trailing run is placed first and the leading run gets the
 * remaining children, both drawing on one pool of extra room; across, the children do not affect
 * one another. cover_children works the other way, from the finished places and outsets of the
 * children to the outset of their parent.
 */
#include "passes.h"

#include <cmath>
#include <stdexcept>

namespace tamix::implementation {
namespace {

void put(const oriented_view_t& view, wide_t position, wide_t length)
{
    view.place().position = narrow(position);
    view.place().length = narrow(length);
}

/// Deals the extra room of a row or column out to its flexible children; the last one gets the remainder.
class extra_room_t {
public:
    // Relies on recompute having set content_length. The room is negative when the container was
    // placed shorter than its content, and so are the shares then.
    explicit extra_room_t(const family_t& container)
        : mLeft(wide_t{container.place().length} - container.solved().content_length)
    {
        container.for_each_child([this](const oriented_view_t& child) { mTakers += is_flexible(child); });
    }

    // Call it once per child, as each flexible child uses up one of mTakers. With 10 left for
    // three takers the shares are 10 / 3 = 3, 7 / 2 = 3 and 4 / 1 = 4.
    wide_t take_share(const oriented_view_t& child)
    {
        if (!is_flexible(child))
            return 0;
        const wide_t share = mLeft / mTakers--;
        mLeft -= share;
        return share;
    }

private:
    static bool is_flexible(const oriented_view_t& child) { return child.fills() || child.floats(); }

    wide_t mLeft;
    wide_t mTakers = 0;
};

/// None of its share when nothing stands before the child, all of it when nothing stands after it.
wide_t proportional_shift(const family_t& container, const oriented_view_t& child, wide_t position, wide_t share)
{
    const wide_t before = position - container.border(side_t::leading);
    const wide_t others = container.place().length - container.border(side_t::leading) -
                          container.border(side_t::trailing) - child.measured_length() - share;
    // Nothing else takes up room here, so there is no ratio to form and the division below would
    // be by zero.
    if (others == 0)
        return 0;
    using limits = std::numeric_limits<std::int32_t>;
    // With 10 before the child, 40 taken by others and a share of 20, the shift is 10 / 40 * 20 =
    // 5.
    const double shift = static_cast<double>(before) / static_cast<double>(others) * static_cast<double>(share);
    // Clamped while still a double, because converting a value the integer type cannot hold is
    // undefined.
    return static_cast<wide_t>(std::clamp<double>(std::floor(shift + 0.5), limits::min(), limits::max()));
}

/// Steps through a container's guides of one side as its children are placed from that side.
class guide_cursor_t {
public:
    guide_cursor_t(const family_t& container, side_t side) : mContainer(container), mSide(side) {}

    /// The child's distance from the container's edge: `offset`, unless a guide anchors it.
    wide_t pass(const oriented_view_t& child, wide_t offset)
    {
        // Only leaves are moved. A container that shares guides keeps `offset`.
        if (child.is_anchored(mSide))
            offset = mContainer.anchor(child, mSide, mIndex);
        // Advances by the same test that gather counts with, so the next child finds its own
        // stretch of guides.
        if (child.shares_guides(mSide))
            mIndex += child.guides(mSide).size();
        return offset;
    }

private:
    const family_t& mContainer;
    side_t mSide;
    std::size_t mIndex = 0;
};

/// Places the trailing-aligned children at the end of a row or column and returns how many there are.
std::size_t lay_out_trailing_run(const family_t& container, extra_room_t& extra)
{
    guide_cursor_t guides(container, side_t::trailing);
    wide_t offset = container.border(side_t::trailing);
    std::size_t count = 0;
    for (; count < container.child_count(); ++count) {
        const oriented_view_t child = container.child(count, side_t::trailing);
        if (!child.is_held_at(side_t::trailing))
            break;
        const wide_t length = child.measured_length() + extra.take_share(child);
        offset = guides.pass(child, offset) + length;
        // `offset` now reaches the child's leading edge: in a container of 100 with a border of 5,
        // a child of 20 makes it 25, and the position is 100 - 25 = 75.
        put(child, container.place().length - offset, length);
        offset += child.proxy().spacing_before;
    }
    return count;
}

void lay_out_leading_run(const family_t& container, std::size_t count, extra_room_t& extra)
{
    guide_cursor_t guides(container, side_t::leading);
    wide_t position = container.border(side_t::leading);
    for (std::size_t i = 0; i < count; ++i) {
        const oriented_view_t child = container.child(i);
        // The trailing run stopped at a child further on that is not trailing-aligned. That run
        // and the children before this one have been placed by the time this throws.
        if (child.is_held_at(side_t::trailing))
            throw std::logic_error("Right align item before other item.");

        position = guides.pass(child, position + child.proxy().spacing_before);
        const wide_t share = extra.take_share(child);
        const wide_t length = child.measured_length();
        if (child.is_held_at(side_t::leading))
            put(child, position, length + share);
        else if (child.alignment() == layout_attributes_t::align_center)
            put(child, position + share / 2, length);
        else if (child.alignment() == layout_attributes_t::align_proportional)
            put(child, position + proportional_shift(container, child, position, share), length);
        else
            put(child, child.place().position, length);
        // The whole share is stepped over even when the child only floats within it. A centered
        // child of 20 with a share of 10 sits 5 in, and the next slot begins 30 further on.
        position += length + share;
    }
}

void lay_out_across(const family_t& container, const oriented_view_t& child)
{
    const wide_t length = container.place().length;
    wide_t start = container.offset_across(child, side_t::leading);
    wide_t end = length - container.offset_across(child, side_t::trailing);
    const wide_t measured = child.measured_length();

    if (child.is_held_at(side_t::leading)) {
        start = container.anchored_offset_across(child, side_t::leading);
        // The far edge of a filling child stays at its border: in 100 with borders of 10, an
        // anchor at 14 gives a length of 90 - 14 = 76.
        put(child, start, child.fills() ? end - start : measured);
    } else if (child.is_held_at(side_t::trailing)) {
        end = length - container.anchored_offset_across(child, side_t::trailing);
        if (!child.fills())
            start = end - measured;
        put(child, start, end - start);
    } else {
        // Both floating alignments are centered between the borders here: start 10, end 90 and
        // length 30 give (10 + 90 - 30) / 2 = 35. The rest keep the position they already have.
        put(child, child.floats() ? (start + end - measured) / 2 : child.place().position, measured);
    }
}

/// How far a child's visible part reaches beyond one edge of its parent's box.
wide_t overhang(const family_t& parent, const oriented_view_t& child, side_t side)
{
    // Negative when the child ends inside the edge. A child at -3 with a leading outset of 2
    // reaches 2 + 3 = 5 beyond it.
    const auto& place = child.place();
    if (side == side_t::leading)
        return wide_t{place.outset.leading} - place.position;
    return wide_t{place.position} + place.length + place.outset.trailing - parent.place().length;
}

} // namespace

void lay_out(const family_t& container)
{
    if (container.works_along()) {
        extra_room_t extra(container);
        // Has to come first, since its count tells the leading run where to stop.
        const std::size_t trailingCount = lay_out_trailing_run(container, extra);
        lay_out_leading_run(container, container.child_count() - trailingCount, extra);
    } else {
        container.for_each_child([&](const oriented_view_t& child) { lay_out_across(container, child); });
    }
}

void cover_children(const family_t& view)
{
    sides_t& outset = view.place().outset;
    const auto cover = [&outset](wide_t leading, wide_t trailing) {
        outset = {std::max(outset.leading, narrow(leading)), std::max(outset.trailing, narrow(trailing))};
    };

    // Without visible children the measured outset replaces the stored one, whereas `cover` only
    // ever raises it.
    if (view.child_count() == 0) {
        outset = view.extents().outset;
    } else if (view.works_along()) {
        // Only the two end children are looked at, each for the edge it is next to.
        cover(overhang(view, view.child(0), side_t::leading),
              overhang(view, view.child(0, side_t::trailing), side_t::trailing));
    } else {
        // Sets a lower bound before the children are seen: with a frame of 4, the outset ends at
        // -4 or more.
        cover(-wide_t{view.extents().frame.leading}, -wide_t{view.extents().frame.trailing});
        view.for_each_child([&](const oriented_view_t& child) {
            cover(overhang(view, child, side_t::leading), overhang(view, child, side_t::trailing));
        });
    }
}

} // namespace tamix::implementation
