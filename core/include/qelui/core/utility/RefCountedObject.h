#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <utility>

namespace qelcore::utility {

/// The base of objects that boost::intrusive_ptr shares. New objects and copies start with no reference, and the last
/// release deletes the object. References may be taken and released on any thread.
class RefCountedObject {
public:
    /// The number of references now; another thread may change it at once. 0 for an object that none has taken yet.
    std::int32_t GetRefCount() const noexcept { return mRefCount.load(std::memory_order_relaxed); }

    /// True from the last release on, that is, while the destructors run.
    bool IsBeingDeleted() const noexcept { return mBeingDeleted; }

    /// For an object on the stack or inside another one: the last release then leaves it alone.
    void SetNotToBeDeleted(bool notToBeDeleted = true) noexcept { mNotToBeDeleted = notToBeDeleted; }

    /// Takes a reference; boost::intrusive_ptr calls it.
    friend void intrusive_ptr_add_ref(const RefCountedObject* object) noexcept
    {
        object->mRefCount.fetch_add(1, std::memory_order_relaxed);
    }

    /// Releases a reference, and deletes the object at the last one unless it is not to be deleted;
    /// boost::intrusive_ptr calls it.
    friend void intrusive_ptr_release(const RefCountedObject* object) noexcept
    {
        // A destructor may take and release a reference of its own; that must not delete the object again.
        if (object->mRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1 && !object->mNotToBeDeleted &&
            !std::exchange(object->mBeingDeleted, true))
            delete object;
    }

protected:
    RefCountedObject() noexcept = default;
    /// A copy starts with no reference, whatever the original has.
    RefCountedObject(const RefCountedObject&) noexcept {}
    RefCountedObject& operator=(const RefCountedObject&) noexcept { return *this; }
    virtual ~RefCountedObject() = default;

private:
    mutable std::atomic<std::int32_t> mRefCount = 0;
    mutable bool mBeingDeleted = false;
    bool mNotToBeDeleted = false;
};

/// Creates a reference-counted object. A class whose constructor is not public says QELUI_FRIEND_MAKE_REF.
template <class T, class... Args>
boost::intrusive_ptr<T> MakeRef(Args&&... args)
{
    return boost::intrusive_ptr<T>(new T(std::forward<Args>(args)...));
}

/// Keeps an object alive to the end of a scope that calls out to code which may release it.
///
/// It takes no reference to null or to an object that has none, so it is safe during construction and destruction.
class [[nodiscard]] KeepAlive {
public:
    /// Takes a reference to the object unless it is null or has no reference yet.
    explicit KeepAlive(const RefCountedObject* object) noexcept
        : mObject(object && object->GetRefCount() > 0 ? object : nullptr)
    {}
    /// Takes a reference to the object unless it has none yet.
    explicit KeepAlive(const RefCountedObject& object) noexcept : KeepAlive(&object) {}

    /// Takes a reference to the pointer's object, as the other forms do.
    template <class T>
    explicit KeepAlive(const boost::intrusive_ptr<T>& object) noexcept : KeepAlive(object.get())
    {}

private:
    boost::intrusive_ptr<const RefCountedObject> mObject;
};

} // namespace qelcore::utility

#define QELUI_FRIEND_MAKE_REF                                                                                          \
    template <class MadeType, class... MadeArgs>                                                                       \
    friend boost::intrusive_ptr<MadeType> qelcore::utility::MakeRef(MadeArgs&&...)
