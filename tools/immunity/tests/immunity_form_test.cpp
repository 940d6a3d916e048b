// SPDX-License-Identifier: GPL-3.0-or-later
// The immunity planner's form read into the plan's inputs, its kept choices, and what its chart
// draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "emc/immunity_rows.h"
#include "testsupport/temp_folder.h"
#include "tools/immunity/immunity_choices.h"
#include "tools/immunity/immunity_curves.h"
#include "tools/immunity/immunity_report.h"

namespace zantrix {
namespace {

// 4 dBi at 80 MHz to 8 dBi at 1 GHz, linear in f.
constexpr const char* kGainTable = "Frequency [MHz],Gain [dBi]\n80,4\n1000,8\n";

TEST(ImmunityForm, DefaultsAreThePlansDefaults) {
    const ImmunityFormReading read = ReadImmunityForm(ImmunityForm{}, kDotLocale);
    ASSERT_TRUE(read.inputs) << read.refusal;
    const ImmunityInputs& in = *read.inputs;
    EXPECT_EQ(in.testLevel, 10.0);
    EXPECT_EQ(in.modulation, Modulation::Am);
    EXPECT_EQ(in.depthPercent, kDefaultDepthPercent);
    EXPECT_EQ(in.distance, kDefaultImmunityDistance);
    EXPECT_EQ(in.antennaGain.constant, 0.0);
    EXPECT_FALSE(in.antennaGain.table);
    EXPECT_EQ(in.vswr, 1.0);
    EXPECT_FALSE(in.ratedPower);
    EXPECT_EQ(in.start, 80e6);
    EXPECT_EQ(in.stop, 1e9);
    EXPECT_EQ(in.stepPercent, kDefaultStepPercent);
    EXPECT_FALSE(in.logPoints);
    EXPECT_EQ(in.dwell, kDefaultDwell);
    EXPECT_EQ(in.positions, kDefaultPositions);
}

// Values typed with a unit of their field, a prefix where the field takes one, and the locale's
// decimal separator.
TEST(ImmunityForm, TypedUnitsPrefixesAndSeparators) {
    ImmunityForm form;
    form.level = "140 dBuV/m";
    form.distance = "0,001 km";
    form.gain = "6,5 dBi";
    form.cable = "2dB";
    form.ratingSource = RatingSource::Constant;
    form.rating = "47 dBm";
    form.start = "80000 kHz";
    form.stop = "1";
    form.stopUnit = "GHz";
    form.dwell = "500 ms";
    form.stepKind = StepKind::LogPoints;
    form.logPoints = "200";
    const ImmunityFormReading read = ReadImmunityForm(form, kCommaLocale);
    ASSERT_TRUE(read.inputs) << read.refusal;
    const ImmunityInputs& in = *read.inputs;
    EXPECT_NEAR(in.testLevel, 10.0, 1e-12);
    EXPECT_EQ(in.distance, 1.0);
    EXPECT_EQ(in.antennaGain.constant, 6.5);
    EXPECT_EQ(in.cableLoss.constant, 2.0);
    EXPECT_NEAR(in.ratedPower->constant, 47.0, 1e-12);
    EXPECT_EQ(in.start, 80e6);
    EXPECT_EQ(in.stop, 1e9);
    EXPECT_EQ(in.dwell, 0.5);
    EXPECT_EQ(in.logPoints, 200u);
}

struct RefusalCase {
    const char* name;
    void (*change)(ImmunityForm&);
    const char* refusal;  // the start of the report's refusal
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

const RefusalCase kRefusals[] = {
    {"LevelNotANumber", [](ImmunityForm& f) { f.level = "ten"; },
     "test level: \"ten\" is not a number."},
    {"LevelZero", [](ImmunityForm& f) { f.level = "0"; },
     "test level: Check numeric value, must be > 0!"},
    {"LevelInAnotherQuantitysUnit", [](ImmunityForm& f) { f.level = "10 dBm"; },
     "test level: \"10 dBm\" is not a number."},
    {"StartNegative", [](ImmunityForm& f) { f.start = "-80"; },
     "band start: Check numeric value, must be > 0!"},
    {"GainInDb", [](ImmunityForm& f) { f.gain = "6 dB"; },
     "antenna gain: \"6 dB\" is not a number."},
    {"DepthWithAPrefix", [](ImmunityForm& f) { f.depth = "80k"; },
     "modulation depth: \"80k\" is not a number."},
    {"PositionsFraction", [](ImmunityForm& f) { f.positions = "2.5"; },
     "positions: not a whole number"},
    {"LogPointsTooMany",
     [](ImmunityForm& f) {
         f.stepKind = StepKind::LogPoints;
         f.logPoints = "1e9";
     },
     "log points: outside 0 to 10000000"},
    {"RatingZero",
     [](ImmunityForm& f) {
         f.ratingSource = RatingSource::Constant;
         f.rating = "0";
     },
     "amplifier rating: Check numeric value, must be > 0!"},
    {"TableWithoutAFile", [](ImmunityForm& f) { f.gainSource = FigureSource::Table; },
     "antenna gain table: no file chosen"},
    {"TableMissing",
     [](ImmunityForm& f) {
         f.cableSource = FigureSource::Table;
         f.cableTable = "no-such-table.csv";
     },
     "cable loss table: no-such-table.csv: "},
    // What the values must be for a plan is the plan's to say, in the command line's words after
    // the box's name.
    {"DepthAboveAHundred", [](ImmunityForm& f) { f.depth = "120"; },
     "modulation depth: the modulation depth is 0 to 100 %, not 120 %"},
    {"StopBelowStart",
     [](ImmunityForm& f) {
         f.stop = "70";
         f.stopUnit = "MHz";
     },
     "band: the stop frequency 70 MHz lies below the start 80 MHz"},
    {"NoPositions", [](ImmunityForm& f) { f.positions = ""; },
     "positions: there is at least 1 position, not 0"},
    {"VswrBeyondItsRange", [](ImmunityForm& f) { f.vswr = "1e20"; },
     "antenna VSWR: the antenna's VSWR is 1 to 100, not 1e+20"},
    {"MarginBeyondItsRange", [](ImmunityForm& f) { f.margin = "-1e308"; },
     "margin: the margin is -200 to 200 dB, not -1e+308 dB"},
    {"GainBeyondItsRange", [](ImmunityForm& f) { f.gain = "-400"; },
     "antenna gain: the antenna gain is -50 to 60 dBi, not -400 dBi"},
    {"CableLossBeyondItsRange", [](ImmunityForm& f) { f.cable = "300"; },
     "cable loss: the cable loss is 0 to 200 dB, not 300 dB"},
};

class ImmunityFormRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ImmunityFormRefusal, NamesTheBoxAndSaysWhy) {
    const RefusalCase& c = GetParam();
    ImmunityForm form;
    c.change(form);
    const ImmunityReport report = MakeImmunityReport(form, kDotLocale);
    EXPECT_FALSE(report.plan);
    EXPECT_TRUE(report.summary.empty());
    EXPECT_EQ(report.refusal.substr(0, std::string(c.refusal).size()), c.refusal) << report.refusal;
    EXPECT_EQ(ImmunityReportText(report, "today"),
              "Zantrix immunity plan\nDate: today\nRefused: " + report.refusal + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, ImmunityFormRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A gain table that ends at 1 GHz, asked for up to 2 GHz: the plan holds every frequency, those
// above 1 GHz not evaluated, and says how many and why. 80 MHz·1.01^k stays below 2 GHz up to
// k = 323 (324 frequencies and the stop); from k = 254 (1.0016 GHz) on, 70 and the stop lie
// beyond the table.
TEST(ImmunityReport, FrequenciesOutsideATableAreNotEvaluated) {
    const testing::TempFolder folder;
    testing::WriteBytes(folder / "gain.csv", kGainTable);
    ImmunityForm form;
    form.gainSource = FigureSource::Table;
    form.gainTable = (folder / "gain.csv").string();
    form.stop = "2";
    const ImmunityReport report = MakeImmunityReport(form, kDotLocale);
    ASSERT_TRUE(report.plan) << report.refusal;
    EXPECT_EQ(report.plan->points.size(), 325u);
    EXPECT_EQ(report.plan->tally.notEvaluated, 71u);
    EXPECT_TRUE(report.notEvaluated.starts_with(
        "71 of 325 test frequencies not evaluated, the first at 1.0016"))
        << report.notEvaluated;
    EXPECT_TRUE(report.notEvaluated.ends_with(
        ": outside the range of antenna gain gain.csv: 80 MHz to 1 GHz"))
        << report.notEvaluated;
    EXPECT_EQ(FindRow(report.summary, "notEvaluated")->text, "71");
}

// The worked example: 10 V/m at 3 m, 6 dBi, 2 dB of cable, 80 % AM: 38.696 W; 255 frequencies
// from 80 MHz to 1 GHz in 1 % steps, 0:34:00 at 1 s and 8 positions. Copy lists the inputs, then
// the summary.
TEST(ImmunityReport, CopyListsInputsThenSummary) {
    ImmunityForm form;
    form.gain = "6";
    form.cable = "2";
    const ImmunityReport report = MakeImmunityReport(form, kDotLocale);
    ASSERT_TRUE(report.plan) << report.refusal;
    const std::string text = ImmunityReportText(report, "today");
    EXPECT_EQ(text, "Zantrix immunity plan\nDate: today\n" + ReportText(report.inputRows) +
                        ReportText(report.summary));
    EXPECT_NE(text.find("Antenna gain: 6.000 dBi\nCable loss: 2.000 dB\n"), std::string::npos);
    EXPECT_NE(text.find("Test frequencies: 255\nTest length: 0:34:00\n"), std::string::npos);
    EXPECT_NE(text.find("Smallest amplifier rating for the band: 38.696 W\n"), std::string::npos);
}

TEST(ImmunityChoices, KeptAndReadBack) {
    ImmunityForm form;
    form.level = "3,5 V/m";
    form.modulation = Modulation::Cw;
    form.gainSource = FigureSource::Table;
    form.gainTable = "/tables/gain ä.csv";
    form.cableSource = FigureSource::Table;
    form.ratingSource = RatingSource::Table;
    form.startUnit = "kHz";
    form.stopUnit = "MHz";
    form.stepKind = StepKind::LogPoints;
    form.positions = "";
    std::map<std::string, std::string> stored;
    for (const auto& [name, value] : ImmunityChoiceEntries(form)) {
        stored[name] = value;
    }
    const ImmunityForm back = ReadImmunityChoices([&](const std::string& name) {
        const auto it = stored.find(name);
        return it == stored.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    EXPECT_EQ(ImmunityChoiceEntries(back), ImmunityChoiceEntries(form));
    EXPECT_EQ(back.gainTable, form.gainTable);
    EXPECT_EQ(back.modulation, Modulation::Cw);
}

// A stored choice that is none of the window's leaves that input at its default.
TEST(ImmunityChoices, UnknownChoicesKeepTheDefaults) {
    const std::map<std::string, std::string> stored = {
        {"Immunity/modulation", "fm"},  {"Immunity/gainSource", "2"},
        {"Immunity/ratingSource", ""},  {"Immunity/stepKind", "PERCENT"},
        {"Immunity/startUnit", "THz"},  {"Immunity/stopUnit", "ghz"},
        {"Immunity/level", "whatever"},
    };
    const ImmunityForm form = ReadImmunityChoices([&](const std::string& name) {
        const auto it = stored.find(name);
        return it == stored.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    const ImmunityForm defaults;
    EXPECT_EQ(form.modulation, defaults.modulation);
    EXPECT_EQ(form.gainSource, defaults.gainSource);
    EXPECT_EQ(form.ratingSource, defaults.ratingSource);
    EXPECT_EQ(form.stepKind, defaults.stepKind);
    EXPECT_EQ(form.startUnit, defaults.startUnit);
    EXPECT_EQ(form.stopUnit, defaults.stopUnit);
    // A typed text is kept as typed: the window refuses it where it reads it.
    EXPECT_EQ(form.level, "whatever");
}

// 10 V/m CW at 3 m over the gain table needs 30 W/g: 11.94 W at 80 MHz (4 dBi) falling to
// 4.75 W at 1 GHz (8 dBi). A 10 W amplifier is short where g < 3, below 4.771 dBi, that is below
// 80 + 0.771/4·920 = 257.4 MHz: one stretch of shortfall from the start of the band to there.
TEST(ImmunityCurves, ShortfallFromTheStartToTheCrossing) {
    const testing::TempFolder folder;
    testing::WriteBytes(folder / "gain.csv", kGainTable);
    ImmunityForm form;
    form.modulation = Modulation::Cw;
    form.gainSource = FigureSource::Table;
    form.gainTable = (folder / "gain.csv").string();
    form.ratingSource = RatingSource::Constant;
    form.rating = "10";
    const ImmunityReport report = MakeImmunityReport(form, kDotLocale);
    ASSERT_TRUE(report.plan) << report.refusal;
    const ImmunityCurves curves =
        ComputeImmunityCurves(*report.plan, *FindUnit(Key::Frequency, "MHz"));

    ASSERT_EQ(curves.required.points.size(), 255u);
    EXPECT_EQ(curves.required.points.front().x, 80.0);
    EXPECT_NEAR(curves.required.points.front().y, 11.943, 5e-4);
    ASSERT_TRUE(curves.required.operatingPoint);
    EXPECT_EQ(curves.required.operatingPoint->x, 80.0);
    EXPECT_FALSE(curves.required.nearField);
    ASSERT_EQ(curves.rated.size(), 1u);
    EXPECT_NEAR(curves.rated.front().back().y, 10.0, 1e-9);

    ASSERT_EQ(curves.shortfall.size(), 1u);
    const std::vector<BandPoint>& band = curves.shortfall.front();
    EXPECT_EQ(band.front().x, 80.0);
    EXPECT_NEAR(band.front().lower, 10.0, 1e-9);
    EXPECT_NEAR(band.front().upper, 11.943, 5e-4);
    // The crossing, interpolated between the two test frequencies around it.
    EXPECT_NEAR(band.back().x, 257.4, 0.5);
    EXPECT_NEAR(band.back().lower, 10.0, 0.01);
    EXPECT_EQ(band.back().lower, band.back().upper);
    for (const BandPoint& p : band) {
        EXPECT_GE(p.upper, p.lower);
    }
}

// A plan longer than the chart draws is thinned; the first, last and worst frequencies stay, and
// so does a dip of the rated power at a single frequency.
TEST(ImmunityCurves, ALongPlanIsThinnedWithoutLosingItsWorst) {
    ImmunityInputs in;
    in.testLevel = 3;
    in.start = 80e6;
    in.stop = 6e9;
    in.stepPercent = 0.01;
    in.ratedPower = RatedPowerFromWatts(10);
    ImmunityPlan plan = PlanImmunity(in);
    ASSERT_GT(plan.points.size(), 4 * kMostDrawnFrequencies);
    ImmunityPoint& dip = plan.points[12345];
    dip.ratedPower_dBm = 20.0;
    dip.headroom_dB = *dip.ratedPower_dBm - *dip.requiredPower_dBm;
    dip.shortOfPower = true;
    plan.tally.worst = 12345;
    const std::vector<std::size_t> drawn = DrawnFrequencies(plan);
    EXPECT_LE(drawn.size(), kMostDrawnFrequencies + 3);
    EXPECT_EQ(drawn.front(), 0u);
    EXPECT_EQ(drawn.back(), plan.points.size() - 1);
    EXPECT_TRUE(std::ranges::binary_search(drawn, 12345u));
    EXPECT_TRUE(std::ranges::is_sorted(drawn));
    const ImmunityCurves curves = ComputeImmunityCurves(plan, *FindUnit(Key::Frequency, "MHz"));
    EXPECT_EQ(curves.shortfall.size(), 1u);
}

}  // namespace
}  // namespace zantrix
