/*
 * Measures how often the view is drawn and paints the average rate on a half-transparent box. Each
 * UI_Draw takes one sample into a ring of recent rates, and the text is renewed from their average
 * at intervals. Drawing is const, yet it changes the samples and times, so an extra draw counts as
 * a frame.
 */
#include <qelui/dialogs/progress/UI_FrameRateView.h>

#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/theme/Theme.h>

#include <cstdio>
#include <numeric>

namespace qelui::controls {
namespace {

using namespace limner;

constexpr float kFontSize = 18.0f;
constexpr wchar_t kFontStyle[] = L"Bold";
constexpr std::size_t kFontID = 0;
constexpr RectF kBox{0, 0, 60, 18};
constexpr ColorRGBA kBoxColor{0, 0, 0, 0.5f};
constexpr ColorRGBA kTextColor{1, 1, 1, 1};

} // namespace

UI_FrameRateView::UI_FrameRateView() = default;

UI_FrameRateView::~UI_FrameRateView() = default;

void UI_FrameRateView::Redraw()
{
    UI_Invalidate();
    if (UI_Node* const recipient = UI_GetParentEventRecipientNode())
        recipient->UI_Invalidate(nullptr, ui::kInvalidateKeepCache);
}

// The rate is one over the time since the last call: 0.02 seconds give 50. The first call, or a
// clock that has not moved, records 0, which avoids a division by zero but does enter the average.
float UI_FrameRateView::UpdateFrameRate() const
{
    const utility::OS_Time now = utility::CurrentTime();
    float rate = 0;
    if (mLastFrameTime.IsValid()) {
        if (const double elapsed = now - mLastFrameTime; elapsed > 0)
            rate = static_cast<float>(1.0 / elapsed);
    }
    // Past the end the oldest sample is overwritten.
    const std::uint64_t slot = mNextSample < kSampleCount ? mNextSample : 0;
    mSamples[slot] = rate;
    mNextSample = slot + 1;
    mLastFrameTime = utility::CurrentTime();
    if (mSampleCount < kSampleCount)
        ++mSampleCount;
    // Until the ring is full only the filled part counts: samples of 0, 50 and 100 average to 50.
    const auto filled = static_cast<std::ptrdiff_t>(mSampleCount);
    return std::accumulate(mSamples.begin(), mSamples.begin() + filled, 0.0f) / static_cast<float>(mSampleCount);
}

void UI_FrameRateView::UI_Draw(limner::Limner* limner) const
{
    const float average = UpdateFrameRate();
    const utility::OS_Time now = utility::CurrentTime();
    // Every draw samples, but the text changes only after the interval, so the number stays
    // readable.
    if (now - mLastTextTime > kTextInterval) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(average));
        mRateText = AsciiToUTF16(text);
        mLastTextTime = now;
    }
    DrawFrameRate(mRateText, limner);
}

void UI_FrameRateView::DrawFrameRate(const UTF16String& text, limner::Limner* limner)
{
    const SupplierInterface* const supplier = limner->GetSupplier();
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState state(surface);
    const FontP font(supplier, ui::GetFontName(kFontID).c_str(), kFontStyle, kFontSize);
    PathP box(supplier);
    box->AddRect(kBox);
    surface.FillPath(BrushP(supplier, kBoxColor), *box);
    // Keeps the font's descent free above the box's bottom edge: a descent of 4 puts the text at
    // 14.
    surface.DrawString(BrushP(supplier, kTextColor), *font, text.c_str(), PointF(0, kBox.height - font->GetDescent()));
}

} // namespace qelui::controls
