#pragma once

#include <qelui/drawing/limner/DrawingError.h>

#include <boost/intrusive_ptr.hpp>

namespace qelui::utility {

/// The base of the drawing handles: one counted reference to a resource, or none. Copies share the resource.
/// A handle can be passed wherever a reference to its resource is wanted; using an empty one raises
/// limner::DrawingError::Unspecified.
template <typename T>
class SharedPImpl {
public:
    SharedPImpl() = default;
    /// Shares `resource`, which may be null and may have no reference yet.
    explicit SharedPImpl(T* resource) : mImpl(resource) {}
    SharedPImpl(const SharedPImpl&) = default;
    SharedPImpl& operator=(const SharedPImpl&) = default;
    virtual ~SharedPImpl() = default;

    /// Null for an empty handle.
    T* Get() const { return mImpl.get(); }
    /// Whether the handle holds a resource.
    explicit operator bool() const { return Get() != nullptr; }

    /// @name Access
    /// The resource; for an empty handle these raise limner::DrawingError::Unspecified.
    ///@{
    T& operator*() const
    {
        if (!mImpl)
            limner::ThrowDrawingError(limner::DrawingError::Unspecified);
        return *mImpl;
    }
    T* operator->() const { return &**this; }
    operator T&() const { return **this; }
    ///@}

    friend bool operator==(const SharedPImpl& a, const SharedPImpl& b) { return a.Get() == b.Get(); }

protected:
    /// For the handles' own makers: shares `resource` in place of the one held, which copies keep.
    void Replace(T* resource) { mImpl.reset(resource); }

private:
    boost::intrusive_ptr<T> mImpl;
};

} // namespace qelui::utility
