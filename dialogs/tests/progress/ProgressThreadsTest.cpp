#include "progress/ProgressTestSupport.h"

#include <qelui/dialogs/progress/ProgressCategoryContainerViewController.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/ProgressWatchdog.h>
#include <qelui/testing/UITest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace qelui::utility {
namespace {

using namespace qelui::testing;
using namespace qelui::utility::testing;

// Scaled for the checked build's slow heap; the benchmarks run the full counts.
constexpr int kWorkers = 4;
constexpr int kCallsPerWorker = 2'000;
constexpr std::size_t kLiveItemsPerWorker = 6;
constexpr const char* kCategories[] = {"Alpha", "Beta"};
constexpr Rect32 kFrame{100, 100, 520, 480};
constexpr int kChangesPerRebuild = 500;
constexpr int kAddsPerRebuild = 20;
/// How long the calls that the workers left queued may take to run.
constexpr qelui::testing::Milliseconds kDrainDeadline{120'000};

/// What the workers did, and what reached the main thread.
struct Tally {
    std::atomic<int> changes = 0; ///< SetProgress and SetStatusMessage calls
    std::atomic<int> heard = 0;   ///< change notifications that ran
    std::atomic<int> created = 0;
    std::atomic<int> calls = 0; ///< calls of every kind, for the halfway mark
    std::atomic<bool> heardOffMainThread = false;
};

/// Creates, feeds, pauses, removes and sweeps items in the shared categories, and with `dropCategories` now and then
/// removes a whole category, which the next item made in it brings back as a new one.
void Work(unsigned seed, Tally& tally, const ProgressItem::ChangedFunctionPtr& counter, bool dropCategories = false)
{
    std::mt19937 dice(seed);
    ProgressCategoryContainer& container = ProgressCategoryContainer::GetInstance();
    std::vector<ProgressItemPtr> live;
    for (int call = 0; call < kCallsPerWorker; ++call, ++tally.calls) {
        const int roll = static_cast<int>(dice() % 100);
        if (live.size() < kLiveItemsPerWorker && (live.empty() || roll < 5)) {
            const ProgressCategoryPtr category =
                container.GetOrCreateProgressCategory(StdString(kCategories[dice() % 2]));
            const ProgressItemPtr item =
                category->CreateProgressItem("Job " + std::to_string(seed) + "." + std::to_string(call));
            item->SetProgressItemChangedNotificationFxn(counter);
            if (dice() % 2)
                item->SetProgressItemCancelationNotificationFxn([](const ProgressItemPtr&) { return true; });
            ++tally.created;
            live.push_back(item);
            continue;
        }
        const std::size_t index = dice() % live.size();
        const ProgressItemPtr& item = live[index];
        if (roll < 80) {
            const float maxValue = 50;
            item->SetProgress(static_cast<float>(dice() % 51), roll < 10 ? ProgressItem::kKeepMaxValue : maxValue);
            ++tally.changes;
        } else if (roll < 86) {
            item->SetStatusMessage(L"Step " + std::to_wstring(call));
            ++tally.changes;
        } else if (roll < 90) {
            item->SetProgressState(roll % 2 ? ProgressItem::kProgressStatePaused
                                            : ProgressItem::kProgressStateSuspended);
        } else if (roll < 94) {
            container.RemoveProgressItem(item);
            container.RemoveProgressItem(item); // twice: nothing more
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(index));
        } else if (roll < 97) {
            item->SetProgress(50, 50);
            ++tally.changes;
            container.RemoveDoneJobs();
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(index)); // swept, or soon by another
        } else if (dropCategories && roll < 98) {
            for (const ProgressCategoryPtr& category : container.GetProgressCategories()) {
                if (category->GetTitle() == UTF8to16(kCategories[dice() % 2]))
                    container.RemoveProgressCategory(category);
            }
        } else {
            (void)container.HasDoneJobs();
            (void)container.GetProgressCategories();
            std::this_thread::yield();
        }
    }
}

using RowPtr = controls::UI_MultiColumnTreeRowPtr;

/// When the views are destroyed and built anew while the workers post.
enum class Rebuilds {
    kHalfway,                 ///< once, from the pump, halfway through the run
    kInsideChanges,           ///< from inside every so many change and item-added notifications
    kInsideEveryNotification, ///< also from inside item-removed and category notifications, with categories dropped
};

class ProgressThreadsTest : public UITest, public ::testing::WithParamInterface<unsigned> {
protected:
    /// One run: the workers feed the model while the main thread pumps with the views attached, and destroys and
    /// rebuilds them as `when` says. Afterwards every category and item of the model has its row in the trees, and no
    /// tree holds a row more.
    void Run(unsigned seed, Rebuilds when)
    {
        ScEmptyContainer empty;
        Tally tally;
        const bool inside = when != Rebuilds::kHalfway;
        const bool everywhere = when == Rebuilds::kInsideEveryNotification;
        int itemsAdded = 0, itemsRemoved = 0, categoryNotices = 0, rebuilds = 0;
        std::function<void()> rebuild;
        const int addsPerRebuild = everywhere ? 4 : kAddsPerRebuild;
        const auto maybeRebuild = [&](int count, bool allowed) {
            if (count % addsPerRebuild == 0 && allowed && rebuild) {
                rebuild();
                ++rebuilds;
            }
        };
        HeldFunctions listeners;
        using ItemFunction = void(const ProgressCategoryPtr&, const ProgressItemPtr&);
        using CategoryFunction = void(const ProgressCategoryPtr&);
        ProgressCategoryContainer& container = ProgressCategoryContainer::GetInstance();
        container.SetCategoryChangedNotificationFxn(
            listeners.Hold<ItemFunction>(
                [&](const ProgressCategoryPtr&, const ProgressItemPtr&) { maybeRebuild(++itemsAdded, inside); }),
            listeners.Hold<ItemFunction>(
                [&](const ProgressCategoryPtr&, const ProgressItemPtr&) { maybeRebuild(++itemsRemoved, everywhere); }));
        container.SetContainerChangedNotificationFxn(listeners.Hold<CategoryFunction>([&](const ProgressCategoryPtr&) {
            if (everywhere && rebuild) {
                rebuild();
                ++rebuilds;
            }
            ++categoryNotices;
        }),
                                                     listeners.Hold<CategoryFunction>([&](const ProgressCategoryPtr&) {
                                                         if (everywhere && rebuild) {
                                                             rebuild();
                                                             ++rebuilds;
                                                         }
                                                         ++categoryNotices;
                                                     }));

        const auto window = MakeRef<TestWindow>(kFrame);
        ui::UI_SubViewPtr parent;
        ProgressCategoryContainerViewControllerPtr views;
        const auto build = [&] {
            parent = window->Add<ui::UI_SubView>(RectF(0, 0, kFrame.width, kFrame.height));
            views = boost::make_shared<ProgressCategoryContainerViewController>(mManager.GetOSDrawSupplier(),
                                                                                UTF16String());
            views->AttachProgressCategoryContainerTree(parent);
            views->UpdateSize(parent->UI_GetLocalRectF());
        };
        build();
        rebuild = [&] {
            views.reset(); // while the workers still post
            window->ChildRemove(parent);
            build();
        };

        const ProgressItem::ChangedFunctionPtr counter =
            listeners.Hold<void(const ProgressItemPtr&, const UTF16String&)>(
                [&](const ProgressItemPtr&, const UTF16String&) {
                    if (!qelcore::threads::CurrentThreadIsMainThread())
                        tally.heardOffMainThread = true;
                    if (++tally.heard % kChangesPerRebuild == 0 && inside) {
                        rebuild();
                        ++rebuilds;
                    }
                });
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w)
            workers.emplace_back(
                [&, w] { Work(seed * 100 + static_cast<unsigned>(w), tally, counter, /*dropCategories=*/everywhere); });
        std::atomic<int> finished = 0;
        std::thread joiner([&] {
            for (std::thread& worker : workers)
                worker.join();
            finished = 1;
        });
        bool rebuilt = false;
        while (!finished) {
            PumpMessages();
            window->UI_UpdateNow();
            if (!inside && !rebuilt && tally.calls >= kWorkers * kCallsPerWorker / 2) {
                rebuild();
                rebuilt = true;
            }
        }
        joiner.join();
        // What the workers left queued may rebuild the views many times over, which the slower builds take a while to
        // do.
        RunPostedCalls(kDrainDeadline);
        window->UI_UpdateNow();
        RunPostedCalls(kDrainDeadline);
        window->UI_UpdateNow();

        EXPECT_TRUE(inside ? rebuilds > 0 : rebuilt);
        EXPECT_FALSE(tally.heardOffMainThread);
        EXPECT_GT(tally.heard, 0);
        EXPECT_EQ(tally.heard, tally.changes) << "every change is told once";
        EXPECT_EQ(itemsAdded, tally.created);
        if (everywhere) {
            EXPECT_GT(categoryNotices, 2) << "categories came and went";
        }
        const ProgressCategoryList categories = container.GetProgressCategories();
        EXPECT_EQ(views->GetCategoryCount(), categories.size()) << "one row a category, and no row more";
        EXPECT_EQ(views->GetTree()->CountRows(/*withChildren=*/false), categories.size());
        std::size_t remaining = 0;
        for (const ProgressCategoryPtr& category : categories) {
            const std::size_t items = category->GetProgressItems().size();
            remaining += items;
            const ProgressCategoryViewControllerPtr shown = views->GetControllerOfCategory(category);
            ASSERT_NE(shown, nullptr) << "a category with no row";
            const RowPtr row = views->GetRowOfCategory(category);
            EXPECT_GE(views->GetTree()->GetRowIndex(row), 0);
            if (views->GetTree()->IsRowVisible(row)) {
                ASSERT_TRUE(row->HasCustomChild());
                EXPECT_EQ(shown->GetTree()->UI_GetParentNode(), row->GetCustomChild().get())
                    << "the item tree sits under its category's row";
                EXPECT_EQ(shown->GetTree()->GetVisibleRows().empty(), items == 0) << "rows shown for the items";
            }
            EXPECT_EQ(shown->GetItemCount(), items) << "the rows match the model";
            EXPECT_EQ(shown->GetTree()->CountRows(/*withChildren=*/false), items) << "the tree shows each item once";
            for (const ProgressItemPtr& item : category->GetProgressItems())
                EXPECT_GE(shown->GetTree()->GetRowIndex(shown->GetRowOfItem(item)), 0);
        }
        if (!everywhere) { // items of a dropped category leave with it, unannounced
            EXPECT_EQ(itemsRemoved, tally.created - static_cast<int>(remaining));
        }

        views.reset();
        window->ChildRemove(parent);
        parent.reset();
    }
};

TEST_P(ProgressThreadsTest, WorkersFeedTheModelWhileTheViewsComeAndGo)
{
    // The first run fills GDI+'s and the system's caches; the second must leave nothing behind.
    EXPECT_EQ(CountLeakedGdiObjects([&] { Run(GetParam(), Rebuilds::kHalfway); }), 0);
}

TEST_P(ProgressThreadsTest, TheViewsMayBeRebuiltFromInsideAChangeNotification)
{
    Run(GetParam(), Rebuilds::kInsideChanges);
}

TEST_P(ProgressThreadsTest, TheViewsMayBeRebuiltFromInsideAnyNotificationWhileCategoriesComeAndGo)
{
    Run(GetParam(), Rebuilds::kInsideEveryNotification);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProgressThreadsTest, ::testing::Values(1u, 2u, 3u));

class ProgressListenerTest : public UITest, public ::testing::WithParamInterface<unsigned> {};

/// Counts a thread as inside a call for as long as it lives.
class ScInsideCall {
public:
    explicit ScInsideCall(std::atomic<int>& count) : mCount(count) { ++mCount; }
    ~ScInsideCall() { --mCount; }
    ScInsideCall(const ScInsideCall&) = delete;
    ScInsideCall& operator=(const ScInsideCall&) = delete;

private:
    std::atomic<int>& mCount;
};

TEST_P(ProgressListenerTest, ListenersThatReadOrChangeTheirItemFindItAsTheyLeftItWhileWorkersFeedAndSweepIt)
{
    // Workers feed a few items, set their states and sweep their category without pause, while two listeners run on
    // the main thread with each change: one reads its item twice over, the other changes it and reads its change
    // back. Both call into the category, whose sweeps take its lock and then look at the items. Other threads' changes
    // wait for the listeners, so that neither finds the item otherwise than as it last saw it.
    constexpr int kItems = 3;
    constexpr float kMax = 50;
    constexpr unsigned kChangeOneIn = 8;
    constexpr std::chrono::milliseconds kStallDeadline{60'000};
    using State = ProgressItem::ProgressState;
    ScEmptyContainer empty;
    const ProgressCategoryPtr category =
        ProgressCategoryContainer::GetInstance().GetOrCreateProgressCategory(StdString("Listeners"));
    std::vector<ProgressItemPtr> items;
    for (int i = 0; i < kItems; ++i)
        items.push_back(category->CreateProgressItem("Job " + std::to_string(i)));
    RunPostedCalls();

    ProgressWatchdog::Counter steps = 0;
    const ProgressWatchdog watchdog(steps, kStallDeadline, [] {
        std::fprintf(stderr, "A change listener and a worker wait for each other\n");
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    });
    std::mt19937 mainDice(GetParam());
    int heard = 0, changed = 0, readingsThatDiffer = 0, changesLost = 0;
    std::atomic<int> reported = 0;
    bool heardOffMainThread = false;
    std::atomic<int> finished = 0;
    /// The workers' calls that have ended, and the workers inside a call now.
    std::atomic<int> workerCalls = 0, workersInCalls = 0;
    // Between its two readings a listener waits until a worker has ended a call, or every worker still at work is
    // inside one, as those that want its item are held by the item's lock: a change that got past the lock would end
    // its call and be read. A fixed count of turns of the processor would cost, beside other work, a time slice of
    // other processes each, thousands of times over.
    const auto letTheWorkersOn = [&] {
        const int callsBefore = workerCalls;
        while (workerCalls == callsBefore && workersInCalls < kWorkers - finished)
            std::this_thread::yield();
    };
    HeldFunctions listeners;
    using Listener = void(const ProgressItemPtr&, const UTF16String&);
    const auto reader = listeners.Hold<Listener>([&](const ProgressItemPtr& item, const UTF16String&) {
        heardOffMainThread = heardOffMainThread || !qelcore::threads::CurrentThreadIsMainThread();
        float value = 0, maxValue = 0;
        item->GetProgress(value, maxValue);
        const UTF16String message = item->GetStatusMessage();
        const State state = item->GetProgressState();
        const bool complete = item->IsComplete();
        (void)category->HasDoneJobs();
        letTheWorkersOn();
        if (item->GetValue() != value || item->GetMaxValue() != maxValue || item->GetStatusMessage() != message ||
            item->GetProgressState() != state || item->IsComplete() != complete)
            ++readingsThatDiffer;
        ++heard;
        ++steps;
    });
    const auto changer = listeners.Hold<Listener>([&](const ProgressItemPtr& item, const UTF16String&) {
        if (mainDice() % kChangeOneIn != 0)
            return;
        const auto value = static_cast<float>(mainDice() % static_cast<unsigned>(kMax + 1));
        const UTF16String message = L"Changed by a listener " + std::to_wstring(changed);
        item->SetProgress(value, kMax); // told later, as the workers' changes are
        item->SetStatusMessage(message);
        item->SetProgressState(ProgressItem::kProgressStateResumed);
        changed += 2;
        (void)category->GetProgressItems();
        letTheWorkersOn();
        if (item->GetValue() != value || item->GetStatusMessage() != message ||
            item->GetProgressState() != ProgressItem::kProgressStateResumed)
            ++changesLost;
    });
    for (const ProgressItemPtr& item : items) {
        item->SetProgressItemChangedNotificationFxn(reader);
        item->SetProgressItemChangedNotificationFxn(changer);
    }

    std::vector<std::jthread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            std::mt19937 dice(GetParam() * 100 + static_cast<unsigned>(w));
            for (int call = 0; call < kCallsPerWorker; ++call, ++steps, ++workerCalls) {
                const ScInsideCall inCall(workersInCalls);
                const ProgressItemPtr& item = items[dice() % items.size()];
                const unsigned roll = dice() % 100;
                if (roll < 60) {
                    item->SetProgress(static_cast<float>(dice() % static_cast<unsigned>(kMax + 1)), kMax);
                    ++reported;
                } else if (roll < 75) {
                    item->SetStatusMessage(L"Step " + std::to_wstring(call));
                    ++reported;
                } else if (roll < 90) {
                    item->SetProgressState(roll % 2 ? ProgressItem::kProgressStatePaused
                                                    : ProgressItem::kProgressStateSuspended);
                } else if (roll < 95) {
                    category->RemoveDoneJobs();
                } else {
                    (void)ProgressCategoryContainer::GetInstance().HasDoneJobs();
                }
            }
            ++finished;
        });
    }
    EXPECT_TRUE(PumpUntil([&] { return finished == kWorkers; }, kDrainDeadline));
    workers.clear();
    // What a listener changed is told in turn, and may be changed by it again.
    EXPECT_TRUE(PumpUntil([&] { return heard == reported + changed; }, kDrainDeadline));

    EXPECT_FALSE(heardOffMainThread);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(heard, reported + changed) << "every change is told once, the listeners' own too";
    EXPECT_EQ(readingsThatDiffer, 0) << "an item changed under a listener that read it";
    EXPECT_EQ(changesLost, 0) << "a listener's change was overwritten while it ran";
    listeners.Clear();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProgressListenerTest, ::testing::Values(1u, 2u, 3u));

/// What a CountedWindow counts.
struct Turns {
    int ticks = 0, paints = 0;
};

/// A shown window that counts its paints, with a timer that counts its ticks and asks for a paint each time.
class CountedWindow {
public:
    CountedWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &WindowProcedure;
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
        mWindow = CreateWindowW(kClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, {}, {});
        SetTimer(mWindow, kTimer, USER_TIMER_MINIMUM, &Tick);
    }

    ~CountedWindow()
    {
        KillTimer(mWindow, kTimer);
        DestroyWindow(mWindow);
    }

    CountedWindow(const CountedWindow&) = delete;
    CountedWindow& operator=(const CountedWindow&) = delete;

    /// The ticks and paints so far.
    static Turns Now() { return sTurns; }

    /// The ticks and paints while the thread pumps for a while.
    static Turns During(Milliseconds duration)
    {
        const Turns before = sTurns;
        PumpFor(duration);
        return {sTurns.ticks - before.ticks, sTurns.paints - before.paints};
    }

private:
    static constexpr wchar_t kClassName[] = L"ProgressThreadsTest.Counted";
    static constexpr UINT_PTR kTimer = 1;

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_PAINT)
            return DefWindowProcW(window, message, wParam, lParam);
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        ++sTurns.paints;
        return 0;
    }

    static void CALLBACK Tick(HWND window, UINT, UINT_PTR, DWORD)
    {
        ++sTurns.ticks;
        InvalidateRect(window, nullptr, FALSE);
    }

    static inline Turns sTurns;
    HWND mWindow = nullptr;
};

class ProgressFloodTest : public UITest {};

TEST_F(ProgressFloodTest, WorkersThatReportWithoutPauseLeaveTimersAndPaintsTheirTurnsAndEveryReportIsTold)
{
    // Each worker feeds an item of its own as fast as it can, and ends with a state of its own: the even ones part
    // way, the odd ones complete. Every report posts a call of its own, so that calls wait all the while; the workers
    // keep no more of them waiting than kBacklog, so that the calls left at the end run in moments on a busy machine.
    // A wake message that always waited left another window's timer one or two turns in a hundred, and none at all
    // while the main thread had no time to spare.
    constexpr int kFloodWorkers = 8;
    constexpr long long kBacklog = 50'000;
    constexpr int kTurns = 10;
    constexpr Milliseconds kPhase{1'000};
    constexpr float kTotal = 100;
    constexpr int kStepsPerMessage = 64;
    const auto finalValue = [](int worker) { return worker % 2 ? kTotal : 10.0f * static_cast<float>(worker + 1); };
    ScEmptyContainer empty;
    ProgressCategoryContainer& container = ProgressCategoryContainer::GetInstance();
    const ProgressCategoryPtr category = container.GetOrCreateProgressCategory(StdString("Flood"));
    std::vector<ProgressItemPtr> items;
    for (int w = 0; w < kFloodWorkers; ++w)
        items.push_back(category->CreateProgressItem("Job " + std::to_string(w)));
    const auto window = MakeRef<TestWindow>(kFrame);
    const auto parent = window->Add<ui::UI_SubView>(RectF(0, 0, kFrame.width, kFrame.height));
    const auto views =
        boost::make_shared<ProgressCategoryContainerViewController>(mManager.GetOSDrawSupplier(), UTF16String());
    views->AttachProgressCategoryContainerTree(parent);
    views->UpdateSize(parent->UI_GetLocalRectF());
    RunPostedCalls();
    window->UI_UpdateNow();

    std::atomic<long long> notices = 0;
    HeldFunctions listeners;
    const ProgressItem::ChangedFunctionPtr counter = listeners.Hold<void(const ProgressItemPtr&, const UTF16String&)>(
        [&](const ProgressItemPtr&, const UTF16String&) { ++notices; });
    for (const ProgressItemPtr& item : items)
        item->SetProgressItemChangedNotificationFxn(counter);

    const CountedWindow counted;
    const Turns quiet = CountedWindow::During(kPhase);
    std::atomic<bool> stop = false;
    std::atomic<long long> reports = 0;
    Turns flooded;
    long long leastWaiting = kBacklog;
    const auto flood = [&] {
        std::vector<std::jthread> workers;
        for (int w = 0; w < kFloodWorkers; ++w) {
            workers.emplace_back([&, w] {
                const ProgressItemPtr& item = items[static_cast<std::size_t>(w)];
                for (int step = 0; !stop;) {
                    if (reports - notices >= kBacklog) {
                        std::this_thread::yield();
                        continue;
                    }
                    ++reports;
                    item->SetProgress(static_cast<float>(step % static_cast<int>(kTotal)), kTotal);
                    if (++step % kStepsPerMessage == 0) {
                        ++reports;
                        item->SetStatusMessage(L"Step " + std::to_wstring(step));
                    }
                }
                reports += 2;
                item->SetStatusMessage(L"Finishing");
                item->SetProgress(finalValue(w), kTotal);
            });
        }
        // The timer and the paints of the other window come while calls wait, each time they are looked at.
        const Turns before = CountedWindow::Now();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(PumpUntil([&] {
            // From the first report on: on a busy machine the main thread may look before any worker has run.
            if (reports > 0)
                leastWaiting = std::min(leastWaiting, reports - notices);
            const Turns now = CountedWindow::Now();
            return now.ticks - before.ticks >= kTurns && now.paints - before.paints >= kTurns;
        }));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const Turns after = CountedWindow::Now();
        flooded = {after.ticks - before.ticks, after.paints - before.paints};
        std::printf("Flood: %d ticks and %d paints in %.2f s, where %d and %d came in a quiet second\n", flooded.ticks,
                    flooded.paints, seconds, quiet.ticks, quiet.paints);
        stop = true;
    };
    flood();
    EXPECT_GT(leastWaiting, 0) << "the workers must outrun the main thread";
    EXPECT_GT(reports, kFloodWorkers * 1000LL) << "the workers reported at full speed";

    // Every report is told once, and the rows then show the latest state of their items.
    RunPostedCalls();
    EXPECT_EQ(notices, reports.load()) << "one notice a report, none merged or dropped";
    const ProgressCategoryViewControllerPtr shown = views->GetControllerOfCategory(category);
    ASSERT_NE(shown, nullptr);
    const auto allShown = [&] {
        for (int w = 0; w < kFloodWorkers; ++w) {
            const ProgressItemViewControllerPtr row = shown->GetControllerOfItem(items[static_cast<std::size_t>(w)]);
            if (row->GetProgressBar()->GetAmount() != static_cast<std::uint32_t>(finalValue(w)) ||
                row->GetProgressBar()->UI_IsShown() != (w % 2 == 0))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(PumpUntil(allShown));
    for (int w = 0; w < kFloodWorkers; ++w) {
        SCOPED_TRACE(w);
        const ProgressItemViewControllerPtr row = shown->GetControllerOfItem(items[static_cast<std::size_t>(w)]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetProgressBar()->GetAmount(), static_cast<std::uint32_t>(finalValue(w)));
        EXPECT_EQ(row->GetProgressBar()->UI_IsShown(), w % 2 == 0) << "a complete item shows no bar";
        if (w % 2 == 0) {
            EXPECT_FALSE(row->GetStatusText()->UI_IsShown()) << "a running item shows its bar alone";
        }
    }
    window->ChildRemove(parent);
    for (const ProgressItemPtr& item : items)
        container.RemoveProgressItem(item);
}

/// What the container's notices say that it holds.
struct NoticedModel {
    std::set<const ProgressCategory*> categories;
    std::set<const ProgressItem*> items;
};

class ProgressNoticeOrderTest : public UITest {};

TEST_F(ProgressNoticeOrderTest, NoticesOfChangesMadeOnDifferentThreadsArriveInTheOrderOfTheChanges)
{
    // Half the threads make categories and items, the other half remove them as soon as they see them. A notice
    // posted in another order than its change leaves a view with a row that the model does not hold.
    constexpr int kThreads = 8;
    constexpr int kRounds = 2'000;
    ScEmptyContainer empty;
    ProgressCategoryContainer& container = ProgressCategoryContainer::GetInstance();
    const ProgressCategoryPtr shared = container.GetOrCreateProgressCategory(StdString("Shared"));
    RunPostedCalls();

    NoticedModel noticed;
    noticed.categories.insert(shared.get());
    HeldFunctions listeners;
    using CategoryFunction = void(const ProgressCategoryPtr&);
    using ItemFunction = void(const ProgressCategoryPtr&, const ProgressItemPtr&);
    container.SetContainerChangedNotificationFxn(
        listeners.Hold<CategoryFunction>(
            [&](const ProgressCategoryPtr& category) { noticed.categories.insert(category.get()); }),
        listeners.Hold<CategoryFunction>(
            [&](const ProgressCategoryPtr& category) { noticed.categories.erase(category.get()); }));
    container.SetCategoryChangedNotificationFxn(
        listeners.Hold<ItemFunction>(
            [&](const ProgressCategoryPtr&, const ProgressItemPtr& item) { noticed.items.insert(item.get()); }),
        listeners.Hold<ItemFunction>(
            [&](const ProgressCategoryPtr&, const ProgressItemPtr& item) { noticed.items.erase(item.get()); }));

    // What the makers made stays alive to the end, so that no address comes back for another category or item.
    std::vector<std::vector<ProgressCategoryPtr>> madeCategories(kThreads);
    std::vector<std::vector<ProgressItemPtr>> madeItems(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                if (t % 2 == 0) {
                    madeCategories[t].push_back(
                        container.GetOrCreateProgressCategory(StdString(kCategories[t / 2 % 2])));
                    madeItems[t].push_back(shared->CreateProgressItem("Job"));
                    continue;
                }
                for (const ProgressCategoryPtr& category : container.GetProgressCategories())
                    if (category != shared)
                        container.RemoveProgressCategory(category);
                for (const ProgressItemPtr& item : shared->GetProgressItems())
                    shared->RemoveProgressItem(item);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    RunPostedCalls(kDrainDeadline);

    std::set<const ProgressCategory*> categories;
    for (const ProgressCategoryPtr& category : container.GetProgressCategories())
        categories.insert(category.get());
    std::set<const ProgressItem*> items;
    for (const ProgressItemPtr& item : shared->GetProgressItems())
        items.insert(item.get());
    EXPECT_EQ(noticed.categories, categories);
    EXPECT_EQ(noticed.items, items);
}

} // namespace
} // namespace qelui::utility
