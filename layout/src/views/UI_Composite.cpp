/*
 * Lays out child nodes with a tamix engine that holds two nested containers, a root and an inner
 * one that receives the added views. measure runs the engine and copies out the inner container's
 * extents; place runs it again with the lengths it is given. The engine gets the addresses of
 * elements in mPlaceables, so these must not move as more are added.
 */
#include <qelui/layout/views/UI_Composite.h>

namespace qelui::ui {
namespace {

/// Forwards the protocol to a node, which it keeps alive.
struct NodePlaceable {
    void measure(tamix::extents_t& extents) const { node->measure(extents); }
    void place(const tamix::place_data_t& placement) const { node->place(placement); }

    UI_NodePtr node;
};

// Adds a vertical pass that is given a placement, for nodes whose height depends on it.
struct TwoPassNodePlaceable : NodePlaceable {
    void measure_vertical(tamix::extents_t& extents, const tamix::place_data_t& placement) const
    {
        node->measure_vertical(extents, placement);
    }
};

constexpr auto kFill = tamix::layout_attributes_t::align_fill_leading;
constexpr std::int32_t kNoOptions = 0;

} // namespace

UI_Composite::UI_Composite(placement_t placement)
{
    tamix::layout_attributes_t attributes;
    attributes.placement = placement;
    attributes.horizontal().alignment = kFill;
    attributes.vertical().alignment = kFill;

    tamix::poly<tamix::placeable>& root = mPlaceables.emplace_back(&mRootStub);
    const iterator rootPosition =
        mEngine.add_view(iterator(), attributes, /*is_container=*/true, &root, /*insert_first=*/false);
    // Set only after the root is added, so that the spacing applies to the inner container and not
    // to the root.
    attributes.spacing.back() = kViewSpacing;
    tamix::poly<tamix::placeable>& inner = mPlaceables.emplace_back(&mStub);
    mInnerContainer = mEngine.add_view(rootPosition, attributes, /*is_container=*/true, &inner, /*insert_first=*/false);
}

UI_Composite::~UI_Composite() = default;

void UI_Composite::UI_Draw(limner::Limner* limner) const
{
    UI_Node::UI_Draw(limner);
}

void UI_Composite::measure(tamix::extents_t& extents)
{
    const KeepAlive alive(this);
    mEngine.measure_and_evaluate(kNoOptions, 0, 0);
    for (const auto orientation : {tamix::horizontal, tamix::vertical}) {
        // mStub is the inner container's placeable, so it is read only after the engine has run.
        extents[orientation].length = mStub[orientation].length;
        extents[orientation].outset = mStub[orientation].outset;
        extents[orientation].guides = mStub[orientation].guides;
    }
}

void UI_Composite::place(const tamix::place_data_t& placement)
{
    const KeepAlive alive(this);
    tamix::place_data_t own = placement;
    // Outsets are cleared in the copy for the base class alone; the engine takes its lengths from
    // the original placement.
    for (tamix::place_slice_t& slice : own.slices)
        slice.outset = {};
    UI_Node::place(own);
    mEngine.evaluate(kNoOptions, placement.horizontal().length, placement.vertical().length);
}

UI_Composite::iterator UI_Composite::add_view(UI_NodePtr node, const tamix::layout_attributes_t& attributes,
                                              bool twoPass)
{
    Require(node != nullptr);
    tamix::poly<tamix::placeable>& view = twoPass ? mPlaceables.emplace_back(TwoPassNodePlaceable{{node}})
                                                  : mPlaceables.emplace_back(NodePlaceable{node});
    const iterator position =
        mEngine.add_view(mInnerContainer, attributes, /*is_container=*/false, &view, /*insert_first=*/false);
    // A node that is already a child is not pushed again, so the caller may attach it beforehand.
    if (node->UI_GetParentNode() != this)
        ChildPushBack(node);
    node->UI_Show(true);
    return position;
}

void UI_Composite::set_visible(iterator position, bool visible)
{
    mEngine.set_visible(position, visible);
}

} // namespace qelui::ui
