// SPDX-License-Identifier: GPL-3.0-or-later
// The emissions window's numbers without the window: the report of a scan through the fixture
// chain of the EMC core, its CSV and Copy, and the plot's points.
#include "tools/emissions/emission_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "emc/chain_file.h"
#include "emc/emc_failures.h"
#include "tools/emissions/emission_plot.h"

namespace zantrix {
namespace {

const std::filesystem::path kFixtures = ZANTRIX_EMC_FIXTURES;

std::string Text(const Report& rows, std::string_view key) {
    const ReportRow* row = FindRow(rows, key);
    return row ? row->text : "(no row)";
}

std::vector<ScanReading> Scan(std::initializer_list<std::pair<double, double>> readings) {
    std::vector<ScanReading> scan;
    std::size_t line = 1;
    for (const auto& [frequency, level] : readings) {
        scan.push_back({{frequency, level, std::nullopt, ++line}, "scan.csv"});
    }
    return scan;
}

// The chain of emc/tests/fixtures: af.csv (10 dB/m at 100 MHz, 14 at 300 MHz, 24 at 1 GHz), the
// cable cable_db.s2p (S21 −0.5 dB at 30 MHz, −2.5 dB at 1 GHz, linear in f), the amplifier
// amp_v2.s2p (30 dB at 30 MHz, 28 at 300 MHz, 25 at 1 GHz, log in f) and 6 dB.
//   100 MHz: cable 0.5 + 2·70/970 = 0.644 dB, amplifier 30 − 2·log10(100/30) = 28.954 dB;
//            10 + 0.644 + 6 − 28.954 = −12.310 dB; 50 dBµV → 37.690 dBµV/m, 76.649 µV/m,
//            against 40 (CISPR 32 B, 3 m, QP): margin 2.310 dB.
//   300 MHz: cable 0.5 + 2·270/970 = 1.057 dB; 14 + 1.057 + 6 − 28 = −6.943 dB; 56 dBµV →
//            49.057 dBµV/m against 47: margin −2.057 dB, the worst.
//   1 GHz:   24 + 2.5 + 6 − 25 = 7.5 dB; 30 dBµV → 37.5 dBµV/m against the lower of QP 47
//            and AV 50 where the bands meet: margin 9.500 dB.
//   1.5 GHz lies beyond the antenna factor's table.
class EmissionReportTest : public ::testing::Test {
  protected:
    MeasurementChain chain_ = LoadChain(kFixtures / "chain.json");
    EmissionCheck check_{EmissionLimit::Cispr32ClassB, 3, std::nullopt};
};

TEST_F(EmissionReportTest, ReadingsWorkedByHand) {
    const EmissionReport report = MakeEmissionReport(
        &chain_, "", check_, Scan({{100e6, 50}, {300e6, 56}, {1e9, 30}}), kDotLocale);
    ASSERT_EQ(report.readings.size(), 3u);
    const struct {
        const char* correction;
        const char* field;
        const char* microvolts;
        const char* limit;
        const char* margin;
        const char* verdict;
    } expected[] = {
        {"-12.310 dB", "37.690 dBuV/m", "76.649 \u00B5V/m", "40.000 dBuV/m", "2.310 dB", "pass"},
        {"-6.943 dB", "49.057 dBuV/m", "283.684 \u00B5V/m", "47.000 dBuV/m", "-2.057 dB", "fail"},
        {"7.500 dB", "37.500 dBuV/m", "74.989 \u00B5V/m", "47.000 dBuV/m", "9.500 dB", "pass"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Report& rows = report.readings[i].rows;
        EXPECT_EQ(Text(rows, "correction_dB"), expected[i].correction);
        EXPECT_EQ(Text(rows, "field_dBuVm"), expected[i].field);
        EXPECT_EQ(Text(rows, "field_uVm"), expected[i].microvolts);
        EXPECT_EQ(Text(rows, "limit_dBuVm"), expected[i].limit);
        EXPECT_EQ(Text(rows, "margin_dB"), expected[i].margin);
        EXPECT_EQ(Text(rows, "verdict"), expected[i].verdict);
        EXPECT_EQ(Text(rows, "detector"), "quasi-peak");
    }
    EXPECT_EQ(report.worst, 1u);
    EXPECT_EQ(Text(report.summaryRows, "chain"),
              "antenna factor af.csv, cable cable_db.s2p, amplifier amp_v2.s2p, attenuator 6 dB");
    EXPECT_EQ(Text(report.summaryRows, "worstMargin_dB"), "-2.057 dB");
    EXPECT_EQ(Text(report.summaryRows, "worstFrequency_Hz"), "300.000 MHz");
    EXPECT_EQ(Text(report.summaryRows, "verdict"), "fail");

    std::string refusal;
    const std::optional<std::string> csv = EmissionCsv(report, refusal);
    ASSERT_TRUE(csv);
    EXPECT_TRUE(csv->starts_with(ReadingCsvHeader() + "100000000,50,-12.309912612532,")) << *csv;
    EXPECT_TRUE(csv->ends_with("\n1000000000,30,7.5,37.5,74.9894209332456,47,9.5,pass\n")) << *csv;
}

// A reading beyond a table is shown with its reason and the others stand; the scan then has no
// verdict and no CSV, as the command line gives none.
TEST_F(EmissionReportTest, ReadingOutsideTheChainIsNotEvaluated) {
    const EmissionReport report =
        MakeEmissionReport(&chain_, "", check_, Scan({{100e6, 50}, {1.5e9, 40}}), kDotLocale);
    ASSERT_EQ(report.readings.size(), 2u);
    EXPECT_TRUE(report.readings[0].result);
    EXPECT_FALSE(report.readings[1].result);
    const std::string reason =
        "1.5 GHz is outside the range of antenna factor af.csv: 30 MHz to 1 GHz (scan.csv:3)";
    EXPECT_EQ(Text(report.readings[1].rows, "failure"), reason);
    EXPECT_EQ(Text(report.readings[1].rows, "frequency_Hz"), "1.500 GHz");
    EXPECT_EQ(report.unevaluated, 1u);
    EXPECT_EQ(Text(report.summaryRows, "readings"), "2");
    EXPECT_EQ(Text(report.summaryRows, "unevaluated"), "1");
    EXPECT_EQ(Text(report.summaryRows, "verdict"), "none");
    std::string refusal;
    EXPECT_FALSE(EmissionCsv(report, refusal));
    EXPECT_EQ(refusal, "a reading cannot be evaluated: " + reason);

    // The plot draws the reading it could evaluate and spans both.
    const EmissionPlot plot = MakeEmissionPlot(report);
    ASSERT_EQ(plot.field.points.size(), 1u);
    EXPECT_NEAR(plot.field.request.to, 1.5e9 * 1.1, 1.0);
}

TEST_F(EmissionReportTest, WithoutAChainNothingIsEvaluated) {
    const std::string problem =
        "the chain has no antenna: it needs one antenna-factor or antenna-gain element";
    const EmissionReport report =
        MakeEmissionReport(nullptr, problem, check_, Scan({{100e6, 50}}), kDotLocale);
    EXPECT_EQ(Text(report.readings[0].rows, "failure"), problem);
    EXPECT_EQ(Text(report.summaryRows, "chain"), problem);
    EXPECT_EQ(FindRow(report.summaryRows, "chain")->state, RowState::Failed);
    EXPECT_EQ(Text(report.summaryRows, "verdict"), "none");

    // Nor is there a CSV without readings.
    std::string refusal;
    EXPECT_FALSE(EmissionCsv(MakeEmissionReport(&chain_, "", check_, {}, kDotLocale), refusal));
    EXPECT_EQ(refusal, "there are no readings");
}

TEST_F(EmissionReportTest, CopyHoldsTheSummaryAndEachReading) {
    const EmissionReport report =
        MakeEmissionReport(&chain_, "", check_, Scan({{100e6, 50}, {300e6, 56}}), kDotLocale);
    const std::string text = EmissionReportText(report, "2024-05-06T07:08:09");
    EXPECT_TRUE(text.starts_with("Zantrix EMC emissions\nDate: 2024-05-06T07:08:09\nChain: "))
        << text;
    EXPECT_NE(text.find("\nVerdict: fail\n\nFrequency: 100.000 MHz\nLevel: 50.000 dBuV\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("Margin: -2.057 dB\nVerdict: fail\nDetector: quasi-peak\n")) << text;
}

// The plot marks the reading above its limit and the worst one, labelled with the summary's
// texts, and its points run in ascending frequency whatever the order of the readings.
TEST_F(EmissionReportTest, PlotPoints) {
    const EmissionReport report = MakeEmissionReport(
        &chain_, "", check_, Scan({{1e9, 30}, {100e6, 50}, {300e6, 56}}), kDotLocale);
    const EmissionPlot plot = MakeEmissionPlot(report);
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

// The limit line steps at the band edges of the tables. CISPR 32 class B at 3 m: 40 dBµV/m to
// 230 MHz, 47 to 1 GHz (quasi-peak), then average 50 to 3 GHz and 54 to 6 GHz; the peak limit
// starts at 1 GHz (70, 74). FCC class A is set at 10 m: at 3 m it is 20·log10(10/3) = 10.458 dB
// higher, 90 µV/m = 39.085 dBµV/m becoming 49.542.
TEST(EmissionPlot, LimitSteps) {
    using Steps = std::vector<std::vector<std::pair<double, double>>>;
    const struct {
        const char* name;
        EmissionCheck check;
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
        {"fccConvertedToThreeMetres",
         {EmissionLimit::Fcc15ClassA, 3, std::nullopt},
         40e6,
         80e6,
         {{{40, 20 * std::log10(90.0) + 20 * std::log10(10.0 / 3)},
           {80, 20 * std::log10(90.0) + 20 * std::log10(10.0 / 3)}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = LimitSteps(c.check, c.from, c.to);
        ASSERT_EQ(pieces.size(), c.steps.size());
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            ASSERT_EQ(pieces[p].size(), c.steps[p].size());
            for (std::size_t i = 0; i < pieces[p].size(); ++i) {
                EXPECT_NEAR(pieces[p][i].x, c.steps[p][i].first, 1e-9) << i;
                EXPECT_NEAR(pieces[p][i].y, c.steps[p][i].second, 1e-9) << i;
            }
        }
    }
}

}  // namespace
}  // namespace zantrix
