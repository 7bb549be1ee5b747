#pragma once

#include <qelui/platform/time/OS_Time.h>
#include <qelui/ui/node/UI_SubView.h>

#include <array>
#include <cstdint>

namespace qelui::controls {

/// A diagnostic view that shows how often it is itself drawn, in frames per second: a white number on a
/// half-transparent black box at its top-left corner. Every draw takes one sample; the number is the average of the
/// last 25 and changes at most three times a second. The host makes it repaint, typically through Redraw.
/// It draws no children and is never drawn from a cache.
class QELUI_API UI_FrameRateView : public ui::UI_SubView {
public:
    /// How many of the last samples the shown rate averages.
    static constexpr std::size_t kSampleCount = 25;
    /// The seconds between two changes of the text.
    static constexpr double kTextInterval = 0.33;

    /// A view without samples; it shows no text until it is drawn kTextInterval after construction.
    UI_FrameRateView();
    ~UI_FrameRateView() override;

    /// Invalidates the view and the node that receives its events.
    void Redraw();

    /// Samples one frame, then draws the rate.
    void UI_Draw(limner::Limner* limner) const override;
    /// Draws the text on its box at the drawing's origin.
    static void DrawFrameRate(const UTF16String& text, limner::Limner* limner);

    /// The text that the view shows; empty until the first draw 0.33 s after construction.
    const UTF16String& GetRateText() const { return mRateText; }

protected:
    /// Takes a sample of 1 / (seconds since the previous one), or 0 for the first, and answers the average of the
    /// samples taken, at most the last 25.
    float UpdateFrameRate() const;
    /// Never: a picture from the cache would take no sample.
    bool UI_UseLimnerCache(limner::Limner*) const override { return false; }

private:
    mutable UTF16String mRateText;
    mutable utility::OS_Time mLastFrameTime;
    mutable utility::OS_Time mLastTextTime = utility::CurrentTime();
    mutable std::array<float, kSampleCount> mSamples{};
    mutable std::uint64_t mNextSample = 0;
    mutable std::uint64_t mSampleCount = 0;
};

/// A counted reference; the view lives while one is held or while it is in a tree.
using UI_FrameRateViewPtr = boost::intrusive_ptr<UI_FrameRateView>;

} // namespace qelui::controls
