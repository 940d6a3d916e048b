// SPDX-License-Identifier: GPL-3.0-or-later
// The gaseous specific attenuation of P.676-13 Annex 1 (44 oxygen lines, 35 water-vapour lines
// and the dry continuum) at 1,000,000 frequencies from 1 to 1000 GHz, for one set of conditions
// worked out once as a sweep does, against a loop of as many std::exp: the cost of one
// frequency in exponentials. Target: at most 60 exponentials a frequency (79 lines, each a
// rational shape of two terms, cost about one exponential's time each).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/target_reporter.h"
#include "propagation/p676_13_gases.h"

namespace {

using namespace zantrix;

constexpr int kPoints = 1'000'000;

const std::vector<double>& Frequencies() {
    static const std::vector<double> frequencies = [] {
        std::vector<double> f(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            f[i] = std::pow(1000.0, static_cast<double>(i) / (kPoints - 1));
        }
        return f;
    }();
    return frequencies;
}

void BM_Exp(benchmark::State& state) {
    const std::vector<double>& f = Frequencies();
    for (auto _ : state) {
        double sum = 0.0;
        for (const double x : f) {
            sum += std::exp(-x * 1e-3);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Exp)->Unit(benchmark::kMillisecond);

void BM_GasAttenuationSweep(benchmark::State& state) {
    const std::vector<double>& f = Frequencies();
    for (auto _ : state) {
        const GasSpectrum spectrum = GasSpectrumFor({1013.25, 288.15, 7.5});
        double sum = 0.0;
        for (const double x : f) {
            sum += SpecificGasAttenuation(spectrum, x).Total_dBkm();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GasAttenuationSweep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    zantrix::bench::TargetReporter reporter;
    zantrix::bench::RunBenchmarks(argc, argv, reporter, 5);
    reporter.PrintRatio("BM_GasAttenuationSweep", "BM_Exp", 60.0);
    benchmark::Shutdown();
    return 0;
}
