#pragma once

#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/platform/utility/NotifyFunctionList.h>

#include <cstdint>

namespace qelui::controls {

/// A horizontal bar that shows how much of a job is done: an amount out of a total. While the value is unknown
/// (SetValueUnknown) it is full and diagonal stripes move across it, until the next SetProgress.
///
/// It takes no input and sends nothing. Its colours are those of the default theme; a change of that theme repaints it.
/// It draws from two pictures of its size, the empty track and the full bar, which it renders once per size and theme.
class QELUI_API UI_ProgressBar : public UI_ControlView {
public:
    /// The distance between two stripes, in pixels: twice 15 times the root of 2, rounded down.
    static constexpr int kStripeHalfSpacing = 21;
    static constexpr int kStripeSpacing = 2 * kStripeHalfSpacing;
    static constexpr float kStripeInterval = 1.0f / 30;

    /// An empty bar at 0 of 0, with a known value; its node id is "UI_ProgressBar".
    UI_ProgressBar();
    ~UI_ProgressBar() override;

    /// The amount done.
    std::uint32_t GetAmount() const { return mAmount; }
    /// The whole amount.
    std::uint32_t GetTotal() const { return mTotal; }
    /// Stores both as they are; an amount above the total shows a full bar, a total of 0 an empty one. Makes the value
    /// known, which ends the stripes.
    void SetProgress(std::uint32_t amount, std::uint32_t total);

    /// The horizontal offset of the stripes, from -kStripeHalfSpacing to kStripeHalfSpacing; for tests.
    int GetStripePhase() const { return mStripePhase; }
    /// Whether the stripes move now.
    bool IsAnimating() const { return mAnimating; }

    bool UI_SupportsLimner() const override { return true; }
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoTimerNotify(long id) override;
    void UI_SizeChanged(const RectF& bounds) override;
    void UI_NodeChanged(NodeChange change) override;

    /// The width in pixels of the filled part of a bar `width` wide: 0 for a total of 0, never beyond the width.
    static float GetFillWidth(std::uint32_t amount, std::uint32_t total, float width);

protected:
    /// Starts and stops the stripes.
    void KnownValueStateChanged() override;
    /// Draws the stripes, while the value is unknown.
    virtual void DrawBarberShop(limner::Limner* limner) const;

    /// Drops both pictures and repaints; the next paint makes them anew.
    void ResetCachesAndInvalidate();
    /// Makes the pictures anew for the theme's colours.
    void ThemeChanged() { ResetCachesAndInvalidate(); }
    /// Makes both pictures for `rect`, unless those there have its pixel size already. Needs a drawing supplier.
    void InitCacheImages(const RectF& rect) const;
    /// Paints the empty and the filled bar into the pictures; nothing without a supplier or pictures.
    void RenderCacheImages(const RectF& rect) const;

private:
    std::uint32_t mAmount = 0;
    std::uint32_t mTotal = 1;
    utility::NotifyFunctionList mHeldFunctions{/*clearOnDestroy=*/true};
    float mLastFillWidth = 0;
    mutable limner::SurfaceP mTrackCache;
    mutable limner::SurfaceP mFillCache;
    int mStripePhase = -kStripeHalfSpacing;
    long mTimerID;
    bool mAnimating = false;
};

using UI_ProgressBarPtr = boost::intrusive_ptr<UI_ProgressBar>;

} // namespace qelui::controls
