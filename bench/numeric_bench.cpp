// Measures the numeric core against its natural baselines in one run, so that the ratios hold on
// a shared, noisy machine: ValEx against strtod, NumFormat against std::to_chars, and one forward
// edit with its nine display texts.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/link_calculation.h"
#include "numeric/number_format.h"
#include "numeric/number_parsing.h"

namespace {

using namespace zantrix;

// Plain, exponent, prefixed and locale-separator texts, as a user types them and as the display
// writes them.
const std::vector<std::string> kTexts = {
    "20",      "1.000 G", "113.829 \u00B5", "2.5M", "1e3",    "-9.437",      "10.000",
    "6.497 m", "1,5",     "0.0025",         "1E3k", "12.018", "2449489.743", "-.5",
};

const std::vector<double> kValues = {1e9,    0.000113829, 2.449489742783178, 0.006497473,
                                     20.0,   -1500.0,     0.0159154943,      97.563,
                                     1.2e-7, 42.0};

void BM_strtod(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& t : kTexts) {
            benchmark::DoNotOptimize(std::strtod(t.c_str(), nullptr));
        }
    }
}
BENCHMARK(BM_strtod);

void BM_ValEx(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& t : kTexts) {
            benchmark::DoNotOptimize(ValEx(t, kDotLocale));
        }
    }
}
BENCHMARK(BM_ValEx);

void BM_to_chars(benchmark::State& state) {
    char buffer[400];
    for (auto _ : state) {
        for (const double v : kValues) {
            const auto result =
                std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3);
            // A std::string, as NumFormat returns one.
            benchmark::DoNotOptimize(std::string(buffer, result.ptr));
        }
    }
}
BENCHMARK(BM_to_chars);

void BM_NumFormat(benchmark::State& state) {
    for (auto _ : state) {
        for (const double v : kValues) {
            benchmark::DoNotOptimize(NumFormat(v, "", kPattern3Decimals, true, kDotLocale));
        }
    }
}
BENCHMARK(BM_NumFormat);

void BM_ApplyEditAndNineTexts(benchmark::State& state) {
    LinkState link;
    SetConstants(link);
    ApplyDefaultInputs(link);
    double power = 20.0;
    for (auto _ : state) {
        power = power == 20.0 ? 21.0 : 20.0;
        ApplyEdit(link, Key::TxPow, power);
        for (const QuantityInfo& q : Quantities()) {
            benchmark::DoNotOptimize(DisplayText(q.units.front(), link[q.key], kDotLocale));
        }
    }
}
BENCHMARK(BM_ApplyEditAndNineTexts);

// Keeps each benchmark's time per iteration so the ratios can be printed after the run: the
// median of the repetitions where there are several, else the one run. CPU time, as the time a
// busy machine spends on other processes is not the benchmark's.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
            if (median || (single && !medians_.contains(run.run_name.str()))) {
                nanoseconds_[run.run_name.str()] = run.GetAdjustedCPUTime() * 1e9 /
                                                   benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
            if (median) {
                medians_.insert(run.run_name.str());
            }
        }
    }

    void PrintRatio(const std::string& name, const std::string& baseline, double limit) const {
        const auto a = nanoseconds_.find(name);
        const auto b = nanoseconds_.find(baseline);
        if (a == nanoseconds_.end() || b == nanoseconds_.end()) {
            return;
        }
        const double ratio = a->second / b->second;
        std::printf("%-28s %6.2f x %-14s (target at most %.1f x): %s\n", name.c_str(), ratio,
                    baseline.c_str(), limit, ratio <= limit ? "met" : "MISSED");
    }

    void PrintAbsolute(const std::string& name, double limitNs) const {
        const auto a = nanoseconds_.find(name);
        if (a == nanoseconds_.end()) {
            return;
        }
        std::printf("%-28s %8.0f ns per edit (target under %.0f ns): %s\n", name.c_str(), a->second,
                    limitNs, a->second < limitNs ? "met" : "MISSED");
    }

  private:
    std::map<std::string, double> nanoseconds_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    // The machine may be shared and busy: by default each benchmark runs in several repetitions,
    // interleaved at random with the others, and the ratios are taken between medians. Flags on
    // the command line come later and win.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("BM_ValEx", "BM_strtod", 1.0);
    reporter.PrintRatio("BM_NumFormat", "BM_to_chars", 1.5);
    reporter.PrintAbsolute("BM_ApplyEditAndNineTexts", 2000.0);
    benchmark::Shutdown();
    return 0;
}
