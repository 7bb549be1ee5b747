#pragma once

#include "GdiPlusCalls.h"

#include <qelui/drawing/gdiplus/OSSurfaceInterface.h>

namespace qelui::limner {

/// Makes the transform of the output graphics lead to its own pixels for one operation, by appending a layer's offset
/// and the half-pixel shift. It does nothing where neither applies, and frames on one surface do not nest.
class [[nodiscard]] OSSurfaceInterface::ScPixelFrame {
public:
    ScPixelFrame(const OSSurfaceInterface& surface, bool halfPixelShift) : mSurface(surface)
    {
        const float shift = halfPixelShift ? 0.5f : 0.0f;
        const PointF offset = -PointF(surface.mLayerOffset) - PointF(shift, shift);
        mMoved = offset != PointF();
        if (mMoved) {
            CheckStatus(GdipGetWorldTransform(surface.mOutputGraphics, surface.mFrameMatrix.Get()));
            GdipTranslateWorldTransform(surface.mOutputGraphics, offset.x, offset.y, Gdiplus::MatrixOrderAppend);
        }
    }

    ~ScPixelFrame()
    {
        // Translating back would leave rounding errors.
        if (mMoved)
            GdipSetWorldTransform(mSurface.mOutputGraphics, mSurface.mFrameMatrix.Get());
    }

    ScPixelFrame(const ScPixelFrame&) = delete;
    ScPixelFrame& operator=(const ScPixelFrame&) = delete;

private:
    const OSSurfaceInterface& mSurface;
    bool mMoved;
};

} // namespace qelui::limner
