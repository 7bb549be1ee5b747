/*
 * Drives real list boxes in a test window with simulated mouse and keyboard input, then compares
 * the selected indices that the list keeps, the frames and flags of its items, and the draw calls
 * that a recording canvas took. The fixture adds a list to the window, runs Init and sets the row
 * height before rows are appended, because an append before Init inserts nothing. Lists made this
 * way start out counting their selection callbacks in one shared counter, so a test zeroes it
 * before a stretch that it wants to count alone. Painting tests that build a list for each case
 * put it in the same place in the window and hide it when the case is done.
 */
#include <qelui/controls/lists/ListColors.h>
#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/PainterCheck.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;

using Selection = std::set<std::size_t>;

// In the parent's coordinates: for a row that is the scrolled content, so the result stays the
// same however far the list is scrolled and can be compared with the viewed content rectangle.
RectF Frame(const UI_Node& node)
{
    return node.UI_GetLocalRectF(/*inParent=*/true);
}

class ListBoxTest : public ControlTest {
protected:
    /// A shown list after Init, with rows 14 high.
    UI_ListBoxPtr MakeList(const RectF& frame, bool horizontal = false, bool checkbox = false, bool hover = false,
                           bool wrap = false)
    {
        // The four flags are positional booleans here and in the constructor, in the order
        // horizontal, checkbox, hover, wrap; swapping two of them still compiles.
        const auto list = mWindow->Add<UI_ListBox>(frame, horizontal, checkbox, hover, wrap);
        list->Init();
        list->SetRowHeight(kRow);
        // Replaces no other callback at this point, but a test may set its own later, after which
        // mSelectedCalls no longer moves for that list.
        list->SetItemSelectedCallback(
            MakeSharedFunction<void(UI_ListBox::ModKeys)>([this](UI_ListBox::ModKeys) { ++mSelectedCalls; }));
        return list;
    }

    /// Texts in order; an empty one is a divider.
    void Fill(UI_ListBox& list, std::initializer_list<const wchar_t*> texts)
    {
        // The results of the appends are dropped, so a test for which a missing row would be
        // misleading asserts CountItems itself.
        for (const wchar_t* text : texts)
            list.AppendItem(UTF16String(text));
    }

    // Reads the flag of each item, not the list's own set. Checking both this and GetSelectedItems
    // shows that the two records of the selection agree.
    static std::vector<bool> ShownSelected(const UI_ListBox& list)
    {
        std::vector<bool> shown;
        for (std::size_t i = 0; i < list.CountItems(); ++i)
            shown.push_back(list.GetItem(i)->IsSelected());
        return shown;
    }

    // Rows stack without gaps, so row i stands at i * 14; the expected positions in the tests
    // build on that.
    static constexpr float kRow = 14;
    int mSelectedCalls = 0;
};

// The list keeps 2 pixels on each side for its frame: 100 - 2 * 2 leaves a view 96 wide, and the
// three rows stand at 0, 14 and 28.
TEST_F(ListBoxTest, AVerticalListStacksItsItemsAcrossTheViewableWidth)
{
    const auto list = MakeList({0, 0, 100, 100});
    Fill(*list, {L"One", L"Two", L"Three"});
    ASSERT_EQ(list->CountItems(), 3u);
    EXPECT_EQ(Frame(*list->GetScrollView()), RectF(2, 2, 96, 96));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Frame(*list->GetItem(i)), RectF(0, kRow * static_cast<float>(i), 96, kRow));
    // The height is 3 * 14 = 42. The width stays 10 although the items are stretched to 96, so
    // filling the view does not count as content and cannot bring a horizontal bar.
    EXPECT_EQ(list->GetScrollView()->GetContentRectF(), RectF(0, 0, 10, 42));
    EXPECT_EQ(list->GetItem(0)->GetItemLabel()->GetValue(), L"One");
    // 4 + 42 = 46 is the rows and the 2 pixels above and below them; the recommended height adds 8
    // instead, giving 50.
    EXPECT_EQ(list->GetMaxSize(), RectF(0, 0, 96, 4 + 3 * kRow));
    EXPECT_EQ(list->UI_GetRecommendedSize(mCanvas.GetLimner()).y, 3 * kRow + 8);

    // A new row height restacks the rows that are already there, so the third moves from 28 to 2 *
    // 20 = 40, and one line of the scroll bar stays one row.
    list->SetRowHeight(20);
    EXPECT_EQ(Frame(*list->GetItem(2)), RectF(0, 40, 96, 20));
    EXPECT_EQ(list->GetScrollView()->GetScrollBarY()->GetLineSize(), 20);
}

// The tail begins at 999,950 * 19 = 18,999,050, beyond 2^24 = 16,777,216, from where a float no
// longer holds each whole number. Rows placed with float sums alone would drift by a pixel against
// each other.
TEST_F(ListBoxTest, ItemsAsFarDownAsTheLastOfAMillionStandOnTheirRows)
{
    // The first item stands in for the 999,950 items of 19 pixels above the last fifty of a million, which then stand
    // on odd pixels every other item, where a float holds only even ones.
    constexpr float kTall = 19;
    constexpr int kTail = 50;
    // Computed in double. The value is even, so the later cast to float for the first item's
    // height loses nothing, and an error found below comes from the placing of the tail.
    constexpr double kAbove = 999'950.0 * kTall;
    const auto list = MakeList({0, 0, 100, 100});
    list->SetRowHeight(kTall);
    Fill(*list, {L"above"});
    // The height is set on the item after it was appended; the tail then stacks below the tall
    // item without laying out a million rows.
    list->GetItem(0)->UI_SetLocalRectF({0, 0, 96, static_cast<float>(kAbove)});
    for (int i = 0; i < kTail; ++i)
        list->AppendItem(UTF16String(L"tail"));
    ASSERT_EQ(list->CountItems(), 1u + kTail);
    UI_ScrollView& view = *list->GetScrollView();
    // 18,999,050 + 50 * 19 = 19,000,000, asked of the exact rectangle because a float one could
    // not tell neighbouring odd positions apart.
    EXPECT_EQ(view.GetExactContentRect().Bottom(), kAbove + kTail * kTall);

    // Scrolled to the last item, the items in view stand a row apart, the last one on the view's last pixels, and
    // each is painted on the pixels where its frame stands.
    list->SelectItem(kTail, /*exclusive=*/true, /*select=*/true);
    // Selecting an item scrolls just far enough to show it, so the viewed part ends where the
    // content ends.
    EXPECT_EQ(view.GetViewedContentOrigin().y, kAbove + kTail * kTall - view.GetViewableRectF().height);
    // No horizontal bar: the viewable area starts where the view does.
    Rect32 viewable = view.UI_LocalToGlobal(view.UI_GetLocalRect());
    // Only the height is cut to the viewable one; the y of the rectangle is the zero from which
    // the item positions below are measured.
    viewable.height = static_cast<long>(view.GetViewableRectF().height);
    // Goes through global whole-pixel rectangles, the place where an item is painted, and
    // subtracts the top of the view, so that the huge content offset is gone from the compared
    // numbers.
    const auto inView = [&](std::size_t index) {
        const UI_ListBoxItem& item = *list->GetItem(index);
        return item.UI_LocalToGlobal(item.UI_GetLocalRect()).Translated(0, -viewable.y);
    };
    EXPECT_EQ(inView(kTail).Bottom(), viewable.height);
    // Rounded up to include the row that is cut at the top: a viewable height of 96 gives 96 / 19,
    // so 6 rows, and the sixth from the end starts at 96 - 114 = -18 with one pixel in view.
    const auto shown = static_cast<std::size_t>(std::ceil(static_cast<float>(viewable.height) / kTall));
    for (std::size_t i = 0; i < shown; ++i) {
        const Rect32 frame = inView(kTail - i);
        // Counts upwards from the bottom: i = 0 is the last row, one row height above the lower
        // edge. A row rounded to an even pixel would miss its value by one.
        EXPECT_EQ(frame.y, viewable.height - static_cast<long>((i + 1) * kTall)) << i;
        EXPECT_EQ(frame.height, static_cast<long>(kTall)) << i;
    }
}

// With wrapping, the horizontal flag chooses the direction of flow: set, items fill a row and go
// on below; not set, they fill a column and go on to the right.
TEST_F(ListBoxTest, WrappingListsFlowIntoRowsAndColumnsAndReflowWhenResized)
{
    // 104 - 4 leaves 100 for a row: two items of 40 take 80, and the third would reach 120, so it
    // opens a second row at y = 20.
    const auto rows = MakeList({0, 0, 104, 60}, /*horizontal=*/true, false, false, /*wrap=*/true);
    for (int i = 0; i < 3; ++i) {
        // Items made by hand bring their own size, here 40 by 20, and a wrapping list leaves it as
        // it is instead of stretching it to the view.
        const auto item = MakeRef<UI_ListBoxItem>();
        item->UI_SetLocalRectF({0, 0, 40, 20});
        rows->AppendItem(item);
    }
    EXPECT_EQ(Frame(*rows->GetItem(0)), RectF(0, 0, 40, 20));
    EXPECT_EQ(Frame(*rows->GetItem(1)), RectF(40, 0, 40, 20));
    EXPECT_EQ(Frame(*rows->GetItem(2)), RectF(0, 20, 40, 20));
    EXPECT_EQ(rows->GetScrollView()->GetContentRectF(), RectF(0, 0, 100, 40));

    rows->UI_SetLocalRectF({0, 0, 164, 60}); // room for three in a row
    // 164 - 4 = 160 holds all 120 pixels of the three items, so the last one returns to the first
    // row and the content shrinks to one row of 20.
    EXPECT_EQ(Frame(*rows->GetItem(2)), RectF(80, 0, 40, 20));
    EXPECT_EQ(rows->GetScrollView()->GetContentRectF(), RectF(0, 0, 120, 20));

    const auto columns = MakeList({0, 100, 200, 54}, /*horizontal=*/false, false, false, /*wrap=*/true);
    Fill(*columns, {L"a", L"b", L"c", L"d"}); // 14 high in a column 50 high: three fit
    EXPECT_EQ(Frame(*columns->GetItem(2)).y, 28);
    EXPECT_EQ(Frame(*columns->GetItem(3)).y, 0);
    // Tells only that the fourth item starts a new column on the right. The column's width is left
    // open, since it is no part of what this test fixes.
    EXPECT_GT(Frame(*columns->GetItem(3)).x, 0);
}

// The view is 46 high and three rows take 42, so the fourth append brings the vertical bar. Rows
// that were laid out at the full width must be narrowed along with those that come later.
TEST_F(ListBoxTest, AppendsOutgrowingTheViewBringTheBarAndNarrowEveryItemOnce)
{
    const auto list = MakeList({0, 0, 100, 50});
    for (int i = 0; i < 10; ++i)
        list->AppendItem(L"Item " + std::to_wstring(i));
    const float viewable = list->GetScrollView()->GetViewableRectF().width;
    // 96 is the width of the view without a bar, as for a list whose rows all fit.
    EXPECT_LT(viewable, 96); // the bar took its place
    for (std::size_t i = 0; i < list->CountItems(); ++i)
        EXPECT_EQ(Frame(*list->GetItem(i)).width, viewable);
    // The last append scrolled its item into view.
    const RectF viewed = list->GetScrollView()->GetViewedContentRectF();
    // Ten rows of 14 end at 140, so the lower edge of the view stands at the end of the content.
    EXPECT_EQ(viewed.y + viewed.height, 140);
}

TEST_F(ListBoxTest, ClicksSelectAndTheCallbackHearsEvenARepeatedClick)
{
    const auto list = MakeList({0, 0, 100, 100});
    Fill(*list, {L"One", L"Two", L"Three"});
    mInput.Click(*list->GetItem(1));
    EXPECT_EQ(list->GetSelectedItems(), Selection({1}));
    // A plain click is exclusive: the selection moves from 1 to 2 instead of growing.
    mInput.Click(*list->GetItem(2));
    EXPECT_EQ(list->GetSelectedItems(), Selection({2}));
    EXPECT_THAT(ShownSelected(*list), ElementsAre(false, false, true));
    // Clicks the selected item once more. The selection stays as it was, yet the callback comes a
    // third time, so a host can act on the repeated click.
    mInput.Click(*list->GetItem(2));
    EXPECT_EQ(mSelectedCalls, 3);
    EXPECT_EQ(list->GetCurrentItem(), 2u);
    EXPECT_TRUE(list->UI_HasKeyboardFocus(/*leafOnly=*/false));

    // Without none selected, deselecting the only item selects the first instead.
    list->DeselectItem(2, true);
    EXPECT_EQ(list->GetSelectedItems(), Selection({0}));
    list->DeselectAllItems(); // not allowed: nothing happens
    EXPECT_EQ(list->GetSelectedItems(), Selection({0}));

    list->SetSupportNoneSelected(true);
    // Needs the setting before it as well: as long as an empty selection is not allowed,
    // deselecting everything changes nothing.
    list->SetSupportDeselectAllOnEmptyListClick(true);
    mSelectedCalls = 0;
    // The three rows end 42 pixels down, so this point hits the list itself and none of its items.
    mInput.Click(*list, {50, 90}); // below the items
    EXPECT_TRUE(list->GetSelectedItems().empty());
    // Only one item was selected, but the callback comes for each of the three. Code that counts
    // these calls must not take them for changes of the selection.
    EXPECT_EQ(mSelectedCalls, 3); // once an item
}

// The current item is the anchor of a Shift range. Shift leaves the anchor where it is, while a
// Control click moves it to the clicked item.
TEST_F(ListBoxTest, ShiftAddsTheRangeToTheCurrentItemAndControlToggles)
{
    const auto list = MakeList({0, 0, 100, 120});
    list->SetSupportMultipleSelections(true);
    Fill(*list, {L"0", L"1", L"2", L"3", L"4", L"5", L"6"});
    InputDriver user(*mWindow, InputRoute::System);
    // Selected first and then replaced by the plain click on 6: that 2 is missing from the range
    // below shows that plain clicks stay exclusive in a list with multiple selection.
    user.Click(*list->GetItem(2));
    user.Click(*list->GetItem(6));
    user.HoldModKeys(kShiftKey);
    user.Click(*list->GetItem(3)); // from 6 to 3, without 6 itself: it stays current
    // The keys stay held until they are released here; otherwise the next clicks would still count
    // as Shift clicks.
    user.HoldModKeys({});
    EXPECT_EQ(list->GetSelectedItems(), Selection({3, 4, 5, 6}));
    EXPECT_EQ(list->GetCurrentItem(), 6u);

    user.HoldModKeys(kControlKey);
    // Control adds the item without clearing the others, and 0 becomes current in place of 6.
    user.Click(*list->GetItem(0));
    EXPECT_EQ(list->GetSelectedItems(), Selection({0, 3, 4, 5, 6}));
    EXPECT_EQ(list->GetCurrentItem(), 0u);
    user.Click(*list->GetItem(4)); // a selected one: off
    user.HoldModKeys({});
    EXPECT_EQ(list->GetSelectedItems(), Selection({0, 3, 5, 6}));
    EXPECT_THAT(ShownSelected(*list), ElementsAre(true, false, false, true, false, true, true));
    // Without a key held, the click drops the four selected items and leaves only this one.
    user.Click(*list->GetItem(1));
    EXPECT_EQ(list->GetSelectedItems(), Selection({1}));
}

// The rows are 14 high and the dividers 10, so the items start at 0, 14, 24, 38, 52, 66 and 76 and
// end at 90. That is nearly twice the view of 46, so reaching the last item needs scrolling.
TEST_F(ListBoxTest, ArrowsHomeAndEndSkipDividersAndScrollIntoView)
{
    const auto list = MakeList({0, 0, 100, 50});
    Fill(*list, {L"Alpha", L"", L"Beta", L"Gamma", L"Delta", L"", L"Epsilon"});
    ASSERT_FALSE(list->GetItem(1)->IsSelectable());
    EXPECT_EQ(Frame(*list->GetItem(1)).height, 10); // a divider keeps its height
    // Keys go to the node with the focus. No item is clicked, so the list has the focus and still
    // no current item.
    list->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);

    EXPECT_TRUE(mInput.PressKey(Key::Up)); // nothing current: the last selectable item
    EXPECT_EQ(list->GetSelectedItems(), Selection({6}));
    const RectF viewed = list->GetScrollView()->GetViewedContentRectF();
    // Together with the next check: the whole item, from 76 to 90, lies within the viewed part,
    // not just an edge of it.
    EXPECT_LE(viewed.y, Frame(*list->GetItem(6)).y);
    EXPECT_GE(viewed.y + viewed.height, Frame(*list->GetItem(6)).y + kRow);

    mSelectedCalls = 0;
    // The key is used although there is nowhere to go. The last item is selected anew and the
    // callback comes once, as it does for a repeated click.
    EXPECT_TRUE(mInput.PressKey(Key::Down)); // past the last: the same again
    EXPECT_EQ(list->GetSelectedItems(), Selection({6}));
    EXPECT_EQ(mSelectedCalls, 1);

    EXPECT_TRUE(mInput.PressKey(Key::Home));
    EXPECT_EQ(list->GetSelectedItems(), Selection({0}));
    EXPECT_EQ(list->GetScrollView()->GetViewedContentRectF().y, 0);
    // From 0 the next index is the divider at 1, which cannot be selected, so the step ends at 2.
    EXPECT_TRUE(mInput.PressKey(Key::Down)); // over the divider
    EXPECT_EQ(list->GetSelectedItems(), Selection({2}));
    // Right and Left must cancel out for the Up after them to lead from 2 over the divider to 0:
    // in a vertical list they step forwards and backwards like Down and Up.
    EXPECT_TRUE(mInput.PressKey(Key::Right));
    EXPECT_TRUE(mInput.PressKey(Key::Left));
    EXPECT_TRUE(mInput.PressKey(Key::Up));
    EXPECT_EQ(list->GetSelectedItems(), Selection({0}));
    EXPECT_TRUE(mInput.PressKey(Key::End));
    EXPECT_EQ(list->GetSelectedItems(), Selection({6}));

    // A second list with nothing to select. It takes the focus from the first, so that the keys
    // reach it.
    const auto dividers = MakeList({0, 60, 100, 50});
    Fill(*dividers, {L"", L""});
    dividers->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    // The list reports the key as unused, since it finds no item to go to, and the selection stays
    // empty.
    EXPECT_FALSE(mInput.PressKey(Key::Home));
    EXPECT_FALSE(mInput.PressKey(Key::End));
    EXPECT_TRUE(dividers->GetSelectedItems().empty());
}

// The search starts behind the current item and goes round the end of the list once, ending before
// it reaches the current item again. The case of neither the typed letter nor the label matters.
TEST_F(ListBoxTest, TypingJumpsToTheNextLabelWithThatLetterInEitherCase)
{
    const auto list = MakeList({0, 0, 100, 100});
    Fill(*list, {L"apple", L"Banana", L"", L"avocado", L"cherry"});
    InputDriver user(*mWindow, InputRoute::System);
    list->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    user.Type(L"A"); // nothing current: the first item is a candidate too
    EXPECT_EQ(list->GetSelectedItems(), Selection({0}));
    // From 0 the search passes the label with b and the divider, and stops at 3.
    user.Type(L"a");
    EXPECT_EQ(list->GetSelectedItems(), Selection({3}));
    user.Type(L"a"); // wraps
    EXPECT_EQ(list->GetSelectedItems(), Selection({0}));
    user.Type(L"b");
    EXPECT_EQ(list->GetSelectedItems(), Selection({1}));
    mSelectedCalls = 0;
    // Only the current label begins with b, so the first letter finds nothing, and neither does
    // the second. Without a find there is neither a new selection nor a callback.
    user.Type(L"bz"); // the current item is never visited again, and nothing begins with z
    EXPECT_EQ(list->GetSelectedItems(), Selection({1}));
    EXPECT_EQ(mSelectedCalls, 0);

    // Would otherwise move the selection to 4, the label with c.
    list->SetSelectWithKeyboard(false);
    user.Type(L"c");
    EXPECT_EQ(list->GetSelectedItems(), Selection({1}));

    // The one item of a list can be found as long as it is not current, since the search then
    // covers the whole list.
    const auto single = MakeList({0, 110, 100, 40});
    Fill(*single, {L"Solo"});
    single->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    user.Type(L"s");
    EXPECT_EQ(single->GetSelectedItems(), Selection({0}));
}

// Both ways to toggle, the key on the current item and a click on the box, reach the item's
// notification; a state set by the program does not.
TEST_F(ListBoxTest, SpaceTogglesTheCurrentItemsCheckbox)
{
    const auto list = MakeList({0, 0, 100, 100}, false, /*checkbox=*/true);
    Fill(*list, {L"One", L"Two"});
    std::vector<CheckboxValue> heard;
    list->GetItem(1)->SetRequestCheckboxNotify(
        MakeSharedFunction<void(CheckboxValue)>([&](CheckboxValue value) { heard.push_back(value); }));
    EXPECT_EQ(Frame(*list->GetItem(1)->GetCheckbox()), RectF(4, 1, 14, 14));
    // The box takes the pixels from 4 to 18, and the label starts clear of it at 24.
    EXPECT_EQ(Frame(*list->GetItem(1)->GetItemLabel()).x, 24);

    list->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    EXPECT_FALSE(mInput.PressKey(Key::Space)); // no current item
    // 60 pixels in lies to the right of the box, so the click makes the item current without
    // toggling it.
    mInput.Click(*list->GetItem(1), {60, 7});
    EXPECT_TRUE(mInput.PressKey(Key::Space));
    EXPECT_EQ(list->GetCheckboxState(1), CheckboxValue::Checked);
    EXPECT_EQ(list->GetCheckboxState(0), CheckboxValue::Unchecked);
    // The box was checked by the key, so this click unchecks it: one toggle by each way, heard in
    // that order.
    mInput.Click(*list->GetItem(1)->GetCheckbox());
    EXPECT_EQ(list->GetCheckboxState(1), CheckboxValue::Unchecked);
    EXPECT_THAT(heard, ElementsAre(CheckboxValue::Checked, CheckboxValue::Unchecked));
    list->SetCheckboxState(0, CheckboxValue::Checked); // tells nobody
    EXPECT_EQ(heard.size(), 2u);
}

// The list keeps its selection and its current item as indices, so each insertion or removal in
// front of them has to shift both, or they would point at a neighbour.
TEST_F(ListBoxTest, TheSelectionFollowsItsItemsWhenOthersComeAndGo)
{
    const auto list = MakeList({0, 0, 100, 100});
    Fill(*list, {L"One", L"Two", L"Three"});
    list->SelectItem(1, /*exclusive=*/true, /*select=*/true);
    // One item more in front moves the selected "Two" from index 1 to 2. The flag and the text
    // checked below show that it is still the same item.
    list->InsertItem(0, L"Zero");
    EXPECT_EQ(list->GetSelectedItems(), Selection({2}));
    EXPECT_EQ(list->GetCurrentItem(), 2u);
    EXPECT_TRUE(list->GetItem(2)->IsSelected());
    EXPECT_EQ(list->GetItem(2)->GetItemLabel()->GetValue(), L"Two");
    EXPECT_EQ(Frame(*list->GetItem(3)).y, 3 * kRow);

    list->RemoveItem(0);
    EXPECT_EQ(list->GetSelectedItems(), Selection({1}));
    EXPECT_EQ(list->GetItem(1)->GetItemLabel()->GetValue(), L"Two");
    EXPECT_EQ(Frame(*list->GetItem(1)).y, kRow);
    // The list holds three items here, so index 7 names none and the call leaves everything as it
    // is.
    list->RemoveItem(7); // past the end
    // Takes away the selected item itself. Nothing else is selected in its place, unlike when the
    // only selected item is deselected in a list that does not allow an empty selection.
    list->RemoveItem(1);
    EXPECT_TRUE(list->GetSelectedItems().empty());
    EXPECT_EQ(list->GetCurrentItem(), UI_ListBox::kNoItem);
    EXPECT_EQ(list->GetScrollView()->GetContentRectF().height, 2 * kRow);

    std::vector<UI_ListBoxItemPtr> set;
    for (const wchar_t* text : {L"a", L"b"}) {
        set.push_back(MakeRef<UI_ListBoxItem>());
        // The height is set by hand to that of a row, which the position of the item behind the
        // two counts on.
        set.back()->UI_SetLocalRectF({0, 0, 10, kRow});
        set.back()->Init(text);
    }
    list->SelectItem(1, true, true);
    // Two items go in before the selected index 1, so it becomes 1 + 2 = 3, and that item stands
    // at 3 * 14 = 42.
    list->InsertItemSet(1, set);
    EXPECT_EQ(list->CountItems(), 4u);
    // Compares pointers: the list holds the very item that it was given, not a copy.
    EXPECT_EQ(list->GetItem(1), set[0]);
    EXPECT_EQ(list->GetSelectedItems(), Selection({3}));
    EXPECT_EQ(Frame(*list->GetItem(3)).y, 3 * kRow);

    list->ClearItems();
    EXPECT_EQ(list->CountItems(), 0u);
    EXPECT_TRUE(list->GetSelectedItems().empty());
    // The items must also leave the node tree; cleared only from the list's own records, they
    // would still be drawn and clicked.
    EXPECT_EQ(list->GetScrollView()->GetContentView()->ChildSize(), 0u);
}

// At most one item is lit at a time: moving to the next one puts out the light of the last, and
// leaving the window puts it out altogether.
TEST_F(ListBoxTest, TheLightFollowsThePointerAndLeavesWithIt)
{
    const auto list = MakeList({0, 0, 100, 100}, false, false, /*hover=*/true);
    Fill(*list, {L"One", L"Two"});
    int highlights = 0;
    list->SetItemHighlightedCallback(MakeSharedFunction<void()>([&] { ++highlights; }));
    mInput.MoveTo(*list->GetItem(0));
    EXPECT_TRUE(list->GetItem(0)->IsHighlighted());
    mInput.MoveTo(*list->GetItem(1));
    EXPECT_FALSE(list->GetItem(0)->IsHighlighted());
    EXPECT_TRUE(list->GetItem(1)->IsHighlighted());
    mInput.Leave();
    EXPECT_FALSE(list->GetItem(1)->IsHighlighted());
    // Three changes were seen from outside: the first lit, the second lit, none lit. A lower
    // bound, because a move between items may be told as one change or as two.
    EXPECT_GE(highlights, 3);

    // Without the flag nothing lights.
    const auto plain = MakeList({110, 0, 100, 100});
    // Stands to the right of the first list, which ends at x = 100, so the pointer is over this
    // one alone.
    Fill(*plain, {L"One"});
    mInput.MoveTo(*plain->GetItem(0));
    EXPECT_FALSE(plain->GetItem(0)->IsHighlighted());
}

// Adds the list without the fixture's helper, which would call Init at once.
TEST_F(ListBoxTest, BeforeInitSettersKeepTheirValuesAndNothingIsInserted)
{
    const auto list = mWindow->Add<UI_ListBox>({0, 0, 100, 100});
    list->SetRowHeight(20);
    list->SetSnapRowsOnThumbScroll(true);
    list->ClearItems();
    // A refused insertion is told by false with kAppend in place of an index; a host that ignores
    // the result loses the item.
    EXPECT_EQ(list->AppendItem(L"One"), UI_ListBox::InsertResult(false, UI_ListBox::kAppend));
    EXPECT_EQ(list->CountItems(), 0u);
    // The scroll view and its bar are looked at only from here on; Init passes them what was set
    // before.
    list->Init();
    EXPECT_TRUE(list->GetScrollView()->GetScrollBarY()->GetSnapLinesOnThumbScroll());
    EXPECT_EQ(list->GetScrollView()->GetScrollBarY()->GetLineSize(), list->GetRowHeight());
    // The index is 0, so the append refused earlier left nothing behind that Init brings in later.
    EXPECT_EQ(list->AppendItem(L"One"), UI_ListBox::InsertResult(true, 0));
}

// An item can outlive its place in the list and even the list, because others may hold a reference
// to it. Its notifications must then no longer lead to the list.
TEST_F(ListBoxTest, AnItemThatLeavesTheListNoLongerReachesIt)
{
    auto list = MakeList({0, 0, 100, 100});
    Fill(*list, {L"One", L"Two"});
    const UI_ListBoxItemPtr held = list->GetItem(0);
    list->RemoveItem(0);
    // The former row becomes a plain child of the window, placed to the right of the list, so a
    // click on it passes through no part of the list.
    mWindow->ChildPushBack(held);
    held->UI_SetLocalRectF({200, 0, 50, 14});
    mSelectedCalls = 0;
    mInput.Click(*held);
    EXPECT_EQ(mSelectedCalls, 0);
    held->UI_SetLocalRectF({200, 0, 60, 14}); // no layout of the list either

    const UI_ListBoxItemPtr other = list->GetItem(0);
    // The window's and the test's references are given up while the item is still a row, so the
    // list itself has to cut the tie as it dies. A tie that stayed would make the click below call
    // into freed memory.
    mWindow->ChildRemove(list);
    list.reset(); // the list dies while the host holds an item
    mWindow->ChildPushBack(other);
    other->UI_SetLocalRectF({200, 20, 50, 14});
    mInput.Click(*other);
    EXPECT_EQ(mSelectedCalls, 0);
}

// A callback may drop the last reference to the list whose input is being handled, so the list has
// to keep itself alive, or touch none of its members, after the call returns.
TEST_F(ListBoxTest, AHostMayRemoveTheListInsideItsCallbacks)
{
    auto list = MakeList({0, 0, 100, 100}, false, false, /*hover=*/true);
    Fill(*list, {L"One", L"Two"});
    // Captures a raw pointer despite its name. A counted one, kept in a callback that the list
    // owns, would hold the list in a cycle and it would not die at all.
    const auto drop = [this, weak = list.get()] { mWindow->ChildRemove(weak); };
    list->SetItemSelectedCallback(MakeSharedFunction<void(UI_ListBox::ModKeys)>([=](UI_ListBox::ModKeys) { drop(); }));
    // Holds the row, since it is still needed as the target of the click and for the check after
    // the list has gone.
    const UI_ListBoxItemPtr item = list->GetItem(1);
    // Gives up the test's own reference, so that the removal inside the callback can destroy the
    // list during the click.
    list.reset();
    mInput.Click(*item);
    // The item may have no parent any more or still hang in a detached tree; either is right as
    // long as the window is not above it.
    EXPECT_FALSE(item->UI_GetParentNode() && item->UI_IsChildOf(*mWindow));

    auto hover = MakeList({0, 0, 100, 100}, false, false, /*hover=*/true);
    Fill(*hover, {L"One"});
    hover->SetItemHighlightedCallback(
        MakeSharedFunction<void()>([this, weak = hover.get()] { mWindow->ChildRemove(weak); }));
    hover.reset();
    // Within the first row, which covers y from 2 to 16, so the move lights the item and thereby
    // runs the callback that removes the list.
    mInput.MoveTo(*mWindow, {50, 7});

    // Keys and clicks on an empty list do nothing.
    const auto empty = MakeList({0, 0, 100, 100});
    mInput.Click(*empty);
    for (const Key key : {Key::Down, Key::Up, Key::Home, Key::End, Key::Space})
        EXPECT_FALSE(mInput.PressKey(key));
    mInput.Type(L"a");
}

// The item works without a list: it lays out its label and box by its own width and only asks for
// selection, leaving the decision to whoever set the notification.
TEST_F(ListBoxTest, TheItemAsksItsOwnerAndPlacesItsChildren)
{
    const auto item = mWindow->Add<UI_ListBoxItem>({0, 0, 20, 14});
    EXPECT_EQ(item->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(10, 14));
    EXPECT_EQ(MakeRef<UI_ListBoxItem>(true)->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(26, 28));
    item->Init(L"Text");
    // The label starts 4 pixels in and takes the rest of the width: 20 - 4 = 16.
    EXPECT_EQ(Frame(*item->GetItemLabel()), RectF(4, 0, 16, 14));
    // 13 - 4 would leave 9 for the label, less than the 10 it keeps, so it is hidden instead of
    // reaching over the edge.
    item->UI_SetLocalRectF({0, 0, 13, 14});
    EXPECT_EQ(Frame(*item->GetItemLabel()), RectF(4, 0, 10, 14));
    EXPECT_FALSE(item->GetItemLabel()->UI_IsShown());
    EXPECT_EQ(item->GetCheckboxState(), CheckboxValue::Checked); // no checkbox

    const auto boxed = mWindow->Add<UI_ListBoxItem>({0, 20, 17, 14}, true);
    boxed->Init(L"Boxed");
    // The box is shown only where it fits whole: it ends at 4 + 14 = 18, so an item of 17 hides it
    // and one of 18 shows it.
    EXPECT_FALSE(boxed->GetCheckbox()->UI_IsShown());
    boxed->UI_SetLocalRectF({0, 20, 18, 14});
    EXPECT_TRUE(boxed->GetCheckbox()->UI_IsShown());

    // A plain press asks for selection, a Control press on a selected item for the opposite.
    std::vector<bool> asked;
    // Wide again, so the label is back in its place for the clicks that follow.
    item->UI_SetLocalRectF({0, 0, 100, 14});
    item->SetRequestSelectionChangeNotify(MakeSharedFunction<void(UI_ListBoxItemPtr, UI_ListBoxItem::ModKeys, bool)>(
        [&](UI_ListBoxItemPtr, UI_ListBoxItem::ModKeys, bool select) { asked.push_back(select); }));
    std::vector<bool> handled; // whether each was the release of a double click
    item->SetHandledMouseEventNotify(MakeSharedFunction<void(const MouseEvent&)>(
        [&](const MouseEvent& event) { handled.push_back(event.IsLeftButtonDoubleClick()); }));
    mInput.Click(*item);
    // Set by hand because the first click only asked and nobody answered. The Control click then
    // finds a selected item and asks for false.
    item->SetSelected(true);
    mInput.HoldModKeys(kControlKey);
    mInput.Click(*item);
    mInput.HoldModKeys({});
    EXPECT_THAT(asked, ElementsAre(true, false));
    // The single clicks before may have reported events of their own, which must not count for the
    // double click.
    handled.clear();
    mInput.DoubleClick(*item); // selected: the double click is used and reported
    EXPECT_THAT(handled, ::testing::Contains(true));
    // The same double click on an item that is not selected is not reported as one, which keeps
    // hosts from acting on an item that the user has not chosen.
    item->SetSelected(false);
    handled.clear();
    mInput.DoubleClick(*item);
    EXPECT_THAT(handled, ::testing::Not(::testing::Contains(true)));

    // An item that cannot be selected refuses both states, whichever code sets them; this is what
    // keeps dividers dark.
    item->SetSelectable(false);
    item->SetSelected(true);
    item->SetHighlighted(true);
    EXPECT_FALSE(item->IsSelected());
    EXPECT_FALSE(item->IsHighlighted());
}

TEST_F(ListBoxTest, TheItemsFaceAndLabelFollowItsState)
{
    const auto theme = MakeRef<Theme>();
    // Puts the number of the colour into the red part, so that different ids give different
    // colours and a wrong id shows up as a mismatch.
    const auto tint = [](UI_Color id) { return limner::ColorRGBA(static_cast<float>(id) / 1000, 0.5f, 0.25f, 1); };
    for (const UI_Color id : {kListBackground, kListSelection, kListHighlight, kListItemDividerTop,
                              kListItemDividerBottom, kListItemText, kListItemTextSelected, kListItemTextHighlighted})
        theme->SetColor(id, tint(id));
    // Pure red and green, which no tint equals. The theme has tints for selection and highlight
    // too, so the faces checked below must come from these arguments and not from the theme.
    const limner::ColorRGBA highlight(1, 0, 0, 1), selection(0, 1, 0, 1);
    const auto label = MakeRef<UI_StaticText>();

    struct Case {
        const char* name;
        bool highlighted, selected, divider;
        limner::ColorRGBA face;
        UI_Color text;
    };
    // The light goes before the selection: an item with both states has the face and the text
    // colour of a lit one.
    const Case cases[] = {
        {"plain", false, false, false, tint(kListBackground), kListItemText},
        {"selected", false, true, false, selection, kListItemTextSelected},
        {"highlighted", true, false, false, highlight, kListItemTextHighlighted},
        {"highlighted and selected", true, true, false, highlight, kListItemTextHighlighted},
        {"with divider lines", false, false, true, tint(kListBackground), kListItemText},
    };
    const RectF rect(0, 10, 80, 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas goes on recording from case to case, so the fills of the last one would be
        // counted again.
        mCanvas.ClearCalls();
        EXPECT_TRUE(DrawListBoxItemFrame(mCanvas.GetLimner(), theme, rect, label.get(), c.highlighted, c.selected,
                                         highlight, selection, c.divider));
        const auto fills = mCanvas.GetCalls(DrawKind::Fill);
        ASSERT_GE(fills.size(), 1u);
        EXPECT_EQ(fills[0].color, c.face);
        EXPECT_EQ(fills[0].bounds, rect);
        // The label is not drawn here; the function sets its text colour to match the face.
        EXPECT_EQ(label->GetTextColor(), tint(c.text));
        const auto strokes = mCanvas.GetCalls(DrawKind::Stroke);
        if (c.divider) {
            ASSERT_EQ(strokes.size(), 2u);
            EXPECT_EQ(strokes[0].color, tint(kListItemDividerTop));
            // A line one pixel wide runs through the middle of its pixels: half a pixel in from x
            // = 0 and y = 10, and 80 - 1 = 79 long.
            EXPECT_EQ(strokes[0].bounds, RectF(0.5f, 10.5f, 79, 0));
            EXPECT_EQ(strokes[1].color, tint(kListItemDividerBottom)); // the line along the bottom row
            EXPECT_EQ(strokes[1].bounds.x, 0);
            EXPECT_EQ(strokes[1].bounds.width, 80);
            // The item ends at 10 + 14 = 24, so its last pixel row is 23 to 24; the line may lie
            // anywhere within it.
            EXPECT_GE(strokes[1].bounds.y, 23);
            EXPECT_LE(strokes[1].bounds.y + strokes[1].bounds.height, 24);
        } else {
            EXPECT_TRUE(strokes.empty());
        }
        // The face is the only fill, so the divider lines come as strokes and not as thin
        // rectangles.
        EXPECT_EQ(fills.size(), 1u);
    }
}

TEST_F(ListBoxTest, EachItemInViewHasItsDividersAlongItsOwnRows)
{
    // The items drawn in one paint share their dividers' strokes where their rectangles agree: a divider item is
    // lower than the rows around it, and a list of wider rows has strokes of its own. A list told to show none, and a
    // horizontal one, has none.
    struct Case {
        const char* name;
        float width;
        bool horizontal = false;
        bool displaysDivider = true;
    };
    const Case cases[] = {
        {"narrow", 100}, {"wide", 160}, {"told to show none", 100, false, false}, {"horizontal", 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = MakeList({0, 0, c.width, 80}, c.horizontal);
        list->SetDisplaysDivider(c.displaysDivider);
        Fill(*list, {L"One", L"", L"Two"});
        const auto strokes = Paint(*list).GetCalls(DrawKind::Stroke);
        std::vector<DrawCall> dividers;
        // The frame of the list is stroked as well, so the dividers are picked by their colours.
        std::ranges::copy_if(strokes, std::back_inserter(dividers), [&](const DrawCall& call) {
            return call.color == GetColor(kListItemDividerTop) || call.color == GetColor(kListItemDividerBottom);
        });
        if (c.horizontal || !c.displaysDivider) {
            EXPECT_THAT(dividers, ::testing::IsEmpty());
            list->UI_Show(false);
            continue;
        }
        // Two lines for each item, the empty one between the texts included.
        ASSERT_EQ(dividers.size(), 2 * list->CountItems());
        for (std::size_t i = 0; i < list->CountItems(); ++i) {
            const UI_ListBoxItemPtr item = list->GetItem(i);
            // The list stands at the window's corner, so its coordinates are also those recorded.
            // The first row is at 2, 2 and 96 by 14: its top line runs at 2.5 and is 95 long, its
            // bottom line at 2 + 14 - 0.5 = 15.5. The divider item after it, 10 high, ends with a
            // line at 25.5.
            const RectF row = list->UI_GlobalToLocalF(item->UI_LocalToGlobalF(item->UI_GetLocalRectF()));
            const RectF& top = dividers[2 * i].bounds;
            const RectF& bottom = dividers[2 * i + 1].bounds;
            EXPECT_EQ(dividers[2 * i].color, GetColor(kListItemDividerTop)) << i;
            EXPECT_EQ(top, RectF(row.x + 0.5f, row.y + 0.5f, row.width - 1, 0)) << i;
            EXPECT_EQ(dividers[2 * i + 1].color, GetColor(kListItemDividerBottom)) << i;
            EXPECT_EQ(bottom, RectF(row.x, row.Bottom() - 0.5f, row.width, 0)) << i;
        }
        list->UI_Show(false);
    }
}

TEST_F(ListBoxTest, AListInAnItemOfAnotherDrawsItsItemsWithItsOwnDividers)
{
    // The inner list, wrapped, walks its children to draw them while the outer one draws its items: each item takes
    // the dividers of its own list, shown in the outer and not in the inner.
    const auto outer = MakeList({0, 0, 100, 80});
    Fill(*outer, {L"One", L"Two"});
    // Inside this namespace, testing names qelui::testing; gmock's needs the leading colons, as in
    // ::testing::Contains.
    const auto inner = testing::AddChild<UI_ListBox>(*outer->GetItem(0), RectF(10, 0, 80, kRow), /*horizontal=*/false,
                                                     /*showCheckbox=*/false, /*highlightOnHover=*/false,
                                                     /*wrap=*/true);
    // Done by hand, since the fixture's helper would put the list into the window and not into the
    // item.
    inner->Init();
    inner->SetRowHeight(kRow);
    inner->SetDisplaysDivider(false);
    Fill(*inner, {L"Inner"});
    const auto strokes = Paint(*outer).GetCalls(DrawKind::Stroke);
    const auto dividers = std::ranges::count_if(strokes, [&](const DrawCall& call) {
        return call.color == GetColor(kListItemDividerTop) || call.color == GetColor(kListItemDividerBottom);
    });
    // Two lines for each of the outer items. A setting shared by all items in the paint would add
    // two for the inner item, or take away those of the outer ones drawn after it.
    EXPECT_EQ(static_cast<std::size_t>(dividers), 2 * outer->CountItems());
    outer->UI_Show(false);
}

TEST_F(ListBoxTest, AnItemsDividersAreStrokedOverItsFaceWhereItCoversThemWholly)
{
    // An item tells the surface the opaque colour below its dividers, its face's, whether it painted the face or the
    // list's background shows there; a see-through face tells nothing, nor does the bottom line of an item of one
    // row, which lies over its top line.
    struct Case {
        const char* name;
        float rowHeight;
        float selectionAlpha;
        bool bottomOver;
    };
    const Case cases[] = {
        {"rows of several pixels", kRow, 1, true},
        {"rows of one pixel", 1, 1, false},
        {"a see-through selection", kRow, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = MakeList({0, 0, 100, 80});
        // A copy, so that the changed selection colour stays with this list and does not reach the
        // next case.
        const ThemePtr own = list->UI_GetCurrentTheme()->Clone();
        limner::ColorRGBA selection = own->GetColor(kListSelection);
        selection.alpha = c.selectionAlpha;
        own->SetColor(kListSelection, selection);
        list->UI_SetThemeSupplier(boost::make_shared<boost::function<ThemePtr()>>([own] { return ThemePtr(own); }));
        list->SetRowHeight(c.rowHeight);
        Fill(*list, {L"Plain", L"Selected", L"Lit"});
        // Gives each row its own face: the first plain, the second selected, the third lit, in the
        // order in which faces lists them.
        list->SelectItem(1, /*exclusive=*/true, /*select=*/true);
        list->HighlightItem(2);
        // What the surface should be told: the face if it is opaque, and nothing if whatever lies
        // below would shine through.
        const auto told = [](const limner::ColorRGBA& face) {
            return face.alpha >= 1 ? std::optional(face) : std::nullopt;
        };
        const std::optional<limner::ColorRGBA> faces[] = {told(own->GetColor(kListBackground)), told(selection),
                                                          told(own->GetColor(kListHighlight))};

        const auto strokes = Paint(*list).GetCalls(DrawKind::Stroke);
        std::vector<DrawCall> dividers;
        std::ranges::copy_if(strokes, std::back_inserter(dividers), [&](const DrawCall& call) {
            return call.color == own->GetColor(kListItemDividerTop) ||
                   call.color == own->GetColor(kListItemDividerBottom);
        });
        ASSERT_EQ(dividers.size(), 2 * std::size(faces));
        for (std::size_t i = 0; i < std::size(faces); ++i) {
            EXPECT_EQ(dividers[2 * i].over, faces[i]) << i;
            // In a row of one pixel the top line is at y + 0.5 and the bottom line at y + 1 - 0.5,
            // the same place, so the face is no longer what lies directly below the bottom line.
            EXPECT_EQ(dividers[2 * i + 1].over, c.bottomOver ? faces[i] : std::nullopt) << i;
        }
        list->UI_Show(false);
    }
}

TEST_F(ListBoxTest, AnItemOfAThemeOfItsOwnHasDividersOfItsThemesColours)
{
    // Items drawn in one paint share their dividers' strokes only where the colours agree too.
    const auto list = MakeList({0, 0, 100, 80});
    Fill(*list, {L"One", L"Two", L"Three"});
    const ThemePtr own = list->UI_GetCurrentTheme()->Clone();
    constexpr limner::ColorRGBA kOwnTop{0.9f, 0.1f, 0.2f}, kOwnBottom{0.1f, 0.2f, 0.9f};
    own->SetColor(kListItemDividerTop, kOwnTop);
    own->SetColor(kListItemDividerBottom, kOwnBottom);
    // The middle one of three, so the shared strokes have to change for it and change back for the
    // row after it.
    constexpr std::size_t kOwnItem = 1;
    list->GetItem(kOwnItem)->UI_SetThemeSupplier(
        boost::make_shared<boost::function<ThemePtr()>>([own] { return ThemePtr(own); }));

    const auto strokes = Paint(*list).GetCalls(DrawKind::Stroke);
    // Finds the lines by place and not by colour, since the colours are what is tested. A line
    // belongs to the row in which it starts and must be at least as long as the top line, one
    // pixel less than the row. The list's border starts above the first row and so is left out.
    const auto dividerColors = [&](std::size_t item) {
        const RectF row =
            list->UI_GlobalToLocalF(list->GetItem(item)->UI_LocalToGlobalF(list->GetItem(item)->UI_GetLocalRectF()));
        std::vector<limner::ColorRGBA> colors;
        for (const DrawCall& call : strokes)
            if (call.bounds.y >= row.y && call.bounds.y < row.Bottom() && call.bounds.width >= row.width - 1)
                colors.push_back(call.color);
        return colors;
    };
    const limner::ColorRGBA top = GetColor(kListItemDividerTop), bottom = GetColor(kListItemDividerBottom);
    EXPECT_THAT(dividerColors(0), ElementsAre(top, bottom));
    EXPECT_THAT(dividerColors(kOwnItem), ElementsAre(kOwnTop, kOwnBottom));
    EXPECT_THAT(dividerColors(2), ElementsAre(top, bottom));
    list->UI_Show(false);
}

TEST_F(ListBoxTest, TheListDrawsItsBackgroundItsBorderAndItsFocus)
{
    const auto list = MakeList({0, 0, 100, 60});
    Fill(*list, {L"One", L"Two"});
    list->SelectItem(1, true, true);
    struct Case {
        const char* name;
        bool focused, border;
        std::vector<UI_Color> outlines;
    };
    const Case cases[] = {
        {"border", false, true, {kListBorder}},
        {"focus and border", true, true, {UI_Color::kColorFieldFocusRing, kListBorder}},
        {"focus alone", true, false, {UI_Color::kColorFieldFocusRing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.focused)
            list->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
        else
            mWindow->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
        list->SetDisplayBorder(c.border);
        const auto& calls = Paint(*list).GetCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().kind, DrawKind::Fill);
        EXPECT_EQ(calls.front().color, GetColor(kListBackground));
        EXPECT_EQ(calls.front().bounds, RectF(0, 0, 100, 60));
        std::vector<DrawCall> outlines;
        // The outlines are painted last, over the items, so they are the unbroken run of strokes
        // at the end. Walked backwards and inserted at the front, they keep the order of painting.
        for (auto call = calls.rbegin(); call != calls.rend() && call->kind == DrawKind::Stroke; ++call)
            outlines.insert(outlines.begin(), *call);
        ASSERT_EQ(outlines.size(), c.outlines.size());
        for (std::size_t i = 0; i < outlines.size(); ++i)
            EXPECT_EQ(outlines[i].color, GetColor(c.outlines[i]));
        // The border keeps its place on the second pixel from the edge, with or without the focus
        // ring outside it: 1.5 in and 100 - 3 = 97 wide.
        EXPECT_EQ(outlines.back().bounds, c.border ? RectF(1.5f, 1.5f, 97, 57) : RectF(0.5f, 0.5f, 99, 59));
        // The selected item draws in the selection colour.
        const auto fills = mCanvas.GetCalls(DrawKind::Fill);
        // The height of a row tells the item's face from other fills.
        EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](const DrawCall& call) {
            return call.color == GetColor(kListSelection) && call.bounds.height == kRow;
        }));
    }
}

TEST_F(ListBoxTest, ItemsLeaveTheListsOpaqueBackgroundAsItIsAndPaintEveryOtherFace)
{
    // A face of the background's colour paints no pixel anew over an opaque background on whole pixels; over a
    // see-through one it would blend once more, and off whole pixels it would smooth its edges.
    const limner::ColorRGBA opaque(0.9f, 0.8f, 0.7f, 1), seeThrough(0.9f, 0.8f, 0.7f, 0.5f);
    struct Case {
        const char* name;
        limner::ColorRGBA background;
        float scale;
        PointF moved;                // where the list is painted, in pixels
        std::vector<UI_Color> faces; // of the rows, top down
    };
    const Case cases[] = {
        {"opaque", opaque, 1, {}, {kListSelection}},
        {"see-through", seeThrough, 1, {}, {kListBackground, kListSelection, kListBackground}},
        {"scaled", opaque, 1.5f, {}, {kListBackground, kListSelection, kListBackground}},
        {"half a pixel along", opaque, 1, {0.5f, 0}, {kListBackground, kListSelection, kListBackground}},
        {"half a pixel down", opaque, 1, {0, 0.5f}, {kListBackground, kListSelection, kListBackground}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto theme = MakeRef<Theme>();
        theme->SetColor(kListBackground, c.background);
        theme->SetColor(kListSelection, {0.2f, 0.4f, 0.9f, 1});
        const auto list = MakeList({0, 0, 100, 80});
        SetTheme(*list, theme);
        Fill(*list, {L"One", L"Two", L"Three"});
        list->SelectItem(1, /*exclusive=*/true, /*select=*/true);
        // Scales the rows but not the list around them, whose background is still checked at its
        // full 100 by 80.
        list->GetScrollView()->SetScale({c.scale, c.scale});
        mCanvas.Transform(MatrixF::Translation(c.moved.x, c.moved.y));
        const auto fills = Paint(*list).GetCalls(DrawKind::Fill);
        // Undoes the shift by moving back the same way; halves are exact in a float, so nothing is
        // left over for the next case.
        mCanvas.Transform(MatrixF::Translation(-c.moved.x, -c.moved.y));
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills.front().color, c.background);
        EXPECT_EQ(fills.front().bounds, RectF(0, 0, 100, 80).Translated(c.moved));
        std::vector<limner::ColorRGBA> faces;
        // The first fill is the list's background, checked above; the rest are the faces that the
        // rows painted, top down.
        for (auto fill = fills.begin() + 1; fill != fills.end(); ++fill)
            faces.push_back(fill->color);
        std::vector<limner::ColorRGBA> expected;
        for (const UI_Color id : c.faces)
            expected.push_back(theme->GetColor(id));
        EXPECT_EQ(faces, expected);
        list->UI_Show(false);
    }
}

/// A list that paints a stripe over its background.
class StripedListBox : public UI_ListBox {
public:
    using UI_ListBox::UI_ListBox;

    static constexpr limner::ColorRGBA kStripe{0.1f, 0.6f, 0.1f, 1};

protected:
    // The opaque colour covers the whole list after the base class has filled it, so what shows
    // below the rows is no longer the list's background colour.
    void DrawBackground(limner::Limner* limner, const ui::ThemePtr& theme) const override
    {
        UI_ListBox::DrawBackground(limner, theme);
        limner->GetSurface()->PaintRect(kStripe, UI_GetLocalRectF());
    }
};

TEST_F(ListBoxTest, TheItemsOfAListThatPaintsOverItsBackgroundPaintTheirFaces)
{
    const auto list = mWindow->Add<StripedListBox>(RectF(0, 0, 100, 80), false, false, false, false);
    list->Init();
    list->SetRowHeight(kRow);
    const auto theme = MakeRef<Theme>();
    const limner::ColorRGBA background(0.9f, 0.8f, 0.7f, 1);
    theme->SetColor(kListBackground, background);
    SetTheme(*list, theme);
    Fill(*list, {L"One", L"Two"});
    const auto fills = Paint(*list).GetCalls(DrawKind::Fill);
    std::vector<limner::ColorRGBA> colors;
    for (const auto& fill : fills)
        colors.push_back(fill.color);
    // Neither row is selected, so both have the background's colour, which a plain list with this
    // opaque background would leave unpainted. Here both must paint it, or the stripe would show
    // through.
    EXPECT_EQ(colors, (std::vector<limner::ColorRGBA>{background, StripedListBox::kStripe, background, background}));
}

TEST_F(ListBoxTest, APaintDrawsEachLabelInTheColourOfItsItemsStateAndAsksForNoOtherPaint)
{
    // A label given its colour while it is painted would ask for a paint of itself, each time that an item first shows
    // or changes its state.
    const auto list = mWindow->Add<InvalidationSpy<UI_ListBox>>(RectF(0, 0, 100, 60), /*horizontal=*/false,
                                                                /*showCheckbox=*/false, /*highlightOnHover=*/true,
                                                                /*wrap=*/false);
    list->Init();
    list->SetRowHeight(kRow);
    list->SetSupportMultipleSelections(true);
    Fill(*list, {L"One", L"Two", L"Three"});
    struct Case {
        const char* name;
        std::function<void()> change;
        UI_Color texts[3];
    };
    // The cases build on each other in one list, so their order matters: the second row is still
    // selected when the third is lit, and loses its selection in the last case.
    const Case cases[] = {
        {"first shown", [] {}, {kListItemText, kListItemText, kListItemText}},
        {"one selected",
         [&] { list->SelectItem(1, /*exclusive=*/true, /*select=*/true); },
         {kListItemText, kListItemTextSelected, kListItemText}},
        {"another lit",
         [&] { list->HighlightItem(2); },
         {kListItemText, kListItemTextSelected, kListItemTextHighlighted}},
        {"the selection moved to the lit one",
         [&] { list->SelectItem(2, /*exclusive=*/true, /*select=*/true); },
         {kListItemText, kListItemText, kListItemTextHighlighted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Drops the requests that the change itself made, which are right; what the next Take
        // returns comes from the paint alone.
        list->Take();
        const auto texts = Paint(*list).GetCalls(DrawKind::Text);
        EXPECT_THAT(list->Take(), ::testing::IsEmpty());
        ASSERT_EQ(texts.size(), std::size(c.texts));
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i].color, GetColor(c.texts[i])) << UTF16to8(texts[i].text);
    }
}

TEST_F(ListBoxTest, APaintReachesEveryChildOfEachItem)
{
    // The label, the checkbox and a child that the host put in an item are each drawn once a paint, by way of the draw
    // functions that they are given here.
    for (const bool checkbox : {false, true}) {
        SCOPED_TRACE(checkbox ? "with checkboxes" : "without");
        const auto list = MakeList({0, 0, 100, 60}, /*horizontal=*/false, checkbox);
        Fill(*list, {L"One", L"Two", L"Three"});
        std::map<const UI_Node*, int> draws;
        const auto countDraws = [&](UI_Node& node) {
            // Counts and returns false, after which the node is still drawn in the usual way: the
            // texts counted at the end are there in spite of these functions.
            node.UI_SetCustomDrawFunction(MakeSharedFunction<bool(const UI_Node*, limner::Limner*)>(
                [&draws](const UI_Node* drawn, limner::Limner*) {
                    ++draws[drawn];
                    return false;
                }));
        };
        std::vector<const UI_Node*> expected;
        for (std::size_t i = 0; i < list->CountItems(); ++i) {
            const UI_ListBoxItemPtr item = list->GetItem(i);
            countDraws(*item->GetItemLabel());
            expected.push_back(item->GetItemLabel().get());
            if (item->GetCheckbox()) {
                countDraws(*item->GetCheckbox());
                expected.push_back(item->GetCheckbox().get());
            }
        }
        // Stands for a child that the list knows nothing of; a paint that handled only the label
        // and the box would miss it.
        const auto own = MakeRef<UI_SubView>();
        own->UI_SetLocalRectF({60, 2, 10, 10});
        own->UI_Show(true);
        list->GetItem(1)->ChildPushBack(own);
        countDraws(*own);
        expected.push_back(own.get());

        const auto texts = Paint(*list).GetCalls(DrawKind::Text);
        for (const UI_Node* node : expected)
            EXPECT_EQ(draws[node], 1) << node->UI_GetNodeID();
        // No node was drawn beyond those expected, so the counts cover the whole map.
        EXPECT_EQ(draws.size(), expected.size());
        EXPECT_EQ(texts.size(), list->CountItems());
        // The draw functions refer to draws, which ends with this pass of the loop, so the list
        // must not be painted after it.
        list->UI_Show(false);
    }
}

/// The texts of the items that a paint within the clip, in the list's coordinates, draws.
std::set<UTF16String> DrawnTexts(RecordingCanvas& canvas, const UI_ListBox& list, const RectF& clip)
{
    canvas.ClearCalls();
    {
        // Saves the state of the canvas and restores it at the end of the block; without it the
        // clip would stay and cut all later paints.
        const limner::ScSurfaceState state(canvas);
        limner::PathP path(canvas.GetSupplier());
        path->AddRect(clip);
        canvas.Clip(path);
        list.UI_Draw(canvas.GetLimner());
    }
    std::set<UTF16String> texts;
    // A set drops order and repeats, so the items compared through it need different texts.
    for (const DrawCall& call : canvas.GetCalls(DrawKind::Text))
        texts.insert(call.text);
    return texts;
}

TEST_F(ListBoxTest, APaintDrawsTheItemsThatItReachesAndNoOthers)
{
    constexpr int kItems = 600;
    constexpr std::size_t kFirstShown = 400;
    struct Case {
        const char* name;
        bool horizontal;
        std::function<void(UI_ListBox&)> change;
    };
    const Case cases[] = {
        {"appended items", false, [](UI_ListBox&) {}},
        {"items inserted before others", false,
         [](UI_ListBox& list) {
             // The second insertion moves the first one to kFirstShown + 3, which is the last row
             // that the clip below reaches.
             list.InsertItem(kFirstShown + 2, UTF16String(L"Inserted"));
             list.InsertItem(0, UTF16String(L"First"));
         }},
        {"an item hidden and one removed", false,
         [](UI_ListBox& list) {
             // Hidden first and then moved up by the removal in front of it, the item ends at
             // kFirstShown + 2, in the middle of the clip, where a paint that went by old indices
             // would go wrong.
             list.GetItem(kFirstShown + 3)->UI_Show(false);
             list.RemoveItem(kFirstShown + 1);
         }},
        {"a row of items", true, [](UI_ListBox&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = MakeList({0, 0, 300, 100}, c.horizontal);
        for (int i = 0; i < kItems; ++i)
            list->AppendItem(L"Item " + std::to_wstring(i));
        c.change(*list);
        // Scrolled up from the end, the item comes into view at the start.
        list->GetScrollView()->ScrollIntoView(Frame(*list->GetItem(list->CountItems() - 1)), /*updateNow=*/false);
        list->GetScrollView()->ScrollIntoView(Frame(*list->GetItem(kFirstShown)), /*updateNow=*/false);

        // From the middle of one item to the middle of another, so that no item merely borders the clip.
        const UI_ListBoxItemPtr first = list->GetItem(kFirstShown);
        const RectF start = list->UI_GlobalToLocalF(first->UI_LocalToGlobalF(first->UI_GetLocalRectF()));
        // Across a row, the clip is one item wide and touches two; down a list, it is three rows
        // high and touches four, from the lower half of the first to the upper half of the last.
        const RectF clip = c.horizontal ? RectF(start.x + start.width / 2, 10, start.width, 40)
                                        : RectF(10, start.y + start.height / 2, 60, 3 * start.height);
        std::set<UTF16String> reached;
        for (std::size_t i = 0; i < list->CountItems(); ++i) {
            const UI_ListBoxItemPtr item = list->GetItem(i);
            // Works out the expected items from the frames of all of them, one by one,
            // independently of how the list finds those to draw.
            const RectF inList =
                list->UI_GlobalToLocalF(item->UI_LocalToGlobalF(item->UI_GetLocalRectF())).Intersection(clip);
            if (item->UI_IsShown() && item->GetItemLabel()->UI_IsShown() && !inList.IsEmpty())
                reached.insert(item->GetItemLabel()->GetValue());
        }
        // Keeps the comparison from passing with both sets empty or almost so.
        ASSERT_GE(reached.size(), 2u);
        EXPECT_EQ(DrawnTexts(mCanvas, *list, clip), reached);
        list->UI_Show(false);
    }
}

TEST_F(ListBoxTest, TheFrameIsPaintedWhereAPaintReachesIt)
{
    const auto list = MakeList({0, 0, 100, 60});
    Fill(*list, {L"One", L"Two"});
    // Without the focus there would be no ring, and the case that touches only the ring's pixels
    // would test nothing.
    list->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    struct Case {
        const char* name;
        RectF clip;
        bool painted;
    };
    // The focus ring is the list's outer pixels, the border those inside it.
    const Case cases[] = {
        {"the whole list", {0, 0, 100, 60}, true},
        {"all within the border", {2, 2, 96, 56}, false},
        {"a pixel of the border on the right", {2, 2, 97, 56}, true},
        {"a pixel of the border at the top", {2, 1, 96, 57}, true},
        {"only the focus ring at the bottom", {10, 59, 20, 1}, true},
        {"within, off whole pixels", {2.5f, 2, 95, 56}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mCanvas.ClearCalls();
        {
            const limner::ScSurfaceState state(mCanvas);
            limner::PathP path(mCanvas.GetSupplier());
            path->AddRect(c.clip);
            mCanvas.Clip(path);
            list->UI_Draw(mCanvas.GetLimner());
        }
        std::vector<limner::ColorRGBA> outlines;
        for (const DrawCall& call : mCanvas.GetCalls(DrawKind::Stroke)) {
            if (call.color == GetColor(kListBorder) || call.color == GetColor(UI_Color::kColorFieldFocusRing))
                outlines.push_back(call.color);
        }
        // Both outlines or none: a clip that touches only the ring still has the border stroked,
        // after the ring.
        const std::vector<limner::ColorRGBA> frame{GetColor(UI_Color::kColorFieldFocusRing), GetColor(kListBorder)};
        EXPECT_EQ(outlines, c.painted ? frame : std::vector<limner::ColorRGBA>());
    }
}

} // namespace
} // namespace qelui::controls
