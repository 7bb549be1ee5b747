#pragma once

#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/platform/Types.h>

namespace qelui::limner {

/// Strokes paths. Changes apply to later strokes.
class QELUI_API PenInterface : public RefCountedObject {
public:
    /// @name Width
    /// The width of the stroke in user units.
    ///@{
    virtual void SetWidth(float width) = 0;
    virtual float GetWidth() const = 0;
    ///@}

    /// @name Miter limit
    /// How long a miter join may be, in multiples of the width, before it is cut off.
    ///@{
    virtual void SetMiterLimit(float limit) = 0;
    virtual float GetMiterLimit() const = 0;
    ///@}

    /// @name Line join
    /// How segments meet.
    ///@{
    virtual void SetLineJoin(LineJoin join) = 0;
    virtual LineJoin GetLineJoin() const = 0;
    ///@}

    /// Sets the cap of both ends.
    virtual void SetLineCap(LineCap cap) = 0;
    /// The cap of the ends.
    virtual LineCap GetLineCap() const = 0;

    /// Lengths of dashes and gaps in turn, in multiples of the pen's width.
    virtual void SetDashArray(const float* dashes, int count) = 0;
    /// Copies the first `count` lengths of the dash pattern into `dashes`; GetDashCount tells how many there are.
    virtual void GetDashArray(int count, float* dashes) const = 0;
    /// 0 for a solid pen.
    virtual int GetDashCount() const = 0;
};

} // namespace qelui::limner
