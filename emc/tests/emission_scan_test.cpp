// SPDX-License-Identifier: GPL-3.0-or-later
// The one evaluation of a scan that the command line and the emissions window share: each
// reading's result or reason, the summary's counts and verdict, and the rows and CSV lines every
// view draws from.
#include "emc/emission_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emc/chain_file.h"
#include "emc/emc_failures.h"
#include "emc/emission_rows.h"
#include "emc/tests/flat_table.h"

namespace zantrix {
namespace {

const std::filesystem::path kFixtures = ZANTRIX_EMC_FIXTURES;

using testing::Flat;

// An antenna factor of 10 dB/m alone, 30 MHz to 6 GHz unless said otherwise.
MeasurementChain FlatAntenna(double factor_dB = 10, double highest = 6e9) {
    std::vector<Transducer> elements;
    elements.push_back(Flat(TransducerKind::AntennaFactor, factor_dB, 30e6, highest));
    return MeasurementChain(std::move(elements));
}

std::string Text(const Report& rows, std::string_view key) {
    const ReportRow* row = FindRow(rows, key);
    return row ? row->text : "(no row)";
}

RowState State(const Report& rows, std::string_view key) {
    const ReportRow* row = FindRow(rows, key);
    return row ? row->state : RowState::Plain;
}

// Readings of the file scan.csv.
std::vector<Reading> Scan(std::initializer_list<Reading> readings) {
    std::vector<Reading> scan(readings);
    for (Reading& reading : scan) {
        reading.scan = 0;
    }
    return scan;
}

EmissionScan Evaluate(const MeasurementChain* chain, const EmissionCheck& check,
                      const std::vector<Reading>& readings, const PeakOptions& peaks = {}) {
    return EvaluateScan(chain, "the chain has no antenna", check, readings,
                        {{"scan.csv", "scan.csv"}}, peaks);
}

Report RowsOf(const EmissionScan& scan, std::size_t i) {
    const EvaluatedReading& reading = scan.readings.at(i);
    return ReadingRows(reading, scan.check, ScanName(reading.reading, scan.scans), kDotLocale);
}

Report Summary(const EmissionScan& scan) {
    return EmissionSummaryRows(scan, kDotLocale);
}

// The fixture chain of emc/tests/fixtures: af.csv (10 dB/m at 100 MHz, 14 at 300 MHz, 24 at
// 1 GHz), the cable cable_db.s2p (S21 −0.5 dB at 30 MHz, −2.5 dB at 1 GHz, linear in f), the
// amplifier amp_v2.s2p (30 dB at 30 MHz, 28 at 300 MHz, 25 at 1 GHz, log in f) and 6 dB.
//   100 MHz: cable 0.5 + 2·70/970 = 0.644 dB, amplifier 30 − 2·log10(100/30) = 28.954 dB;
//            10 + 0.644 + 6 − 28.954 = −12.310 dB; 50 dBµV → 37.690 dBµV/m, 76.649 µV/m,
//            against 40 (CISPR 32 B, 3 m, QP): margin 2.310 dB.
//   300 MHz: cable 0.5 + 2·270/970 = 1.057 dB; 14 + 1.057 + 6 − 28 = −6.943 dB; 56 dBµV →
//            49.057 dBµV/m against 47: margin −2.057 dB, the worst.
//   1 GHz:   24 + 2.5 + 6 − 25 = 7.5 dB; 30 dBµV → 37.5 dBµV/m against the quasi-peak 47 of the
//            table that ends there: margin 9.500 dB.
//   1.5 GHz lies beyond the antenna factor's table.
TEST(EmissionScan, ReadingsWorkedByHand) {
    const MeasurementChain chain = LoadChain(kFixtures / "chain.json");
    const EmissionScan scan = Evaluate(&chain, {EmissionLimit::Cispr32ClassB, 3, std::nullopt},
                                       Scan({{100e6, 50, std::nullopt, 2},
                                             {300e6, 56, std::nullopt, 3},
                                             {1e9, 30, std::nullopt, 4}}));
    ASSERT_EQ(scan.readings.size(), 3u);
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
        const Report rows = RowsOf(scan, i);
        ASSERT_EQ(rows.size(), ReadingColumns().size());
        for (std::size_t c = 0; c < rows.size(); ++c) {
            EXPECT_EQ(rows[c].key, ReadingColumns()[c].key);
        }
        EXPECT_EQ(Text(rows, "correction_dB"), expected[i].correction);
        EXPECT_EQ(Text(rows, "field_dBuVm"), expected[i].field);
        EXPECT_EQ(Text(rows, "field_uVm"), expected[i].microvolts);
        EXPECT_EQ(Text(rows, "limit_dBuVm"), expected[i].limit);
        EXPECT_EQ(Text(rows, "margin_dB"), expected[i].margin);
        EXPECT_EQ(Text(rows, "verdict"), expected[i].verdict);
        EXPECT_EQ(Text(rows, "detector"), "quasi-peak");
        EXPECT_EQ(Text(rows, "limitConversion_dB"), "0.000 dB");
    }
    EXPECT_EQ(scan.summary.worst, 1u);
    const Report summary = Summary(scan);
    EXPECT_EQ(Text(summary, "chain"),
              "antenna factor af.csv, cable cable_db.s2p, amplifier amp_v2.s2p, attenuator 6 dB");
    EXPECT_EQ(Text(summary, "worstMargin_dB"), "-2.057 dB");
    EXPECT_EQ(Text(summary, "worstFrequency_Hz"), "300.000 MHz");
    EXPECT_EQ(Text(summary, "passed"), "2");
    EXPECT_EQ(Text(summary, "failed"), "1");
    EXPECT_EQ(Text(summary, "verdict"), "fail");

    const std::string csv = EmissionCsv(scan);
    EXPECT_TRUE(csv.starts_with(
        "Frequency [Hz],Level [dBuV],Correction [dB],Field [dBuV/m],Field [uV/m],Limit "
        "[dBuV/m],Margin [dB],Verdict,Detector,Limit conversion [dB],Scan\n"
        "100000000,50,-12.309912612532,"))
        << csv;
    EXPECT_TRUE(csv.ends_with(
        "\n1000000000,30,7.5,37.5,74.9894209332456,47,9.5,pass,quasi-peak,0,scan.csv\n"))
        << csv;
}

// A reading beyond a table is marked with its reason and the rest evaluated on; its CSV line
// keeps its frequency and level, and the scan has no verdict unless another reading fails.
TEST(EmissionScan, AReadingOutsideATableIsMarkedAndTheRestEvaluated) {
    const MeasurementChain chain = FlatAntenna(10, 1e9);
    const EmissionCheck check{EmissionLimit::Cispr32ClassB, 3, std::nullopt};
    const EmissionScan scan = Evaluate(&chain, check,
                                       Scan({{100e6, 25, std::nullopt, 2},
                                             {1.00006e9, 20, Detector::Average, 3},
                                             {300e6, 30, std::nullopt, 4}}));
    ASSERT_EQ(scan.readings.size(), 3u);
    EXPECT_TRUE(scan.readings[0].result);
    EXPECT_FALSE(scan.readings[1].result);
    EXPECT_TRUE(scan.readings[2].result);
    const std::string reason =
        "1.00006 GHz is outside the range of antenna factor flat.csv: 30 MHz to 1 GHz "
        "(scan.csv:3)";
    EXPECT_EQ(scan.readings[1].failure, reason);
    const Report rows = RowsOf(scan, 1);
    EXPECT_EQ(Text(rows, "frequency_Hz"), "1.000 GHz");
    EXPECT_EQ(Text(rows, "margin_dB"), "-");
    EXPECT_EQ(Text(rows, "verdict"), "not evaluated");
    EXPECT_EQ(State(rows, "verdict"), RowState::Failed);
    EXPECT_EQ(Text(rows, "detector"), "average");
    EXPECT_EQ(Text(rows, "failure"), reason);

    const Report summary = Summary(scan);
    EXPECT_EQ(Text(summary, "readings"), "3");
    EXPECT_EQ(Text(summary, "passed"), "2");
    EXPECT_EQ(Text(summary, "unevaluated"), "1");
    EXPECT_EQ(Text(summary, "firstFailure"), reason);
    EXPECT_EQ(Text(summary, "verdict"), "none");
    EXPECT_EQ(State(summary, "verdict"), RowState::Failed);

    const std::string csv = EmissionCsv(scan);
    EXPECT_NE(csv.find("\n1000060000,20,,,,,,not evaluated,average,,scan.csv\n"), std::string::npos)
        << csv;
    EXPECT_TRUE(csv.ends_with(",pass,quasi-peak,0,scan.csv\n")) << csv;
}

TEST(EmissionScan, WithoutAChainNothingIsEvaluated) {
    const std::string problem =
        "the chain has no antenna: it needs one antenna-factor or antenna-gain element";
    const EmissionScan scan =
        EvaluateScan(nullptr, problem, EmissionCheck{}, Scan({{100e6, 50, std::nullopt, 2}}),
                     {{"scan.csv", "scan.csv"}});
    EXPECT_EQ(scan.readings[0].failure, problem);
    const Report summary = Summary(scan);
    EXPECT_EQ(Text(summary, "chain"), problem);
    EXPECT_EQ(State(summary, "chain"), RowState::Failed);
    EXPECT_EQ(Text(summary, "verdict"), "none");
    EXPECT_EQ(FindRow(summary, "worstMargin_dB"), nullptr);
}

// The summary's verdict claims no more than was checked: a fail is a fail, but a scan whose
// readings all pass and some were not evaluated, or that has none, has no verdict.
TEST(EmissionScan, SummaryVerdicts) {
    const MeasurementChain chain = FlatAntenna(10, 1e9);
    const EmissionCheck check{EmissionLimit::Cispr32ClassB, 3, std::nullopt};
    // 100 MHz: 24 dBµV + 10 = 34 dBµV/m against 40 passes; 36 dBµV fails by 6 dB; 2 GHz lies
    // beyond the antenna's table.
    const Reading pass{100e6, 24, std::nullopt, 0};
    const Reading fail{100e6, 36, std::nullopt, 0};
    const Reading outside{2e9, 24, std::nullopt, 0};
    const struct {
        const char* name;
        std::vector<Reading> readings;
        const char* verdict;
        RowState state;
    } cases[] = {
        {"fails", Scan({pass, fail}), "fail", RowState::Fail},
        {"failsWhileOneIsNotEvaluated", Scan({outside, fail}), "fail", RowState::Fail},
        {"passesButOneIsNotEvaluated", Scan({pass, outside}), "none", RowState::Failed},
        {"noReadings", {}, "none", RowState::Failed},
        // 100 MHz alone covers part of the limit's 30 MHz to 6 GHz.
        {"passesOverPartOfTheRange", Scan({pass}), "pass over part of the limit's range",
         RowState::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Report summary = Summary(Evaluate(&chain, check, c.readings));
        EXPECT_EQ(Text(summary, "verdict"), c.verdict);
        EXPECT_EQ(State(summary, "verdict"), c.state);
    }
}

// 200 readings from 30 to 42 MHz pass CISPR 32, but over 30–42 MHz of its 30 MHz–6 GHz: the
// summary says so. Readings from 30 MHz to 6 GHz cover it, the last within 0.1 % of its top.
TEST(EmissionScan, APassOverPartOfTheBandSaysSo) {
    const MeasurementChain chain = FlatAntenna(10);
    const EmissionCheck check{EmissionLimit::Cispr32ClassB, 3, std::nullopt};
    std::vector<Reading> part;
    for (int i = 0; i < 200; ++i) {
        part.push_back({30e6 + i * 60e3, 20, std::nullopt, 0});
    }
    const Report summary = Summary(Evaluate(&chain, check, part));
    EXPECT_EQ(Text(summary, "coverage"),
              "30.000 MHz to 41.940 MHz of the limit's 30.000 MHz to 6.000 GHz");
    EXPECT_EQ(State(summary, "coverage"), RowState::Warning);
    EXPECT_EQ(Text(summary, "verdict"), "pass over part of the limit's range");

    const std::vector<Reading> whole = Scan({{30e6, 20, std::nullopt, 0},
                                             {500e6, 20, std::nullopt, 0},
                                             {5.995e9, 20, Detector::Average, 0}});
    const Report covered = Summary(Evaluate(&chain, check, whole));
    EXPECT_EQ(State(covered, "coverage"), RowState::Plain);
    EXPECT_EQ(Text(covered, "verdict"), "pass");
    EXPECT_EQ(State(covered, "verdict"), RowState::Pass);
}

// A margin is rounded towards its verdict: a failing one never reads 0 and a passing one never
// reads more than it has, in the table's three decimals and in the CSV's twelve alike.
TEST(EmissionScan, MarginsRoundTowardsTheirVerdict) {
    const MeasurementChain chain = FlatAntenna(10);
    const EmissionCheck check{EmissionLimit::Cispr32ClassB, 3, std::nullopt};
    // The limit at 100 MHz is 40 dBµV/m: a reading of 30 − m dBµV leaves a margin of m.
    const struct {
        const char* name;
        double margin;
        const char* text;
        const char* cell;
        const char* verdict;
    } cases[] = {
        {"failingByLittle", -0.0004, "-0.001 dB", "-0.0004", "fail"},
        {"failingByNoise", -1e-13, "-0.001 dB", "-0.000000000001", "fail"},
        {"passingByLittle", 0.0004, "0.000 dB", "0.0004", "pass"},
        {"atTheLimit", 0.0, "0.000 dB", "0", "pass"},
        {"passingToTheNearest", 0.9996, "1.000 dB", "0.9996", "pass"},
        {"failingDown", -2.0573, "-2.058 dB", "-2.0573", "fail"},
        {"failing", -2.0, "-2.000 dB", "-2", "fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReadingResult result =
            EvaluateReading(chain, check, 100e6, 30.0 - std::abs(c.margin), std::nullopt);
        result.margin_dB = c.margin;  // exactly, whatever the subtraction rounds to
        result.verdict = c.margin >= 0.0 ? Verdict::Pass : Verdict::Fail;
        const EvaluatedReading evaluated{{100e6, 30, std::nullopt, 0}, result, {}};
        const Report rows = ReadingRows(evaluated, check, "", kDotLocale);
        EXPECT_EQ(Text(rows, "margin_dB"), c.text);
        EXPECT_EQ(Text(rows, "verdict"), c.verdict);
        std::string line;
        AppendReadingCsv(ReadingRows(evaluated, check, "", kDotLocale, FigureTexts::Omitted), line);
        EXPECT_NE(line.find(std::string(",") + c.cell + "," + c.verdict + ","), std::string::npos)
            << line;
    }
}

// A scan across 1 GHz measured at 10 m converts the limit from two tables of CISPR 32 class B:
// none below 1 GHz (the quasi-peak table is for 10 m), the average table of 3 m above, by
// 20·log10(3/10) = −10.458 dB. The note names that conversion with its frequencies, and each
// reading's row its own.
TEST(EmissionScan, EveryDistanceConversionIsNamed) {
    const MeasurementChain chain = FlatAntenna(10);
    const EmissionCheck check{EmissionLimit::Cispr32ClassB, 10, std::nullopt};
    const EmissionScan scan = Evaluate(&chain, check,
                                       Scan({{500e6, 10, std::nullopt, 0},
                                             {1.5e9, 10, std::nullopt, 0},
                                             {4e9, 10, std::nullopt, 0}}));
    EXPECT_EQ(Text(RowsOf(scan, 0), "limitConversion_dB"), "0.000 dB");
    EXPECT_EQ(Text(RowsOf(scan, 1), "limitConversion_dB"), "-10.458 dB");
    EXPECT_EQ(Text(Summary(scan), "distanceNote"),
              "limits from 1.500 GHz to 4.000 GHz converted from the 3.000 m table by "
              "20\u00B7log10(3/10) = -10.458 dB, assuming the inverse-distance fall-off both "
              "standards assume above 30 MHz");

    // FCC class B (a 3 m table) at 5 m, against CISPR 32 class A above 1 GHz: two tables of
    // their own; FCC's single 3 m table gives one conversion over all readings.
    const EmissionScan fcc =
        Evaluate(&chain, {EmissionLimit::Fcc15ClassB, 5, std::nullopt},
                 Scan({{100e6, 10, std::nullopt, 0}, {2e9, 10, std::nullopt, 0}}));
    ASSERT_EQ(fcc.summary.conversions.size(), 1u);
    EXPECT_EQ(fcc.summary.conversions[0].lowest, 100e6);
    EXPECT_EQ(fcc.summary.conversions[0].highest, 2e9);
}

// At 1 m the reactive near field reaches c0/(2·π·1 m) = 47.713 MHz: the readings below it are
// counted and the note says where the far-field limit does not hold.
TEST(EmissionScan, TheNearFieldIsNamed) {
    const MeasurementChain chain = FlatAntenna(10);
    const EmissionScan near = Evaluate(&chain, {EmissionLimit::Cispr32ClassB, 1, {}},
                                       Scan({{30e6, 10, std::nullopt, 0},
                                             {47e6, 10, std::nullopt, 0},
                                             {48e6, 10, std::nullopt, 0}}));
    EXPECT_EQ(near.summary.nearField, 2u);
    EXPECT_EQ(Text(Summary(near), "nearField"),
              "the measuring distance 1.000 m lies inside the reactive near field (\u03BB/2\u03C0) "
              "below 47.713 MHz: 2 readings, where the far-field limit and antenna factor do not "
              "hold");
    const EmissionScan far = Evaluate(&chain, {EmissionLimit::Cispr32ClassB, 3, {}},
                                      Scan({{30e6, 10, std::nullopt, 0}}));
    EXPECT_EQ(FindRow(Summary(far), "nearField"), nullptr);
}

// A distance outside 1 m to 100 m is no check at all.
TEST(EmissionScan, RefusesAMeasuringDistanceNoSiteHas) {
    const MeasurementChain chain = FlatAntenna(10);
    EXPECT_THROW(Evaluate(&chain, {EmissionLimit::Cispr32ClassB, 3e6, {}}, {}), EmcInputError);
    EXPECT_THROW(Evaluate(&chain, {EmissionLimit::Cispr32ClassB, 0.001, {}}, {}), EmcInputError);
}

// The prescan rule: a peak reading fails over a peak limit, passes at or under every limit at its
// frequency, and is to be checked between; its margin is against the peak limit where there is
// one, else the lowest limit. A quasi-peak reading passes only at or under the average limit too
// where there is one. An antenna factor of 10 dB/m: the field is the level + 10.
TEST(EmissionScan, ThePrescanRule) {
    const MeasurementChain chain = FlatAntenna(10);
    const struct {
        const char* name;
        EmissionLimit limit;
        double distance;
        double megahertz;
        Detector detector;
        double field;
        const char* verdict;
        double margin;
        Detector marginLimit;  // the detector of the limit the margin is against
    } cases[] = {
        // CISPR 32 class B, 3 m: 500 MHz has a quasi-peak limit of 47 alone.
        {"peakUnderQuasiPeak", EmissionLimit::Cispr32ClassB, 3, 500, Detector::Peak, 45, "pass", 2,
         Detector::QuasiPeak},
        {"peakAtQuasiPeak", EmissionLimit::Cispr32ClassB, 3, 500, Detector::Peak, 47, "pass", 0,
         Detector::QuasiPeak},
        {"peakOverQuasiPeak", EmissionLimit::Cispr32ClassB, 3, 500, Detector::Peak, 50, "check", -3,
         Detector::QuasiPeak},
        // 1.5 GHz: average 50, peak 70.
        {"peakUnderBoth", EmissionLimit::Cispr32ClassB, 3, 1500, Detector::Peak, 49, "pass", 21,
         Detector::Peak},
        {"peakOverAverage", EmissionLimit::Cispr32ClassB, 3, 1500, Detector::Peak, 60, "check", 10,
         Detector::Peak},
        {"peakOverPeak", EmissionLimit::Cispr32ClassB, 3, 1500, Detector::Peak, 72, "fail", -2,
         Detector::Peak},
        {"averageOver", EmissionLimit::Cispr32ClassB, 3, 1500, Detector::Average, 51, "fail", -1,
         Detector::Average},
        {"averageUnder", EmissionLimit::Cispr32ClassB, 3, 1500, Detector::Average, 49, "pass", 1,
         Detector::Average},
        {"quasiPeakOver", EmissionLimit::Cispr32ClassB, 3, 500, Detector::QuasiPeak, 48, "fail", -1,
         Detector::QuasiPeak},
        // Class A at 10 m, 1 GHz: quasi-peak 47, average 56 − 10.458 = 45.542 from the 3 m table.
        {"quasiPeakOverAverage", EmissionLimit::Cispr32ClassA, 10, 1000, Detector::QuasiPeak, 46,
         "check", 1, Detector::QuasiPeak},
        {"quasiPeakUnderBoth", EmissionLimit::Cispr32ClassA, 10, 1000, Detector::QuasiPeak, 45,
         "pass", 2, Detector::QuasiPeak},
        {"quasiPeakOverQuasiPeak", EmissionLimit::Cispr32ClassA, 10, 1000, Detector::QuasiPeak, 48,
         "fail", -1, Detector::QuasiPeak},
        // FCC class B, 3 m, 100 MHz: quasi-peak 150 µV/m = 43.522 dBµV/m alone.
        {"fccPeakOverQuasiPeak", EmissionLimit::Fcc15ClassB, 3, 100, Detector::Peak, 44, "check",
         43.5218 - 44, Detector::QuasiPeak},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadingResult r = EvaluateReading(chain, {c.limit, c.distance, std::nullopt},
                                                c.megahertz * 1e6, c.field - 10, c.detector);
        EXPECT_EQ(VerdictName(r.verdict), c.verdict);
        EXPECT_NEAR(r.margin_dB, c.margin, 5e-4);
        EXPECT_EQ(r.detector, c.detector);
        EXPECT_EQ(r.limit.detector, c.marginLimit);
    }
    // The summary counts each verdict; a check and no fail makes the scan's verdict check, in
    // amber.
    const EmissionScan scan =
        Evaluate(&chain, {EmissionLimit::Cispr32ClassB, 3, Detector::Peak},
                 Scan({{500e6, 35, std::nullopt, 0}, {500e6, 40, std::nullopt, 0}}));
    const Report summary = Summary(scan);
    EXPECT_EQ(Text(summary, "passed"), "1");
    EXPECT_EQ(Text(summary, "checked"), "1");
    EXPECT_EQ(Text(summary, "verdict"), "check");
    EXPECT_EQ(State(summary, "verdict"), RowState::Warning);
}

// The peak search over one trace: each case a trace of fields (dB) at 1, 2, 3 ... MHz and the
// positions of its peaks, with an excursion of 6 dB and every peak accepted.
TEST(EmissionScan, PeakSearch) {
    const struct {
        const char* name;
        std::vector<double> fields;
        std::vector<std::size_t> peaks;
    } cases[] = {
        {"onePeak", {10, 20, 30, 20, 10}, {2}},
        // The shoulder at 28 does not rise 6 dB above the dip of 26 before the 30 beside it.
        {"shoulderIsNoPeak", {10, 30, 26, 28, 10}, {1}},
        {"shoulderThatRisesEnough", {10, 30, 20, 28, 10}, {1, 3}},
        // The ends are never peaks; a reading between two higher ones is, where it stands 6 dB
        // above both dips.
        {"endsAreNoPeaks", {30, 10, 20, 10, 40}, {2}},
        {"fallsTooLittleBeforeTheEnd", {10, 30, 25}, {}},
        // On a flat top the lowest frequency is the peak; two tops of one height apart are two.
        {"flatTop", {10, 30, 30, 30, 10}, {1}},
        {"twoEqualTops", {10, 30, 10, 30, 10}, {1, 3}},
        {"risingTrace", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
        {"flatTrace", {5, 5, 5, 5, 5}, {}},
        {"exactlyTheExcursion", {10, 16, 10}, {1}},
        {"justUnderTheExcursion", {10, 15.999, 10}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TracePoint> points;
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            // Given in reverse: the search orders them by frequency itself.
            const std::size_t at = c.fields.size() - 1 - i;
            points.push_back(
                {at, (at + 1) * 1e6, c.fields[at], -1.0, Verdict::Fail, Detector::Peak});
        }
        std::vector<std::size_t> found = FindSuspects(points, {6.0, 6.0, 100});
        std::ranges::sort(found);
        EXPECT_EQ(found, c.peaks);
    }
}

// Suspects are the peaks within the acceptance of their limit (or over it), worst margin first,
// at most maxPeaks; each detector's readings are a trace of their own.
TEST(EmissionScan, SuspectsAreTheWorstPeaksNearTheirLimit) {
    std::vector<TracePoint> points;
    const double fields[] = {10, 40, 10, 35, 10, 38, 10, 20, 10};
    const double margins[] = {30, -2, 30, 7, 30, 4, 30, 6, 30};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        points.push_back({i, (i + 1) * 1e6, fields[i], margins[i], Verdict::Pass, Detector::Peak});
    }
    // An average trace of its own: its peak at 2 MHz is not merged with the peak readings.
    points.push_back({100, 1e6, 5, 10, Verdict::Pass, Detector::Average});
    points.push_back({101, 2e6, 20, 1, Verdict::Pass, Detector::Average});
    points.push_back({102, 3e6, 5, 10, Verdict::Pass, Detector::Average});
    // The peaks: 2 MHz (−2 dB), 4 MHz (7 dB, beyond the acceptance), 6 MHz (4 dB), 8 MHz (6 dB,
    // at it), and the average one (1 dB).
    EXPECT_EQ(FindSuspects(points, {6.0, 6.0, 25}), (std::vector<std::size_t>{1, 101, 5, 7}));
    EXPECT_EQ(FindSuspects(points, {6.0, 6.0, 2}), (std::vector<std::size_t>{1, 101}));
    EXPECT_EQ(FindSuspects(points, {6.0, 10.0, 25}), (std::vector<std::size_t>{1, 101, 5, 7, 3}));
    // A larger excursion leaves the 20 dB peak at 8 MHz (10 dB above its dips) out.
    EXPECT_EQ(FindSuspects(points, {12.0, 6.0, 25}), (std::vector<std::size_t>{1, 101, 5}));
    // A peak to be checked is a suspect whatever its margin: a peak reading over an average limit
    // but far under the peak one still needs its final measurement.
    points[3].verdict = Verdict::Check;
    EXPECT_EQ(FindSuspects(points, {6.0, 6.0, 25}), (std::vector<std::size_t>{1, 101, 5, 7, 3}));
}

// Two scans merged by maximum, each giving the higher reading where it has it; a frequency of
// one scan alone stays; readings of another detector at one frequency are both kept.
TEST(EmissionScan, ScansMergedByMaximum) {
    std::vector<Reading> horizontal = {{100e6, 40, Detector::Peak, 2, 0},
                                       {200e6, 30, Detector::Peak, 3, 0},
                                       {250e6, 31, Detector::Peak, 4, 0}};
    std::vector<Reading> vertical = {{100e6, 35, Detector::Peak, 7, 1},
                                     {200e6, 33, Detector::Peak, 8, 1},
                                     {200e6, 29, Detector::QuasiPeak, 9, 1},
                                     {300e6, 20, Detector::Peak, 10, 1}};
    const std::vector<Reading> merged = MergeScans({horizontal, vertical});
    const struct {
        double frequency;
        double level;
        std::uint32_t scan;
        std::size_t line;
        Detector detector;
    } expected[] = {{100e6, 40, 0, 2, Detector::Peak},
                    {200e6, 33, 1, 8, Detector::Peak},
                    {200e6, 29, 1, 9, Detector::QuasiPeak},
                    {250e6, 31, 0, 4, Detector::Peak},
                    {300e6, 20, 1, 10, Detector::Peak}};
    ASSERT_EQ(merged.size(), std::size(expected));
    for (std::size_t i = 0; i < merged.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(merged[i].frequency, expected[i].frequency);
        EXPECT_EQ(merged[i].level_dBuV, expected[i].level);
        EXPECT_EQ(merged[i].scan, expected[i].scan);
        EXPECT_EQ(merged[i].line, expected[i].line);
        EXPECT_EQ(merged[i].detector, expected[i].detector);
    }
    // One scan stays as it is, in its own order.
    std::vector<Reading> unordered = {{300e6, 1, std::nullopt, 2, 0},
                                      {100e6, 2, std::nullopt, 3, 0}};
    EXPECT_EQ(MergeScans({unordered}).front().frequency, 300e6);

    // The merged trace's readings name their scans in the Scan column.
    const MeasurementChain chain = FlatAntenna(10);
    const EmissionScan scan =
        EvaluateScan(&chain, "", {EmissionLimit::Cispr32ClassB, 3, std::nullopt}, merged,
                     {{"h.dat", "lab/h.dat"}, {"v.dat:Trace 2", "lab/v.dat"}});
    EXPECT_EQ(Text(RowsOf(scan, 0), "scan"), "h.dat");
    EXPECT_EQ(Text(RowsOf(scan, 1), "scan"), "v.dat:Trace 2");
}

}  // namespace
}  // namespace zantrix
