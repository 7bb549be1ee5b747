/*
 * Puts a tab well into a test window, works it with clicks, keys, wheel turns, drags and size
 * changes, and checks what it reports, which tab is in front and where its parts lie. The
 * fixture's callback logs a report as text such as "front 2" and then hands it to mAnswer, through
 * which a test plays a host that changes or even releases the well in mid-report. The log grows
 * until Take() empties it, so tests usually call that after their setup. Tests with system input,
 * timers or real drags pump messages until the result arrives.
 */
#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/scrolling/UI_TabSlider.h>
#include <qelui/controls/tabs/TabColors.h>
#include <qelui/controls/tabs/UI_SingleTab.h>
#include <qelui/controls/tabs/UI_TabWell.h>
#include <qelui/controls/tabs/UI_TabWellFlyout.h>
#include <qelui/controls/tabs/UI_TablessDragger.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/testing/RealDrag.h>
#include <qelui/testing/RecordingSupplier.h>
#include <qelui/ui/transfer/OS_DropTarget.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/transfer/OS_SendData.h>

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* Name(TabItemAction action)
{
    switch (action) {
    case TabItemAction::TabClicked:
        return "clicked";
    case TabItemAction::DragHoverFront:
        return "hover";
    case TabItemAction::FlyoutClicked:
        return "flyout";
    case TabItemAction::CloseClicked:
        return "close";
    case TabItemAction::MultitabPopup:
        return "multitab";
    case TabItemAction::FlyoutMenu:
        return "menu";
    case TabItemAction::BroughtToFront:
        return "front";
    case TabItemAction::SentToBack:
        return "back";
    case TabItemAction::LockClicked:
        return "lock";
    case TabItemAction::ContextClick:
        return "context";
    case TabItemAction::WheelSelect:
        return "wheel";
    }
    // Reached only by a value without a case above; "?" then matches no expected report.
    return "?";
}

/// The width of a title of `n` characters in the fixed-width font.
constexpr float TextWidth(int n)
{
    // In a fixed-width font a title's width depends only on its length, so the tests can work out
    // tab widths without measuring text.
    return n * FixedWidthFont::CharWidth(11);
}

/// A well in the test window whose reports are logged as "action index" and then handed to `answer`.
class TabWellTest : public ControlTest {
protected:
    using Answer = std::function<void(TabItemAction, int)>;

    // The window owns the well as its child, and the returned pointer holds a second reference.
    // Wells made here share mCallback and so write to one log.
    boost::intrusive_ptr<UI_TabWell> MakeWell(const RectF& frame, bool flyout = false)
    {
        auto well = mWindow->Add<UI_TabWell>(frame, mCallback, flyout);
        return well;
    }

    // Adds at the end of the row, so a tab already in front stays there; in an empty well the
    // first new tab comes to the front and reports "front 0". Names start again at "T0" on each
    // call, so a title does not identify a tab.
    void AddTabs(UI_TabWell& well, int count, bool canClose = false)
    {
        for (int i = 0; i < count; ++i) {
            const UTF16String name = L"T" + std::to_wstring(i);
            well.AddTab(well.GetTabCount(), name.c_str(), canClose, /*showsGripper=*/true, /*allowsTabless=*/false);
        }
    }

    // Returns the reports since the last call and empties the log in one step. It leaves mRects
    // alone, so tests that read rectangles clear those themselves.
    std::vector<std::string> Take() { return std::exchange(mReports, {}); }

    std::vector<std::string> mReports;
    // Filled only by reports that carry a rectangle, so an index here need not match one in
    // mReports.
    std::vector<Rect32> mRects;
    Answer mAnswer;
    TabItemActionCallback mCallback = MakeSharedFunction<void(TabItemAction, int, const Rect32*)>(
        [this](TabItemAction action, int index, const Rect32* rect) {
            // Logged before the answer runs, because the answer may cause further reports from
            // inside this one. The outer report thus comes first, as in "close 1", "front 1".
            mReports.push_back(std::string(Name(action)) + " " + std::to_string(index));
            if (rect)
                mRects.push_back(*rect);
            // Calling an empty std::function throws, so a test without an answer must skip this.
            if (mAnswer)
                mAnswer(action, index);
        });
};

TEST_F(TabWellTest, ATabIsAsWideAsItsTitleAndTheRoomOfWhatItShows)
{
    const auto well = MakeWell({0, 0, 600, 21});
    // The width of a closable tab with no text, 25. A null title must give the same width as an
    // empty one.
    const float plain = 10 + 2 + 13;
    struct Case {
        const char* name;
        const wchar_t* text;
        bool lockable, coloured, multitab;
        float width, titleLeft;
    };
    // Lock and colour together add 30 on the left and push the title from 10 to 40. A multitab
    // adds 33 behind the title, which stays at 10.
    const Case cases[] = {
        {"empty", L"", false, false, false, plain, 10},
        {"null", nullptr, false, false, false, plain, 10},
        {"four letters", L"Page", false, false, false, plain + TextWidth(4), 10},
        {"lockable and coloured", L"Page", true, true, false, plain + TextWidth(4) + 30, 40},
        {"multitab", L"Page", false, false, true, plain + TextWidth(4) + 33, 10},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The loop removes its tab at the end, so each case starts with an empty well and its tab
        // comes to the front.
        const UI_TabItemPtr tab = well->AddTab(0, each.text, /*canClose=*/true, /*showsGripper=*/true, false);
        well->SetLockable(0, each.lockable);
        if (each.coloured)
            well->UpdateTabColor(0, {1, 0, 0, 1});
        well->SetMultitab(0, each.multitab);
        // Tab widths are rounded up to whole units.
        EXPECT_EQ(tab->UI_GetLocalRectF(true).width, std::ceil(each.width));
        // Tests reach a tab's parts by child index: 0 is the gripper, 1 the close box, 2 the lock
        // and 3 the title. A new child placed before one of these shifts them all.
        const auto* title = dynamic_cast<const UI_TabTextControl*>(tab->ChildGet(3).get());
        ASSERT_TRUE(title);
        EXPECT_EQ(title->UI_GetLocalRectF(true).x, each.titleLeft);
        if (each.lockable) {
            EXPECT_EQ(tab->ChildGet(2)->UI_GetLocalRectF(true).x, 25);
            EXPECT_EQ(tab->ChildGet(2)->UI_IsShown(), tab->IsFrontmost());
        }
        well->RemoveTab(0);
    }
}

TEST_F(TabWellTest, TheFrontTabMovesWithTheReportsInTheirOrder)
{
    const auto well = MakeWell({0, 0, 600, 21});
    // The first tab comes to the front by itself, with no "back" report since none was there
    // before; the second is added silently.
    well->AddTab(0, L"A", false, false, false);
    EXPECT_THAT(Take(), ElementsAre("front 0"));
    well->AddTab(1, L"B", false, false, false);
    EXPECT_THAT(Take(), IsEmpty());
    AddTabs(*well, 2);
    Take();

    struct Case {
        const char* name;
        std::function<void(UI_TabWell&)> change;
        std::vector<std::string> reports;
        std::int64_t front;
    };
    // An insert at the front tab's own index keeps that tab in front: pushed from 2 to 3, it
    // reports "back 3", "front 3". An insert further left keeps the index instead, so the tab
    // pushed from 1 to 2 takes the front. Removal keeps the index too, or falls back to the new
    // last tab, and sends no "back" for the tab that lost the front. SetFrontmost reports the new
    // front before the old one.
    const std::vector<Case> cases{
        {"insert at the front tab",
         [](UI_TabWell& w) { w.AddTab(2, L"N", false, false, false); },
         {"back 3", "front 3"},
         3},
        {"insert before it", [](UI_TabWell& w) { w.AddTab(1, L"N", false, false, false); }, {"back 3", "front 2"}, 2},
        {"insert after it", [](UI_TabWell& w) { w.AddTab(3, L"N", false, false, false); }, {}, 2},
        {"remove the last, in front",
         [](UI_TabWell& w) {
             w.SetFrontmost(3);
             w.RemoveTab(3);
         },
         {"front 3", "back 2", "front 2"},
         2},
        {"remove before it",
         [](UI_TabWell& w) {
             w.SetFrontmost(1);
             w.RemoveTab(0);
         },
         {"front 1", "back 2", "front 1"},
         1},
        {"move past it", [](UI_TabWell& w) { w.MoveTab(0, 3); }, {}, 1},
        {"none in front", [](UI_TabWell& w) { w.SetFrontmost(-1); }, {"back 2"}, -1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // All cases share one well, so the row is first brought back to four tabs, with tab 2 in
        // front and an empty log.
        while (well->GetTabCount() > 4)
            well->RemoveTab(well->GetTabCount() - 1);
        while (well->GetTabCount() < 4)
            AddTabs(*well, 1);
        well->SetFrontmost(2);
        Take();
        each.change(*well);
        EXPECT_EQ(Take(), each.reports);
        EXPECT_EQ(well->GetFrontmost(), each.front);
        // The flag in each tab must agree with the well's index; with -1 no tab may carry it.
        for (std::size_t i = 0; i < well->GetTabCount(); ++i)
            EXPECT_EQ(well->GetTabItem(i)->IsFrontmost(), static_cast<std::int64_t>(i) == each.front) << i;
    }
}

TEST_F(TabWellTest, MovingKeepsTheSameTabInFrontSilently)
{
    const auto well = MakeWell({0, 0, 600, 21});
    AddTabs(*well, 4);
    well->SetFrontmost(2);
    const UI_TabItem* front = well->GetTabItem(2);
    Take();
    // Tab 0 goes to the end and the others move down by one, so the front tab goes from index 2 to
    // 1 without being another tab.
    well->MoveTab(0, 3);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(well->GetFrontmost(), 1);
    EXPECT_EQ(well->GetTabItem(1), front);
    EXPECT_EQ(well->GetTabItem(0)->UI_GetLocalRectF(true).x, 0);
    // Neighbouring tabs are one unit apart.
    EXPECT_EQ(well->GetTabItem(1)->UI_GetLocalRectF(true).x, well->GetTabItem(0)->UI_GetLocalRectF(true).Right() + 1);
}

TEST_F(TabWellTest, RemovingTheOnlyTabLeavesNoneInFrontAndReportsNothing)
{
    const auto well = MakeWell({0, 0, 600, 21});
    AddTabs(*well, 1);
    Take();
    // The returned pointer keeps the tab alive, so its front flag can still be read after the
    // removal.
    const UI_TabItemPtr removed = well->RemoveTab(0);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(well->GetFrontmost(), -1);
    EXPECT_FALSE(removed->IsFrontmost());
}

TEST_F(TabWellTest, RemovingATabWhileTheFrontIndexIsStaleBringsTheLastTabToTheFront)
{
    const auto well = MakeWell({0, 0, 600, 21});
    AddTabs(*well, 3);
    well->SetFrontmost(2);
    // A host that takes the front tab out of the row itself leaves the index past the end.
    well->GetTabsContainer()->ChildRemove(well->GetTabItem(2));
    // Confirms the setup: two tabs are left, but the front index is still 2.
    ASSERT_FALSE(well->FrontmostIsValid());
    Take();
    // One tab remains after this, so the stale index 2 has to come down to 0, and the flag of that
    // tab has to follow.
    well->RemoveTab(0);
    EXPECT_EQ(well->GetTabCount(), 1u);
    EXPECT_EQ(well->GetFrontmost(), 0);
    EXPECT_TRUE(well->GetTabItem(0)->IsFrontmost());
    EXPECT_THAT(mErrors.TakeTexts(), IsEmpty());
}

// With two tabs the valid indexes are 0 and 1. AddTab also takes 2, which appends, so 3 is the
// first index it refuses.
TEST_F(TabWellTest, IndexesPastTheEndRaiseTheContractErrorAndChangeNothing)
{
    const auto well = MakeWell({0, 0, 600, 21});
    AddTabs(*well, 2);
    Take();
    EXPECT_THAT([&] { well->SetFrontmost(2); }, RaisesContractError());
    EXPECT_THAT([&] { well->GetTabItem(2); }, RaisesContractError());
    EXPECT_THAT([&] { well->RemoveTab(5); }, RaisesContractError());
    EXPECT_THAT([&] { well->AddTab(3, L"X", false, false, false); }, RaisesContractError());
    EXPECT_THAT([&] { well->UpdateTabName(2, L"X"); }, RaisesContractError());
    EXPECT_EQ(well->GetFrontmost(), 0);
    EXPECT_EQ(well->GetTabCount(), 2u);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TabWellTest, AHostThatRemovesTabsInsideAnyReportCausesNoHarm)
{
    const auto well = MakeWell({0, 0, 600, 21});
    AddTabs(*well, 4, /*canClose=*/true);
    well->SetFrontmost(1);
    Take();
    // The host closes the tab that asks, and brings the neighbour to the front as the well does by itself.
    mAnswer = [&](TabItemAction action, int index) {
        // The close box only asks; the tab goes away because the host removes it here, while the
        // well is still delivering the report.
        if (action == TabItemAction::CloseClicked)
            well->RemoveTab(static_cast<UI_TabWell::TabIndex>(index));
    };
    UI_TabItem* front = well->GetTabItem(1);
    const UI_TabItem* neighbour = well->GetTabItem(2);
    mInput.Click(*front->ChildGet(1));
    // The removal moves the neighbour from 2 to 1 and brings it to the front, reported from within
    // the close report.
    EXPECT_THAT(Take(), ElementsAre("close 1", "front 1"));
    EXPECT_EQ(well->GetTabItem(1), neighbour);
    EXPECT_TRUE(neighbour->IsFrontmost());

    // A host that re-fronts and removes tabs inside the reports of a change of front tab.
    mAnswer = [&](TabItemAction action, int index) {
        // RemoveTab can bring another tab to the front and so call this answer again from inside
        // itself; the count ends that chain at one tab.
        if (action == TabItemAction::BroughtToFront && well->GetTabCount() > 1)
            well->RemoveTab(0);
    };
    well->SetFrontmost(2);
    mAnswer = [&](TabItemAction action, int index) {
        if (action == TabItemAction::SentToBack)
            well->AddTab(0, L"New", false, false, false);
    };
    well->AddTab(0, L"Z", false, false, false);
    mAnswer = nullptr;
    // Which tab ends in front is left open. What must hold is that exactly one tab carries the
    // flag if the front index is valid, and none otherwise.
    int fronts = 0;
    for (std::size_t i = 0; i < well->GetTabCount(); ++i)
        fronts += well->GetTabItem(i)->IsFrontmost();
    EXPECT_EQ(fronts, well->FrontmostIsValid() ? 1 : 0);
}

TEST_F(TabWellTest, AListenerThatTakesTabsOutWhileTheRowIsPlacedCausesNoHarm)
{
    const auto well = MakeWell({0, 0, 600, 21});
    AddTabs(*well, 4);
    // When the first tab grows, its listener takes the last tab out of the row, and the third takes itself out.
    UI_TabItem* first = well->GetTabItem(0);
    // Held by a counted pointer, because the third tab's listener takes it out of the row and both
    // keep only a raw pointer to it.
    const UI_TabItemPtr third(well->GetTabItem(2));
    const auto takeOut = [](UI_TabItem* tab) {
        return MakeSharedFunction<void()>([tab] {
            // A tab that is already out has no parent, so a second call does nothing.
            if (ui::UI_Container* row = tab->UI_GetParentContainer())
                row->ChildRemove(ui::UI_NodePtr(tab));
        });
    };
    first->UI_InstallSizeChangedNotifyFunction(takeOut(well->GetTabItem(3)));
    third->UI_InstallSizeChangedNotifyFunction(takeOut(third.get()));
    well->UpdateTabName(0, L"A longer title");
    well->UpdateTabName(1, L"Another longer title");
    // Four tabs less the two taken out by the listeners: both have run by now.
    ASSERT_EQ(well->GetTabCount(), 2U);
    const RectF left = well->GetTabItem(0)->UI_GetLocalRectF(/*inParent=*/true);
    // The two that remain must lie side by side, with no gap where a removed tab was expected.
    EXPECT_EQ(well->GetTabItem(1)->UI_GetLocalRectF(/*inParent=*/true).x, left.Right() + UI_TabItem::GetTabSpacing());
}

TEST_F(TabWellTest, TheWheelNamesTheTabThatItPointsAtClampedAtBothEnds)
{
    const auto well = MakeWell({0, 0, 600, 21});
    well->AddTab(0, L"A", false, false, false);
    well->RemoveTab(0);
    mInput.MoveTo(*well);
    // A well without tabs still handles the wheel, though it has no tab to name.
    EXPECT_TRUE(mInput.Wheel(1));
    AddTabs(*well, 3);
    well->SetFrontmost(1);
    Take();
    struct Case {
        int notches;
        const char* report;
    };
    // Counting starts at the front tab, 1, not at the tab under the pointer. So 1 + 5 is held at
    // 2, 1 - 5 at 0, and 1 + 1 gives 2. No answer is set, so the front stays at 1 for each case.
    for (const Case& each : {Case{5, "wheel 2"}, Case{-5, "wheel 0"}, Case{1, "wheel 2"}}) {
        mInput.MoveTo(*well->GetTabItem(0));
        EXPECT_TRUE(mInput.Wheel(each.notches));
        EXPECT_THAT(Take(), ElementsAre(each.report));
    }
}

TEST_F(TabWellTest, RealWheelAndRightClicksReachTheWellAndAHostThatAnswersWalksTheFrontAlong)
{
    const auto well = MakeWell({0, 0, 120, 27});
    AddTabs(*well, 8);
    Take();
    // The wheel only names a tab. This host brings it to the front, so the next notch counts on
    // from there.
    mAnswer = [&](TabItemAction action, int index) {
        if (action == TabItemAction::WheelSelect)
            well->SetFrontmost(index);
    };
    // These events travel through the system's queue, so their effect shows only once messages are
    // pumped.
    InputDriver system(*mWindow, InputRoute::System);
    system.MoveTo(*well->GetTabItem(0), {6, 10});
    // Seven notches lead from tab 0 to tab 7, the last of eight.
    for (int notch = 0; notch < 7; ++notch)
        system.Wheel(1);
    EXPECT_TRUE(PumpUntil([&] { return well->GetFrontmost() == 7; }));
    const RectF row = well->GetTabsContainer()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF last = well->GetTabItem(7)->UI_GetLocalRectF(/*inParent=*/true);
    // The row lies at a negative x once it has scrolled, so the sum is the last tab's right edge
    // within the well, which is 120 wide.
    EXPECT_LE(row.x + last.Right(), 120) << "the front tab is in view";
    mAnswer = nullptr;
    Take();
    system.MoveTo(*well->GetTabItem(7), {6, 10});
    system.Press(ui::MouseButton::Right);
    system.Release(ui::MouseButton::Right);
    EXPECT_TRUE(PumpUntil([&] { return !mReports.empty(); }));
    EXPECT_THAT(Take(), ElementsAre("context 7"));
}

TEST_F(TabWellTest, ArrowKeysOnAFocusedTabMoveTheFrontAndWrap)
{
    const auto well = MakeWell({0, 0, 600, 21});
    AddTabs(*well, 3);
    Take();
    // A tab takes the keyboard focus only after it has been told to want it.
    for (std::size_t i = 0; i < 3; ++i)
        well->GetTabItem(i)->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(well->GetTabItem(0)->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic));
    // Left from tab 0 wraps round to 2, and Right from 2 wraps back to 0; the new front is
    // reported before the old one.
    mInput.PressKey(ui::Key::Left);
    EXPECT_THAT(Take(), ElementsAre("front 2", "back 0"));
    mInput.PressKey(ui::Key::Right);
    EXPECT_THAT(Take(), ElementsAre("front 0", "back 2"));
}

TEST_F(TabWellTest, PressesReportTheTabAndTheGlobalPointButChangeNothing)
{
    // The well lies away from the window's origin, so a report in the wrong coordinates would
    // differ from the expected point.
    const auto well = MakeWell({10, 20, 600, 21});
    AddTabs(*well, 2);
    Take();
    mRects.clear();
    UI_TabItem* second = well->GetTabItem(1);
    mInput.Click(*second, {3, 4});
    mInput.Click(*second, {3, 4}, ui::MouseButton::Right);
    EXPECT_THAT(Take(), ElementsAre("clicked 1", "context 1"));
    const Point32 global = second->UI_LocalToGlobal(Point32{3, 4});
    // A press reports an empty rectangle at the pointer: position only, width and height 0.
    EXPECT_THAT(mRects, ElementsAre(Rect32(global.x, global.y, 0, 0), Rect32(global.x, global.y, 0, 0)));
    // Clicking a back tab does not bring it to the front; that is left to the host.
    EXPECT_EQ(well->GetFrontmost(), 0);
    // The tab's left edge itself does not count as a hit; half a unit further in does, where the
    // drawn outline also begins.
    EXPECT_FALSE(second->UI_HitTest({0, 5}));
    EXPECT_TRUE(second->UI_HitTest({0.5f, 5}));
}

TEST_F(TabWellTest, OnlyTheFrontTabShowsGripperAndCloseBoxOnceEachHasBeenInFront)
{
    const auto well = MakeWell({0, 0, 600, 21});
    AddTabs(*well, 2, /*canClose=*/true);
    UI_TabItem* second = well->GetTabItem(1);
    EXPECT_TRUE(second->ChildGet(1)->UI_IsShown()) << "a new tab shows its close box";
    // One turn in front and back again is what makes the second tab hide its gripper and close
    // box.
    well->SetFrontmost(1);
    well->SetFrontmost(0);
    EXPECT_FALSE(second->ChildGet(0)->UI_IsShown());
    EXPECT_FALSE(second->ChildGet(1)->UI_IsShown());
    EXPECT_TRUE(well->GetTabItem(0)->ChildGet(1)->UI_IsShown());
    well->SetCanClose(1, false);
    EXPECT_FALSE(second->CanClose());
    well->SetLocked(0, true);
    EXPECT_TRUE(well->GetLocked(0));
}

TEST_F(TabWellTest, ARowThatDoesNotFitGetsTheScrollerAndKeepsTheFrontTabInView)
{
    const auto well = MakeWell({0, 0, 120, 27});
    AddTabs(*well, 1);
    EXPECT_EQ(well->GetTabWellHeight(0), 21) << "one tab never scrolls";
    AddTabs(*well, 5);
    const UI_TabsContainer* row = well->GetTabsContainer();
    // The cast and the check below guard the child index, so a changed order of children fails
    // here and not at a null pointer.
    const auto* scroller = dynamic_cast<const UI_TabSlider*>(well->ChildGet(2).get());
    ASSERT_TRUE(scroller);
    EXPECT_TRUE(scroller->UI_IsShown());
    EXPECT_EQ(well->GetTabWellHeight(0), 27);
    // The scroller takes the 6 units by which the well has grown, 27 - 21, and the row moves down
    // below it.
    EXPECT_EQ(row->UI_GetLocalRectF(true).y, 6);
    EXPECT_EQ(row->UI_GetLocalRectF(true).x, 0);
    // The scroller's range is the visible part of the row, in the row's own units: 0 to 120 while
    // nothing is scrolled.
    EXPECT_EQ(scroller->GetValueRange(), std::make_pair(0.0, 120.0));

    well->SetFrontmost(5);
    const float rowWidth = row->UI_GetLocalRectF().width;
    // With the last tab in front the view shows the row's last 120 units, so the row's x becomes
    // 120 less its width, a negative number.
    EXPECT_EQ(scroller->GetValueRange(), std::make_pair(double(rowWidth - 120), double(rowWidth)));
    EXPECT_EQ(row->UI_GetLocalRectF(true).x, 120 - rowWidth);

    // All tabs fit into 1000, so the scroller goes, the row returns to the origin, and empty room
    // is left next to the flyout.
    well->UI_SetLocalRectF({0, 0, 1000, 27});
    EXPECT_FALSE(scroller->UI_IsShown());
    EXPECT_EQ(row->UI_GetLocalRectF(true).Origin(), PointF(0, 0));
    EXPECT_TRUE(well->DoesFlyoutEdgeJoinsEmptySpace());
}

TEST_F(TabWellTest, AWellThatShowsTabsOnlyDrawsFlatLikeOneInADialogAndWithoutAFiller)
{
    const ScColorIdDefaultTheme ids;
    const auto well = MakeWell({0, 0, 300, 21});
    SetTheme(*well, MakeColorIdTheme());
    AddTabs(*well, 2);
    well->SetShowTabsOnly(true);
    // Showing tabs only is enough to make this true; the test window holds no dialog.
    EXPECT_TRUE(well->IsChildOfDialog());
    const std::vector<DrawCall> calls = Paint(*well).GetCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, DrawKind::Fill);
    EXPECT_EQ(GetColorId(calls.front().color), kTabWellDialogBackground);
    for (const DrawCall& call : calls) {
        // Picks out the tab outlines: the strip's line has a wider pen, and lines in
        // kTabWellBottom are not outlines.
        if (call.kind == DrawKind::Stroke && call.pen.width == 1 && GetColorId(call.color) != kTabWellBottom) {
            EXPECT_EQ(GetColorId(call.color), kTabOutlineQuiet);
        }
    }
    // A null tip is accepted and reads back as empty text.
    well->UpdateTabToolTip(0, nullptr);
    well->UpdateTabToolTip(1, L"Tip");
    // The tip belongs to the title, not to the tab around it.
    EXPECT_EQ(well->GetTabItem(1)->ChildGet(3)->UI_GetToolTip(), L"Tip");
    EXPECT_EQ(well->GetTabItem(0)->ChildGet(3)->UI_GetToolTip(), L"");
}

TEST_F(TabWellTest, TheFillerJoinsTheLastTabToTheRightEnd)
{
    const auto well = MakeWell({0, 0, 300, 21});
    AddTabs(*well, 2);
    const float lastRight = well->GetLastTabRect().Right();
    const std::vector<DrawCall> shades = Paint(*well).GetCalls(DrawKind::Shade);
    bool filler = false;
    // The filler starts one unit after the last tab and runs two units into the flyout, which
    // takes the last 39. If the last tab ended at 59, it would start at 60 and be 203 wide, ending
    // at 263, where the flyout starts at 261.
    for (const DrawCall& call : shades)
        filler |= call.clip == RectF(lastRight + 1, 1, 300 - 39 - lastRight - 1 + 2, 19);
    EXPECT_TRUE(filler);
}

TEST_F(TabWellTest, AnOnlyTablessTabTurnsTheWellIntoTheSingleTabAtTheNextSizeChange)
{
    const auto well = MakeWell({0, 0, 200, 21});
    well->AddTab(0, L"Only", false, true, /*allowsTabless=*/true);
    // The well asks for the lower height at once but keeps its row of tabs until it is given a new
    // size. A host therefore has to resize it before the single tab appears.
    EXPECT_EQ(well->GetTabWellHeight(0), 10);
    EXPECT_FALSE(well->GetSingleTab()->UI_IsShown());
    well->UI_SetLocalRectF({0, 0, 200, 10});
    EXPECT_TRUE(well->GetSingleTab()->UI_IsShown());
    EXPECT_FALSE(well->GetTabsContainer()->UI_IsShown());
    EXPECT_EQ(well->GetSingleTab()->UI_GetLocalRectF(true), RectF(0, 0, 200, 10));

    mInput.Click(*well->GetSingleTab());
    // The log was not emptied after the tab was added, so "front 0" from then comes first.
    EXPECT_THAT(Take(), ElementsAre("front 0", "clicked 0"));

    // This tab does not allow the tabless form, so the well asks for 21 again and returns to the
    // row at the next resize.
    AddTabs(*well, 1);
    EXPECT_EQ(well->GetTabWellHeight(0), 21);
    well->UI_SetLocalRectF({0, 0, 200, 21});
    EXPECT_FALSE(well->GetSingleTab()->UI_IsShown());
    EXPECT_TRUE(well->GetTabsContainer()->UI_IsShown());
}

TEST_F(TabWellTest, TheSingleTabCentresItsGripAlongTheWell)
{
    struct Case {
        const char* name;
        bool vertical;
        RectF frame;
        PointF grip;
    };
    // The grip is 19 long and its start is rounded down: (200 - 19) / 2 = 90.5 gives 90, and (100
    // - 19) / 2 = 40.5 gives 40.
    const Case cases[] = {
        {"horizontal", false, {0, 0, 200, 10}, {std::floor((200 - 19) / 2.0f), 5}},
        {"vertical", true, {0, 0, 10, 100}, {5, 40}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto well = MakeWell({0, 0, 50, 50});
        well->SetTabWellIsVertical(each.vertical);
        well->AddTab(0, L"Only", false, true, /*allowsTabless=*/true);
        // The frame comes last, because only a size change puts the single tab in place, and
        // orientation and tab must be set by then.
        well->UI_SetLocalRectF(each.frame);
        const std::vector<RectF> images = PaintImages(*well->GetSingleTab());
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].Origin(), each.grip);
        // The window is shared by both cases, so the first well is taken out before the next one
        // is made.
        well->UI_GetParentContainer()->ChildRemove(well);
    }
}

TEST_F(TabWellTest, ATallerWellScalesTheStripAndTheMargin)
{
    const auto well = MakeWell({0, 0, 600, 42});
    AddTabs(*well, 2);
    // The strip is laid out 21 high, so a well of 42 scales it by 2.
    EXPECT_EQ(well->UI_GetMatrix(), ScaleMatrixF::Scaling(2, 2));
    well->SetTabMargin(10);
    // The margin is given in the well's outer units and kept in those of the strip: 10 / 2 = 5,
    // which is also where the first tab starts.
    EXPECT_EQ(well->GetMargin(), 5);
    EXPECT_EQ(well->GetTabItem(0)->UI_GetLocalRectF(true).x, 5);

    // A well without height scales by 1 rather than dividing by nothing.
    well->UI_SetLocalRectF({0, 0, 600, 0});
    well->SetTabMargin(10);
    EXPECT_EQ(well->GetMargin(), 10);
    EXPECT_EQ(well->UI_GetMatrix(), ScaleMatrixF::Scaling(1, 1));
}

TEST_F(TabWellTest, TheFlyoutButtonLooksPressedWhileTheMenuIsOpenAndIgnoresTheClosingClick)
{
    const auto well = MakeWell({0, 0, 300, 21}, /*flyout=*/true);
    AddTabs(*well, 2);
    well->SetFrontmost(1);
    Take();
    UI_TabWellFlyoutButton* button = well->GetFlyout()->GetTabWellFlyoutButton();
    std::vector<ButtonValue> values;
    // Runs while the report is being delivered, the time during which a host would have its menu
    // open, and so sees the button pressed.
    mAnswer = [&](TabItemAction action, int) {
        if (action == TabItemAction::FlyoutMenu)
            values.push_back(button->GetValue());
    };
    mRects.clear();
    mInput.Click(*button);
    EXPECT_THAT(Take(), ElementsAre("menu 1"));
    EXPECT_THAT(values, ElementsAre(ButtonValue::On));
    // The button is released as soon as the report returns.
    EXPECT_EQ(button->GetValue(), ButtonValue::Off);
    EXPECT_EQ(mRects.at(0), button->UI_LocalToGlobal(button->UI_GetLocalRect()));

    // A click right after the menu has closed is taken as the one that closed it and reports
    // nothing; after the wait of 200 ms the button opens the menu again.
    mInput.Click(*button);
    EXPECT_THAT(Take(), IsEmpty()) << "the click that closed the menu";
    PumpFor(Milliseconds(200));
    mInput.Click(*button);
    EXPECT_THAT(Take(), ElementsAre("menu 1"));

    mInput.Click(*well->GetFlyout(), {34, 8});
    EXPECT_THAT(Take(), ElementsAre("flyout 0"));
    button->SetDisabled(true);
    // The press goes straight to the handler, so the result is the disabled button's own refusal.
    EXPECT_FALSE(button->UI_DoMouseEvent(
        button, ui::MouseEvent(ui::MouseEvent::Action::ButtonDown, ui::MouseButton::Left, 1, {2, 2}, {}, {})));
}

TEST_F(TabWellTest, ADragHoveringOverATabAsksForTheFrontUntilItLeavesOrDrops)
{
    const auto well = MakeWell({0, 0, 300, 21});
    AddTabs(*well, 2);
    Take();
    UI_TabItem* tab = well->GetTabItem(1);
    datatransfer::OS_ReceiveData data;
    long effect = 0;
    EXPECT_TRUE(tab->UI_WantsDragDropEvents());
    // The tab refuses the drag as a drop but still starts its hover timer, as the report further
    // down shows.
    EXPECT_FALSE(tab->UI_HandleDragEnter({5, 5}, data, effect));
    // The hover timer's id is the tab's own; other ids pass on.
    EXPECT_FALSE(tab->UI_DoTimerNotify(12345));
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(PumpUntil([&] { return !mReports.empty(); }, Milliseconds(3000)));
    EXPECT_THAT(Take(), ElementsAre("hover 1"));
    tab->UI_HandleDrop({5, 5}, data, effect);
    // The wait gives a timer that was still running time to report.
    PumpFor(Milliseconds(1000));
    EXPECT_THAT(Take(), IsEmpty()) << "a drop ends the reports";

    tab->UI_HandleDragEnter({5, 5}, data, effect);
    tab->UI_HandleDragLeave(data);
    PumpFor(Milliseconds(1000));
    EXPECT_THAT(Take(), IsEmpty());
    // A tab that need not come to the front has no use for drags and stops asking for them.
    tab->SetWantsComeToFrontOnDrag(false);
    EXPECT_FALSE(tab->UI_WantsDragDropEvents());
}

TEST_F(TabWellTest, TheWindowsDropTargetBringsTheHoverToTheTabUnderThePointer)
{
    datatransfer::OS_DropTarget target;
    ASSERT_TRUE(target.RegisterWindow(mWindow.get()));
    const auto well = MakeWell({0, 0, 300, 21});
    AddTabs(*well, 2);
    Take();
    datatransfer::OS_SendData source;
    source.PutText(L"dragged");
    const PointF screen = well->GetTabItem(1)->UI_LocalToGlobalF(PointF(8, 8));
    // OLE passes the pointer in screen coordinates, so the point in the tab is converted first.
    const POINTL point{static_cast<LONG>(screen.x), static_cast<LONG>(screen.y)};
    DWORD effect = DROPEFFECT_COPY;
    ASSERT_EQ(target.DragEnter(source.GetDataObject(), MK_LBUTTON, point, &effect), S_OK);
    // The second report arrives with no further drag call, so the hover repeats while the pointer
    // rests.
    EXPECT_TRUE(PumpUntil([&] { return mReports.size() >= 2; }, Milliseconds(3000)));
    EXPECT_THAT(Take(), ElementsAre("hover 1", "hover 1"));
    // The effect is both input and output; DragEnter may have changed it, so it is set again
    // before the drop.
    effect = DROPEFFECT_COPY;
    ASSERT_EQ(target.Drop(source.GetDataObject(), 0, point, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    PumpFor(Milliseconds(1000));
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TabWellTest, ARealDragRestingOnABackTabBringsItToTheFrontThroughItsOwner)
{
    datatransfer::OS_DropTarget target;
    ASSERT_TRUE(target.RegisterWindow(mWindow.get()));
    const auto well = MakeWell({0, 0, 300, 21});
    AddTabs(*well, 3);
    Take();
    mAnswer = [&](TabItemAction action, int index) {
        if (action == TabItemAction::DragHoverFront)
            well->SetFrontmost(index);
    };

    // Pressed in the empty window below the last tab, the drag rises onto it and rests there past one hover period.
    const UI_TabItem& tab = *well->GetTabItem(2);
    const Point32 over(tab.UI_LocalToGlobalF(tab.UI_GetLocalRectF().Size() / 2));
    // One hover period plus 400 ms, so the timer fires at least once before the button is let go.
    const Milliseconds rest(static_cast<int>(UI_TabItem::kDragHoverSeconds * 1000) + 400);
    long effect = ui::kDropEffectNone;
    {
        const RealDrag drag(over + Point32(0, 90), over, rest);
        // The drag loop lives on a held button, so it may start only after the press has arrived.
        ASSERT_TRUE(PumpUntil([&] { return drag.IsPressed(); }));
        datatransfer::OS_SendData data;
        data.PutText(L"dragged");
        // Returns only when the drag is over, so the hover reports and the host's answers happen
        // inside this call.
        data.DoDragAndDrop(ui::kDropEffectCopy, &effect);
    }
    EXPECT_EQ(effect, ui::kDropEffectNone) << "a tab takes no drop";
    EXPECT_EQ(well->GetFrontmost(), 2);
    const std::vector<std::string> reports = Take();
    ASSERT_GE(reports.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(reports.begin(), reports.begin() + 3),
                ElementsAre("hover 2", "front 2", "back 0"));
    // Later hovers change nothing, because tab 2 is already in front and SetFrontmost then reports
    // nothing.
    EXPECT_THAT(std::vector<std::string>(reports.begin() + 3, reports.end()), Each("hover 2"));
    PumpFor(Milliseconds(1000));
    EXPECT_THAT(Take(), IsEmpty()) << "the hover ends with the drag";
    target.RevokeWindow();
}

TEST_F(TabWellTest, AFrontMultitabTitleOpensThePanelListOnceAndABackOneIsATabClick)
{
    const auto well = MakeWell({0, 0, 400, 21});
    AddTabs(*well, 2);
    well->SetMultitab(0, true);
    well->SetMultitab(1, true);
    Take();
    mRects.clear();
    UI_TabItem* front = well->GetTabItem(0);
    const ui::UI_Node& title = *front->ChildGet(3);
    mInput.Click(title);
    EXPECT_THAT(Take(), ElementsAre("multitab 0"));
    // The rectangle is the title's in global coordinates, so a host can place its list against it.
    EXPECT_EQ(mRects.at(0), title.UI_LocalToGlobal(title.UI_GetLocalRect()));
    // As with the flyout button, the click that follows at once counts as the one that closed the
    // list.
    EXPECT_TRUE(mInput.Click(title)) << "handled, though it opens nothing";
    EXPECT_THAT(Take(), IsEmpty());
    // The title of a back tab acts as part of the tab, even though this one is a multitab too.
    mInput.Click(*well->GetTabItem(1)->ChildGet(3));
    EXPECT_THAT(Take(), ElementsAre("clicked 1"));
}

TEST_F(TabWellTest, ATablessDraggerReportsItsIndexAndCentresItsGripper)
{
    // The two pictures take places 0 and 1 in the window, so the dragger is child 2 and the index
    // it reports cannot be a mere default of 0.
    mWindow->Add<UI_StaticImage>({0, 0, 5, 5});
    mWindow->Add<UI_StaticImage>({0, 0, 5, 5});
    const auto dragger = mWindow->Add<UI_TablessDragger>({0, 0, 12, 30}, mCallback);
    EXPECT_EQ(dragger->ChildGet(0)->UI_GetLocalRectF(true), RectF(5, 5, 2, 20));
    dragger->UI_SetLocalRectF({0, 0, 12, 31});
    // The gripper is 20 high, so (31 - 20) / 2 = 5.5 is rounded up to 6.
    EXPECT_EQ(dragger->ChildGet(0)->UI_GetLocalRectF(true).y, 6);
    mInput.Click(*dragger, {2, 2});
    EXPECT_THAT(Take(), ElementsAre("clicked 2"));
    dragger->SetTabItemActionFunction(nullptr);
    // Without a callback the click still counts as handled but reports nothing.
    EXPECT_TRUE(mInput.Click(*dragger, {2, 2}));
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TabWellTest, AWellReleasedInsideItsReportCausesNoHarm)
{
    auto well = MakeWell({0, 0, 300, 21});
    AddTabs(*well, 3, /*canClose=*/true);
    well->SetFrontmost(1);
    mAnswer = [&](TabItemAction action, int) {
        // The check on well keeps a further report from using the pointer after it was reset.
        if (action == TabItemAction::BroughtToFront && well) {
            // The window's reference goes first and the test's own next, so nothing in the test
            // holds the well while SetFrontmost is still running.
            mWindow->ChildRemove(well);
            well.reset();
        }
    };
    // Good for the one call below only; after it the well may be gone, so raw is not used again.
    UI_TabWell* raw = well.get();
    raw->SetFrontmost(2);
    // An empty pointer proves that the answer ran and let the well go.
    EXPECT_FALSE(well);
    // The answer refers to locals of this test, so it is dropped before they go out of scope.
    mAnswer = nullptr;
}

} // namespace
} // namespace qelui::controls
