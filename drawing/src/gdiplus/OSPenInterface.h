#pragma once

#include <qelui/core/utility/SmallBlockAllocator.h>
#include <qelui/drawing/gdiplus/GdiPlusOwner.h>
#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/drawing/limner/PenInterface.h>

#include <cstdint>
#include <optional>

namespace qelui::limner {

class BlendKey;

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
    /// The colour, where the pen strokes a solid line one unit wide with flat ends and mitred corners that reach out
    /// wholly at a right angle: the pixels of such a line along an axis are those that it covers. Empty otherwise.
    std::optional<Gdiplus::ARGB> GetPlainLineColor() const;
    /// Writes down all that the pixels of a stroke depend on besides its path, and answers how far they may reach
    /// beyond it. Empty where the pen cannot tell. `joins`: whether the path has corners, where a join may reach out.
    std::optional<float> Describe(BlendKey& key, bool joins) const;

private:
    /// What the setters gave the native pen, which is changed through them alone.
    struct Shape {
        float width = 0;
        float miterLimit = 0;
        LineJoin join = LineJoin::Miter;
        LineCap cap = LineCap::Flat;
        bool dashed = false;
    };

    OwnedPen mPen;
    Gdiplus::ARGB mColor;
    Shape mShape;
};

/// How many strokes the calling thread's surfaces have left to GDI+, whole or of a line's ends: what shows which
/// strokes along pixels are filled alone.
QELUI_API std::uint64_t CountStrokesByGdiPlus();
/// How many calls of GDI the calling thread's surfaces have filled rectangles of pixels by, for paints and for strokes
/// along pixels: what shows that a stroke's fills go together.
QELUI_API std::uint64_t CountFillCallsByGdi();

} // namespace qelui::limner
