// SPDX-License-Identifier: GPL-3.0-or-later
// The emissions window's plot without the window: the points of a scan through the fixture chain
// of the EMC core.
#include "tools/emissions/emission_plot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emc/chain_file.h"
#include "emc/emission_rows.h"

namespace zantrix {
namespace {

const std::filesystem::path kFixtures = ZANTRIX_EMC_FIXTURES;

std::vector<Reading> Scan(std::initializer_list<std::pair<double, double>> readings) {
    std::vector<Reading> scan;
    std::size_t line = 1;
    for (const auto& [frequency, level] : readings) {
        scan.push_back({frequency, level, std::nullopt, ++line, 0});
    }
    return scan;
}

EmissionPlot PlotOf(const EmissionScan& scan) {
    return MakeEmissionPlot(scan, EmissionSummaryRows(scan, kDotLocale));
}

// The chain of emc/tests/fixtures (see emc/tests/emission_scan_test.cpp): at 300 MHz the
// correction is −6.943 dB and 56 dBµV fails 47 dBµV/m by 2.057 dB; 1.5 GHz lies beyond the
// antenna factor's table.
class EmissionPlotTest : public ::testing::Test {
  protected:
    MeasurementChain chain_ = LoadChain(kFixtures / "chain.json");
    EmissionCheck check_{EmissionLimit::Cispr32ClassB, 3, std::nullopt};
};

// The plot draws the reading it could evaluate and spans both.
TEST_F(EmissionPlotTest, AReadingNotEvaluatedIsLeftOutButSpanned) {
    const EmissionPlot plot =
        PlotOf(EvaluateScan(&chain_, "", check_, Scan({{100e6, 50}, {1.5e9, 40}})));
    ASSERT_EQ(plot.field.points.size(), 1u);
    EXPECT_NEAR(plot.field.request.to, 1.5e9 * 1.1, 1.0);
}

// The plot marks the reading above its limit and the worst one, labelled with the summary's
// texts, and its points run in ascending frequency whatever the order of the readings.
TEST_F(EmissionPlotTest, PlotPoints) {
    const EmissionPlot plot =
        PlotOf(EvaluateScan(&chain_, "", check_, Scan({{1e9, 30}, {100e6, 50}, {300e6, 56}})));
    ASSERT_EQ(plot.field.points.size(), 3u);
    EXPECT_EQ(plot.field.points[0].x, 100.0);
    EXPECT_EQ(plot.field.points[2].x, 1000.0);
    EXPECT_DOUBLE_EQ(plot.field.points[1].y, 56 - 6.943298969072167);
    ASSERT_EQ(plot.above.size(), 1u);
    EXPECT_EQ(plot.above[0].x, 300.0);
    ASSERT_TRUE(plot.worst);
    EXPECT_EQ(plot.worst->x, 300.0);
    EXPECT_EQ(plot.worstLabel, "worst margin -2.057 dB at 300.000 MHz");
    EXPECT_NEAR(plot.field.request.from, 100e6 / 1.1, 1e-3);
    EXPECT_FALSE(plot.field.logY);
}

}  // namespace
}  // namespace zantrix
