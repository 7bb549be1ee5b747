#pragma once

#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/platform/Types.h>

namespace qelui::limner {

/// Strokes paths. Changes apply to later strokes.
class QELUI_API PenInterface : public RefCountedObject {
public:
    virtual void SetWidth(float width) = 0;
    virtual float GetWidth() const = 0;

    virtual void SetMiterLimit(float limit) = 0;
    virtual float GetMiterLimit() const = 0;

    virtual void SetLineJoin(LineJoin join) = 0;
    virtual LineJoin GetLineJoin() const = 0;

    /// Sets the cap of both ends.
    virtual void SetLineCap(LineCap cap) = 0;
    virtual LineCap GetLineCap() const = 0;

    /// Lengths of dashes and gaps in turn, in multiples of the pen's width.
    virtual void SetDashArray(const float* dashes, int count) = 0;
    virtual void GetDashArray(int count, float* dashes) const = 0;
    /// 0 for a solid pen.
    virtual int GetDashCount() const = 0;
};

} // namespace qelui::limner
