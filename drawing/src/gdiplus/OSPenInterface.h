#pragma once

#include <qelui/core/utility/SmallBlockAllocator.h>
#include <qelui/drawing/gdiplus/GdiPlusOwner.h>
#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/drawing/limner/PenInterface.h>

namespace qelui::limner {

/// A GDI+ pen. It starts solid, with flat caps and mitred joins.
class OSPenInterface final : public PenInterface,
                             public qelcore::utility::SmallBlockAllocator::Allocated<OSPenInterface> {
public:
    OSPenInterface(const ColorRGBA& color, float width);

    void SetWidth(float width) override;
    float GetWidth() const override;
    void SetMiterLimit(float limit) override;
    float GetMiterLimit() const override;
    void SetLineJoin(LineJoin join) override;
    LineJoin GetLineJoin() const override;
    void SetLineCap(LineCap cap) override;
    LineCap GetLineCap() const override;
    void SetDashArray(const float* dashes, int count) override;
    void GetDashArray(int count, float* dashes) const override;
    int GetDashCount() const override;

    Gdiplus::GpPen* GetNative() const { return mPen.Get(); }

private:
    OwnedPen mPen;
};

} // namespace qelui::limner
