/*
 * Drives a header row and its tree together, through calls and through simulated mouse and keys,
 * and checks that both sides agree. The header names columns by ids that start at 1 and stay with
 * a column when it moves, while the tree counts them by index from 0; Order() reads the one side
 * and Widths() the other. Row texts live in the fixture's map, from which the tree's sort function
 * reads them. The tests go from numbering, moving and sorting through dragging, resizing and
 * painting to a header that loses its tree.
 */
#include <qelui/controls/tree/TreeColors.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/controls/tree/UI_MultiColumnTreeHeaderRow.h>
#include <qelui/drawing/resources/CursorID.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ErrorMatchers.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;
using RowPtr = UI_MultiColumnTree::RowPtr;
using ColumnID = UI_MultiColumnTreeHeaderRow::ColumnID;

constexpr float kRowHeight = 18;
// The width that a column has until a test sets it. It is not handed to the tree, so it has to
// match the tree's own starting width.
constexpr float kWidth = 70;
constexpr float kHeaderHeight = UI_MultiColumnTreeHeaderRow::kDesiredHeight;

/// Opens the header's geometry and tells which cursors it asked for.
class TestHeader : public UI_MultiColumnTreeHeaderRow {
public:
    using UI_MultiColumnTreeHeaderRow::GetColumnAtPosition;
    using UI_MultiColumnTreeHeaderRow::GetColumnBeingDragged;
    using UI_MultiColumnTreeHeaderRow::GetColumnRect;
    using UI_MultiColumnTreeHeaderRow::GetColumnSeparatorAtPosition;
    using UI_MultiColumnTreeHeaderRow::OnSortIsRowLess;
    using UI_MultiColumnTreeHeaderRow::UI_MultiColumnTreeHeaderRow;

    void SetColumnMoveCursor() const override { cursors.push_back(utility::kCursorClosedHand); }
    void SetColumnResizeCursor() const override { cursors.push_back(utility::kCursorLeftRight); }

    // Mutable because the cursor overrides are const. It is never emptied, so a test sees all the
    // requests since its header was made.
    mutable std::vector<int> cursors;
};

class TreeHeaderRowTest : public ControlTest {
protected:
    TreeHeaderRowTest()
    {
        mTree->Init();
        // Reads the texts when the sort asks, not when the row is added. The index is not checked,
        // so a row needs a text for each column index it is sorted by; rows with a single text are
        // sorted by the first column only.
        mTree->SetCellSortDataFunction(MakeSharedFunction<UTF16String(RowPtr, unsigned long)>(
            [this](RowPtr row, unsigned long column) { return mTexts[row.get()][column]; }));
    }

    // The row comes first because its address is the key for its texts. Adding does not sort: rows
    // stay in the order they came until a sort is asked for.
    RowPtr Add(std::vector<UTF16String> texts)
    {
        const RowPtr row = mTree->CreateAndAppendRow(nullptr, /*noLayout=*/false);
        mTexts[row.get()] = std::move(texts);
        return row;
    }

    // Gives the first text stored for each row, from the top down. It serves as the row's name and
    // stays the same when columns move.
    std::vector<UTF16String> Column0()
    {
        std::vector<UTF16String> texts;
        for (const RowPtr& row : mTree->GetOpenedRows())
            texts.push_back(mTexts[row.get()][0]);
        return texts;
    }

    std::vector<ColumnID> Order() const
    {
        std::vector<ColumnID> order;
        for (unsigned long i = 0; i < mHeader->GetCountOfColumns(); ++i)
            order.push_back(mHeader->GetColumnAt(i));
        return order;
    }

    std::vector<float> Widths() const
    {
        std::vector<float> widths;
        for (unsigned long column = 0; column < mTree->GetNumberOfColumns(); ++column)
            widths.push_back(mTree->GetColumnWidth(column));
        return widths;
    }

    /// Where column `index` ends, its separator pixel included, in header coordinates.
    float RightEdge(unsigned long index) const
    {
        // With the starting widths the edges are at 71, 142 and 213, as each column takes 70 and
        // its separator 1.
        float right = 0;
        for (unsigned long column = 0; column <= index; ++column)
            right += mTree->GetColumnWidth(column) + 1;
        return right;
    }

    boost::intrusive_ptr<UI_MultiColumnTree> mTree =
        mWindow->Add<UI_MultiColumnTree>({0, 0, 300, 200}, /*columns=*/3, kRowHeight);
    // Being made with the tree is enough to become its header row; no further call attaches it.
    boost::intrusive_ptr<TestHeader> mHeader = MakeRef<TestHeader>(mTree.get());
    std::map<const UI_MultiColumnTreeRow*, std::vector<UTF16String>> mTexts;
};

TEST_F(TreeHeaderRowTest, AHeaderNumbersTheTreesColumnsAndSitsAboveTheRows)
{
    EXPECT_THAT(Order(), ElementsAre(1u, 2u, 3u));
    EXPECT_EQ(mHeader->GetSortColumn(), 1u);
    EXPECT_TRUE(mHeader->IsSortDirectionAscending());
    EXPECT_EQ(mHeader->GetColumnAllowedMinimumWidth(2), 10);
    EXPECT_EQ(mHeader->GetColumnName(2), L"");
    EXPECT_EQ(mTree->GetHeaderRow(), mHeader);
    EXPECT_EQ(mHeader->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 0, 300, kHeaderHeight));
    // The header takes 20 of the tree's 200, which leaves 180 for the rows.
    EXPECT_EQ(mTree->GetScrollView()->UI_GetLocalRectF(/*inParent=*/true), RectF(0, kHeaderHeight, 300, 180));

    // One width unlike the others, so that a column inserted before it is seen to shift it.
    mTree->SetColumnWidth(0, 100);
    // An id of 0 asks for the next free one, here 4 after the three that the tree started with.
    EXPECT_EQ(mHeader->AppendColumn(L"Size", 0), 4u);
    EXPECT_THAT(Widths(), ElementsAre(100, kWidth, kWidth, kWidth));
    // The second argument is the id to insert after, with 0 for the very front; the third is the
    // id wanted. The new column pushes the width of 100 from index 0 to 1.
    EXPECT_EQ(mHeader->InsertColumn(L"First", 0, 0), 5u);
    EXPECT_THAT(Order(), ElementsAre(5u, 1u, 2u, 3u, 4u));
    EXPECT_THAT(Widths(), ElementsAre(kWidth, 100, kWidth, kWidth, kWidth));
    // Both failures return 0 and add nothing: id 2 is in use already, and there is no column 77 to
    // insert after.
    EXPECT_EQ(mHeader->InsertColumn(L"Taken", 1, 2), 0u);
    EXPECT_EQ(mHeader->InsertColumn(L"Nowhere", 77, 0), 0u);
    EXPECT_EQ(mHeader->InsertColumn(L"Asked", 3, 40), 40u);
    EXPECT_THAT(Order(), ElementsAre(5u, 1u, 2u, 3u, 40u, 4u));
    EXPECT_EQ(mHeader->GetColumnName(40), L"Asked");

    // Without a tree nothing changes before the contract error.
    const auto orphan = MakeRef<UI_MultiColumnTreeHeaderRow>(nullptr);
    EXPECT_THROW(orphan->InsertColumn(L"x", 0, 0), qelcore::config::Error);
    EXPECT_EQ(orphan->GetCountOfColumns(), 0u);
    EXPECT_EQ(orphan->GetColumnWidth(1), 0);
    EXPECT_FALSE(orphan->UI_DoMouseEvent(orphan.get(),
                                         MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {5, 5})));
}

TEST_F(TreeHeaderRowTest, MovingAndRemovingColumnsKeepsTheTreeInStep)
{
    // Widths of 10, 20 and 30 mark the columns 1, 2 and 3, so a width that did not travel with its
    // column is noticed.
    mTree->SetColumnWidth(0, 10);
    mTree->SetColumnWidth(1, 20);
    mTree->SetColumnWidth(2, 30);
    struct Case {
        long newIndex;
        std::vector<ColumnID> order;
        std::vector<float> widths;
    };
    // The index names a gap in the order before the move. Column 1 to gap 2 goes in front of
    // column 3 and ends up second; gap 1 is directly behind it, so nothing moves. -1 means last.
    const Case cases[] = {
        {2, {2, 1, 3}, {20, 10, 30}},
        {-1, {2, 3, 1}, {20, 30, 10}},
        {1, {1, 2, 3}, {10, 20, 30}},
        {7, {2, 3, 1}, {20, 30, 10}}, // past the end counts as last
    };
    for (const Case& c : cases) {
        mHeader->MoveColumn(1, c.newIndex, /*silent=*/true);
        EXPECT_EQ(Order(), c.order) << c.newIndex;
        EXPECT_EQ(Widths(), c.widths) << c.newIndex;
        // Puts the columns back, from 2, 3, 1 to 1, 2, 3 for instance. The ASSERT below is there
        // because each case counts on this start.
        mHeader->MoveColumn(1, 0, true);
        mHeader->MoveColumn(2, 1, true);
        ASSERT_THAT(Order(), ElementsAre(1u, 2u, 3u));
    }
    mHeader->MoveColumn(99, 0, false); // no such column
    EXPECT_THAT(Order(), ElementsAre(1u, 2u, 3u));

    mHeader->RemoveColumn(1);
    EXPECT_THAT(Order(), ElementsAre(2u, 3u));
    EXPECT_THAT(Widths(), ElementsAre(20, 30));
    // Column 1 was the sort column. Its removal passes the sort to the first column that is left,
    // and only when none is left does the id become invalid.
    EXPECT_EQ(mHeader->GetSortColumn(), 2u);
    EXPECT_EQ(mHeader->GetColumnAllowedMinimumWidth(1), 10); // kept, as ids are not given out again
    mHeader->RemoveColumn(3);
    mHeader->RemoveColumn(2);
    EXPECT_EQ(mHeader->GetSortColumn(), UI_MultiColumnTreeHeaderRow::kInvalidColumnID);
    EXPECT_EQ(mTree->GetNumberOfColumns(), 0u);
}

TEST_F(TreeHeaderRowTest, TheComparisonIgnoresTheCaseOfAsciiLettersAndKeepsEqualRowsInOrder)
{
    const RowPtr lowerB = Add({L"b"}), upperA = Add({L"A"}), empty = Add({L""}), lowerA = Add({L"a"});
    // Neither row is less than the other, so "A" and "a" count as equal and their order of arrival
    // decides.
    EXPECT_FALSE(mHeader->OnSortIsRowLess(upperA.get(), lowerA.get()));
    EXPECT_FALSE(mHeader->OnSortIsRowLess(lowerA.get(), upperA.get()));
    EXPECT_TRUE(mHeader->OnSortIsRowLess(empty.get(), upperA.get()));
    mTree->SortTree();
    EXPECT_THAT(Column0(), ElementsAre(L"", L"A", L"a", L"b"));
    // Sorts at once, without SortTree(). The comparison itself is turned round and not the
    // finished list, so the equal rows "A" and "a" keep their order here too.
    mHeader->SetSortDirection(false);
    EXPECT_TRUE(mHeader->OnSortIsRowLess(lowerB.get(), upperA.get()));
    EXPECT_THAT(Column0(), ElementsAre(L"b", L"A", L"a", L""));

    // Sorting by a column that is gone asks for nothing.
    mHeader->RemoveColumn(1);
    mHeader->RemoveColumn(2);
    mHeader->RemoveColumn(3);
    EXPECT_FALSE(mHeader->OnSortIsRowLess(lowerB.get(), upperA.get()));
}

TEST_F(TreeHeaderRowTest, ClicksOnATitleSortAndDragsPastTenPixelsMoveTheColumn)
{
    Add({L"b", L"2", L"x"});
    Add({L"a", L"1", L"y"});
    // x is 100, inside the second title, which runs from 71 to 142, and out of reach of the
    // separators at both ends.
    const PointF onSecond(kWidth + 30, 10);
    struct Case {
        float dx;
        ColumnID sortColumn;
        bool ascending;
    };
    // A click sorts by the column, the next reverses; 9 pixels still click, exactly 10 neither click nor drag.
    const Case cases[] = {{0, 2, true}, {9, 2, false}, {10, 2, false}};
    for (const Case& c : cases) {
        mInput.Drag(*mHeader, onSecond, {onSecond.x + c.dx, onSecond.y});
        EXPECT_EQ(mHeader->GetSortColumn(), c.sortColumn) << c.dx;
        EXPECT_EQ(mHeader->IsSortDirectionAscending(), c.ascending) << c.dx;
    }
    // Sorted by the second column downwards: "2" stands before "1", so row "b" comes first.
    EXPECT_THAT(Column0(), ElementsAre(L"b", L"a"));
    EXPECT_THAT(Order(), ElementsAre(1u, 2u, 3u));

    // While a title is dragged, it shows under the pointer and a mark shows where it would land.
    mInput.MoveTo(*mHeader, onSecond);
    mInput.Press();
    mInput.MoveTo(*mHeader, {RightEdge(2) + 20, 10}); // past the last title: the mark is at its end
    // Painted while the button is still down, as the dragged title and the drop mark belong to the
    // drag.
    const RecordingCanvas& dragged = Paint(*mHeader);
    const auto count = [&](DrawKind kind, UI_Color id) {
        const auto calls = dragged.GetCalls(kind);
        return std::count_if(calls.begin(), calls.end(),
                             [&](const DrawCall& call) { return call.color == ui::GetColor(id); });
    };
    EXPECT_EQ(count(DrawKind::Fill, kTreeHeaderDraggedFill), 1);
    EXPECT_EQ(count(DrawKind::Stroke, kTreeHeaderDropMark), 1);
    EXPECT_THAT(mHeader->cursors, ::testing::Each(utility::kCursorClosedHand));
    // Each() also accepts an empty list, so this makes sure that a cursor was asked for at all.
    EXPECT_FALSE(mHeader->cursors.empty());
    // Escape ends the drag while the button is down, and the release that follows must not drop
    // the title.
    mInput.PressKey(Key::Escape);
    mInput.Release();
    EXPECT_THAT(Order(), ElementsAre(1u, 2u, 3u));

    // Past the last title: the second column goes last, its width with it.
    mInput.Drag(*mHeader, onSecond, {RightEdge(2) + 20, onSecond.y});
    EXPECT_THAT(Order(), ElementsAre(1u, 3u, 2u));
    // Takes hold at 183, in the last title, which is now column 2, and lets go left of the header:
    // the column goes to the front.
    mInput.Drag(*mHeader, {RightEdge(2) - 30, 10}, {-5, 10});
    EXPECT_THAT(Order(), ElementsAre(2u, 1u, 3u));
    EXPECT_EQ(mHeader->GetColumnBeingDragged(), UI_MultiColumnTreeHeaderRow::kInvalidColumnID);

    // With the first column fixed, a drop on it lands second, and left of the header does nothing.
    mHeader->SetAllowColumnMovingByUser(true, /*allowFirstColumn=*/false);
    mInput.Drag(*mHeader, {RightEdge(2) - 30, 10}, {10, 10});
    EXPECT_THAT(Order(), ElementsAre(2u, 3u, 1u));
    // The last title is now column 1. The same drop left of the header moved a title to the front
    // before, but that place is now fixed.
    mInput.Drag(*mHeader, {RightEdge(2) - 30, 10}, {-5, 10});
    EXPECT_THAT(Order(), ElementsAre(2u, 3u, 1u));
}

TEST_F(TreeHeaderRowTest, SeparatorsAreHitNearTheRightEdgeAndDragWidthsLive)
{
    // The edge is at 71, and the separator answers from 8 pixels before it to 2 after, that is
    // from 63 to 73. At 62 the pointer is on the title again.
    const float edge = RightEdge(0);
    EXPECT_EQ(mHeader->GetColumnSeparatorAtPosition({edge - 8, 5}), 1u);
    EXPECT_EQ(mHeader->GetColumnSeparatorAtPosition({edge + 2, 5}), 1u);
    EXPECT_EQ(mHeader->GetColumnSeparatorAtPosition({edge - 9, 5}), 0u);
    EXPECT_EQ(mHeader->GetColumnAtPosition({edge - 9, 5}), 1u);

    // True means that the header has set a cursor. Over the middle of a title it sets none and
    // returns false.
    EXPECT_TRUE(mHeader->UI_DoCursor(mHeader.get(), {edge - 1, 5}, {}));
    EXPECT_THAT(mHeader->cursors, ElementsAre(utility::kCursorLeftRight));
    EXPECT_FALSE(mHeader->UI_DoCursor(mHeader.get(), {edge - 30, 5}, {}));

    std::vector<float> previous;
    mTree->SetColumnResizedCallback(
        MakeSharedFunction<void(unsigned long, float)>([&](unsigned long, float width) { previous.push_back(width); }));
    mInput.MoveTo(*mHeader, {edge - 1, 5});
    mInput.Press();
    // The distance dragged counts, not the pointer's position: from edge - 1 to edge + 29 is 30
    // pixels, which makes 70 into 100.
    mInput.MoveTo(*mHeader, {edge + 29, 5});
    EXPECT_EQ(mTree->GetColumnWidth(0), kWidth + 30); // live
    // 99 pixels to the left of the start would give 70 - 99 = -29, so the least width of 10 takes
    // over.
    mInput.MoveTo(*mHeader, {edge - 100, 5});
    EXPECT_EQ(mTree->GetColumnWidth(0), 10); // stops at the least width
    // Brings back the width from before the press, with the button still held.
    mInput.PressKey(Key::Escape);
    EXPECT_EQ(mTree->GetColumnWidth(0), kWidth);
    mInput.Release();
    EXPECT_FALSE(previous.empty());

    // A hidden separator cannot be taken hold of either, even right on the edge.
    mHeader->SetHiddenColumnSeparators({1});
    EXPECT_EQ(mHeader->GetColumnSeparatorAtPosition({edge, 5}), 0u);
    mHeader->SetHiddenColumnSeparators({});
    mHeader->SetAllowColumnResizingByUser(true, /*allowFirstColumn=*/false);
    EXPECT_FALSE(mHeader->UI_DoCursor(mHeader.get(), {edge - 1, 5}, {}));
    // With the first column barred from resizing, a drag of 41 pixels from its separator leaves
    // the width as it was.
    mInput.Drag(*mHeader, {edge - 1, 5}, {edge + 40, 5});
    EXPECT_EQ(mTree->GetColumnWidth(0), kWidth);
}

TEST_F(TreeHeaderRowTest, ADoubleClickOnASeparatorFitsTheColumnToItsContents)
{
    mTree->SetAllowChildren(false);
    const float edge = RightEdge(1);
    // Column id 2 is index 1 in the tree, and its separator ends at 142. With no callback and an
    // empty title there is nothing to fit to, so the width stays.
    mInput.DoubleClick(*mHeader, {edge - 1, 5});
    EXPECT_EQ(mTree->GetColumnWidth(1), kWidth); // no best-fit callback

    mHeader->SetColumnBestFitWidthCallback(MakeSharedFunction<float(ColumnID)>([](ColumnID) { return 120.0f; }));
    mInput.DoubleClick(*mHeader, {edge - 1, 5});
    // The 120 from the callback and 2 pixels more.
    EXPECT_EQ(mTree->GetColumnWidth(1), 122);

    // A long title wins over the contents, with room for the arrow.
    const UTF16String title(40, L'W');
    mHeader->SetColumnName(2, title);
    mHeader->ResizeColumnToFitContents(2);
    // Only a lower bound, since the exact width of forty letters depends on the font.
    EXPECT_GT(mTree->GetColumnWidth(1), 122 + 24);
}

TEST_F(TreeHeaderRowTest, TheSortColumnShowsItsArrowAndTheTitlesScrollWithTheRows)
{
    // Paints anew on each call, so it tells what the header shows now. The arrow is the only image
    // in the header, which makes the images drawn a count of arrows.
    const auto arrows = [&] {
        std::vector<RectF> bounds;
        for (const DrawCall& call : Paint(*mHeader).GetCalls(DrawKind::Image))
            bounds.push_back(call.bounds);
        return bounds;
    };
    // 14 by 8, at the right of the first title and centred in the strip.
    EXPECT_THAT(arrows(), ElementsAre(RectF(RightEdge(0) - 14 - 2, 6, 14, 8)));
    mHeader->SetSortColumn(3);
    EXPECT_THAT(arrows(), ElementsAre(RectF(RightEdge(2) - 14 - 2, 6, 14, 8)));
    mHeader->ShowSortIndicator(false);
    EXPECT_TRUE(arrows().empty());

    // The columns now take 71 + 71 + 401 = 543 of a 300 wide view, so there is room to scroll
    // sideways.
    mTree->SetColumnWidth(2, 400);
    for (int i = 0; i < 3; ++i)
        Add({L"r", L"r", L"r"});
    mTree->GetScrollView()->ScrollIntoView({300, 0, 10, 10}, /*updateNow=*/true);
    const float scrolled = mTree->GetScrollView()->GetViewedContentRectF().x;
    // At 0 the check below would hold even for titles that never scroll.
    ASSERT_GT(scrolled, 0);
    EXPECT_EQ(mHeader->GetColumnRect(2).x, RightEdge(0) - scrolled);
}

TEST_F(TreeHeaderRowTest, TheArrowShowsOnlyWhileTheRowsFollowASort)
{
    const auto arrowCount = [&] { return Paint(*mHeader).GetCalls(DrawKind::Image).size(); };
    Add({L"b", L"2", L"x"});
    Add({L"a", L"1", L"y"});
    ASSERT_EQ(arrowCount(), 1u);

    // Without sort texts a click sorts nothing, so the title claims no order.
    mTree->SetCellSortDataFunction({});
    mInput.Click(*mHeader, {kWidth / 2, 10});
    // An ascending sort by the first column would have put "a" first, so the unchanged order shows
    // that nothing was sorted.
    EXPECT_THAT(Column0(), ElementsAre(L"b", L"a"));
    EXPECT_EQ(arrowCount(), 0u);

    // A sorting function of the host's own sorts without them; none at all sorts nothing.
    mTree->SetRowSortingFunction(MakeSharedFunction<bool(UI_MultiColumnTreeRow*, UI_MultiColumnTreeRow*)>(
        [&](UI_MultiColumnTreeRow* a, UI_MultiColumnTreeRow* b) { return mTexts[a][1] < mTexts[b][1]; }));
    // The arrow comes back without a click, as the header goes by what the tree can sort with at
    // the time it paints.
    EXPECT_EQ(arrowCount(), 1u);
    mTree->SetRowSortingFunction({});
    EXPECT_EQ(arrowCount(), 0u);
}

TEST_F(TreeHeaderRowTest, AHeaderThatOutlivesItsTreeOrIsReplacedLetsGoOfIt)
{
    Add({L"b"});
    Add({L"a"});
    // A tree has one header row at a time: making the second takes the tree away from the first,
    // which lives on without a parent.
    const auto second = MakeRef<TestHeader>(mTree.get());
    EXPECT_EQ(mHeader->GetParentTree(), nullptr);
    EXPECT_EQ(mTree->GetHeaderRow(), second);
    EXPECT_EQ(mHeader->UI_GetParentNode(), nullptr);
    mHeader->SetSortDirection(false); // sorts no tree
    // Follows the second header, which is still ascending. The direction set on the replaced one
    // has no effect.
    mTree->SortTree();
    EXPECT_THAT(Column0(), ElementsAre(L"a", L"b"));

    mTree->SetHeaderRow(nullptr);
    EXPECT_EQ(second->GetParentTree(), nullptr);
    // With no header the rows move up from 20 to 1 and gain the 19 pixels.
    EXPECT_EQ(mTree->GetScrollView()->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 1, 300, 199));

    const auto third = MakeRef<TestHeader>(mTree.get());
    // The window and the fixture both hold on to the tree, so both have to let go before it can
    // end.
    mWindow->ChildRemove(mTree);
    mTree.reset();
    EXPECT_EQ(third->GetParentTree(), nullptr);
    EXPECT_EQ(third->GetColumnWidth(1), 0);
    // Nothing is checked after these two calls: the test passes when they return although the tree
    // is gone.
    third->SetSortColumn(2);
    Paint(*third);
}

} // namespace
} // namespace qelui::controls
