// The tree page worked with real input through the system.

#include "GalleryPageTest.h"
#include "frame/GalleryWindow.h"

#include <qelui/controls/tree/TreeColors.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/controls/tree/UI_MultiColumnTreeHeaderRow.h>
#include <qelui/testing/FindNodes.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/Printers.h>
#include <qelui/testing/RealDrag.h>
#include <qelui/testing/UITest.h>

#include <gtest/gtest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using RowPtr = UI_MultiColumnTree::RowPtr;

// Sorts, resizes, drags and colours the page's three trees: the project tree first, then the left
// and right trees that exchange rows.
class TreePageInputTest : public UITest {
protected:
    TreePageInputTest()
    {
        mWindow->UI_Show(true);
        mWindow->UI_Activate();
        mWindow->OpenPage(*gallery::PageEntry::Find(L"tree"));
        CollectNodes(mWindow->GetPage(), mTrees);
        // Brings the window up to date before a test reads column widths and cell rectangles from
        // it.
        mWindow->UI_UpdateNow();
    }
    // An assertion that fails in the middle of a drag leaves the capture active; it is cancelled
    // here while the window still exists.
    ~TreePageInputTest() override { mManager.EndActiveCaptures(/*cancel=*/true); }

    boost::intrusive_ptr<gallery::GalleryWindow> mWindow = MakeRef<gallery::GalleryWindow>();
    std::vector<UI_MultiColumnTree*> mTrees;
};

TEST_F(TreePageInputTest, TitlesSortAndResizeTheProjectTreesColumns)
{
    ASSERT_EQ(mTrees.size(), 3u);
    UI_MultiColumnTree& project = *mTrees.front();
    UI_MultiColumnTreeHeaderRow& header = *project.GetHeaderRow();
    InputDriver user(*mWindow, InputRoute::System);

    // A click on "Kind" sorts by it; the closed branches keep their order.
    const RectF kind(project.GetColumnWidth(0) + 1, 0, project.GetColumnWidth(1), header.GetDesiredHeight());
    user.Click(header, kind.Center());
    EXPECT_EQ(header.GetSortColumn(), header.GetColumnAt(1));
    std::vector<UTF16String> topLevel;
    for (unsigned long i = 0; i < project.CountRows(false); ++i)
        topLevel.push_back(project.GetCellSortData(project.GetRow(i), 1));
    // Equal neighbours count as sorted, so rows of the same kind may stand in any order.
    EXPECT_TRUE(std::is_sorted(topLevel.begin(), topLevel.end()));
    // A second click soon after would be a double click, which does not sort.
    Sleep(GetDoubleClickTime() + 100);
    user.Click(header, kind.Center());
    EXPECT_FALSE(header.IsSortDirectionAscending());

    // The separator after "Kind" follows the pointer.
    const float before = project.GetColumnWidth(1);
    const PointF separator(kind.Right(), 10);
    user.MoveTo(header, separator);
    user.Press();
    user.MoveTo(header, {separator.x + 15, 10});
    // Both moves are measured from the place of the press, 15 and then 30 away. The column must
    // end 30 wider; adding each distance to the current width would give 45.
    user.MoveTo(header, {separator.x + 30, 10});
    user.Release();
    EXPECT_EQ(project.GetColumnWidth(1), before + 30);
}

TEST_F(TreePageInputTest, ARowDraggedIntoTheOtherTreeMovesThere)
{
    ASSERT_EQ(mTrees.size(), 3u);
    UI_MultiColumnTree& left = *mTrees[1];
    UI_MultiColumnTree& right = *mTrees[2];
    // Taken before the drag, because index 0 of the left tree means another row afterwards.
    const RowPtr apple = left.GetRow(0);
    const std::size_t leftRows = left.CountRows(false), rightRows = right.CountRows(false);
    const auto leftContent = left.GetContentView(), rightContent = right.GetContentView();
    // Cell rectangles are in the coordinates of the content view, not of the tree, so the content
    // view turns them into screen points.
    const Point32 start(leftContent->UI_LocalToGlobalF(apple->GetCellRect(0).Center()));
    // Onto the right tree's second row, which takes it as its first child.
    const RowPtr pear = right.GetRow(1);
    const Point32 end(rightContent->UI_LocalToGlobalF(pear->GetCellRect(0).Center()));
    bool moved = false;
    {
        const RealDrag drag(start, end);
        moved = PumpUntil([&] { return drag.IsReleased() && left.CountRows(false) == leftRows - 1; });
    }
    ASSERT_TRUE(moved);
    EXPECT_EQ(left.GetRowIndex(apple), -1);
    // The right tree's count stays the same although it took a row, because the row went below
    // another one and this count leaves out child rows.
    EXPECT_EQ(right.CountRows(false), rightRows);
    // The very same row object has the new parent, so it was moved and not copied.
    EXPECT_EQ(apple->GetParentRow(), pear);
    EXPECT_TRUE(right.IsRowOpen(pear));
}

TEST_F(TreePageInputTest, AMarqueeStandsOutFromTheSelectionThatItMakesInBothThemes)
{
    // In the light theme the marquee's see-through grey over the rows that it selects lies 36 levels off them.
    constexpr int kPlain = 24;
    ASSERT_EQ(mTrees.size(), 3u);
    const UI_MultiColumnTree& tree = *mTrees[1];
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        mWindow->SetDark(dark);
        // Both colours are read after the theme is set, since they differ with it.
        const limner::ColorRGBA selection = tree.GetThemeColor(kTreeSelectedRow);
        const limner::ColorRGBA marquee = tree.GetThemeColor(kTreeMarquee);
        // Blends one channel of the marquee over the ground by the marquee's alpha: ink 0.5 over
        // ground 0.9 at alpha 0.4 gives 0.2 + 0.54 = 0.74.
        const auto over = [&](float ink, float ground) { return ink * marquee.alpha + ground * (1 - marquee.alpha); };
        const limner::ColorRGBA covered(over(marquee.red, selection.red), over(marquee.green, selection.green),
                                        over(marquee.blue, selection.blue));
        EXPECT_GE(LevelsApart(covered, selection), kPlain) << marquee << " over " << selection;
    }
}

} // namespace
} // namespace qelui::controls
