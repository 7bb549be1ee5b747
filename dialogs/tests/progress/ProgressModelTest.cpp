/*
 * Tests the progress model: items with a value, a maximum, a state and a message, the categories
 * that hold them, and the single container of categories. Changes take effect in the model at
 * once, while the listeners are told later by calls posted to the main thread. A test therefore
 * makes its changes, runs the posted calls, and compares what HeardChanges or HeardContainer
 * recorded. The container is shared by the whole process, so the fixture empties it around a test.
 * Where earlier notices should stay out of a record, the queue is drained before the recorder is
 * created.
 */
#include "progress/ProgressTestSupport.h"

#include <qelui/testing/ManualClock.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <thread>
#include <vector>

namespace qelui::utility {
namespace {

using namespace qelui::utility::testing;
using ::testing::ElementsAre;
using State = ProgressItem::ProgressState;

/// Records what an item's change listener hears.
struct HeardChanges {
    // Default member initialisers run before this body, so the listener is already built when it
    // is registered.
    explicit HeardChanges(ProgressItem& item) { item.SetProgressItemChangedNotificationFxn(listener); }
    // The item may outlive this recorder. Emptying the shared function drops the lambda that
    // captured this, so a notice that runs later cannot write to a destroyed vector.
    ~HeardChanges() { listener->clear(); }

    std::vector<UTF16String> messages;
    ProgressItem::ChangedFunctionPtr listener = boost::make_shared<ProgressItem::ChangedFunction>(
        [this](const ProgressItemPtr&, const UTF16String& message) { messages.push_back(message); });
};

/// Records the container's notifications, as "+title", "-title", "+title/item" and "-title/item".
struct HeardContainer {
    HeardContainer()
    {
        ProgressCategoryContainer& container = ProgressCategoryContainer::GetInstance();
        // The first function hears of added categories and the second of removed ones; the item
        // pair below follows the same order. Swapping them would flip the signs in the record.
        container.SetContainerChangedNotificationFxn(
            held.Hold<void(const ProgressCategoryPtr&)>(
                [this](const ProgressCategoryPtr& category) { events.push_back(L"+" + category->GetTitle()); }),
            held.Hold<void(const ProgressCategoryPtr&)>(
                [this](const ProgressCategoryPtr& category) { events.push_back(L"-" + category->GetTitle()); }));
        container.SetCategoryChangedNotificationFxn(
            held.Hold<void(const ProgressCategoryPtr&, const ProgressItemPtr&)>(
                [this](const ProgressCategoryPtr& category, const ProgressItemPtr& item) {
                    events.push_back(L"+" + category->GetTitle() + L"/" + item->GetTitle());
                }),
            held.Hold<void(const ProgressCategoryPtr&, const ProgressItemPtr&)>(
                [this](const ProgressCategoryPtr& category, const ProgressItemPtr& item) {
                    events.push_back(L"-" + category->GetTitle() + L"/" + item->GetTitle());
                }));
    }

    std::vector<UTF16String> events;
    // Declared after events, so it is destroyed first: what it owns goes before the vector that
    // the lambdas write to.
    HeldFunctions held;
};

class ProgressModelTest : public qelui::testing::UITest {
protected:
    // The constructor also delivers the notices of emptying, so a recorder made in the test body
    // does not hear them. The destructor runs after the body, when the recorders local to it are
    // gone.
    ScEmptyContainer mEmpty;
    ProgressCategoryContainer& mContainer = ProgressCategoryContainer::GetInstance();
};

TEST_F(ProgressModelTest, ValuesAreStoredAsGivenAndCompleteOnlyAtAPositiveMaximum)
{
    struct Step {
        float value, maxValue;
        float expectedMax;
        bool complete;
    };
    // The steps run in order on one item, so a row that keeps the maximum depends on the row
    // before it: 12 is measured against the 10 set earlier. Completeness needs value and maximum
    // to be equal and the maximum to be above 0.
    const Step steps[] = {
        {5, ProgressItem::kKeepMaxValue, 0, false}, // a fresh item keeps its maximum of 0
        {0, 0, 0, false},                           // 0 of 0 is not complete
        {10, 10, 10, true},
        {10, ProgressItem::kKeepMaxValue, 10, true},
        {12, ProgressItem::kKeepMaxValue, 10, false}, // above the maximum: stored, not complete
        {-3, 10, 10, false},
    };
    const auto item = MakeRef<ProgressItem>(StdString("Job"));
    for (const Step& step : steps) {
        item->SetProgress(step.value, step.maxValue);
        EXPECT_EQ(item->GetValue(), step.value);
        EXPECT_EQ(item->GetMaxValue(), step.expectedMax);
        EXPECT_EQ(item->IsComplete(), step.complete) << step.value << " of " << step.maxValue;
    }
    // Delivers the notices that the six SetProgress calls posted, so that none is left for the
    // next test.
    RunPostedCalls();
}

TEST_F(ProgressModelTest, TheFirstSetProgressStampsTheStartTime)
{
    qelui::testing::ManualClock clock;
    const auto item = MakeRef<ProgressItem>(UTF16String(L"Job"));
    EXPECT_FALSE(item->GetStartTime().IsValid());
    // A status message alone does not start the clock; only progress does.
    item->SetStatusMessage(L"Preparing");
    EXPECT_FALSE(item->GetStartTime().IsValid());
    item->SetProgress(1, 10);
    // Kept as a copy, to compare with what the item reports after the clock has moved on.
    const OS_Time start = item->GetStartTime();
    ASSERT_TRUE(start.IsValid());
    clock.Advance(5);
    item->SetProgress(2, 10);
    // A second stamp would differ from the first by the advance of 5, so a difference of 0 shows
    // that the first one was kept.
    EXPECT_DOUBLE_EQ(item->GetStartTime() - start, 0);
    RunPostedCalls();
}

TEST_F(ProgressModelTest, EachChangePostsOneNotificationWithItsOwnMessageAndTheStateNone)
{
    const auto item = MakeRef<ProgressItem>(StdString("Job"));
    HeardChanges heard(*item);
    // HeardChanges has registered this listener once already, so from here on each notice appears
    // twice in the record.
    item->SetProgressItemChangedNotificationFxn(heard.listener); // a listener added twice hears twice
    item->SetProgress(1, 4);
    item->SetStatusMessage(L"Copying");
    item->SetProgressState(ProgressItem::kProgressStatePaused);
    EXPECT_TRUE(heard.messages.empty()) << "listeners run later, on the main thread";
    RunPostedCalls();
    // Three calls give two notices of two entries each, as the state change posts none. A progress
    // notice carries an empty message.
    EXPECT_THAT(heard.messages, ElementsAre(L"", L"", L"Copying", L"Copying"));

    // Changes that wait together are each told, in their order, with their own messages.
    heard.messages.clear();
    item->SetStatusMessage(L"Checking");
    item->SetProgress(4, 4);
    item->SetStatusMessage(L"Done");
    RunPostedCalls();
    // Three changes, heard twice each, give six entries. The progress notice in the middle stays
    // empty although the item had a status message by then, so a notice carries the message of its
    // own change and not the stored one.
    EXPECT_THAT(heard.messages, ElementsAre(L"Checking", L"Checking", L"", L"", L"Done", L"Done"));
    item->SetProgressState(ProgressItem::kProgressStateResumed);
    RunPostedCalls();
    // Still the six entries from before: resuming added nothing.
    EXPECT_EQ(heard.messages.size(), 6u);
}

TEST_F(ProgressModelTest, AListenerAddedAfterAChangeHearsItWhenItRuns)
{
    const auto item = MakeRef<ProgressItem>(StdString("Job"));
    item->SetProgress(1, 4);
    // Registered after the change was posted but before it runs. The listeners are thus looked up
    // when the call runs, not when it is posted.
    HeardChanges heard(*item);
    RunPostedCalls();
    EXPECT_THAT(heard.messages, ElementsAre(L""));
}

TEST_F(ProgressModelTest, ChangesFromAWorkerReachTheListenersOnTheMainThread)
{
    const auto item = MakeRef<ProgressItem>(StdString("Job"));
    std::vector<bool> onMainThread;
    const auto listener =
        boost::make_shared<ProgressItem::ChangedFunction>([&](const ProgressItemPtr&, const UTF16String&) {
            onMainThread.push_back(qelcore::threads::CurrentThreadIsMainThread());
        });
    item->SetProgressItemChangedNotificationFxn(listener);
    // The join blocks the main thread without pumping, so SetProgress must post and return; if it
    // waited for the main thread, the test would hang here.
    std::thread([&] {
        for (int step = 1; step <= 3; ++step)
            item->SetProgress(static_cast<float>(step), 3);
    }).join();
    RunPostedCalls();
    EXPECT_THAT(onMainThread, ElementsAre(true, true, true)) << "one notice a call, each on the main thread";
    // The listener refers to the local vector, so it is emptied before that vector goes.
    listener->clear();
}

TEST_F(ProgressModelTest, CancelAsksTheCallbackOnlyOnTheMainThread)
{
    const auto item = MakeRef<ProgressItem>(StdString("Job"));
    EXPECT_TRUE(item->DoCancelProgress()) << "without a callback the item may go";
    int asked = 0;
    // Returning false refuses the cancellation, which DoCancelProgress hands back to its caller on
    // the main thread.
    item->SetProgressItemCancelationNotificationFxn([&](const ProgressItemPtr&) {
        ++asked;
        return false;
    });
    EXPECT_TRUE(item->SupportsCancelation());
    EXPECT_FALSE(item->DoCancelProgress());
    bool onWorker = false;
    std::thread([&] { onWorker = item->DoCancelProgress(); }).join();
    // Off the main thread the answer is true without asking, even though this callback would
    // refuse. The count below stays at the one call made on the main thread.
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(asked, 1);
}

TEST_F(ProgressModelTest, PauseOrResumeTellsTheCallbackOnlyOfARealChange)
{
    const auto item = MakeRef<ProgressItem>(StdString("Job"));
    State requested = ProgressItem::kProgressStatePaused;
    item->DoPauseOrResumeProgress(requested);
    EXPECT_EQ(item->GetProgressState(), ProgressItem::kProgressStateNone) << "nothing changes without a callback";

    std::vector<State> told;
    // The state comes by reference and the item stores what the callback leaves in it: a request
    // for Paused ends as Resumed. As the callback can rewrite it, requested is set afresh before
    // each call.
    item->SetProgressItemPauseResumeNotificationFxn([&](const ProgressItemPtr&, State& state) {
        told.push_back(state);
        if (state == ProgressItem::kProgressStatePaused)
            state = ProgressItem::kProgressStateResumed; // this host refuses pauses
    });
    State none = ProgressItem::kProgressStateNone;
    item->DoPauseOrResumeProgress(none);
    EXPECT_TRUE(told.empty());
    requested = ProgressItem::kProgressStatePaused;
    item->DoPauseOrResumeProgress(requested);
    EXPECT_EQ(item->GetProgressState(), ProgressItem::kProgressStateResumed);
    requested = ProgressItem::kProgressStateResumed; // the stored state already
    item->DoPauseOrResumeProgress(requested);
    // Differs from the stored Resumed, so only the calling thread keeps the callback from being
    // told.
    requested = ProgressItem::kProgressStateSuspended;
    std::thread([&] { item->DoPauseOrResumeProgress(requested); }).join();
    // Of the four requests made since the callback was set, only Paused got through: None, the
    // state already stored and the request from the worker are all dropped silently.
    EXPECT_THAT(told, ElementsAre(ProgressItem::kProgressStatePaused));
}

TEST_F(ProgressModelTest, CategoriesAreFoundByExactTitle)
{
    HeardContainer heard;
    const ProgressCategoryPtr first = mContainer.GetOrCreateProgressCategory(UTF16String(L"Exports"));
    // Both string types lead to the same category, and finding an existing one posts no notice.
    // The title differing only in case, below, makes a second category.
    EXPECT_EQ(mContainer.GetOrCreateProgressCategory(StdString("Exports")), first);
    const ProgressCategoryPtr other = mContainer.GetOrCreateProgressCategory(UTF16String(L"exports"));
    EXPECT_NE(other, first);
    mContainer.RemoveProgressCategory(other);
    // Neither a second removal nor the removal of a category that was never in the container posts
    // a notice, so the record holds a single removal.
    mContainer.RemoveProgressCategory(other);
    mContainer.RemoveProgressCategory(MakeRef<ProgressCategory>(StdString("Stranger")));
    RunPostedCalls();
    EXPECT_THAT(heard.events, ElementsAre(L"+Exports", L"+exports", L"-exports"));
    EXPECT_THAT(mContainer.GetProgressCategories(), ElementsAre(first));
}

TEST_F(ProgressModelTest, SweepingRemovesOnlyCompleteItems)
{
    const ProgressCategoryPtr category = mContainer.GetOrCreateProgressCategory(StdString("Jobs"));
    // Delivers the notice of the new category before the recorder exists, so that only item events
    // are recorded.
    RunPostedCalls();
    HeardContainer heard;
    const ProgressItemPtr done = category->CreateProgressItem(StdString("Done"));
    const ProgressItemPtr half = category->CreateProgressItem(UTF16String(L"Half"));
    const ProgressItemPtr fresh = category->CreateProgressItem(StdString("Fresh"));
    done->SetProgress(10, 10);
    half->SetProgress(5, 10);
    // 0 of 0 does not count as complete, so the sweep must leave this item alone.
    fresh->SetProgress(0, 0);
    EXPECT_TRUE(mContainer.HasDoneJobs());
    mContainer.RemoveDoneJobs();
    // Checked before the posted calls run: the sweep changes the model at once and only its notice
    // waits.
    EXPECT_FALSE(category->HasDoneJobs());
    EXPECT_THAT(category->GetProgressItems(), ElementsAre(half, fresh));
    RunPostedCalls();
    EXPECT_THAT(heard.events, ElementsAre(L"+Jobs/Done", L"+Jobs/Half", L"+Jobs/Fresh", L"-Jobs/Done"));
}

TEST_F(ProgressModelTest, RemovingAnItemTakesItFromTheFirstCategoryThatHoldsIt)
{
    const ProgressCategoryPtr first = mContainer.GetOrCreateProgressCategory(StdString("First"));
    const ProgressCategoryPtr second = mContainer.GetOrCreateProgressCategory(StdString("Second"));
    RunPostedCalls();
    HeardContainer heard;
    const ProgressItemPtr item = first->CreateProgressItem(StdString("Job"));
    RunPostedCalls();
    // An item in two categories can only be made by hand; the container takes it from the first.
    ASSERT_TRUE(first->HasProgressItem(item));
    mContainer.RemoveProgressItem(item);
    mContainer.RemoveProgressItem(item); // twice: nothing more
    // The item was never in this category, so this neither changes anything nor posts a notice.
    second->RemoveProgressItem(item);
    EXPECT_FALSE(first->HasProgressItem(item));
    RunPostedCalls();
    EXPECT_THAT(heard.events, ElementsAre(L"+First/Job", L"-First/Job"));
}

TEST_F(ProgressModelTest, NotificationsCalledOffTheMainThreadCallNoListener)
{
    HeardContainer heard;
    // Neither object is put into the container: the notify functions pass on what they are given
    // without looking it up.
    const auto category = MakeRef<ProgressCategory>(StdString("Jobs"));
    const auto item = MakeRef<ProgressItem>(StdString("Job"));
    std::thread([&] {
        ProgressCategoryContainer::NotifyProgressItemAdded(category, item);
        ProgressCategoryContainer::NotifyProgressItemRemoved(category, item);
    }).join();
    // On the main thread the listeners run within the call itself, which is why no posted calls
    // are run before the check.
    ProgressCategoryContainer::NotifyProgressItemAdded(category, item);
    EXPECT_THAT(heard.events, ElementsAre(L"+Jobs/Job"));
}

// A host that removes its finished item from the container in its change listener, while a worker sweeps the
// container, takes the locks container, category, item on both threads: neither waits for the other for ever.
TEST_F(ProgressModelTest, AListenerThatRemovesItsItemDoesNotDeadlockWithASweep)
{
    constexpr int kItems = 200;
    const ProgressCategoryPtr category = mContainer.GetOrCreateProgressCategory(StdString("Jobs"));
    std::atomic<bool> stop = false;
    std::atomic<int> removedByListener = 0;
    const auto listener =
        boost::make_shared<ProgressItem::ChangedFunction>([&](const ProgressItemPtr& item, const UTF16String&) {
            if (item->IsComplete()) {
                // The sweeper may have taken the item already; removing it again does nothing. The
                // count goes up either way, so it counts notices of completion and not removals
                // won.
                ProgressCategoryContainer::GetInstance().RemoveProgressItem(item);
                ++removedByListener;
            }
        });
    std::thread sweeper([&] {
        while (!stop)
            ProgressCategoryContainer::GetInstance().RemoveDoneJobs();
    });
    std::thread feeder([&] {
        for (int i = 0; i < kItems; ++i) {
            const ProgressItemPtr item = category->CreateProgressItem(StdString("Job"));
            item->SetProgressItemChangedNotificationFxn(listener);
            item->SetProgress(1, 1);
        }
    });
    // After this join all 200 notices are posted. They run while the sweeper is still sweeping,
    // which is what sets the two threads against each other; stopping the sweeper first would
    // leave nothing to contend with.
    feeder.join();
    RunPostedCalls();
    stop = true;
    sweeper.join();
    EXPECT_EQ(removedByListener, kItems);
    EXPECT_TRUE(category->GetProgressItems().empty());
    // The listener refers to the local counter, so it is emptied before the counter goes out of
    // scope.
    listener->clear();
}

} // namespace
} // namespace qelui::utility
