// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/immunity_rows.h"

#include <gtest/gtest.h>

#include <limits>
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

// A table's figure is named for out-of-range failures as the command line names it.
TEST(ImmunityInputRows, TableFiguresNameTheirFile) {
    const testing::TempFolder folder;
    testing::WriteBytes(folder / "c.csv", "Frequency [MHz],Loss [dB]\n80,1\n500,2\n");
    ImmunityInputs in = Band();
    in.cableLoss = LoadDbFigure(TransducerKind::Cable, folder / "c.csv", Interpolation::Linear);
    EXPECT_EQ(in.cableLoss.name, "cable c.csv");
    try {
        PlanImmunity(in);
        FAIL() << "planned";
    } catch (const OutOfRangeFailure& e) {
        EXPECT_EQ(e.Subject(), "cable c.csv");
    }
    EXPECT_THROW(LoadDbFigure(TransducerKind::Cable, folder / "none.csv", Interpolation::Linear),
                 EmcInputError);
}

TEST(ImmunityCsv, HeaderThenALineAFrequency) {
    ImmunityInputs in = Band();
    in.logPoints = 2;
    in.modulation = Modulation::Cw;
    in.testLevel = 3;
    const std::string csv = ImmunityCsv(PlanImmunity(in));
    // Fifteen significant digits, a level to twelve decimals.
    EXPECT_EQ(csv, ImmunityCsvHeader() + "80000000,0,0,2.7,34.31363764159,,,ok\n" +
                       "1000000000,0,0,2.7,34.31363764159,,,ok\n");
}

struct CountCase {
    const char* name;
    double number;
    std::size_t most;
    std::optional<std::size_t> count;
    const char* refusal;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

const CountCase kCounts[] = {
    {"Whole", 8, 100, 8, ""},
    {"Zero", 0, 100, 0, ""},
    {"Most", 100, 100, 100, ""},
    {"Fraction", 2.5, 100, std::nullopt, "not a whole number"},
    {"Negative", -1, 100, std::nullopt, "outside 0 to 100"},
    {"BeyondMost", 101, 100, std::nullopt, "outside 0 to 100"},
    // Beyond the range of the type the count is converted to: refused, not converted.
    {"BeyondInt", 1e20, 2147483647, std::nullopt, "outside 0 to 2147483647"},
    {"Infinite", std::numeric_limits<double>::infinity(), 100, std::nullopt, "not a whole number"},
};

class ImmunityCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(ImmunityCount, WholeAndInRange) {
    const CountCase& c = GetParam();
    const CountReading read = ReadCount(c.number, c.most);
    EXPECT_EQ(read.count, c.count);
    EXPECT_EQ(read.refusal, c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Table, ImmunityCount, ::testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
