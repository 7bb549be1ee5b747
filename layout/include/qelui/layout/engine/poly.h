#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <utility>

namespace tamix {

/// What a poly needs of the object in which it keeps its value.
struct poly_copyable_interface {
    virtual ~poly_copyable_interface() = default;

    /// Builds a copy of this object in `storage` and returns it; null storage gives null.
    virtual poly_copyable_interface* clone(void* storage) const = 0;
    /// The same, moving the value.
    virtual poly_copyable_interface* move_clone(void* storage) = 0;

    /// The address of the value held, for changing it.
    virtual void* value_address() = 0;
    /// The address of the value held.
    virtual const void* value_address_const() const = 0;
    /// The type of the value held.
    virtual const std::type_info& type_identity() const = 0;

    /// Copies the value of `other`, which holds the same type.
    virtual void assign(const poly_copyable_interface& other) = 0;
    /// Swaps values with `other`, which holds the same type.
    virtual void exchange(poly_copyable_interface& other) = 0;
};

namespace implementation {

inline constexpr std::size_t kPolyStorageSize = 4 * sizeof(void*);

/// Keeps a small value inside the poly.
template <class T, class Interface>
class poly_state_local : public Interface {
public:
    explicit poly_state_local(T value) : mValue(std::move(value)) {}

    T& get() { return mValue; }
    const T& get() const { return mValue; }

private:
    T mValue;
};

/// Keeps a large value on the heap.
template <class T, class Interface>
class poly_state_remote : public Interface {
public:
    explicit poly_state_remote(T value) : mValue(std::make_unique<T>(std::move(value))) {}

    T& get() { return *mValue; }
    const T& get() const { return *mValue; }

private:
    std::unique_ptr<T> mValue;
};

template <class T, class Interface>
using poly_state = std::conditional_t<sizeof(Interface) + sizeof(T) <= kPolyStorageSize && alignof(T) <= alignof(void*),
                                      poly_state_local<T, Interface>, poly_state_remote<T, Interface>>;

/// Adds the copying operations to a class that implements a concept's own operations over a poly_state.
template <class Model>
class poly_instance final : public Model {
public:
    using Model::Model;

    poly_instance* clone(void* storage) const override
    {
        return storage ? std::construct_at(static_cast<poly_instance*>(storage), this->get()) : nullptr;
    }
    poly_instance* move_clone(void* storage) override
    {
        return storage ? std::construct_at(static_cast<poly_instance*>(storage), std::move(this->get())) : nullptr;
    }

    void* value_address() override { return std::addressof(this->get()); }
    const void* value_address_const() const override { return std::addressof(this->get()); }
    const std::type_info& type_identity() const override { return typeid(decltype(this->get())); }

    void assign(const poly_copyable_interface& other) override
    {
        this->get() = static_cast<const poly_instance&>(other).get();
    }
    void exchange(poly_copyable_interface& other) override
    {
        std::ranges::swap(this->get(), static_cast<poly_instance&>(other).get());
    }
};

} // namespace implementation

/// A value of any copyable type that offers the operations of `Concept`, reached through `->`.
/// `Concept` names the abstract `interface_type` and the `instance_type<T>` that implements it over a T.
template <class Concept>
class poly {
public:
    using interface_type = typename Concept::interface_type;

    /// Holds a copy of `value`, inside the poly's own storage.
    template <class T>
        requires(!std::derived_from<T, poly>)
    explicit poly(T value)
    {
        using instance = implementation::poly_instance<typename Concept::template instance_type<T>>;
        static_assert(sizeof(instance) <= sizeof(mStorage));
        mObject = std::construct_at(reinterpret_cast<instance*>(mStorage), std::move(value));
    }

    /// A copy of the other's value.
    poly(const poly& other) : mObject(static_cast<interface_type*>(other->clone(mStorage))) {}
    /// Takes over the other's value, constructed anew in this storage, which may throw as that value's own move may;
    /// the other holds a value that was moved from.
    // NOLINTNEXTLINE(performance-noexcept-move-constructor)
    poly(poly&& other) : mObject(static_cast<interface_type*>(other->move_clone(mStorage))) {}

    poly& operator=(poly other)
    {
        if (mObject && mObject->type_identity() == other->type_identity()) {
            mObject->exchange(*other);
        } else {
            destroy();
            mObject = static_cast<interface_type*>(other->move_clone(mStorage));
        }
        return *this;
    }

    ~poly() { destroy(); }

    /// @name Access
    /// The interface over the value held.
    ///@{
    interface_type& operator*() { return *mObject; }
    const interface_type& operator*() const { return *mObject; }
    interface_type* operator->() { return mObject; }
    const interface_type* operator->() const { return mObject; }
    ///@}

private:
    void destroy()
    {
        if (mObject)
            std::destroy_at(std::exchange(mObject, nullptr));
    }

    alignas(void*) std::byte mStorage[implementation::kPolyStorageSize];
    interface_type* mObject = nullptr; ///< In mStorage; null only after an assignment that threw.
};

} // namespace tamix
