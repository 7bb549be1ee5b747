#pragma once

#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/platform/Types.h>

namespace qelui::limner {

class OSSurfaceInterface;

/// Lends a surface's device context to GDI code for a scope. From the first conversion to HDC on, the surface itself
/// cannot draw. The context knows nothing of the surface's transform. What GDI code sets in the device context of a
/// window surface is put back as the surface ends.
class QELUI_API ScAcquireSurfaceHDC {
public:
    /// Raises DrawingError::Unspecified for a surface of another back end.
    explicit ScAcquireSurfaceHDC(SurfaceInterface* surface);
    virtual ~ScAcquireSurfaceHDC();
    ScAcquireSurfaceHDC(const ScAcquireSurfaceHDC&) = delete;
    ScAcquireSurfaceHDC& operator=(const ScAcquireSurfaceHDC&) = delete;

    /// The same context at every use; null when GDI+ has none to give.
    operator HDC() const;

private:
    OSSurfaceInterface& mSurface;
    mutable HDC mDC = nullptr;
};

} // namespace qelui::limner
