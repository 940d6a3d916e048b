// The command line's CSV writer on a 1,000,000-point log distance sweep, written to memory,
// against a loop that only writes the same nine numbers per row with std::to_chars into the same
// buffer: the writer's cost over the bare number text is the solving, the unit conversions and
// its own bookkeeping. Target: at most twice the loop.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string>
#include <vector>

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
BENCHMARK(BM_CsvSweepToMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ToCharsOnly(benchmark::State& state) {
    const Plan& plan = SweepPlan();
    // The very numbers the writer writes, found before the clock starts.
    std::vector<std::array<double, kQuantityCount>> rows(kPoints);
    LinkState link;
    for (std::size_t i = 0; i < kPoints; ++i) {
        SolvePoint(plan, i, link);
        for (std::size_t q = 0; q < kQuantityCount; ++q) {
            rows[i][q] = plan.units[q]->shownFromBase(link.values[q]);
        }
    }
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

}  // namespace

BENCHMARK_MAIN();
