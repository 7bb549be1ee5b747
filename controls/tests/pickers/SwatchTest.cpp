#include <qelui/controls/pickers/UI_Swatch.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/UITest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using SwatchTest = WindowTest;

TEST_F(SwatchTest, PaintsItsColorInsideItsFramesUpToTheScreensEdge)
{
    // The swatch ends with the screen, where an offset that counted the frames twice would leave a strip unpainted.
    constexpr long kSide = 20;
    const auto window = MakeRef<TestWindow>(Rect32(GetSystemMetrics(SM_CXSCREEN) - kSide, 100, kSide, kSide));
    const auto swatch = window->Add<UI_Swatch>({0, 0, kSide, kSide});
    swatch->SetValue(MakeRef<limner::UnManagedRGBA>(limner::ColorRGBA(0, 0, 1)));
    swatch->SetDisplayBorder(true);
    EXPECT_TRUE(swatch->IsValueKnown());
    EXPECT_EQ(window->ReadPixel({0, 10}), RGB(77, 77, 77));
    EXPECT_EQ(window->ReadPixel({1, 10}), RGB(255, 255, 255));
    EXPECT_EQ(window->ReadPixel({2, 10}), RGB(0, 0, 255));
    EXPECT_EQ(window->ReadPixel({kSide - 3, 10}), RGB(0, 0, 255));

    swatch->SetDisabled(true);
    EXPECT_NEAR(GetRValue(window->ReadPixel({10, 10})), 128, 2);
}

TEST_F(SwatchTest, ALeftReleaseAfterAPressOnAnySwatchIsAClick)
{
    const auto first = mWindow->Add<UI_Swatch>({0, 0, 20, 20});
    const auto second = mWindow->Add<UI_Swatch>({30, 0, 20, 20});
    MessageLog log(*second);
    mInput.Click(*second, ui::MouseButton::Right);
    mInput.Drag(*second, {5, 100}, {5, 5});
    EXPECT_EQ(log.Take(), "");
    mInput.Drag(*first, {5, 5}, {35, 5});
    EXPECT_EQ(log.Take(), "changed");
}

} // namespace
} // namespace qelui::controls
