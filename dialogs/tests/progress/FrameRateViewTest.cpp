/*
 * Tests UI_FrameRateView with a clock that moves when the test advances it, so the expected
 * averages can be worked out by hand. A sample is one divided by the time since the sample before
 * it. One test takes samples directly, two go through draws in a window, and one records what the
 * static DrawFrameRate paints.
 */
#include <qelui/dialogs/progress/UI_FrameRateView.h>

#include <qelui/testing/ManualClock.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;

/// Exposes the sampling, which a draw runs once.
class SampledView : public UI_FrameRateView {
public:
    using UI_FrameRateView::UpdateFrameRate;

    void UI_Draw(limner::Limner* limner) const override
    {
        ++draws;
        UI_FrameRateView::UI_Draw(limner);
    }

    // Mutable, as it is counted in UI_Draw, which is const.
    mutable int draws = 0;
};

class FrameRateViewTest : public WindowTest {
protected:
    ManualClock mClock;
};

TEST_F(FrameRateViewTest, AveragesTheLast25Frames)
{
    const auto view = MakeRef<SampledView>();
    EXPECT_EQ(view->UpdateFrameRate(), 0) << "the first sample has no frame before it";
    float average = 0;
    // The first sample counts as 0, so ten samples hold nine of 60: 540 / 10 = 54.
    for (int frame = 2; frame <= 10; ++frame) {
        mClock.Advance(1.0 / 60);
        average = view->UpdateFrameRate();
    }
    EXPECT_NEAR(average, 60.0 * 9 / 10, 0.01) << "ten samples divide by ten";
    // Now 24 of the 25 samples are 60, which gives 1440 / 25 = 57.6. The 26th pushes out the 0 for
    // an average of 60, and the 0 of the standing clock then pushes out one 60.
    for (int frame = 11; frame <= 25; ++frame) {
        mClock.Advance(1.0 / 60);
        average = view->UpdateFrameRate();
    }
    EXPECT_NEAR(average, 57.6, 0.01);
    mClock.Advance(1.0 / 60);
    EXPECT_NEAR(view->UpdateFrameRate(), 60.0, 0.01) << "the 26th sample takes the place of the first";
    EXPECT_NEAR(view->UpdateFrameRate(), 57.6, 0.01) << "a clock that stands still gives a sample of 0";
}

TEST_F(FrameRateViewTest, TextChangesAtMostThreeTimesASecond)
{
    const auto view = mWindow->Add<UI_FrameRateView>(RectF(10, 10, 100, 40));
    const auto draw = [&] {
        // Without this, UI_UpdateNow would have nothing to draw and no sample would be taken.
        view->UI_Invalidate();
        mWindow->UI_UpdateNow();
    };
    draw();
    EXPECT_EQ(view->GetRateText(), L"") << "nothing before 0.33 s";
    for (int frame = 0; frame < 60; ++frame) {
        mClock.Advance(1.0 / 60);
        draw();
    }
    const UTF16String settled = view->GetRateText();
    EXPECT_THAT(settled, ::testing::StartsWith(L"60.0"));

    mClock.Advance(0.1);
    draw();
    mClock.Advance(0.1);
    draw();
    EXPECT_EQ(view->GetRateText(), settled) << "0.2 s since the text was built";
    // By now 0.4 s have passed since the text was built. The last 25 samples are 22 of 60 and one
    // each of 10, 10 and 5, about 53.8 on average, so the rebuilt text has to differ.
    mClock.Advance(0.2);
    draw();
    EXPECT_NE(view->GetRateText(), settled);
}

TEST_F(FrameRateViewTest, DrawsWhiteTextOnAHalfBlackBoxAtItsOrigin)
{
    RecordingCanvas canvas(200, 100);
    UI_FrameRateView::DrawFrameRate(L"60.0", canvas.GetLimner());
    const std::vector<DrawCall>& calls = canvas.GetCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, DrawKind::Fill);
    EXPECT_EQ(calls[0].bounds, RectF(0, 0, 60, 18));
    EXPECT_EQ(calls[0].color, limner::ColorRGBA(0, 0, 0, 0.5f));
    EXPECT_EQ(calls[1].text, L"60.0");
    EXPECT_EQ(calls[1].color, limner::ColorRGBA(1, 1, 1, 1));
    EXPECT_EQ(calls[1].fontSize, 18);
    EXPECT_EQ(calls[1].fontStyle, L"Bold");
    EXPECT_EQ(calls[1].anchor.x, 0);
}

TEST_F(FrameRateViewTest, RedrawDrawsTheViewAgain)
{
    const auto view = mWindow->Add<SampledView>(RectF(10, 10, 100, 40));
    mWindow->UI_UpdateNow();
    const int before = view->draws;
    mWindow->UI_UpdateNow();
    EXPECT_EQ(view->draws, before);
    view->Redraw();
    mWindow->UI_UpdateNow();
    EXPECT_EQ(view->draws, before + 1) << "every draw samples: it is never taken from a cache";
}

} // namespace
} // namespace qelui::controls
