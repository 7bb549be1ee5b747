// The policies, transform and clip of a surface, and the stack that saves them.

#include "GdiPlusMaps.h"
#include "OSPathInterface.h"
#include "ScPixelFrame.h"

#include <qelui/drawing/limner/RectMath.h>
#include <qelui/platform/win32/Conversions.h>

#include <cmath>

namespace qelui::limner {

namespace {

bool IsWhole(float value)
{
    return std::isfinite(value) && std::floor(value) == value;
}

/// Whether the transform only moves, and by whole pixels few enough that a float adds and subtracts them exactly to
/// and from the coordinates of a device.
bool MovesByWholePixels(const MatrixF& transform)
{
    constexpr float kLongestExactMove = 1 << 23;
    const auto exact = [](float value) { return IsWhole(value) && std::abs(value) < kLongestExactMove; };
    return transform.m11 == 1 && transform.m12 == 0 && transform.m21 == 0 && transform.m22 == 1 &&
           exact(transform.dx) && exact(transform.dy);
}

} // namespace

void OSSurfaceInterface::PushStateStack()
{
    mStateStack.push_back(GetState());
    GdipSaveGraphics(mOutputGraphics, &GetState().mGraphicsState);
}

void OSSurfaceInterface::PopStateStack()
{
    Require(mStateStack.size() > 1);
    const Gdiplus::GraphicsState saved = GetState().mGraphicsState;
    mStateStack.pop_back();
    // The saved graphics state holds the text rendering hint, which always follows the policies of the stack's top.
    CheckStatus(GdipRestoreGraphics(mOutputGraphics, saved));
}

void OSSurfaceInterface::SetInterpolationPolicy(InterpolationPolicy policy)
{
    GetState().mInterpolationPolicy = policy;
    CheckStatus(GdipSetInterpolationMode(mOutputGraphics, ToGdiplusInterpolationMode(policy)));
    if (mReferenceSurface)
        mReferenceSurface->SetInterpolationPolicy(policy);
}

void OSSurfaceInterface::SetAntiAliasPolicy(AntiAliasPolicy policy)
{
    GetState().mAntiAliasPolicy = policy;
    CheckStatus(GdipSetSmoothingMode(mOutputGraphics, ToGdiplusSmoothingMode(policy)));
    UpdateTextHint();
    if (mReferenceSurface)
        mReferenceSurface->SetAntiAliasPolicy(policy);
}

void OSSurfaceInterface::SetTextDisplayPolicy(TextDisplayPolicy policy)
{
    GetState().mTextDisplayPolicy = policy;
    UpdateTextHint();
    if (mReferenceSurface)
        mReferenceSurface->SetTextDisplayPolicy(policy);
}

void OSSurfaceInterface::UpdateTextHint()
{
    // A policy that SetAntiAliasPolicy refused is stored all the same, but never reaches GDI+.
    const AntiAliasPolicy antiAlias = GetAntiAliasPolicy();
    if (antiAlias >= AntiAliasPolicy::None && antiAlias <= AntiAliasPolicy::HighQuality)
        CheckStatus(GdipSetTextRenderingHint(mOutputGraphics, ToGdiplusTextHint(antiAlias, GetTextDisplayPolicy())));
}

void OSSurfaceInterface::Transform(const MatrixF& matrix)
{
    CheckStatus(GdipSetMatrixElements(mScratchMatrix.Get(), matrix.m11, matrix.m12, matrix.m21, matrix.m22, matrix.dx,
                                      matrix.dy));
    CheckStatus(GdipMultiplyWorldTransform(mOutputGraphics, mScratchMatrix.Get(), Gdiplus::MatrixOrderPrepend));
}

void OSSurfaceInterface::GetTransform(MatrixF* matrix) const
{
    Require(matrix);
    float elements[6] = {};
    CheckStatus(GdipGetWorldTransform(mOutputGraphics, mScratchMatrix.Get()));
    CheckStatus(GdipGetMatrixElements(mScratchMatrix.Get(), elements));
    const auto [m11, m12, m21, m22, dx, dy] = elements;
    *matrix = {m11, m12, m21, m22, dx, dy};
}

void OSSurfaceInterface::ApplyReferenceTransform(bool undo)
{
    if (!mReferenceSurface)
        return;
    const PointF offset(undo ? -GetReferenceOffset() : GetReferenceOffset());
    GdipTranslateWorldTransform(mOutputGraphics, offset.x, offset.y, Gdiplus::MatrixOrderAppend);
}

bool OSSurfaceInterface::LiesOnWholePixels(const RectF& rect) const
{
    return LiesOnWholePixels(rect, GetTransform());
}

bool OSSurfaceInterface::LiesOnWholePixels(const RectF& rect, const MatrixF& transform)
{
    if (transform.m12 != 0 || transform.m21 != 0 || rect.IsEmpty())
        return false;
    const RectF pixels = transform.Map(rect);
    return IsWhole(pixels.x) && IsWhole(pixels.y) && IsWhole(pixels.Right()) && IsWhole(pixels.Bottom());
}

void OSSurfaceInterface::Clip(const PathInterface& path, FillType fillType)
{
    const auto& outline = BackEndCast<OSPathInterface>(&path);
    const ScPixelFrame frame(*this, /*halfPixelShift=*/false);
    // A rectangle on whole pixels covers the same pixels as a rectangle clip, which GDI+ handles far more cheaply
    // than a clip of any shape, in every drawing call that follows.
    if (const std::optional<RectF>& rect = outline.GetSoleRect(); rect) {
        if (const MatrixF transform = GetTransform(); LiesOnWholePixels(*rect, transform)) {
            if (NarrowDeviceClip(*rect, transform))
                return;
            GetState().mDeviceClip.reset();
            CheckStatus(GdipSetClipRect(mOutputGraphics, rect->x, rect->y, rect->width, rect->height,
                                        Gdiplus::CombineModeIntersect));
            return;
        }
    }
    GetState().mDeviceClip.reset();
    CheckStatus(GdipSetClipPath(mOutputGraphics, outline.GetNative(fillType), Gdiplus::CombineModeIntersect));
}

bool OSSurfaceInterface::NarrowDeviceClip(const RectF& rect, const MatrixF& transform)
{
    std::optional<RectF>& clip = GetState().mDeviceClip;
    if (!clip || !MovesByWholePixels(transform))
        return false;

    // Whole numbers move between the two spaces exactly.
    const PointF offset(transform.dx, transform.dy);
    *clip = clip->Intersection(transform.Map(rect));
    const RectF local = clip->Translated(-offset);
    const Gdiplus::Status status =
        GdipSetClipRect(mOutputGraphics, local.x, local.y, local.width, local.height, Gdiplus::CombineModeReplace);
    if (status != Gdiplus::Ok)
        clip.reset();
    CheckStatus(status);
    return true;
}

Rect32 OSSurfaceInterface::GetClipBounds() const
{
    const ScPixelFrame frame(*this, /*halfPixelShift=*/false);
    // A known clip under a transform that moves by whole pixels has bounds of whole pixels, which need no asking.
    if (const std::optional<RectF>& clip = GetState().mDeviceClip; clip && !clip->IsEmpty()) {
        if (const MatrixF transform = GetTransform(); MovesByWholePixels(transform))
            return RoundToIntegerRect(clip->Translated(-PointF(transform.dx, transform.dy)));
    }
    Gdiplus::Rect bounds;
    CheckStatus(GdipGetVisibleClipBoundsI(mOutputGraphics, &bounds));
    return {bounds.X, bounds.Y, bounds.Width, bounds.Height};
}

Rect32 OSSurfaceInterface::GetVisiblePixels() const
{
    // Mapping GetClipBounds would lose pixels under a zoom, since that rounds to whole units.
    const ScGraphicsState state(mOutputGraphics);
    CheckStatus(GdipResetWorldTransform(mOutputGraphics));
    Gdiplus::RectF bounds;
    CheckStatus(GdipGetVisibleClipBounds(mOutputGraphics, &bounds));
    const RectF visible(bounds.X, bounds.Y, bounds.Width, bounds.Height);
    return visible.IsEmpty() ? Rect32() : RoundToIntegerRect(visible).Translated(mLayerOffset);
}

utility::UniqueRegion OSSurfaceInterface::GetDeviceClipRegion() const
{
    OwnedRegion clip;
    HRGN region = nullptr;
    if (GdipCreateRegion(clip.Receive()) == Gdiplus::Ok && GdipGetClip(mOutputGraphics, clip.Get()) == Gdiplus::Ok)
        GdipGetRegionHRgn(clip.Get(), mOutputGraphics, &region);
    return utility::UniqueRegion(region);
}

void OSSurfaceInterface::GetOutputClipRects(std::vector<Rect32>* rects) const
{
    Require(rects);
    *rects = utility::GetRegionData(GetDeviceClipRegion().get());
    for (Rect32& rect : *rects)
        rect.Offset(mLayerOffset);
    if (rects->empty())
        rects->push_back(mClipBounds);
}

bool OSSurfaceInterface::IsWithinClipBounds(const Rect32& rect) const
{
    if (!SurfaceInterface::IsWithinClipBounds(rect))
        return false;
    if (!mClipRegion)
        return true;

    const MatrixF toRegion = GetTransform() * mInitialTransformInverse;
    const RECT pixels = utility::QELtoWIN(RoundToIntegerRect(toRegion.Map(RectF(rect))));
    return RectInRegion(mClipRegion, &pixels);
}

} // namespace qelui::limner
