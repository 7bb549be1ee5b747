#include "Benchmark.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <windows.h>

#include <psapi.h>

namespace qelui::bench {
namespace {

struct Measurement {
    std::optional<double> limit;
    std::function<double()> measure;
};

std::map<std::string, Measurement>& Figures()
{
    static std::map<std::string, Measurement> figures;
    return figures;
}

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

/// Prints, in name order, the figures whose names begin with one of the prefixes, or all figures when none is given.
/// Running several in one process shows what one leaves behind for the next. False when there is none, or one is over
/// its limit.
bool Report(const std::vector<std::string_view>& prefixes)
{
    bool found = false;
    bool withinLimits = true;
    for (const auto& [name, figure] : Figures()) {
        const auto chosen = [&name](std::string_view prefix) { return name.starts_with(prefix); };
        if (!prefixes.empty() && std::ranges::none_of(prefixes, chosen))
            continue;
        found = true;
        const double value = figure.measure();
        if (figure.limit)
            std::printf("%s %.4g %g\n", name.c_str(), value, *figure.limit);
        else
            std::printf("%s %.4g -\n", name.c_str(), value);
        std::fflush(stdout);
        withinLimits = withinLimits && (!figure.limit || value <= *figure.limit);
    }
    if (!found)
        std::fputs("No figure has such a name.\n", stderr);
    return found && withinLimits;
}

} // namespace

std::size_t WorkingSetBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return 0;
    return counters.WorkingSetSize;
}

Figure::Figure(std::string_view name, std::optional<double> limit, std::function<double()> measure)
{
    Figures().emplace(name, Measurement{limit, std::move(measure)});
}

double TimeRatio(const std::function<void()>& subject, const std::function<void()>& reference, int rounds)
{
    return TimeRatioAfter([] {}, subject, reference, rounds);
}

constexpr double kMicrosecondsPerSecond = 1e6;
constexpr int kDecimal = 10;
constexpr long kMostRounds = 1'000'000;

double TimeRatioAfter(const std::function<void()>& prepare, const std::function<void()>& subject,
                      const std::function<void()>& reference, int rounds)
{
    // For a profile of the steady state: more rounds than a figure needs.
    if (const char* asked = std::getenv("QELUI_BENCH_ROUNDS")) {
        char* end = nullptr;
        const long count = std::strtol(asked, &end, kDecimal);
        if (end != asked && *end == '\0' && count > 0 && count <= kMostRounds)
            rounds = static_cast<int>(count);
    }
    prepare();
    subject();
    reference();
    std::vector<double> subjectTimes, referenceTimes;
    for (int round = 0; round < rounds; ++round) {
        prepare();
        subjectTimes.push_back(Seconds(subject));
        referenceTimes.push_back(Seconds(reference));
    }
    if (std::getenv("QELUI_BENCH_TIMES"))
        std::fprintf(stderr, "  %.1f us against %.1f us\n", Median(subjectTimes) * kMicrosecondsPerSecond,
                     Median(referenceTimes) * kMicrosecondsPerSecond);
    return Median(subjectTimes) / Median(referenceTimes);
}

} // namespace qelui::bench

int main(int argc, char** argv)
{
    const std::vector<std::string_view> prefixes(argv + std::min(argc, 1), argv + argc);
    return qelui::bench::Report(prefixes) ? EXIT_SUCCESS : EXIT_FAILURE;
}
