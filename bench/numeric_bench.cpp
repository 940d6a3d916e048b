// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the numeric core against its natural baselines in one run, so that the ratios hold on
// a shared, noisy machine: ValEx against strtod, NumFormat against std::to_chars, and one forward
// edit with its nine display texts.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/target_reporter.h"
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

}  // namespace

int main(int argc, char** argv) {
    zantrix::bench::TargetReporter reporter;
    zantrix::bench::RunBenchmarks(argc, argv, reporter, 9);
    reporter.PrintRatio("BM_ValEx", "BM_strtod", 1.0);
    reporter.PrintRatio("BM_NumFormat", "BM_to_chars", 1.5);
    reporter.PrintTime("BM_ApplyEditAndNineTexts", 1e3, "us", 2.0);
    benchmark::Shutdown();
    return 0;
}
