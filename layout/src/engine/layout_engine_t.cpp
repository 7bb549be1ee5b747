#include <qelui/layout/engine/layout_engine_t.h>

#include "passes.h"

#include <qelui/platform/Types.h>

namespace tamix {
namespace {

using namespace implementation;

/// The visible proxies in both walking orders. It is a snapshot, so a view may call the engine back.
class visible_tree_t {
public:
    explicit visible_tree_t(forest<view_proxy_t>& proxies)
    {
        struct open_t {
            std::size_t entry;
            std::size_t firstPending;
        };
        std::vector<open_t> open;
        std::vector<view_proxy_t*> pending; // The children met so far of all open proxies.

        mPreorder.reserve(proxies.size());
        mPostorder.reserve(proxies.size());
        mChildren.reserve(proxies.size()); // The entries' spans rely on it never growing beyond this.
        for (auto position = proxies.begin(); position != proxies.end(); ++position) {
            if (!position->visible) {
                position = position.trailing();
            } else if (position.edge() == forest_edge::leading) {
                pending.push_back(&*position);
                open.push_back({mPreorder.size(), pending.size()});
                mPreorder.push_back({&*position, {}, !position->is_leaf()});
            } else {
                const auto children = std::span(pending).subspan(open.back().firstPending);
                entry_t& entry = mPreorder[open.back().entry];
                entry.children = {mChildren.insert(mChildren.end(), children.begin(), children.end()), children.size()};
                mPostorder.push_back(entry);
                pending.resize(open.back().firstPending);
                open.pop_back();
            }
        }
    }

    enum class order_t { parents_first, children_first };

    template <class Pass>
    void for_each_view(order_t order, orientation_t orientation, Pass pass) const
    {
        for (const entry_t& entry : entries(order))
            pass(family_t(*entry.proxy, entry.children, orientation));
    }

    template <class Pass>
    void for_each_container(order_t order, orientation_t orientation, Pass pass) const
    {
        for (const entry_t& entry : entries(order))
            if (entry.isContainer)
                pass(family_t(*entry.proxy, entry.children, orientation));
    }

private:
    struct entry_t {
        view_proxy_t* proxy;
        std::span<view_proxy_t* const> children;
        bool isContainer;
    };

    const std::vector<entry_t>& entries(order_t order) const
    {
        return order == order_t::parents_first ? mPreorder : mPostorder;
    }

    std::vector<entry_t> mPreorder;
    std::vector<entry_t> mPostorder;
    std::vector<view_proxy_t*> mChildren;
};

using enum visible_tree_t::order_t;

void start_from_extents(const oriented_view_t& view)
{
    view.place().length = view.extents().length;
    view.place().outset = view.extents().outset;
    view.place().guides = view.extents().guides;
    view.solved().measured_length = view.extents().length;
}

void measure(const family_t& view)
{
    view_proxy_t& proxy = view.proxy();
    proxy.geometry.extents = {};
    (*proxy.placeable)->measure(proxy.geometry.extents);
    start_from_extents(view);
}

void measure_vertical(const family_t& view)
{
    view_proxy_t& proxy = view.proxy();
    if (auto* twoPass = dynamic_cast<poly_placeable_twopass_interface*>(&**proxy.placeable)) {
        extents_t extents = proxy.geometry.extents;
        twoPass->measure_vertical(extents, proxy.place);
        proxy.geometry.extents.vertical() = std::move(extents.vertical());
    }
    start_from_extents(view);
}

/// Lets guides rise to the containers and sink to the children until they agree.
void solve(const visible_tree_t& tree, orientation_t orientation, std::size_t maxIterations)
{
    tree.for_each_container(children_first, orientation, recompute);
    bool changed = true;
    for (std::size_t i = 0; changed && i < maxIterations; ++i) {
        changed = false;
        tree.for_each_container(parents_first, orientation,
                                [&changed](const family_t& container) { changed |= push_down(container); });
        tree.for_each_container(children_first, orientation, recompute);
    }
}

void finish(const family_t& view, std::int32_t options)
{
    auto& place = view.place();
    if (view.is_held_at(side_t::leading))
        place.guides = view.guides(side_t::leading);
    else if (view.is_held_at(side_t::trailing))
        mirror_guides(view.guides(side_t::trailing), place.length, place.guides);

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

void layout_engine_t::set_visible(iterator position, bool visible)
{
    qelui::Require(position != iterator());
    position->visible = visible;
}

std::pair<std::int32_t, std::int32_t> layout_engine_t::measure_and_evaluate(std::int32_t options, std::int32_t width,
                                                                            std::int32_t height)
{
    visible_tree_t(*mProxies).for_each_view(children_first, horizontal, measure);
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
        tree.for_each_container(children_first, orientation, gather);
        solve(tree, orientation, mProxies->size() + 1);
        root.place[orientation].length = length != 0 ? length : root[orientation].measured_length;
        tree.for_each_container(parents_first, orientation, lay_out);
        tree.for_each_view(children_first, orientation, cover_children);
        tree.for_each_view(parents_first, orientation, [options](const family_t& view) { finish(view, options); });
    };

    arrange(horizontal, width);
    tree.for_each_view(children_first, vertical, measure_vertical);
    arrange(vertical, height);
    tree.for_each_view(parents_first, horizontal,
                       [](const family_t& view) { (*view.proxy().placeable)->place(view.proxy().place); });
    return {root.place.horizontal().length, root.place.vertical().length};
}

} // namespace tamix
