/*
 * Checks how a swatch paints its colour inside its frames, once as pixels of a real window and
 * once as recorded calls, and which mouse gestures it reports as a change. The frames are nested
 * fills from the outside in, each one unit smaller on every side than the one before, with the
 * colour as the last fill.
 */
#include <qelui/controls/pickers/UI_Swatch.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/testing/UITest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using SwatchTest = WindowTest;

TEST_F(SwatchTest, PaintsItsColorInsideItsFramesUpToTheScreensEdge)
{
    // The swatch ends with the screen, where an offset that counted the frames twice would leave a strip unpainted.
    constexpr long kSide = 20;
    // The window's left edge is the width of the primary screen less 20, so its last column is
    // also the screen's last.
    const auto window = MakeRef<TestWindow>(Rect32(GetSystemMetrics(SM_CXSCREEN) - kSide, 100, kSide, kSide));
    const auto swatch = window->Add<UI_Swatch>({0, 0, kSide, kSide});
    swatch->SetValue(MakeRef<limner::UnManagedRGBA>(limner::ColorRGBA(0, 0, 1)));
    swatch->SetDisplayBorder(true);
    EXPECT_TRUE(swatch->IsValueKnown());
    // From the left come the border at 0, the white inset at 1 and the colour from 2 on. The same
    // order from the right puts the last coloured column at 20 - 3 = 17.
    EXPECT_EQ(window->ReadPixel({0, 10}), RGB(77, 77, 77));
    EXPECT_EQ(window->ReadPixel({1, 10}), RGB(255, 255, 255));
    EXPECT_EQ(window->ReadPixel({2, 10}), RGB(0, 0, 255));
    EXPECT_EQ(window->ReadPixel({kSide - 3, 10}), RGB(0, 0, 255));

    swatch->SetDisabled(true);
    // Blue has no red of its own, so at half opacity over white the red reads 255 * 0.5 = 127.5.
    // The tolerance covers rounding.
    EXPECT_NEAR(GetRValue(window->ReadPixel({10, 10})), 128, 2);
}

TEST_F(ControlTest, ASwatchPaintsItsFramesAndColourInEachState)
{
    using BorderState = UI_Swatch::BorderState;
    struct Look {
        bool border, inset;
        BorderState state;
        bool disabled, replaced;
        /// Theme colour ids of the frames, outside in; 0 stands for white.
        std::vector<std::size_t> frames;
        float alpha;
    };
    // The first look shows that the inset needs the border: switched on alone, it paints no frame.
    // The last shows that disabling fades the colour only, as the inset is still compared with
    // opaque white.
    const Look looks[] = {
        {false, true, BorderState::Highlighted, false, false, {}, 1},
        {true, false, BorderState::Normal, false, false, {19}, 1},
        {true, true, BorderState::Highlighted, false, false, {18, 0}, 1},
        {true, true, BorderState::Highlighted, false, true, {25, 0}, 1},
        {true, true, BorderState::Normal, true, false, {19, 0}, 0.5f},
    };
    constexpr std::size_t kWhite = 0;
    constexpr RectF kFrame(0, 0, 20, 20);
    const limner::ColorRGBA blue(0, 0, 1);
    for (const auto& [border, inset, state, disabled, replaced, frames, alpha] : looks) {
        SCOPED_TRACE(::testing::Message() << (border ? "border" : "no border") << (inset ? ", inset" : "") << ", state "
                                          << static_cast<int>(state) << (disabled ? ", disabled" : "")
                                          << (replaced ? ", 18 replaced by 25" : ""));
        const auto swatch = mWindow->Add<UI_Swatch>(kFrame);
        // Each colour of this theme can be turned back into its id. The white of the inset is no
        // theme colour, hence the 0 in the table and the direct comparison below.
        SetTheme(*swatch, MakeColorIdTheme());
        swatch->SetValue(MakeRef<limner::UnManagedRGBA>(blue));
        swatch->SetDisplayBorder(border);
        swatch->SetDisplayInset(inset);
        swatch->SetBorderState(state);
        swatch->SetDisabled(disabled);
        if (replaced)
            swatch->ReplaceColor(ui::UI_Color{18}, ui::UI_Color{25});

        const std::vector<DrawCall> calls = Paint(*swatch).GetCalls(DrawKind::Fill);
        ASSERT_EQ(calls.size(), frames.size() + 1);
        RectF inside = kFrame;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(calls[i].bounds, inside);
            if (frames[i] == kWhite)
                EXPECT_EQ(calls[i].color, limner::ColorRGBA(1, 1, 1));
            else
                EXPECT_EQ(GetColorId(calls[i].color), frames[i]);
            // With two frames the fills are 20, 18 and 16 wide, so what stays visible of each
            // frame is an edge of one unit.
            inside = inside.Deflated(1);
        }
        EXPECT_EQ(calls.back().bounds, inside);
        EXPECT_EQ(calls.back().color.WithAlpha(1), blue);
        EXPECT_FLOAT_EQ(calls.back().color.alpha, alpha);
        // All looks use the same place in the window, so each swatch is taken out before the next
        // is added.
        mWindow->ChildRemove(swatch);
    }
}

TEST_F(SwatchTest, ALeftReleaseAfterAPressOnAnySwatchIsAClick)
{
    const auto first = mWindow->Add<UI_Swatch>({0, 0, 20, 20});
    const auto second = mWindow->Add<UI_Swatch>({30, 0, 20, 20});
    MessageLog log(*second);
    mInput.Click(*second, ui::MouseButton::Right);
    // The press falls below the swatch and only the release on it, which is not enough for a
    // click.
    mInput.Drag(*second, {5, 100}, {5, 5});
    EXPECT_EQ(log.Take(), "");
    // Points count from the first swatch, so x = 35 is 5 units into the second. The second reports
    // the change although the press was on its neighbour.
    mInput.Drag(*first, {5, 5}, {35, 5});
    EXPECT_EQ(log.Take(), "changed");
}

} // namespace
} // namespace qelui::controls
