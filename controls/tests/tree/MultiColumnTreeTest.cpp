/*
 * Drives a multi-column tree control in a test window and compares its row hierarchy, cell
 * geometry, painting, scrolling, selection and callbacks with exact values. The first tests work
 * rows without a tree; later ones share a fixture that holds a 200 by 200 tree, a name for each
 * row and a count of selection notices. Input goes through a driver, and painting goes to a
 * recording canvas whose draw calls are read back. Cell views come with painting, so tests paint
 * before they look for one. Several cases run at the top and again some twenty million pixels
 * down, expecting equal results.
 */
#include <qelui/controls/tree/TreeColors.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/core/text/TextUtils.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>
#include <qelui/ui/window/OS_ViewContainer.h>
#include <qelui/ui/window/UI_OSSubViewAdapter.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;
using RowPtr = UI_MultiColumnTree::RowPtr;
using RowList = UI_MultiColumnTree::RowList;

// Rows stand 19 pixels apart at this height, since a separator one pixel high follows each of
// them. Expected tops are therefore written as multiples of kRowHeight + 1: the third row starts
// at 38.
constexpr float kRowHeight = 18;

/// The tops of the pixels on the canvas of the lines across that strokes in the colour draw, each one pixel wide
/// through the centres of a row of pixels.
std::vector<float> LinesAcross(const RecordingCanvas& canvas, const limner::ColorRGBA& color)
{
    // A stroke one pixel wide that fills a row of pixels runs through their centres, so its y is
    // half a pixel more than the row's top. A path "M 0 19.5 L 90 19.5" under an identity
    // transform therefore reports 19.
    constexpr float kHalfPixel = 0.5f;
    std::vector<float> tops;
    for (const DrawCall& call : canvas.GetCalls(DrawKind::Stroke)) {
        if (!(call.color == color))
            continue;
        std::istringstream steps(call.path);
        std::string verb;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Reads the path as pairs of a move and a line, and stops at the first step that breaks
        // the pattern, so a rectangle's path adds nothing. Whether a segment runs across is
        // decided before the transform is applied; the transform then maps its start to the
        // canvas.
        while (steps >> verb >> x0 >> y0 && verb == "M" && steps >> verb >> x1 >> y1 && verb == "L")
            if (y0 == y1)
                tops.push_back(call.transform.Map(PointF(x0, y0)).y - kHalfPixel);
    }
    return tops;
}

/// A row made outside a tree, to work the hierarchy directly.
class TestRow : public UI_MultiColumnTreeRow {
public:
    using UI_MultiColumnTreeRow::AppendChildRow;
    using UI_MultiColumnTreeRow::EraseCellRect;
    using UI_MultiColumnTreeRow::InsertChildRow;
    using UI_MultiColumnTreeRow::MoveCell;
    using UI_MultiColumnTreeRow::PopCellView;
    using UI_MultiColumnTreeRow::RemoveChildRow;
    using UI_MultiColumnTreeRow::SetCellRect;
    using UI_MultiColumnTreeRow::SetCellRects;
    using UI_MultiColumnTreeRow::SetCellView;
};

// InsertChildRow takes the row to insert behind and answers the new index, so putting rows[1]
// behind rows[0] gives 1 and pushes rows[2] to 2. A refused insert answers -1 and leaves the count
// at 3, and an index past the end answers null instead of raising. Removing a row clears its
// parent, which is why a second removal of the same row answers false.
TEST(TreeRowTest, ChildRowsKeepTheirPlaceAndParent)
{
    const auto parent = MakeRef<TestRow>();
    RowPtr rows[3];
    for (RowPtr& row : rows)
        row = MakeRef<TestRow>();
    EXPECT_EQ(parent->AppendChildRow(rows[0]), 0);
    EXPECT_EQ(parent->AppendChildRow(rows[2]), 1);
    EXPECT_EQ(parent->InsertChildRow(rows[1], rows[0]), 1);
    EXPECT_EQ(parent->InsertChildRow(MakeRef<TestRow>(), MakeRef<TestRow>()), -1); // after no child
    EXPECT_EQ(parent->CountChildRows(), 3u);
    EXPECT_EQ(parent->GetChildRow(2), rows[2]);
    EXPECT_EQ(parent->GetChildRow(3), nullptr);
    EXPECT_EQ(rows[1]->GetParentRow(), parent);
    EXPECT_EQ(rows[1]->GetLevel(), 1u);
    EXPECT_TRUE(parent->IsADescendent(rows[2]));

    EXPECT_TRUE(parent->RemoveChildRow(rows[1]));
    EXPECT_EQ(rows[1]->GetParentRow(), nullptr);
    EXPECT_EQ(parent->GetChildRowIndex(rows[1]), -1);
    EXPECT_FALSE(parent->RemoveChildRow(rows[1]));
}

// A copied row lists the same child objects as the original, while each child has one parent link,
// and that link names the original. If the copy's destructor detached the children it lists, as a
// row that owned them would, the child here would lose its parent although the original is still
// alive. The grandchild is checked as well, so the whole branch must come through.
TEST(TreeRowTest, ACopyThatDiesLeavesTheOriginalsChildrenAlone)
{
    const auto original = MakeRef<TestRow>();
    const auto child = MakeRef<TestRow>();
    const auto grandchild = MakeRef<TestRow>();
    original->AppendChildRow(child);
    child->AppendChildRow(grandchild);
    {
        const RowPtr copy = MakeRef<UI_MultiColumnTreeRow>(*original);
        EXPECT_EQ(copy->GetChildRows().size(), 1u); // shared, as copies are
    }
    EXPECT_EQ(child->GetParentRow(), original);
    EXPECT_EQ(child->CountChildRows(), 1u);
    EXPECT_EQ(grandchild->GetParentRow(), child);
}

// The getter answers through its return value and writes the colour only when one is set. The grey
// put in beforehand shows that an unset row leaves the caller's variable as it was, so a caller
// may load it with a default and ignore the result.
TEST(TreeRowTest, ColoursAreReportedOnlyWhileSet)
{
    const auto row = MakeRef<TestRow>();
    limner::ColorRGBA color{0.5f, 0.5f, 0.5f};
    EXPECT_FALSE(row->GetBackgroundColor(color));
    EXPECT_EQ(color, limner::ColorRGBA(0.5f, 0.5f, 0.5f));
    row->SetBackgroundColor({1, 0, 0});
    EXPECT_TRUE(row->GetBackgroundColor(color));
    EXPECT_EQ(color, limner::ColorRGBA(1, 0, 0));
    row->ClearCustomBackgroundColor();
    EXPECT_FALSE(row->GetBackgroundColor(color));
}

TEST(TreeRowTest, MovingACellPutsItBeforeTheTarget)
{
    struct Case {
        unsigned long from, to;
        std::vector<float> widths; // the cells' widths tell them apart
    };
    // Each row starts with widths 1, 2, 3, 4. Moving column 0 to 2 puts it before the cell that
    // stood at 2, not at index 2 of the result: 1 lands between 2 and 3, giving 2, 1, 3, 4.
    // kNoColumn as the target means behind the last cell, and a move leftwards, from 3 to 0,
    // shifts the others right by one.
    const Case cases[] = {
        {0, 2, {2, 1, 3, 4}},
        {0, UI_MultiColumnTreeRow::kNoColumn, {2, 3, 4, 1}},
        {3, 0, {4, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        const auto row = MakeRef<TestRow>();
        for (unsigned long column = 0; column < 4; ++column)
            row->SetCellRect(column, {0, 0, float(column + 1), 1});
        row->MoveCell(c.from, c.to);
        std::vector<float> widths;
        for (unsigned long column = 0; column < 4; ++column)
            widths.push_back(row->GetCellRect(column).width);
        EXPECT_EQ(widths, c.widths) << c.from << " to " << c.to;
    }
    // Asking for a column that has no cell is allowed and answers an empty rectangle; later tests
    // use this to tell that a cell is gone.
    EXPECT_EQ(MakeRef<TestRow>()->GetCellRect(7), RectF());
}

TEST(TreeRowTest, CellViewsAreFoundByTheirColumnWhateverOrderTheyCameInAndMoveWithTheirCells)
{
    const auto row = MakeRef<TestRow>();
    std::vector<ui::UI_SubViewPtr> views;
    for (int i = 0; i < 6; ++i)
        views.push_back(MakeRef<ui::UI_SubView>());
    // More than a row usually shows, set out of the order of their columns, with one replaced.
    for (const unsigned long column : {4ul, 0ul, 2ul, 1ul, 3ul})
        row->SetCellView(column, views[column]);
    // Setting a view on a column that has one replaces it, so column 2 answers views[5] from here
    // on and views[2] is found nowhere.
    row->SetCellView(2, views[5]);
    // Columns 0 to 3 get rectangles while column 4 has a view alone. The difference shows in the
    // move below: the four cells with rectangles carry their views along, and column 4 answers
    // null afterwards.
    for (unsigned long column = 0; column < 4; ++column)
        row->SetCellRect(column, {0, 0, float(column + 1), 1});
    const auto viewsByColumn = [&row] {
        std::vector<ui::UI_SubViewPtr> found;
        for (unsigned long column = 0; column < 6; ++column)
            found.push_back(row->GetCellView(column));
        return found;
    };
    EXPECT_EQ(viewsByColumn(),
              (std::vector<ui::UI_SubViewPtr>{views[0], views[1], views[5], views[3], views[4], nullptr}));
    EXPECT_EQ(views[3]->UI_GetLocalRectF().width, 4) << "a cell's rectangle places its view";

    // The cell of column 0 goes before that of column 2, its view with it.
    row->MoveCell(0, 2);
    EXPECT_EQ(viewsByColumn(),
              (std::vector<ui::UI_SubViewPtr>{views[1], views[0], views[5], views[3], nullptr, nullptr}));
    EXPECT_EQ(row->GetCellRect(1).width, 1);

    // Popping takes a view out without closing the gap: after column 1 is popped, the views of
    // columns 2 and 3 are still found under their own numbers. A column without a view answers
    // null. Once the remaining three are popped, in an order unlike that of their columns, the row
    // reports that it has no views.
    EXPECT_EQ(row->PopCellView(5), nullptr);
    EXPECT_EQ(row->PopCellView(1), views[0]);
    EXPECT_EQ(viewsByColumn(),
              (std::vector<ui::UI_SubViewPtr>{views[1], nullptr, views[5], views[3], nullptr, nullptr}));
    for (const unsigned long column : {3ul, 0ul, 2ul})
        EXPECT_NE(row->PopCellView(column), nullptr) << column;
    EXPECT_FALSE(row->HasCellViews());
}

TEST(TreeRowTest, RowsThatShareTheSpansOfTheirCellsChangeThemApart)
{
    // The shared spans hold x and width for each column and one height; the row adds its own top.
    // Row b at top 19 thus reads span 1, {12, 20}, as the rectangle 12, 19, 20, 18. Many rows can
    // use one object this way, provided that a change made through one row never reaches it.
    const auto spans = MakeRef<TreeCellSpans>();
    spans->spans = {{1, 10}, {12, 20}, {33, 30}};
    spans->height = kRowHeight;
    const auto a = MakeRef<TestRow>(), b = MakeRef<TestRow>();
    a->SetCellRects(spans, 0);
    b->SetCellRects(spans, 19);
    EXPECT_EQ(b->GetCellRect(1), RectF(12, 19, 20, kRowHeight));
    EXPECT_EQ(b->GetCellRect(3), RectF()) << "no span, no cell";

    // Changing one cell and erasing another of row a must leave both the spans object and row b as
    // they were. Cell 0 of a, which was not touched, still reads as its span does.
    a->SetCellRect(1, {5, 6, 7, 8});
    a->EraseCellRect(2);
    EXPECT_EQ(a->GetCellRect(0), RectF(1, 0, 10, kRowHeight));
    EXPECT_EQ(a->GetCellRect(1), RectF(5, 6, 7, 8));
    EXPECT_EQ(a->GetCellRect(2), RectF());
    EXPECT_EQ(b->GetCellRect(1), RectF(12, 19, 20, kRowHeight)) << "the other row keeps its cells";
    EXPECT_EQ(b->GetCellRect(2), RectF(33, 19, 30, kRowHeight));

    // A cell of the row's own beyond the spans stays beside them; the others take the new spans.
    b->SetCellRect(4, {7, 7, 7, 7});
    b->SetCellRects(spans, 38);
    EXPECT_EQ(b->GetCellRect(4), RectF(7, 7, 7, 7));
    EXPECT_EQ(b->GetCellRect(0), RectF(1, 38, 10, kRowHeight));
    EXPECT_EQ(b->GetCellRect(3), RectF());

    // Shared cells move as the row's own do.
    const auto c = MakeRef<TestRow>();
    c->SetCellRects(spans, 0);
    c->MoveCell(0, UI_MultiColumnTreeRow::kNoColumn);
    EXPECT_EQ(std::vector<float>({c->GetCellRect(0).width, c->GetCellRect(1).width, c->GetCellRect(2).width}),
              std::vector<float>({20, 30, 10}));
    EXPECT_EQ(a->GetCellRect(0).width, 10) << "moving one row's cells moves no other's";
}

/// Rows of 19 pixels whose last fifty stand where the last fifty of a million such rows do: two areas below the first
/// two rows take the place of the rows above, as a million rows take minutes to free in the checked build.
struct MillionRowsTail {
    static constexpr float kTall = 19, kStride = kTall + 1;
    static constexpr int kCount = 50;
    static constexpr double kTop = 999'950.0 * kStride;
    static constexpr float kFirstArea = 10'000'000;
};

// Holds the tree, the names of its rows and a counter of selection notices, and offers helpers
// that turn rows into names or places so that expectations read as lists. Rows that a test makes
// directly on the tree have no entry in the map and read as an empty name.
class MultiColumnTreeTest : public ControlTest {
protected:
    MultiColumnTreeTest()
    {
        // The tree refuses rows until Init has run, so it comes before anything a test may add.
        // mTree is already made at this point, because default member initialisers run before the
        // constructor's body.
        mTree->Init();
        mTree->SetWantsKeyboardFocus(true);
        // Add gives the tree no text, so this function is how the tree learns a row's name, for
        // instance when a typed letter looks for a row. It ignores the column, so both columns
        // answer the same name.
        mTree->SetCellSortDataFunction(MakeSharedFunction<UTF16String(RowPtr, unsigned long)>(
            [this](RowPtr row, unsigned long) { return mNames[row.get()]; }));
        mTree->SetRowsSelectionChangedCallback(
            MakeSharedFunction<void(const RowList&)>([this](const RowList&) { ++mSelectionChanges; }));
    }

    // Lays the tree out with each append, which also brings the new row into view; a test that
    // wants the top must scroll back there after its last Add. The name is stored after the
    // append, so a callback that runs during it finds an empty name for the new row.
    RowPtr Add(const wchar_t* name, const RowPtr& parent = nullptr)
    {
        const RowPtr row = mTree->CreateAndAppendRow(parent, /*noLayout=*/false);
        mNames[row.get()] = name;
        return row;
    }

    // A row with an open area takes 19 + 1 + area + 1 pixels. The second area is 19,999,000 - 42 -
    // 10,000,000 = 9,998,958, so both rows together end exactly at the tail's top. One row could
    // not do it: its area would be 19,998,979, an odd number past 2^24 that the float parameter
    // would round. Split in two, each area is held exactly.
    RowList AddTailOfAMillionRows()
    {
        using Tail = MillionRowsTail;
        mTree->SetRowHeight(Tail::kTall);
        const RowPtr first = Add(L"first"), second = Add(L"second");
        mTree->SetRowHasCustomChild(first, true, Tail::kFirstArea);
        // Each row above the tail takes its height, its area and two separators.
        mTree->SetRowHasCustomChild(second, true,
                                    static_cast<float>(Tail::kTop - 2 * (Tail::kTall + 2) - Tail::kFirstArea));
        RowList tail;
        for (int i = 0; i < Tail::kCount; ++i)
            tail.push_back(Add((UTF16String(L"tail ") + std::to_wstring(i).c_str()).c_str()));
        return tail;
    }

    /// As many rows as the tail of a million, of the same height, at the top of the tree.
    RowList AddRowsAtTheTop()
    {
        mTree->SetRowHeight(MillionRowsTail::kTall);
        RowList rows;
        for (int i = 0; i < MillionRowsTail::kCount; ++i)
            rows.push_back(Add((UTF16String(L"top ") + std::to_wstring(i).c_str()).c_str()));
        return rows;
    }

    /// Brings the row to the view's top and the view a pixel further, so that far down a long tree the view's top is
    /// on a pixel that a float does not hold; answers where the row's first line of pixels is, in the tree's
    /// coordinates.
    float ScrollToAPixelBelowTheTopOf(const RowPtr& row)
    {
        mTree->ScrollRowIntoView(row, /*alignTop=*/true, 0);
        // A negative y moves the view's top down the content, so the row's first line of pixels
        // ends up one pixel above the view's top. For the middle row of the tail the view's top
        // becomes 19,999,000 + 25 * 20 + 1 = 19,999,501, an odd number.
        mTree->GetScrollView()->OffsetScroll({0, -1}, nullptr, nullptr, /*updateNow=*/false);
        // The paint gives the row its cell view at the new scroll position, and the place is then
        // taken from that view. Both rectangles are whole pixels in global coordinates, so their
        // difference is exact however far down the content is.
        Paint(*mTree);
        const ui::UI_SubViewPtr cell = row->GetCellView(0);
        EXPECT_TRUE(cell);
        if (!cell)
            return 0;
        const Rect32 tree = mTree->UI_LocalToGlobal(mTree->UI_GetLocalRect());
        return static_cast<float>(cell->UI_LocalToGlobal(cell->UI_GetLocalRect()).y - tree.y);
    }

    /// The places of the selected rows among these, in order of place; a selected row that is none of them counts as
    /// their size.
    std::vector<std::size_t> SelectedAmong(const RowList& rows)
    {
        // Sorting drops the order in which the rows were selected, which Selected keeps. Tests
        // that compare a drag upwards with one downwards, or look for a run without gaps, need
        // places in order and use this one.
        RowList selected;
        mTree->GetSelectedRows(selected);
        std::vector<std::size_t> places;
        for (const RowPtr& row : selected)
            places.push_back(static_cast<std::size_t>(std::find(rows.begin(), rows.end(), row) - rows.begin()));
        std::sort(places.begin(), places.end());
        return places;
    }

    /// Where the tree paints the marquee's fill and its outline, in the tree's coordinates.
    std::vector<RectF> PaintedMarquee()
    {
        // A marquee shows up as two equal rectangles, its fill first and then its outline, since
        // the kinds are gathered in that order, each from a paint of its own. Without a marquee
        // the list is empty. The colour alone identifies the draw calls.
        const limner::ColorRGBA color = mTree->GetThemeColor(kTreeMarquee);
        std::vector<RectF> drawn;
        for (const DrawKind kind : {DrawKind::Fill, DrawKind::Stroke})
            for (const DrawCall& call : Paint(*mTree).GetCalls(kind))
                if (call.color == color)
                    drawn.push_back(call.bounds);
        return drawn;
    }

    std::vector<UTF16String> Names(const RowList& rows)
    {
        std::vector<UTF16String> names;
        for (const RowPtr& row : rows)
            names.push_back(mNames[row.get()]);
        return names;
    }

    std::vector<UTF16String> Selected()
    {
        // Keeps the order in which the tree lists its selection, and several tests depend on it: a
        // range pulled upwards from its anchor comes out with the anchor first, as in D, C, B, A.
        RowList rows;
        mTree->GetSelectedRows(rows);
        return Names(rows);
    }

    std::size_t CountTriangles() const
    {
        // Triangles and cell views are all direct children of the content view, so the two
        // counting helpers tell them apart by their dynamic type. They count what the content
        // holds, independent of what the rows say they have.
        std::size_t count = 0;
        const ui::UI_SubViewPtr content = mTree->GetContentView();
        for (std::size_t i = 0; i < content->ChildSize(); ++i)
            count += dynamic_cast<UI_DisclosureTriangleButton*>(content->ChildGet(i).get()) != nullptr;
        return count;
    }

    std::size_t CountCellViews() const
    {
        std::size_t count = 0;
        const ui::UI_SubViewPtr content = mTree->GetContentView();
        for (std::size_t i = 0; i < content->ChildSize(); ++i)
            count += dynamic_cast<CellView*>(content->ChildGet(i).get()) != nullptr;
        return count;
    }

    // Columns are 70 wide unless a test sets them. Column 0 starts at 1 and column 1 at 1 + 70 + 1
    // = 72, so the cells end at 142 and the rest of the 200 pixels is empty space, where tests
    // start marquees.
    boost::intrusive_ptr<UI_MultiColumnTree> mTree =
        mWindow->Add<UI_MultiColumnTree>({0, 0, 200, 200}, /*columns=*/2, kRowHeight);
    std::map<const UI_MultiColumnTreeRow*, UTF16String> mNames;
    int mSelectionChanges = 0;
};

TEST_F(MultiColumnTreeTest, TheOpenedRowsDescendOnlyThroughOpenRows)
{
    const RowPtr a = Add(L"A"), b = Add(L"B");
    const RowPtr b1 = Add(L"B1", b), b1a = Add(L"B1a", b1), b2 = Add(L"B2", b);
    const RowPtr c = Add(L"C");
    // A closed row hides its descendants from the list but stays in it itself. Closing b then
    // hides b1 and b2 too, so b1's index becomes -1, and c moves up to 2.
    mTree->CloseRow(b1);
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"A", L"B", L"B1", L"B2", L"C"));
    mTree->OpenRow(b1);
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"A", L"B", L"B1", L"B1a", L"B2", L"C"));
    mTree->CloseRow(b);
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"A", L"B", L"C"));
    EXPECT_EQ(mTree->GetOpenedRowIndex(b1), -1);
    EXPECT_EQ(mTree->GetOpenedRowIndex(c), 2);
    // Top-level rows and their direct children are counted whether open or closed: A, B, C, B1 and
    // B2 make five, although B is closed here. B1a on the third level is left out.
    EXPECT_EQ(mTree->CountRows(/*withChildren=*/true), 5u); // two levels only

    mTree->SetRowHasCustomChild(a, true, 40);
    mTree->OpenRow(b);
    // A custom child takes the place of the child rows in the list: B is open and still has B1 and
    // B2, yet neither is listed once the area is set. A null row raises an error here, unlike the
    // inserts, which report failure by value.
    mTree->SetRowHasCustomChild(b, true, 40);
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"A", L"B", L"C"));
    EXPECT_THROW(mTree->SetRowHasCustomChild(nullptr, true, 1), qelcore::config::Error);
}

// Before Init the tree answers null or -1 to new rows and takes changes of height and width
// without raising. After it, an insert behind null goes to the front. With front, A and B at 0 to
// 2, an insert behind B answers 3, and one behind a row that the tree does not hold answers -1 and
// leaves the count at 4. RemoveRow limited to the top level refuses a child row.
TEST_F(MultiColumnTreeTest, RowsAreRefusedBeforeInitAndInsertsLandBehindTheirRow)
{
    const auto fresh = MakeRef<UI_MultiColumnTree>();
    EXPECT_EQ(fresh->CreateAndAppendRow(nullptr, false), nullptr);
    EXPECT_EQ(fresh->AppendRow(MakeRef<UI_MultiColumnTreeRow>(), nullptr, false), -1);
    fresh->SetRowHeight(30); // nothing to lay out yet
    fresh->SetColumnWidth(0, 50);

    const RowPtr a = Add(L"A"), b = Add(L"B");
    const auto front = MakeRef<UI_MultiColumnTreeRow>();
    EXPECT_EQ(mTree->InsertRow(front, nullptr, nullptr, false, true), 0);
    EXPECT_EQ(mTree->InsertRow(MakeRef<UI_MultiColumnTreeRow>(), nullptr, b, false, true), 3);
    EXPECT_EQ(
        mTree->InsertRow(MakeRef<UI_MultiColumnTreeRow>(), nullptr, MakeRef<UI_MultiColumnTreeRow>(), false, true), -1);
    EXPECT_EQ(mTree->CountRows(false), 4u);
    const RowPtr child = Add(L"A1", a);
    EXPECT_FALSE(mTree->RemoveRow(child, /*topLevelOnly=*/true, false));
    EXPECT_TRUE(mTree->RemoveRow(child, false, false));
}

TEST_F(MultiColumnTreeTest, CellsAreIndentedByLevelAndRowsStackWithSeparators)
{
    mTree->SetColumnWidth(1, 100);
    const RowPtr a = Add(L"A"), a1 = Add(L"A1", a);
    const RowPtr b = Add(L"B");
    Paint(*mTree);
    // A row's first cell is indented at the cost of its own width, so the second column stays in
    // line. A at the top level starts at 1 + 20 = 21 and keeps 50 of its 70 pixels; A1, one level
    // down, starts at 41 and keeps 30. Column 1 starts at 72 for both.
    EXPECT_EQ(a->GetCellRect(0), RectF(21, 0, 50, kRowHeight));
    EXPECT_EQ(a->GetCellRect(1), RectF(72, 0, 100, kRowHeight));
    EXPECT_EQ(a1->GetCellRect(0), RectF(41, kRowHeight + 1, 30, kRowHeight));
    EXPECT_EQ(b->GetCellRect(0).y, 2 * (kRowHeight + 1));

    // An open custom child pushes the next row down by its height and a separator.
    mTree->SetRowHasCustomChild(a1, true, 50);
    Paint(*mTree);
    // The area of 50 and its separator move B from 38 to 38 + 51 = 89. The content grows by the
    // same 51, to 3 * 19 + 51 = 108, while its width of 172 counts each column plus one pixel.
    EXPECT_EQ(b->GetCellRect(0).y, 2 * (kRowHeight + 1) + 51);
    EXPECT_EQ(mTree->GetScrollView()->GetContentRectF(), RectF(0, 0, 70 + 1 + 100 + 1, 3 * (kRowHeight + 1) + 51));
}

TEST_F(MultiColumnTreeTest, TheContentHeightCountsEachOpenCustomChildsSeparator)
{
    RowPtr rows[5];
    for (RowPtr& row : rows)
        row = Add(L"r");
    mTree->SetRowHasCustomChild(rows[2], true, 40);
    // Five separators, five rows of 18 and the area of 40 make 135, and the area's own separator
    // brings it to 136. An empty tree still reports a height of 10, so code that derives a row
    // count from the height would go wrong there.
    EXPECT_EQ(mTree->GetScrollView()->GetContentRectF().height, 136); // 5 + 90 + 40 + 1
    mTree->RemoveAllRows(false);
    EXPECT_EQ(mTree->GetScrollView()->GetContentRectF().height, 10);
}

// The benchmark fills 100,000 rows; here a few thousand show the same, as the heap-checked run frees blocks slowly.
TEST_F(MultiColumnTreeTest, ThousandsOfRowsFilledWithoutLayoutGiveViewsOnlyToTheRowsInView)
{
    constexpr int kRows = 5'000;
    mTree->SetNumberOfColumns(3);
    mTree->SetSupportMultipleSelections(true);
    RowPtr last;
    for (int i = 0; i < kRows; ++i)
        last = mTree->CreateAndAppendRow(nullptr, /*noLayout=*/true);
    mTree->LayoutAfterAppendRow(last);
    EXPECT_EQ(mTree->GetOpenedRows().size(), std::size_t(kRows));
    // The layout after the append goes to the end; only rows in view have cell views.
    Paint(*mTree);
    EXPECT_TRUE(mTree->IsRowVisible(last));
    EXPECT_FALSE(mTree->IsRowVisible(mTree->GetRow(0)));
    const std::size_t inView = mTree->GetVisibleRows().size();
    // Ten whole rows of 19 pixels fit in 200, and two more allow for a row cut at the top and one
    // cut at the bottom, so at most 12 rows may have views. With three columns the content then
    // holds 36 cell views at most, not 15,000.
    EXPECT_LE(inView, std::size_t(200 / (kRowHeight + 1)) + 2);
    EXPECT_EQ(CountCellViews(), 3 * inView);

    mTree->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    mInput.PressKey(Key::A, kControlKey);
    RowList selected;
    mTree->GetSelectedRows(selected);
    // Selecting everything reaches rows that have no views, so selection must not depend on what
    // has been painted.
    EXPECT_EQ(selected.size(), std::size_t(kRows));

    mTree->ScrollToTop();
    Paint(*mTree);
    EXPECT_TRUE(mTree->IsRowVisible(mTree->GetRow(0)));
    EXPECT_FALSE(last->HasCellViews());
    EXPECT_EQ(CountCellViews(), 3 * mTree->GetVisibleRows().size());
}

TEST_F(MultiColumnTreeTest, AppendedRowsComeIntoViewAndAFilledTreeOpensAtItsTopWhenTheHostSaysSo)
{
    RowPtr folder;
    for (int i = 0; i < 30; ++i)
        folder = Add(L"row");
    // Before anything is painted, each append went to the end.
    const float end = mTree->GetScrollView()->GetContentRectF().Bottom();
    EXPECT_EQ(mTree->GetScrollView()->GetViewedContentRectF().Bottom(), end);
    mTree->ScrollToTop();
    EXPECT_EQ(mTree->GetScrollView()->GetViewedContentRectF().y, 0);

    Paint(*mTree);
    const RowPtr appended = Add(L"appended");
    Paint(*mTree);
    EXPECT_TRUE(mTree->IsRowVisible(appended));

    mTree->ScrollToTop();
    Paint(*mTree);
    // The new row goes under the thirtieth row while the view is at the top. The single layout
    // call afterwards must bring this child into view, far from where the view stood, which pushes
    // row 0 out of it.
    const RowPtr child = mTree->CreateAndAppendRow(folder, /*noLayout=*/true);
    mTree->LayoutAfterAppendRow(child);
    Paint(*mTree);
    EXPECT_TRUE(mTree->IsRowVisible(child));
    EXPECT_FALSE(mTree->IsRowVisible(mTree->GetRow(0)));
}

TEST_F(MultiColumnTreeTest, AppendedChildRowsComeIntoViewAndEveryOpenedRowHasCurrentCells)
{
    // Parents with a child each, every row laid out as it comes, before anything is painted.
    for (int i = 0; i < 20; ++i)
        Add(L"child", Add(L"parent"));
    const RowList rows = mTree->GetOpenedRows();
    ASSERT_EQ(rows.size(), 40u);
    // The last child is opened row 39, so its top is 39 * 19 = 741 and its bottom 759. The view
    // has to end right there, which needs correct tops for all the rows above it although nothing
    // has been painted yet.
    EXPECT_EQ(mTree->GetScrollView()->GetViewedContentRectF().Bottom(), rows.back()->GetCellRect(0).Bottom());

    // Bringing one row into view gives every opened row the cells of the geometry as it is now, rows out of view
    // too, however long ago they were painted.
    mTree->SetColumnWidth(0, 120);
    // No paint follows, so the rectangles read below come from the scroll itself. Parents and
    // children alternate, so even places are indented by 20 and odd ones by 40; column 1 starts at
    // 1 + 120 + 1 = 122. A row that kept cells from before the width changed would still say 72.
    mTree->ScrollRowIntoView(rows.front(), /*alignTop=*/false, 0);
    EXPECT_EQ(mTree->GetScrollView()->GetViewedContentRectF().y, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float top = static_cast<float>(i) * (kRowHeight + 1);
        const float indent = i % 2 == 0 ? 20 : 40;
        EXPECT_EQ(rows[i]->GetCellRect(0), RectF(1 + indent, top, 120 - indent, kRowHeight)) << i;
        EXPECT_EQ(rows[i]->GetCellRect(1), RectF(122, top, 70, kRowHeight)) << i;
    }
}

TEST_F(MultiColumnTreeTest, RowsAsFarDownAsTheLastOfAMillionAreLaidOutScrolledToAndPaintedAsAtTheTop)
{
    constexpr float kTall = MillionRowsTail::kTall, kStride = MillionRowsTail::kStride;
    constexpr int kTail = MillionRowsTail::kCount;
    constexpr double kTailTop = MillionRowsTail::kTop;
    const RowList tail = AddTailOfAMillionRows();
    const limner::ColorRGBA kCell{1, 0, 0, 1};
    std::vector<RectF> handed;
    // Records the rectangle that the tree hands to the host and paints it in a colour of its own,
    // so one paint gives both views of a cell: what the callback was told and where the fill
    // landed on the canvas.
    mTree->SetDrawCellOfRowCallback(MakeSharedFunction<void(limner::Limner*, RowPtr, unsigned long, RectF)>(
        [&](limner::Limner* limner, RowPtr, unsigned long, RectF cell) {
            handed.push_back(cell);
            limner->GetSurface()->PaintRect(kCell, cell);
        }));

    // Every row has its exact top, and a row scrolled to lands at the top of the view.
    mTree->ScrollRowIntoView(tail.back(), /*alignTop=*/false, 0);
    for (int i = 0; i < kTail; ++i)
        EXPECT_EQ(tail[i]->GetCellRect(1), RectF(72, static_cast<float>(kTailTop + i * kStride), 70, kTall)) << i;
    const RowPtr target = tail[kTail / 2];
    mTree->ScrollRowIntoView(target, /*alignTop=*/true, 0);
    const RectF viewed = mTree->GetScrollView()->GetViewedContentRectF();
    EXPECT_EQ(viewed.y, target->GetCellRect(0).y);

    // Painted there, the rows stand a stride apart with their separators between them, on the pixels where rows stand
    // at the top, as many as there, and what the surface is handed lies near the view.
    const auto paintedCells = [&] {
        handed.clear();
        std::vector<float> tops;
        for (const DrawCall& call : Paint(*mTree).GetCalls(DrawKind::Fill))
            if (call.color == kCell && call.bounds.x == 72) {
                EXPECT_EQ(call.bounds.height, kTall) << call.bounds.y;
                tops.push_back(call.bounds.y);
            }
        // Cells are handed over relative to the view and not as content coordinates near twenty
        // million, where a float would lose odd pixels. The limit of two view heights leaves room
        // for rows cut by the edges.
        for (const RectF& cell : handed)
            EXPECT_LT(std::abs(cell.y), 2 * viewed.height) << cell.y;
        return tops;
    };
    const std::vector<float> farTops = paintedCells();
    // The view's top is on a row's top here, so the number of rows is the view's height over the
    // stride, rounded up for the row cut at the bottom. The first row paints at 1, since the
    // content starts one pixel below the tree's top, and a separator must lie on the pixel above
    // each row.
    const auto expectedRows = static_cast<std::size_t>(std::ceil(viewed.height / kStride));
    ASSERT_EQ(farTops.size(), expectedRows);
    for (std::size_t i = 0; i < farTops.size(); ++i)
        EXPECT_EQ(farTops[i], 1 + static_cast<float>(i) * kStride) << i;
    const std::vector<float> lines = LinesAcross(mCanvas, mTree->GetThemeColor(kTreeRowGridLine));
    for (const float top : farTops)
        EXPECT_THAT(lines, ::testing::Contains(top - 1)) << top;

    // A page further, on a pixel that a float does not hold, and a pixel further still: the rows stand a stride apart
    // where the view's top, held exactly, puts them.
    for (const float step : {viewed.height, 1.0f}) {
        const double top = mTree->GetScrollView()->GetViewedContentOrigin().y + step;
        mTree->GetScrollView()->OffsetScroll({0, -step}, nullptr, nullptr, /*updateNow=*/false);
        // Confirms that the scroll position itself was not rounded; if it were, the expected tops
        // below would be computed from a position that the tree is not at.
        ASSERT_EQ(mTree->GetScrollView()->GetViewedContentOrigin().y, top);
        // Finds the row that the view's top cuts. With the view's top 699 pixels below the tail's
        // top, floor(699 / 20) = 34 gives a first top of 680, painted at 1 + 680 - 699 = -18. The
        // subtraction is done in double and narrowed afterwards, when the result is small.
        const double firstTop = kTailTop + std::floor((top - kTailTop) / kStride) * kStride;
        const std::vector<float> tops = paintedCells();
        ASSERT_FALSE(tops.empty());
        for (std::size_t i = 0; i < tops.size(); ++i)
            EXPECT_EQ(tops[i], static_cast<float>(1 + firstTop - top) + static_cast<float>(i) * kStride) << i;
        // The painted rows must reach past the view's lower edge; otherwise a gap at the bottom
        // would go unnoticed by the check of tops.
        EXPECT_GT(firstTop + static_cast<double>(tops.size()) * kStride, top + viewed.height);
    }
}

TEST_F(MultiColumnTreeTest, TheChildrenOfARowAsFarDownAsTheLastOfAMillionStandOnItsPixelsAsAtTheTop)
{
    // The first row's area stands in for the rows above the last of a million rows of 19 pixels; the second's puts
    // the farRow row on an odd pixel, which a float does not hold there.
    constexpr float kTall = 19, kArea = 30;
    constexpr float kFirstArea = 10'000'000, kSecondArea = 9'999'001;
    mTree->SetRowHeight(kTall);
    const RowPtr nearRow = Add(L"near"), spacer = Add(L"spacer"), farRow = Add(L"far");
    mTree->SetRowHasCustomChild(nearRow, true, kFirstArea);
    mTree->SetRowHasCustomChild(spacer, true, kSecondArea);
    mTree->SetRowHasCustomChild(farRow, true, kArea);
    // The children that are added here take no room, as the custom areas stand in for them. The
    // far row's top is therefore 10,000,021 + 9,999,022 = 19,999,043, which is odd and past 2^24,
    // as the two assertions below require.
    for (const RowPtr& row : {nearRow, farRow}) {
        Add(L"child", row);
        mTree->OpenRow(row);
    }
    // Twenty rows of 20 pixels below the far row make the content long enough for it to be brought
    // to the view's top; without them the scroll would stop at the end of the content.
    for (int i = 0; i < 20; ++i)
        Add(L"below");
    const double farTop = farRow->GetExactCellRect(0).y;
    ASSERT_GT(farTop, 1 << 24);
    ASSERT_NE(static_cast<double>(static_cast<float>(farTop)), farTop) << "a float holds the farRow row's top";

    const auto* const content = dynamic_cast<UI_MultiColumnTreeInnerView*>(mTree->GetContentView().get());
    ASSERT_TRUE(content);
    const Rect32 tree = mTree->UI_LocalToGlobal(mTree->UI_GetLocalRect());
    const auto inTree = [&](const ui::UI_Node& node) {
        return node.UI_LocalToGlobal(node.UI_GetLocalRect()).Translated(-tree.x, -tree.y);
    };
    struct Placed {
        Rect32 cell, triangle, custom, field;
    };
    // The row brought to the view's top and a pixel further, so that the view's top is odd too, and painted: what
    // stands in the row, in the tree's coordinates, and the native field's window on the screen.
    const auto placedAt = [&](const RowPtr& row) {
        mTree->ScrollRowIntoView(row, /*alignTop=*/true, 0);
        mTree->GetScrollView()->OffsetScroll({0, -1}, nullptr, nullptr, /*updateNow=*/false);
        Paint(*mTree);
        Placed placed;
        const ui::UI_SubViewPtr cell = row->GetCellView(1);
        const UI_DisclosureTriangleButton* const triangle = content->GetDisclosureTriangle(row.get());
        const ui::UI_SubViewPtr custom = row->GetCustomChild();
        EXPECT_TRUE(cell && triangle && custom);
        if (!cell || !triangle || !custom)
            return placed;
        // A native field is put in the cell for the time of the measurement and removed again. Its
        // container reports a window rectangle on the screen, which is moved by the tree's origin
        // to compare with the other three.
        const auto field = MakeRef<ui::UI_OSSubViewAdapter>();
        field->GetOSViewContainer()->ChildPushBack(MakeRef<ui::OS_ViewContainer>());
        field->UI_SetLocalRectF({2, 3, 40, 12});
        field->UI_Show(true);
        cell->ChildPushBack(field);
        placed = {inTree(*cell), inTree(*triangle), inTree(*custom),
                  field->GetOSViewContainer()->UI_GetGlobalStructureRect().Translated(-tree.x, -tree.y)};
        cell->ChildRemove(field);
        return placed;
    };
    const Placed top = placedAt(nearRow), bottom = placedAt(farRow);
    EXPECT_EQ(bottom.cell, top.cell);
    EXPECT_EQ(bottom.triangle, top.triangle);
    // Only the tops of the two areas are compared, because their heights differ by design: ten
    // million pixels for the near row and 30 for the far one. Cell, triangle and field have the
    // same size in both rows and are compared whole.
    EXPECT_EQ(bottom.custom.y, top.custom.y);
    EXPECT_EQ(bottom.field, top.field);
    // Where the row's first pixel is one above the view's.
    EXPECT_EQ(top.cell.y, mTree->GetScrollView()->UI_GetLocalRect(/*inParent=*/true).y - 1);
}

TEST_F(MultiColumnTreeTest, ClicksAsFarDownAsTheLastOfAMillionRowsLandOnTheRowsUnderThePointer)
{
    constexpr float kTall = MillionRowsTail::kTall;
    constexpr int kTail = MillionRowsTail::kCount;
    constexpr double kTailTop = MillionRowsTail::kTop;
    const RowList tail = AddTailOfAMillionRows();
    ASSERT_EQ(tail.front()->GetExactCellRect(0).y, kTailTop);

    const Rect32 tree = mTree->UI_LocalToGlobal(mTree->UI_GetLocalRect());
    std::vector<std::pair<UTF16String, PointF>> menus;
    mTree->SetRowContextMenuCallback(MakeSharedFunction<bool(RowPtr, const PointF&, UI_Node&, unsigned long)>(
        [&](RowPtr row, const PointF& point, UI_Node&, unsigned long) {
            menus.emplace_back(row ? mNames[row.get()] : L"-", point);
            return true;
        }));
    // Clicks on a row's first and last lines of pixels and on the separator above it, in the tree's coordinates, and
    // a context-menu click on its first line, which the tree hears where it was.
    const auto clicks = [&](const RowPtr& row) {
        Paint(*mTree);
        const ui::UI_SubViewPtr cell = row->GetCellView(1);
        EXPECT_TRUE(cell);
        if (!cell)
            return std::vector<std::vector<UTF16String>>();
        const Rect32 place = cell->UI_LocalToGlobal(cell->UI_GetLocalRect()).Translated(-tree.x, -tree.y);
        std::vector<std::vector<UTF16String>> selected;
        const auto at = [&](float y) {
            return PointF(static_cast<float>(place.x) + 5, static_cast<float>(place.y) + y);
        };
        // The offsets are the centres of three lines of pixels: the row's first, its last at 18.5,
        // and the separator above it at -0.5. The third click must clear the selection that the
        // first two made, so being wrong by one pixel in either direction fails the test.
        for (const float y : {0.5f, kTall - 0.5f, -0.5f}) {
            mInput.Click(*mTree, at(y));
            selected.push_back(Selected());
        }
        menus.clear();
        mInput.Click(*mTree, at(0.5f), MouseButton::Right);
        EXPECT_THAT(menus, ElementsAre(std::pair(mNames[row.get()], at(0.5f))));
        return selected;
    };
    const RowPtr target = tail[kTail / 2];
    const std::vector<std::vector<UTF16String>> expected = {{mNames[target.get()]}, {mNames[target.get()]}, {}};
    // The view's top on a row's top, which a float holds there, and a pixel further, which it does not.
    mTree->ScrollRowIntoView(tail[kTail / 2 - 2], /*alignTop=*/true, 0);
    EXPECT_EQ(clicks(target), expected);
    mTree->GetScrollView()->OffsetScroll({0, -1}, nullptr, nullptr, /*updateNow=*/false);
    // The scroll origin is a double; if it survives a round trip through float, the position is an
    // even pixel and the second half of the test would prove nothing.
    ASSERT_NE(static_cast<double>(static_cast<float>(mTree->GetScrollView()->GetViewedContentOrigin().y)),
              mTree->GetScrollView()->GetViewedContentOrigin().y);
    EXPECT_EQ(clicks(target), expected);
}

TEST_F(MultiColumnTreeTest, ACellClickedAsFarDownAsTheLastOfAMillionRowsHearsThePointInTheCellAsAtTheTop)
{
    constexpr float kTall = MillionRowsTail::kTall;
    constexpr std::size_t kViewRow = MillionRowsTail::kCount / 2, kClicked = kViewRow + 2;
    constexpr float kInCellX = 5;
    mTree->SetSupportUserSelectableCells(true);
    std::vector<PointF> heard;
    // The callback gets a pointer that may be null, for a change of cell that has no click behind
    // it, so it is checked before it is read. Points are in the cell's own coordinates, which is
    // why both heights in the tree can be expected to give the same pair.
    mTree->SetCellSelectionChangedCallback(MakeSharedFunction<void(long, PointF*)>([&](long, PointF* point) {
        if (point)
            heard.push_back(*point);
    }));
    // Clicks on the cell's first line of pixels and on its last, from a view whose top is on a pixel that a float
    // does not hold far down.
    const auto clicks = [&](const RowList& rows) {
        heard.clear();
        ScrollToAPixelBelowTheTopOf(rows[kViewRow]);
        const ui::UI_SubViewPtr cell = rows[kClicked]->GetCellView(1);
        EXPECT_TRUE(cell);
        if (!cell)
            return heard;
        const Rect32 tree = mTree->UI_LocalToGlobal(mTree->UI_GetLocalRect());
        const Rect32 place = cell->UI_LocalToGlobal(cell->UI_GetLocalRect()).Translated(-tree.x, -tree.y);
        // Two clicks on one cell must be told twice, the second although the cell is already
        // selected: the expected list is (5, 0.5) and (5, 18.5).
        for (const float y : {0.5f, kTall - 0.5f})
            mInput.Click(*mTree, {static_cast<float>(place.x) + kInCellX, static_cast<float>(place.y) + y});
        return heard;
    };
    const std::vector<PointF> atTheTop = clicks(AddRowsAtTheTop());
    EXPECT_THAT(atTheTop, ElementsAre(PointF(kInCellX, 0.5f), PointF(kInCellX, kTall - 0.5f)));
    // The rows at the top are removed before the long tail is built, so the second run starts from
    // an empty tree and its own scroll position. The same order is used in the marquee tests
    // below.
    mTree->RemoveAllRows(/*silent=*/true);
    EXPECT_EQ(clicks(AddTailOfAMillionRows()), atTheTop);
}

TEST_F(MultiColumnTreeTest, AMarqueeAsFarDownAsTheLastOfAMillionRowsCoversTheRowsAndPixelsThePointerCrossedAsAtTheTop)
{
    constexpr float kTall = MillionRowsTail::kTall, kStride = MillionRowsTail::kStride;
    constexpr std::size_t kViewRow = MillionRowsTail::kCount / 2;
    // Right of the cells is empty space, where a marquee starts.
    constexpr float kEmptyX = 160, kCellX = 50;
    // Lines of pixels, counted from the first of a row at or below the view's top row: 0 is a row's first line,
    // kTall - 1 its last, -1 and kTall the separators above and below it.
    struct Case {
        std::size_t fromRow;
        float fromLine;
        std::size_t toRow;
        float toLine;
        std::size_t firstCovered, lastCovered;
    };
    // Rows are 20 apart and 19 tall. The fourth case starts at 2 * 20 + 19 = 59 and ends at 4 * 20
    // - 1 = 79, both separators, and so touches only row 3, which fills 60 to 78. The third runs
    // upwards from 99 to 39 and takes rows 2 to 4 without row 1, whose last line is 38.
    const Case cases[] = {
        {2, 0, 4, kTall - 1, 2, 4}, // from a row's first line to another's last
        {2, kTall - 1, 4, 0, 2, 4}, // from a row's last line to another's first
        {4, kTall, 2, -1, 2, 4},    // from the separator below a row up to the one above another
        {2, kTall, 4, -1, 3, 3},    // from the separator below a row to the one above the next but one
        {3, 1, 3, 0, 3, 3},         // over two lines of one row
    };
    mTree->SetSupportMultipleSelections(true);
    const auto marquees = [&](const RowList& rows, const char* where) {
        for (const Case& c : cases) {
            const float top = ScrollToAPixelBelowTheTopOf(rows[kViewRow]);
            const auto at = [&](float x, std::size_t row, float line) {
                // Half a pixel is added so that the pointer is at the centre of the line it names.
                // The edges expected for the marquee are these same points, not values rounded to
                // whole pixels.
                return PointF(x, top + static_cast<float>(row) * kStride + line + 0.5f);
            };
            const PointF from = at(kEmptyX, c.fromRow, c.fromLine), to = at(kCellX, c.toRow, c.toLine);
            mInput.MoveTo(*mTree, from);
            mInput.Press();
            mInput.MoveTo(*mTree, to);
            std::vector<std::size_t> covered;
            for (std::size_t row = c.firstCovered; row <= c.lastCovered; ++row)
                covered.push_back(kViewRow + row);
            EXPECT_EQ(SelectedAmong(rows), covered) << where << " from row " << c.fromRow << " to " << c.toRow;
            const RectF crossed = RectF::FromEdges(to.x, std::min(from.y, to.y), from.x, std::max(from.y, to.y));
            EXPECT_THAT(PaintedMarquee(), ElementsAre(crossed, crossed))
                << where << " from row " << c.fromRow << " to " << c.toRow;
            // Ends the marquee before the next case scrolls the view and presses again.
            mInput.Release();
        }
    };
    marquees(AddRowsAtTheTop(), "at the top");
    mTree->RemoveAllRows(/*silent=*/true);
    marquees(AddTailOfAMillionRows(), "far down");
}

TEST_F(MultiColumnTreeTest,
       AMarqueeDraggedPastTheViewAsFarDownAsTheLastOfAMillionRowsScrollsAndKeepsItsAnchorAsAtTheTop)
{
    constexpr float kTall = MillionRowsTail::kTall, kStride = MillionRowsTail::kStride;
    constexpr std::size_t kViewRow = MillionRowsTail::kCount / 2;
    constexpr float kEmptyX = 160, kCellX = 50;
    // Past the edge by more than the marquee's slack: an even number of pixels, so that far down each step lands the
    // view's top, which starts on an odd pixel, on another odd pixel.
    constexpr float kBeyond = 6;
    constexpr int kSteps = 3;
    struct Case {
        std::size_t anchorRow; // counted from the view's top row
        float anchorLine;
        bool down;
    };
    // The first drag starts near the view's top and pulls down past its lower edge; the second
    // starts at the last line of the eighth row and pulls up past the upper edge. The two
    // directions test both signs of the scroll.
    const Case cases[] = {{2, 0, true}, {7, kTall - 1, false}};
    mTree->SetSupportMultipleSelections(true);
    const UI_ScrollViewPtr scroller = mTree->GetScrollView();
    // What each step of each case selected.
    const auto drags = [&](const RowList& rows, const char* where) {
        std::vector<std::vector<std::size_t>> selections;
        for (const Case& c : cases) {
            const float top = ScrollToAPixelBelowTheTopOf(rows[kViewRow]);
            const RectF frame = scroller->UI_GetLocalRectF(/*inParent=*/true);
            const float edge = c.down ? frame.y + scroller->GetViewableRectF().height : frame.y;
            const float anchor = top + static_cast<float>(c.anchorRow) * kStride + c.anchorLine + 0.5f;
            const std::size_t anchorRow = kViewRow + c.anchorRow;
            mInput.MoveTo(*mTree, {kEmptyX, anchor});
            mInput.Press();
            const double start = scroller->GetViewedContentOrigin().y;
            for (int step = 1; step <= kSteps; ++step) {
                // Each step moves the pointer sideways, beyond the edge that the view has followed.
                mInput.MoveTo(*mTree, {kCellX - static_cast<float>(step), c.down ? edge + kBeyond : edge - kBeyond});
                // Each move scrolls by the six pixels that the pointer is past the edge, so after
                // three steps the view has gone 18 pixels. The content moves the other way on the
                // screen, so an anchor at 40.5 is expected at 34.5 after one step down and at 22.5
                // after three.
                const double moved = static_cast<double>(c.down ? kBeyond : -kBeyond) * step;
                EXPECT_EQ(scroller->GetViewedContentOrigin().y - start, moved) << where << " step " << step;
                // The anchor stays where it was in the content, and the far corner at the edge that the view
                // followed.
                const float anchorNow = static_cast<float>(anchor - moved);
                const RectF covered = RectF::FromEdges(kCellX - static_cast<float>(step), std::min(anchorNow, edge),
                                                       kEmptyX, std::max(anchorNow, edge));
                EXPECT_THAT(PaintedMarquee(), ElementsAre(covered, covered)) << where << " step " << step;
                const std::vector<std::size_t> selected = SelectedAmong(rows);
                selections.push_back(selected);
                // Asking an empty vector for its front or back is undefined, so a step that
                // selects nothing is recorded as a failure and the checks that follow are skipped.
                if (selected.empty()) {
                    ADD_FAILURE() << where << " step " << step << " selects nothing";
                    continue;
                }
                // The row under the anchor must stay at its end of the selection: first when
                // dragging down, last when dragging up. The places are sorted and distinct, so
                // last minus first plus one equals the count only if no row in between was left
                // out.
                EXPECT_EQ(c.down ? selected.front() : selected.back(), anchorRow) << where << " step " << step;
                EXPECT_EQ(selected.back() - selected.front() + 1, selected.size()) << where << " rows in a run";
            }
            mInput.Release();
        }
        return selections;
    };
    const auto atTheTop = drags(AddRowsAtTheTop(), "at the top");
    mTree->RemoveAllRows(/*silent=*/true);
    EXPECT_EQ(drags(AddTailOfAMillionRows(), "far down"), atTheTop);
}

TEST_F(MultiColumnTreeTest, ATreeLongerThanAFloatHoldsScrollsToItsLastPixel)
{
    // Two rows whose areas make the tree end on an odd pixel past 2^24, which a float rounds down.
    constexpr float kTall = 19, kFirstArea = 10'000'000, kSecondArea = 9'999'955;
    mTree->SetRowHeight(kTall);
    const RowPtr first = Add(L"first"), second = Add(L"second");
    mTree->SetRowHasCustomChild(first, true, kFirstArea);
    mTree->SetRowHasCustomChild(second, true, kSecondArea);
    // The braces turn the first area into a double before the sum grows past 2^24. The bottom is
    // 42 + 10,000,000 + 9,999,955 = 19,999,997; added up as floats it would become 19,999,996, and
    // the view would stop a pixel short of the end.
    const double bottom = 2 * (kTall + 2) + double{kFirstArea} + kSecondArea;
    ASSERT_LT(static_cast<double>(static_cast<float>(bottom)), bottom);

    mTree->ScrollToBottom();
    const UI_ScrollViewPtr scroller = mTree->GetScrollView();
    EXPECT_EQ(scroller->GetViewedContentOrigin().y + scroller->GetViewableRectF().height, bottom);
    mTree->ScrollToTop();
    EXPECT_EQ(scroller->GetViewedContentOrigin().y, 0);
}

/// A walk whose children stand a whole step further in than the tree's own.
class DeeperIndent : public IterateOpenedRows {
public:
    static constexpr float kExtra = 20;

    DeeperIndent(UI_MultiColumnTreeInnerViewPtr content, UI_MultiColumnTreeRowPtr row)
        : IterateOpenedRows(std::move(content), std::move(row))
    {
        // The walk is started from this constructor because a virtual call made while the base is
        // being constructed would still reach the base's version, and the override would have no
        // effect.
        Iterate();
    }
    DeeperIndent(UI_MultiColumnTreeInnerViewPtr content, PointF point)
        : IterateOpenedRows(std::move(content), point, {})
    {
        Iterate();
    }

protected:
    void ComputeHierIndentForNextRow(const UI_MultiColumnTreeRow* next) override
    {
        // The base computes its own indent first, and the extra step is added on top of that for a
        // row that has a parent. The extra does not add up with depth: A1 goes from 41 to 61 and
        // A1x from 61 to 81, each 20 further in.
        IterateOpenedRows::ComputeHierIndentForNextRow(next);
        if (next && next->GetParentRowPointer())
            SetIndent(GetIndent() + kExtra);
    }
};

TEST_F(MultiColumnTreeTest, ASubclassOfTheWalkDecidesTheIndentOfTheNextRow)
{
    // Widened because the deepest cell here starts at 81, while a first column of 70 would end at
    // 71 and leave no cell to hit or measure.
    mTree->SetColumnWidth(0, 120);
    const RowPtr a = Add(L"A"), a1 = Add(L"A1", a), a1x = Add(L"A1x", a1), b = Add(L"B");
    const auto content = boost::static_pointer_cast<UI_MultiColumnTreeInnerView>(mTree->GetContentView());
    struct Case {
        RowPtr row;
        float ownX, deeperX;
    };
    // The tree's own walk steps 20 a level after the step for the triangles.
    const Case cases[] = {{a, 21, 21}, {a1, 41, 61}, {a1x, 61, 81}, {b, 21, 21}};
    for (const Case& c : cases) {
        (void)IterateOpenedRows(content, c.row);
        EXPECT_EQ(c.row->GetCellRect(0).x, c.ownX) << Names({c.row})[0];
        (void)DeeperIndent(content, c.row);
        EXPECT_EQ(c.row->GetCellRect(0).x, c.deeperX) << Names({c.row})[0];
    }

    // Walked from row to row, as a hit test walks: the child's first cell starts further in, so a point just inside
    // the tree's own cell misses it.
    const PointF inOwnCell(45, kRowHeight + 1 + kRowHeight / 2);
    EXPECT_EQ(IterateOpenedRows(content, inOwnCell, {}).GetMouseHitRow(), a1);
    EXPECT_EQ(DeeperIndent(content, inOwnCell).GetMouseHitRow(), nullptr);
    EXPECT_EQ(DeeperIndent(content, PointF(65, inOwnCell.y)).GetMouseHitRow(), a1);

    // The tree's own paint steps in and back out along the parents.
    Paint(*mTree);
    EXPECT_EQ(a1x->GetCellRect(0).x, 61);
    EXPECT_EQ(b->GetCellRect(0).x, 21);
}

TEST_F(MultiColumnTreeTest, RowsMadeInAnotherOrderThanTheyStandHaveViewsWhileInViewAlone)
{
    // Each row goes behind one chosen by a seeded draw, or at the front, so that the rows do not stand in the order
    // in which they were made. The tree is scrolled down a few rows at a time, then back to the top.
    constexpr int kRows = 120, kColumns = 3;
    constexpr std::size_t kStep = 4;
    constexpr unsigned kSeed = 7;
    mTree->SetNumberOfColumns(kColumns);
    std::minstd_rand draw(kSeed);
    RowList made;
    for (int i = 0; i < kRows; ++i) {
        // One of size + 1 places is drawn, and the value equal to the size stands for the front,
        // where the row to insert behind is null. The generator's sequence is fixed by the C++
        // standard and the seed is constant, so each run builds the same order; noSort keeps the
        // tree from changing it.
        const std::size_t behind = made.empty() ? 0 : draw() % (made.size() + 1);
        made.push_back(mTree->CreateAndInsertRow(nullptr, behind == made.size() ? nullptr : made[behind],
                                                 /*noLayout=*/false, /*noSort=*/true));
    }
    const RowList rows = mTree->GetOpenedRows();
    ASSERT_EQ(rows.size(), std::size_t(kRows));
    std::vector<std::size_t> tops;
    // Four rows are 76 pixels, less than the view's height, so rows stay in view from one stop to
    // the next. The last stop, back at row 0, makes nearly everything leave at once.
    for (std::size_t top = 0; top < rows.size(); top += kStep)
        tops.push_back(top);
    tops.push_back(0);
    for (const std::size_t top : tops) {
        SCOPED_TRACE("row " + std::to_string(top) + " at the top");
        mTree->ScrollRowIntoView(rows[top], /*alignTop=*/true, 0);
        Paint(*mTree);
        const RowList& visible = mTree->GetVisibleRows();
        ASSERT_FALSE(visible.empty());
        // Checked for all 120 rows at each stop, in both directions: a row in view without views
        // fails, and so does a row out of view that kept them. The count of the content's children
        // then catches views that belong to no row any more.
        for (const RowPtr& row : rows)
            EXPECT_EQ(row->HasCellViews(), std::ranges::find(visible, row) != visible.end());
        EXPECT_EQ(CountCellViews(), kColumns * visible.size());
    }
}

/// Calls the protected part of a tree's content, as a subclass of it may.
struct ContentReach : UI_MultiColumnTreeInnerView {
    static void DropCellViewsOfChildren(UI_MultiColumnTree& tree, const RowPtr& row)
    {
        auto& content = static_cast<UI_MultiColumnTreeInnerView&>(*tree.GetContentView());
        (content.*&ContentReach::RemoveRowChildrensCellViews)(row);
    }
};

TEST_F(MultiColumnTreeTest, TheCellViewsOfARowsChildrenLeaveWithThoseOfEveryRowBelowThem)
{
    const RowPtr a = Add(L"A"), b = Add(L"B", a), c = Add(L"C", b), d = Add(L"D", a);
    mTree->OpenRow(a);
    mTree->OpenRow(b);
    Paint(*mTree);
    for (const RowPtr& row : {a, b, c, d})
        ASSERT_TRUE(row->HasCellViews()) << mNames[row.get()];
    // B and D are children of A, and C is B's child, so the call has to go down more than one
    // level. A keeps its own two views, which are all that the content holds afterwards.
    ContentReach::DropCellViewsOfChildren(*mTree, a);
    EXPECT_TRUE(a->HasCellViews());
    for (const RowPtr& row : {b, c, d})
        EXPECT_FALSE(row->HasCellViews()) << mNames[row.get()];
    EXPECT_EQ(CountCellViews(), 2u) << "the two cells of the row itself";
}

TEST_F(MultiColumnTreeTest, ScrollingARowAwayDropsItsViewsWithOneNoticeEachWay)
{
    std::vector<std::pair<UTF16String, bool>> heard;
    mTree->SetRowVisibilityAboutToChangeCallback(MakeSharedFunction<void(RowPtr)>(
        [&](RowPtr row) { heard.emplace_back(mNames[row.get()], row->HasCellViews()); }));
    const RowPtr first = Add(L"first");
    for (int i = 0; i < 30; ++i)
        Add(L"other");
    mTree->ScrollToTop();
    Paint(*mTree);
    EXPECT_TRUE(first->HasCellViews());
    // Clears the notices of the appends and the first paint, so that the count below covers the
    // scroll to the bottom alone. It has to be exactly one: neither two for one departure nor
    // none.
    heard.clear();
    mTree->ScrollToBottom();
    Paint(*mTree);
    EXPECT_FALSE(first->HasCellViews());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), std::pair<UTF16String, bool>(L"first", true)), 1);
}

/// A tree of numbered rows scrolled by a page, so that every row in view leaves and as many come.
class TreePageStepTest : public MultiColumnTreeTest {
protected:
    // The first view holds eleven rows, 0 to 10, so three pages start at rows 11, 22 and 33, and
    // sixty rows leave enough below the last of them for the row to reach the view's top.
    static constexpr int kRows = 60;

    TreePageStepTest()
    {
        for (int i = 0; i < kRows; ++i)
            mRows.push_back(Add(std::to_wstring(i).c_str()));
        mTree->ScrollToTop();
        Paint(*mTree);
    }

    /// Scrolls the row below the last one in view to the top, and paints.
    void StepAPage()
    {
        const RowList& visible = mTree->GetVisibleRows();
        // Worked out before the scroll, as the reference names the tree's own list, which the
        // scroll and paint replace. All rows are at the top level, so the opened index is also the
        // place in mRows.
        const long below = mTree->GetOpenedRowIndex(visible.back()) + 1;
        mTree->ScrollRowIntoView(mRows[static_cast<std::size_t>(below)], /*alignTop=*/true, 0);
        Paint(*mTree);
    }

    /// The content's cell views.
    std::vector<const UI_Node*> ContentCellViews() const
    {
        std::vector<const UI_Node*> views;
        const ui::UI_SubViewPtr content = mTree->GetContentView();
        for (std::size_t i = 0; i < content->ChildSize(); ++i)
            if (dynamic_cast<CellView*>(content->ChildGet(i).get()))
                views.push_back(content->ChildGet(i).get());
        return views;
    }

    RowList mRows;
};

TEST_F(TreePageStepTest, RowsLeavingAndComingAreToldInTheirOrderAndTheComingOnesFindViewsAsNew)
{
    // A copy, because the tree's list will name other rows after the step, and the counts of views
    // below go on asking about those that left.
    const RowList leaving = mTree->GetVisibleRows();
    std::vector<std::string> heard;
    const auto name = [&](const RowPtr& row) { return std::to_string(mTree->GetOpenedRowIndex(row)); };
    // Each leaving row loses its views only when it is told so, after those before it.
    const auto withViews = [&] {
        return " with views " + std::to_string(std::ranges::count_if(leaving, &UI_MultiColumnTreeRow::HasCellViews));
    };
    mTree->SetRowVisibilityAboutToChangeCallback(
        MakeSharedFunction<void(RowPtr)>([&](RowPtr row) { heard.push_back("about " + name(row) + withViews()); }));
    const ui::UI_SubViewPtr content = mTree->GetContentView();
    mTree->SetRowVisibilityChangedCallback(MakeSharedFunction<void(RowPtr)>([&](RowPtr row) {
        heard.push_back((row->HasCellViews() ? "shown " : "hidden ") + name(row) + withViews());
        for (unsigned long column = 0; row->HasCellViews() && column < mTree->GetNumberOfColumns(); ++column) {
            SCOPED_TRACE(name(row) + " column " + std::to_string(column));
            const ui::UI_SubViewPtr view = row->GetCellView(column);
            ASSERT_TRUE(view);
            // A coming row may get a view that served a row before it, so everything a client
            // could see is checked as on a new one: its row, its parent, that it is shown and
            // enabled, that it has no children, and its place. The loop is skipped for a hidden
            // row, which has no views to look at.
            auto& cell = dynamic_cast<CellView&>(*view);
            EXPECT_EQ(cell.GetTreeRow(), row);
            EXPECT_EQ(view->UI_GetParentNode(), content.get());
            EXPECT_TRUE(view->UI_IsShown());
            EXPECT_TRUE(view->UI_IsEnabled());
            EXPECT_EQ(view->ChildSize(), 0u);
            EXPECT_EQ(view->UI_GetLocalRectF(true), row->GetCellRect(column));
        }
    }));
    StepAPage();
    const RowList& coming = mTree->GetVisibleRows();
    ASSERT_FALSE(leaving.empty());
    ASSERT_EQ(coming.size(), leaving.size());
    ASSERT_EQ(std::ranges::find_first_of(coming, leaving), coming.end()) << "a page with no row of the one before";

    const std::string all = std::to_string(leaving.size());
    // The order has four parts: the leaving rows are told first, then the coming ones, both while
    // all the old views are still there; then each leaving row loses its views and hears of it;
    // last, the coming rows are shown. With eleven rows leaving, the first hidden row is told with
    // 10 rows still holding views and the last with 0.
    std::vector<std::string> expected;
    for (const RowPtr& row : leaving)
        expected.push_back("about " + name(row) + " with views " + all);
    for (const RowPtr& row : coming)
        expected.push_back("about " + name(row) + " with views " + all);
    for (std::size_t k = 0; k < leaving.size(); ++k)
        expected.push_back("hidden " + name(leaving[k]) + " with views " + std::to_string(leaving.size() - k - 1));
    for (const RowPtr& row : coming)
        expected.push_back("shown " + name(row) + " with views 0");
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(ContentCellViews().size(), mTree->GetNumberOfColumns() * coming.size());
}

// The counter covers all nodes, not just cell views, so it stays the same only if the views of the
// rows that leave are handed to the rows that come. That three pages add none shows that the reuse
// does not run dry after the first one.
TEST_F(TreePageStepTest, APageOfRowsScrolledMakesNoViewsWhenNoClientTouchedTheirs)
{
    const std::size_t made = UI_Node::GetMadeNodeCount();
    for (int step = 0; step < 3; ++step)
        StepAPage();
    EXPECT_EQ(UI_Node::GetMadeNodeCount(), made);
    EXPECT_EQ(ContentCellViews().size(), mTree->GetNumberOfColumns() * mTree->GetVisibleRows().size());
}

TEST_F(TreePageStepTest, AViewThatAClientGotHoldOfServesNoOtherRow)
{
    // What a client, or a subclass of the tree, does to the first view of the first row in view, found among the
    // content's children or from its row; it answers the view to watch, and whether it keeps it.
    struct Case {
        const char* what;
        std::function<UI_SubViewPtr(const RowPtr&, const UI_SubViewPtr&)> touch;
        bool keep;
    };
    struct OwnCellView : CellView {
        using CellView::CellView;
    };
    const Case cases[] = {
        {"kept", [](const RowPtr&, const UI_SubViewPtr& view) { return view; }, true},
        {"got from its row",
         [](const RowPtr& row, const UI_SubViewPtr& view) {
             row->GetCellView(0);
             return view;
         },
         false},
        {"given a child",
         [](const RowPtr&, const UI_SubViewPtr& view) {
             view->ChildPushBack(MakeRef<UI_SubView>());
             return view;
         },
         false},
        {"disabled",
         [](const RowPtr&, const UI_SubViewPtr& view) {
             view->UI_SetDisabled(true);
             return view;
         },
         false},
        {"given a mouse function",
         [](const RowPtr&, const UI_SubViewPtr& view) {
             view->UI_SetCustomMouseEventFunction(
                 MakeSharedFunction<bool(UI_Node*, const MouseEvent&, bool&)>([](auto&&...) { return false; }));
             return view;
         },
         false},
        {"given a key function",
         [](const RowPtr&, const UI_SubViewPtr& view) {
             view->UI_SetCustomKeyboardEventFunction(
                 MakeSharedFunction<bool(UI_Node*, const KeyboardEvent&, bool&)>([](auto&&...) { return false; }));
             return view;
         },
         false},
        {"of a kind of its own",
         [](const RowPtr& row, const UI_SubViewPtr& view) -> UI_SubViewPtr {
             UI_Container* const content = view->UI_GetParentContainer();
             const auto own = MakeRef<OwnCellView>(row.get());
             content->ChildRemove(view);
             ((*row).*&TestRow::SetCellView)(0, own);
             content->ChildPushBack(own);
             own->UI_SetExactLocalRect(row->GetExactCellRect(0));
             own->UI_Show(true);
             return own;
         },
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        mTree->ScrollToTop();
        Paint(*mTree);
        const RowPtr row = mTree->GetVisibleRows().front();
        UI_SubViewPtr touched;
        const ui::UI_SubViewPtr content = mTree->GetContentView();
        // Searches the content's children instead of calling GetCellView, because that call would
        // mark the view as touched and every case would then pass for the same reason.
        for (std::size_t i = 0; i < content->ChildSize() && !touched; ++i)
            if (const auto* const cell = dynamic_cast<CellView*>(content->ChildGet(i).get());
                cell && cell->BelongsTo(row.get()) && row->GetCellViewIndex(*cell) == 0)
                touched = static_cast<UI_SubView*>(content->ChildGet(i).get());
        ASSERT_TRUE(touched);
        touched = test.touch(row, touched);
        // The weak reference watches the view without keeping it alive. Where the case does not
        // keep it, the test's own pointer is dropped first, so the tree is free to destroy it.
        const UI_WeakNodeRef watched(touched.get());
        if (!test.keep)
            touched.reset();

        StepAPage();
        // Two outcomes are accepted: the view is gone, or it lives on outside the content and
        // without a row. Either way the content must still have a full set of views for the rows
        // that came, so a view that dropped out has been replaced.
        if (const UI_Node* const alive = watched.Get()) {
            const std::vector<const UI_Node*> views = ContentCellViews();
            EXPECT_EQ(std::ranges::find(views, alive), views.end());
            EXPECT_EQ(dynamic_cast<const CellView&>(*alive).GetTreeRow(), nullptr);
        }
        EXPECT_EQ(ContentCellViews().size(), mTree->GetNumberOfColumns() * mTree->GetVisibleRows().size());
    }
}

TEST_F(MultiColumnTreeTest, ACellViewThatAClientKeepsForgetsItsRow)
{
    const RowPtr row = Add(L"A");
    Paint(*mTree);
    const ui::UI_SubViewPtr view = row->GetCellView(0);
    ASSERT_TRUE(view);
    EXPECT_EQ(dynamic_cast<CellView&>(*view).GetTreeRow(), row);
    // The view outlives its row's place in the tree because the test holds it. After the removal
    // and a paint it must answer no row instead of one that has left the tree.
    mTree->RemoveRow(row, false, false);
    Paint(*mTree);
    EXPECT_EQ(dynamic_cast<CellView&>(*view).GetTreeRow(), nullptr);
}

TEST_F(MultiColumnTreeTest, TheContentDrawsAHostsViewInACellAndBesideTheCellsButNoEmptyCell)
{
    const RowPtr row = Add(L"A");
    Paint(*mTree);
    std::vector<std::string> drawn;
    const auto counting = [&drawn](std::string name) {
        return MakeSharedFunction<bool(const ui::UI_Node*, limner::Limner*)>(
            [&drawn, name](const ui::UI_Node*, limner::Limner*) {
                drawn.push_back(name);
                return true;
            });
    };
    const auto inCell = MakeRef<ui::UI_SubView>();
    inCell->UI_SetLocalRectF(RectF(0, 0, 10, 10));
    inCell->UI_Show(true);
    inCell->UI_SetCustomDrawFunction(counting("in the cell"));
    row->GetCellView(0)->ChildPushBack(inCell);
    // An empty cell gets a draw function so that drawing it would be noticed: its name must not
    // turn up. The view added beside the cells has the very same rectangle, so what tells them
    // apart is not their place but that one is a cell with nothing in it.
    row->GetCellView(1)->UI_SetCustomDrawFunction(counting("empty cell"));
    const auto beside = MakeRef<ui::UI_SubView>();
    beside->UI_SetLocalRectF(row->GetCellView(1)->UI_GetLocalRectF());
    beside->UI_Show(true);
    beside->UI_SetCustomDrawFunction(counting("beside"));
    mTree->GetContentView()->ChildPushBack(beside);

    Paint(*mTree);
    EXPECT_THAT(drawn, ::testing::UnorderedElementsAre("in the cell", "beside"));
}

TEST_F(MultiColumnTreeTest, ANativeControlInACellLeavesTheFrameToTheTree)
{
    const auto field = [](const RowPtr& row) {
        const auto adapter = MakeRef<ui::UI_OSSubViewAdapter>();
        adapter->GetOSViewContainer()->ChildPushBack(MakeRef<ui::OS_ViewContainer>());
        // Without a cell view the adapter comes back with no parent, and the assertion at each
        // call stops the test there instead of comparing the rectangle of a field that was never
        // placed.
        if (const ui::UI_SubViewPtr cell = row->GetCellView(1)) {
            adapter->UI_SetLocalRectF(cell->UI_GetLocalRectF());
            adapter->UI_Show(true);
            cell->ChildPushBack(adapter);
        }
        return adapter;
    };
    const auto shown = [](const boost::intrusive_ptr<ui::UI_OSSubViewAdapter>& adapter) {
        return adapter->GetOSViewContainer()->UI_GetGlobalStructureRect();
    };
    const Rect32 tree = mTree->UI_LocalToGlobal(mTree->UI_GetLocalRect());

    // A field as wide as its column, which is wider than the tree: it is cut at the frame's line, not over it.
    mTree->SetColumnWidth(1, 500);
    const RowPtr row = Add(L"A");
    Paint(*mTree);
    const auto wide = field(row);
    ASSERT_TRUE(wide->UI_GetParentNode());
    // The border is switched on, off and on again to see the clipping follow in both directions,
    // without a paint in between. With it the field stops one pixel inside the tree's edge;
    // without it the field may reach the edge.
    for (const bool border : {true, false, true}) {
        mTree->SetShowBorder(border);
        const int line = border ? 1 : 0;
        EXPECT_EQ(shown(wide).Right(), tree.Right() - line) << border;
        EXPECT_GE(shown(wide).x, tree.x + line) << border;
    }

    // A field in the row that the tree's bottom cuts, in columns that need no horizontal bar: it ends at the frame's
    // line too.
    mTree->SetColumnWidth(1, UI_MultiColumnTree::kDefaultColumnWidth);
    RowPtr cut = row;
    // Row bottoms are at 18, 37 and so on, 19 apart; the eleventh is the first to reach the tree's
    // height of 200, at 208. Its top at 190 is still inside, so the tree's lower edge cuts through
    // it.
    while (cut->GetCellRect(1).Bottom() < static_cast<float>(tree.height))
        cut = Add(L"B");
    mTree->ScrollToTop();
    Paint(*mTree);
    const auto low = field(cut);
    ASSERT_TRUE(low->UI_GetParentNode());
    for (const bool border : {true, false, true}) {
        mTree->SetShowBorder(border);
        EXPECT_EQ(shown(low).Bottom(), tree.Bottom() - (border ? 1 : 0)) << border;
    }
}

TEST_F(MultiColumnTreeTest, TheTriangleOpensItsRowAndAltOpensEveryTopLevelRow)
{
    const RowPtr a = Add(L"A"), b = Add(L"B");
    const RowPtr a1 = Add(L"A1", a);
    Add(L"B1", b);
    mTree->CloseAllTopLevelRows();
    Paint(*mTree);
    auto* const content = static_cast<UI_MultiColumnTreeInnerView*>(mTree->GetContentView().get());
    ASSERT_TRUE(content->GetDisclosureTriangle(a.get()));
    EXPECT_EQ(content->GetDisclosureTriangle(a1.get()), nullptr);

    std::vector<std::pair<UTF16String, bool>> disclosed;
    UI_MultiColumnTree::RowOpenFunction told = MakeSharedFunction<void(RowPtr, bool)>(
        [&](RowPtr row, bool open) { disclosed.emplace_back(mNames[row.get()], open); });
    mTree->SetRowDisclosureChangedCallback(told);
    // Opens one row with no modifier, which is told to the host once. The two calls with Alt below
    // act on all top-level rows and add no notice: the list still has one entry at the end.
    UI_MCTTestingSupport::ExpandCollapseRow(content, a.get(), kNoModKeys, true);
    EXPECT_TRUE(a->IsOpen());
    EXPECT_FALSE(b->IsOpen());
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"A", L"A1", L"B"));
    EXPECT_THAT(disclosed, ElementsAre(std::pair<UTF16String, bool>(L"A", true)));

    // Alt reaches the other rows only with this option on. The paints between the calls lay out
    // the rows again, so the triangles match the new state before the next one is used.
    mTree->SetAllowOpeningAndClosingAllRowsAtOnceViaOptionKey(true);
    Paint(*mTree);
    UI_MCTTestingSupport::ExpandCollapseRow(content, a.get(), kAltKey, false);
    EXPECT_FALSE(a->IsOpen());
    Paint(*mTree);
    UI_MCTTestingSupport::ExpandCollapseRow(content, b.get(), kAltKey, true);
    EXPECT_TRUE(a->IsOpen());
    EXPECT_TRUE(b->IsOpen());
    EXPECT_EQ(disclosed.size(), 1u);
}

TEST_F(MultiColumnTreeTest, AClickedTriangleOpensItsRowThoughTheRowsAreLaidOutWhileItTwirls)
{
    constexpr double kLongTwirl = 0.5;
    const RowPtr a = Add(L"A");
    Add(L"A1", a);
    Add(L"B");
    mTree->CloseAllTopLevelRows();
    Paint(*mTree);
    auto* const content = static_cast<UI_MultiColumnTreeInnerView*>(mTree->GetContentView().get());
    const auto clickTriangle = [&] {
        UI_DisclosureTriangleButton* const triangle = content->GetDisclosureTriangle(a.get());
        // The assertions leave only the lambda when they fail, not the test. A long twirl is set
        // before the click so that there is time to lay out, scroll or remove rows while it still
        // runs.
        ASSERT_TRUE(triangle);
        triangle->SetTwirlDuration(kLongTwirl);
        InputDriver(*mWindow, InputRoute::System).Click(*triangle);
        ASSERT_TRUE(triangle->IsTwirling());
    };

    clickTriangle();
    mTree->SortTree(); // lays the rows out again
    // The row opens when the twirl is over, not at the click, so the test runs the event loop
    // until then. A layout that replaced the triangle halfway must not lose the click.
    EXPECT_TRUE(PumpUntil([&] { return a->IsOpen(); }));
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"A", L"A1", L"B"));

    // A row that leaves the view while its triangle twirls still takes the click.
    mTree->CloseRow(a);
    Paint(*mTree);
    clickTriangle();
    for (int i = 0; i < 20; ++i)
        Add(L"Below");
    mTree->ScrollToBottom();
    Paint(*mTree);
    EXPECT_FALSE(mTree->IsRowVisible(a));
    EXPECT_TRUE(PumpUntil([&] { return a->IsOpen(); }));
    mTree->ScrollToTop();
    Paint(*mTree);
    // Only A has a child row, so one triangle is all the content should hold. A second would be
    // the one that was kept alive to finish its twirl out of view.
    EXPECT_EQ(CountTriangles(), 1u) << "the triangle that left is gone";

    // Rows that go take their triangles with them, twirling or not.
    mTree->CloseRow(a);
    Paint(*mTree);
    clickTriangle();
    mTree->RemoveAllRows(/*silent=*/true);
    EXPECT_EQ(content->GetDisclosureTriangle(a.get()), nullptr);
    EXPECT_EQ(CountTriangles(), 0u);
    PumpFor(Milliseconds(1000)); // twice the twirl
    // The test's own pointer keeps the row alive after the removal, so it can still be asked: the
    // twirl was cut off, and the row must not open later.
    EXPECT_FALSE(a->IsOpen());
}

TEST_F(MultiColumnTreeTest, ArrowKeysSkipRowsThatAreNotSelectableAndShiftGrowsAndShrinks)
{
    const RowPtr a = Add(L"A"), b = Add(L"B"), c = Add(L"C"), d = Add(L"D");
    b->SetUserSelectable(false);
    mTree->SetSupportMultipleSelections(true);
    mTree->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    mTree->SelectRow(a, true, false, true);
    // B cannot be selected, so Down from A goes on to C. With Shift the range grows to D, and Up
    // takes D back off again instead of adding B.
    mInput.PressKey(Key::Down);
    EXPECT_THAT(Selected(), ElementsAre(L"C"));
    mInput.PressKey(Key::Down, kShiftKey);
    EXPECT_THAT(Selected(), ElementsAre(L"C", L"D"));
    mInput.PressKey(Key::Up, kShiftKey);
    EXPECT_THAT(Selected(), ElementsAre(L"C"));
    mInput.PressKey(Key::Home);
    EXPECT_THAT(Selected(), ElementsAre(L"A"));
    mInput.PressKey(Key::End);
    EXPECT_THAT(Selected(), ElementsAre(L"D"));
    mInput.PressKey(Key::A, kControlKey | kShiftKey);
    EXPECT_TRUE(Selected().empty());
    (void)c;
    (void)d;
}

TEST_F(MultiColumnTreeTest, LeftClosesAndRightOpensTheCurrentRow)
{
    const RowPtr a = Add(L"A");
    Add(L"A1", a);
    mTree->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    mTree->SelectRow(a, true, false, true);
    mInput.PressKey(Key::Left);
    EXPECT_FALSE(a->IsOpen());
    EXPECT_THAT(Selected(), ElementsAre(L"A"));
    mInput.PressKey(Key::Right);
    EXPECT_TRUE(a->IsOpen());
    // The same key does two things: on a closed row Right opens it and leaves the selection, and
    // on an open one it moves the selection to the first child.
    mInput.PressKey(Key::Right);
    EXPECT_THAT(Selected(), ElementsAre(L"A1"));
}

TEST_F(MultiColumnTreeTest, ALetterJumpsToTheNextRowThatStartsWithItAndWraps)
{
    Add(L"apple");
    Add(L"Banana");
    Add(L"berry");
    mTree->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    mTree->SelectRow(mTree->GetRow(0), true, false, true);
    // The search starts behind the selected row, so repeated letters step through the matches and
    // wrap past apple to Banana. Case is ignored, and a letter without a match leaves the
    // selection alone.
    for (const wchar_t* expected : {L"Banana", L"berry", L"Banana"}) {
        mInput.Type(L"b");
        EXPECT_THAT(Selected(), ElementsAre(expected));
    }
    mInput.Type(L"z");
    EXPECT_THAT(Selected(), ElementsAre(L"Banana"));
}

// The page keys work from the rows that the last paint found in view. With no paint yet there are
// none, and the key must change nothing instead of reading an empty list.
TEST_F(MultiColumnTreeTest, PageKeysBeforeTheFirstPaintChangeNothing)
{
    Add(L"A");
    mTree->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    mInput.PressKey(Key::PageDown);
    EXPECT_TRUE(Selected().empty());
    Paint(*mTree);
    mInput.PressKey(Key::PageDown);
    EXPECT_THAT(Selected(), ElementsAre(L"A"));
}

TEST_F(MultiColumnTreeTest, ShiftPageKeysGrowAndShrinkTheRangeFromTheAnchorAmongChildRows)
{
    const RowPtr parent = Add(L"P");
    for (int i = 0; i < 30; ++i)
        Add((L"c" + std::to_wstring(i)).c_str(), parent);
    mTree->SetSupportMultipleSelections(true);
    mTree->ScrollToTop();
    Paint(*mTree);
    // Pins down the geometry that the expectations rest on: P is opened row 0, so index 10 is c9,
    // the last row in view and the one that the page key should reach.
    ASSERT_EQ(mTree->GetLastVisibleOpenedRowIndex(), 10);
    mTree->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    // c5 is the anchor, and the range reaches up to c3.
    mTree->SelectRowsLogicallyOnMouseDown(parent->GetChildRow(5), kNoModKeys);
    mTree->SelectRowsLogicallyOnMouseDown(parent->GetChildRow(3), kShiftKey);
    ASSERT_THAT(Selected(), ElementsAre(L"c5", L"c4", L"c3"));
    // Paging down first gives up the rows above the anchor, then grows to the last row in view.
    mInput.PressKey(Key::PageDown, kShiftKey);
    EXPECT_THAT(Selected(), ElementsAre(L"c5", L"c6", L"c7", L"c8", L"c9"));
    mInput.PressKey(Key::PageUp, kShiftKey);
    // The selection lists the anchor first and then goes outwards. On the way up, c6 to c9 are
    // given up before the range grows past c5 to the top of the view, where it includes the parent
    // row.
    EXPECT_THAT(Selected(), ElementsAre(L"c5", L"c4", L"c3", L"c2", L"c1", L"c0", L"P"));
}

TEST_F(MultiColumnTreeTest, TabWalksTheCellsAndWrapsToTheNextRow)
{
    const RowPtr a = Add(L"A"), b = Add(L"B");
    mTree->SetSupportUserSelectableCells(true);
    std::vector<long> previous;
    mTree->SetCellSelectionChangedCallback(
        MakeSharedFunction<void(long, PointF*)>([&](long cell, PointF*) { previous.push_back(cell); }));
    mTree->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    mTree->SelectRow(a, true, false, true);
    mInput.PressKey(Key::Tab);
    mInput.PressKey(Key::Tab);
    EXPECT_EQ(mTree->GetSelectedCellOfSelectedRow(), 1);
    mInput.PressKey(Key::Tab);
    EXPECT_THAT(Selected(), ElementsAre(L"B"));
    EXPECT_EQ(mTree->GetSelectedCellOfSelectedRow(), 0);
    mInput.PressKey(Key::Tab);
    mInput.PressKey(Key::Return);
    EXPECT_THAT(Selected(), ElementsAre(L"A")); // wrapped, same column
    EXPECT_EQ(mTree->GetSelectedCellOfSelectedRow(), 1);
    // Each notice carries the cell that was selected before, with -1 for none. The first Tab goes
    // from none to 0, the next to 1, the third to cell 0 of B and the fourth to its cell 1; Return
    // then moves down a row in the same column, which wraps to A and tells 1 again.
    EXPECT_THAT(previous, ElementsAre(-1, 0, 1, 0, 1));
    (void)b;
}

TEST_F(MultiColumnTreeTest, RealClicksAndKeysSelectAndCtrlTabLeavesTheTree)
{
    const RowPtr a = Add(L"A"), b = Add(L"B");
    Add(L"C");
    // A second tree that wants the focus gives Ctrl+Tab somewhere to go; without it, leaving the
    // first tree could not be observed.
    const auto next = mWindow->Add<UI_MultiColumnTree>({0, 210, 100, 50});
    next->Init();
    next->SetWantsKeyboardFocus(true);
    mTree->SetSupportMultipleSelections(true);
    Paint(*mTree);
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*mTree->GetContentView(), a->GetCellRect(0).Center());
    EXPECT_TRUE(mTree->UI_HasKeyboardFocus());
    EXPECT_THAT(Selected(), ElementsAre(L"A"));
    user.PressKey(Key::Down, kShiftKey);
    EXPECT_THAT(Selected(), ElementsAre(L"A", L"B"));
    user.PressKey(Key::A, kControlKey);
    EXPECT_THAT(Selected(), ElementsAre(L"A", L"B", L"C"));
    user.PressKey(Key::A, kControlKey | kShiftKey);
    EXPECT_TRUE(Selected().empty());
    user.PressKey(Key::Tab, kControlKey);
    EXPECT_TRUE(next->UI_HasKeyboardFocus());
    (void)b;
}

TEST_F(MultiColumnTreeTest, ShiftClicksWalkFromTheLastSelectedRowAndCutBack)
{
    const char* names = "ABCDEF";
    for (const char* name = names; *name; ++name)
        Add(std::wstring(1, wchar_t(*name)).c_str());
    mTree->SetSupportMultipleSelections(true);
    mTree->SelectRow(mTree->GetRow(0), true, false, true);
    mSelectionChanges = 0;
    mTree->SelectRowsLogicallyOnMouseDown(mTree->GetRow(3), kShiftKey);
    EXPECT_THAT(Selected(), ElementsAre(L"A", L"B", L"C", L"D"));
    // A range of several rows counts as one change and is told once, not once for each row that it
    // adds.
    EXPECT_EQ(mSelectionChanges, 1);
    mTree->SelectRowsLogicallyOnMouseDown(mTree->GetRow(1), kShiftKey);
    EXPECT_THAT(Selected(), ElementsAre(L"A", L"B"));

    mTree->SelectRow(mTree->GetRow(3), true, false, true);
    // The second range is pulled upwards from D, so the list runs from the last selected row
    // towards the clicked one and comes out as D, C, B, A.
    mTree->SelectRowsLogicallyOnMouseDown(mTree->GetRow(0), kShiftKey);
    EXPECT_THAT(Selected(), ElementsAre(L"D", L"C", L"B", L"A"));
}

TEST_F(MultiColumnTreeTest, ClicksSelectAndTellTheRowAndColumn)
{
    const RowPtr a = Add(L"A"), b = Add(L"B");
    Paint(*mTree);
    std::vector<std::pair<UTF16String, unsigned long>> downs;
    mTree->SetRowSingleClickDownCallback(MakeSharedFunction<void(RowPtr, const PointF&, ModKeys, unsigned long)>(
        [&](RowPtr row, const PointF&, ModKeys, unsigned long column) {
            downs.emplace_back(row ? mNames[row.get()] : L"-", column);
        }));
    const ui::UI_SubViewPtr content = mTree->GetContentView();
    mInput.Click(*content, b->GetCellRect(1).Center());
    EXPECT_THAT(Selected(), ElementsAre(L"B"));
    // A click below the rows clears the selection and is still told to the host, with a null row
    // and 0xFFFFFFFF as the column. A host has to check for both before it uses them.
    mInput.Click(*content, {50, 150});
    EXPECT_TRUE(Selected().empty());
    EXPECT_THAT(downs, ElementsAre(std::pair<UTF16String, unsigned long>(L"B", 1),
                                   std::pair<UTF16String, unsigned long>(L"-", 0xFFFFFFFF)));
    (void)a;
}

TEST_F(MultiColumnTreeTest, AMarqueeTallerThanTheViewKeepsFollowingThePointerUpPastTheTop)
{
    // Pressed at the view's last pixel and dragged up past its top: once the view has followed the pointer up, the
    // marquee reaches past the bottom as well, and the view must go on following the pointer.
    constexpr float kEmptyX = 160, kCellX = 50, kBeyond = 6;
    constexpr int kSteps = 3;
    RowList rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back(Add(L"r"));
    mTree->SetSupportMultipleSelections(true);
    mTree->ScrollRowIntoView(rows[30], /*alignTop=*/true, 0);
    Paint(*mTree);
    const UI_ScrollViewPtr scroller = mTree->GetScrollView();
    const RectF frame = scroller->UI_GetLocalRectF(/*inParent=*/true);
    // The press is on the last line of pixels in view and right of the cells, so a marquee starts
    // there. Every step up then pushes its lower end further below the view, and the test checks
    // that the view still moves by the full six pixels upwards each time.
    mInput.MoveTo(*mTree, {kEmptyX, frame.y + scroller->GetViewableRectF().height - 1});
    mInput.Press();
    const double start = scroller->GetViewedContentOrigin().y;
    for (int step = 1; step <= kSteps; ++step) {
        mInput.MoveTo(*mTree, {kCellX - static_cast<float>(step), frame.y - kBeyond});
        EXPECT_EQ(scroller->GetViewedContentOrigin().y - start, -static_cast<double>(kBeyond) * step)
            << "step " << step;
    }
    mInput.Release();
}

TEST_F(MultiColumnTreeTest, AMarqueeFromEmptySpaceSelectsTheRowsItCovers)
{
    mTree->SetColumnWidth(0, 60);
    mTree->SetColumnWidth(1, 60);
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
        Add(name);
    mTree->SetSupportMultipleSelections(true);
    Paint(*mTree);
    const ui::UI_SubViewPtr content = mTree->GetContentView();
    mSelectionChanges = 0;
    // Right of the cells is empty space; the drag goes up over the last three rows and back over one.
    mInput.MoveTo(*content, {150, 3 * (kRowHeight + 1) + 5});
    mInput.Press();
    mInput.MoveTo(*content, {50, kRowHeight + 5});
    EXPECT_THAT(Selected(), ElementsAre(L"B", L"C", L"D"));
    mInput.MoveTo(*content, {50, 2 * (kRowHeight + 1) + 5});
    EXPECT_THAT(Selected(), ElementsAre(L"C", L"D"));
    const auto marqueeFills = [&] {
        const std::vector<limner::ColorRGBA> colors = Paint(*mTree).GetColors();
        return std::count(colors.begin(), colors.end(), mTree->GetThemeColor(kTreeMarquee));
    };
    EXPECT_GT(marqueeFills(), 0);
    mInput.Release();
    // Each of the two moves changed the selection and was told once; the press and the release add
    // nothing. The marquee's colour must be gone from the next paint.
    EXPECT_EQ(mSelectionChanges, 2);
    EXPECT_EQ(marqueeFills(), 0);
}

TEST_F(MultiColumnTreeTest, TheContextMenuGetsTheRowColumnAndAPointInTheTree)
{
    const RowPtr a = Add(L"A");
    Paint(*mTree);
    std::vector<std::tuple<UTF16String, unsigned long, PointF>> heard;
    mTree->SetRowContextMenuCallback(MakeSharedFunction<bool(RowPtr, const PointF&, UI_Node&, unsigned long)>(
        [&](RowPtr row, const PointF& point, UI_Node&, unsigned long column) {
            heard.emplace_back(row ? mNames[row.get()] : L"-", column, point);
            return true;
        }));
    const ui::UI_SubViewPtr content = mTree->GetContentView();
    mInput.Click(*content, {30, 5}, MouseButton::Right);
    mInput.Click(*content, {30, 150}, MouseButton::Right);
    // The clicks are given in the content's coordinates and heard in the tree's, one pixel lower,
    // since the content starts below the tree's top line: 5 becomes 6. Below the rows the menu is
    // still asked for, with no row and no column.
    EXPECT_THAT(heard, ElementsAre(std::tuple<UTF16String, unsigned long, PointF>(L"A", 0, PointF(30, 6)),
                                   std::tuple<UTF16String, unsigned long, PointF>(L"-", 0xFFFFFFFF, PointF(30, 151))));
    (void)a;
}

TEST_F(MultiColumnTreeTest, RemovingARowTakesItsSelectedDescendantsOutOfTheSelection)
{
    const RowPtr a = Add(L"A"), a1 = Add(L"A1", a), a1x = Add(L"A1x", a1);
    Add(L"B");
    mTree->SetSupportMultipleSelections(true);
    // GetRow counts top-level rows only, so GetRow(1) is B and not A1. A's grandchild is selected
    // with it, two levels below the row that is removed next, and must leave the selection too.
    mTree->SelectRows({a1x, mTree->GetRow(1)}, true, false, true);
    mTree->RemoveRow(a, false, false);
    EXPECT_THAT(Selected(), ElementsAre(L"B"));

    // A list whose last row is no row of the tree still lays out.
    const RowPtr c = Add(L"C");
    mTree->RemoveRows({c, MakeRef<UI_MultiColumnTreeRow>()}, false);
    EXPECT_EQ(mTree->GetOpenedRowIndex(c), -1);
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"B"));
}

TEST_F(MultiColumnTreeTest, WithoutNoneSelectedTheTreeKeepsARowSelected)
{
    mTree->SetSupportNoneSelected(false);
    // Turning the option off on an empty tree has nothing to select, so the first row appended
    // becomes the selection, with one notice; the second changes nothing. When the selected row
    // goes, the choice moves to a row that is left.
    mSelectionChanges = 0;
    const RowPtr a = Add(L"A");
    Add(L"B");
    EXPECT_THAT(Selected(), ElementsAre(L"A"));
    EXPECT_EQ(mSelectionChanges, 1);
    mTree->RemoveRow(a, false, false);
    EXPECT_THAT(Selected(), ElementsAre(L"B"));
}

TEST_F(MultiColumnTreeTest, AHostMayRemoveTheTreeFromInsideItsCallbacks)
{
    const RowPtr a = Add(L"A");
    Add(L"B");
    Paint(*mTree);
    mTree->SetRowsSelectionChangedCallback(MakeSharedFunction<void(const RowList&)>([this](const RowList&) {
        mWindow->ChildRemove(mTree);
        mTree.reset();
    }));
    // The callback resets mTree, so the content is reached through a plain pointer taken
    // beforehand. That pointer is not used after the click, as the callback lets go of both the
    // window's and the test's hold on the tree while the tree is still handling the press.
    UI_MultiColumnTree* const tree = mTree.get();
    mInput.Click(*tree->GetContentView(), a->GetCellRect(0).Center());
    EXPECT_EQ(mTree, nullptr);
}

TEST_F(MultiColumnTreeTest, AMarqueeOrRowDragThatOutlivesItsTreeDoesNothing)
{
    bool dragged = false;
    for (const bool onRow : {false, true}) {
        auto tree = mWindow->Add<UI_MultiColumnTree>({0, 210, 200, 100}, 2, kRowHeight);
        tree->Init();
        tree->SetSupportMultipleSelections(true);
        tree->SetSelectedRowsBeingDraggedCallback(
            MakeSharedFunction<bool(const MouseEvent&)>([&](const MouseEvent&) { return dragged = true; }));
        const RowPtr row = tree->CreateAndAppendRow(nullptr, false);
        Paint(*tree);
        // A press on the row starts a row drag, one on empty space a marquee.
        mInput.MoveTo(*tree->GetContentView(), onRow ? row->GetCellRect(0).Center() : PointF(50, 80));
        mInput.Press();
        ASSERT_TRUE(mManager.HasInputCapture());
        mWindow->ChildRemove(tree);
        tree.reset(); // only the capture keeps the content
        // The move would begin a marquee or a row drag if the tree were still there. The content
        // outlives it through the capture alone, so the handlers must cope without a tree, and the
        // release must still give the capture back.
        mInput.MoveBy({0, -10});
        mInput.Release();
        EXPECT_FALSE(mManager.HasInputCapture());
    }
    EXPECT_FALSE(dragged);
}

TEST_F(MultiColumnTreeTest, TheDumpWritesEveryRowTabIndentedInUtf8)
{
    mTree->SetRequestDataForCellOfRowCallback(MakeSharedFunction<UTF16String(RowPtr, unsigned long)>(
        [this](RowPtr row, unsigned long column) { return column == 0 ? mNames[row.get()] : UTF16String(L"1"); }));
    const RowPtr a = Add(L"A");
    Add(L"\U0001F600", a);
    mTree->CloseRow(a);
    Add(L"B");
    std::ostringstream out;
    mTree->DumpDataToStream(out, L",");
    // A is closed, yet its child is written, so the dump goes by the hierarchy and not by what is
    // open. The delimiter follows every cell, the last one included, rows end in CR LF, and each
    // level adds a tab. The four bytes are the one character U+1F600 in UTF-8, which takes a
    // surrogate pair in UTF-16.
    EXPECT_EQ(out.str(), "A,1,\r\n\t\xF0\x9F\x98\x80,1,\r\nB,1,\r\n");
}

TEST_F(MultiColumnTreeTest, ColumnsMoveTheirWidthsAndDroppedColumnsLeaveNoCells)
{
    mTree->SetNumberOfColumns(4);
    for (unsigned long column = 0; column < 4; ++column)
        mTree->SetColumnWidth(column, float(10 * (column + 1)));
    std::vector<std::pair<unsigned long, unsigned long>> moves;
    mTree->SetColumnMovedCallback(MakeSharedFunction<void(unsigned long, unsigned long)>(
        [&](unsigned long from, unsigned long to) { moves.emplace_back(from, to); }));
    // The widths start as 10, 20, 30, 40. Column 0 goes before column 2, which gives 20, 10, 30,
    // 40; the second move, with -1 as its target, takes the 10 to the end. One of the two moves is
    // told to the host, not both.
    mTree->MoveColumn(0, 2, false);
    EXPECT_EQ(mTree->GetColumnWidth(0), 20);
    EXPECT_EQ(mTree->GetColumnWidth(1), 10);
    mTree->MoveColumn(1, -1, true);
    EXPECT_EQ(mTree->GetColumnWidth(3), 10);
    EXPECT_EQ(moves.size(), 1u);

    const RowPtr row = Add(L"A");
    Paint(*mTree);
    // Dropping columns takes the cells of rows that were already laid out. Setting the width of
    // column 5 afterwards, in a tree of two, must not bring a cell into being either.
    mTree->SetNumberOfColumns(2);
    EXPECT_EQ(row->GetCellRect(3), RectF());
    mTree->SetColumnWidth(5, 30);
    EXPECT_EQ(row->GetCellRect(5), RectF());
    Paint(*mTree);
    EXPECT_EQ(CountCellViews(), 2u);
}

TEST_F(MultiColumnTreeTest, SortingIsStableAndAutoResizingSurvivesACallbackThatRaises)
{
    for (const wchar_t* name : {L"b", L"a", L"B", L"A"})
        Add(name);
    mTree->SetRowSortingFunction(MakeSharedFunction<bool(UI_MultiColumnTreeRow*, UI_MultiColumnTreeRow*)>(
        [this](UI_MultiColumnTreeRow* x, UI_MultiColumnTreeRow* y) {
            return qelcore::utility::FoldCase(mNames[x]) < qelcore::utility::FoldCase(mNames[y]);
        }));
    mTree->SortTree();
    // The names are compared without regard to case, so a and A are equal and keep the order in
    // which they were added, as do b and B. Comparing the plain character codes would put both
    // capitals first.
    EXPECT_THAT(Names(mTree->GetOpenedRows()), ElementsAre(L"a", L"A", L"b", L"B"));

    mTree->SetColumnResizedCallback(MakeSharedFunction<void(unsigned long, float)>(
        [](unsigned long, float) { throw std::runtime_error("client"); }));
    // The client's exception has to pass out to the caller. The second tree then shows that
    // resizing still works afterwards, in another tree too: its column must have left the default
    // width.
    EXPECT_THROW(mTree->SetAutoResizableColumns({1}), std::runtime_error);
    mTree->SetColumnResizedCallback(nullptr);
    const auto other = mWindow->Add<UI_MultiColumnTree>({0, 0, 150, 100}, 2, kRowHeight);
    other->Init();
    other->SetAutoResizableColumns({1});
    EXPECT_NE(other->GetColumnWidth(1), UI_MultiColumnTree::kDefaultColumnWidth);
}

// The painter's table: what each row state and frame state paints.

struct PaintCase {
    const char* name;
    bool child, custom, selected;
    std::optional<UI_Color> fill; // the row's fill colour, if any
};

class TreePainterTest : public MultiColumnTreeTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(TreePainterTest, EachRowStateFillsWithItsColour)
{
    const PaintCase& c = GetParam();
    mTree->SetSupportMultipleSelections(true);
    const RowPtr parent = Add(L"P");
    const RowPtr row = c.child ? Add(L"R", parent) : Add(L"R");
    constexpr limner::ColorRGBA kCustom{0.1f, 0.7f, 0.2f};
    if (c.custom)
        row->SetBackgroundColor(kCustom);
    if (c.selected)
        mTree->SelectRow(row, true, true, true);
    mTree->ScrollToTop();
    Paint(*mTree);
    Paint(*mTree);
    const float top = row->GetCellRect(0).y + 1; // the content view starts below the tree's top line
    std::vector<limner::ColorRGBA> fills;
    // Fills of this exact height and top are taken as the row's, which leaves out the tree's
    // background and other rows. Just one is expected: a selected row with a custom colour paints
    // the selection colour alone, and a child row with a custom colour does not paint the child
    // colour below it.
    for (const DrawCall& call : mCanvas.GetCalls(DrawKind::Fill))
        if (call.bounds.height == kRowHeight && call.bounds.y == top)
            fills.push_back(call.color);
    if (!c.fill && !c.custom) {
        EXPECT_TRUE(fills.empty()) << c.name;
        return;
    }
    const limner::ColorRGBA expected = c.fill ? mTree->GetThemeColor(*c.fill) : kCustom;
    EXPECT_THAT(fills, ElementsAre(expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(States, TreePainterTest,
                         ::testing::Values(PaintCase{"top level", false, false, false, std::nullopt},
                                           PaintCase{"child", true, false, false, kTreeChildRowBackground},
                                           PaintCase{"custom", false, true, false, std::nullopt},
                                           PaintCase{"custom child", true, true, false, std::nullopt},
                                           PaintCase{"selected", false, false, true, kTreeSelectedRow},
                                           PaintCase{"selected custom", true, true, true, kTreeSelectedRow}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows only letters, digits and underscores in the names
                             // of parameterised tests, so the spaces of the readable names are
                             // replaced.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(MultiColumnTreeTest, TheFrameTakesItsColourFromFocusAndDragFeedback)
{
    const auto frameColors = [&] {
        std::vector<limner::ColorRGBA> colors;
        // The frames, one inside the other: each a stroke of a rectangle through the centres of the pixels of its
        // edges, or, in a see-through colour, its sides, of which the left one is a column of pixels below the top.
        for (const DrawCall& call : Paint(*mTree).GetCalls())
            if ((call.kind == DrawKind::Stroke && call.path.starts_with("R") && call.bounds.x < 2 &&
                 call.bounds.y == call.bounds.x && call.pen.width == 1) ||
                (call.kind == DrawKind::Fill && call.bounds.x < 2 && call.bounds.y == call.bounds.x + 1 &&
                 call.bounds.width == 1 && call.bounds.height > 1))
                colors.push_back(call.color);
        return colors;
    };
    const auto color = [&](UI_Color id) { return mTree->GetThemeColor(id); };
    EXPECT_THAT(frameColors(), ElementsAre(color(kTreeFrame)));
    mTree->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    EXPECT_THAT(frameColors(), ElementsAre(color(kTreeFrameFocused)));
    mTree->ShowDragFeedback(true);
    // Drag feedback takes precedence over focus, which the tree still has at this point, and draws
    // two frames. Without a border none of the frames is drawn, although both focus and feedback
    // are still on.
    EXPECT_THAT(frameColors(), ElementsAre(color(kTreeDragFeedbackFrame), color(kTreeDragFeedbackInnerFrame)));
    mTree->SetShowBorder(false);
    EXPECT_TRUE(frameColors().empty());
}

TEST_F(MultiColumnTreeTest, TheFinalRowLineClosesTheLastRow)
{
    mTree->SetColumnWidth(1, 20);
    for (int i = 0; i < 3; ++i)
        Add(L"r");
    const std::vector<float> lines = LinesAcross(Paint(*mTree), mTree->GetThemeColor(kTreeRowGridLine));
    // The pixels above three rows and those under the last row; the content view starts 1 below the tree.
    EXPECT_THAT(lines, ElementsAre(0.0f, 19.0f, 38.0f, 57.0f));
}

} // namespace
} // namespace qelui::controls
