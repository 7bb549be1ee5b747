/*
 * Checks how an arrangement view places its children in rows, columns, wrapped rows and nested
 * views, and when it does so. Adding or removing a child leaves the work to the next turn of the
 * message loop, which Settle runs; a change of the view's frame or type, or a call to Rearrange,
 * takes effect at once. The tests therefore often alter a child and then nudge the view's width by
 * a unit to have it arranged again. Expected positions are sums of the sizes and spacings before a
 * child.
 */
#include <qelui/controls/layouts/UI_ArrangementView.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <random>
#include <set>

namespace qelui::ui {
namespace {

using arrange::GroupArrangementType;
using testing::AddChild;

/// The separators that a view made, told apart from its members by what it says they are not.
bool IsSeparator(const UI_NodePtr& child)
{
    // A child given some other ID would be counted as a separator, so what a test adds must be
    // called "member" or be an arrangement view with its default ID.
    return child->UI_GetNodeID() != "member" && child->UI_GetNodeID() != "UI_ArrangementView";
}

/// A member that counts the changes of its frame.
class CountingMember : public UI_SubView {
public:
    CountingMember()
    {
        UI_SetNodeID("member");
        // Asked for before the member joins a view, so that the placements made there reach
        // UI_NodeChanged.
        UI_WatchTransformChanges();
        UI_Show(true);
    }

    // Setting a frame by hand may count too, so a test zeroes this just before the step it
    // measures.
    int moves = 0;

protected:
    void UI_NodeChanged(NodeChange change) override
    {
        if (change == NodeChange::Transform)
            ++moves;
        UI_SubView::UI_NodeChanged(change);
    }
};

class ArrangementView : public testing::WindowTest {
protected:
    /// An outermost view in the window, with a child of each size.
    UI_ArrangementViewPtr AddView(const RectF& frame, GroupArrangementType type, std::initializer_list<PointF> sizes)
    {
        // The view is in the window before its members arrive, and the closing Settle arranges
        // them, so a caller finds the sizes it passed already laid out.
        const auto view = mWindow->Add<UI_ArrangementView>(frame);
        view->SetArrangementType(type);
        for (const PointF& size : sizes)
            AddMember(*view, size);
        Settle();
        return view;
    }

    /// Lets the loop take its turn, in which the views arrange the children added or removed.
    static void Settle() { testing::PumpMessages(); }

    /// Shown before it joins, as a host would add it.
    static UI_SubViewPtr AddMember(UI_Node& parent, const PointF& size)
    {
        const auto member = MakeRef<UI_SubView>();
        // The ID has to be set for IsSeparator to take this child for a member.
        member->UI_SetNodeID("member");
        member->UI_SetLocalRectF({PointF(), size});
        member->UI_Show(true);
        parent.ChildPushBack(member);
        return member;
    }

    // In the parent's coordinates, which lets siblings be compared with each other and with the
    // parent's own local rectangle.
    static RectF FrameOf(const UI_NodePtr& node) { return node->UI_GetLocalRectF(/*inParent=*/true); }

    static std::vector<UI_NodePtr> Children(const UI_ArrangementView& view, bool separators)
    {
        // The result is a copy that holds its own pointers, so a caller may remove children from
        // the view while going through it.
        std::vector<UI_NodePtr> found;
        for (const UI_NodePtr& child : view.Children())
            if (IsSeparator(child) == separators)
                found.push_back(child);
        return found;
    }

    /// Members lie within the view and apart from each other and from every separator.
    static void ExpectTidy(const UI_ArrangementView& view)
    {
        const std::vector<UI_NodePtr> members = Children(view, false);
        const std::vector<UI_NodePtr> separators = Children(view, true);
        const RectF bounds = view.UI_GetLocalRectF();
        for (std::size_t i = 0; i < members.size(); ++i) {
            const RectF frame = FrameOf(members[i]);
            // An empty frame passes wherever it lies, since it covers nothing.
            EXPECT_TRUE(bounds.Contains(frame) || frame.IsEmpty()) << frame << " outside " << bounds;
            // Starting at i + 1 compares each pair once and no member with itself.
            for (std::size_t j = i + 1; j < members.size(); ++j)
                EXPECT_FALSE(frame.Intersects(FrameOf(members[j]))) << frame << " overlaps " << FrameOf(members[j]);
            for (const UI_NodePtr& separator : separators)
                EXPECT_FALSE(frame.Intersects(FrameOf(separator))) << "separator " << FrameOf(separator);
        }
    }

    static std::size_t RowCount(const UI_ArrangementView& view)
    {
        // Rows are told apart by exact tops, so members of one row must share the very same y,
        // whatever their heights. Hidden members are counted as well.
        std::set<float> tops;
        for (const UI_NodePtr& member : Children(view, false))
            tops.insert(FrameOf(member).y);
        return tops.size();
    }
};

TEST_F(ArrangementView, TwelveItemsReWrapAtEachWidthWithSeparatorsInTheGaps)
{
    const auto view = AddView({0, 0, 200, 300}, GroupArrangementType::HorizontalWrapping, {});
    view->SetHorizontalSpacing(8);
    view->SetVerticalSpacing(8);
    // The fixed seed gives the same sizes on each run: 30 to 69 wide and 16 to 27 high. The row
    // counts below rest on it, as twelve of the widest would need 12 * 69 + 11 * 8 = 916 and not
    // fit in one row of 900.
    std::mt19937 random(7);
    for (int i = 0; i < 12; ++i)
        AddMember(*view, {30.0f + random() % 40, 16.0f + random() % 12});
    view->EnableSeparators(true);

    std::vector<std::size_t> rows;
    // Two wider frames and then one narrower than the first, so wrapping is tried in both
    // directions. Each differs from the frame before it, and the height alone does so for the
    // first.
    for (const float width : {200.0f, 420.0f, 900.0f, 140.0f}) {
        view->UI_SetLocalRectF({0, 0, width, 400});
        SCOPED_TRACE(width);
        ExpectTidy(*view);
        rows.push_back(RowCount(*view));
        const std::vector<UI_NodePtr> separators = Children(*view, true);
        // One separator between each two neighbours, 12 - 1, however the rows break. Rearranging
        // must reuse or replace them, not add to them.
        EXPECT_EQ(separators.size(), 11u);
        for (const UI_NodePtr& separator : separators) {
            const RectF frame = FrameOf(separator);
            // A separator is 2 thick, upright between members of a row or lying between rows, and
            // so fits in a gap of 8.
            EXPECT_TRUE(frame.width == 2 || frame.height == 2) << frame;
        }
    }
    EXPECT_GT(rows[0], rows[1]);
    EXPECT_GT(rows[1], rows[2]);
    EXPECT_EQ(rows[2], 1u);
    EXPECT_GT(rows[3], rows[0]);

    view->EnableSeparators(false);
    EXPECT_TRUE(Children(*view, true).empty());
}

TEST_F(ArrangementView, HiddenRemovedAndResizedChildrenChangeTheArrangement)
{
    const auto view = AddView({0, 0, 400, 100}, GroupArrangementType::Row, {{50, 20}, {60, 20}, {70, 20}});
    // These pointers keep the members alive and in their first order, so members[0] can still be
    // named after the view has let go of it.
    const std::vector<UI_NodePtr> members = Children(*view, false);
    EXPECT_EQ(FrameOf(members[2]).x, 110);

    members[0]->UI_Show(false);
    // Hiding a child is followed by a new width because the test relies on the frame change to
    // arrange the others: the third moves from 50 + 60 = 110 to 60.
    view->UI_SetLocalRectF({0, 0, 401, 100});
    EXPECT_EQ(FrameOf(members[1]).x, 0);
    EXPECT_EQ(FrameOf(members[2]).x, 60);
    EXPECT_EQ(FrameOf(members[0]).Size(), PointF(50, 20)) << "a hidden child keeps its frame";

    members[0]->UI_Show(true);
    view->UI_SetLocalRectF({0, 0, 400, 100});
    EXPECT_EQ(FrameOf(members[2]).x, 110);

    // The new size is taken over, but the x of 0 is not: the member goes back to 50, behind the
    // first, and pushes the third to 50 + 90 = 140.
    members[1]->UI_SetLocalRectF({0, 0, 90, 20});
    view->UI_SetLocalRectF({0, 0, 401, 100});
    EXPECT_EQ(FrameOf(members[1]), RectF(50, 0, 90, 20));
    EXPECT_EQ(FrameOf(members[2]).x, 140);
    members[1]->UI_SetLocalRectF({50, 0, 90.5f, 20});
    view->UI_SetLocalRectF({0, 0, 400, 100});
    EXPECT_EQ(FrameOf(members[2]).x, 140) << "less than a unit is no change";

    view->ChildRemove(members[0]);
    Settle();
    EXPECT_EQ(FrameOf(members[1]).x, 0);
    // The second still counts as 90 wide, not 90.5, as the smaller change was not taken up.
    EXPECT_EQ(FrameOf(members[2]).x, 90);

    // The type takes effect without a turn of the loop. The third member now lies under the
    // second, which is 20 high.
    view->SetArrangementType(GroupArrangementType::Column);
    EXPECT_EQ(FrameOf(members[2]), RectF(0, 20, 70, 20));
}

TEST_F(ArrangementView, ChildrenAddedOneByOneAreArrangedOnce)
{
    constexpr float kWidth = 20;
    const auto view = AddView({0, 0, 400, 100}, GroupArrangementType::Row, {});
    view->SetHorizontalAlignment(arrange::AlignmentHorizontal::Center);
    const auto first = MakeRef<CountingMember>();
    first->UI_SetLocalRectF({0, 0, kWidth, 10});
    view->ChildPushBack(first);
    Settle();
    EXPECT_EQ(FrameOf(first).x, (400 - kWidth) / 2);

    // Each member added moves the first one, as the row stays centred; it moves once for them all.
    first->moves = 0;
    // Ten members of 20 fill 200 of 400, so the first goes from 190 to 100. Arranging after each
    // addition would move it nine times, by 10 each.
    for (int i = 0; i < 9; ++i)
        AddMember(*view, {kWidth, 10});
    EXPECT_EQ(first->moves, 0) << "nothing is arranged before the loop's turn";
    Settle();
    EXPECT_EQ(FrameOf(first).x, (400 - 10 * kWidth) / 2);
    EXPECT_EQ(first->moves, 1);

    // A change of frame before the turn arranges them, and then the turn has nothing left to do.
    AddMember(*view, {kWidth, 10});
    view->UI_SetLocalRectF({0, 0, 420, 100});
    EXPECT_EQ(FrameOf(first).x, (420 - 11 * kWidth) / 2);
    first->moves = 0;
    Settle();
    EXPECT_EQ(first->moves, 0);

    // Rearrange does not wait for the turn; nor does a removal leave the removed child in the arrangement.
    const UI_SubViewPtr last = AddMember(*view, {kWidth, 10});
    view->Rearrange();
    EXPECT_EQ(FrameOf(first).x, (420 - 12 * kWidth) / 2);
    view->ChildRemove(last);
    view->Rearrange();
    EXPECT_EQ(FrameOf(first).x, (420 - 11 * kWidth) / 2);
}

TEST_F(ArrangementView, ANestedViewIsPlacedByTheOuterOneAndFollowsItsType)
{
    const auto outer = AddView({0, 0, 400, 200}, GroupArrangementType::Column, {{100, 20}});
    // The host gives the inner view no frame. Its size comes from its members, 30 + 40 wide and 10
    // high, and its place from the outer column, below the first member's 20.
    const auto inner = MakeRef<UI_ArrangementView>();
    inner->SetArrangementType(GroupArrangementType::Row);
    inner->UI_Show(true);
    outer->ChildPushBack(inner);
    AddMember(*inner, {30, 10});
    const UI_SubViewPtr second = AddMember(*inner, {40, 10});
    AddMember(*outer, {80, 30});
    Settle();
    // The inner view counts as a member here, so index 2 is the child of 80 by 30 that follows it.
    const std::vector<UI_NodePtr> outerMembers = Children(*outer, false);

    EXPECT_EQ(FrameOf(inner), RectF(0, 20, 70, 10));
    EXPECT_EQ(FrameOf(second), RectF(30, 0, 40, 10));
    EXPECT_EQ(FrameOf(outerMembers[2]).y, 30);

    second->UI_Show(false);
    // Only the outer frame changes, yet the inner view shrinks to the 30 of its one shown member:
    // arranging the outer view measures the inner one anew.
    outer->UI_SetLocalRectF({0, 0, 401, 200});
    EXPECT_EQ(FrameOf(inner), RectF(0, 20, 30, 10));

    second->UI_Show(true);
    // Changing the inner type also moves the outer view's children. The inner height grows from 10
    // to 20, and the member below goes from 30 to 40.
    inner->SetArrangementType(GroupArrangementType::Column);
    EXPECT_EQ(FrameOf(inner), RectF(0, 20, 40, 20));
    EXPECT_EQ(FrameOf(second), RectF(0, 10, 40, 10));
    EXPECT_EQ(FrameOf(outerMembers[2]).y, 40);

    // Taken out, the inner view arranges itself again in its own frame.
    outer->ChildRemove(inner);
    Settle();
    EXPECT_EQ(FrameOf(outerMembers[2]).y, 20);
    mWindow->ChildPushBack(inner);
    // With the outer view gone from above it, the inner view obeys its own type and keeps the
    // frame it is given.
    inner->SetArrangementType(GroupArrangementType::Row);
    inner->UI_SetLocalRectF({0, 0, 300, 50});
    EXPECT_EQ(FrameOf(second), RectF(30, 0, 40, 10));
}

TEST_F(ArrangementView, AChildRemovedWhileTheViewIsStillIsNeverPlacedAgain)
{
    const auto view = AddView({0, 0, 400, 100}, GroupArrangementType::Row, {{50, 20}, {60, 20}});
    UI_NodePtr first = Children(*view, false)[0];
    const UI_NodePtr second = Children(*view, false)[1];
    view->UI_SetLayoutsChildren(false);
    view->ChildRemove(first);
    // Drops the test's own reference, so an arrangement that still listed the child without owning
    // it would touch a destroyed object. The second member moving from 50 to 0 shows that the
    // child no longer takes up room.
    first = nullptr;
    view->UI_SetLocalRectF({0, 0, 300, 100});
    EXPECT_EQ(FrameOf(second).x, 0);
}

TEST_F(ArrangementView, ANestedViewOutlivesItsOuterView)
{
    auto outer = AddView({0, 0, 400, 200}, GroupArrangementType::Column, {{100, 20}});
    const auto inner = MakeRef<UI_ArrangementView>();
    inner->SetArrangementType(GroupArrangementType::Row);
    inner->UI_Show(true);
    outer->ChildPushBack(inner);
    AddMember(*inner, {30, 10});
    const UI_SubViewPtr second = AddMember(*inner, {40, 10});
    mWindow->ChildRemove(outer);
    // The outer view is let go while the inner one is still its child. The inner one lives on
    // through the test's pointer and must keep nothing that leads back to the outer view.
    outer = nullptr;

    mWindow->ChildPushBack(inner);
    inner->UI_SetLocalRectF({0, 0, 300, 50});
    EXPECT_EQ(FrameOf(second), RectF(30, 0, 40, 10));
}

TEST_F(ArrangementView, SeparatorsThatTheHostRemovesAreNotPlacedAgain)
{
    const auto view = AddView({0, 0, 400, 100}, GroupArrangementType::Row, {{50, 20}, {60, 20}, {70, 20}});
    view->EnableSeparators(true);
    // The loop runs over a copy, as removing a child changes the view's own list.
    for (const UI_NodePtr& separator : Children(*view, true))
        view->ChildRemove(separator);
    view->UI_SetLocalRectF({0, 0, 300, 100});
    EXPECT_TRUE(Children(*view, true).empty());

    // The same for members: after this the next arrangement has nothing to place and must bring
    // nothing back.
    view->DeleteChildren();
    view->UI_SetLocalRectF({0, 0, 200, 100});
    EXPECT_EQ(view->ChildSize(), 0u);
}

TEST_F(ArrangementView, AViewArrangesOnlyOnceItHasAParent)
{
    const auto view = MakeRef<UI_ArrangementView>();
    view->SetArrangementType(GroupArrangementType::Row);
    view->UI_SetLocalRectF({0, 0, 300, 50});
    view->UI_Show(true);
    const UI_SubViewPtr first = AddMember(*view, {40, 10});
    const UI_SubViewPtr second = AddMember(*view, {40, 10});
    // Without a parent both members stay at 0. Joining the window places the second at 40 straight
    // away, before the loop has turned.
    EXPECT_EQ(FrameOf(second).x, 0);

    mWindow->ChildPushBack(view);
    EXPECT_EQ(FrameOf(second).x, 40);
    EXPECT_EQ(view->UI_GetLayoutBinding(), kBindStretch);
    // IsSeparator depends on this default ID to recognise nested views.
    EXPECT_EQ(view->UI_GetNodeID(), "UI_ArrangementView");
}

TEST_F(ArrangementView, BoundChildrenStretchAndKeepTheirNaturalSize)
{
    const auto view = AddView({0, 0, 300, 100}, GroupArrangementType::Column, {{80, 20}, {50, 20}});
    // A plain pointer is enough, because the view keeps the child for the whole test.
    const auto stretching = dynamic_cast<UI_SubView*>(Children(*view, false)[0].get());
    stretching->UI_SetLayoutBinding(kBindRightEdge);
    view->UI_SetLocalRectF({0, 0, 120, 100});
    // The bound child takes the full width of the column, while its unbound sibling keeps its 50.
    EXPECT_EQ(FrameOf(stretching).width, 120);
    EXPECT_EQ(FrameOf(Children(*view, false)[1]).width, 50);

    stretching->UI_SetLayoutBinding(kBindLeftEdge);
    view->UI_SetLocalRectF({0, 0, 121, 100});
    // The stretched 120 was not taken for a size set by the host, so unbinding brings back the 80.
    EXPECT_EQ(FrameOf(stretching).width, 80) << "the natural width is still the host's";
}

TEST_F(ArrangementView, FramesLandOnWholeUnitsOfTheRoot)
{
    // The fractions come from a parent, so rounding within the view alone would not do. Unrounded,
    // the last member would start at 0.3 + 10.2 + 0.7 = 11.2 across and 0.6 down.
    const auto panel = mWindow->Add({0.3f, 0.6f, 300, 100});
    const auto view = AddChild<UI_ArrangementView>(*panel, {0, 0, 300, 100});
    view->SetArrangementType(GroupArrangementType::Row);
    view->SetHorizontalSpacing(0.7f);
    AddMember(*view, {10.2f, 10});
    const UI_SubViewPtr last = AddMember(*view, {10, 10});
    Settle();
    // Both origins are taken globally and subtracted, so the check holds wherever the window
    // itself lies.
    const RectF global = last->UI_LocalToGlobalF(last->UI_GetLocalRectF());
    const RectF window = mWindow->UI_LocalToGlobalF(mWindow->UI_GetLocalRectF());
    EXPECT_EQ(global.x - window.x, std::floor(global.x - window.x));
    EXPECT_EQ(global.y - window.y, std::floor(global.y - window.y));
}

TEST_F(ArrangementView, SizesThatAreNoNumbersLeaveNoNaNFrame)
{
    const auto view = AddView({0, 0, 300, 100}, GroupArrangementType::AutoLayout, {{20, 20}, {20, 20}});
    const UI_SubViewPtr odd = AddMember(*view, {20, 20});
    for (const float length : {-50.0f, 0.0f, 1e30f, NAN, INFINITY}) {
        odd->UI_SetLocalRectF({0, 0, length, length});
        // Each odd length serves as the member's size and as the view's width. The plain frame
        // after it shows that no NaN stays behind in the positions once the view has a usable
        // width again.
        for (const RectF frame : {RectF(0, 0, length, 100), RectF(0, 0, 300, 100)}) {
            view->UI_SetLocalRectF(frame);
            for (const UI_NodePtr& child : view->Children()) {
                const RectF placed = FrameOf(child);
                EXPECT_FALSE(std::isnan(placed.x) || std::isnan(placed.y)) << length;
            }
        }
    }
}

TEST_F(ArrangementView, SixtyMixedChildrenOpenAndReWrap)
{
    // No type is set, so this covers the view's default arrangement. The seed is fixed here too,
    // with members 12 to 41 wide and 8 to 21 high.
    const auto view = mWindow->Add<UI_ArrangementView>({0, 0, 380, 280});
    std::mt19937 random(3);
    for (int i = 0; i < 60; ++i)
        AddMember(*view, {12.0f + random() % 30, 8.0f + random() % 14});
    Settle();
    ExpectTidy(*view);
    EXPECT_GT(RowCount(*view), 1u);
    for (const float width : {380.0f, 250.0f, 390.0f}) {
        view->UI_SetLocalRectF({0, 0, width, 280});
        SCOPED_TRACE(width);
        ExpectTidy(*view);
    }
}

} // namespace
} // namespace qelui::ui
