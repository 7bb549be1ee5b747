/*
 * Checks that laying out a view again after a label's text grows widens the label, shifts the
 * siblings to its right by the same amount and widens the view to match.
 */
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/layout/views/UI_LayoutView.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::ui {
namespace {

using AutoLayoutOfLabels = testing::WindowTest;

TEST_F(AutoLayoutOfLabels, ALongerTextPushesTheLaterSiblingsAndTheViewKeepsItsMargins)
{
    testing::RecordingCanvas canvas;
    const auto view = mWindow->Add<UI_LayoutView>({10, 10, 300, 40});
    const auto label = testing::AddChild<controls::UI_StaticText>(*view, {8, 10, 60, 20});
    const auto field = testing::AddChild(*view, {76, 8, 100, 24});
    const auto button = testing::AddChild(*view, {184, 8, 80, 24});
    label->SetValue(L"Name:");
    // A first pass with a text that fits must leave the label as it is; it is also the state from
    // which the second pass grows.
    view->AutoLayout(canvas.GetLimner());
    EXPECT_EQ(label->UI_GetLocalRectF(/*inParent=*/true), RectF(8, 10, 60, 20)) << "the short text fits";

    label->SetValue(L"Name of the person who signs:");
    view->AutoLayout(canvas.GetLimner());
    // Taken from the result, since the text's width depends on its font. The gaps of 8 and the
    // right margin, 300 - 264 = 36, must come through unchanged.
    const float growth = label->UI_GetLocalRectF().width - 60;
    ASSERT_GT(growth, 0);
    EXPECT_EQ(growth, std::ceil(growth));
    EXPECT_EQ(field->UI_GetLocalRectF(/*inParent=*/true), RectF(76 + growth, 8, 100, 24));
    EXPECT_EQ(button->UI_GetLocalRectF(/*inParent=*/true), RectF(184 + growth, 8, 80, 24));
    EXPECT_EQ(view->UI_GetLocalRectF(/*inParent=*/true), RectF(10, 10, 300 + growth, 40));
    EXPECT_EQ(view->UI_GetLocalRectF().width - button->UI_GetLocalRectF(/*inParent=*/true).Right(), 36)
        << "the right margin is kept";
}

} // namespace
} // namespace qelui::ui
