#include <qelui/layout/smart/SmartLayoutBuilder.h>
#include <qelui/layout/smart/UI_NodeLayout.h>
#include <qelui/testing/UITest.h>
#include <qelui/ui/node/UI_SubView.h>

namespace qelui::layout {
namespace {

using NodeLayout = testing::UITest;

TEST_F(NodeLayout, PlacesItsNodeIfItHasOne)
{
    const auto node = MakeRef<ui::UI_SubView>();
    UI_NodeLayout leaf(nullptr, {30, 8});
    leaf.SetLocation({1, 2, 3, 4});
    leaf.SetNode(node);
    leaf.SetLocation({1.5f, 2, 3, 4});
    EXPECT_EQ(node->UI_GetLocalRectF(/*inParent=*/true), RectF(1.5f, 2, 3, 4));
    EXPECT_EQ(leaf.GetInitialSize(), PointF(30, 8));

    leaf.SetLocation({NAN, 2, 3, NAN});
    EXPECT_EQ(node->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 2, 3, 0));
}

TEST_F(NodeLayout, TheBuilderAddsNodesOnAllFourSides)
{
    const auto centre = MakeRef<ui::UI_SubView>();
    const auto left = MakeRef<ui::UI_SubView>();
    const auto right = MakeRef<ui::UI_SubView>();
    const auto top = MakeRef<ui::UI_SubView>();
    const auto bottom = MakeRef<ui::UI_SubView>();

    SmartLayoutBuilder builder(MakeRef<UI_NodeLayout>(centre, PointF(10, 10)));
    builder.AddUINode_Left(left, {10, 10}, false, SmartLayoutBuilder::LayoutSpacing_BottomOrRight);
    builder.AddUINode_Right(right, {20, 10}, false, SmartLayoutBuilder::LayoutSpacing_Fill);
    builder.AddUINode_Top(top, {10, 5}, false, SmartLayoutBuilder::LayoutSpacing_Center);
    builder.AddUINode_Bottom(bottom, {10, 15}, false, SmartLayoutBuilder::LayoutSpacing_TopOrLeft);
    builder.AddSpacer_Left(2, false);
    builder.AddSpacer_Top(3, false);
    builder.GetLayout()->SetLocation({-2, -3, 102, 103});

    EXPECT_EQ(centre->UI_GetLocalRectF(/*inParent=*/true), RectF(10, 5, 70, 80));
    EXPECT_EQ(left->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 75, 10, 10));
    EXPECT_EQ(right->UI_GetLocalRectF(/*inParent=*/true), RectF(80, 5, 20, 80));
    EXPECT_EQ(top->UI_GetLocalRectF(/*inParent=*/true), RectF(45, 0, 10, 5));
    EXPECT_EQ(bottom->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 85, 10, 15));
}

} // namespace
} // namespace qelui::layout
