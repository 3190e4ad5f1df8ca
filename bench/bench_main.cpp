// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' main: runs them all, then prints each one's time as a multiple of the full-screen
// fill, the cheapest whole-frame drawing there is, so that the figures read the same on any machine;
// and the window picture's changed frame as a multiple of a plain copy of a picture of its size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kBaseline = "BM_FullScreenFill";
// The window picture's goal: a frame whose display changed costs at most three plain copies of a
// picture of the window's size.
constexpr const char* kWindowYardstick = "BM_WindowPicturePlainCopy";
constexpr const char* kWindowFrame = "BM_WindowPictureWholeDisplayChanged";

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median stands for the benchmark; else its one run does.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedCPUTime();
                medians[name] = true;
            } else if (run.run_type == Run::RT_Iteration && !medians[name]) {
                times[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        auto baseline = times.find(kBaseline);
        if (baseline == times.end() || baseline->second <= 0) return;
        std::printf("\nTimes as multiples of %s:\n", kBaseline);
        for (const auto& [name, time] : times) std::printf("  %-40s %6.2f\n", name.c_str(), time / baseline->second);
        auto copy = times.find(kWindowYardstick);
        auto frame = times.find(kWindowFrame);
        if (copy != times.end() && frame != times.end() && copy->second > 0) {
            std::printf("\nThe window picture at scale 4, its whole display changed: %.2f times a plain copy of a "
                        "picture of its size (goal: at most 3)\n",
                        frame->second / copy->second);
        }
    }

private:
    std::map<std::string, double> times;
    std::map<std::string, bool> medians;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatios();
    return 0;
}
