/*
 * Checks the geometry of views and how changes to it spread. Frames, matrices and placements are
 * set on small trees, and the tests then read back converted coordinates, stored frames, hit
 * results, the areas that reached the root, or the log of notifications. Several tests work far
 * down a long content, where a float can no longer tell neighbouring pixels apart and the view has
 * to keep its frame in double beside the float one. The last test lets views be freed in the
 * middle of their own notifications.
 */
#include "SpyView.h"

namespace qelui::ui::node_tests {
namespace {

using SubViewTest = SpyTest;

TEST_F(SubViewTest, ConversionsComposeTheTransformsUpToTheRoot)
{
    const SpyPtr panel = Add(*mRoot, "panel", {10, 10, 50, 50});
    const SpyPtr leaf = Add(*panel, "leaf", {5, 5, 10, 10});
    panel->UI_SetMatrix(ScaleMatrixF::Scaling(2, 2));
    // The panel's matrix applies after its offset and so scales its place too: (1, 0) becomes (6,
    // 5) in the panel, (16, 15) with the panel's offset, and (32, 30) after doubling.
    EXPECT_EQ(leaf->UI_LocalToGlobalF(PointF(1, 0)), PointF(32, 30));
    EXPECT_EQ(leaf->UI_GlobalToLocalF(RectF(32, 30, 4, 2)), RectF(1, 0, 2, 1));

    // From here the matrix applies inside the panel, before its offset. The panel's own origin
    // stays at (10, 10), while the leaf's (5, 5) doubles to (10, 10) and lands at (20, 20).
    panel->UI_SetMatrixOnlyForChildren(true);
    EXPECT_EQ(panel->UI_LocalToGlobalF(PointF()), PointF(10, 10));
    EXPECT_EQ(leaf->UI_LocalToGlobalF(PointF()), PointF(20, 20));
    EXPECT_EQ(UI_Node::UI_GetSelfToSpecificParentMatrix(*leaf, panel.get()).Map(PointF()), PointF(10, 10));
    EXPECT_TRUE(UI_Node::UI_GetSelfToSpecificParentMatrix(*leaf, leaf.get()).IsIdentity());
    // The search walks upward from the first node, so a descendant given as the parent is not
    // found and raises.
    EXPECT_THAT([&] { UI_Node::UI_GetSelfToSpecificParentMatrix(*panel, leaf.get()); },
                RaisesKey("$$$/qelui/ui/Error/ParentNotFound=Parent not found."));
}

TEST_F(SubViewTest, IntegerConversionsRoundHalvesUpward)
{
    mRoot->UI_SetMatrix({.tx = 0.5f, .ty = 0.5f});
    // The halves go up for negative values too: 2.5 becomes 3 and -2.5 becomes -2. On the way back
    // -0.5 becomes 0.
    EXPECT_EQ(mRoot->UI_LocalToGlobal(Point32(2, -3)), Point32(3, -2));
    EXPECT_EQ(mRoot->UI_GlobalToLocal(Point32(0, 3)), Point32(0, 3));
    mRoot->UI_SetMatrix({0.25f, 0.25f, 0.5f, 0.5f});
    // Rectangles grow outward instead of rounding: both ends of the mapped one lie between pixels,
    // and the result covers each pixel it touches.
    EXPECT_EQ(mRoot->UI_LocalToGlobal(Rect32(0, 0, 3, 3)), Rect32(0, 0, 2, 2));
    mRoot->UI_SetMatrix(ScaleMatrixF::Scaling(-1, 1));
    // Mirroring swaps the left and right edges; the result is put in order again, with x at -10
    // and a positive width.
    EXPECT_EQ(mRoot->UI_GlobalToLocal(Rect32(0, 0, 10, 5)), Rect32(-10, 0, 10, 5));
}

TEST_F(SubViewTest, ThePlacementIsTheFrameUntilOneIsGiven)
{
    const SpyPtr view = Add(*mRoot, "view", {1.5f, 2, 10, 10});
    // A frame from 1.5 to 11.5 touches the pixels from 1 to 12, which gives position 1 and length
    // 11.
    EXPECT_EQ(view->get_placement().horizontal().position, 1);
    EXPECT_EQ(view->get_placement().horizontal().length, 11);

    tamix::place_data_t placement;
    placement.horizontal() = {.length = 30, .position = 10, .outset = {1, 2}, .guides = {}};
    placement.vertical() = {.length = 40, .position = 20, .outset = {3, 4}, .guides = {7}};
    view->place(placement);
    // The outsets widen the frame on both sides: 10 - 1 = 9 and 30 + 1 + 2 = 33 across, 20 - 3 =
    // 17 and 40 + 3 + 4 = 47 down. The guides do not change it.
    EXPECT_EQ(view->UI_GetLocalRectF(true), RectF(9, 17, 33, 47));
    // Once a placement has been given, a later frame does not replace it.
    view->UI_SetLocalRectF({});
    EXPECT_EQ(view->get_placement(), placement);
}

TEST_F(SubViewTest, ChangesAreAnnouncedOnceToTheWholeSubtree)
{
    const SpyPtr view = Add(*mRoot, "view");
    Add(*view, "inner");
    Take();
    for (int repeat = 0; repeat < 2; ++repeat)
        view->UI_SetLocalRectF({5, 5, 10, 10});
    // The second pass sets the same frame and is silent. The size note goes to the view alone, the
    // transform note to its subtree as well.
    EXPECT_THAT(Take(), ElementsAre("view:size", "view:transform", "inner:transform"));

    // The pointer is put over the view first, so that hiding it has a mouse-over state to clear.
    Hover(*mRoot, {6, 6});
    ASSERT_TRUE(view->UI_IsMouseOver());
    for (int repeat = 0; repeat < 2; ++repeat)
        view->UI_Hide(true);
    EXPECT_THAT(Take(), ElementsAre("view:visibility", "inner:visibility"));
    EXPECT_FALSE(view->UI_IsMouseOver());

    view->UI_Show(true);
    // A width of zero hides the view from UI_IsShown although UI_Show(true) still stands.
    view->UI_SetLocalRectF({0, 0, 0, 10});
    EXPECT_FALSE(view->UI_IsShown());
}

TEST_F(SubViewTest, TransformChangesReachOnlyTheNodesThatWatchThem)
{
    const SpyPtr plain = AddUnwatching(*mRoot, "plain");
    const SpyPtr early = Add(*plain, "early");
    const SpyPtr deep = AddUnwatching(*AddUnwatching(*mRoot, "quiet"), "deep");
    const SpyPtr late = AddUnwatching(*deep, "late");
    const SpyPtr moved = AddUnwatching(*mRoot, "moved");
    Add(*moved, "carried");
    // The subtree already contains a watcher when it joins deep, so the nodes above must learn of
    // it now, or the root's change would not be carried down to it.
    deep->ChildPushBack(moved);
    Take();

    mRoot->UI_SetMatrix(ScaleMatrixF::Scaling(2, 2));
    EXPECT_THAT(Take(), ElementsAre("root:transform", "early:transform", "carried:transform"));
    // This node starts to watch when it is already two levels below a node that had no watcher,
    // and must be reached from the next change on.
    late->WatchTransforms();
    plain->UI_SetMatrix({});
    mRoot->UI_SetMatrix({});
    EXPECT_THAT(Take(), ElementsAre("early:transform", "root:transform", "early:transform", "late:transform",
                                    "carried:transform"));

    // Every other kind of change still reaches every node.
    mRoot->UI_Hide(true);
    EXPECT_THAT(Take(), ElementsAre("root:visibility", "plain:visibility", "early:visibility", "quiet:visibility",
                                    "deep:visibility", "late:visibility", "moved:visibility", "carried:visibility"));
}

TEST_F(SubViewTest, InvalidationReachesTheParentClippedMappedAndOnlyWhileVisible)
{
    const SpyPtr view = Add(*mRoot, "view", {10.5f, 10, 10, 10});
    const auto take = [&] { return std::exchange(mRoot->invalidated, {}); };
    take();

    for (const Rect32 area : {Rect32(8, 8, 50, 50), Rect32(10, 0, 5, 5)})
        view->UI_Invalidate(&area);
    // The first area is cut to the view, leaving (8, 8, 2, 2). Moved by 10.5 it spans 18.5 to 20.5
    // and grows to the pixels 18 to 21. The second starts at the view's right edge, so nothing of
    // it is left.
    EXPECT_THAT(take(), ElementsAre(Rect32(18, 18, 3, 2)));

    view->UI_SetLocalRectF({30, 30, 5, 5});
    // A move redraws the old place and the new one. The old place is 11 wide because 10.5 to 20.5
    // touches 11 pixels.
    EXPECT_THAT(take(), ElementsAre(Rect32(10, 10, 11, 10), Rect32(30, 30, 5, 5)));
    view->UI_SetMatrix(ScaleMatrixF::Scaling(2, 2));
    EXPECT_THAT(take(), ElementsAre(Rect32(30, 30, 5, 5), Rect32(60, 60, 10, 10)));

    view->UI_Show(false);
    view->UI_Invalidate();
    // The one area comes from hiding the view; the call made while it is hidden does not reach the
    // root.
    EXPECT_THAT(take(), ElementsAre(Rect32(60, 60, 10, 10)));
}

TEST_F(SubViewTest, BoundChildrenFollowTheParentsSize)
{
    // The parent grows by 51 and 30. A bound left edge moves by 51 while the right edge stays at
    // 110, so the width falls to 49. Stretching adds the growth to the size, and moving adds it to
    // the place. Centring wins over stretching: (251 - 100) / 2 is 75.5, taken down to 75.
    const struct {
        LayoutBinding binding;
        RectF expected;
    } cases[] = {
        {{}, {10, 10, 100, 40}},
        {kBindLeftEdge | kBindTopEdge, {61, 40, 49, 10}},
        {kBindStretch, {10, 10, 151, 70}},
        {kBindMoveWithRight | kBindMoveWithBottom, {61, 40, 100, 40}},
        {kBindCenterHorizontally | kBindCenterVertically | kBindStretch, {75, 45, 100, 40}},
    };
    for (const auto& [binding, expected] : cases) {
        const SpyPtr parent = Make("parent");
        parent->UI_SetLayoutsChildren(true);
        const SpyPtr child = Add(*parent, "child", {10, 10, 100, 40});
        child->UI_SetLayoutBinding(binding);
        parent->UI_SetLocalRectF({0, 0, 200, 100});
        EXPECT_EQ(child->UI_GetLocalRectF(true), RectF(10, 10, 100, 40)) << "the first size is only the base";
        parent->UI_SetLocalRectF({0, 0, 251, 130});
        EXPECT_EQ(child->UI_GetLocalRectF(true), expected);
    }

    // The root had its first size before it began to lay out its children.
    const SpyPtr child = Add(*mRoot, "child");
    child->UI_SetLayoutBinding(kBindStretch);
    mRoot->UI_SetLayoutsChildren(true);
    mRoot->UI_SetLocalRectF({0, 0, 210, 100});
    // The width of 200 from before counts as the base, so the child grows by the 10 that came
    // after it and not by the full 210.
    EXPECT_EQ(child->UI_GetLocalRectF(), RectF(0, 0, 20, 10));
}

TEST_F(SubViewTest, ChildrenFarDownKeepTheirExactPlacesWhenBoundOrPlaced)
{
    // Past 2^24 a float holds only every other whole number: these odd places lie between two floats.
    constexpr double kFar = 17'000'001;
    // Guards the premise: if a float could hold this place, the cases below would pass without any
    // exact frame.
    ASSERT_NE(static_cast<double>(static_cast<float>(kFar)), kFar);
    const struct {
        LayoutBinding binding;
        RectT<double> expected;
    } cases[] = {
        {{}, {10, kFar, 100, 40}},
        {kBindStretch, {10, kFar, 151, 73}},
        {kBindMoveWithRight | kBindMoveWithBottom, {61, kFar + 33, 100, 40}},
    };
    for (const auto& [binding, expected] : cases) {
        const SpyPtr parent = Make("parent");
        parent->UI_SetLayoutsChildren(true);
        parent->UI_SetLocalRectF({0, 0, 200, 100});
        const SpyPtr child = Add(*parent, "child");
        child->UI_SetExactLocalRect({10, kFar, 100, 40});
        child->UI_SetLayoutBinding(binding);
        parent->UI_SetLocalRectF({0, 0, 251, 133});
        // The growth is 51 and 33. It has to be applied to the exact frame, since a place computed
        // from the float one would start from 17,000,000 and end one pixel off.
        EXPECT_EQ(child->UI_GetExactFrame(), expected);
        EXPECT_EQ(child->UI_GetLocalRectF(true), RectF(expected));
    }

    const SpyPtr placed = Add(*mRoot, "placed");
    tamix::place_data_t placement;
    placement.horizontal() = {.length = 30, .position = 10, .outset = {}, .guides = {}};
    // Placements hold whole numbers, which keep this place exactly, so it must not pass through a
    // float on its way to the frame.
    placement.vertical() = {.length = 40, .position = static_cast<std::int32_t>(kFar), .outset = {}, .guides = {}};
    placed->place(placement);
    EXPECT_EQ(placed->UI_GetExactFrame(), RectT<double>(10, kFar, 30, 40));
}

/// A view that keeps its width to a limit, as a control of a fixed width does, whatever frame it is given.
class NarrowView : public UI_SubView {
public:
    static constexpr float kWidest = 50;
    void UI_SetLocalRectF(const RectF& frame) override
    {
        // A width of 100 is cut to 50 here, so the view ends up with another frame than the caller
        // asked for.
        UI_SubView::UI_SetLocalRectF({frame.x, frame.y, std::min(frame.width, kWidest), frame.height});
    }
};

TEST_F(SubViewTest, AnExactFrameIsHeldAsTheViewTookItAndAnewWhereOnlyItsExactPlaceMoves)
{
    // Two places far down that a float holds as one.
    constexpr double kFar = 17'000'001;
    const double held = static_cast<float>(kFar);
    ASSERT_NE(held, kFar);

    const SpyPtr view = Add(*mRoot, "view");
    view->UI_SetExactLocalRect({10, kFar, 100, 40});
    // Both places give the same float frame. A setter that compared only floats would see no
    // change and keep the old exact place.
    view->UI_SetExactLocalRect({10, held, 100, 40});
    EXPECT_EQ(view->UI_GetExactFrame(), RectT<double>(10, held, 100, 40));
    view->UI_SetExactLocalRect({10, kFar, 100, 40});
    EXPECT_EQ(view->UI_GetExactFrame(), RectT<double>(10, kFar, 100, 40));

    // A frame that the view changed is held as it stands, not as it was asked for.
    const auto narrow = AddChild<NarrowView>(*mRoot, RectF(0, 0, 10, 10));
    narrow->UI_SetExactLocalRect({10, kFar, 100, 40});
    // The exact frame that was asked for no longer describes the view, so its float frame is the
    // one reported, with the narrower width.
    EXPECT_EQ(narrow->UI_GetExactFrame(), RectT<double>(narrow->UI_GetLocalRectF(/*inParent=*/true)));
}

TEST_F(SubViewTest, APointFarDownHitsTheChildWhosePixelsLieUnderIt)
{
    // A long content scrolled so far that its children's places, and the points in its coordinates, lie between
    // floats; the content itself is one pixel longer than a float holds.
    constexpr double kFar = 17'000'001, kLong = 19'999'997;
    // In float the content would end at 19,999,996, and its last pixel, the row that holds last,
    // would fall outside it.
    ASSERT_LT(static_cast<double>(static_cast<float>(kLong)), kLong);
    const SpyPtr window = Add(*mRoot, "window", {0, 0, 100, 100});
    const SpyPtr content = Add(*window, "content");
    const SpyPtr above = Add(*content, "above"), below = Add(*content, "below"), last = Add(*content, "last");
    above->UI_SetExactLocalRect({0, kFar + 10, 100, 1});
    below->UI_SetExactLocalRect({0, kFar + 11, 100, 1});
    last->UI_SetExactLocalRect({0, kLong - 1, 100, 1});
    const auto hitAt = [&](double y) {
        PointT<double> point(5, y);
        // The search rewrites the point into the coordinates of the child it hits, so the y
        // returned is measured from that child's top.
        const auto [hit, child] = window->GetChildHit(/*recursive=*/true, /*skipOSChildren=*/false, &point);
        return std::pair(hit ? (*child)->UI_GetNodeID() : std::string(), point.y);
    };

    content->UI_SetExactLocalRect({0, -kFar, 100, kLong});
    // In the content this is y 17,000,011.5, half a pixel into above. A float would lose both the
    // half and the odd row.
    EXPECT_EQ(hitAt(10.5), std::pair(std::string("above"), 0.5));
    EXPECT_EQ(hitAt(11.5), std::pair(std::string("below"), 0.5));

    // Scrolled to its end, the content's last pixel lies at y 19 of the window, and nothing below it.
    content->UI_SetExactLocalRect({0, 20 - kLong, 100, kLong});
    EXPECT_EQ(hitAt(19.5), std::pair(std::string("last"), 0.5));
    EXPECT_EQ(hitAt(20.5).first, std::string());

    // The float form of the search finds the same.
    PointF point(5, 19.5f);
    const auto [hit, child] = window->GetChildHit(/*recursive=*/true, /*skipOSChildren=*/false, &point);
    ASSERT_TRUE(hit);
    EXPECT_EQ((*child)->UI_GetNodeID(), "last");
    EXPECT_EQ(point, PointF(5, 0.5f));
}

TEST_F(SubViewTest, MnemonicsAreSwitchedBreadthFirst)
{
    Add(*Add(*mRoot, "a"), "deep");
    Add(*mRoot, "b");
    mRoot->UI_TurnMnemonicsOnOffForAllChildren(true);
    // Going depth first would put deep before b; here both children of the root come before any
    // grandchild.
    EXPECT_THAT(Take("mnemonic"), ElementsAre("root:mnemonic", "a:mnemonic", "b:mnemonic", "deep:mnemonic"));
}

TEST_F(SubViewTest, AViewMayReleaseItselfInAnyNotification)
{
    // Each change sets off the notification named beside it. The two disabled cases differ in
    // where the walk starts: at the view itself, or at the root that then reaches the view.
    const std::pair<const char*, std::function<void(UI_SubView&)>> cases[] = {
        {"size", [](UI_SubView& view) { view.UI_SetLocalRectF({1, 1, 5, 5}); }},
        {"transform", [](UI_SubView& view) { view.UI_SetMatrix({}); }},
        {"visibility", [](UI_SubView& view) { view.UI_Show(false); }},
        {"disabled", [](UI_SubView& view) { view.UI_SetDisabled(true); }},
        {"disabled", [this](UI_SubView&) { mRoot->UI_SetDisabled(true); }},
        {"theme", [](UI_SubView& view) { view.SetThemeName(L"Other"); }},
    };
    for (const auto& [what, change] : cases) {
        // Only the tree owns the view, as the pointer that Add returned is gone after this
        // statement. Removing it in the hook frees it while its notification is still running,
        // with a child below it left to visit.
        SpyView* view = Add(*mRoot, "view").get();
        Add(*view, "inner");
        view->Once(what, [&] { mRoot->ChildRemove(view); });
        change(*view);
        // Shows that the hook did run, and that the next round starts with an empty root.
        EXPECT_EQ(mRoot->ChildSize(), 0u) << what;
    }
}

} // namespace
} // namespace qelui::ui::node_tests
