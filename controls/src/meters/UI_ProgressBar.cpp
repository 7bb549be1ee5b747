#include <qelui/controls/meters/UI_ProgressBar.h>

#include "PicturePair.h"

#include <qelui/controls/meters/MeterColors.h>
#include <qelui/core/math/Math.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/theme/Theme.h>

#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr float kOuterMidStop = 0.41f;
constexpr float kFillMidStop = 0.63f;
constexpr float kLineRadius = 0.5f; ///< Of a bar one pixel thick.
constexpr float kInnerCornerRadius = 0.5f;

constexpr ColorRGBA kStripeColor{0, 0, 0, 0.2f};
constexpr float kStripeWidth = 15;
/// How far a stripe reaches past the top and the bottom edge, and how far left of the phase it begins.
constexpr float kStripeOverhang = 5;

} // namespace

UI_ProgressBar::UI_ProgressBar() : mTimerID(UI_NodeManager::Get()->GetUniqueTimerID())
{
    SetValueKnown();
    UI_SetNodeID("UI_ProgressBar");
    InstallThemeChangedFunction(AddHeldFunction(mHeldFunctions, [this] { ThemeChanged(); }));
}

UI_ProgressBar::~UI_ProgressBar()
{
    if (mAnimating)
        UI_RemoveTimer(mTimerID);
}

float UI_ProgressBar::GetFillWidth(std::uint32_t amount, std::uint32_t total, float width)
{
    if (total == 0 || !(width > 0))
        return 0;
    // In double, so that the quotient of two large counts stays exact enough; the bar never fills beyond its end.
    return static_cast<float>(std::min(static_cast<double>(amount) / total, 1.0) * width);
}

void UI_ProgressBar::SetProgress(std::uint32_t amount, std::uint32_t total)
{
    mAmount = amount;
    mTotal = total;

    const RectF bounds = UI_GetLocalRectF();
    const float fill = std::floor(GetFillWidth(amount, total, bounds.width));
    if (std::abs(fill - mLastFillWidth) >= 1.0f) {
        using qelcore::math::TruncateToInt;
        const Rect32 cover = PixelCover(bounds);
        const Rect32 strip(TruncateToInt(std::min(fill, mLastFillWidth)), cover.y,
                           TruncateToInt(std::abs(fill - mLastFillWidth) + 1.0f), cover.height);
        UI_Invalidate(&strip);
        mLastFillWidth = fill;
    }
    SetValueKnown();
}

void UI_ProgressBar::KnownValueStateChanged()
{
    if (IsValueUnknown()) {
        mAmount = 1;
        mTotal = 1;
        mAnimating = true;
        UI_InstallTimer(kStripeInterval, mTimerID);
    } else {
        UI_RemoveTimer(mTimerID);
        mAnimating = false;
    }
}

bool UI_ProgressBar::UI_DoTimerNotify(long id)
{
    if (id != mTimerID)
        return UI_ControlView::UI_DoTimerNotify(id);
    if (++mStripePhase > kStripeHalfSpacing)
        mStripePhase = -kStripeHalfSpacing;
    UI_Invalidate();
    return true;
}

void UI_ProgressBar::UI_NodeChanged(NodeChange change)
{
    UI_ControlView::UI_NodeChanged(change);
    // Timers belong to a window: outside one the timer was never made, and leaving one ended it.
    if (mAnimating && (change == NodeChange::Parent || change == NodeChange::Window))
        UI_InstallTimer(kStripeInterval, mTimerID);
}

void UI_ProgressBar::UI_SizeChanged(const RectF& bounds)
{
    InitCacheImages(bounds);
    // SetProgress repaints from the edge that it drew last, which moves with the width.
    mLastFillWidth = std::floor(GetFillWidth(mAmount, mTotal, bounds.width));
    // Last, so that the host's functions see the new width and may release the bar.
    UI_ControlView::UI_SizeChanged(bounds);
}

void UI_ProgressBar::ResetCachesAndInvalidate()
{
    mFillCache = SurfaceP();
    mTrackCache = SurfaceP();
    UI_Invalidate();
}

void UI_ProgressBar::InitCacheImages(const RectF& rect) const
{
    if (RemakePictures(UI_GetDrawSupplier(), PixelCover(rect), mTrackCache, mFillCache))
        RenderCacheImages(rect);
}

void UI_ProgressBar::RenderCacheImages(const RectF& rect) const
{
    const SupplierInterface* const supplier = UI_GetDrawSupplier();
    if (!supplier || !mTrackCache || !mFillCache)
        return;
    const Theme& theme = Theme::Get();
    const auto color = [&](UI_Color id) { return theme.GetColor(id); };
    const auto [x, y, w, h] = rect;
    const RectF frame(x + 1, y, w - 2, h - 1);
    const RectF inside(x + 2, y + 1, w - 4, h - 3);

    {
        Limner track(supplier, mTrackCache.Get());
        mTrackCache->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
        utils::DrawRoundedGradient(&track, rect, 0, color(kProgressOuterFirst), color(kProgressOuterSecond),
                                   kOuterMidStop, utils::kGradientBottomToTop);
        utils::DrawRoundedFill(&track, frame, color(kProgressFrame), 0);
        utils::DrawRoundedFill(&track, inside, color(kColorTrackFill), kInnerCornerRadius);
        const float lineLength = w - 4;
        utils::FillRoundedBar(&track, {x + w - 2, y + 2}, kLineRadius, lineLength, /*vertical=*/false,
                              /*mirrored=*/true, color(kProgressTrackFirstTopLine));
        utils::FillRoundedBar(&track, {x + w - 2, y + 3}, kLineRadius, lineLength, /*vertical=*/false,
                              /*mirrored=*/true, color(kProgressTrackSecondTopLine));
        utils::FillRoundedBar(&track, {x + w - 2, y + h - 3}, kLineRadius, lineLength, /*vertical=*/false,
                              /*mirrored=*/false, color(kProgressTrackBottomLine));
        mTrackCache->Flush();
    }
    {
        Limner fill(supplier, mFillCache.Get());
        mFillCache->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
        utils::DrawRoundedGradient(&fill, rect, kInnerCornerRadius, color(kProgressOuterFirst),
                                   color(kProgressOuterSecond), kOuterMidStop, utils::kGradientBottomToTop);
        utils::DrawRoundedFill(&fill, frame, color(kProgressFrame), 0);
        utils::DrawRoundedGradient(&fill, inside, 0, color(kProgressFillTop), color(kProgressFillBottom), kFillMidStop,
                                   utils::kGradientTopToBottom);
        mFillCache->Flush();
    }
}

void UI_ProgressBar::UI_Draw(Limner* limner) const
{
    const RectF rect = UI_GetLocalRectF();
    if (!limner->GetSurface()->IsWithinClipBounds(PixelCover(rect)))
        return;
    const float fill = GetFillWidth(mAmount, mTotal, rect.width);
    if (!mTrackCache || !mFillCache)
        InitCacheImages(rect);
    if (!mTrackCache || !mFillCache)
        return; // Without a supplier, or with no pixel to draw.

    DrawPictureInside(limner, mTrackCache, {RectF(rect.x + fill, rect.y, rect.width - fill, rect.height)});
    DrawPictureInside(limner, mFillCache, {RectF(rect.x, rect.y, fill, rect.height)});
    const ScSurfaceState state(limner->GetSurface());
    utils::ClipToRect({rect.x, rect.y, fill - 1, rect.height - 1}, limner);
    DrawBarberShop(limner);
}

void UI_ProgressBar::DrawBarberShop(Limner* limner) const
{
    if (IsValueKnown())
        return;
    const RectF rect = UI_GetLocalRectF();
    const PenP pen(limner->GetSupplier(), kStripeColor, kStripeWidth);
    const PathP path(limner->GetSupplier());
    // Each stripe rises at 45 degrees to the right, from below the bottom edge to above the top one.
    const float rise = rect.height + 2 * kStripeOverhang;
    // Only the stripes that reach into the clip, so that a bar of any width takes a path of its visible size.
    const Rect32 clip = limner->GetSurface()->GetClipBounds();
    const double first = static_cast<double>(mStripePhase) - kStripeOverhang;
    const double hidden = std::floor((clip.x - rise - kStripeWidth - first) / kStripeSpacing);
    const double last = std::min<double>(rect.Right(), static_cast<double>(clip.Right()) + kStripeWidth);
    for (double x = first + kStripeSpacing * std::max(hidden, 0.0); x <= last; x += kStripeSpacing) {
        path->MoveTo(PointF(static_cast<float>(x), rect.height + kStripeOverhang));
        path->LineTo(PointF(static_cast<float>(x) + rise, -kStripeOverhang));
    }
    limner->GetSurface()->StrokePath(pen, path);
}

} // namespace qelui::controls
