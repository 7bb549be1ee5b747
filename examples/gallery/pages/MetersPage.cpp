/*
 * Shows level meters and progress bars that move to one made-up two-channel signal. Build keeps a
 * Feed in the page, lets the three Add functions create the controls and register the moving ones
 * in it, and then runs Feed::Step from a timer. A step advances the signal's time, computes both
 * channel levels and hands them to the registered controls. Clicks and context menus come back
 * through callbacks that report to the page.
 */
#include "frame/Controls.h"

#include <qelui/controls/meters/UI_LevelMeter.h>
#include <qelui/controls/meters/UI_LevelMeterView.h>
#include <qelui/controls/meters/UI_ProgressBar.h>

#include <cmath>
#include <numbers>

namespace gallery {
namespace {

constexpr float kUpdatesPerSecond = 25;
constexpr long kSignalTimer = 1;
constexpr float kBarHeight = 16;

/// A made-up programme: two channels that swell and fade at their own pace, with a short overload now and then.
struct Signal {
    static constexpr double kOverloadPeriod = 7; ///< Seconds.
    static constexpr double kOverloadLength = 0.12;
    static constexpr float kOverload = 4.5f;

    double time = 2.5;

    float Level(int channel) const
    {
        using std::numbers::pi;
        // Channel 0 alone overloads, during the last 0.12 s of each 7 s, that is while the
        // remainder is above 6.88. At 25 updates a second this covers about three steps; a window
        // shorter than one step could fall between two updates and not show.
        if (channel == 0 && std::fmod(time, kOverloadPeriod) > kOverloadPeriod - kOverloadLength)
            return kOverload;
        // The squared sine swells and fades about every 4.3 s (1 / 0.23) on channel 0 and every
        // 3.6 s (1 / 0.28) on channel 1. The beat moves between 0.55 and 1, so the product stays
        // within 0 to 1.
        const double phrase = std::pow(std::sin(pi * (0.23 + 0.05 * channel) * time), 2);
        const double beat = 0.55 + 0.45 * std::abs(std::sin(pi * (2.9 - 0.7 * channel) * time));
        return static_cast<float>(phrase * beat);
    }
};

/// The meters and bars that the page's timer feeds.
struct Feed {
    Signal signal;
    std::vector<UI_LevelMeterViewPtr> views;
    std::vector<std::pair<UI_LevelMeterPtr, int>> meters; ///< With the channel that each shows.
    UI_ProgressBarPtr progress;
    // Reused by each step. Its two entries match the loop in Step, the channel numbers in meters
    // and the 2 that MakeView passes.
    std::vector<float> levels = std::vector<float>(2);

    void Step()
    {
        signal.time += 1 / kUpdatesPerSecond;
        for (int channel = 0; channel < 2; ++channel)
            levels[channel] = signal.Level(channel);
        for (const UI_LevelMeterViewPtr& view : views)
            view->SetLevel(levels, /*invalidate=*/true);
        for (const auto& [meter, channel] : meters) {
            const float level = levels[channel];
            meter->SetLevel(level);
            // Step sets the clip mark but does not take it back when the level falls, so a short
            // overload leaves its trace until a reset.
            if (level >= 1)
                meter->SetPeakClipped(true);
        }
        if (progress) {
            constexpr std::uint32_t kTotal = 100;
            constexpr double kSecondsToFill = 8;
            // The remainder stays below 8, so the fraction never gets to 1, and the cast cuts off
            // decimals. Scaling by 101 lets the bar reach its total: 7.96 s gives 100.495, thus
            // 100, where a factor of 100 would end at 99.
            progress->SetProgress(
                static_cast<std::uint32_t>(std::fmod(signal.time, kSecondsToFill) / kSecondsToFill * (kTotal + 1)),
                kTotal);
        }
    }
};

UI_LevelMeterViewPtr MakeView(Page& page, const UTF16String& name)
{
    const auto view = MakeRef<UI_LevelMeterView>(2, kLevelMeterAutomatic, kLevelMeterTypeKeptWhenCrowded, name);
    // The handler copies name, since the parameter refers to a string that the callers create just
    // for this call.
    view->SetContextMenuHandlerCallback(page.Hold<void(UI_LevelMeterViewPtr, const MouseEvent&)>(
        [&page, name](UI_LevelMeterViewPtr, const MouseEvent&) { page.Report(name + L": context menu"); }));
    return view;
}

void AddViews(Page& page, Feed& feed)
{
    page.BeginSection(L"Level meter views",
                      L"A click resets the peaks and clip indicators; the right button asks for a menu.");
    const auto wide = page.Add(L"Stereo, LED cells and a gradient", MakeView(page, L"Wide meter"), 330, 96);
    const auto plain = page.Add(L"Flat zones and a valley marker", MakeView(page, L"Flat meter"), 230, 96);
    plain->SetShowLEDMeters(false);
    plain->SetShowGradient(false);
    plain->SetShowValley(true);
    const auto upright = page.Add(L"Upright, from -48 dB", MakeView(page, L"Upright meter"), 76, 150);
    upright->SetMinDBValue(-48);
    const auto narrow = page.Add(L"No room for a ruler", MakeView(page, L"Narrow meter"), 24, 150);
    narrow->SetShowClipIndicators(false);
    for (const auto& view : {wide, plain, upright, narrow}) {
        view->ArrangeMeters();
        feed.views.push_back(view);
    }
}

void AddSimpleMeters(Page& page, Feed& feed)
{
    page.BeginSection(L"Level meters", L"Rest on one to read the level under the pointer; a click puts out the clip "
                                       L"indicator.");
    const auto make = [&](bool vertical, int channel) {
        const auto meter = MakeRef<UI_LevelMeter>();
        meter->SetOrientation(vertical);
        meter->SetClipIndicatorResetCallback(page.Hold<void(UI_LevelMeterPtr)>(
            [&page](UI_LevelMeterPtr) { page.Report(L"Level meter: clip indicator reset"); }));
        meter->SetContextMenuHandlerCallback(page.Hold<void(UI_LevelMeterPtr, const MouseEvent&)>(
            [&page](UI_LevelMeterPtr, const MouseEvent&) { page.Report(L"Level meter: context menu"); }));
        // Registering here makes Step drive whatever make returns; a meter that is to stand still
        // has to be taken out again.
        feed.meters.emplace_back(meter, channel);
        return meter;
    };
    page.Add(L"Left", make(/*vertical=*/false, 0), 200, 12);
    page.Add(L"Right", make(/*vertical=*/false, 1), 200, 12);
    const auto quiet = page.Add(L"No clip indicator", make(/*vertical=*/false, 1), 200, 12);
    quiet->SetShowClipIndicator(false);
    page.NewRow();
    page.Add(L"Upright", make(/*vertical=*/true, 0), 12, 100);
    page.Add(L"Right", make(/*vertical=*/true, 1), 12, 100);
    const auto slow = page.Add(L"Slow fall", make(/*vertical=*/true, 0), 16, 100);
    slow->SetFallbackAndUpdateRate(8, kUpdatesPerSecond);
    slow->SetClipIndicatorSize(8);
    const auto lit = page.Add(L"Clipped", make(/*vertical=*/true, 1), 12, 100);
    // Relies on make having appended this meter last. With another make call in between, the wrong
    // meter would stand still and the next step would overwrite the level set below.
    feed.meters.pop_back(); // It stays as it is.
    lit->SetPeakClipped(true);
    lit->SetLevel(0.3f);
}

void AddProgressBars(Page& page, Feed& feed)
{
    page.BeginSection(L"Progress bars");
    feed.progress = page.Add(L"Filling", MakeRef<UI_ProgressBar>(), 240, kBarHeight);
    const auto half = page.Add(L"Half", MakeRef<UI_ProgressBar>(), 160, kBarHeight);
    half->SetProgress(50, 100);
    const auto over = page.Add(L"Amount beyond the total", MakeRef<UI_ProgressBar>(), 160, kBarHeight);
    over->SetProgress(150, 100);
    const auto unknown = page.Add(L"Unknown", MakeRef<UI_ProgressBar>(), 240, kBarHeight);
    unknown->SetValueUnknown();
    page.NewRow();
    page.AddAction(L"Make it known", [&page, unknown] {
        unknown->SetProgress(30, 100);
        page.Report(L"Progress bar: 30 of 100");
    });
    page.AddAction(L"Make it unknown", [&page, unknown] {
        unknown->SetValueUnknown();
        page.Report(L"Progress bar: unknown");
    });
}

void Build(Page& page)
{
    // The timer handler refers to feed after Build has returned, so it lives in the page and not
    // on the stack.
    Feed& feed = page.Keep<Feed>();
    AddViews(page, feed);
    AddSimpleMeters(page, feed);
    AddProgressBars(page, feed);

    // A few updates at once, so that the page opens with something to show.
    for (int i = 0; i < 3; ++i)
        feed.Step();
    page.UI_InstallTimerNotifyFunction(page.Hold<bool(long)>([&feed](long id) {
        if (id != kSignalTimer)
            return false;
        feed.Step();
        return true;
    }));
    page.UI_InstallTimer(1 / kUpdatesPerSecond, kSignalTimer);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"meters", L"Level meters, a level meter view and progress bars",
                       Build};

} // namespace
} // namespace gallery
