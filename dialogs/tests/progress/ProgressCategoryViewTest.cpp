/*
 * Runs the category view and the container view in a test window and checks their rows, summary
 * bar and texts against items whose progress the tests set by hand. A change to an item reaches a
 * view as a posted call, so a test changes the item, runs the posted calls, updates the window and
 * then reads the controls. Elapsed time comes from a manual clock, which makes the estimates exact
 * numbers. The category tests attach a view to a category directly and report late additions and
 * removals to it themselves. The container tests work on the process's one container, and there
 * the rows follow from the posted notices.
 */
#include "progress/ProgressTestSupport.h"

#include <qelui/dialogs/progress/ProgressCategoryContainerViewController.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/ManualClock.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::utility {
namespace {

using namespace qelui::controls;
using namespace qelui::testing;
using namespace qelui::utility::testing;

/// A category's views in a shown window: the item tree in `mParent`, the summary in `mStatus`.
/// The frame under way, the repaint of what it showed, and the frame that shows what was held, with room to spare.
constexpr qelui::testing::Milliseconds kFramesToShowHeldChanges{
    static_cast<long long>(4 * 1000 * ProgressCategoryViewController::kFrameInterval)};

// The views come from the base fixture's window and manager, which are constructed before the
// member initialisers below use them. The members depend on their order as well, since they are
// built from top to bottom and destroyed in reverse.
class ProgressCategoryViewTest : public WindowTest {
protected:
    // Items made before this call get their rows from it. For items made later the tests call
    // OnProgressItemAdded.
    void Attach()
    {
        // The status controls go first because UpdateSize raises a contract error without them, as
        // UpdateSizeNeedsTheStatusControls shows.
        mController->AttachProgressStatusControls(mStatus);
        mController->AttachProgressItemTree(mParent, mCategory);
    }

    /// The summary after the item notifications so far.
    /// Runs the notices, and pumps while the changes that came within a frame of the last showing wait for its end.
    void Deliver()
    {
        // The notices have to run before the update, or the window would be drawn from the old
        // state. The second update, after the pumping, draws what was held back during the first
        // frame.
        RunPostedCalls();
        mWindow->UI_UpdateNow();
        PumpFor(kFramesToShowHeldChanges);
        mWindow->UI_UpdateNow();
    }

    bool SummaryShown() const { return mController->GetSummaryBar()->UI_IsShown(); }
    UTF16String PercentText() const { return mController->GetPercentText()->GetValue(); }
    UTF16String TimeText() const { return mController->GetTimeText()->GetValue(); }

    ScEmptyContainer mEmpty;
    // Moves only when a test calls Advance, so pumping the window adds nothing to the elapsed time
    // the estimates are made from.
    ManualClock mClock;
    ui::UI_SubViewPtr mParent = mWindow->Add<ui::UI_SubView>(RectF(0, 0, 400, 250));
    ui::UI_SubViewPtr mStatus = mWindow->Add<ui::UI_SubView>(RectF(0, 260, 400, 24));
    ProgressCategoryPtr mCategory = MakeRef<ProgressCategory>(StdString("Jobs"));
    ProgressCategoryViewControllerPtr mController =
        boost::make_shared<ProgressCategoryViewController>(mManager.GetOSDrawSupplier());
};

TEST_F(ProgressCategoryViewTest, TreeFillsItsParentLessTheInsets)
{
    const ProgressItemPtr item = mCategory->CreateProgressItem(StdString("Job"));
    Attach();
    mController->AttachProgressItemTree(mParent, mCategory); // the same items again: no new rows
    EXPECT_EQ(mController->GetItemCount(), 1u);
    const UI_MultiColumnTree& tree = *mController->GetTree();
    // The inset is 4 on each side: 400 − 2 × 4 = 392 wide and 250 − 2 × 4 = 242 high.
    EXPECT_EQ(tree.UI_GetLocalRectF(/*inParent=*/true), RectF(4, 4, 392, 242));
    EXPECT_EQ(tree.GetColumnWidth(0), 160);
    // The second column takes what the first one leaves, less 2: 392 − 160 − 2 = 230.
    EXPECT_EQ(tree.GetColumnWidth(1), 392 - 160 - 2);
    // A width of 150 leaves 142 inside the insets, and 142 − 160 − 2 would be −20, so the column
    // has to stop at 0.
    mController->UpdateSize({0, 0, 150, 100});
    EXPECT_EQ(tree.GetColumnWidth(1), 0) << "never negative";
    // Growing again after the clamp must bring the width back: 500 − 8 = 492, which leaves 330 for
    // the second column.
    mController->UpdateSize({0, 0, 500, 100});
    EXPECT_EQ(tree.GetColumnWidth(1), 492 - 160 - 2);
    RunPostedCalls();
}

TEST_F(ProgressCategoryViewTest, UpdateSizeNeedsTheStatusControls)
{
    // The tree alone can be attached without raising; it is the later UpdateSize that needs the
    // summary controls.
    mController->AttachProgressItemTree(mParent, mCategory);
    EXPECT_THAT([&] { mController->UpdateSize({0, 0, 300, 200}); }, RaisesContractError());
}

TEST_F(ProgressCategoryViewTest, PercentTextKeepsClearOfTheTimeText)
{
    Attach();
    const UI_StaticText& time = *mController->GetTimeText();
    const RectF timeFrame = time.UI_GetLocalRectF(true);
    const RectF percent = mController->GetPercentText()->UI_GetLocalRectF(true);
    // A bar squeezed to nothing leaves the percent text overlapping the time text: it moves behind it.
    mController->GetSummaryBar()->UI_SetLocalRectF({timeFrame.x + timeFrame.width, 6, 0, 12});
    // Puts the percent text exactly on the time text's left edge, so the two overlap and
    // UpdateSize has to part them.
    mController->GetPercentText()->UI_SetLocalRectF({timeFrame.x, percent.y, percent.width, percent.height});
    // The size is the parent's own, so nothing changes for the tree, and what moves the percent
    // text is the frames set by hand above.
    mController->UpdateSize({0, 0, 400, 250});
    EXPECT_EQ(mController->GetPercentText()->UI_GetLocalRectF(true).x, timeFrame.x + timeFrame.width + 4);
}

TEST_F(ProgressCategoryViewTest, PercentTextStandsTheCellsTextInsetBeyondAShortenedBar)
{
    Attach();
    const auto bar = mController->GetSummaryBar();
    const RectF attached = bar->UI_GetLocalRectF(true);
    // Takes 20 off the bar's right end behind the controller's back. The percent text must then be
    // placed from the bar's present frame, not from the one it had when attached.
    bar->UI_SetLocalRectF({attached.x, attached.y, attached.width - 20, attached.height});
    mController->UpdateSize({0, 0, 400, 250});
    const RectF shortened = bar->UI_GetLocalRectF(true);
    EXPECT_EQ(mController->GetPercentText()->UI_GetLocalRectF(true).x,
              shortened.x + shortened.width + UI_MultiColumnTree::GetCellTextLeftInset());
}

TEST_F(ProgressCategoryViewTest, OfTwoChangesHeldInOneFrameTheLatterShows)
{
    // The clock stands still, so that the frame of the first showing lasts until its timer ends it: what comes after
    // that showing is held.
    const ProgressItemPtr item = mCategory->CreateProgressItem(StdString("Job"));
    // This function leaves the requested state as it is, so it never changes what the item is
    // asked to be.
    item->SetProgressItemPauseResumeNotificationFxn([](const ProgressItemPtr&, ProgressItem::ProgressState&) {});
    Attach();
    mWindow->UI_UpdateNow();
    // This report is the first showing and opens the frame. The state and the messages below come
    // after it at the same clock reading.
    item->SetProgress(50, 100);
    Deliver();
    const ProgressItemViewController& row = *mController->GetControllerOfItem(item);
    // The row must be showing its bar first. Otherwise the status text seen at the end could be
    // left over from the waiting look.
    ASSERT_TRUE(row.GetProgressBar()->UI_IsShown());

    item->SetProgressState(ProgressItem::kProgressStateSuspended);
    item->SetStatusMessage(L"Copying");
    // Replaces the message before it was ever drawn. If the view kept the first held change and
    // dropped later ones, the row would read "Copying" until another report came.
    item->SetStatusMessage(L"Waiting for the disk");
    Deliver();
    EXPECT_TRUE(row.GetStatusText()->UI_IsShown());
    EXPECT_EQ(row.GetStatusText()->GetValue(), L"Waiting for the disk");
}

TEST_F(ProgressCategoryViewTest, PercentTextStaysBesideTheBarWhenTheStatusViewIsResized)
{
    // The category's row widens when its tree's scroll bar goes away, and narrows when it comes back; only the views
    // that follow their parent's edges are moved then.
    Attach();
    // With this on, a resize of the status view moves the children that follow its edges.
    // UpdateSize is not called in this test, so the bar and the percent text have to keep together
    // by that alone.
    mStatus->UI_SetLayoutsChildren(true);
    // The distance from the bar's right end to the percent text's left edge, read afresh at each
    // call.
    const auto gap = [&] {
        const RectF bar = mController->GetSummaryBar()->UI_GetLocalRectF(true);
        return mController->GetPercentText()->UI_GetLocalRectF(true).x - (bar.x + bar.width);
    };
    const float attached = gap();
    const float width = mController->GetPercentText()->UI_GetLocalRectF(true).width;
    const RectF status = mStatus->UI_GetLocalRectF(true);
    for (const float change : {14.0f, -30.0f}) {
        // Both changes start from the saved frame and do not add up: from 400 the view goes to 414
        // and then to 370.
        mStatus->UI_SetLocalRectF({status.x, status.y, status.width + change, status.height});
        EXPECT_EQ(gap(), attached) << "widened by " << change;
        EXPECT_EQ(mController->GetPercentText()->UI_GetLocalRectF(true).width, width) << "widened by " << change;
    }
}

TEST_F(ProgressCategoryViewTest, SummaryShowsTheLeastAdvancedItemAndTheLongestEstimate)
{
    const ProgressItemPtr slow = mCategory->CreateProgressItem(StdString("Slow"));
    const ProgressItemPtr fast = mCategory->CreateProgressItem(StdString("Fast"));
    const ProgressItemPtr idle = mCategory->CreateProgressItem(StdString("Idle")); // never started: not counted
    Attach();
    Deliver();
    // None of the three has reported progress yet, so there is nothing to sum up and the bar stays
    // hidden.
    EXPECT_FALSE(SummaryShown());

    // The reports at 0 fix the moment from which the estimates count the elapsed time.
    slow->SetProgress(0, 100);
    fast->SetProgress(0, 100);
    mClock.Advance(10);
    slow->SetProgress(30, 100); // (100 / 30) × 10 − 10 + 0.5: 23 seconds
    // (100 / 80) × 10 − 10 + 0.5 = 3.
    fast->SetProgress(80, 100); // 3 seconds
    Deliver();
    EXPECT_TRUE(SummaryShown());
    // The bar takes the lower of 30 and 80, while the time takes the longer of 23 and 3 seconds.
    // Both come from the slow item here, though they are chosen separately.
    EXPECT_EQ(mController->GetSummaryBar()->GetAmount(), 30u);
    EXPECT_EQ(PercentText(), L"30%");
    EXPECT_EQ(TimeText(), L"00:23");

    // Half a second after the texts last changed, so they must hold. The second half below
    // completes the second and lets them move from 30 straight to 50, and the 40 never shows in
    // them.
    mClock.Advance(0.5);
    slow->SetProgress(40, 100);
    Deliver();
    EXPECT_EQ(mController->GetSummaryBar()->GetAmount(), 40u) << "the bar follows every change";
    EXPECT_EQ(PercentText(), L"30%") << "the texts change at most once a second";
    mClock.Advance(0.5);
    slow->SetProgress(50, 100);
    Deliver();
    EXPECT_EQ(PercentText(), L"50%");

    slow->SetProgressState(ProgressItem::kProgressStatePaused);
    // A full second, so that a text left unchanged could not be put down to the once-a-second
    // limit.
    mClock.Advance(1);
    fast->SetProgress(90, 100);
    Deliver();
    // The slow item is still at 50. If it counted while paused, the lower value would win and the
    // text would read "50%".
    EXPECT_EQ(PercentText(), L"90%") << "a paused item leaves the summary";
    fast->SetProgressState(ProgressItem::kProgressStateSuspended);
    mClock.Advance(1);
    fast->SetProgress(95, 100);
    Deliver();
    EXPECT_EQ(PercentText(), L"95%") << "a suspended one stays";
    // Now both started items are paused and the third never began, so no item is left to count and
    // the whole summary goes.
    fast->SetProgressState(ProgressItem::kProgressStatePaused);
    fast->SetStatusMessage(L"Held");
    Deliver();
    EXPECT_FALSE(SummaryShown());
    EXPECT_FALSE(mController->GetPercentText()->UI_IsShown());
    (void)idle;
}

TEST_F(ProgressCategoryViewTest, TheClockStandsWhileTheItemsReportNothing)
{
    // A job that stopped half way, one that runs and one that is finished: whatever recomputes the summary later, a
    // sweep of the finished job or a report of the running one, the quiet job's estimate is where it left it.
    struct Case {
        const char* what;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing. What they act on comes in as arguments.
        void (*recompute)(ProgressCategoryViewController& view, const ProgressItemPtr& running,
                          const ProgressItemPtr& finished);
    };
    const Case cases[] = {
        {"the finished job swept", [](ProgressCategoryViewController& view, const ProgressItemPtr&,
                                      const ProgressItemPtr& finished) { view.OnProgressItemRemoved(finished); }},
        {"the running job's report", [](ProgressCategoryViewController&, const ProgressItemPtr& running,
                                        const ProgressItemPtr&) { running->SetProgress(95, 100); }},
    };
    Attach();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgressItemPtr stopped = mCategory->CreateProgressItem(StdString("Stopped"));
        const ProgressItemPtr running = mCategory->CreateProgressItem(StdString("Running"));
        const ProgressItemPtr finished = mCategory->CreateProgressItem(StdString("Finished"));
        // These items are made after Attach, so the view is told of each one by hand.
        for (const ProgressItemPtr& item : {stopped, running, finished})
            mController->OnProgressItemAdded(item);
        stopped->SetProgress(0, 100);
        running->SetProgress(0, 100);
        // 1 of 1 is complete at once. The item takes no part in the summary, but it has a row that
        // can be swept later.
        finished->SetProgress(1, 1);
        mClock.Advance(10);
        stopped->SetProgress(50, 100); // (100 / 50) × 10 − 10: 10 seconds
        // (100 / 90) × 10 − 10 is about 1 second, so the stopped job decides both the lowest
        // percentage and the longest time.
        running->SetProgress(90, 100);
        Deliver();
        // An assertion, because the checks below mean nothing unless the estimate started out at
        // 10 seconds.
        ASSERT_EQ(TimeText(), L"00:10");

        // The clock now stands at 40 seconds for this case, but the stopped job last reported at
        // 10. Its estimate has to keep using the 10.
        mClock.Advance(30); // the stopped job says nothing
        c.recompute(*mController, running, finished);
        Deliver();
        EXPECT_TRUE(SummaryShown()) << "the stopped job is still under way";
        EXPECT_EQ(PercentText(), L"50%");
        EXPECT_EQ(TimeText(), L"00:10") << "not (100 / 50) × 40 − 40";

        // The 40 seconds now count, since the job itself reports: (100 / 60) × 40 − 40 + 0.5 is
        // 27.17, shown as 27.
        stopped->SetProgress(60, 100); // heard again: 40 seconds for 60 %
        Deliver();
        // The texts change at most once a second, so the clock moves on before the next report
        // brings the summary up to date.
        mClock.Advance(1);
        running->SetProgress(96, 100);
        Deliver();
        EXPECT_EQ(TimeText(), L"00:27") << "(100 / 60) × 40 − 40 + 0.5";

        for (const ProgressItemPtr& item : mCategory->GetProgressItems()) {
            // The item leaves the category and the view is told separately, so that the next case
            // starts without rows. In the first case the finished item is reported removed a
            // second time here, which does nothing.
            mCategory->RemoveProgressItem(item);
            mController->OnProgressItemRemoved(item);
        }
        RunPostedCalls();
    }
}

TEST_F(ProgressCategoryViewTest, FinishedItemsHideTheSummaryAndTheirControls)
{
    const ProgressItemPtr item = mCategory->CreateProgressItem(StdString("Job"));
    Attach();
    // The rows get their controls during an update of the window. Without this one the status text
    // would have no parent node yet.
    mWindow->UI_UpdateNow();
    // Keeps a reference to the row's controller, so its controls can still be looked at after the
    // item has finished.
    const ProgressItemViewControllerPtr itemView = mController->GetControllerOfItem(item);
    ASSERT_NE(itemView->GetStatusText()->UI_GetParentNode(), nullptr) << "the row in view got its controls";
    item->SetProgress(1, 3);
    Deliver();
    EXPECT_TRUE(SummaryShown());
    item->SetProgress(3, 3);
    Deliver();
    EXPECT_FALSE(SummaryShown());
    EXPECT_FALSE(itemView->GetStatusText()->UI_IsShown()) << "the cell draws the finished text itself";
    EXPECT_FALSE(itemView->GetProgressBar()->UI_IsShown());

    // Values past the maximum, NaN and the like reach the summary without raising.
    for (const float value : {250.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // 250 of 3 is far beyond complete, −1 lies below the range and NaN gives no ratio. There
        // is no expectation in the loop; the test fails if one of these raises on its way to the
        // summary.
        item->SetProgress(value, 3);
        mClock.Advance(1);
        Deliver();
    }
}

TEST_F(ProgressCategoryViewTest, AViewOpenedAfterTheWorkBeganShowsWhatTheItemsHold)
{
    using State = ProgressItem::ProgressState;
    // One item's history and the row it must lead to. A null `text` means that the status text is
    // hidden because the bar stands in its place.
    struct Case {
        const char* title;
        float value; ///< out of 100; below 0 for no progress at all
        State state;
        const wchar_t* message; ///< set after the progress; none when empty
        bool bar;               ///< the row's bar shows, at `value`
        const wchar_t* text;    ///< what the row reads, in its status text or, complete, in its cell
        bool pause;             ///< the pause or play button shows
    };
    const Case cases[] = {
        {"Queued", -1, ProgressItem::kProgressStateNone, L"", false, L"Waiting...", false},
        {"Running", 50, ProgressItem::kProgressStateNone, L"", true, nullptr, true},
        {"Resumed", 50, ProgressItem::kProgressStateResumed, L"", true, nullptr, true},
        {"Paused", 50, ProgressItem::kProgressStatePaused, L"", false, L"Paused...", true},
        {"Suspended", 50, ProgressItem::kProgressStateSuspended, L"Waiting for the disk", false,
         L"Waiting for the disk", true},
        {"Complete", 100, ProgressItem::kProgressStateNone, L"", false, L"Complete", false},
        {"Written", 100, ProgressItem::kProgressStateNone, L"Written", false, L"Written", false},
    };
    std::vector<ProgressItemPtr> items;
    for (const Case& c : cases) {
        const ProgressItemPtr item = mCategory->CreateProgressItem(StdString(c.title));
        // The function refuses a cancel, and the next one accepts a pause unchanged. They are set
        // so that the rows have both buttons, and the expected `pause` then depends on the item's
        // state and progress.
        item->SetProgressItemCancelationNotificationFxn([](const ProgressItemPtr&) { return false; });
        item->SetProgressItemPauseResumeNotificationFxn([](const ProgressItemPtr&, State&) {});
        if (c.title == std::string_view("Running"))
            item->SetStatusMessage(L"Preparing"); // a message before the progress gives way to the bar
        // An item with −1 is left without any report, which differs from a report of 0: it has no
        // maximum and no start time.
        if (c.value >= 0)
            item->SetProgress(c.value, 100);
        // The state comes after the progress and the message last, so the row has to combine all
        // three and not go by the latest one.
        item->SetProgressState(c.state);
        if (*c.message)
            item->SetStatusMessage(c.message);
        items.push_back(item);
    }
    mClock.Advance(10);
    // Empties the queue before Attach. Were the notices still waiting, they would reach the new
    // view and hide a failure to read what the items already hold.
    RunPostedCalls(); // the notices of all that went before anyone listened

    Attach();
    mWindow->UI_UpdateNow();
    // The text of a complete row is drawn by its cell and sits in no control, so it can be checked
    // only among the texts recorded while the tree draws.
    RecordingCanvas canvas(400, 250);
    mController->GetTree()->UI_Draw(canvas.GetLimner());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.title);
        const ProgressItemViewController& row = *mController->GetControllerOfItem(items[i]);
        EXPECT_EQ(row.GetProgressBar()->UI_IsShown(), c.bar);
        if (c.value > 0 && c.value < 100) {
            // Checked for the paused and suspended rows too, whose bars are hidden: the hidden bar
            // must already hold 50 for the moment it is shown again.
            EXPECT_EQ(row.GetProgressBar()->GetAmount(), static_cast<std::uint32_t>(c.value)) << "what a resume shows";
        }
        EXPECT_EQ(row.GetPauseButton()->UI_IsShown(), c.pause);
        if (c.value == 100) {
            EXPECT_FALSE(row.GetStatusText()->UI_IsShown()) << "a finished row's cell draws its text";
            EXPECT_THAT(canvas.GetTexts(), ::testing::Contains(UTF16String(c.text)));
        } else {
            EXPECT_EQ(row.GetStatusText()->UI_IsShown(), c.text != nullptr);
            if (c.text) {
                EXPECT_EQ(row.GetStatusText()->GetValue(), c.text);
            }
        }
    }

    // The least advanced counted item is at 50: the paused one and the one never started are left out.
    EXPECT_TRUE(SummaryShown());
    // Running, Resumed and Suspended count, all at 50. The two complete items are left out like
    // finished items elsewhere.
    EXPECT_EQ(mController->GetSummaryBar()->GetAmount(), 50u);
    EXPECT_TRUE(mController->GetPercentText()->UI_IsShown());
    EXPECT_EQ(PercentText(), L"50%");
    EXPECT_EQ(TimeText(), L"00:10") << "(100 / 50) × 10 − 10";

    // A row scrolled back into view gets new summary controls, which show the summary at once too.
    mClock.Advance(0.25);
    // Only a quarter of a second has passed, so the once-a-second limit must not hold back the
    // first texts of new controls.
    mController->AttachProgressStatusControls(mStatus);
    EXPECT_TRUE(mController->GetTimeText()->UI_IsShown());
    EXPECT_EQ(PercentText(), L"50%");
}

TEST_F(ProgressCategoryViewTest, AdditionsAndRemovalsComeAndGoAsRows)
{
    Attach();
    const ProgressItemPtr item = mCategory->CreateProgressItem(StdString("Job"));
    mController->OnProgressItemAdded(item);
    // Reporting the same item twice must not give it a second row, and reporting it removed twice
    // below must not raise.
    mController->OnProgressItemAdded(item);
    EXPECT_EQ(mController->GetTree()->CountRows(/*withChildren=*/false), 1u);
    mWindow->UI_UpdateNow();
    mController->OnProgressItemRemoved(item);
    mController->OnProgressItemRemoved(item);
    EXPECT_EQ(mController->GetItemCount(), 0u);
    EXPECT_EQ(mController->GetTree()->CountRows(false), 0u);
    mWindow->UI_UpdateNow();
    RunPostedCalls();
}

TEST_F(ProgressCategoryViewTest, AnItemKeepsNoListenersOfViewsThatAreGoneOrOfRowsThatWentAway)
{
    // If each view or each row that went away left a listener behind, the item would end up with
    // 100 or more. The limit of 20 lies far below that without fixing an exact count.
    constexpr int kViews = 100;
    const ProgressItemPtr item = mCategory->CreateProgressItem(StdString("Job"));
    for (int view = 0; view < kViews; ++view) {
        const auto passing = boost::make_shared<ProgressCategoryViewController>(mManager.GetOSDrawSupplier());
        passing->AttachProgressStatusControls(mStatus);
        passing->AttachProgressItemTree(mParent, mCategory);
        mWindow->UI_UpdateNow();
        // The tree is taken out of the parent by hand, and the loop's reference to the view ends
        // with the iteration.
        mParent->ChildRemove(passing->GetTree());
    }
    Attach();
    for (int row = 0; row < kViews; ++row) { // one view whose row comes and goes
        // Removing comes first because Attach has already made the row.
        mController->OnProgressItemRemoved(item);
        mController->OnProgressItemAdded(item);
    }
    EXPECT_LT(item->GetChangeListenerCount(), 20u);

    // What is left still works: the living view follows the item.
    item->SetProgress(0, 40);
    mClock.Advance(1);
    // 10 of 40 is 25 percent, which also shows that the bar's amount is a percentage and not the
    // raw value.
    item->SetProgress(10, 40);
    Deliver();
    EXPECT_TRUE(SummaryShown());
    EXPECT_EQ(mController->GetSummaryBar()->GetAmount(), 25u);
}

/// The container's view over the process's container, in a parent 400 × 300.
class ProgressContainerViewTest : public WindowTest {
protected:
    // Not called by the fixture itself, so that a test can make categories and items before or
    // after the view exists. An empty `infoText` leaves the tree showing when there are no
    // categories.
    ProgressCategoryContainerViewControllerPtr Make(const UTF16String& infoText = {})
    {
        auto controller =
            boost::make_shared<ProgressCategoryContainerViewController>(mManager.GetOSDrawSupplier(), infoText);
        controller->AttachProgressCategoryContainerTree(mParent);
        controller->UpdateSize(mParent->UI_GetLocalRectF());
        return controller;
    }

    // Updates twice because an item tree is a custom child of a category's row: the first update
    // brings the outer rows into view, and the second reaches the rows inside them.
    void Show()
    {
        RunPostedCalls();
        mWindow->UI_UpdateNow();
        mWindow->UI_UpdateNow();
    }

    // Gives −1 when the category has no row or the row has no child yet, a value no real height
    // can be mistaken for.
    float ItemTreeHeight(const ProgressCategoryPtr& category) const
    {
        const auto row = mController->GetRowOfCategory(category);
        return row && row->GetCustomChild() ? row->GetCustomChild()->UI_GetLocalRectF().height : -1;
    }

    ScEmptyContainer mEmpty;
    // One instance serves the whole process, so the categories a test makes are not owned by this
    // fixture.
    ProgressCategoryContainer& mContainer = ProgressCategoryContainer::GetInstance();
    ui::UI_SubViewPtr mParent = mWindow->Add<ui::UI_SubView>(RectF(0, 0, 400, 300));
    // Null until a test assigns the result of Make.
    ProgressCategoryContainerViewControllerPtr mController;
};

TEST_F(ProgressContainerViewTest, ItemTreesShareTheHeightButKeep138)
{
    const ProgressCategoryPtr first = mContainer.GetOrCreateProgressCategory(StdString("Copies"));
    mController = Make();
    Show();
    // A single category gives its item tree the full height less 26 for its own row: 274.
    EXPECT_EQ(ItemTreeHeight(first), 300 - 26);
    const ProgressCategoryPtr second = mContainer.GetOrCreateProgressCategory(StdString("Uploads"));
    mContainer.GetOrCreateProgressCategory(StdString("Renders"));
    Show();
    EXPECT_EQ(mController->GetCategoryCount(), 3u);
    EXPECT_EQ(mController->GetTree()->GetRow(1), mController->GetRowOfCategory(second)) << "new rows go last";
    // Three categories take 3 × 26 = 78, and an equal share of the remaining 222 would be 74. The
    // minimum wins, and the trees together then exceed the parent's height.
    EXPECT_EQ(ItemTreeHeight(first), 138) << "(300 − 78) / 3 is 74";

    mController->UpdateSize({0, 0, 150, 300});
    // The first column keeps 176 even in a parent of 150, and the second is held at 0 instead of
    // going negative.
    EXPECT_EQ(mController->GetTree()->GetColumnWidth(0), 176);
    EXPECT_EQ(mController->GetTree()->GetColumnWidth(1), 0);
}

TEST_F(ProgressContainerViewTest, OpenedWhileAJobRunsItShowsTheJobWhereItIs)
{
    const ProgressCategoryPtr category = mContainer.GetOrCreateProgressCategory(StdString("Copies"));
    const ProgressItemPtr item = category->CreateProgressItem(StdString("Job"));
    item->SetStatusMessage(L"Preparing");
    // 40 of 80 is 50 percent. The progress comes after the message, so the bar must show and
    // "Preparing" must not.
    item->SetProgress(40, 80);
    RunPostedCalls(); // heard by no view

    mController = Make();
    mWindow->UI_UpdateNow();
    mWindow->UI_UpdateNow();
    const ProgressCategoryViewControllerPtr categoryView = mController->GetControllerOfCategory(category);
    ASSERT_NE(categoryView, nullptr);
    const ProgressItemViewControllerPtr row = categoryView->GetControllerOfItem(item);
    ASSERT_NE(row->GetProgressBar()->UI_GetParentNode(), nullptr) << "the row in view got its controls";
    EXPECT_TRUE(row->GetProgressBar()->UI_IsShown());
    EXPECT_EQ(row->GetProgressBar()->GetAmount(), 50u);
    EXPECT_FALSE(row->GetStatusText()->UI_IsShown());
    EXPECT_TRUE(categoryView->GetSummaryBar()->UI_IsShown());
    EXPECT_EQ(categoryView->GetPercentText()->GetValue(), L"50%");
}

TEST_F(ProgressContainerViewTest, CategoriesComeAndGoAsRows)
{
    mController = Make();
    EXPECT_TRUE(mController->GetInfoView()->GetShowText());
    // Made after the view, so its row and the item's row come from the notices that Show delivers.
    const ProgressCategoryPtr category = mContainer.GetOrCreateProgressCategory(StdString("Copies"));
    const ProgressItemPtr item = category->CreateProgressItem(StdString("Job"));
    Show();
    ASSERT_EQ(mController->GetCategoryCount(), 1u);
    EXPECT_FALSE(mController->GetInfoView()->GetShowText());
    EXPECT_EQ(mController->GetControllerOfCategory(category)->GetItemCount(), 1u);
    mContainer.RemoveProgressCategory(category); // while its rows are on screen
    Show();
    EXPECT_EQ(mController->GetCategoryCount(), 0u);
    EXPECT_TRUE(mController->GetInfoView()->GetShowText());
    EXPECT_TRUE(mController->GetTree()->UI_IsShown()) << "without an info text the empty tree shows";
    // The test still holds the item, so it can report after its category has gone; the report must
    // find no row and do nothing.
    item->SetProgress(1, 2); // an item of a category without a row
    Show();
}

TEST_F(ProgressContainerViewTest, AnInfoTextStandsInForTheTree)
{
    mContainer.GetOrCreateProgressCategory(StdString("Earlier"));
    // Uses up the notice of the earlier category before the view exists, so no late notice can
    // bring it in.
    RunPostedCalls();
    mController = Make(L"No jobs");
    Show();
    EXPECT_FALSE(mController->GetTree()->UI_IsShown());
    EXPECT_EQ(mController->GetCategoryCount(), 0u) << "categories made before do not count";
    EXPECT_TRUE(mController->GetInfoView()->GetShowText());
    mContainer.GetOrCreateProgressCategory(StdString("Later"));
    Show();
    EXPECT_EQ(mController->GetCategoryCount(), 1u);
    EXPECT_FALSE(mController->GetInfoView()->GetShowText());
}

TEST_F(ProgressContainerViewTest, CancelAsksTheHostOnceAlsoAfterScrolling)
{
    constexpr int kItems = 20;
    const ProgressCategoryPtr category = mContainer.GetOrCreateProgressCategory(StdString("Copies"));
    std::vector<ProgressItemPtr> items;
    // The lambdas capture this counter and the answer below by reference, so the host's answer can
    // change between clicks without setting the functions again.
    int asked = 0;
    bool agree = false;
    for (int i = 0; i < kItems; ++i) {
        items.push_back(category->CreateProgressItem("Copy " + std::to_string(i)));
        items.back()->SetProgressItemCancelationNotificationFxn([&](const ProgressItemPtr&) {
            ++asked;
            return agree;
        });
    }
    mController = Make();
    Show();
    const ProgressCategoryViewControllerPtr categoryView = mController->GetControllerOfCategory(category);
    ASSERT_NE(categoryView, nullptr);
    UI_MultiColumnTree& itemTree = *categoryView->GetTree();
    const ProgressItemViewControllerPtr first = categoryView->GetControllerOfItem(items.front());
    ASSERT_TRUE(first->GetCancelButton()->UI_IsShown());
    // Takes the first row out of view, and ScrollToTop brings it back so that its controls are
    // attached again. A handler connected a second time would make one click ask twice.
    itemTree.ScrollToBottom();
    Show();
    EXPECT_FALSE(itemTree.IsRowVisible(categoryView->GetRowOfItem(items.front())));
    itemTree.ScrollToTop();
    Show();
    mInput.Click(*first->GetCancelButton());
    Show();
    EXPECT_EQ(asked, 1);
    EXPECT_NE(categoryView->GetRowOfItem(items.front()), nullptr) << "the host said no";

    agree = true;
    mInput.Click(*first->GetCancelButton());
    Show();
    // One more request for one more click. With the host agreeing, both the row and the category's
    // item go.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(categoryView->GetRowOfItem(items.front()), nullptr);
    EXPECT_FALSE(category->HasProgressItem(items.front()));
}

TEST_F(ProgressContainerViewTest, NotificationsAfterTheViewsAreGoneDoNothing)
{
    const ProgressCategoryPtr category = mContainer.GetOrCreateProgressCategory(StdString("Copies"));
    const ProgressItemPtr item = category->CreateProgressItem(StdString("Job"));
    mController = Make();
    Show();
    item->SetProgress(1, 4);
    // Queues an addition on top of the progress report, so both kinds of notice are waiting when
    // the view goes.
    const ProgressItemPtr later = category->CreateProgressItem(StdString("Later"));
    mController.reset(); // with notifications still queued
    mWindow->UI_UpdateNow();
    mWindow->ChildRemove(mParent);
    mParent.reset();
    // From here on nothing is on screen to follow the changes. Progress, a removed category and a
    // new one each send their notices, and the test passes if running them raises nothing.
    item->SetProgress(2, 4);
    mContainer.RemoveProgressCategory(category);
    mContainer.GetOrCreateProgressCategory(StdString("Uploads"));
    Show();
}

} // namespace
} // namespace qelui::utility
