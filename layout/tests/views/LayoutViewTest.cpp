#include <qelui/layout/views/UI_LayoutView.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <stdexcept>

namespace qelui::ui {
namespace {

using testing::AddChild;

/// A label-like node that asks for a size of its own.
struct Measured : UI_SubView {
    PointF UI_GetRecommendedSize(limner::Limner*) const override
    {
        if (fails)
            throw std::runtime_error("cannot measure");
        return recommended;
    }
    PointF recommended;
    bool fails = false;
};

class LayoutView : public testing::UITest {
protected:
    RectF FrameOf(const UI_NodePtr& node) const { return node->UI_GetLocalRectF(/*inParent=*/true); }

    /// A view with three 80 x 20 children at x = 10, 100 and 190, and 10 to spare on the right and below.
    UI_LayoutViewPtr MakeRow()
    {
        const auto view = MakeRef<UI_LayoutView>();
        view->UI_SetLocalRectF({5, 5, 280, 40});
        for (float x : {10.0f, 100.0f, 190.0f})
            children.push_back(AddChild<Measured>(*view, {x, 10, 80, 20}));
        return view;
    }

    testing::RecordingCanvas mCanvas;
    std::vector<boost::intrusive_ptr<Measured>> children;
};

TEST_F(LayoutView, ANewViewLaysOutARowAndKeepsItsMargins)
{
    const auto view = MakeRef<UI_LayoutView>();
    EXPECT_TRUE(view->GetLayoutEnabled());
    EXPECT_EQ(view->GetLayoutMode(), 0u);
    EXPECT_TRUE(view->GetMaintainMargins());
    EXPECT_FALSE(view->GetScaleChildren());
    EXPECT_EQ(view->UI_GetSubViewLayoutFlags(), Flags<unsigned char>(0x07));
    view->SetLayoutMode(7);
    EXPECT_EQ(view->GetLayoutMode(), 1u);
    EXPECT_EQ(view->UI_GetSubViewLayoutFlags(), Flags<unsigned char>(0x05));
}

TEST_F(LayoutView, AGrownLabelPushesTheLaterSiblingsAndTheMargins)
{
    const auto view = MakeRow();
    view->UI_SetLayoutsChildren(true);
    children[1]->recommended = {110.4f, 12};
    view->AutoLayout(mCanvas.GetLimner());

    EXPECT_EQ(FrameOf(children[0]), RectF(10, 10, 80, 20));
    EXPECT_EQ(FrameOf(children[1]), RectF(100, 10, 111, 20));
    EXPECT_EQ(FrameOf(children[2]), RectF(221, 10, 80, 20));
    EXPECT_EQ(FrameOf(view), RectF(5, 5, 311, 40));
    EXPECT_TRUE(view->UI_GetLayoutsChildren()) << "the setting comes back after the pass";
}

TEST_F(LayoutView, ChildrenAreTakenInTheOrderOfTheirPositions)
{
    const auto view = MakeRef<UI_LayoutView>();
    view->SetLayoutMode(UI_LayoutView::kVerticalMode);
    view->UI_SetLocalRectF({0, 0, 100, 100});
    const auto low = AddChild<Measured>(*view, {0, 60, 50, 20});
    const auto high = AddChild<Measured>(*view, {0, 10, 50, 20});
    const auto lost = AddChild<Measured>(*view, {0, NAN, 50, 20});
    high->recommended = {40, 35};
    view->AutoLayout(mCanvas.GetLimner());
    EXPECT_EQ(FrameOf(high), RectF(0, 10, 50, 35));
    EXPECT_EQ(FrameOf(low), RectF(0, 75, 50, 20));
    EXPECT_FALSE(std::isnan(FrameOf(lost).y));
    EXPECT_EQ(FrameOf(view), RectF(0, 0, 100, 115));
}

TEST_F(LayoutView, WithoutMarginsTheViewTakesTheExtentOfItsChildren)
{
    const auto view = MakeRow();
    view->SetMaintainMargins(false);
    view->SetScaleChildren(true);
    children[0]->recommended = {85, 26};
    view->AutoLayout(mCanvas.GetLimner());
    EXPECT_EQ(FrameOf(children[1]).x, 105);
    for (const auto& child : children)
        EXPECT_EQ(FrameOf(child).height, 26);
    EXPECT_EQ(FrameOf(view), RectF(5, 5, 275, 36));

    const auto still = MakeRow();
    still->SetMaintainMargins(false);
    still->AutoLayout(mCanvas.GetLimner());
    EXPECT_EQ(FrameOf(still), RectF(5, 5, 280, 40)) << "nothing grew";
}

TEST_F(LayoutView, NestedViewsAreReachedThroughPlainNodes)
{
    const auto view = MakeRow();
    const auto plain = AddChild(*view, {300, 10, 100, 30});
    const auto inner = AddChild<UI_LayoutView>(*plain, {0, 0, 90, 30});
    const auto label = AddChild<Measured>(*inner, {5, 5, 40, 20});
    label->recommended = {60, 20};
    const auto off = AddChild<UI_LayoutView>(*view, {420, 10, 50, 20});
    off->SetLayoutEnabled(false);
    const auto ignored = AddChild<Measured>(*off, {0, 0, 10, 10});
    ignored->recommended = {30, 30};

    view->AutoLayout(mCanvas.GetLimner());
    EXPECT_EQ(FrameOf(label), RectF(5, 5, 60, 20));
    EXPECT_EQ(FrameOf(inner), RectF(0, 0, 110, 30));
    EXPECT_EQ(FrameOf(plain), RectF(300, 10, 100, 30)) << "a plain node recommends no size";
    EXPECT_EQ(FrameOf(ignored), RectF(0, 0, 10, 10));

    AutoLayoutSubView(off, mCanvas.GetLimner());
    EXPECT_EQ(FrameOf(ignored), RectF(0, 0, 10, 10));
}

TEST_F(LayoutView, FailuresLeaveTheChildrenLayoutSettingAsItWas)
{
    const auto view = MakeRow();
    view->UI_SetLayoutsChildren(true);
    EXPECT_THROW(view->AutoLayout(nullptr), qelcore::config::Error);
    EXPECT_TRUE(view->UI_GetLayoutsChildren());

    children[2]->fails = true;
    EXPECT_THROW(view->AutoLayout(mCanvas.GetLimner()), std::runtime_error);
    EXPECT_TRUE(view->UI_GetLayoutsChildren());
    mErrors.Take();
}

TEST_F(LayoutView, SizesThatAreNoNumbersLeaveNoNaNFrame)
{
    for (const float length : {-50.0f, 0.0f, 1e30f, NAN, INFINITY}) {
        const auto view = MakeRow();
        children[0]->recommended = {length, length};
        children[1]->UI_SetLocalRectF({100, 10, length, length});
        view->AutoLayout(mCanvas.GetLimner());
        for (const UI_NodePtr& node : {UI_NodePtr(view), UI_NodePtr(children[0]), UI_NodePtr(children[2])}) {
            const RectF frame = FrameOf(node);
            EXPECT_FALSE(std::isnan(frame.x) || std::isnan(frame.y) || std::isnan(frame.width) ||
                         std::isnan(frame.height))
                << length;
        }
        children.clear();
    }
}

} // namespace
} // namespace qelui::ui
