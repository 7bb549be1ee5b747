/*
 * Exercises dragging and dropping rows of UI_MultiColumnTree: where dropped rows land, which drops
 * are refused, when a drag starts, and how the view scrolls while one hovers at its edge. The
 * fixture replaces the system's drag loop with a callback, so a simulated mouse gesture starts the
 * drag and the callback then runs mDuringDrag, which calls the tree's enter, over and drop or
 * leave handlers itself. The dragged rows travel as bytes holding their addresses, and the
 * handlers run while the source tree is still inside its drag. The last test returns false from
 * that callback and goes through the real loop instead.
 */
#include <qelui/controls/tree/TreeColors.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/RealDrag.h>
#include <qelui/ui/transfer/OS_DropTarget.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/transfer/OS_SendData.h>

#include <gmock/gmock.h>

#include <cstdint>
#include <cstring>
#include <functional>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;
using RowPtr = UI_MultiColumnTree::RowPtr;
using RowList = UI_MultiColumnTree::RowList;
using Bytes = std::vector<unsigned char>;

constexpr float kRowHeight = 18;
// One pixel of separator follows each row, so the row at opened index 3 starts at 3 * 19 = 57.
constexpr float kRowStep = kRowHeight + 1;
/// A tree without a header starts its content one pixel down.
constexpr float kContentTop = 1;

/// The bytes that a drag of these rows carries: each row's identity, in order.
Bytes Payload(const RowList& rows)
{
    Bytes bytes(rows.size() * sizeof(std::uint64_t));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The address is widened to 64 bits, so a row takes eight bytes whatever the pointer size.
        const auto identity = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(rows[i].get()));
        std::memcpy(bytes.data() + i * sizeof(identity), &identity, sizeof(identity));
    }
    return bytes;
}

class TreeDragDropTest : public ControlTest {
protected:
    TreeDragDropTest()
    {
        // Default member initializers have already run here, so both trees exist before the body
        // uses them.
        Prepare(*mTree);
        Prepare(*mOther);
        // Rows drag without the system's loop: the test plays the drop targets' part inside the callback.
        mTree->SetSelectedRowsBeingDraggedCallback(
            MakeSharedFunction<bool(const MouseEvent&)>([this](const MouseEvent&) {
                ++mDrags;
                // Tests that only count drags leave mDuringDrag empty, and calling an empty
                // std::function would throw.
                if (mDuringDrag)
                    mDuringDrag();
                return true;
            }));
    }

    void Prepare(UI_MultiColumnTree& tree)
    {
        tree.Init();
        tree.SetSupportDragOverRow(true);
        tree.SetDropSupportCallback(
            MakeSharedFunction<bool(UI_MultiColumnTree::DropAction, UI_MultiColumnTree::DropSupportData*)>(
                [this](UI_MultiColumnTree::DropAction action, UI_MultiColumnTree::DropSupportData* data) {
                    // Only hovering is recorded, so mLastPlace keeps the last place a drag-over
                    // reported, even after the drop. "-" stands for a place that is not on a row,
                    // where the index tells the gap.
                    if (action == UI_MultiColumnTree::DropAction::Over)
                        mLastPlace = {data->row ? mNames[data->row.get()] : L"-", data->betweenRowIndex};
                    return false; // the tree's own rules decide
                }));
    }

    RowPtr Add(const wchar_t* name, const RowPtr& parent = nullptr, UI_MultiColumnTree* tree = nullptr)
    {
        // Without a tree the row goes to mTree, and without a parent to the top level.
        const RowPtr row = (tree ? tree : mTree.get())->CreateAndAppendRow(parent, /*noLayout=*/false);
        mNames[row.get()] = name;
        return row;
    }

    std::vector<UTF16String> Names(const RowList& rows)
    {
        // Looking up a row that Add did not register yields an empty name and adds an entry to
        // mNames.
        std::vector<UTF16String> names;
        for (const RowPtr& row : rows)
            names.push_back(mNames[row.get()]);
        return names;
    }

    /// Enters, moves over and drops at a point of the target's content, with these bytes.
    bool DropAt(UI_MultiColumnTree& target, const PointF& inContent, const Bytes& bytes)
    {
        // The receiving side does not own its reference to the data object, so sent must stay
        // alive until the last handler has returned.
        datatransfer::OS_SendData sent;
        sent.PutAsBytes(target.GetRowsDraggedDataType(), bytes.data(), static_cast<unsigned long>(bytes.size()));
        datatransfer::OS_ReceiveData data(sent.GetDataObject(), /*ownsReference=*/false);
        // Content coordinates become the tree's by adding the top pixel alone, which fits only a
        // tree that is not scrolled.
        const PointF point(inContent.x, inContent.y + kContentTop);
        long effect = kDropEffectNone;
        target.UI_HandleDragEnter(point, data, effect);
        target.UI_HandleDragOver(point, data, effect);
        // Cleared again so that the effect checked below was written by the drop and not left over
        // from the drag-over.
        effect = kDropEffectNone;
        const bool taken = target.UI_HandleDrop(point, data, effect);
        EXPECT_EQ(effect, taken ? kDropEffectMove : kDropEffectNone);
        return taken;
    }

    /// Drags the selected rows from the row's first cell, and drops them inside the drag.
    bool DragSelectedTo(const RowPtr& from, UI_MultiColumnTree& target, const PointF& inContent)
    {
        // Stays false when the drop is refused and also when no drag starts at all.
        bool taken = false;
        RowList selected;
        // The selection is read before the press, since the press and the drop can change it.
        mTree->GetSelectedRows(selected);
        mDuringDrag = [&] { taken = DropAt(target, inContent, Payload(selected)); };
        Paint(*mTree);
        const PointF start = from->GetCellRect(0).Center();
        mInput.MoveTo(*mTree->GetContentView(), start);
        mInput.Press();
        // Four pixels is just past the three that a press may move without starting a drag. The
        // callback, and with it the whole drop, runs inside this call.
        mInput.MoveTo(*mTree->GetContentView(), {start.x, start.y + 4});
        mInput.Release();
        // The function refers to locals of this method, so it must not outlive the call.
        mDuringDrag = nullptr;
        return taken;
    }

    /// The middle of an opened row, and a point just above its bottom edge, in content coordinates.
    static PointF Middle(int openedIndex) { return {30, openedIndex * kRowStep + kRowHeight / 2}; }
    // For index 3 this gives 3 * 19 + 17 = 74, one pixel above the row's bottom edge at 75. That
    // is close enough to the edge to mean the gap below, while Middle means the row itself.
    static PointF NearBottom(int openedIndex) { return {30, openedIndex * kRowStep + kRowHeight - 1}; }

    boost::intrusive_ptr<UI_MultiColumnTree> mTree = mWindow->Add<UI_MultiColumnTree>({0, 0, 200, 200}, 2, kRowHeight);
    // Starts at x 210, ten pixels right of the first tree's edge. Drop points are local to the
    // target, so this offset does not enter into them.
    boost::intrusive_ptr<UI_MultiColumnTree> mOther =
        mWindow->Add<UI_MultiColumnTree>({210, 0, 200, 200}, 2, kRowHeight);
    // Keys are plain addresses and keep no row alive. Names need not be unique.
    std::map<const UI_MultiColumnTreeRow*, UTF16String> mNames;
    std::function<void()> mDuringDrag;
    int mDrags = 0;
    std::pair<UTF16String, long> mLastPlace;
};

TEST_F(TreeDragDropTest, ARowDroppedBetweenTwoLaterRowsLandsExactlyThere)
{
    Add(L"A");
    const RowPtr b = Add(L"B");
    for (const wchar_t* name : {L"C", L"D", L"E"})
        Add(name);
    mTree->SelectRow(b, true, true, true);
    EXPECT_TRUE(DragSelectedTo(b, *mTree, NearBottom(3)));
    // The index is that of the row above the gap, D, counted while B is still in its old place.
    // Taking B out shifts D to 2, and B must then land at 3.
    EXPECT_EQ(mLastPlace, std::make_pair(UTF16String(L"-"), 3L));
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"A", L"C", L"D", L"B", L"E"));

    // Above the first row's top edge, to the front.
    mTree->SelectRow(mTree->GetRow(2), true, true, true);
    // D now has index 2. The point lies one pixel into the first row, near enough to its top edge
    // to count as the place above it.
    EXPECT_TRUE(DragSelectedTo(mTree->GetRow(2), *mTree, {30, 1}));
    EXPECT_EQ(mLastPlace.second, UI_MultiColumnTree::kDropAboveFirstRow);
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"D", L"A", L"C", L"B", L"E"));
}

TEST_F(TreeDragDropTest, RowsDroppedOntoARowBecomeItsFirstChildrenInReverse)
{
    const RowPtr a = Add(L"A"), b = Add(L"B"), c = Add(L"C");
    mTree->SetSupportMultipleSelections(true);
    mTree->SelectRows({a, b}, true, true, true);
    // 2 * 19 + 9 = 47 is the middle of C, so the drop goes onto the row and not beside it.
    EXPECT_TRUE(DragSelectedTo(a, *mTree, Middle(2)));
    EXPECT_EQ(mLastPlace.first, L"C");
    // The payload lists A before B, and the result is as if each row in turn were put in front of
    // the children already there.
    EXPECT_THAT(Names(c->GetChildRows()), ElementsAre(L"B", L"A"));
    // Only C is left at the top level; its two new children are not counted with false.
    EXPECT_EQ(mTree->CountRows(false), 1u);
    EXPECT_FALSE(mTree->IsAnyRowSelected());
}

TEST_F(TreeDragDropTest, DropsOntoTheirOwnChildrenOrRowsThatTakeNoneAreRefused)
{
    const RowPtr a = Add(L"A"), a1 = Add(L"A1", a);
    const RowPtr leaf = Add(L"leaf"), custom = Add(L"custom");
    Add(L"last");
    leaf->SetCanHaveChildren(false);
    mTree->SetRowHasCustomChild(custom, true, 30);
    mTree->SelectRow(a, true, true, true);
    // A's child, a row that may have no children, and a row whose custom area would hide them.
    for (const PointF& onto : {Middle(1), Middle(2), Middle(3)}) {
        // A refused drop must also leave A selected, because the next round and the accepted drop
        // below drag the selection without setting it again.
        EXPECT_FALSE(DragSelectedTo(a, *mTree, onto)) << onto.y;
        EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"A", L"A1", L"leaf", L"custom", L"last"));
    }
    // At the top edge of the row below a custom area, the rows go behind the row with the area.
    EXPECT_TRUE(DragSelectedTo(a, *mTree, {30, 4 * kRowStep + 30 + 1 + 1}));
    // The area and its separator push "last" down from 76 to 107, and the drop point is 108. The
    // bytes name only A, yet A1 moves along as its child.
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"leaf", L"custom", L"A", L"A1", L"last"));
    (void)a1;
}

TEST_F(TreeDragDropTest, BytesThatNameNoRowOfTheDragInProgressAreRefused)
{
    const RowPtr a = Add(L"A"), b = Add(L"B");
    Paint(*mTree);
    // The bytes are the valid identity of a row of this very tree, so the missing drag is the only
    // ground for refusal.
    EXPECT_FALSE(DropAt(*mTree, Middle(1), Payload({a}))) << "no drag runs";

    mTree->SelectRow(a, true, true, true);
    Bytes twelve = Payload({a});
    // Twelve bytes are one and a half identities, so the length alone rules them out.
    twelve.resize(12);
    const Bytes foreign = {1, 2, 3, 4, 5, 6, 7, 8};
    // The second payload has the right length but names no row. The third mixes the dragged row
    // with one outside the tree, and a single such row must make the whole drop fail.
    for (const Bytes& bytes : {twelve, foreign, Payload({a, MakeRef<UI_MultiColumnTreeRow>()})}) {
        mDuringDrag = nullptr;
        // Starts as true so that the check below also fails if the callback never runs.
        bool taken = true;
        mTree->SetSelectedRowsBeingDraggedCallback(MakeSharedFunction<bool(const MouseEvent&)>([&](const MouseEvent&) {
            // The gap below B is a place where accepting A would give B, A, so a wrongly accepted
            // drop would show in the order.
            taken = DropAt(*mTree, NearBottom(1), bytes);
            return true;
        }));
        Paint(*mTree);
        mInput.Drag(*mTree->GetContentView(), a->GetCellRect(0).Center(), a->GetCellRect(0).Center() + PointF(0, 6));
        EXPECT_FALSE(taken) << bytes.size();
        EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"A", L"B"));
    }
    const auto plain = MakeRef<UI_MultiColumnTree>();
    // A tree that was not prepared as the fixture's are does not ask for drag events.
    EXPECT_FALSE(plain->UI_WantsDragDropEvents());
    EXPECT_TRUE(mTree->UI_WantsDragDropEvents());
    (void)b;
}

TEST_F(TreeDragDropTest, ARowDraggedToAnotherTreeLeavesTheFirst)
{
    const RowPtr a = Add(L"A"), b = Add(L"B");
    Add(L"X", nullptr, mOther.get());
    Paint(*mOther);
    mTree->SelectRow(a, true, true, true);
    // Below the other tree's last row.
    EXPECT_TRUE(DragSelectedTo(a, *mOther, {30, 100}));
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"B"));
    EXPECT_THAT(Names(mOther->GetOpenedRows()), ElementsAre(L"X", L"A"));
    // The row object lives on through the test's reference, but the first tree no longer finds it.
    EXPECT_EQ(mTree->GetRowIndex(a), -1);
    Paint(*mTree);
    // Both trees are painted after the move, before the cell views are examined: they must refer
    // to the same row object and hang under the other tree's content.
    Paint(*mOther);
    EXPECT_TRUE(a->HasCellViews());
    EXPECT_EQ(dynamic_cast<CellView&>(*a->GetCellView(0)).GetTreeRow(), a);
    EXPECT_EQ(a->GetCellView(0)->UI_GetParentNode(), mOther->GetContentView().get());
    (void)b;
}

TEST_F(TreeDragDropTest, ADragStartsOnlyPastThreePixels)
{
    const RowPtr a = Add(L"A");
    Paint(*mTree);
    const PointF start = a->GetCellRect(0).Center();
    // Exactly three pixels must not start a drag, while 3.5 must, so the two rounds add up to one.
    for (const float distance : {3.0f, 3.5f}) {
        mInput.MoveTo(*mTree->GetContentView(), start);
        mInput.Press();
        mInput.MoveTo(*mTree->GetContentView(), {start.x + distance, start.y});
        mInput.Release();
    }
    EXPECT_EQ(mDrags, 1);
}

TEST_F(TreeDragDropTest, TheDropLineMarksThePlaceAndTheViewScrollsEverySecondStepAtItsEdge)
{
    // Thirty rows take 30 * 19 = 570 pixels in a view 200 high, which leaves room to scroll.
    for (int i = 0; i < 30; ++i)
        Add(L"r");
    mTree->ScrollToTop();
    Paint(*mTree);
    mTree->SelectRow(mTree->GetRow(0), true, true, true);
    std::vector<float> tops;
    std::vector<float> dropLines;
    mDuringDrag = [&] {
        datatransfer::OS_SendData sent;
        const Bytes bytes = Payload({mTree->GetRow(0)});
        sent.PutAsBytes(mTree->GetRowsDraggedDataType(), bytes.data(), static_cast<unsigned long>(bytes.size()));
        datatransfer::OS_ReceiveData data(sent.GetDataObject(), false);
        long effect = kDropEffectNone;
        const PointF point(30, NearBottom(2).y + kContentTop);
        mTree->UI_HandleDragEnter(point, data, effect);
        mTree->UI_HandleDragOver(point, data, effect);
        // Painted between the drag-over and the leave, while the drop line is still due to show.
        for (const DrawCall& call : Paint(*mTree).GetCalls(DrawKind::Stroke))
            if (call.color == mTree->GetThemeColor(kTreeDropLine))
                dropLines.push_back(call.bounds.y);
        // Near the bottom edge of the view.
        const PointF edge(30, mTree->UI_GetLocalRectF().height - 6);
        for (int step = 0; step < 4; ++step) {
            mTree->UI_HandleDragOver(edge, data, effect);
            tops.push_back(mTree->GetScrollView()->GetViewedContentRectF().y);
        }
        // Leaving instead of dropping ends the hover without moving any row.
        mTree->UI_HandleDragLeave(data);
    };
    mInput.Drag(*mTree->GetContentView(), mTree->GetRow(0)->GetCellRect(0).Center(), {30, 20});
    // Below the third row, in the surface: one pixel down for the content.
    EXPECT_THAT(dropLines, ElementsAre(3 * kRowStep - 1 - 0.5f + kContentTop));
    // The first event at the edge scrolls and the second does not, giving 18, 18, 36, 36. A step
    // is the row's height, without its separator.
    EXPECT_THAT(tops, ElementsAre(kRowHeight, kRowHeight, 2 * kRowHeight, 2 * kRowHeight));
}

TEST_F(TreeDragDropTest, ADragAtTheViewsEdgeAsFarDownAsTheLastOfAMillionRowsScrollsByARowAsAtTheTop)
{
    // Rows whose last ones stand where the last of a million rows do: the areas of two rows above them take the place
    // of the rows before.
    constexpr int kRows = 30, kViewRow = 10, kSteps = 4;
    // (1,000,000 - 30) * 19 = 18,999,430. That is above 2^24 = 16,777,216, where a float can no
    // longer hold every whole number, so positions kept as floats would be off by a pixel for odd
    // values.
    constexpr double kTailTop = (1'000'000.0 - kRows) * kRowStep;
    // Stays below 2^24, as does the second area of 8,999,390, so both heights are exact floats.
    // One area for the whole distance would not be below that limit.
    constexpr float kFirstArea = 10'000'000;
    // What each drag-over event at the bottom edge of the view, from a view whose top is a pixel below the row's,
    // has scrolled since the drag began.
    const auto scrolls = [&](const RowList& rows) {
        mTree->ScrollRowIntoView(rows[kViewRow], /*alignTop=*/true, 0);
        mTree->GetScrollView()->OffsetScroll({0, -1}, nullptr, nullptr, /*updateNow=*/false);
        Paint(*mTree);
        const RowPtr dragged = rows[kViewRow + 1];
        mTree->SelectRow(dragged, true, true, true);
        const UI_ScrollViewPtr scroller = mTree->GetScrollView();
        std::vector<double> scrolled;
        mDuringDrag = [&] {
            datatransfer::OS_SendData sent;
            const Bytes bytes = Payload({dragged});
            sent.PutAsBytes(mTree->GetRowsDraggedDataType(), bytes.data(), static_cast<unsigned long>(bytes.size()));
            datatransfer::OS_ReceiveData data(sent.GetDataObject(), false);
            long effect = kDropEffectNone;
            const PointF edge(30, mTree->UI_GetLocalRectF().height - 6);
            mTree->UI_HandleDragEnter(edge, data, effect);
            // Read after the enter event, so the results hold only what the drag-over events
            // scrolled.
            const double start = scroller->GetViewedContentOrigin().y;
            for (int step = 0; step < kSteps; ++step) {
                mTree->UI_HandleDragOver(edge, data, effect);
                // Subtracted as doubles, so that the distances near the top and far down can be
                // compared exactly.
                scrolled.push_back(scroller->GetViewedContentOrigin().y - start);
            }
            mTree->UI_HandleDragLeave(data);
        };
        // The cell is located through its view in the tree's own coordinates, which stay small
        // however far the content is scrolled. The mouse is therefore aimed at the tree and not at
        // its content view.
        const Rect32 cell = mTree->UI_GlobalToLocal(
            dragged->GetCellView(0)->UI_LocalToGlobal(dragged->GetCellView(0)->UI_GetLocalRect()));
        const PointF from(static_cast<float>(cell.x) + 10, static_cast<float>(cell.y) + kRowHeight / 2);
        mInput.Drag(*mTree, from, {from.x, from.y + 10});
        // The function refers to locals of this call, and the lambda is called a second time with
        // other rows.
        mDuringDrag = nullptr;
        return scrolled;
    };

    RowList rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back(Add(L"top"));
    const std::vector<double> atTheTop = scrolls(rows);
    // A row on every second event.
    EXPECT_THAT(atTheTop, ElementsAre(kRowHeight, kRowHeight, 2 * kRowHeight, 2 * kRowHeight));

    mTree->RemoveAllRows(/*silent=*/true);
    const RowPtr first = Add(L"first"), second = Add(L"second");
    mTree->SetRowHasCustomChild(first, true, kFirstArea);
    // Each row above the tail takes its height, its area and two separators.
    mTree->SetRowHasCustomChild(second, true, static_cast<float>(kTailTop - 2 * (kRowHeight + 2) - kFirstArea));
    rows.clear();
    for (int i = 0; i < kRows; ++i)
        rows.push_back(Add(L"far"));
    // The areas add up as (18 + 2 + 10,000,000) + (18 + 2 + 8,999,390) = 18,999,430. If the layout
    // differs, the comparison below would mean nothing, so the test stops here.
    ASSERT_EQ(rows.front()->GetExactCellRect(0).y, kTailTop);
    EXPECT_EQ(scrolls(rows), atTheTop);
}

TEST_F(TreeDragDropTest, TheCursorOverrideHearsWhereThePointerIs)
{
    const RowPtr a = Add(L"A");
    std::vector<UI_MultiColumnTree::CursorHint> hints;
    mTree->SetCursorOverride(
        MakeSharedFunction<bool(const PointF&, Flags<unsigned char>, UI_MultiColumnTree::CursorHint)>(
            [&](const PointF&, Flags<unsigned char>, UI_MultiColumnTree::CursorHint hint) {
                hints.push_back(hint);
                return true;
            }));
    EXPECT_TRUE(mTree->GetCursorOverrideFxn());
    Paint(*mTree);
    const ui::UI_SubViewPtr content = mTree->GetContentView();
    EXPECT_TRUE(content->UI_DoCursor(content.get(), a->GetCellRect(0).Center(), {}));
    mInput.MoveTo(*content, a->GetCellRect(0).Center());
    mInput.Press();
    // A move of one pixel each way is too short to start a drag, so the hint for dragging a row is
    // expected from the press on a row alone.
    mInput.MoveBy({1, 1});
    mInput.Release();
    mTree->SetSupportMultipleSelections(true);
    // The only row ends at 18, so this press falls on empty content, where multiple selection
    // makes it a marquee.
    mInput.MoveTo(*content, {50, 150});
    mInput.Press();
    mInput.MoveBy({1, 1});
    mInput.Release();
    using Hint = UI_MultiColumnTree::CursorHint;
    // Only the presence of each hint is checked, not its order or how often it came.
    EXPECT_NE(std::find(hints.begin(), hints.end(), Hint::OverContent), hints.end());
    EXPECT_NE(std::find(hints.begin(), hints.end(), Hint::RowDrag), hints.end());
    EXPECT_NE(std::find(hints.begin(), hints.end(), Hint::Marquee), hints.end());
}

// One drag for real, through the system's loop: a second thread works the mouse.

TEST_F(TreeDragDropTest, ARealDragMovesARowBetweenTwoLaterRows)
{
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E"})
        Add(name);
    // Returning false leaves the drag to the tree, which runs the system's loop; the fixture's
    // callback returns true to prevent that.
    mTree->SetSelectedRowsBeingDraggedCallback(
        MakeSharedFunction<bool(const MouseEvent&)>([](const MouseEvent&) { return false; }));
    datatransfer::OS_DropTarget target;
    // The system's loop delivers its events through the registered window, so nothing after this
    // could succeed without it.
    ASSERT_TRUE(target.RegisterWindow(mWindow.get()));
    Paint(*mTree);
    const auto content = mTree->GetContentView();
    const Point32 start(content->UI_LocalToGlobalF(mTree->GetRow(1)->GetCellRect(0).Center()));
    const Point32 end(content->UI_LocalToGlobalF(NearBottom(3)));
    bool moved = false;
    {
        // The inner block destroys the drag before the window is revoked as a drop target.
        const RealDrag drag(start, end);
        // Waits for the button's release as well as the new order, so the mouse is no longer held
        // when the block ends.
        moved = PumpUntil([&] {
            return drag.IsReleased() &&
                   Names(mTree->GetOpenedRows()) == std::vector<UTF16String>{L"A", L"C", L"D", L"B", L"E"};
        });
    }
    target.RevokeWindow();
    EXPECT_TRUE(moved);
    // Repeats the comparison so that a failed wait also prints the order the rows ended up in.
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"A", L"C", L"D", L"B", L"E"));
}

} // namespace
} // namespace qelui::controls
