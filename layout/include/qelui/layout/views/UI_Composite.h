#pragma once

#include <qelui/layout/engine/layout_engine_t.h>
#include <qelui/layout/engine/placeable.h>
#include <qelui/ui/node/UI_SubView.h>

#include <deque>

namespace qelui::ui {

/// A sub-view whose content its own layout engine arranges: in a row by default, 3 apart, with the baselines and
/// other guides of the views lined up. To its parent it is an ordinary view of the measure and place protocol:
/// measuring solves the engine at its least size, and placing solves it at the given size, which places the views.
///
///     const auto form = MakeRef<UI_Composite>();
///     form->add_view(label, labelAttributes);
///     form->add_view(field, fillingAttributes);
///     form->measure(extents);
///     form->place(placement);
class QELUI_API UI_Composite : public UI_SubView {
public:
    using iterator = tamix::layout_engine_t::iterator;
    using placement_t = tamix::layout_attributes_t::placement_t;

    /// Takes the final placement of an engine's container; it measures as nothing.
    struct stub_t : tamix::place_data_t {
        /// Nothing to measure: the engine gives the container its size.
        void measure(tamix::extents_t&) {}
        /// Keeps the placement.
        void place(const tamix::place_data_t& placement) { static_cast<tamix::place_data_t&>(*this) = placement; }
    };

    /// The spacing before the first view and between the later ones of the inner container.
    static constexpr std::int32_t kViewSpacing = 3;

    /// A composite that sets out its views as `placement` says.
    explicit UI_Composite(placement_t placement = placement_t::placement_row);
    ~UI_Composite() override;

    void UI_Draw(limner::Limner* limner) const override;
    /// The least size of the content, with its outsets and guides.
    void measure(tamix::extents_t& extents) override;
    /// Takes the placement without its outsets, and places the views inside it.
    void place(const tamix::place_data_t& placement) override;

    /// Arranges a node with the views added before it, and makes it a shown child of this view. A two-pass node's
    /// height depends on its width, as with wrapped text. Answers the position that set_visible takes.
    iterator add_view(UI_NodePtr node, const tamix::layout_attributes_t& attributes, bool twoPass = false);
    /// A view made invisible takes no room from the next measure or place on.
    void set_visible(iterator position, bool visible);

private:
    tamix::layout_engine_t mEngine;
    /// Alive as long as the engine, which only points at them.
    std::deque<tamix::poly<tamix::placeable>> mPlaceables;
    stub_t mRootStub;
    stub_t mStub;
    iterator mInnerContainer;
};

using UI_CompositePtr = boost::intrusive_ptr<UI_Composite>;

} // namespace qelui::ui
