#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace qelcore {

/// A static object that is never destroyed. It so stays usable from the destructors of other statics, and releases no
/// host callback while the DLL unloads.
template <class T>
class Immortal {
public:
    Immortal() : Immortal([] { return T(); }) {}

    template <class Factory>
    explicit Immortal(Factory make) : mObject(::new(mStorage) T(make()))
    {}

    /// Constructs the object from the arguments, for types that neither copy nor move.
    template <class... Arguments>
    explicit Immortal(std::in_place_t, Arguments&&... arguments)
        : mObject(::new(mStorage) T(std::forward<Arguments>(arguments)...))
    {}

    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    T& operator*() const { return *mObject; }

private:
    alignas(T) std::byte mStorage[sizeof(T)];
    T* mObject;
};

} // namespace qelcore
