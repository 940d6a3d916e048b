// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/immunity_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emc/emc_failures.h"
#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

ImmunityInputs Band() {
    ImmunityInputs in;
    in.testLevel = 10;
    in.start = 80e6;
    in.stop = 1e9;
    return in;
}

std::string Texts(const Report& rows) {
    std::string texts;
    for (const ReportRow& row : rows) {
        texts += row.key + "=" + row.text + "\n";
    }
    return texts;
}

// The inputs the summary leaves out, as Copy lists them: a table named by its file, a rated power
// given in watts shown in watts again, the step or the log points.
TEST(ImmunityInputRows, ConstantsAndTables) {
    const testing::TempFolder folder;
    testing::WriteBytes(folder / "gain.csv", "Frequency [MHz],Gain [dBi]\n80,4\n1000,8\n");
    testing::WriteBytes(folder / "amp.csv", "Frequency [MHz],P1dB [W]\n80,50\n1000,30\n");

    ImmunityInputs in = Band();
    in.antennaGain.constant = 6;
    in.cableLoss.constant = 2;
    in.vswr = 1.5;
    in.margin_dB = -1;
    in.ratedPower = RatedPowerFromWatts(50);
    EXPECT_EQ(Texts(ImmunityInputRows(in, kCommaLocale)),
              "antennaGain_dBi=6,000 dBi\ncableLoss_dB=2,000 dB\nfurtherLosses_dB=0,000 dB\n"
              "vswr=1,500\nmargin_dB=-1,000 dB\nratedPower_W=50,000 W\nstart_Hz=80,000 MHz\n"
              "stop_Hz=1,000 GHz\nstep=1 %\ndwell_s=1,000 s\npositions=8\n");
    EXPECT_EQ(*FindRow(ImmunityInputRows(in, kDotLocale), "ratedPower_W")->value, 50.0);

    in.antennaGain =
        LoadDbFigure(TransducerKind::AntennaGain, folder / "gain.csv", Interpolation::Linear);
    in.ratedPower = LoadRatedPowerFigure(folder / "amp.csv", Interpolation::Linear);
    in.logPoints = 200;
    const Report rows = ImmunityInputRows(in, kDotLocale);
    EXPECT_EQ(FindRow(rows, "antennaGain_dBi")->text, "table gain.csv");
    EXPECT_FALSE(FindRow(rows, "antennaGain_dBi")->value);
    EXPECT_EQ(FindRow(rows, "ratedPower_W")->text, "table amp.csv");
    EXPECT_EQ(FindRow(rows, "step")->text, "200 log points");
    in.ratedPower.reset();
    EXPECT_EQ(FindRow(ImmunityInputRows(in, kDotLocale), "ratedPower_W")->text, "none");
}

// A table's figure is named in the reason a frequency outside it is not evaluated.
TEST(ImmunityInputRows, TableFiguresNameTheirFile) {
    const testing::TempFolder folder;
    testing::WriteBytes(folder / "c.csv", "Frequency [MHz],Loss [dB]\n80,1\n500,2\n");
    ImmunityInputs in = Band();
    in.cableLoss = LoadDbFigure(TransducerKind::Cable, folder / "c.csv", Interpolation::Linear);
    EXPECT_EQ(in.cableLoss.name, "cable c.csv");
    const ImmunityPlan plan = PlanImmunity(in);
    EXPECT_EQ(*plan.points.back().failure, "outside the range of cable c.csv: 80 MHz to 500 MHz");
    EXPECT_THROW(LoadDbFigure(TransducerKind::Cable, folder / "none.csv", Interpolation::Linear),
                 EmcInputError);
}

ImmunityInputs TwoPoints() {
    ImmunityInputs in = Band();
    in.logPoints = 2;
    in.modulation = Modulation::Cw;
    in.testLevel = 3;
    return in;
}

// Fifteen significant digits, a level to twelve decimals; without an amplifier no rated power, no
// headroom and no verdict; every frequency evaluated, outside the near field.
TEST(ImmunityCsv, HeaderThenALineAFrequency) {
    const std::string csv = ImmunityCsv(PlanImmunity(TwoPoints()));
    EXPECT_EQ(csv,
              "Frequency [Hz],Gain [dBi],Loss [dB],Required power [W],Required power [dBm],"
              "Rated power [W],Headroom [dB],Verdict,Not evaluated,Near field\n"
              "80000000,0,0,2.7,34.31363764159,,,,,no\n"
              "1000000000,0,0,2.7,34.31363764159,,,,,no\n");
}

// A frequency beyond the gain table: its frequency, the loss and rating the other figures give,
// its verdict, its reason (quoted where it holds a comma) and whether it lies in the near field
// (λ/(2·π) = 0.596 m at 80 MHz); no gain, no power, no headroom. At 1 GHz 3 V/m CW at 0.5 m needs
// (3·0.5)²/30 = 0.075 W (18.751 dBm); 2 W (33.010 dBm) leave 14.260 dB.
TEST(ImmunityCsv, FrequencyNotEvaluated) {
    ImmunityInputs in = TwoPoints();
    in.distance = 0.5;
    const TablePoint points[] = {{100e6, 0}, {1e9, 0}};
    in.antennaGain.table = TransducerTable(points, Interpolation::Linear);
    in.antennaGain.name = "antenna gain g,1.csv";
    in.ratedPower = RatedPowerFromWatts(2);
    EXPECT_EQ(ImmunityCsv(PlanImmunity(in)),
              ImmunityCsvHeader() +
                  "80000000,,0,,,2,,not evaluated,\"outside the range of antenna gain g,1.csv: 100 "
                  "MHz to 1 GHz\",yes\n"
                  "1000000000,0,0,0.075,18.750612633917,2,14.259687322723,ok,,no\n");
}

// The CSV's columns are the rows' labels and units, in the rows' order.
TEST(ImmunityCsv, ColumnsAreTheRowsOfAFrequency) {
    const ImmunityPlan plan = PlanImmunity(TwoPoints());
    std::string titles;
    for (const ReportRow& row : ImmunityPointRows(plan.points[0], kDotLocale)) {
        titles += (titles.empty() ? "" : ",") + ColumnTitle(row.label, row.unit);
    }
    EXPECT_EQ(titles + "\n", ImmunityCsvHeader());
}

// What the table and the window show for a frequency: "-" where there is no figure and no
// verdict; the verdict's state for its colour.
TEST(ImmunityPointRows, NoVerdictWithoutARating) {
    const ImmunityPlan plan = PlanImmunity(TwoPoints());
    const Report rows = ImmunityPointRows(plan.points[0], kDotLocale);
    EXPECT_EQ(FindRow(rows, "requiredPower_W")->text, "2.700 W");
    EXPECT_EQ(FindRow(rows, "ratedPower_W")->text, "-");
    EXPECT_EQ(FindRow(rows, "verdict")->text, "-");
    EXPECT_EQ(FindRow(rows, "verdict")->state, RowState::Plain);
    EXPECT_EQ(FindRow(rows, "failure")->text, "");
    EXPECT_EQ(FindRow(rows, "nearField")->text, "no");
    // The values, which CSV and JSON write, hold no verdict at all.
    Report values;
    ImmunityPointValues(plan.points[0], values);
    EXPECT_EQ(FindRow(values, "verdict")->text, "");
}

std::string SummaryTexts(const ImmunityInputs& in) {
    std::string texts;
    const Report rows = ImmunitySummaryRows(in, PlanImmunity(in), kDotLocale);
    for (const char* key : {"notEvaluated", "shortCount", "marginalCount", "verdict"}) {
        const ReportRow* row = FindRow(rows, key);
        texts += std::string(key) + "=" + (row ? row->text : "(none)") + "\n";
    }
    return texts;
}

// Without a rating nothing is counted short or marginal, and there is no verdict; a band that a
// table does not cover everywhere has none either, unless a frequency is short already.
TEST(ImmunitySummaryRows, CountsAndVerdict) {
    ImmunityInputs in = TwoPoints();
    EXPECT_EQ(SummaryTexts(in), "notEvaluated=\nshortCount=-\nmarginalCount=-\nverdict=\n");
    EXPECT_FALSE(
        FindRow(ImmunitySummaryRows(in, PlanImmunity(in), kDotLocale), "shortCount")->value);
    in.ratedPower = RatedPowerFromWatts(2);
    EXPECT_EQ(SummaryTexts(in),
              "notEvaluated=\nshortCount=2\nmarginalCount=0\n"
              "verdict=the amplifier is short of power at 2 frequencies\n");
    in.ratedPower = RatedPowerFromWatts(3);
    EXPECT_EQ(SummaryTexts(in),
              "notEvaluated=\nshortCount=0\nmarginalCount=2\n"
              "verdict=the amplifier covers the band\n");
    const TablePoint points[] = {{100e6, 0}, {1e9, 0}};
    in.antennaGain.table = TransducerTable(points, Interpolation::Linear);
    EXPECT_EQ(SummaryTexts(in),
              "notEvaluated=1\nshortCount=0\nmarginalCount=1\n"
              "verdict=none: 1 of 2 test frequencies not evaluated\n");
    // Nothing evaluated: no worst frequency, no required power.
    in.start = in.stop = 50e6;
    const Report rows = ImmunitySummaryRows(in, PlanImmunity(in), kDotLocale);
    EXPECT_EQ(FindRow(rows, "worstFrequency_Hz")->text, "-");
    EXPECT_EQ(FindRow(rows, "maxRequired_W")->text, "-");
    EXPECT_FALSE(FindRow(rows, "maxRequired_W")->value);
}

}  // namespace
}  // namespace zantrix
