// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Benchmarks that print, after Google Benchmark's own table, their figures against the targets
// they are held to.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zantrix::bench {

// Keeps each benchmark's time per iteration: the median of the repetitions where there are
// several, else the one run. CPU time, as the time a busy machine spends on other processes is
// not the benchmark's; for a benchmark that times itself (UseManualTime), the time it measured.
class TargetReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
            if (median || (single && !medians_.contains(name))) {
                const bool manual = run.run_name.time_type == "manual_time";
                nanoseconds_[name] =
                    (manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) * 1e9 /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
            if (median) {
                medians_.insert(name);
            }
        }
    }

    // name's time as a multiple of baseline's.
    void PrintRatio(const std::string& name, const std::string& baseline, double limit) const {
        const auto a = nanoseconds_.find(name);
        const auto b = nanoseconds_.find(baseline);
        if (a == nanoseconds_.end() || b == nanoseconds_.end()) {
            return;
        }
        const double ratio = a->second / b->second;
        std::printf("%-28s %6.2f x %-20s (target at most %.1f x): %s\n", name.c_str(), ratio,
                    baseline.c_str(), limit, ratio <= limit ? "met" : "MISSED");
    }

    // name's time as a multiple of baseline's, where the target is on another figure.
    void PrintRatio(const std::string& name, const std::string& baseline) const {
        const auto a = nanoseconds_.find(name);
        const auto b = nanoseconds_.find(baseline);
        if (a != nanoseconds_.end() && b != nanoseconds_.end()) {
            std::printf("%-28s %6.2f x %s\n", name.c_str(), a->second / b->second,
                        baseline.c_str());
        }
    }

    // name's time in the unit given by its size in nanoseconds (1e3 for µs, 1e6 for ms).
    void PrintTime(const std::string& name, double unitNs, const char* unit, double limit) const {
        const auto a = nanoseconds_.find(name);
        if (a == nanoseconds_.end()) {
            return;
        }
        const double time = a->second / unitNs;
        std::printf("%-28s %8.2f %s (target at most %.0f %s): %s\n", name.c_str(), time, unit,
                    limit, unit, time <= limit ? "met" : "MISSED");
    }

  private:
    std::map<std::string, double> nanoseconds_;
    std::set<std::string> medians_;
};

// Runs the benchmarks with the reporter. The machine may be shared and busy: by default each
// benchmark runs in several repetitions, interleaved at random with the others, and the figures
// are medians. Flags on the command line come later and win.
inline void RunBenchmarks(int argc, char** argv, TargetReporter& reporter, int repetitions) {
    std::vector<char*> args(argv, argv + argc);
    std::string times = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0),
                {times.data(), interleave.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
}

}  // namespace zantrix::bench
