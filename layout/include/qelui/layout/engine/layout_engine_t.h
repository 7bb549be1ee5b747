#pragma once

#include <qelui/layout/engine/forest.h>
#include <qelui/layout/engine/view_proxy_t.h>
#include <qelui/platform/Api.h>

namespace tamix {

/// Sizes and places a hierarchy of views in rows, columns and overlays, sharing extra room among the flexible ones and
/// lining up guides such as baselines, also through nested containers. All lengths are whole pixels; results that do
/// not fit 32 bits saturate.
class QELUI_API layout_engine_t {
public:
    using iterator = implementation::forest_iterator<implementation::view_proxy_t>;

    /// Values for the `options` of an evaluation.
    enum evaluate_options_t : std::int32_t {
        evaluate_nested = 0, ///< A position is relative to the nearest ancestor whose `create` attribute is set.
        evaluate_flat = 1,   ///< All positions share the root's coordinates. So does any other value.
    };

    /// An engine with no views.
    layout_engine_t();
    layout_engine_t(const layout_engine_t&) = delete;
    layout_engine_t& operator=(const layout_engine_t&) = delete;
    ~layout_engine_t();

    /// Adds a view under `parent`; the first view at the top level, under `iterator()`, is the root. A view that is no
    /// container is a leaf whatever its attributes say. The caller keeps `view` alive while the engine is in use.
    iterator add_view(iterator parent, const layout_attributes_t& attributes, bool is_container, poly<placeable>* view,
                      bool insert_first);

    /// From the next evaluation on, an invisible view and all below it are not measured or placed and take no room.
    void set_visible(iterator position, bool visible);

    /// Measures every visible view, then evaluates.
    std::pair<std::int32_t, std::int32_t> measure_and_evaluate(std::int32_t options, std::int32_t width,
                                                               std::int32_t height);

    /// Places every visible view, going by its last measurement, and returns the root's size: (0, 0) without views.
    /// A width or height of 0 stands for the least that the root needs.
    /// Raises std::logic_error, before any view is placed, if a trailing-aligned view precedes one that is not.
    std::pair<std::int32_t, std::int32_t> evaluate(std::int32_t options, std::int32_t width, std::int32_t height);

private:
    std::unique_ptr<forest<implementation::view_proxy_t>> mProxies;
};

} // namespace tamix
