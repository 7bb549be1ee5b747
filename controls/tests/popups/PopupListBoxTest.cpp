/*
 * Tests the two popups that drop a list box in a window of its own: where that window is placed,
 * how it opens and closes, and what happens when the control goes away meanwhile. Placement is
 * checked by tables over plain functions. The rest puts a control in a test window, drives it with
 * clicks, keys and direct events, and compares the value, the state of the list's window and a log
 * of the messages sent. Taking the log empties it, so an expectation covers what came since the
 * last take, and some takes just drop the messages of a setup.
 */
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/lists/UI_ListBoxItem.h>
#include <qelui/controls/popups/UI_PathBar.h>
#include <qelui/controls/popups/UI_PicturePopupListBox.h>
#include <qelui/controls/popups/UI_PopupListBox.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/ui/window/OS_ViewContainer.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

/// Longer than a popup's guard against the press that closed it.
constexpr Milliseconds kPastTheToggler{150};

// The list goes below the control when it fits there, else above, and is cut at the monitor's
// bottom when it fits neither way. For a control from 700 to 720 and a list of 150, the bottom
// would be 870 of 800, so the top becomes 700 - 150 = 550. Sideways the list is pushed inside: 900
// + 200 passes 1000, so x becomes 800.
TEST(PopupListPlacementTest, BelowOrAboveTheControlAndOnItsMonitor)
{
    struct Case {
        const char* name;
        Rect32 anchor, monitor;
        std::int32_t width, height;
        Rect32 placed;
    };
    const Rect32 primary(0, 0, 1000, 800);
    const Rect32 above(-200, -1024, 1280, 1024);
    const Case cases[] = {
        {"below", {100, 100, 120, 20}, primary, 200, 150, {100, 120, 200, 150}},
        {"above near the bottom", {100, 700, 120, 20}, primary, 200, 150, {100, 550, 200, 150}},
        {"no room either side", {100, 100, 120, 20}, primary, 200, 750, {100, 120, 200, 680}},
        {"moved left at the right edge", {900, 100, 120, 20}, primary, 200, 150, {800, 120, 200, 150}},
        {"wider than the monitor", {100, 100, 120, 20}, primary, 1200, 150, {0, 120, 1000, 150}},
        {"left of the monitor", {-50, 100, 120, 20}, primary, 200, 150, {0, 120, 200, 150}},
        {"a monitor above: room above its top", {0, -300, 120, 20}, above, 200, 500, {0, -800, 200, 500}},
        {"a monitor above: none", {0, -900, 120, 20}, above, 200, 1000, {0, -880, 200, 880}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacePopupList(c.anchor, c.width, c.height, c.monitor), c.placed) << c.name;
}

// The same fitting rule, but the upper side can be asked for. The wish holds only where the list
// fits: from 500, a list of 300 goes up to 200; from 100 it would start at -200, so it drops below
// to 120 instead.
TEST(PicturePopupListPlacementTest, BelowOrAboveTheControlAndOnItsMonitor)
{
    struct Case {
        const char* name;
        Rect32 control, monitor;
        std::int32_t width, height;
        bool above;
        Rect32 placed;
    };
    const Rect32 primary(0, 0, 1000, 800);
    // Shows that room is measured from the monitor's own top and not from 0. For the control at
    // 900, a list of 700 placed above would start at 200, which is positive but outside this
    // monitor, so it stays below and is cut to 1600 - 920 = 680.
    const Rect32 below(0, 800, 1000, 800);
    const Case cases[] = {
        {"below", {100, 100, 40, 20}, primary, 200, 300, false, {100, 120, 200, 300}},
        {"above when asked", {100, 500, 40, 20}, primary, 200, 300, true, {100, 200, 200, 300}},
        {"above asked, no room above", {100, 100, 40, 20}, primary, 200, 300, true, {100, 120, 200, 300}},
        {"above near the bottom", {100, 700, 40, 20}, primary, 200, 300, false, {100, 400, 200, 300}},
        {"no room either side", {100, 200, 40, 20}, primary, 200, 700, false, {100, 220, 200, 580}},
        {"no room either side, above asked", {100, 200, 40, 20}, primary, 200, 700, true, {100, 220, 200, 580}},
        {"a monitor below the primary", {100, 1000, 40, 20}, below, 200, 300, false, {100, 1020, 200, 300}},
        {"a monitor below, near its bottom", {100, 1500, 40, 20}, below, 200, 300, false, {100, 1200, 200, 300}},
        {"a monitor below, no room either side", {100, 900, 40, 20}, below, 200, 700, false, {100, 920, 200, 680}},
        {"at the right edge", {950, 100, 40, 20}, primary, 200, 300, false, {800, 120, 200, 300}},
        {"wider than the monitor", {100, 100, 40, 20}, primary, 1500, 300, false, {0, 120, 1000, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacePicturePopupList(c.control, c.width, c.height, c.above, c.monitor), c.placed) << c.name;
}

void Fill(UI_ListBox& list, std::initializer_list<const wchar_t*> texts)
{
    for (const wchar_t* text : texts)
        list.AppendItem(text);
}

// The popup list box

class TestPopupListBox : public UI_PopupListBox {
public:
    TestPopupListBox() : UI_PopupListBox(150, 200) {}
    using UI_PopupListBox::DoPopupMenu;
};

// Holds one popup with three choosable rows and, at index 2, an empty text that makes a separator.
// The separator keeps its place in the numbering, so L"Blue" is value 3.
class PopupListBoxTest : public ControlTest {
protected:
    PopupListBoxTest()
    {
        mPopup->UI_Show(true);
        mPopup->SetWantsKeyboardFocus(true);
        mPopup->UI_SetLocalRectF({10, 10, 120, 20});
        mWindow->ChildPushBack(mPopup);
        for (const wchar_t* text : {L"Red", L"Green", L"", L"Blue"})
            mPopup->AddItem(text);
        mPopup->SyncListBoxFromPopup();
    }

    UI_ListBox& List() { return *mPopup->GetPopupList(); }

    // Hands a press and a release straight to the control's window, past the input driver, so the
    // list's window gets no deactivation first. The point lies 5 by 5 inside the node and is
    // turned into window coordinates by way of global ones.
    void ClickWithoutActivation(const UI_Node& node)
    {
        const PointF at = mWindow->UI_GlobalToLocalF(node.UI_LocalToGlobalF(PointF(5, 5)));
        for (const auto action : {MouseEvent::Action::ButtonDown, MouseEvent::Action::ButtonUp})
            mWindow->UI_DispatchMouseEvent(MouseEvent(action, MouseButton::Left, 1, at), /*skipOSChildren=*/false);
    }

    /// Opens it as a user does, away from the last closing, by its arrow.
    void Open()
    {
        // Without the wait, a press soon after a close could be taken for the one that closed the
        // list, and a test that opens it repeatedly would fail here.
        PumpFor(kPastTheToggler);
        mInput.Click(*mPopup, {115, 10});
        ASSERT_TRUE(mPopup->PopupWindowIsUp());
    }

    // Must stay declared before the log, which is built from the popup. Both exist before the
    // constructor body runs, so the log covers the setup too, which is expected to send nothing.
    boost::intrusive_ptr<TestPopupListBox> mPopup = MakeRef<TestPopupListBox>();
    MessageLog mLog{*mPopup};
};

TEST_F(PopupListBoxTest, OpensBelowWithTheFocusAsHighAsItsList)
{
    Open();
    const UI_ListBoxPopupWindow& window = *mPopup->GetListWindow();
    const Rect32 control = mWindow->UI_GetGlobalStructureRect();
    const auto listHeight = static_cast<std::int32_t>(List().GetMaxSize().height);
    ASSERT_LT(listHeight, 200);
    EXPECT_EQ(window.UI_GetGlobalStructureRect(), Rect32(control.x + 10, control.y + 30, 150, listHeight));
    EXPECT_TRUE(window.UI_IsShown());
    EXPECT_TRUE(List().UI_HasKeyboardFocus(/*leafOnly=*/false));
    EXPECT_TRUE(mPopup->GetDownState());
    EXPECT_EQ(mLog.Take(), "begin");
    mInput.Click(*mPopup); // closes it for good
    EXPECT_FALSE(mPopup->PopupWindowIsUp());
    EXPECT_FALSE(window.UI_IsShown());
}

TEST_F(PopupListBoxTest, ArrowsMoveTheSelectionTheFaceFollowsAndAClickOnARowChoosesIt)
{
    Open();
    // The first Down goes from no selection to row 0, the second to row 1. The value follows at
    // once, while the list is still open.
    mInput.PressKey(Key::Down);
    mInput.PressKey(Key::Down);
    EXPECT_EQ(mPopup->GetValue(), 1);
    // A text control covers the face while the list is open. At other times the call gives null
    // with noThrow and raises an error without it, as the Escape test checks.
    const UI_StaticText* const shown = mPopup->GetStaticTextControl(/*noThrow=*/true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetLabelText(), L"Green");
    const RectF text = UI_Popup::GetPopupRectPair(mPopup->UI_GetLocalRectF()).first;
    EXPECT_EQ(shown->UI_GetLocalRectF(/*inParent=*/true),
              RectF(text.x + 4, text.y + 2, text.width - 4, text.height - 4));
    // The face draws no text of its own under it.
    EXPECT_TRUE(Paint(*mPopup).GetCalls(DrawKind::Text).size() == Paint(*shown).GetCalls(DrawKind::Text).size());
    mLog.Take();

    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*List().GetItem(3));
    EXPECT_FALSE(mPopup->PopupWindowIsUp());
    EXPECT_EQ(mPopup->GetValue(), 3);
    EXPECT_EQ(mLog.Take(), "changed finish");
    EXPECT_FALSE(mPopup->GetStaticTextControl(/*noThrow=*/true));
    EXPECT_EQ(UI_Node::UI_GetKeyboardFocusLeafNode(), mPopup.get());
    EXPECT_FALSE(mPopup->GetDownState());
}

// Escape does not roll back: row 0, reached by the arrow, stays the value. What differs is the
// message, a lone cancel in place of changed and finish.
TEST_F(PopupListBoxTest, EscapeKeepsTheValueAndCancels)
{
    Open();
    mInput.PressKey(Key::Down);
    mLog.Take();
    mInput.PressKey(Key::Escape);
    EXPECT_FALSE(mPopup->PopupWindowIsUp());
    EXPECT_EQ(mPopup->GetValue(), 0);
    EXPECT_EQ(mLog.Take(), "cancel");
    EXPECT_THAT([&] { mPopup->GetStaticTextControl(/*noThrow=*/false); },
                RaisesKey(qelcore::config::kInvalidTypeConversionKey));
}

TEST_F(PopupListBoxTest, EachWayOfClosingEndsTheChangeOnce)
{
    // Counts presses over all the rounds. The total of 1 at the end shows that the click which
    // closes the list still reaches the button, and that the wheel turned over it does not press
    // it.
    const auto other = mWindow->Add<UI_TextButton>({200, 200, 80, 20});
    int otherPressed = 0;
    other->NotifyWhenChanged(MakeListener([&] { ++otherPressed; }));
    struct Case {
        const char* name;
        std::function<void()> close;
        const char* heard;
    };
    // Deactivation comes last: under a display without a window manager, a real one may follow late.
    const Case cases[] = {
        // As the system delivers it: the list's window is not deactivated before the press arrives.
        {"a click on the control", [&] { ClickWithoutActivation(*mPopup); }, "changed finish"},
        {"Return", [&] { mInput.PressKey(Key::Return); }, "changed finish"},
        {"Numpad Enter", [&] { mInput.PressKey(Key::KeypadEnter); }, "changed finish"},
        {"Escape", [&] { mInput.PressKey(Key::Escape); }, "cancel"},
        {"a click elsewhere", [&] { mInput.Click(*other); }, "changed finish"},
        {"a wheel elsewhere",
         [&] {
             mInput.MoveTo(*other);
             mInput.Wheel(1);
         },
         "changed finish"},
        {"deactivation", [&] { mPopup->GetListWindow()->UI_ActivationChanged(UI_Node::WindowActivation::Deactivated); },
         "changed finish"},
    };
    // The rounds share one popup, so they also show that each close leaves the control ready to
    // open again. Comparing the whole log rules out a second finish or a late cancel.
    for (const Case& c : cases) {
        Open();
        EXPECT_EQ(mLog.Take(), "begin") << c.name;
        c.close();
        EXPECT_FALSE(mPopup->PopupWindowIsUp()) << c.name;
        EXPECT_FALSE(mPopup->GetListWindow()->UI_IsShown()) << c.name;
        EXPECT_EQ(mLog.Take(), c.heard) << c.name;
    }
    EXPECT_EQ(otherPressed, 1);
    // Opening while it is open does nothing.
    Open();
    mPopup->DoPopupMenu({});
    EXPECT_EQ(mLog.Take(), "begin");
    mPopup->GetListWindow()->UI_ActivationChanged(UI_Node::WindowActivation::Deactivated);
}

TEST_F(PopupListBoxTest, ACompletingPopupMakesItsListFromTheItemsAndStepsItsValue)
{
    mPopup->SetPopupType(PopupType::Completing);
    mPopup->SetValue(3);
    // The list is emptied after the fixture has synced it, so the four rows counted below must
    // have been made from the items while opening.
    List().ClearItems();
    Open();
    ASSERT_EQ(List().CountItems(), 4u);
    EXPECT_FALSE(List().GetItem(2)->IsSelectable());
    EXPECT_EQ(List().GetSelectedItems(), std::set<std::size_t>({3}));
    mLog.Take();
    mInput.PressKey(Key::Home);
    EXPECT_EQ(mPopup->GetValue(), 0);
    EXPECT_EQ(mLog.Take(), "continue");
    EXPECT_FALSE(mPopup->GetStaticTextControl(/*noThrow=*/true));
    mInput.PressKey(Key::Return);
    // With the focus back, an editable popup opens its field, whose typing is a change of its own.
    EXPECT_EQ(mLog.Take(), "changed finish begin");
    EXPECT_TRUE(mPopup->IsEditingInPlace());
}

TEST_F(PopupListBoxTest, DestroyingItWithTheListOpenLeavesNothingBehind)
{
    Open();
    // References of the test's own to the window and the list, so that both outlive the popup and
    // can still be called once it is gone.
    const boost::intrusive_ptr<UI_ListBoxPopupWindow> window = mPopup->GetListWindow();
    const UI_ListBoxPtr list = mPopup->GetPopupList();
    mWindow->ChildRemove(mPopup);
    mPopup.reset();
    EXPECT_FALSE(window->UI_IsShown());
    EXPECT_EQ(window->GetOwnerPopup(), nullptr);
    // The list and its window, held past the popup, report to nobody.
    list->SelectItem(1, true, true);
    window->UI_ActivationChanged(UI_Node::WindowActivation::Deactivated);
}

// The picture popup list box

class PicturePopupListBoxTest : public ControlTest {
protected:
    // The rows go straight into the list box here, with no items added to the popup and no sync in
    // between. The five rows have indices 0 to 4.
    PicturePopupListBoxTest()
    {
        mPopup->UI_Show(true);
        mPopup->UI_SetLocalRectF({10, 10, 40, 20});
        mWindow->ChildPushBack(mPopup);
        Fill(List(), {L"Alpha", L"Beta", L"Gamma", L"Delta", L"Epsilon"});
    }

    UI_ListBox& List() { return *mPopup->GetPopupList(); }

    UI_PicturePopupListBoxPtr mPopup = MakeRef<UI_PicturePopupListBox>();
    MessageLog mLog{*mPopup};
};

TEST_F(PicturePopupListBoxTest, ARowChosenWithTheMouseClosesTheListForGood)
{
    mInput.Click(*mPopup);
    ASSERT_TRUE(mPopup->IsPopupUp());
    const Rect32 control = mWindow->UI_GetGlobalStructureRect();
    EXPECT_EQ(mPopup->GetPopupWindow()->UI_GetGlobalStructureRect(),
              Rect32(control.x + 10, control.y + 30, 200,
                     std::min(300, static_cast<std::int32_t>(List().GetMaxSize().height))));
    EXPECT_EQ(mLog.Take(), "begin");

    mInput.MoveTo(*List().GetItem(2));
    EXPECT_TRUE(List().GetItem(2)->IsHighlighted());
    mInput.Click(*List().GetItem(2));
    EXPECT_FALSE(mPopup->IsPopupUp());
    EXPECT_FALSE(mPopup->GetPopupWindow()->UI_IsShown());
    EXPECT_EQ(mPopup->GetValue(), 2);
    EXPECT_EQ(mLog.TakeFolded(), "continue changed finish");
    // The row's exit as the list hides, and the pointer leaving, open nothing.
    mInput.Leave();
    EXPECT_FALSE(mPopup->IsPopupUp());
}

TEST_F(PicturePopupListBoxTest, APressElsewhereClosesItAndTheNextPressOnTheControlOpensItToStay)
{
    const auto other = mWindow->Add<UI_TextButton>({200, 200, 80, 20});
    mInput.Click(*mPopup);
    ASSERT_TRUE(mPopup->IsPopupUp());
    mInput.Click(*other);
    EXPECT_FALSE(mPopup->IsPopupUp());
    EXPECT_EQ(mLog.Take(), "begin changed finish");
    mInput.Click(*mPopup);
    EXPECT_TRUE(mPopup->IsPopupUp());
    EXPECT_EQ(mLog.Take(), "begin");

    // A press on the control while the list is open closes it, though the popup reopens it on the way.
    mInput.Click(*mPopup);
    EXPECT_FALSE(mPopup->IsPopupUp());
    // One click, three steps: the open list ends with changed and finish, the popup begins anew,
    // and that second opening ends at once with changed and finish.
    EXPECT_EQ(mLog.Take(), "changed finish begin changed finish");
}

// Feeds key events straight to the handler of the list's window, which has to report them as
// taken. Row 4 is selected before the key, and even Escape leaves it as the value. The keys differ
// in how the end is told, as changed and finish or as cancel.
TEST_F(PicturePopupListBoxTest, KeysEndTheListAndEscapeKeepsWhatWasChosen)
{
    struct Case {
        short osCode;
        const char* heard;
    };
    // Keypad Enter is Return flagged as extended, its code negated.
    for (const Case c : {Case{VK_RETURN, "changed finish"}, Case{static_cast<short>(-VK_RETURN), "changed finish"},
                         Case{VK_ESCAPE, "cancel"}}) {
        mPopup->ShowPopup(/*autoClose=*/false, /*forceUpdate=*/false);
        ASSERT_TRUE(mPopup->IsPopupUp());
        List().SelectItem(4, true, true);
        mLog.Take();
        const KeyboardEvent key(KeyboardEvent::Action::KeyDown, 0, c.osCode);
        const bool taken = mPopup->GetPopupWindow()->UI_DoKeyboardEvent(mPopup->GetPopupWindow(), key);
        EXPECT_TRUE(taken);
        EXPECT_FALSE(mPopup->IsPopupUp());
        EXPECT_EQ(mPopup->GetValue(), 4);
        EXPECT_EQ(mLog.Take(), c.heard);
    }
}

TEST_F(PicturePopupListBoxTest, KeysMeantForTheControlsWindowMoveTheListsSelectionAndEndIt)
{
    // The list's window is never activated, so the keys arrive where the focus is, here on the control.
    mPopup->SetWantsKeyboardFocus(true);
    mPopup->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    struct Case {
        std::vector<Key> keys;
        int value;
        bool up;
        const char* heard;
    };
    // Each round starts from row 1 of 0 to 4, so Down gives 2, Up 0 and End 4. The third column
    // tells whether the list stays up: arrows, Home and End keep it open, while Return, keypad
    // Enter and Escape end it.
    const Case cases[] = {
        {{Key::Down}, 2, true, "continue"},
        {{Key::Up}, 0, true, "continue"},
        {{Key::End}, 4, true, "continue"},
        {{Key::Down, Key::Home}, 0, true, "continue"},
        {{Key::Down, Key::Return}, 2, false, "continue changed finish"},
        {{Key::End, Key::KeypadEnter}, 4, false, "continue changed finish"},
        {{Key::Down, Key::Escape}, 2, false, "continue cancel"},
    };
    for (const Case& c : cases) {
        // Shown to close by itself, so that the timer check below proves something: the keys must
        // have stopped a timer that this call started.
        mPopup->ShowPopup(/*autoClose=*/true, /*forceUpdate=*/false);
        ASSERT_TRUE(mPopup->IsPopupUp());
        List().SelectItem(1, true, true);
        mLog.Take();
        for (const Key key : c.keys)
            EXPECT_TRUE(mInput.PressKey(key));
        EXPECT_EQ(mPopup->GetValue(), c.value) << c.heard;
        EXPECT_EQ(mPopup->IsPopupUp(), c.up) << c.heard;
        EXPECT_EQ(mPopup->GetPopupWindow()->UI_IsShown(), c.up) << c.heard;
        // Repeats are folded: Down and then Home move the selection twice, yet read as one
        // continue.
        EXPECT_EQ(mLog.TakeFolded(), c.heard);
        // A key is the user's touch: the list no longer closes by itself.
        EXPECT_FALSE(mPopup->IsTimerInstalled()) << c.heard;
        mPopup->HidePopup();
        EXPECT_TRUE(mPopup->UI_HasKeyboardFocus()) << c.heard;
    }

    // Once the list has closed, the keys are the control's again.
    mLog.Take();
    mInput.PressKey(Key::Escape);
    EXPECT_EQ(mLog.Take(), "");
}

// Unlike the test before, nothing gives the control the focus by hand. The keys have to find the
// list with the focus wherever the click left it.
TEST_F(PicturePopupListBoxTest, RealKeysAfterARealClickMoveTheListsSelectionAndEndIt)
{
    // The click that opens the list is the system's, and so are the keys that follow it.
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*mPopup);
    ASSERT_TRUE(mPopup->IsPopupUp());
    List().SelectItem(1, true, true);
    mLog.Take();
    user.PressKey(Key::Down);
    EXPECT_EQ(mPopup->GetValue(), 2);
    EXPECT_TRUE(mPopup->IsPopupUp());
    user.PressKey(Key::Return);
    EXPECT_FALSE(mPopup->IsPopupUp());
    EXPECT_EQ(mPopup->GetValue(), 2);
    EXPECT_EQ(mLog.TakeFolded(), "continue changed finish");
}

// The counterpart of the key tests above: with the focus in a text field, Down and Escape belong
// to that field, so the value stays at row 1 and the list stays up.
TEST_F(PicturePopupListBoxTest, KeysTypedIntoATextFieldWhileTheListShowsStayThere)
{
    const auto field = mWindow->Add<UI_TextEdit>({100, 100, 120, 20});
    field->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    mPopup->ShowPopup(/*autoClose=*/false, /*forceUpdate=*/false);
    List().SelectItem(1, true, true);
    mInput.PressKey(Key::Down);
    mInput.PressKey(Key::Escape);
    EXPECT_TRUE(mPopup->IsPopupUp());
    EXPECT_EQ(mPopup->GetValue(), 1);
}

TEST_F(PicturePopupListBoxTest, ShownToCloseItClosesByItselfUnlessThePointerMovesOverIt)
{
    int preShow = 0;
    mPopup->SetPreShowMenuCallback([&](UI_Popup&) { ++preShow; });
    mPopup->SetPopupDuration(0.2f);
    mPopup->ShowPopup(/*autoClose=*/true, /*forceUpdate=*/true);
    EXPECT_EQ(preShow, 1);
    EXPECT_TRUE(mPopup->IsTimerInstalled());
    EXPECT_TRUE(PumpUntil([&] { return !mPopup->IsPopupUp(); }, Milliseconds(3000)));
    // Running out of time is a normal end with changed and finish, not a cancel.
    EXPECT_EQ(mLog.Take(), "begin changed finish");
    EXPECT_FALSE(mPopup->GetPopupWindow()->UI_IsShown());

    mPopup->ShowPopup(/*autoClose=*/true, /*forceUpdate=*/false);
    // Without forceUpdate, this second showing does not run the callback again.
    EXPECT_EQ(preShow, 1);
    mInput.MoveTo(*List().GetItem(1));
    EXPECT_FALSE(mPopup->IsTimerInstalled());
    // Longer than the duration set above, so a timer still running would have closed the list by
    // now.
    PumpFor(Milliseconds(400));
    EXPECT_TRUE(mPopup->IsPopupUp());
    mPopup->HidePopup();
    EXPECT_FALSE(mPopup->IsPopupUp());
}

// The wheel changes the selection while the list is closed. Notches below zero go down, so -1 from
// row 2 gives 3. It stops at the ends: five notches down from row 4 stay at 4. With nothing
// selected, down picks the first row and up the last.
TEST_F(PicturePopupListBoxTest, TheWheelOverTheControlSelectsTheNextRow)
{
    struct Case {
        const char* name;
        int selected;
        int notches;
        std::size_t row;
    };
    const Case cases[] = {
        {"down from 2", 2, -1, 3}, {"up from 2", 2, 1, 1},         {"down, none", -1, -1, 0},
        {"up, none", -1, 1, 4},    {"far past the end", 4, -5, 4}, {"far past the start", 0, 5, 0},
    };
    for (const Case& c : cases) {
        List().DeselectAllItems();
        if (c.selected >= 0)
            List().SelectItem(static_cast<std::size_t>(c.selected), true, true);
        const MouseEvent wheel(MouseEvent::Action::Wheel, MouseButton::None, 0, {5, 5}, kNoModKeys, {}, c.notches);
        EXPECT_TRUE(static_cast<UI_Node&>(*mPopup).UI_DoMouseEvent(mPopup.get(), wheel)) << c.name;
        EXPECT_EQ(List().GetSelectedItems(), std::set<std::size_t>({c.row})) << c.name;
    }
}

TEST_F(PicturePopupListBoxTest, WidthsComeFromTheSettingsAndTheListsRecommendation)
{
    const float recommended = List().UI_GetRecommendedSize(mCanvas.GetLimner()).x;
    // The table relies on this: a set width of 20 must lie below the recommendation for the raised
    // width to show.
    ASSERT_GT(recommended, 20);
    const Rect32 control = mWindow->UI_GetGlobalStructureRect();
    struct Case {
        const char* name;
        int width;
        bool useRecommended;
        std::int32_t expected;
    };
    // With useRecommended, a set width is raised to the recommendation if it is smaller: 20
    // becomes the recommended width and 500 stays. Unset gives 200 either way, and without the
    // flag 20 is taken as it is.
    const Case cases[] = {
        {"unset", UI_PicturePopupListBox::kUnset, false, 200},
        {"unset, the recommendation ignored", UI_PicturePopupListBox::kUnset, true, 200},
        {"narrower than recommended", 20, true, static_cast<std::int32_t>(recommended)},
        {"wider than recommended", 500, true, 500},
        {"as set", 20, false, 20},
    };
    for (const Case& c : cases) {
        mPopup->SetPopupWidth(c.width);
        mPopup->SetUseRecommendedPopupSize(c.useRecommended);
        mPopup->ShowPopup(false, false);
        const Rect32 placed = mPopup->GetPopupWindow()->UI_GetGlobalStructureRect();
        EXPECT_EQ(placed.width, c.expected) << c.name;
        EXPECT_EQ(placed.x, control.x + 10) << c.name;
        mPopup->HidePopup();
    }
}

// The click ends before anything has begun: no list window is made, the control does not stay
// pressed in, and not even a begin is sent.
TEST_F(PicturePopupListBoxTest, AnEmptyListNeverOpens)
{
    List().ClearItems();
    mInput.Click(*mPopup);
    EXPECT_FALSE(mPopup->IsPopupUp());
    EXPECT_FALSE(mPopup->GetDownState());
    EXPECT_EQ(mPopup->GetPopupWindow(), nullptr);
    EXPECT_EQ(mLog.Take(), "");
}

TEST_F(PicturePopupListBoxTest, AControlThatLeftItsWindowStillHidesItsList)
{
    mPopup->ShowPopup(false, false);
    const boost::intrusive_ptr<UI_ListBoxPicturePopupWindow> window = mPopup->GetPopupWindow();
    const auto holder = MakeRef<UI_SubView>();
    mWindow->ChildRemove(mPopup);
    holder->ChildPushBack(mPopup);
    // The control now has a parent but no window around it. The deactivation must still hide the
    // list and cut the tie from the list's window to its owner.
    window->UI_ActivationChanged(UI_Node::WindowActivation::Deactivated);
    EXPECT_FALSE(mPopup->IsPopupUp());
    EXPECT_FALSE(window->UI_IsShown());
    EXPECT_EQ(window->GetOwner(), nullptr);
    // Showing it there is the host's error.
    EXPECT_THAT([&] { mPopup->ShowPopup(false, false); }, RaisesKey(qelcore::config::kInvalidTypeConversionKey));
    holder->ChildRemove(mPopup);
}

TEST_F(PicturePopupListBoxTest, AControlThatAHostTakesOutOfItsWindowDuringThePressOpensNoList)
{
    // Hover and focus each reach the host before the list would drop.
    enum class Hook { Hover, Focus };
    for (const Hook hook : {Hook::Hover, Hook::Focus}) {
        SCOPED_TRACE(static_cast<int>(hook));
        const auto popup = mWindow->Add<UI_PicturePopupListBox>({10, 40, 40, 20});
        Fill(*popup->GetPopupList(), {L"Alpha", L"Beta"});
        popup->SetWantsKeyboardFocus(true);
        // A raw pointer, because the listener is handed to the popup itself: an owning one could
        // keep the popup alive through its own callback.
        UI_PicturePopupListBox* const watched = popup.get();
        // Looks the parent up at each call, so a repeated report finds none after the first
        // removal and does nothing.
        const auto remove = [watched] {
            if (UI_Container* const parent = watched->UI_GetParentContainer())
                parent->ChildRemove(UI_NodePtr(watched));
        };
        if (hook == Hook::Hover)
            popup->NotifyHover(MakeListener(remove));
        else
            popup->InstallFocusChangedFunction(MakeSharedFunction<void(UI_Node*, FocusChangeReason)>(
                [remove](UI_Node*, FocusChangeReason) { remove(); }));
        mInput.Click(*popup);
        EXPECT_EQ(popup->UI_GetParentNode(), nullptr);
        EXPECT_FALSE(popup->IsPopupUp());
        EXPECT_EQ(popup->GetPopupWindow(), nullptr);
        // The press goes on in a control that has lost its window. It has to stop quietly, since
        // showing the list there raises an error, as the test above checks.
        EXPECT_THAT(mErrors.TakeTexts(), ::testing::IsEmpty());
    }
}

TEST_F(PicturePopupListBoxTest, DestroyingItWithTheListOpenLeavesNothingBehind)
{
    // With autoClose a timer is running too, so the destruction has to end both the timer and the
    // shown list.
    mPopup->ShowPopup(/*autoClose=*/true, false);
    const boost::intrusive_ptr<UI_ListBoxPicturePopupWindow> window = mPopup->GetPopupWindow();
    const UI_ListBoxPtr list = mPopup->GetPopupList();
    mWindow->ChildRemove(mPopup);
    mPopup.reset();
    EXPECT_FALSE(window->UI_IsShown());
    list->SelectItem(1, true, true);
    window->UI_ActivationChanged(UI_Node::WindowActivation::Deactivated);
}

} // namespace
} // namespace qelui::controls

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

class ListPopupLifetimeTest : public ControlTest {};

// The listener drops the popup's references while the popup is still closing its list, so whatever
// runs after the change must not rely on the popup being alive. Both kinds are covered, the text
// popup ended by Return and the picture popup by deactivation.
TEST_F(ListPopupLifetimeTest, AListenerThatReleasesItsPopupAtTheChangeCausesNoCrash)
{
    auto plain = mWindow->Add<TestPopupListBox>({10, 10, 120, 20});
    plain->AddItem(L"One");
    plain->AddItem(L"Two");
    plain->SyncListBoxFromPopup();
    plain->NotifyWhenChanged(MakeListener([&] {
        mWindow->ChildRemove(plain);
        plain.reset();
    }));
    plain->DoPopupMenu({});
    // Held here so that the window can take the key and be examined afterwards, although its popup
    // is destroyed on the way.
    const boost::intrusive_ptr<UI_ListBoxPopupWindow> window = plain->GetListWindow();
    window->UI_DoKeyboardEvent(window.get(), KeyboardEvent(KeyboardEvent::Action::KeyDown, 0, VK_RETURN));
    EXPECT_FALSE(plain);
    EXPECT_FALSE(window->UI_IsShown());

    auto picture = mWindow->Add<UI_PicturePopupListBox>({10, 40, 40, 20});
    picture->GetPopupList()->AppendItem(L"One");
    picture->NotifyWhenChanged(MakeListener([&] {
        mWindow->ChildRemove(picture);
        picture.reset();
    }));
    picture->ShowPopup(false, false);
    const boost::intrusive_ptr<UI_ListBoxPicturePopupWindow> pictureWindow = picture->GetPopupWindow();
    pictureWindow->UI_ActivationChanged(UI_Node::WindowActivation::Deactivated);
    EXPECT_FALSE(picture);
    EXPECT_FALSE(pictureWindow->UI_IsShown());
}

TEST_F(ListPopupLifetimeTest, OpeningAndClosingAHundredTimesLeavesNoGdiObject)
{
    const auto plain = mWindow->Add<TestPopupListBox>({10, 10, 120, 20});
    plain->AddItem(L"One");
    plain->SyncListBoxFromPopup();
    const auto picture = mWindow->Add<UI_PicturePopupListBox>({10, 40, 40, 20});
    picture->GetPopupList()->AppendItem(L"One");
    const auto bar = mWindow->Add<UI_PathBar>({0, 80, 100, 24});
    {
        const UI_ScUpdatePathBar batch(bar.get());
        for (const wchar_t* text : {L"Alpha", L"Beta", L"Gamma"})
            bar->AddPathAtom(nullptr, text, nullptr, nullptr, false, false);
    }
    constexpr int kRounds = 100;
    // The plain list waits out its guard against the press that closed it before each opening, and Wine takes a
    // while over each activation of its window: a few rounds show a leak as well.
    constexpr int kGuardedRounds = 3;
    constexpr int kWholePathRounds = 100;
    int opened = 0;
    // The body runs twice, as the final count shows: 3 openings a run make 2 * 3 = 6. Variables
    // outside it, such as opened, therefore add up over both runs.
    const int leaked = CountLeakedGdiObjects([&] {
        for (int i = 0; i < kGuardedRounds; ++i) {
            PumpFor(kPastTheToggler);
            plain->DoPopupMenu({});
            // Adds 1 for a list that did open. Without this count, rounds in which the guard
            // swallowed the opening would pass as free of leaks.
            opened += plain->PopupWindowIsUp();
            const boost::intrusive_ptr<UI_ListBoxPopupWindow> window = plain->GetListWindow();
            window->UI_DoKeyboardEvent(window.get(), KeyboardEvent(KeyboardEvent::Action::KeyDown, 0, VK_ESCAPE));
        }
        for (int i = 0; i < kRounds; ++i) {
            picture->ShowPopup(false, false);
            picture->HidePopup();
        }
        for (int i = 0; i < kWholePathRounds; ++i) {
            bar->OpenWholePathPopup();
            bar->ClosePopup();
        }
        // Lets messages the rounds left in the queue be handled before the body ends and the
        // objects are counted.
        PumpMessages();
    });
    EXPECT_EQ(leaked, 0);
    EXPECT_EQ(opened, 2 * kGuardedRounds);
    EXPECT_FALSE(plain->PopupWindowIsUp());
    EXPECT_FALSE(picture->IsPopupUp());
}

} // namespace
} // namespace qelui::controls
