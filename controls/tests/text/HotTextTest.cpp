#include <qelui/controls/text/UI_HotText.h>
#include <qelui/controls/text/UI_HotTextButton.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/MessageLog.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

class HotTextTest : public ControlTest {};

TEST_F(HotTextTest, OnlyTextAndLabelAreHit)
{
    const auto text = mWindow->Add<UI_HotText>({10, 10, 200, 20});
    text->SetText(L"12");
    text->SetTextLabel(L"pt");
    RectF block =
        UI_HotText::UI_TextRectStatic(text->UI_GetLocalRectF(/*inParent=*/false), text->GetAlignment(), L"12", L"pt",
                                      text->GetFontSize(), mCanvas.GetSupplier(), text->GetTheme(), nullptr, nullptr);
    ASSERT_GT(block.width, 0);
    ASSERT_LT(block.width, 200);
    EXPECT_TRUE(text->UI_HitTest(block.Center()));
    EXPECT_FALSE(text->UI_HitTest({block.x + block.width + 20, block.Center().y}));

    text->SetText(nullptr);
    EXPECT_TRUE(text->UI_HitTest({150, 10})) << "without a text all of it is hit";
}

TEST_F(HotTextTest, AHotTextButtonActsOnAClickAndDrawsNothingWithoutACaption)
{
    const auto button = mWindow->Add<UI_HotTextButton>({10, 10, 100, 18});
    button->SetText(L"Details");
    MessageLog log(*button, /*interactive=*/false);
    mInput.Click(*button);
    EXPECT_EQ(log.Take(), "changed");
    EXPECT_GT(button->UI_GetRecommendedSize(mCanvas.GetSupplier()).x, 0);
    button->SetText(nullptr);
    EXPECT_EQ(button->UI_GetRecommendedSize(mCanvas.GetSupplier()), PointF());
}

} // namespace
} // namespace qelui::controls
