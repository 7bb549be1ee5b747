/*
 * Works out guides and lengths before anything is placed. gather settles alignments and sizes the
 * guide sets, recompute raises guides and lengths from the children up, and push_down hands the
 * guides back down and reports a change. In a row or column each sharing child has its own stretch
 * of the container's guides, in walking order; across, the sharing children all start at guide 0.
 * Indexing into a container's guides relies on gather having counted them by the same
 * shares_guides test.
 */
#include "passes.h"

#include <qelui/platform/Types.h>

namespace tamix::implementation {
namespace {

constexpr side_t kBothSides[] = {side_t::leading, side_t::trailing};

// Measured guides are distances from the leading edge, so a leaf held at the trailing edge needs
// them mirrored. A leaf held at neither side keeps its sets as they are.
void take_measured_guides(const oriented_view_t& leaf)
{
    if (leaf.is_held_at(side_t::leading))
        leaf.guides(side_t::leading) = leaf.extents().guides;
    else if (leaf.is_held_at(side_t::trailing))
        mirror_guides(leaf.extents().guides, leaf.extents().length, leaf.guides(side_t::trailing));
}

void assign_spacing(const family_t& container)
{
    const auto& spacing = container.proxy().geometry.spacing;
    for (std::size_t i = 0; i < container.child_count(); ++i) {
        // Checked per child, so an empty list passes when there are no children.
        qelui::Require(!spacing.empty());
        // The last entry repeats: spacings 0 and 8 give four children 0, 8, 8 and 8.
        container.child(i).proxy().spacing_before = spacing[std::min(i, spacing.size() - 1)];
    }
}

/// Walks a row or column from one side and calls `visit(child, firstGuide, offset)` for each child that shares that
/// side's guides, with the index of its first guide among the container's and its distance from the container's edge.
/// The visitor may move the child by changing the offset, and ends the walk by returning false.
/// Returns the offset behind the last child.
template <class Visitor>
wide_t walk_along(const family_t& container, side_t side, Visitor visit)
{
    wide_t offset = container.border(side);
    std::size_t firstGuide = 0;
    for (std::size_t i = 0; i < container.child_count(); ++i) {
        const oriented_view_t child = container.child(i, side);
        // The spacing lies in front of the child, so a walk from the leading side meets it before
        // the child and one from the trailing side after it.
        if (side == side_t::leading)
            offset += child.proxy().spacing_before;
        if (child.shares_guides(side)) {
            // `offset` goes in by reference, so moving this child also moves the ones still to
            // come.
            if (!visit(child, firstGuide, offset))
                break;
            firstGuide += child.guides(side).size();
        }
        offset += child.measured_length();
        if (side == side_t::trailing)
            offset += child.proxy().spacing_before;
    }
    return offset;
}

void raise_guides(const family_t& container, const oriented_view_t& child, side_t side, std::size_t firstGuide,
                  wide_t offset)
{
    // Guides only go up here. A child at offset 5 with a guide of 12 raises the container's guide
    // to 17, or leaves it if it is already 20. The set must already have room for the index.
    guide_set_t& raised = container.guides(side);
    const guide_set_t& guides = child.guides(side);
    for (std::size_t i = 0; i < guides.size(); ++i)
        raised[firstGuide + i] = std::max(raised[firstGuide + i], narrow(offset + guides[i]));
}

/// Moves the child's guides onto the container's and tells whether any moved.
bool adopt_guides(const family_t& container, const oriented_view_t& child, side_t side, std::size_t firstGuide,
                  wide_t offset)
{
    guide_set_t& guides = child.guides(side);
    bool changed = false;
    for (std::size_t i = 0; i < guides.size(); ++i) {
        // Reverses raise_guides: a container guide of 20 seen from offset 5 is 15 to the child.
        const std::int32_t guide = narrow(container.guides(side)[firstGuide + i] - offset);
        // The loop goes on after a change, so the child never ends up with a mix of old and new
        // guides.
        changed |= std::exchange(guides[i], guide) != guide;
    }
    return changed;
}

/// Spaces the guides evenly, by the widest distance between two neighbours.
void balance(guide_set_t& guides)
{
    if (guides.size() <= 2)
        return;
    wide_t step = std::numeric_limits<wide_t>::min();
    for (std::size_t i = 1; i < guides.size(); ++i)
        step = std::max(step, wide_t{guides[i]} - guides[i - 1]);
    // Guides 0, 10, 35 have a widest gap of 25 and become 0, 25, 50. The first one stays, and as
    // no gap gets narrower, none of the others moves back.
    for (std::size_t i = 1; i < guides.size(); ++i)
        guides[i] = narrow(guides[i - 1] + step);
}

struct run_t {
    wide_t end = 0;     ///< The offset behind the last child.
    wide_t shifted = 0; ///< How much of that comes from moving anchored children.
};

run_t raise_guides_along(const family_t& container, side_t side)
{
    run_t run;
    run.end = walk_along(container, side, [&](const oriented_view_t& child, std::size_t firstGuide, wide_t& offset) {
        // Raising comes before anchoring, so the anchor reads a guide that already allows for this
        // child and can only push it further from the edge.
        raise_guides(container, child, side, firstGuide, offset);
        if (child.is_anchored(side)) {
            const wide_t anchored = container.anchor(child, side, firstGuide);
            // At offset 5, with a first guide of 12 and a container guide of 20, the child moves
            // to 20 - 12 = 8 and `shifted` grows by 3.
            run.shifted += anchored - std::exchange(offset, anchored);
        }
        return true;
    });
    return run;
}

wide_t recompute_along(const family_t& container)
{
    // Only the border and the shifts are taken from the trailing walk, because the leading walk
    // already counts every length and spacing.
    const wide_t tail = container.border(side_t::trailing) + raise_guides_along(container, side_t::trailing).shifted;
    const wide_t head = raise_guides_along(container, side_t::leading).end;
    if (container.attributes().balance)
        balance(container.guides(side_t::leading));
    return head + tail;
}

wide_t recompute_across(const family_t& container)
{
    // All guides are raised before any length is taken. With first guides of 12 and 20 and no
    // borders, guide 0 ends at 20 and the first leaf starts at 8; measured in the same loop, it
    // would still have started at 0.
    container.for_each_child([&](const oriented_view_t& child) {
        for (side_t side : kBothSides)
            if (child.shares_guides(side))
                raise_guides(container, child, side, 0, container.offset_across(child, side));
    });

    wide_t content = container.border(side_t::leading) + container.border(side_t::trailing);
    container.for_each_child([&](const oriented_view_t& child) {
        content = std::max(content, container.anchored_offset_across(child, side_t::leading) + child.measured_length() +
                                        container.anchored_offset_across(child, side_t::trailing));
    });
    return content;
}

/// Stops at the first child that changes: its new length moves all that follow, so their offsets are out of date.
bool push_down_along(const family_t& container, side_t side)
{
    bool changed = false;
    walk_along(container, side, [&](const oriented_view_t& child, std::size_t firstGuide, wide_t& offset) {
        // An anchored leaf stands where its first guide already matches, so only its later guides
        // can change.
        if (child.is_anchored(side))
            offset = container.anchor(child, side, firstGuide);
        changed = adopt_guides(container, child, side, firstGuide, offset);
        return !changed;
    });
    return changed;
}

bool push_down_across(const family_t& container)
{
    // Goes through all children even after a change, as they do not move one another.
    bool changed = false;
    container.for_each_child([&](const oriented_view_t& child) {
        for (side_t side : kBothSides)
            if (child.shares_guides(side))
                changed |= adopt_guides(container, child, side, 0, container.anchored_offset_across(child, side));
    });
    return changed;
}

} // namespace

void mirror_guides(const guide_set_t& guides, wide_t length, guide_set_t& mirrored)
{
    // Read backwards to stay ascending: guides 5 and 30 in a length of 40 become 10 and 35. The
    // two sets must be different objects, or values would be overwritten before they are read.
    mirrored.resize(guides.size());
    std::transform(guides.rbegin(), guides.rend(), mirrored.begin(),
                   [length](std::int32_t guide) { return narrow(length - guide); });
}

void gather(const family_t& container)
{
    container.for_each_child([&](const oriented_view_t& child) {
        // Resolved first, because everything below depends on the alignment. The result replaces
        // align_inherit in the child's attributes.
        if (child.alignment() == layout_attributes_t::align_inherit)
            child.attributes().alignment = container.attributes().child_alignment;
        if (child.proxy().is_leaf())
            take_measured_guides(child);
        if (!child.is_held_at(side_t::leading) && !child.is_held_at(side_t::trailing))
            child.attributes().suppress = true;
    });

    const bool along = container.works_along();
    if (along)
        assign_spacing(container);

    for (side_t side : kBothSides) {
        std::size_t count = 0;
        container.for_each_child([&](const oriented_view_t& child) {
            // Children with 2 and 3 guides need 5 in a row or column, where each has its own, but
            // 3 across, where they share.
            if (child.shares_guides(side))
                count = along ? count + child.guides(side).size() : std::max(count, child.guides(side).size());
        });
        // Drops the guides of an earlier run. recompute raises the new ones from zero.
        container.guides(side).assign(count, 0);
    }
}

void recompute(const family_t& container)
{
    auto& solved = container.solved();
    solved.content_length = narrow(container.works_along() ? recompute_along(container) : recompute_across(container));
    // Never shrinks, so a view measured longer than its content keeps that length, while
    // content_length is set anew on each call.
    solved.measured_length = std::max(solved.measured_length, solved.content_length);
}

bool push_down(const family_t& container)
{
    if (!container.works_along())
        return push_down_across(container);
    // A change on the trailing side skips the leading one. After true, some children may still
    // hold old guides, and the lengths need recomputing before the next call.
    return push_down_along(container, side_t::trailing) || push_down_along(container, side_t::leading);
}

} // namespace tamix::implementation
