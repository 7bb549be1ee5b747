#pragma once

#include "ExactMatrices.h"
#include "GdiPlusCalls.h"
#include "WholePixels.h"

#include <qelui/drawing/gdiplus/OSSurfaceInterface.h>

#include <optional>

namespace qelui::limner {

/// Makes the transform of the output graphics lead to its own pixels for one operation, by appending a layer's offset
/// and the half-pixel shift, and, under a transform that scales or turns, a step off the half pixel. It does nothing
/// where none applies, and frames on one surface do not nest.
///
/// GDI+ covers pixels and places glyphs by where coordinates that it computes in floats lie. A whole coordinate scaled
/// often lands on a whole or half pixel, or on a step of the grid by which GDI+ smooths edges, all but exactly; the
/// float error of adding where a layer begins then decides on which side it falls, so that an edge or a line of text
/// would lie a pixel apart as a paint of a part or of all of a window began its layer elsewhere. The step moves such
/// places off the grid, the same way in every layer: far beyond the error of floats at the coordinates of a device,
/// and far below what an eye tells apart.
///
/// Text takes the step under every transform that scales or turns, right and up, the way in which GDI+ rounds a place
/// on the half pixel exactly, so that text at a scale of 2 keeps its pixels. Shapes and clips take it only where the
/// transform scales along the axes by other than sixteenths of a pixel: coordinates on such steps scaled by such a
/// factor stay exact, so that no float error comes in and they keep the pixels that they have always had; under a
/// transform that turns, edges are slanted and do not meet the grid all but exactly as a rule.
class [[nodiscard]] OSSurfaceInterface::ScPixelFrame {
public:
    /// What the frame steps off the grid.
    enum class Step : int { None, Shape, Text };
    /// Who puts the transform back: the frame, or a ScGraphicsState taken just before it that ends just after it.
    enum class PutBack : int { ByFrame, ByState };

    ScPixelFrame(const OSSurfaceInterface& surface, bool halfPixelShift, Step step = Step::Shape,
                 PutBack putBack = PutBack::ByFrame)
        : mSurface(surface)
    {
        const MatrixF transform = surface.GetKnownTransform();
        const PointF offset = GetOffset(surface, transform, halfPixelShift, step);
        if (offset == PointF())
            return;
        std::optional<MatrixF>& known = surface.GetState().mTransform;
        known.reset();
        if (putBack == PutBack::ByState) {
            if (GdipTranslateWorldTransform(surface.mOutputGraphics, offset.x, offset.y, Gdiplus::MatrixOrderAppend) ==
                Gdiplus::Ok)
                known = TranslatedExactly(transform, offset);
            return;
        }

        // The transform is put back as it was at the end, from a matrix that holds it: moving back would leave
        // rounding errors.
        if (!surface.mFrameMatrixHolds || !IsSameMatrix(*surface.mFrameMatrixHolds, transform)) {
            surface.mFrameMatrixHolds.reset();
            CheckStatus(GdipSetMatrixElements(surface.mFrameMatrix.Get(), transform.m11, transform.m12, transform.m21,
                                              transform.m22, transform.dx, transform.dy));
            surface.mFrameMatrixHolds = transform;
        }
        mSaved = transform;
        if (GdipTranslateWorldTransform(surface.mOutputGraphics, offset.x, offset.y, Gdiplus::MatrixOrderAppend) ==
            Gdiplus::Ok)
            known = TranslatedExactly(transform, offset);
    }

    ~ScPixelFrame()
    {
        if (!mSaved)
            return;
        std::optional<MatrixF>& known = mSurface.GetState().mTransform;
        known.reset();
        if (GdipSetWorldTransform(mSurface.mOutputGraphics, mSurface.mFrameMatrix.Get()) == Gdiplus::Ok)
            known = mSaved;
    }

    /// What a frame appends to `transform`, the surface's transform before it.
    static PointF GetOffset(const OSSurfaceInterface& surface, const MatrixF& transform, bool halfPixelShift, Step step)
    {
        constexpr PointF kShapeStep{1.0f / 64, 1.0f / 64};
        constexpr PointF kTextStep{1.0f / 64, -1.0f / 64};
        const float shift = halfPixelShift ? 0.5f : 0.0f;
        PointF offset = -PointF(surface.mLayerOffset) - PointF(shift, shift);
        if (step == Step::Text && !transform.IsTranslation())
            offset += kTextStep;
        else if (step == Step::Shape && transform.m12 == 0 && transform.m21 == 0 &&
                 !(IsOnExactStep(transform.m11) && IsOnExactStep(transform.m22)))
            offset += kShapeStep;
        return offset;
    }

    /// The transform that a frame makes of `transform`, where it is exact in floats.
    static std::optional<MatrixF> GetFramed(const OSSurfaceInterface& surface, const MatrixF& transform,
                                            bool halfPixelShift, Step step)
    {
        const PointF offset = GetOffset(surface, transform, halfPixelShift, step);
        return offset == PointF() ? std::optional(transform) : TranslatedExactly(transform, offset);
    }

    ScPixelFrame(const ScPixelFrame&) = delete;
    ScPixelFrame& operator=(const ScPixelFrame&) = delete;

private:
    const OSSurfaceInterface& mSurface;
    /// The transform before the frame, where the frame moved it.
    std::optional<MatrixF> mSaved;
};

} // namespace qelui::limner
