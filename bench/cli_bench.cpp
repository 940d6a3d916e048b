// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's CSV writer on a 1,000,000-point log distance sweep, written to memory,
// against a loop that only writes the same nine numbers per row with std::to_chars into the same
// buffer: the writer's cost over the bare number text is the solving, the unit conversions and
// its own bookkeeping. Target: at most twice the loop.
// Then a 1,000,000-point frequency sweep from 1 to 1000 GHz with --atmosphere and --rain against
// the same sweep without them: the cost of the gases' 79 lines, the rain's coefficients and
// fade, and their fifteen columns. Target: at most three times the sweep without them.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "bench/target_reporter.h"
#include "cli/link_plan.h"
#include "cli/output_writers.h"

namespace {

using namespace zantrix;
using namespace zantrix::cli;

constexpr std::size_t kPoints = 1'000'000;

const Plan& SweepPlan() {
    static const Plan plan = [] {
        CommandLine commandLine;
        commandLine.format = Format::Csv;
        commandLine.sweep = "R=1m:10km:" + std::to_string(kPoints) + ":log";
        commandLine.assignments = {"f=868MHz", "Ptx=25mW"};
        return BuildPlan(commandLine);
    }();
    return plan;
}

using Row = std::array<double, kQuantityCount>;

// The very numbers the writer writes, found once, before any clock starts.
const std::vector<Row>& SweepNumbers() {
    static const std::vector<Row> rows = [] {
        const Plan& plan = SweepPlan();
        std::vector<Row> numbers(kPoints);
        LinkState link;
        for (std::size_t i = 0; i < kPoints; ++i) {
            SolvePoint(plan, i, link);
            for (std::size_t q = 0; q < kQuantityCount; ++q) {
                numbers[i][q] = plan.units[q]->shownFromBase(link.values[q]);
            }
        }
        return numbers;
    }();
    return rows;
}

void BM_CsvSweepToMemory(benchmark::State& state) {
    const Plan& plan = SweepPlan();
    std::string out;
    for (auto _ : state) {
        out.clear();
        out += CsvHeader(plan);
        AppendCsvRows(plan, 0, kPoints, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
// Several passes a repetition: the first pass over a fresh buffer also pays for its pages.
BENCHMARK(BM_CsvSweepToMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ToCharsOnly(benchmark::State& state) {
    const Plan& plan = SweepPlan();
    const auto& rows = SweepNumbers();
    const std::string header = CsvHeader(plan);
    std::string out;
    for (auto _ : state) {
        out.clear();
        out += header;
        char buffer[32];
        for (const auto& row : rows) {
            for (std::size_t q = 0; q < kQuantityCount; ++q) {
                if (q > 0) {
                    out += ',';
                }
                out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, row[q]).ptr);
            }
            out += '\n';
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_ToCharsOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

Plan FrequencySweepPlan(bool propagation) {
    CommandLine commandLine;
    commandLine.format = Format::Csv;
    commandLine.sweep = "f=1GHz:1000GHz:" + std::to_string(kPoints) + ":log";
    commandLine.assignments = {"R=5km", "Ptx=100mW", "Gt=30dBi", "Gr=30dBi"};
    if (propagation) {
        commandLine.atmosphere = "standard";
        commandLine.rain = "R=42,p=0.1";
    }
    return BuildPlan(commandLine);
}

void CsvFrequencySweep(benchmark::State& state, bool propagation) {
    const Plan plan = FrequencySweepPlan(propagation);
    // One pass before the clock starts, so that no timed pass pays for the buffer's pages: a
    // slower sweep runs fewer passes and would pay more of them.
    std::string out = CsvHeader(plan);
    AppendCsvRows(plan, 0, kPoints, out);
    for (auto _ : state) {
        out.clear();
        out += CsvHeader(plan);
        AppendCsvRows(plan, 0, kPoints, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}

void BM_FrequencySweepCsv(benchmark::State& state) {
    CsvFrequencySweep(state, false);
}
BENCHMARK(BM_FrequencySweepCsv)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrequencySweepWithPropagationCsv(benchmark::State& state) {
    CsvFrequencySweep(state, true);
}
BENCHMARK(BM_FrequencySweepWithPropagationCsv)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    SweepNumbers();
    zantrix::bench::TargetReporter reporter;
    zantrix::bench::RunBenchmarks(argc, argv, reporter, 5);
    reporter.PrintRatio("BM_CsvSweepToMemory/min_time:2.000", "BM_ToCharsOnly/min_time:2.000", 2.0);
    reporter.PrintRatio("BM_FrequencySweepWithPropagationCsv/min_time:2.000",
                        "BM_FrequencySweepCsv/min_time:2.000", 3.0);
    benchmark::Shutdown();
    return 0;
}
