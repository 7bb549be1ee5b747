/*
 * Simulates background jobs on two worker threads and shows them in a view of the process-wide
 * progress container, then adds a view that measures its own frame rate. Jobs creates the progress
 * items and runs the workers; the row buttons and the workers talk through the atomic flags in
 * each JobControl, and a shared stop flag ends all workers. ProgressHost carries the container's
 * view, passes its size on and lets the waiting jobs be fed at the first paint. Jobs must stop and
 * join its threads before it goes away, which its destructor does.
 */
#include "frame/Controls.h"

#include <qelui/core/threads/MainThread.h>
#include <qelui/dialogs/progress/ProgressCategoryContainerViewController.h>
#include <qelui/dialogs/progress/UI_FrameRateView.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace gallery {
namespace {

using namespace qelui::utility;

constexpr int kSteps = 1'000;
constexpr int kJobsPerWorker = 3;
/// Between two steps of a job: a thousand steps take about six seconds.
constexpr std::chrono::milliseconds kStepTime{6};
// How often a paused worker looks at its flags, and so about the longest delay before it notices a
// resume, cancel or stop.
constexpr std::chrono::milliseconds kPausedPoll{20};
constexpr float kFrameRate = 60;
constexpr long kFrameTimer = 1;

/// What the user asks of one job, from the main thread, and what its worker reads.
struct JobControl {
    std::atomic<bool> paused = false;
    // Nothing sets this back to false, so a canceled job cannot be taken up again.
    std::atomic<bool> canceled = false;
};

/// The page's view of the process's progress container: it follows its own size.
class ProgressHost : public UI_SubView {
public:
    explicit ProgressHost(std::function<void()> firstDraw) : mFirstDraw(std::move(firstDraw)) {}

    // Until this is called, size changes are not passed on, so AddJobs calls it before it adds the
    // host to the page.
    void SetViews(ProgressCategoryContainerViewControllerPtr views) { mViews = std::move(views); }

    void UI_SizeChanged(const RectF& bounds) override
    {
        UI_SubView::UI_SizeChanged(bounds);
        // The view is laid out in the host's own coordinates, so the position is zero and only the
        // size is taken over.
        if (mViews)
            mViews->UpdateSize({0, 0, bounds.width, bounds.height});
    }

    void UI_Draw(Limner* limner) const override
    {
        UI_SubView::UI_Draw(limner);
        // The rows' controls exist from the first paint on: feed the jobs once they can show it.
        if (const auto firstDraw = std::exchange(mFirstDraw, {}))
            firstDraw();
    }

private:
    ProgressCategoryContainerViewControllerPtr mViews;
    // Mutable because UI_Draw is const and empties it. It is emptied before it is called, so a
    // paint that happens during the call does not run it a second time.
    mutable std::function<void()> mFirstDraw;
};

/// Two workers, each with a category of its own, and what the page's buttons do to them.
class Jobs {
public:
    // The titles also serve as keys: Start finds the existing categories by them, and the
    // destructor removes whatever category bears one of them.
    static constexpr const char* kCategories[] = {"Exports", "Uploads"};

    explicit Jobs(SharedFunction<void(const UTF16String&)> report) : mReport(std::move(report)) {}
    ~Jobs()
    {
        // First of all, as the workers use this object's members and feed items in the categories
        // that are removed next.
        Stop();
        ProgressCategoryContainer& container = ProgressCategoryContainer::GetInstance();
        for (const ProgressCategoryPtr& category : container.GetProgressCategories()) {
            for (const char* title : kCategories) {
                if (category->GetTitle() == UTF8to16(title))
                    container.RemoveProgressCategory(category);
            }
        }
    }

    /// Jobs that wait, one of them half done and one finished, as the page opens.
    void Prepare()
    {
        // The three waiting jobs go to the first category; the second is created empty, so that it
        // is there before Start is pressed.
        const ProgressCategoryPtr exports =
            ProgressCategoryContainer::GetInstance().GetOrCreateProgressCategory(StdString(kCategories[0]));
        mWaiting = {MakeJob(exports, "Poster.pdf"), MakeJob(exports, "Catalogue.pdf"), MakeJob(exports, "Flyer.pdf")};
        ProgressCategoryContainer::GetInstance().GetOrCreateProgressCategory(StdString(kCategories[1]));
    }

    void FeedWaiting()
    {
        // Needs the three jobs that Prepare made, in their order. The first is set to 450 of 1000,
        // or 45 percent. No worker ever takes up these jobs, so they keep this state unless the
        // user acts on them.
        mWaiting[0].first->SetProgress(450, kSteps);
        mWaiting[1].first->SetProgress(kSteps, kSteps);
        mWaiting[2].first->SetStatusMessage(L"Waiting for the printer");
    }

    /// Whether a worker still feeds its jobs; workers that have fed them all are done, and Start runs new ones.
    bool IsRunning() const { return mRunning > 0; }

    void Start()
    {
        // A paused worker still counts as running, so pressing Start again does not add more
        // threads.
        if (IsRunning())
            return;
        // Joins the workers that have finished.
        Stop();
        // Must come after Stop, which sets the flag, and before the first thread; otherwise the
        // new workers would end at once.
        mStop = false;
        for (const char* title : kCategories) {
            const ProgressCategoryPtr category =
                ProgressCategoryContainer::GetInstance().GetOrCreateProgressCategory(StdString(title));
            std::vector<Job> jobs;
            // The number runs on across categories and starts: the first start makes Exports 1 to
            // 3 and Uploads 4 to 6, the next one goes on with 7.
            for (int i = 1; i <= kJobsPerWorker; ++i)
                jobs.push_back(MakeJob(category, std::string(title) + " " + std::to_string(++mJobNumber)));
            // Raised before the thread exists, so that IsRunning is true as soon as Start returns
            // and the worker's own decrement cannot come first.
            ++mRunning;
            // The worker owns its list of jobs but uses this object for the stop flag and the
            // counter, so it has to be joined before the object dies.
            mWorkers.emplace_back([this, jobs = std::move(jobs)] {
                Run(jobs);
                --mRunning;
            });
        }
    }

    void Stop()
    {
        // Set before joining, so that the workers leave their loops. The caller then blocks until
        // each has finished its current step or pause poll. Calling this without workers does no
        // harm, and a thread object has to be joined before it is destroyed.
        mStop = true;
        for (std::thread& worker : mWorkers)
            worker.join();
        mWorkers.clear();
    }

private:
    using Job = std::pair<ProgressItemPtr, std::shared_ptr<JobControl>>;

    Job MakeJob(const ProgressCategoryPtr& category, const StdString& title)
    {
        const ProgressItemPtr item = category->CreateProgressItem(title);
        // Shared by the worker and both row callbacks, so the flags live as long as either side
        // can still touch them. The callbacks capture the title and not the item.
        const auto control = std::make_shared<JobControl>();
        const SharedFunction<void(const UTF16String&)> report = mReport;
        const UTF16String name = item->GetTitle();
        item->SetProgressItemCancelationNotificationFxn([control, report, name](const ProgressItemPtr&) {
            control->canceled = true;
            if (IsCallable(report))
                (*report)(name + L": canceled");
            return true;
        });
        item->SetProgressItemPauseResumeNotificationFxn(
            [control, report, name](const ProgressItemPtr&, ProgressItem::ProgressState& requested) {
                // Any requested state other than paused counts as a resume.
                control->paused = requested == ProgressItem::kProgressStatePaused;
                if (IsCallable(report))
                    (*report)(name + (control->paused ? L": paused" : L": resumed"));
            });
        return {item, control};
    }

    /// Feeds the jobs one after the other, with a status message at the start and the end.
    void Run(const std::vector<Job>& jobs)
    {
        for (const auto& [item, control] : jobs) {
            item->SetStatusMessage(L"Preparing");
            // The end is included, so the last report is 1000 of 1000 and the job counts as
            // complete. Stop and cancel are checked before each step.
            for (int step = 0; step <= kSteps && !mStop && !control->canceled; ++step) {
                // The pause also ends on stop or cancel; if it did not, Stop would wait forever to
                // join a paused worker.
                while (control->paused && !mStop && !control->canceled)
                    std::this_thread::sleep_for(kPausedPoll);
                item->SetProgress(static_cast<float>(step), kSteps);
                std::this_thread::sleep_for(kStepTime);
            }
            // A stop ends the whole worker and leaves later jobs untouched, while a cancel only
            // moves it on to the next job without "Done".
            if (mStop)
                return;
            if (!control->canceled)
                item->SetStatusMessage(L"Done");
        }
    }

    SharedFunction<void(const UTF16String&)> mReport;
    std::vector<Job> mWaiting;
    std::vector<std::thread> mWorkers;
    std::atomic<bool> mStop = false;
    std::atomic<int> mRunning = 0;
    // Not atomic, since only Start uses it and the workers never do.
    int mJobNumber = 0;
};

void AddJobs(Page& page)
{
    // The page keeps the object, because the buttons and the first-paint function below capture a
    // reference to it.
    Jobs& jobs =
        page.Keep<Jobs>(page.Hold<void(const UTF16String&)>([&page](const UTF16String& text) { page.Report(text); }));
    jobs.Prepare();

    page.BeginSection(L"Background jobs", L"Start runs two workers, a category each. Pause, play or cancel a row; "
                                          L"Sweep takes the finished jobs away.");
    page.AddAction(L"Start", [&page, &jobs] {
        // The state is read before Start changes it; afterwards it would say "running already"
        // each time.
        page.Report(jobs.IsRunning() ? L"Jobs: running already" : L"Jobs: started");
        jobs.Start();
    });
    page.AddAction(L"Stop", [&page, &jobs] {
        jobs.Stop();
        page.Report(L"Jobs: stopped");
    });
    page.AddAction(L"Sweep finished", [&page] {
        ProgressCategoryContainer::GetInstance().RemoveDoneJobs();
        page.Report(L"Jobs: finished ones swept");
    });

    const auto host = MakeRef<ProgressHost>([&jobs] { jobs.FeedWaiting(); });
    const auto views = page.Keep<ProgressCategoryContainerViewControllerPtr>(
        boost::make_shared<ProgressCategoryContainerViewController>(UI_NodeManager::Get()->GetOSDrawSupplier(),
                                                                    UTF16String()));
    host->SetViews(views);
    page.AddWide(L"A container view of every category", host, 360);
    // The tree is attached once the host has its place on the page. The size is then given again,
    // as the one that arrived while the host was being added came before the attachment.
    views->AttachProgressCategoryContainerTree(host);
    views->UpdateSize({0, 0, host->UI_GetLocalRectF().width, host->UI_GetLocalRectF().height});
}

void AddFrameRate(Page& page)
{
    page.BeginSection(L"Frame rate", L"The view counts its own paints; a timer redraws it 60 times a second.");
    const auto view = page.Add(L"Redrawn by a timer", MakeRef<UI_FrameRateView>(), 120, 40);
    // A redraw invalidates the whole window too, as a host's animation would.
    view->UI_InstallTimerNotifyFunction(page.Hold<bool(long)>([view = view.get()](long id) {
        // Ticks with another id are left unhandled.
        if (id != kFrameTimer)
            return false;
        view->Redraw();
        return true;
    }));
    // The interval is in seconds, about 0.0167. The notify function is installed first, so that
    // the first tick already finds it.
    view->UI_InstallTimer(1 / kFrameRate, kFrameTimer);
}

void Build(Page& page)
{
    AddJobs(page);
    AddFrameRate(page);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"progress",
                       L"Progress jobs fed by worker threads, their views, and a frame-rate view", Build};

} // namespace
} // namespace gallery
