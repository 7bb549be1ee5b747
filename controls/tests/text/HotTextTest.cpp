#include <qelui/controls/text/TextColors.h>
#include <qelui/controls/text/UI_HotText.h>
#include <qelui/controls/text/UI_HotTextButton.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/MessageLog.h>

#include <gmock/gmock.h>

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

TEST_F(HotTextTest, PaintsInTheColoursOfItsStateAndTheFocusHighlightFirst)
{
    using limner::ColorRGBA;
    const auto text = mWindow->Add<UI_HotText>({10, 10, 200, 20});
    text->SetText(L"12");
    text->SetTextLabel(L"pt");
    const auto colorsOf = [&](DrawKind kind) {
        std::vector<ColorRGBA> colors;
        for (const DrawCall& call : Paint(*text).GetCalls(kind))
            colors.push_back(call.color);
        return colors;
    };
    const auto theme = [&](UI_Color id) { return text->GetThemeColor(id); };

    EXPECT_THAT(colorsOf(DrawKind::Text), ::testing::ElementsAre(theme(kHotText), theme(kColorText)));
    text->SetDisabled(true);
    EXPECT_THAT(colorsOf(DrawKind::Text), ::testing::ElementsAre(theme(kHotTextDisabled), theme(kColorTextDisabled)));
    EXPECT_THAT(colorsOf(DrawKind::Stroke), ::testing::Each(theme(kHotTextUnderlineDisabled)));

    text->SetDisabled(false);
    text->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(text->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    const std::vector<DrawCall> calls = Paint(*text).GetCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, DrawKind::Fill);
    EXPECT_EQ(calls.front().color, theme(kHotTextFocusHighlight));
    text->UI_LoseKeyboardFocus();
}

} // namespace
} // namespace qelui::controls
