// The policies, transform and clip of a surface, and the stack that saves them.

#include "ClipStarts.h"
#include "ExactMatrices.h"
#include "GdiOutput.h"
#include "GdiPlusMaps.h"
#include "OSPathInterface.h"
#include "ScPixelFrame.h"
#include "TextCaches.h"
#include "TextLines.h"
#include "WholePixels.h"
#include <qelui/drawing/gdiplus/GdiPlusOwner.h>

#include <qelui/drawing/limner/RectMath.h>
#include <qelui/platform/win32/Conversions.h>

#include <algorithm>
#include <numeric>

namespace qelui::limner {

void OSSurfaceInterface::PushStateStack()
{
    // Most entries only set colours or draw: GDI+'s save copies the clip, so it waits for a change to need it.
    mStateStack.push_back(GetState());
    GetState().mGraphicsState.reset();
    GetState().mSetBack = {};
}

void OSSurfaceInterface::PopStateStack()
{
    Require(mStateStack.size() > 1);
    // The held fill goes down under the clip that it was made under.
    PaintHeldFill();
    const SurfaceState popped = std::move(GetState());
    mStateStack.pop_back();
    // The saved graphics state holds the text rendering hint, which always follows the policies of the stack's top.
    // An entry that was never saved left the graphics as the entry below had them, but for what it sets back, which
    // the graphics hold as the entry knew them last.
    // While a degenerate layer draws on the graphics, only GDI+ knows what they hold.
    if (popped.mGraphicsState) {
        CheckStatus(GdipRestoreGraphics(mOutputGraphics, *popped.mGraphicsState));
        ApplySetBack(popped.mSetBack, std::nullopt, KnownModes());
    } else if (mLayersBorrowing > 0) {
        ApplySetBack(popped.mSetBack, std::nullopt, KnownModes());
    } else {
        ApplySetBack(popped.mSetBack, popped.mTransform, popped.mModes);
    }
}

void OSSurfaceInterface::SaveGraphicsBeforeChange(unsigned changes)
{
    // Only the top entry needs a save: an entry below it that has none saw no change before the top was pushed that it
    // does not set back, and each entry above that was popped left the graphics as they stood when it was pushed.
    SurfaceState& state = GetState();
    if (mStateStack.size() == 1 || state.mGraphicsState)
        return;
    // While a degenerate layer draws on the graphics, only GDI+ knows what they hold.
    if ((changes & kOtherChange) == 0 && mLayersBorrowing == 0 && NoteSetBack(changes))
        return;
    Gdiplus::GraphicsState saved = 0;
    CheckStatus(GdipSaveGraphics(mOutputGraphics, &saved));
    state.mGraphicsState = saved;
}

namespace {

/// Keeps in `noted`, unless it holds one already, the mode that `known` holds, or else that GDI+ tells. False where
/// GDI+ does not tell.
template <class Mode>
bool NoteMode(std::optional<Mode>& noted, const std::optional<Mode>& known, Gdiplus::GpGraphics* graphics,
              Gdiplus::Status (*get)(Gdiplus::GpGraphics*, Mode*))
{
    if (noted)
        return true;
    if (known) {
        noted = known;
        return true;
    }
    Mode told{};
    if (get(graphics, &told) != Gdiplus::Ok)
        return false;
    noted = told;
    return true;
}

} // namespace

bool OSSurfaceInterface::NoteSetBack(unsigned changes)
{
    SurfaceState& state = GetState();
    SetBack back = state.mSetBack;
    // The clip set back goes under the transform that the entry began with, which it may have moved since.
    if ((changes & kClipChange) != 0 && !back.clip) {
        const std::optional<RectF>& device = state.mDeviceClip;
        const MatrixF pushed = back.transform.value_or(GetKnownTransform());
        if (!device || !MovesByWholePixels(pushed) || !IsPageUnchanged())
            return false;
        back.clip = device->Translated(-PointF(pushed.dx, pushed.dy));
#ifndef NDEBUG
        if (!back.transform) {
            // A clip that lets nothing through has no place.
            Gdiplus::RectF told;
            Require(GdipGetVisibleClipBounds(mOutputGraphics, &told) == Gdiplus::Ok);
            const RectF visible(told.X, told.Y, told.Width, told.Height);
            Require(visible == *back.clip || (visible.IsEmpty() && back.clip->IsEmpty()));
        }
#endif
    }
    if ((changes & kTransformChange) != 0 && !back.transform)
        back.transform = GetKnownTransform();
    const bool noted = ((changes & kSmoothingChange) == 0 ||
                        NoteMode(back.smoothing, state.mModes.smoothing, mOutputGraphics, GdipGetSmoothingMode)) &&
                       ((changes & kHintChange) == 0 ||
                        NoteMode(back.hint, state.mModes.hint, mOutputGraphics, GdipGetTextRenderingHint)) &&
                       ((changes & kInterpolationChange) == 0 ||
                        NoteMode(back.interpolation, std::optional<Gdiplus::InterpolationMode>(), mOutputGraphics,
                                 GdipGetInterpolationMode));
    if (noted)
        state.mSetBack = back;
    return noted;
}

namespace {

/// Sets the mode back where GDI+ may hold another, and keeps it as known where GDI+ took it.
template <class Mode>
void SetModeBack(const std::optional<Mode>& back, const std::optional<Mode>& holds, std::optional<Mode>& known,
                 Gdiplus::GpGraphics* graphics, Gdiplus::Status (*set)(Gdiplus::GpGraphics*, Mode))
{
    if (!back || holds == back)
        return;
    known.reset();
    const Gdiplus::Status status = set(graphics, *back);
    if (status == Gdiplus::Ok)
        known = back;
    CheckStatus(status);
}

} // namespace

void OSSurfaceInterface::ApplySetBack(const SetBack& back, const std::optional<MatrixF>& holds,
                                      const KnownModes& holdsModes)
{
    SurfaceState& state = GetState();
    // A change that came back to where it began leaves GDI+ nothing to set.
    if (back.transform && !(holds && IsSameMatrix(*holds, *back.transform))) {
        const MatrixF& matrix = *back.transform;
        state.mTransform.reset();
        CheckStatus(GdipSetMatrixElements(mScratchMatrix.Get(), matrix.m11, matrix.m12, matrix.m21, matrix.m22,
                                          matrix.dx, matrix.dy));
        CheckStatus(GdipSetWorldTransform(mOutputGraphics, mScratchMatrix.Get()));
        state.mTransform = matrix;
    }
    if (back.clip) {
        const RectF& rect = *back.clip;
        CheckStatus(
            GdipSetClipRect(mOutputGraphics, rect.x, rect.y, rect.width, rect.height, Gdiplus::CombineModeReplace));
    }
    SetModeBack(back.smoothing, holdsModes.smoothing, state.mModes.smoothing, mOutputGraphics, GdipSetSmoothingMode);
    SetModeBack(back.hint, holdsModes.hint, state.mModes.hint, mOutputGraphics, GdipSetTextRenderingHint);
    // The surface keeps no interpolation mode, which only images ask for.
    std::optional<Gdiplus::InterpolationMode> unkept;
    SetModeBack(back.interpolation, unkept, unkept, mOutputGraphics, GdipSetInterpolationMode);
}

void OSSurfaceInterface::SetInterpolationPolicy(InterpolationPolicy policy)
{
    SaveGraphicsBeforeChange(kInterpolationChange);
    GetState().mInterpolationPolicy = policy;
    CheckStatus(GdipSetInterpolationMode(mOutputGraphics, ToGdiplusInterpolationMode(policy)));
    if (mReferenceSurface)
        mReferenceSurface->SetInterpolationPolicy(policy);
}

void OSSurfaceInterface::SetAntiAliasPolicy(AntiAliasPolicy policy)
{
    SaveGraphicsBeforeChange(kSmoothingChange | kHintChange);
    GetState().mAntiAliasPolicy = policy;
    GetState().mModes.smoothing.reset();
    CheckStatus(GdipSetSmoothingMode(mOutputGraphics, ToGdiplusSmoothingMode(policy)));
    UpdateTextHint();
    if (mReferenceSurface)
        mReferenceSurface->SetAntiAliasPolicy(policy);
}

void OSSurfaceInterface::SetTextDisplayPolicy(TextDisplayPolicy policy)
{
    SaveGraphicsBeforeChange(kHintChange);
    GetState().mTextDisplayPolicy = policy;
    UpdateTextHint();
    if (mReferenceSurface)
        mReferenceSurface->SetTextDisplayPolicy(policy);
}

void OSSurfaceInterface::UpdateTextHint()
{
    // A policy that SetAntiAliasPolicy refused is stored all the same, but never reaches GDI+.
    const AntiAliasPolicy antiAlias = GetAntiAliasPolicy();
    GetState().mModes.hint.reset();
    if (antiAlias >= AntiAliasPolicy::None && antiAlias <= AntiAliasPolicy::HighQuality)
        CheckStatus(GdipSetTextRenderingHint(mOutputGraphics, GetTextHint(antiAlias, GetTextDisplayPolicy())));
}

Gdiplus::TextRenderingHint OSSurfaceInterface::GetTextHint(AntiAliasPolicy antiAlias,
                                                           TextDisplayPolicy textDisplay) const
{
    const bool settingMatters = antiAlias != AntiAliasPolicy::None && textDisplay == TextDisplayPolicy::System;
    if (settingMatters && !mSystemClearTypeOn)
        mSystemClearTypeOn = IsSystemClearTypeOn();
    return ToGdiplusTextHint(antiAlias, textDisplay, settingMatters && *mSystemClearTypeOn);
}

void OSSurfaceInterface::Transform(const MatrixF& matrix)
{
    // A move by nothing leaves every coordinate as it is.
    if (IsSameMatrix(matrix, MatrixF()))
        return;
    SaveGraphicsBeforeChange(kTransformChange);
    std::optional<MatrixF>& known = GetState().mTransform;
    const std::optional<MatrixF> before = known;
    // Until the change is known to have taken, the transform is not known.
    known.reset();
    CheckStatus(GdipSetMatrixElements(mScratchMatrix.Get(), matrix.m11, matrix.m12, matrix.m21, matrix.m22, matrix.dx,
                                      matrix.dy));
    CheckStatus(GdipMultiplyWorldTransform(mOutputGraphics, mScratchMatrix.Get(), Gdiplus::MatrixOrderPrepend));
    if (before && mLayersBorrowing == 0)
        known = PrependedExactly(matrix, *before);
}

MatrixF OSSurfaceInterface::ReadTransform() const
{
    float elements[6] = {};
    CheckStatus(GdipGetWorldTransform(mOutputGraphics, mScratchMatrix.Get()));
    CheckStatus(GdipGetMatrixElements(mScratchMatrix.Get(), elements));
    const auto [m11, m12, m21, m22, dx, dy] = elements;
    return {m11, m12, m21, m22, dx, dy};
}

const MatrixF& OSSurfaceInterface::GetKnownTransform() const
{
    std::optional<MatrixF>& known = GetState().mTransform;
    // While a degenerate layer draws on the graphics, only GDI+ knows their transform.
    if (!known || mLayersBorrowing > 0)
        known = ReadTransform();
#ifndef NDEBUG
    else
        Require(IsSameMatrix(*known, ReadTransform()));
#endif
    return *known;
}

void OSSurfaceInterface::GetTransform(MatrixF* matrix) const
{
    Require(matrix);
    *matrix = GetKnownTransform();
}

void OSSurfaceInterface::ApplyReferenceTransform(bool undo)
{
    if (!mReferenceSurface)
        return;
    SaveGraphicsBeforeChange(kTransformChange);
    const PointF offset(undo ? -GetReferenceOffset() : GetReferenceOffset());
    std::optional<MatrixF>& known = GetState().mTransform;
    const std::optional<MatrixF> before = known;
    known.reset();
    if (GdipTranslateWorldTransform(mOutputGraphics, offset.x, offset.y, Gdiplus::MatrixOrderAppend) == Gdiplus::Ok &&
        before && mLayersBorrowing == 0)
        known = TranslatedExactly(*before, offset);
}

std::optional<MatrixF> OSSurfaceInterface::GetDeviceTransform() const
{
    const MatrixF& world = GetKnownTransform();
    const bool finite = std::ranges::all_of(std::array{world.m11, world.m12, world.m21, world.m22, world.dx, world.dy},
                                            [](float element) { return std::isfinite(element); });
    return finite && IsPageUnchanged() ? std::optional(world) : std::nullopt;
}

std::optional<Gdiplus::PointF> OSSurfaceInterface::GetDeviceTranslation() const
{
    const MatrixF& world = GetKnownTransform();
    if (!world.IsTranslation() || !std::isfinite(world.dx) || !std::isfinite(world.dy) || !IsPageUnchanged())
        return std::nullopt;
    return Gdiplus::PointF(world.dx, world.dy);
}

bool OSSurfaceInterface::IsPageUnchanged() const
{
    if (!mPageUnchanged) {
        // The page transform only scales; it does nothing where it leaves the unit square as it is.
        Gdiplus::PointF corners[] = {{0, 0}, {1, 1}};
        mPageUnchanged =
            GdipTransformPoints(mOutputGraphics, Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpacePage, corners,
                                std::size(corners)) == Gdiplus::Ok &&
            corners[0].X == 0 && corners[0].Y == 0 && corners[1].X == 1 && corners[1].Y == 1;
    }
    return *mPageUnchanged;
}

Gdiplus::GpGraphics* OSSurfaceInterface::GetOutputGraphics() const
{
    PaintHeldFill();
    // The caller may change what the entry does not set back, as a page scale, which GDI+'s restore brings back as it
    // did where the entry's first change saved.
    if (const SurfaceState& state = GetState(); !state.mGraphicsState && state.mSetBack.IsAny()) {
        Gdiplus::GraphicsState saved = 0;
        CheckStatus(GdipSaveGraphics(mOutputGraphics, &saved));
        state.mGraphicsState = saved;
    }
    ForgetGraphics();
    return mOutputGraphics;
}

void OSSurfaceInterface::ForgetGraphics() const
{
    // What the caller changes, popping an entry may not undo.
    for (const SurfaceState& state : mStateStack) {
        state.mTransform.reset();
        state.mModes = {};
    }
    mPageUnchanged.reset();
}

namespace {

/// The mode as `kept` holds it, or as GDI+ tells it where it is not kept, or always with `ask`, keeping it then.
template <class Mode>
std::optional<Mode> ReadKept(std::optional<Mode>& kept, Gdiplus::GpGraphics* graphics,
                             Gdiplus::Status (*get)(Gdiplus::GpGraphics*, Mode*), bool ask)
{
    if (!kept || ask) {
        Mode mode{};
        if (get(graphics, &mode) != Gdiplus::Ok) {
            kept.reset();
            return std::nullopt;
        }
        kept = mode;
    }
#ifndef NDEBUG
    else {
        Mode told{};
        Require(get(graphics, &told) == Gdiplus::Ok && told == *kept);
    }
#endif
    return kept;
}

} // namespace

std::optional<TextModes> OSSurfaceInterface::GetModes() const
{
    KnownModes& known = GetState().mModes;
    const bool ask = mLayersBorrowing > 0;
    const auto hint = ReadKept(known.hint, mOutputGraphics, GdipGetTextRenderingHint, ask);
    const auto contrast = ReadKept(known.contrast, mOutputGraphics, GdipGetTextContrast, ask);
    const auto compositing = ReadKept(known.compositing, mOutputGraphics, GdipGetCompositingMode, ask);
    const auto quality = ReadKept(known.quality, mOutputGraphics, GdipGetCompositingQuality, ask);
    const auto pixelOffset = ReadKept(known.pixelOffset, mOutputGraphics, GdipGetPixelOffsetMode, ask);
    const auto smoothing = ReadKept(known.smoothing, mOutputGraphics, GdipGetSmoothingMode, ask);
    if (!hint || !contrast || !compositing || !quality || !pixelOffset || !smoothing)
        return std::nullopt;
    return TextModes{*hint, *contrast, *compositing, *quality, *pixelOffset, *smoothing};
}

namespace {

/// How far inside the edges of a rectangle of whole pixels GDI+ lets pixels through for a clip whose edges run
/// through the centres of the rectangle's edge pixels, as a clip half a pixel inside a frame does: on each side 0 or
/// 1, the rectangle's left, top, right and bottom insets. The pixels on such an edge are in or out by GDI+'s rule,
/// which moves with the pixels; it is learnt once from GDI+'s own clip of a small bitmap. Empty where that does not
/// tell.
std::optional<std::array<float, 4>> CentreClipInsets()
{
    static const std::optional<std::array<float, 4>> insets = []() -> std::optional<std::array<float, 4>> {
        constexpr int kProbe = 8;
        constexpr float kHalf = 0.5f;
        OwnedBitmap bitmap;
        OwnedGraphics graphics;
        OwnedRegion region;
        if (GdipCreateBitmapFromScan0(kProbe, kProbe, 0, PixelFormat32bppPARGB, nullptr, bitmap.Receive()) !=
                Gdiplus::Ok ||
            GdipGetImageGraphicsContext(bitmap.Get(), graphics.Receive()) != Gdiplus::Ok ||
            GdipSetClipRect(graphics.Get(), kHalf, kHalf, kProbe - 2 * kHalf, kProbe - 2 * kHalf,
                            Gdiplus::CombineModeReplace) != Gdiplus::Ok ||
            GdipCreateRegion(region.Receive()) != Gdiplus::Ok ||
            GdipGetClip(graphics.Get(), region.Get()) != Gdiplus::Ok)
            return std::nullopt;
        HRGN native = nullptr;
        if (GdipGetRegionHRgn(region.Get(), graphics.Get(), &native) != Gdiplus::Ok || !native)
            return std::nullopt;
        const utility::UniqueRegion owned(native);
        const std::vector<Rect32> rects = utility::GetRegionData(native);
        if (rects.size() != 1)
            return std::nullopt;
        const Rect32& let = rects.front();
        return std::array{static_cast<float>(let.x), static_cast<float>(let.y),
                          static_cast<float>(kProbe - let.Right()), static_cast<float>(kProbe - let.Bottom())};
    }();
    return insets;
}

/// The rectangle of whole pixels that lets through what GDI+ lets through for a clip by `rect`, where the transform
/// moves by whole pixels and the rectangle's edges run through the centres of pixels; empty otherwise.
std::optional<RectF> WholePixelsOfCentreClip(const RectF& rect, const MatrixF& transform)
{
    constexpr float kHalf = 0.5f, kPixel = 1;
    const auto onCentre = [](float value) { return IsExactlyWhole(value - kHalf); };
    if (!MovesByWholePixels(transform) || !onCentre(rect.x) || !onCentre(rect.y) || !onCentre(rect.Right()) ||
        !onCentre(rect.Bottom()) || rect.width < kPixel || rect.height < kPixel)
        return std::nullopt;
    const std::optional<std::array<float, 4>> insets = CentreClipInsets();
    if (!insets)
        return std::nullopt;
    const auto [left, top, right, bottom] = *insets;
    const RectF outer = rect.Inflated(kHalf);
    const RectF let(outer.x + left, outer.y + top, outer.width - left - right, outer.height - top - bottom);
    return let.IsEmpty() ? std::nullopt : std::optional(let);
}

} // namespace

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
    ClipToRects(outline.GetRects(), fillType, &outline);
}

void OSSurfaceInterface::ClipToRect(const RectF& rect)
{
    if (!ClipToRects(std::span(&rect, 1), FillType::Winding, /*outline=*/nullptr))
        SurfaceInterface::ClipToRect(rect);
}

bool OSSurfaceInterface::ClipToRects(std::span<const RectF> rects, FillType fillType, const OSPathInterface* outline)
{
    PaintHeldFill();
    SaveGraphicsBeforeChange(kClipChange);
    const ScPixelFrame frame(*this, /*halfPixelShift=*/false);
    const MatrixF transform = rects.empty() ? MatrixF() : GetTransform();
    // A rectangle through the centres of pixels lets through the pixels of one on whole pixels, which the surface then
    // knows.
    std::array<RectF, 1> centred;
    if (rects.size() == 1) {
        if (const std::optional<RectF> whole = WholePixelsOfCentreClip(rects.front(), transform)) {
            centred.front() = *whole;
            rects = centred;
        }
    }
    const bool onWholePixels = !rects.empty() && std::ranges::all_of(rects, [&](const RectF& rect) {
        return LiesOnWholePixels(rect, transform);
    });

    // A rectangle on whole pixels covers the same pixels as a rectangle clip, which GDI+ handles far more cheaply
    // than a clip of any shape, in every drawing call that follows. Any other clip is GDI+'s clip by the path.
    const bool soleRect = onWholePixels && rects.size() == 1;
    if (!soleRect && !outline)
        return false;
    if (soleRect && NarrowDeviceClip(rects.front(), transform))
        return true;
    NarrowClipPixels(rects, onWholePixels, fillType, transform);
    GetState().mDeviceClip.reset();
    if (soleRect) {
        const RectF& rect = rects.front();
        CheckStatus(
            GdipSetClipRect(mOutputGraphics, rect.x, rect.y, rect.width, rect.height, Gdiplus::CombineModeIntersect));
        return true;
    }
    CheckStatus(GdipSetClipPath(mOutputGraphics, GetNativeToDraw(*outline, fillType), Gdiplus::CombineModeIntersect));
    return true;
}

bool OSSurfaceInterface::NarrowDeviceClip(const RectF& rect, const MatrixF& transform)
{
    std::optional<RectF>& clip = GetState().mDeviceClip;
    if (!clip || !MovesByWholePixels(transform))
        return false;

    // Whole numbers move between the two spaces exactly.
    const PointF offset(transform.dx, transform.dy);
    *clip = clip->Intersection(transform.Map(rect));
    GetState().mClipPixels = GetState().mClipReach = PixelRects(RoundToIntegerRect(*clip));
    const RectF local = clip->Translated(-offset);
    const Gdiplus::Status status =
        GdipSetClipRect(mOutputGraphics, local.x, local.y, local.width, local.height, Gdiplus::CombineModeReplace);
    if (status != Gdiplus::Ok) {
        clip.reset();
        ForgetClipPixels();
    }
    CheckStatus(status);
    return true;
}

void OSSurfaceInterface::NarrowClipPixels(std::span<const RectF> rects, bool onWholePixels, FillType fillType,
                                          const MatrixF& transform)
{
    SurfaceState& state = GetState();
    if (!state.mClipReach)
        return;
    std::array<Rect32, OSPathInterface::kMaxRects> devicePixels;
    const bool exact = onWholePixels && !rects.empty() && rects.size() <= devicePixels.size() &&
                       MovesByWholePixels(transform) && std::ranges::all_of(rects, [&](const RectF& rect) {
                           const RectF device = transform.Map(rect);
                           return IsExactlyWhole(device.x) && IsExactlyWhole(device.y) &&
                                  IsExactlyWhole(device.Right()) && IsExactlyWhole(device.Bottom());
                       });
    if (exact) {
        std::ranges::transform(rects, devicePixels.begin(),
                               [&](const RectF& rect) { return RoundToIntegerRect(transform.Map(rect)); });
        const std::span narrowing(devicePixels.data(), rects.size());
        state.mClipReach = state.mClipReach->Intersection(narrowing, fillType);
        if (state.mClipPixels)
            state.mClipPixels = state.mClipPixels->Intersection(narrowing, fillType);
        if (!state.mClipReach)
            ForgetClipPixels();
        return;
    }

    // A rectangle off whole pixels lets through some of the pixels that it touches, which GDI+ decides. Those are
    // enough to know where paints may fall, and the rectangle itself tells which of them GDI+ lets through.
    constexpr std::size_t kMostInexactClips = 4;
    const RectF device = rects.size() == 1 ? transform.Map(rects.front()) : RectF();
    const bool reachable = rects.size() == 1 && MovesByWholePixels(transform) && !device.IsEmpty() &&
                           state.mInexactClips.size() < kMostInexactClips && IsWithinDeviceReach(device);
    if (!reachable) {
        ForgetClipPixels();
        return;
    }
    const Rect32 touched = RoundToIntegerRect(device);
    state.mClipPixels.reset();
    state.mClipReach = state.mClipReach->Intersection(std::span(&touched, 1), fillType);
    if (!state.mClipReach) {
        ForgetClipPixels();
        return;
    }
    state.mInexactClips.push_back({rects.front(), transform});
}

void OSSurfaceInterface::ForgetClipPixels()
{
    SurfaceState& state = GetState();
    state.mClipPixels.reset();
    state.mClipReach.reset();
    state.mInexactClips.clear();
}

namespace {

/// The clip's pixels where they are known to be one rectangle, and the way in which the graphics offsets pixels, which
/// decides where a clip begins.
struct SoleClipPixels {
    Rect32 pixels;
    Gdiplus::PixelOffsetMode pixelOffset{};
};

std::optional<SoleClipPixels> GetSoleClipPixels(const std::optional<PixelRects>& known,
                                                const std::optional<TextModes>& modes)
{
    if (!known || known->Get().size() != 1 || !modes)
        return std::nullopt;
    return SoleClipPixels{known->Get().front(), modes->pixelOffset};
}

} // namespace

std::optional<Rect32> OSSurfaceInterface::FindPixelsOfClipTo(const RectF& rect) const
{
    const std::optional<SoleClipPixels> sole = GetSoleClipPixels(GetState().mClipPixels, GetModes());
    if (!sole)
        return std::nullopt;
    const ClipStarts& starts = TextCaches::OfThisThread().clipStarts;
    // An edge before the surface's pixels leaves them as they are, wherever GDI+ lets the clip begin.
    const auto start = [&](bool vertical, float edge, long pixelsStart) -> std::optional<long> {
        if (std::floor(edge) + 1 <= static_cast<float>(pixelsStart))
            return pixelsStart;
        return starts.Find(vertical, edge, sole->pixelOffset);
    };
    const std::optional<long> left = start(/*vertical=*/false, rect.x, sole->pixels.x);
    const std::optional<long> top = start(/*vertical=*/true, rect.y, sole->pixels.y);
    if (!left || !top)
        return std::nullopt;
    return sole->pixels.Intersection(Rect32::FromEdges(*left, *top, CeilToInt(rect.Right()), CeilToInt(rect.Bottom())));
}

void OSSurfaceInterface::LearnClipStarts(const RectF& rect, HRGN told) const
{
    if (const std::optional<SoleClipPixels> sole = GetSoleClipPixels(GetState().mClipPixels, GetModes()); sole && told)
        TextCaches::OfThisThread().clipStarts.Learn(rect, sole->pixels, told, sole->pixelOffset);
}

Rect32 OSSurfaceInterface::GetClipBounds() const
{
    // Known pixels under a transform that moves by whole pixels have bounds of whole pixels, which need no asking, nor
    // the transform to the output graphics' own pixels set for it.
    if (const std::optional<PixelRects>& pixels = GetState().mClipPixels; pixels && !pixels->Get().empty()) {
        const std::optional<MatrixF> framed = TranslatedExactly(GetKnownTransform(), -PointF(mLayerOffset));
        if (const MatrixF transform = framed.value_or(MatrixF()); framed && MovesByWholePixels(transform)) {
            const Rect32 bounds = std::accumulate(pixels->Get().begin(), pixels->Get().end(), Rect32(),
                                                  [](const Rect32& all, const Rect32& one) { return all.Union(one); });
            return bounds.Translated(-Point32(static_cast<long>(transform.dx), static_cast<long>(transform.dy)));
        }
    }
    const ScPixelFrame frame(*this, /*halfPixelShift=*/false, ScPixelFrame::Step::None);
    Gdiplus::Rect bounds;
    CheckStatus(GdipGetVisibleClipBoundsI(mOutputGraphics, &bounds));
    return {bounds.X, bounds.Y, bounds.Width, bounds.Height};
}

Rect32 OSSurfaceInterface::GetVisiblePixels() const
{
    // Mapping GetClipBounds would lose pixels under a zoom, since that rounds to whole units.
    const ScGraphicsState state(mOutputGraphics, &GetState().mTransform);
    GetState().mTransform.reset();
    CheckStatus(GdipResetWorldTransform(mOutputGraphics));
    GetState().mTransform = MatrixF();
    Gdiplus::RectF bounds;
    CheckStatus(GdipGetVisibleClipBounds(mOutputGraphics, &bounds));
    const RectF visible(bounds.X, bounds.Y, bounds.Width, bounds.Height);
    return visible.IsEmpty() ? Rect32() : RoundToIntegerRect(visible).Translated(mLayerOffset);
}

std::optional<GdiOutput> OSSurfaceInterface::GetDeviceOutput() const
{
    PaintHeldFill();
    return MakeDeviceOutput();
}

std::optional<GdiOutput> OSSurfaceInterface::MakeDeviceOutput() const
{
    const std::optional<PixelRects>& clip = GetState().mClipReach;
    if (!mUnmappedDC || !clip)
        return std::nullopt;
    if (!mDeviceFormatAsked) {
        mDeviceFormat = GdiOutput::GetFormatKeepingColours(mUnmappedDC);
        mDeviceFormatAsked = true;
    }
    return mDeviceFormat ? std::optional(GdiOutput(mOutputGraphics, *clip, *mDeviceFormat)) : std::nullopt;
}

std::optional<GdiOutput> OSSurfaceInterface::GetGdiOutput() const
{
    PaintHeldFill();
    return MakeGdiOutput();
}

std::optional<GdiOutput> OSSurfaceInterface::MakeGdiOutput() const
{
    if (!mUnmappedDC || !GetState().mClipPixels)
        return std::nullopt;

    // Opaque colour goes down unchanged when it covers what lies below, without a gamma curve, and whole coordinates
    // fall on the edges of pixels. Copying over also writes the pixels that a fill leaves uncovered.
    const std::optional<TextModes> modes = GetModes();
    if (!modes)
        return std::nullopt;
    const Gdiplus::CompositingQuality quality = modes->quality;
    const Gdiplus::PixelOffsetMode pixelOffset = modes->pixelOffset;
    const bool unchanged = modes->compositing == Gdiplus::CompositingModeSourceOver;
    const bool linear =
        quality == Gdiplus::CompositingQualityDefault || quality == Gdiplus::CompositingQualityHighSpeed;
    const bool unshifted = pixelOffset == Gdiplus::PixelOffsetModeDefault ||
                           pixelOffset == Gdiplus::PixelOffsetModeHighSpeed ||
                           pixelOffset == Gdiplus::PixelOffsetModeNone;
    if (!unchanged || !linear || !unshifted)
        return std::nullopt;
    std::optional<GdiOutput> output = MakeDeviceOutput();
    return output && !output->MayHoldAlpha() ? output : std::nullopt;
}

utility::UniqueRegion OSSurfaceInterface::GetDeviceClipRegion() const
{
    // Pixels that are known need no asking: GDI+ makes a region of its clip by way of a path, ten or more microseconds
    // under Wine.
    if (const std::optional<PixelRects>& pixels = GetState().mClipPixels)
        if (utility::UniqueRegion made = pixels->MakeRegion())
            return made;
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
