#pragma once

#include <qelui/layout/engine/poly.h>
#include <qelui/ui/placement/extents_t.h>
#include <qelui/ui/placement/place_data_t.h>

namespace tamix {

/// A view as the layout engine sees it.
struct poly_placeable_interface : poly_copyable_interface {
    /// Fills `extents`, which arrive zeroed, with at least the two lengths.
    virtual void measure(extents_t& extents) = 0;
    /// Takes the final placement. Parents are told before their children.
    virtual void place(const place_data_t& placement) = 0;
};

/// A view whose height depends on its width, such as wrapped text.
struct poly_placeable_twopass_interface : poly_placeable_interface {
    /// Refills the vertical slice of `extents` once the horizontal slice of `placement` is known.
    virtual void measure_vertical(extents_t& extents, const place_data_t& placement) = 0;
};

namespace implementation {

/// The view that a placeable's value stands for: the value itself, or what it points to.
template <class T>
auto& view_of(T& value)
{
    if constexpr (requires { *value; })
        return *value;
    else
        return value;
}

template <class T>
concept two_pass = requires(T& value, extents_t& extents, const place_data_t& placement) {
    view_of(value).measure_vertical(extents, placement);
};

} // namespace implementation

/// Forwards to a value with `measure` and `place` members, or through a pointer to one.
template <class T, class Interface = poly_placeable_interface>
class poly_placeable_instance : public implementation::poly_state<T, Interface> {
public:
    /// Holds `value`: an object with `measure` and `place`, or a pointer to one, which must then outlive the instance.
    explicit poly_placeable_instance(T value) : implementation::poly_state<T, Interface>(std::move(value)) {}

    void measure(extents_t& extents) override { implementation::view_of(this->get()).measure(extents); }
    void place(const place_data_t& placement) override { implementation::view_of(this->get()).place(placement); }
};

/// The same for a value that also measures its height for a given width, with `measure_vertical`.
template <class T>
class poly_placeable_twopass_instance : public poly_placeable_instance<T, poly_placeable_twopass_interface> {
public:
    using poly_placeable_instance<T, poly_placeable_twopass_interface>::poly_placeable_instance;

    void measure_vertical(extents_t& extents, const place_data_t& placement) override
    {
        implementation::view_of(this->get()).measure_vertical(extents, placement);
    }
};

/// `poly<placeable>` holds any view, or pointer to a view, that has `measure` and `place`.
/// It is two-pass if the view also has `measure_vertical`.
struct placeable {
    using interface_type = poly_placeable_interface;

    template <class T>
    using instance_type =
        std::conditional_t<implementation::two_pass<T>, poly_placeable_twopass_instance<T>, poly_placeable_instance<T>>;
};

} // namespace tamix
