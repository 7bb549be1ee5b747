/*
 * Computes positions and lengths for a forest of views, first horizontally and then vertically,
 * and hands each visible view its place. In each direction guides are gathered upwards, exchanged
 * until containers and children agree, and then lengths are laid out from the root down. The
 * vertical direction starts only after the horizontal one has been solved, because two-pass views
 * measure their vertical extents from their horizontal place. measure_and_evaluate refreshes the
 * extents first; evaluate alone starts from those already stored.
 */
#include <qelui/layout/engine/layout_engine_t.h>

#include "passes.h"

#include <qelui/platform/Types.h>

namespace tamix {
namespace {

using namespace implementation;

/// The visible proxies with their visible children. It is a snapshot, so a view may call the engine back.
class visible_tree_t {
public:
    // When a proxy's trailing edge comes, its children are the end of `pending`, as deeper
    // descendants have been taken off by then. If A has the children B and D, and B has the child
    // C, then B closes with [C] and A with [B, D]. The preorder is A, B, C, D. C and D each get a
    // subtreesEnded of 2, since C and B close right after C, and D and A after D.
    explicit visible_tree_t(forest<view_proxy_t>& proxies)
    {
        struct open_t {
            std::size_t entry;
            std::size_t firstPending;
        };
        std::vector<open_t> open;
        std::vector<view_proxy_t*> pending; // The children met so far of all open proxies.

        mPreorder.reserve(proxies.size());
        mChildren.reserve(proxies.size()); // The entries' spans rely on it never growing beyond this.
        for (auto position = proxies.begin(); position != proxies.end(); ++position) {
            if (!position->visible) {
                // Jumps to the trailing edge, so everything below a hidden view is left out too.
                position = position.trailing();
            } else if (position.edge() == forest_edge::leading) {
                pending.push_back(&*position);
                open.push_back({mPreorder.size(), pending.size()});
                mPreorder.push_back({&*position});
            } else {
                const auto children = std::span(pending).subspan(open.back().firstPending);
                const auto stored = mChildren.insert(mChildren.end(), children.begin(), children.end());
                mPreorder[open.back().entry].children = {stored, children.size()};
                ++mPreorder.back().subtreesEnded;
                pending.resize(open.back().firstPending);
                open.pop_back();
            }
        }
    }

    /// Calls `enter` for each view before its children and `leave` after them. A downward pass and the upward pass that
    /// follows it can share a walk, since a pass touches only one view and its children; in a large form that saves
    /// bringing every record into the cache once more.
    template <class Enter, class Leave>
    void walk(orientation_t orientation, Enter enter, Leave leave) const
    {
        std::vector<family_t> open;
        for (const entry_t& entry : mPreorder) {
            enter(open.emplace_back(*entry.proxy, entry.children, orientation));
            for (std::size_t i = 0; i < entry.subtreesEnded; ++i) {
                leave(open.back());
                open.pop_back();
            }
        }
    }

private:
    struct entry_t {
        view_proxy_t* proxy;
        std::span<view_proxy_t* const> children;
        std::size_t subtreesEnded = 0; ///< How many views are complete once this one has been entered.
    };

    std::vector<entry_t> mPreorder;
    std::vector<view_proxy_t*> mChildren;
};

constexpr auto kNoPass = [](const family_t&) {};

template <class Pass>
constexpr auto in_containers(Pass pass)
{
    return [pass](const family_t& view) {
        if (!view.proxy().is_leaf())
            pass(view);
    };
}

void start_from_extents(const oriented_view_t& view)
{
    view.place().length = view.extents().length;
    view.place().outset = view.extents().outset;
    view.place().guides = view.extents().guides;
    // Stored apart from the place's length, because evaluate falls back on it when the root is
    // given no length.
    view.solved().measured_length = view.extents().length;
}

void measure(view_proxy_t& proxy)
{
    for (extents_t::slice_t& slice : proxy.geometry.extents.slices) {
        slice.guides.clear();
        slice = {.guides = std::move(slice.guides)}; // Keeps the storage for the guides to come.
    }
    (*proxy.placeable)->measure(proxy.geometry.extents);
    start_from_extents({proxy, horizontal});
}

void measure_vertical(const oriented_view_t& view)
{
    view_proxy_t& proxy = view.proxy();
    if (auto* twoPass = dynamic_cast<poly_placeable_twopass_interface*>(&**proxy.placeable)) {
        // The view works on a copy of which only the vertical part is taken back, so the solved
        // horizontal extents stay as they are.
        extents_t extents = proxy.geometry.extents;
        twoPass->measure_vertical(extents, proxy.place);
        proxy.geometry.extents.vertical() = std::move(extents.vertical());
    }
    start_from_extents(view);
}

// Used where a walk leaves a container, so the containers below it have gathered their guides
// before.
constexpr auto kStartSolving = in_containers([](const family_t& container) {
    gather(container);
    recompute(container);
});

/// Lets guides sink to the children and rise to the containers until they agree.
void solve(const visible_tree_t& tree, orientation_t orientation, std::size_t maxIterations)
{
    bool changed = true;
    // Another round follows only if push_down changed something in the last one.
    for (std::size_t i = 0; changed && i < maxIterations; ++i) {
        changed = false;
        tree.walk(orientation,
                  in_containers([&changed](const family_t& container) { changed |= push_down(container); }),
                  in_containers(recompute));
    }
}

void finish(const family_t& view, std::int32_t options)
{
    auto& place = view.place();
    if (view.is_held_at(side_t::leading))
        place.guides = view.guides(side_t::leading);
    else if (view.is_held_at(side_t::trailing))
        mirror_guides(view.guides(side_t::trailing), place.length, place.guides);

    // Turns positions within a container into positions from the root. The walk goes down, so a
    // container's own position is settled first: one at 20 moves its child at 15 to 35, and that
    // child moves its own child at 5 to 40. With evaluate_nested, the children of a view that has
    // `create` set keep their positions relative to it.
    if (options != layout_engine_t::evaluate_nested || !view.proxy().geometry.create) {
        view.for_each_child([&place](const oriented_view_t& child) {
            child.place().position = narrow(wide_t{child.place().position} + place.position);
        });
    }
}

} // namespace

layout_engine_t::layout_engine_t() : mProxies(std::make_unique<forest<view_proxy_t>>()) {}

layout_engine_t::~layout_engine_t() = default;

layout_engine_t::iterator layout_engine_t::add_view(iterator parent, const layout_attributes_t& attributes,
                                                    bool is_container, poly<placeable>* view, bool insert_first)
{
    qelui::Require(view != nullptr);
    view_proxy_t proxy;
    proxy.placeable = view;
    proxy.geometry = attributes;
    if (!is_container)
        proxy.geometry.placement = layout_attributes_t::placement_leaf;
    return mProxies->insert(parent, std::move(proxy), insert_first);
}

// Takes effect at the next evaluation and also covers everything below the view. After showing a
// view that was hidden during the last measuring, call measure_and_evaluate, since evaluate does
// not call its `measure`.
void layout_engine_t::set_visible(iterator position, bool visible)
{
    qelui::Require(position != iterator());
    position->visible = visible;
}

std::pair<std::int32_t, std::int32_t> layout_engine_t::measure_and_evaluate(std::int32_t options, std::int32_t width,
                                                                            std::int32_t height)
{
    // A trailing edge comes after all children, so a container is measured once its visible
    // children have been.
    for (auto position = mProxies->begin(); position != mProxies->end(); ++position) {
        if (!position->visible)
            position = position.trailing();
        else if (position.edge() == forest_edge::trailing)
            measure(*position);
    }
    return evaluate(options, width, height);
}

std::pair<std::int32_t, std::int32_t> layout_engine_t::evaluate(std::int32_t options, std::int32_t width,
                                                                std::int32_t height)
{
    if (mProxies->empty())
        return {0, 0};

    view_proxy_t& root = *mProxies->begin();
    const visible_tree_t tree(*mProxies);
    const auto arrange = [&](orientation_t orientation, std::int32_t length) {
        solve(tree, orientation, mProxies->size() + 1);
        // A length of 0 means that none is given, and the root takes its measured length. This has
        // to precede the walk below, which lays out from the root down.
        root.place[orientation].length = length != 0 ? length : root[orientation].measured_length;
        tree.walk(orientation, in_containers(lay_out), cover_children);
    };
    const auto finishView = [options](const family_t& view) { finish(view, options); };

    tree.walk(horizontal, kNoPass, kStartSolving);
    arrange(horizontal, width);
    // On the way down the horizontal places are completed, and on the way up each view is measured
    // vertically with its own. Its children have been measured by then, so a container can gather
    // from them.
    tree.walk(horizontal, finishView, [](const family_t& view) {
        const family_t upright = view.seen_in(vertical);
        measure_vertical(upright);
        kStartSolving(upright);
    });
    arrange(vertical, height);
    tree.walk(vertical, finishView, kNoPass);
    // Runs last, when both directions are final, and reaches a container before its children.
    tree.walk(vertical, [](const family_t& view) { (*view.proxy().placeable)->place(view.proxy().place); }, kNoPass);
    return {root.place.horizontal().length, root.place.vertical().length};
}

} // namespace tamix
