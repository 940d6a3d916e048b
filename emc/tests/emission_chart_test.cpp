// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of a scan that the emissions window and the test report both draw: the steps and
// slopes of the limit, and the field a trace for each detector.
#include "emc/emission_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "emc/tests/flat_table.h"

namespace zantrix {
namespace {

// The limit line steps at the band edges of the tables. CISPR 32 class B at 3 m: 40 dBµV/m to
// 230 MHz, 47 to 1 GHz (quasi-peak), then average 50 to 3 GHz and 54 to 6 GHz; the peak limit
// starts at 1 GHz (70, 74). FCC class A is set at 10 m: at 3 m it is 20·log10(10/3) = 10.458 dB
// higher, 90 µV/m = 39.085 dBµV/m becoming 49.542.
TEST(LimitSteps, FlatBandsStepAtTheirEdges) {
    using Steps = std::vector<std::vector<std::pair<double, double>>>;
    const double fccA3m = 20 * std::log10(90.0) + 20 * std::log10(10.0 / 3);
    // The limit, distance and detector of the check (a table of checks themselves, each with its
    // shared limit file, draws a false "maybe uninitialized" from GCC 12).
    struct Choice {
        EmissionLimit limit;
        double distance;
        std::optional<Detector> detector;
    };
    const struct {
        const char* name;
        Choice check;
        double from, to;
        Steps steps;  // MHz, dBµV/m
    } cases[] = {
        {"cispr32BandsOwn",
         {EmissionLimit::Cispr32ClassB, 3, std::nullopt},
         30e6,
         6e9,
         {{{30, 40},
           {230, 40},
           {230, 47},
           {1000, 47},
           {1000, 50},
           {3000, 50},
           {3000, 54},
           {6000, 54}}}},
        {"cispr32PeakFromOneGigahertz",
         {EmissionLimit::Cispr32ClassB, 3, Detector::Peak},
         500e6,
         4e9,
         {{{1000, 70}, {3000, 70}, {3000, 74}, {4000, 74}}}},
        {"partOfABand",
         {EmissionLimit::Cispr32ClassA, 10, std::nullopt},
         100e6,
         200e6,
         {{{100, 40}, {200, 40}}}},
        {"beyondTheLimitsRange",
         {EmissionLimit::Cispr32ClassB, 3, Detector::QuasiPeak},
         10e6,
         100e6,
         {{{30, 40}, {100, 40}}}},
        // The fully anechoic room's class B line at 3 m falls from 42 at 30 MHz to 35 at
        // 230 MHz, straight on the log axis, then steps up to 42.
        {"slopedRowsFromEdgeToEdge",
         {EmissionLimit::Cispr32FarClassB, 3, Detector::QuasiPeak},
         30e6,
         1e9,
         {{{30, 42}, {230, 35}, {230, 42}, {1000, 42}}}},
        // CISPR 32's conducted class B limit at the mains port falls linearly in log f from
        // 66 dBµV at 150 kHz to 56 at 500 kHz (quasi-peak), then holds 56 to 5 MHz and 60 to
        // 30 MHz; its average limit lies 10 dB under it.
        {"conductedQuasiPeak",
         {EmissionLimit::Cispr32MainsClassB, 0, Detector::QuasiPeak},
         150e3,
         30e6,
         {{{0.15, 66}, {0.5, 56}, {0.5, 56}, {5, 56}, {5, 60}, {30, 60}}}},
        {"conductedAverage",
         {EmissionLimit::Cispr32MainsClassB, 0, Detector::Average},
         150e3,
         30e6,
         {{{0.15, 56}, {0.5, 46}, {0.5, 46}, {5, 46}, {5, 50}, {30, 50}}}},
        {"fccConvertedToThreeMetres",
         {EmissionLimit::Fcc15ClassA, 3, std::nullopt},
         40e6,
         80e6,
         {{{40, fccA3m}, {80, fccA3m}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmissionCheck check;
        check.limit = c.check.limit;
        check.distance = c.check.distance;
        check.detector = c.check.detector;
        const auto pieces = LimitSteps(check, c.from, c.to);
        ASSERT_EQ(pieces.size(), c.steps.size());
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            ASSERT_EQ(pieces[p].size(), c.steps[p].size());
            for (std::size_t i = 0; i < pieces[p].size(); ++i) {
                EXPECT_NEAR(pieces[p][i].frequency, c.steps[p][i].first * 1e6, 1e-3) << i;
                EXPECT_NEAR(pieces[p][i].level, c.steps[p][i].second, 1e-9) << i;
            }
        }
    }
}

// A limit-line file's slope linear in f bends on the log axis: it is drawn through 31 points
// between its ends, each on the line: at sqrt(30·100) = 54.772 MHz 50 − 10·24.772/70 = 46.461.
TEST(LimitSteps, SlopeLinearInFrequencyBends) {
    LimitDefinition line;
    line.limit = EmissionLimit::File;
    line.name = "line";
    line.interpolation = LimitInterpolation::LinearFrequency;
    line.lowest = 30e6;
    line.highest = 100e6;
    line.rows = {{3, 30e6, 100e6, Detector::QuasiPeak, 50, 40, "line.csv"}};
    EmissionCheck check;
    check.limit = EmissionLimit::File;
    check.file = std::make_shared<const LimitDefinition>(line);
    const auto pieces = LimitSteps(check, 30e6, 100e6);
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0].size(), kSlopedLimitPoints);
    EXPECT_NEAR(pieces[0].front().level, 50, 1e-9);
    EXPECT_NEAR(pieces[0][16].frequency, std::sqrt(30e6 * 100e6), 1e-3);
    EXPECT_NEAR(pieces[0][16].level, 50 - 10 * (std::sqrt(3000.0) - 30) / 70, 1e-9);
    EXPECT_NEAR(pieces[0].back().level, 40, 1e-9);
}

// One trace a detector, the most common first, each in ascending frequency; a reading that was
// not evaluated is in none, but the chart spans it.
TEST(FieldTraces, ATraceForEachDetectorTheMostCommonFirst) {
    std::vector<Transducer> elements;
    elements.push_back(testing::Flat(TransducerKind::AntennaFactor, 10, 30e6, 6e9));
    const MeasurementChain chain(std::move(elements));
    const EmissionCheck check{EmissionLimit::Cispr32ClassB, 3, std::nullopt};
    const std::vector<Reading> readings = {
        {2e9, 30, Detector::Average},    {200e6, 31, Detector::Peak}, {100e6, 32, Detector::Peak},
        {50e6, 20, Detector::QuasiPeak}, {7e9, 40, Detector::Peak},  // beyond the chain
    };
    const EmissionScan scan = EvaluateScan(&chain, "", check, readings);
    const std::vector<DetectorTrace> traces = FieldTraces(scan);
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[0].detector, Detector::Peak);
    ASSERT_EQ(traces[0].points.size(), 2u);
    EXPECT_EQ(traces[0].points[0].frequency, 100e6);
    EXPECT_EQ(traces[0].points[0].level, 42.0);
    EXPECT_EQ(traces[0].points[1].frequency, 200e6);
    EXPECT_EQ(traces[1].detector, Detector::QuasiPeak);
    EXPECT_EQ(traces[2].detector, Detector::Average);
    EXPECT_EQ(ChartFrequencies(scan), std::pair(50e6 / 1.1, 7e9 * 1.1));
}

}  // namespace
}  // namespace zantrix
