// SPDX-License-Identifier: GPL-3.0-or-later
// The immunity planner's and the link budget's command lines against the built program: no
// verdict without a rating, refusals that name the option, its text and its range, frequencies
// beyond a table written as not evaluated, counts and frequency units read alike everywhere, and
// an answer of millions of frequencies in bounded memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/tests/cli_run.h"

namespace zantrix::cli {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// 10 V/m at 3 m with 80 % AM and 6 dBi: (10·3)²/(30·3.981072)·3.24 = 24.416 W at every
// frequency.
std::vector<std::string> Immunity(std::vector<std::string> more) {
    std::vector<std::string> args{"immunity", "--level", "10V/m",     "--gain",
                                  "6dBi",     "--band",  "80MHz:1GHz"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

const CliCase kCases[] = {
    // No rating, no verdict: the Verdict cell empty, the counts of short and marginal frequencies
    // "-" and no verdict for the band.
    {"NoRatingCsv",
     Immunity({"--points", "2", "--format", "csv"}),
     0,
     {"Frequency [Hz],Gain [dBi],Loss [dB],Required power [W],Required power [dBm],Rated power "
      "[W],Headroom [dB],Verdict,Not evaluated,Near field\n",
      "80000000,6,0,24.4155361142731,43.876662649263,,,,,no\n",
      "1000000000,6,0,24.4155361142731,43.876662649263,,,,,no\n"},
     ""},
    {"NoRatingTable",
     Immunity({"--points", "2"}),
     0,
     {"Verdict  Near field\n", " 43.877 dBm            -         -        -          no\n",
      "Frequencies short of power                  -\n",
      "Frequencies with less than 1 dB headroom    -\n"},
     ""},
    {"FailOnShortWithoutARating",
     Immunity({"--fail-on-short"}),
     2,
     {},
     "--fail-on-short: needs --amplifier or --amplifier-table: without a rated power there is no "
     "verdict"},
    // Implausible values, refused with the option, its text and the range.
    {"VswrBeyondItsRange",
     Immunity({"--vswr", "1e20"}),
     2,
     {},
     "--vswr 1e20: the antenna's VSWR is 1 to 100, not 1e+20"},
    {"MarginBeyondItsRange",
     Immunity({"--margin", "-1e308"}),
     2,
     {},
     "--margin -1e308: the margin is -200 to 200 dB, not -1e+308 dB"},
    {"GainBeyondItsRange",
     {"immunity", "--level", "10V/m", "--gain", "-400dBi", "--band", "80MHz:1GHz"},
     2,
     {},
     "--gain -400dBi: the antenna gain is -50 to 60 dBi, not -400 dBi"},
    {"CableLossBeyondItsRange",
     Immunity({"--cable", "250dB"}),
     2,
     {},
     "--cable 250dB: the cable loss is 0 to 200 dB, not 250 dB"},
    {"ExtraLossBeyondItsRange",
     Immunity({"--extra-loss", "201"}),
     2,
     {},
     "--extra-loss 201: further losses are 0 to 200 dB, not 201 dB"},
    {"LevelWhosePowerOverflows",
     {"immunity", "--level", "1e200V/m", "--gain", "6dBi", "--band", "80MHz:1GHz"},
     2,
     {},
     "--level 1e200V/m: a test level of 1e+200 V/m at 3 m needs a power beyond the range of a "
     "double"},
    {"TooManyFrequencies",
     Immunity({"--step", "1e-6%"}),
     2,
     {},
     "--step 1e-6%: a step of 1e-06 % makes more than 10000000 test frequencies"},
    {"GainTableThatDoesNotRead",
     {"immunity", "--level", "10V/m", "--gain-table", Fixture("emc/bad_readings.csv"), "--band",
      "80MHz:1GHz"},
     2,
     {},
     "--gain-table: "},
    {"BudgetTxLossBeyondItsRange",
     {"--sensitivity", "-100dBm", "--tx-loss", "300dB"},
     2,
     {},
     "--tx-loss 300dB: the transmitter's feeder loss must be -200 to 200 dB, not 300 dB"},
    {"BudgetRxLossBeyondItsRange",
     {"--sensitivity", "-100dBm", "--rx-loss", "-1e300"},
     2,
     {},
     "--rx-loss -1e300: the receiver's feeder loss must be -200 to 200 dB, not -1e+300 dB"},
    {"BudgetExtraLossBeyondItsRange",
     {"--sensitivity", "-100dBm", "--extra-loss", "1000dB"},
     2,
     {},
     "--extra-loss 1000dB: the further losses must be -200 to 200 dB, not 1000 dB"},
    {"BudgetMarginBeyondItsRange",
     {"--sensitivity", "-100dBm", "--margin", "-250dB"},
     2,
     {},
     "--margin -250dB: the chosen margin must be -200 to 200 dB, not -250 dB"},
    // The parts of --receiver and --antenna-size: each once, at least one.
    {"ReceiverPartTwice",
     {"--receiver", "B=1MHz,b=2MHz"},
     2,
     {},
     "--receiver B=1MHz,b=2MHz: the part \"b\" is given twice"},
    {"ReceiverEmpty",
     {"--receiver", ""},
     2,
     {},
     "--receiver \"\": expected NAME=VALUE parts separated by commas, such as "
     "B=25kHz,NF=5dB,SNR=12dB"},
    {"AntennaSizePartTwice",
     {"--sensitivity", "-100dBm", "--antenna-size", "Dt=1m,Dr=1m,Dt=2m"},
     2,
     {},
     "--antenna-size Dt=1m,Dr=1m,Dt=2m: the part \"Dt\" is given twice"},
    // Every count is read alike: a whole number, in digits or with an exponent.
    {"PointsWithAnExponent",
     Immunity({"--points", "1e2"}),
     0,
     {"Test frequencies  ", " 100\n"},
     ""},
    {"PositionsWithAnExponent",
     Immunity({"--positions", "1e1"}),
     0,
     {"0:42:30\n"},  // 255 frequencies · 1 s · 10 positions
     ""},
    {"PointsNotWhole", Immunity({"--points", "1.5"}), 2, {}, "--points 1.5: not a whole number"},
    {"PositionsNotWhole",
     Immunity({"--positions", "2.5e0"}),
     2,
     {},
     "--positions 2.5e0: not a whole number"},
    {"SweepPointsWithAnExponent", {"--sweep", "f=1MHz:3MHz:3e0"}, 0, {"3.000 M"}, ""},
    {"SweepPointsNotWhole",
     {"--sweep", "f=1MHz:3MHz:2.5"},
     2,
     {},
     "--sweep f=1MHz:3MHz:2.5: POINTS must be a whole number from 2 to 10000000"},
    // A frequency unit in any letter case; a prefix letter before Hz stays a prefix.
    {"FrequencyUnitInLowerCase", {"f=100mhz"}, 0, {"Frequency  f    100.000 MHz\n"}, ""},
    {"BandInAnyLetterCase",
     {"immunity", "--level", "10V/m", "--gain", "6dBi", "--band", "80mhz:1GHZ"},
     0,
     {" 255\n"},
     ""},
    {"MillihertzStaysMillihertz", {"f=1mHz"}, 0, {"Frequency  f    1.000 mHz\n"}, ""},
    {"OutputUnitInLowerCase", {"--unit", "f=ghz"}, 0, {"Frequency  f    1.000 GHz\n"}, ""},
    {"MillihertzIsNoOutputUnit",
     {"--unit", "f=mHz"},
     2,
     {},
     "--unit f=mHz: unknown unit \"mHz\" for Frequency (units: Hz, kHz, MHz, GHz)"},
};

class ImmunityCommandLines : public ::testing::TestWithParam<CliCase> {};

TEST_P(ImmunityCommandLines, StatusOutputAndError) {
    ExpectCliCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cli, ImmunityCommandLines, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// A band that begins below the gain table (80 MHz to 1 GHz): every frequency is written, those
// below 80 MHz not evaluated with the reason, the summary counts them, and the program ends with
// status 3 and one line naming the first. 30 MHz·1.01^k stays below 80 MHz up to k = 98.
TEST(ImmunityCli, FrequenciesBeyondATableAreWrittenThenStatusThree) {
    const std::vector<std::string> args{
        "immunity", "--level",    "10V/m",       "--gain-table", Fixture("emc/gain.csv"),
        "--band",   "30MHz:1GHz", "--amplifier", "100W"};
    std::vector<std::string> csvArgs = args;
    csvArgs.insert(csvArgs.end(), {"--format", "csv"});
    const Outcome csv = RunCli(csvArgs);
    EXPECT_EQ(csv.status, 3);
    EXPECT_EQ(
        csv.err,
        "zantrix-cli: immunity: 99 of 354 test frequencies not evaluated, the first at 30 MHz: "
        "outside the range of antenna gain gain.csv: 80 MHz to 1 GHz\n");
    const std::vector<std::string> lines = Lines(csv.out);
    ASSERT_EQ(lines.size(), 355u);
    EXPECT_EQ(lines[1],
              "30000000,,0,,,100,,not evaluated,outside the range of antenna gain gain.csv: 80 "
              "MHz to 1 GHz,no");
    EXPECT_NE(lines[99].find(",not evaluated,"), std::string::npos) << lines[99];
    EXPECT_TRUE(lines[100].ends_with(",ok,,no")) << lines[100];

    const Outcome table = RunCli(args);
    EXPECT_EQ(table.status, 3);
    EXPECT_NE(table.out.find("Not evaluated  Near field\n"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Frequencies not evaluated                   99\n"), std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("none: 99 of 354 test frequencies not evaluated\n"), std::string::npos)
        << table.out;

    std::vector<std::string> jsonArgs = args;
    jsonArgs.insert(jsonArgs.end(), {"--format", "json"});
    const Outcome json = RunCli(jsonArgs);
    EXPECT_EQ(json.status, 3);
    const nlohmann::json object = nlohmann::json::parse(json.out);
    EXPECT_EQ(object["frequencies"][0]["verdict"], "not evaluated");
    EXPECT_EQ(object["frequencies"][0]["failure"],
              "outside the range of antenna gain gain.csv: 80 MHz to 1 GHz");
    EXPECT_TRUE(object["frequencies"][0]["requiredPower_W"].is_null());
    EXPECT_TRUE(object["frequencies"][99]["failure"].is_null());
    EXPECT_EQ(object["summary"]["notEvaluated"], 99);
}

// JSON without a rating: the verdict of every frequency and the counts are null. The stream is
// laid out as nlohmann's dump(2) lays out the whole object.
TEST(ImmunityCli, JsonWithoutARating) {
    const Outcome outcome =
        RunCli(Immunity({"--points", "3", "--distance", "0.5m", "--format", "json"}));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(outcome.out);
    EXPECT_EQ(object.dump(2) + "\n", outcome.out);
    ASSERT_EQ(object["frequencies"].size(), 3u);
    const nlohmann::ordered_json& first = object["frequencies"][0];
    EXPECT_TRUE(first["verdict"].is_null());
    EXPECT_TRUE(first["ratedPower_W"].is_null());
    EXPECT_TRUE(first["failure"].is_null());
    // λ/(2·π) at 80 MHz is 0.596 m: 0.5 m lies in the near field there, not at 1 GHz.
    EXPECT_EQ(first["nearField"], true);
    EXPECT_EQ(object["frequencies"][2]["nearField"], false);
    EXPECT_TRUE(object["summary"]["shortCount"].is_null());
    EXPECT_TRUE(object["summary"]["marginalCount"].is_null());
    EXPECT_TRUE(object["summary"]["verdict"].is_null());
    EXPECT_EQ(object["summary"]["testFrequencies"], 3);
    EXPECT_EQ(object["summary"]["notEvaluated"], 0);
}

// 300,000 frequencies in every format: the answer streams, so the program's peak memory stays
// far below the answer's size (written whole, 10^6 frequencies took 210 MB as CSV, 760 MB as a
// table and 1.8 GB as JSON; streamed, 6 MB each); the table measures its columns in a first pass
// and keeps no row either. Under the address sanitizer, whose quarantine keeps freed memory, the
// figure says nothing.
TEST(ImmunityCli, ManyFrequenciesInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory";
#endif
    constexpr long kMostKiB = 50 * 1024;
    for (const char* format : {"csv", "json", "table"}) {
        SCOPED_TRACE(format);
        const Outcome outcome =
            RunCli(Immunity({"--points", "300000", "--amplifier", "30W", "--format", format}),
                   "/dev/null");
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_LT(outcome.maxResidentKiB, kMostKiB);
    }
}

// A full disk: the first chunk that is not written ends the run with status 1.
TEST(ImmunityCli, FullDiskIsAnOutputFailure) {
    const Outcome outcome =
        RunProgram({ZANTRIX_CLI_PATH, "immunity", "--level", "10V/m", "--gain", "6dBi", "--band",
                    "80MHz:1GHz", "--points", "10000000", "--format", "csv"},
                   "/dev/full");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "zantrix-cli: cannot write the answer\n");
}

}  // namespace
}  // namespace zantrix::cli
