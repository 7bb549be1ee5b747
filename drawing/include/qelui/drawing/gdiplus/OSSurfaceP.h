#pragma once

#include <qelui/drawing/limner/SurfaceInterface.h>

namespace qelui::limner {

/// The sole owner of a surface on a device context, usually for the length of one paint. It counts no references, so
/// the surface must not be handed to a counting handle.
class QELUI_API OSSurfaceP {
public:
    OSSurfaceP() = default;
    /// Makes the surface at once, as New does.
    OSSurfaceP(const SupplierInterface* supplier, HDC dc, HRGN clipRegion = nullptr) { New(supplier, dc, clipRegion); }

    /// Replaces the held surface. The device context and the region, which may be null, must outlive the new one.
    /// Raises DrawingError::Unspecified unless the supplier is an OSSupplier.
    void New(const SupplierInterface* supplier, HDC dc, HRGN clipRegion = nullptr);

    /// Null before the first New.
    SurfaceInterface* Get() const { return mSurface.get(); }
    /// @name Access
    /// Whether a surface is held, and the surface itself; the dereferencing forms need one.
    ///@{
    explicit operator bool() const { return Get() != nullptr; }
    SurfaceInterface& operator*() const { return *mSurface; }
    SurfaceInterface* operator->() const { return Get(); }
    ///@}

private:
    ScopedPtr<SurfaceInterface> mSurface;
};

} // namespace qelui::limner
