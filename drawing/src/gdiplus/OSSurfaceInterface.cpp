// Making the four kinds of surface, and bringing a layer's pixels to its reference.

#include <qelui/drawing/gdiplus/OSSurfaceInterface.h>

#include "GdiOutput.h"
#include "GdiPlusCalls.h"
#include "GdiPlusMaps.h"
#include "OSImageSources.h"
#include "TextCaches.h"

#include <qelui/core/utility/Scoped.h>
#include <qelui/drawing/gdiplus/ScAcquireSurfaceHDC.h>
#include <qelui/drawing/limner/LowMemoryRetry.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/platform/win32/Conversions.h>

namespace qelui::limner {

namespace {

constexpr std::size_t kUsualStateDepth = 16;
/// How far a layer's bitmap reaches beyond the pixels that the layer covers. Under Wine the rasteriser steps the edges
/// of a shape otherwise where they come within a few pixels of the edge of the bitmap (three are too few), so a bitmap
/// that ended where an update region does would give a shape across its edge other pixels than a paint of the whole
/// window gives: what a window shows would depend on the paints before.
constexpr long kLayerBitmapMargin = 8;
constexpr std::size_t kBytesPerPixel = 4;
constexpr std::size_t kBytesPerOpaquePixel = 3;

std::size_t CountBytes(unsigned width, unsigned height, std::size_t bytesPerPixel)
{
    return std::size_t{width} * height * bytesPerPixel;
}

template <class Mode>
void CopyMode(Gdiplus::GpGraphics* from, Gdiplus::GpGraphics* to, Gdiplus::Status (*get)(Gdiplus::GpGraphics*, Mode*),
              Gdiplus::Status (*set)(Gdiplus::GpGraphics*, Mode))
{
    Mode mode{};
    get(from, &mode);
    CheckStatus(set(to, mode));
}

} // namespace

OSSurfaceInterface::OSSurfaceInterface(const SupplierInterface* supplier) : SurfaceInterface(supplier)
{
    // The first calls of GDI+, which refuses them when it is not running.
    CheckStatus(GdipCreateMatrix(mScratchMatrix.Receive()), DrawingError::NotInitialized);
    CheckStatus(GdipCreateMatrix(mFrameMatrix.Receive()), DrawingError::NotInitialized);
    mStateStack.reserve(kUsualStateDepth);
    mStateStack.emplace_back();
}

OSSurfaceInterface::OSSurfaceInterface(const SupplierInterface* supplier, HDC dc, HRGN clipRegion)
    : OSSurfaceInterface(supplier)
{
    OwnedGraphics graphics;
    CheckStatus(GdipCreateFromHDC(dc, graphics.Receive()), DrawingError::UnableToCreateSurface);
    AdoptGraphics(std::move(graphics));
    mGivenDC = dc;
    ApplyCheapestModes();
    ClipToDeviceContext(dc, clipRegion);
    mInitialTransformInverse = GetTransform();
    mInitialTransformInverse.Invert();
    if (clipRegion)
        ClipToRegion(clipRegion);
    mClipBounds = GetClipBounds();
}

OSSurfaceInterface::OSSurfaceInterface(const SupplierInterface* supplier, OSSurfaceInterface& reference, bool opaque,
                                       const Rect32* limit)
    : OSSurfaceInterface(supplier)
{
    // The layer's pixels go over the reference's, or it draws on the reference's graphics.
    reference.PaintHeldFill();
    mReferenceState.emplace(reference);
    GetState() = reference.GetState();
    GetState().mGraphicsState.reset();
    GetState().mSetBack = {};
    // A layer has graphics of its own, or draws on the reference's for as long as the reference's state is saved.
    GetState().mDeviceClip.reset();
    ForgetClipPixels();
    mClipRegion = reference.mClipRegion;
    mInitialTransformInverse = reference.mInitialTransformInverse;

    mClipBounds = reference.GetVisiblePixels();
    if (limit) {
        const Rect32 pixels =
            limit->IsEmpty() ? Rect32() : RoundToIntegerRect(reference.GetTransform().Map(RectF(*limit)));
        mClipBounds = mClipBounds.Intersection(pixels);
    }
    if (mClipBounds.IsEmpty()) {
        // What the layer changes on the graphics that it shares, popping the reference's state undoes.
        reference.SaveGraphicsBeforeChange();
        reference.ForgetSolidArea();
        ++reference.mLayersBorrowing;
        mBorrowedFrom = &reference;
        mOutputGraphics = reference.mOutputGraphics;
        mLayerOffset = reference.mLayerOffset;
        return;
    }

    mReferenceSurface = &reference;
    // The layer's own graphics start with GDI+'s modes, and take the reference's transform below.
    GetState().mModes = {};
    const Rect32 bitmap = mClipBounds.Inflated(kLayerBitmapMargin);
    mLayerOffset = bitmap.Origin();
    // The layer covers its clip bounds alone, and brings no more of its bitmap to the reference.
    const Rect32 covered = mClipBounds.Translated(-mLayerOffset);
    if (opaque) {
        CreateMemoryDCGraphics(bitmap.width, bitmap.height);
        IntersectClipRect(mMemoryDC.get(), covered.x, covered.y, covered.Right(), covered.Bottom());
        ClipToDeviceContext(mMemoryDC.get());
    } else {
        CreateBitmapGraphics(bitmap.width, bitmap.height);
        CheckStatus(GdipSetClipRectI(mOutputGraphics, covered.x, covered.y, covered.width, covered.height,
                                     Gdiplus::CombineModeReplace));
    }
    CopyModesAndTransform(reference);
}

OSSurfaceInterface::OSSurfaceInterface(const SupplierInterface* supplier, unsigned width, unsigned height)
    : OSSurfaceInterface(supplier)
{
    CreateBitmapGraphics(width, height);
    ApplyCheapestModes();
    mClipBounds = Rect32({}, mSurfaceImage->GetPixelSize());
    mHasSurfaceImage = true;
}

OSSurfaceInterface::OSSurfaceInterface(const SupplierInterface* supplier, unsigned width, unsigned height, int rowBytes,
                                       PixelLayout layout, void* pixels, const DataDeleterPtr& owner)
    : OSSurfaceInterface(supplier)
{
    // The image holds the owner of the memory, as it may outlive the surface.
    const std::size_t byteCount = CountBytes(width, height, kBytesPerPixel);
    RetryOnLowMemory(byteCount, [&] {
        mSurfaceImage = MakeRef<OSImageBufferInterface>(width, height, rowBytes, layout, pixels, owner);
    });
    CreateGraphicsOnSurfaceImage(byteCount);
    ApplyCheapestModes();
    mClipBounds = Rect32({}, mSurfaceImage->GetPixelSize());
    mHasSurfaceImage = true;
}

OSSurfaceInterface::~OSSurfaceInterface()
{
    try {
        OSSurfaceInterface::Flush();
    } catch (...) {
        // Whoever needs to know whether the pixels arrived calls Flush first.
    }
    if (mBorrowedFrom)
        --mBorrowedFrom->mLayersBorrowing;
}

OSSurfaceInterface::ScLentDCState::~ScLentDCState()
{
    if (mSaved != 0)
        RestoreDC(mDC, mSaved);
}

void OSSurfaceInterface::ScLentDCState::Save(HDC dc)
{
    if (mSaved == 0 && dc) {
        mDC = dc;
        mSaved = SaveDC(dc);
    }
}

void OSSurfaceInterface::SaveDCStateBeforeLending()
{
    // A degenerate layer lends the graphics of the surface that it borrows them from, which outlives it.
    ForgetSolidAreaOfDevice();
    OSSurfaceInterface* owner = this;
    while (owner->mBorrowedFrom)
        owner = owner->mBorrowedFrom;
    owner->mLentDCState.Save(owner->mGivenDC);
}

void OSSurfaceInterface::ForgetSolidAreaOfDevice()
{
    for (OSSurfaceInterface* surface = this; surface; surface = surface->mBorrowedFrom)
        surface->ForgetSolidArea();
}

void OSSurfaceInterface::AdoptGraphics(OwnedGraphics graphics)
{
    mGraphics = std::move(graphics);
    mOutputGraphics = mGraphics.Get();
}

void OSSurfaceInterface::CreateBitmapGraphics(unsigned width, unsigned height)
{
    const std::size_t byteCount = CountBytes(width, height, kBytesPerPixel);
    RetryOnLowMemory(byteCount, [&] {
        mSurfaceImage = MakeRef<OSImageInterface>(CreateGdiPlusBitmap(width, height, PixelFormat32bppPARGB));
    });
    CreateGraphicsOnSurfaceImage(byteCount);
}

void OSSurfaceInterface::CreateGraphicsOnSurfaceImage(std::size_t byteCount)
{
    RetryOnLowMemory(byteCount, [this] { AdoptGraphics(CreateGraphicsOn(mSurfaceImage->GetNative())); });
}

void OSSurfaceInterface::CreateMemoryDCGraphics(unsigned width, unsigned height)
{
    const std::size_t byteCount = CountBytes(width, height, kBytesPerOpaquePixel);
    const ScDeviceContextTurn turn;
    {
        const ScAcquireSurfaceHDC referenceDC(mReferenceSurface);
        mMemoryDC.reset(CreateCompatibleDC(referenceDC));
        if (!mMemoryDC)
            ThrowDrawingError(DrawingError::UnableToCreateImageBuffer);
        RetryOnLowMemory(byteCount, [&] {
            mCompatibleBitmap.reset(
                CreateCompatibleBitmap(referenceDC, static_cast<int>(width), static_cast<int>(height)));
            if (!mCompatibleBitmap)
                ThrowDrawingError(DrawingError::UnableToCreateImageBuffer);
        });
    }
    mBitmapSelection.emplace(mMemoryDC.get(), mCompatibleBitmap.get());
    RetryOnLowMemory(byteCount, [this] {
        OwnedGraphics graphics;
        CheckStatus(GdipCreateFromHDC(mMemoryDC.get(), graphics.Receive()), DrawingError::UnableToCreateImageBuffer);
        AdoptGraphics(std::move(graphics));
    });
}

void OSSurfaceInterface::ApplyCheapestModes()
{
    SetAntiAliasPolicy(AntiAliasPolicy::None);
    SetInterpolationPolicy(InterpolationPolicy::NearestNeighbor);
}

void OSSurfaceInterface::CopyModesAndTransform(const OSSurfaceInterface& source)
{
    CopyMode(source.mOutputGraphics, mOutputGraphics, GdipGetSmoothingMode, GdipSetSmoothingMode);
    CopyMode(source.mOutputGraphics, mOutputGraphics, GdipGetInterpolationMode, GdipSetInterpolationMode);
    CopyMode(source.mOutputGraphics, mOutputGraphics, GdipGetTextRenderingHint, GdipSetTextRenderingHint);
    CheckStatus(GdipGetWorldTransform(source.mOutputGraphics, mScratchMatrix.Get()));
    CheckStatus(GdipSetWorldTransform(mOutputGraphics, mScratchMatrix.Get()));
}

void OSSurfaceInterface::ClipToDeviceContext(HDC dc, HRGN part)
{
    RECT box{};
    int shape = GetClipBox(dc, &box);
    // A paint of one rectangle of a larger region is clipped to that rectangle, within what the device context lets
    // through: the device context clips GDI and GDI+ alike, so the rectangle is what a paint may reach.
    if (RECT only{}; part && shape == COMPLEXREGION && GetRgnBox(part, &only) == SIMPLEREGION)
        shape = IntersectRect(&box, &box, &only) ? SIMPLEREGION : NULLREGION;
    // The graphics' own clip is unbounded yet, so the rectangle alone clips them: asking GDI+ for that clip took a
    // region made, filled and tested at each paint.
    if (shape != SIMPLEREGION)
        return;
    const Rect32 rect = utility::WINtoQEL(box);
    if (GdipSetClipRectI(mOutputGraphics, rect.x, rect.y, rect.width, rect.height, Gdiplus::CombineModeReplace) !=
        Gdiplus::Ok)
        return;

    // The rectangle is known in device pixels where GDI+ and the device context both take coordinates unchanged.
    POINT windowOrigin{}, viewportOrigin{};
    Gdiplus::PointF corners[] = {{0, 0}, {1, 1}};
    const bool unmapped =
        GetMapMode(dc) == MM_TEXT && GetGraphicsMode(dc) == GM_COMPATIBLE && GetWindowOrgEx(dc, &windowOrigin) &&
        GetViewportOrgEx(dc, &viewportOrigin) && windowOrigin.x == 0 && windowOrigin.y == 0 && viewportOrigin.x == 0 &&
        viewportOrigin.y == 0 &&
        GdipTransformPoints(mOutputGraphics, Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, corners,
                            std::size(corners)) == Gdiplus::Ok &&
        corners[0].X == 0 && corners[0].Y == 0 && corners[1].X == 1 && corners[1].Y == 1;
    if (unmapped) {
        GetState().mDeviceClip = RectF(rect);
        GetState().mClipPixels = GetState().mClipReach = PixelRects(rect);
        mUnmappedDC = dc;
    }
}

void OSSurfaceInterface::ClipToRegion(HRGN region)
{
    PaintHeldFill();
    if (RECT box{}; GetRgnBox(region, &box) == SIMPLEREGION && utility::WINtoQEL(box) == GetClipBounds())
        return;
    SaveGraphicsBeforeChange();
    // The region's rectangles are whole device pixels, which the clip keeps as they are.
    if (SurfaceState& state = GetState(); state.mClipReach) {
        const std::vector<Rect32> rects = utility::GetRegionData(region);
        const auto narrow = [&rects](const std::optional<PixelRects>& pixels) {
            return pixels && rects.size() <= PixelRects::kMaxCount ? pixels->Intersection(rects, FillType::Winding)
                                                                   : std::nullopt;
        };
        state.mClipPixels = narrow(state.mClipPixels);
        state.mClipReach = narrow(state.mClipReach);
        if (!state.mClipReach)
            ForgetClipPixels();
    }
    GetState().mDeviceClip.reset();
    CheckStatus(GdipSetClipHrgn(mOutputGraphics, region, Gdiplus::CombineModeIntersect));
    mClipRegion = region;
}

ImageInterfacePtr OSSurfaceInterface::GetSurfaceImage()
{
    PaintHeldFill();
    if (!mHasSurfaceImage)
        ThrowDrawingError(DrawingError::InvalidSurfaceImage);
    return mSurfaceImage;
}

void OSSurfaceInterface::Flush()
{
    PaintHeldFill();
    if (std::exchange(mLeftGdiSettings, false))
        TextCaches::OfThisThread().gdiText.PutBack();
    if (!mDirty)
        return;

    GdipFlush(mOutputGraphics, Gdiplus::FlushIntentionFlush);
    if (mReferenceSurface)
        CompositeIntoReference();
    if (OSSurfaceInterface* const below = mReferenceSurface ? mReferenceSurface : mBorrowedFrom) {
        below->mDirty = true;
        below->ForgetSolidArea();
        below->Flush();
    }
    mDirty = false;
}

void OSSurfaceInterface::CompositeIntoReference()
{
    // The layer's pixels go over whatever the reference holds back.
    mReferenceSurface->PaintHeldFill();
    // The modes that copying sets come back with the graphics.
    KnownModes& modes = mReferenceSurface->GetState().mModes;
    const ScExit putBackModes([&modes, before = modes] { modes = before; });
    modes = {};
    std::optional<MatrixF>& known = mReferenceSurface->GetState().mTransform;
    const ScGraphicsState state(mReferenceSurface->mOutputGraphics, &known);
    known.reset();
    CheckStatus(GdipResetWorldTransform(mReferenceSurface->mOutputGraphics));
    known = MatrixF();

    const Point32 position = mClipBounds.Origin() - mReferenceSurface->mLayerOffset;
    if (mMemoryDC)
        BlitMemoryDC(position);
    else
        CopyBitmap(position);
}

void OSSurfaceInterface::BlitMemoryDC(const Point32& position)
{
    const utility::UniqueRegion clip = mReferenceSurface->GetDeviceClipRegion();
    const ScAcquireSurfaceHDC target(mReferenceSurface);
    const int savedState = SaveDC(target);
    if (clip)
        ExtSelectClipRgn(target, clip.get(), RGN_AND);
    const Point32 source = mClipBounds.Origin() - mLayerOffset;
    BitBlt(target, position.x, position.y, mClipBounds.width, mClipBounds.height, mMemoryDC.get(), source.x, source.y,
           SRCCOPY);
    RestoreDC(target, savedState);
}

void OSSurfaceInterface::CopyBitmap(const Point32& position)
{
    Gdiplus::GpGraphics* const target = mReferenceSurface->mOutputGraphics;
    CheckStatus(GdipSetInterpolationMode(target, Gdiplus::InterpolationModeNearestNeighbor));
    CheckStatus(GdipSetCompositingMode(target, Gdiplus::CompositingModeSourceCopy));
    CheckStatus(GdipSetCompositingQuality(target, Gdiplus::CompositingQualityHighSpeed));
    CheckStatus(GdipSetPixelOffsetMode(target, Gdiplus::PixelOffsetModeHighSpeed));
    // With its sizes given, the bitmap is not scaled by the ratio of the two resolutions.
    const Point32 source = mClipBounds.Origin() - mLayerOffset;
    CheckStatus(GdipDrawImageRectRectI(target, mSurfaceImage->GetNative(), position.x, position.y, mClipBounds.width,
                                       mClipBounds.height, source.x, source.y, mClipBounds.width, mClipBounds.height,
                                       Gdiplus::UnitPixel, nullptr, nullptr, nullptr));
}

} // namespace qelui::limner
