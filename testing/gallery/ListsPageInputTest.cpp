// The lists page worked with real input through the system.

#include "GalleryPageTest.h"

#include <qelui/controls/lists/UI_GridControl.h>
#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/controls/lists/UI_ListBoxItem.h>
#include <qelui/testing/RecordingSurface.h>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

// Works the list boxes and the grid of the gallery's lists page and checks how they answer. The
// fixture hands the page's name to its base and then collects the page's lists and grids, from
// which both tests take the control they need. One test clicks, types and drags, reading back the
// selection, the scroll position and the cell order. The other draws one selected row into a
// recording canvas and compares its text and fill colours under both themes.
class ListsPageInputTest : public GalleryPageTest {
protected:
    ListsPageInputTest() : GalleryPageTest(L"lists") {}

    // Members are initialised after the base, so the search runs once the base constructor is
    // done. The raw pointers own nothing.
    std::vector<UI_ListBox*> mLists = FindOnPage<UI_ListBox>();
    std::vector<UI_GridControl*> mGrids = FindOnPage<UI_GridControl>();
};

TEST_F(ListsPageInputTest, AListTakesClicksKeysAndLettersAndTheGridADrag)
{
    ASSERT_GE(mLists.size(), 4u);
    ASSERT_EQ(mGrids.size(), 1u);
    InputDriver user(*mWindow, InputRoute::System);

    UI_ListBox& fruit = *mLists.front(); // the list with dividers, scrolled to its third item
    const std::size_t cherry = 4;
    ASSERT_EQ(fruit.GetItem(cherry)->GetItemLabel()->GetValue(), L"Cherry");
    user.Click(*fruit.GetItem(cherry));
    EXPECT_EQ(fruit.GetSelectedItems(), std::set<std::size_t>({cherry}));
    // The gallery's window does not get the real keyboard under a display without a window manager: the keys are
    // dispatched as the window would dispatch them.
    InputDriver keys(*mWindow);
    keys.PressKey(Key::Down);
    keys.PressKey(Key::Down); // over the divider
    EXPECT_EQ(fruit.GetItem(*fruit.GetSelectedItems().begin())->GetItemLabel()->GetValue(), L"Lemon");
    keys.PressKey(Key::End);
    keys.Type(L"p");
    EXPECT_EQ(fruit.GetItem(*fruit.GetSelectedItems().begin())->GetItemLabel()->GetValue(), L"Peach");
    // Both rectangles are in the space of the scrolled content, so they compare directly: the jump
    // by letter must also have scrolled the whole row into view.
    const RectF viewed = fruit.GetScrollView()->GetViewedContentRectF();
    const RectF peach = fruit.GetItem(*fruit.GetSelectedItems().begin())->UI_GetLocalRectF(/*inParent=*/true);
    EXPECT_LE(viewed.y, peach.y);
    EXPECT_GE(viewed.y + viewed.height, peach.y + peach.height);

    UI_GridControl& grid = *mGrids.front();
    // The data pointer identifies the cell's content: finding it at index 3 afterwards shows that
    // the drag moved the content from 1 to 3.
    void* const first = grid.GetCellData(1);
    UI_Node& inner = *grid.GetInnerView();
    // Both rectangles are read before the press, so the drop point stays fixed even if cells shift
    // during the drag.
    const RectF from = grid.GetInnerView()->GetCellRect(1), to = grid.GetInnerView()->GetCellRect(3);
    user.MoveTo(inner, from.Center());
    user.Press();
    user.MoveTo(inner, grid.GetInnerView()->GetCellRect(2).Center());
    user.MoveTo(inner, to.Center());
    user.Release();
    EXPECT_EQ(grid.GetCellData(3), first);
}

} // namespace
} // namespace qelui::controls

namespace qelui::controls {
namespace {

using namespace qelui::testing;

TEST_F(ListsPageInputTest, TheSelectedRowOfADisabledListStaysReadableInBothThemes)
{
    // The light theme's disabled text stands 89 levels from its selection.
    constexpr int kReadable = 48;
    UI_ListBox* const disabled =
        *std::ranges::find_if(mLists, [](const UI_ListBox* list) { return list->IsDisabled(); });
    ASSERT_EQ(disabled->GetSelectedItems(), std::set<std::size_t>({1}));
    const UI_ListBoxItem& selected = *disabled->GetItem(1);
    RecordingCanvas canvas;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        mWindow->SetDark(dark);
        // One canvas serves both passes; without clearing, the dark pass would find two texts
        // where one is expected.
        canvas.ClearCalls();
        selected.UI_DispatchDraw(canvas.GetLimner());
        const std::vector<DrawCall> fills = canvas.GetCalls(DrawKind::Fill);
        const std::vector<DrawCall> texts = canvas.GetCalls(DrawKind::Text);
        ASSERT_FALSE(fills.empty());
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, L"Two");
        // The first fill counts as the row's background. At 89 levels the light theme passes; 47
        // would fail.
        EXPECT_GE(LevelsApart(texts[0].color, fills.front().color), kReadable)
            << "text " << texts[0].color << " on " << fills.front().color;
    }
}

} // namespace
} // namespace qelui::controls
