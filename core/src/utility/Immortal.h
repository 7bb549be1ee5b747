#pragma once

#include <cstddef>
#include <new>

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

    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    T& operator*() const { return *mObject; }

private:
    alignas(T) std::byte mStorage[sizeof(T)];
    T* mObject;
};

} // namespace qelcore
