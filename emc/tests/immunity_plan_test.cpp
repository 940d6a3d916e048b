// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/immunity_plan.h"

#include <gtest/gtest.h>

#include <string>

#include "emc/emc_failures.h"
#include "testsupport/temp_folder.h"

namespace zantrix {
namespace {

// Starts from default inputs and sets only the level, the modulation and the 80 MHz to 1 GHz band.
// Every other field keeps its default, and the tests below rely on those defaults: 3 m, a 1 %
// step, a 1 s dwell and 8 positions.
ImmunityInputs Band(double testLevel, Modulation modulation) {
    ImmunityInputs in;
    in.testLevel = testLevel;
    in.modulation = modulation;
    in.start = 80e6;
    in.stop = 1e9;
    return in;
}

// Sets only the constant and leaves the table empty, so the figure gives the same dB wherever it
// is asked. ImmunityPower relies on this to get one power at every frequency.
DbFigure Constant(double dB) {
    DbFigure figure;
    figure.constant = dB;
    return figure;
}

// One row of the power table: the field in V/m, the antenna gain in dBi, the cable loss in dB, the
// VSWR as a ratio, and the watts expected at every frequency.
struct PowerCase {
    const char* name;
    double testLevel;
    Modulation modulation;
    double gain_dBi;
    double cable_dB;
    double vswr;
    double watts;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const PowerCase& c, std::ostream* os) {
    *os << c.name;
}

// P = (E·d)²/(30·g)·10^(L/10)·mismatch·(1 + m)²: 3 V/m at 3 m, 0 dBi, CW: 81/30 = 2.70 W;
// 10 V/m, 6 dBi (3.981072), 2 dB (1.584893): 900/(30·3.981072)·1.584893 = 11.943 W, and with
// 80 % AM ·1.8² = 38.696 W; a VSWR of 2 makes |Γ| = 1/3 and the mismatch 1/(1 − 1/9) = 1.125
// (0.512 dB): 2.70·1.125 = 3.0375 W.
const PowerCase kPowers[] = {
    {"ThreeVoltsCw", 3, Modulation::Cw, 0, 0, 1, 2.70},
    {"TenVoltsSixDbiTwoDbCw", 10, Modulation::Cw, 6, 2, 1, 11.9432},
    {"TenVoltsSixDbiTwoDbAm80", 10, Modulation::Am, 6, 2, 1, 38.6960},
    {"VswrTwo", 3, Modulation::Cw, 0, 0, 2, 3.0375},
};

class ImmunityPower : public ::testing::TestWithParam<PowerCase> {};

// All figures are constants, so each of the 255 frequencies needs the same power, and the tally's
// maximum must equal it too. The 5e-5 W tolerance matches the four decimals given in kPowers.
TEST_P(ImmunityPower, AtEveryFrequency) {
    const PowerCase& c = GetParam();
    ImmunityInputs in = Band(c.testLevel, c.modulation);
    in.antennaGain = Constant(c.gain_dBi);
    in.cableLoss = Constant(c.cable_dB);
    in.vswr = c.vswr;
    const ImmunityPlan plan = PlanImmunity(in);
    for (const ImmunityPoint& p : plan.points) {
        EXPECT_NEAR(*p.requiredPower_W, c.watts, 5e-5) << p.frequency;
    }
    EXPECT_NEAR(*plan.tally.maxRequiredPower_W, c.watts, 5e-5);
}

// Names each instantiated test after its case, e.g. Table/ImmunityPower.AtEveryFrequency/VswrTwo.
INSTANTIATE_TEST_SUITE_P(Table, ImmunityPower, ::testing::ValuesIn(kPowers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImmunityPlan, MismatchCalibrationFieldAndModulation) {
    ImmunityInputs in = Band(10, Modulation::Am);
    in.vswr = 2.0;
    const ImmunityPlan plan = PlanImmunity(in);
    // 10·log10(1.125) = 0.5115 dB for a VSWR of 2.
    EXPECT_NEAR(plan.mismatch_dB, 0.5115, 5e-5);
    EXPECT_NEAR(plan.mismatchFactor, 1.125, 1e-12);
    // With AM the default depth of 80 % raises the 10 V/m level to 10·1.8 = 18 V/m during
    // calibration, and the power by 1.8² = 3.24.
    EXPECT_NEAR(plan.calibrationField, 18.0, 1e-12);
    EXPECT_NEAR(plan.modulationFactor, 3.24, 1e-12);
    in.modulation = Modulation::Cw;
    // CW adds nothing: the calibration field is the test level itself, exactly.
    EXPECT_EQ(PlanImmunity(in).calibrationField, 10.0);
}

// 80 MHz·1.01^k stays below 1 GHz up to k = 253 (991.74 MHz), since ln(12.5)/ln(1.01) = 253.8:
// 254 frequencies and the stop, 255; at 1 s and 8 positions 2040 s = 0:34:00.
TEST(ImmunityPlan, OnePercentStepsFrom80MHzTo1GHz) {
    const ImmunityPlan plan = PlanImmunity(Band(3, Modulation::Am));
    ASSERT_EQ(plan.points.size(), 255u);
    EXPECT_EQ(plan.points[0].frequency, 80e6);
    // 80 MHz·1.01 = 80.8 MHz; the tolerance allows for rounding in the product.
    EXPECT_NEAR(plan.points[1].frequency, 80.8e6, 1e-6);
    EXPECT_NEAR(plan.points[253].frequency, 991.74e6, 0.01e6);
    // 80 MHz·1.01^254 would be about 1001.7 MHz, beyond the stop, so the stop is added as the last
    // frequency, exactly 1 GHz.
    EXPECT_EQ(plan.points[254].frequency, 1e9);
    // 255 frequencies · 8 positions · 1 s dwell = 2040 s.
    EXPECT_EQ(plan.testLength, 2040.0);
    EXPECT_EQ(DurationText(plan.testLength), "0:34:00");
}

// When logPoints is set it takes the place of the percentage step. The case then expects that many
// frequencies, spaced by a constant ratio from start to stop.
struct FrequenciesCase {
    const char* name;
    double start, stop, step;
    std::optional<std::size_t> logPoints;
    std::vector<double> frequencies;
};

void PrintTo(const FrequenciesCase& c, std::ostream* os) {
    *os << c.name;
}

// 100·1.1 = 110 and 110·1.1 = 121, so the stop falls on a step and is not listed twice. A stop of
// 115 falls between 110 and 121 and is added. Three log points from 10 to 1000 use a ratio of
// (1000/10)^(1/2) = 10. One log point is enough when start equals stop.
const FrequenciesCase kFrequencies[] = {
    {"StopOnAStep", 100, 121, 10, {}, {100, 110, 121}},
    {"StopBetweenSteps", 100, 115, 10, {}, {100, 110, 115}},
    {"StartIsStop", 100, 100, 1, {}, {100}},
    {"LogPoints", 10, 1000, 1, 3, {10, 100, 1000}},
    {"OneLogPointForOneFrequency", 50, 50, 1, 1, {50}},
};

class PlanFrequencies : public ::testing::TestWithParam<FrequenciesCase> {};

// Inner frequencies need only match within 1e-9 of their value. The first and last must equal
// start and stop exactly, so the planner has to return the ends themselves rather than products of
// steps that may round away from them.
TEST_P(PlanFrequencies, StopIncluded) {
    const FrequenciesCase& c = GetParam();
    ImmunityInputs in;
    in.testLevel = 3;
    in.start = c.start;
    in.stop = c.stop;
    in.stepPercent = c.step;
    in.logPoints = c.logPoints;
    // The planner is asked for frequencies by index, without a whole plan being built.
    const ImmunityPlanner planner(in);
    ASSERT_EQ(planner.FrequencyCount(), c.frequencies.size());
    for (std::size_t i = 0; i < c.frequencies.size(); ++i) {
        EXPECT_NEAR(planner.FrequencyAt(i), c.frequencies[i], 1e-9 * c.frequencies[i]) << i;
    }
    EXPECT_EQ(planner.FrequencyAt(0), c.start);
    EXPECT_EQ(planner.FrequencyAt(c.frequencies.size() - 1), c.stop);
}

INSTANTIATE_TEST_SUITE_P(Table, PlanFrequencies, ::testing::ValuesIn(kFrequencies),
                         [](const auto& info) { return std::string(info.param.name); });

// A gain table of 0 dBi at 80 MHz and 10 dBi at 1 GHz gives 5 dBi at 540 MHz: 2.70 W/10^0.5 =
// 0.8538 W for 3 V/m CW.
TEST(ImmunityPlan, GainTableInterpolated) {
    ImmunityInputs in = Band(3, Modulation::Cw);
    // Interpolation is linear in frequency: (540 − 80)/(1000 − 80) = 0.5 of the way from 0 to 10
    // dBi, so 5 dBi.
    const TablePoint points[] = {{80e6, 0}, {1e9, 10}};
    in.antennaGain.table = TransducerTable(points, Interpolation::Linear);
    in.start = in.stop = 540e6;
    const ImmunityPlan plan = PlanImmunity(in);
    ASSERT_EQ(plan.points.size(), 1u);
    EXPECT_NEAR(*plan.points[0].antennaGain_dBi, 5.0, 1e-12);
    // 5 dBi is a gain of 10^0.5 = 3.1623, and 2.70/3.1623 = 0.853815 W.
    EXPECT_NEAR(*plan.points[0].requiredPower_W, 0.853815, 1e-6);
}

// A rated power of 10 W (40 dBm) at 80 MHz falling to 1 W (30 dBm) at 1 GHz, in dB against
// linear frequency, against 2.70 W (34.3136 dBm) needed everywhere: 5.69 dB of headroom at
// 80 MHz, −4.31 dB at 1 GHz. The headroom is below 0 above 609.0 MHz (51 of the 255
// frequencies) and below 1 dB from 514.3 MHz (17 more).
TEST(ImmunityPlan, AmplifierShortAtOneEndOnly) {
    ImmunityInputs in = Band(3, Modulation::Cw);
    // ratedPower is optional: it is set to an empty figure first so that its table can be filled
    // in.
    in.ratedPower = DbFigure{};
    in.ratedPower->table = AmplifierPowerTableFromText("Frequency [MHz],P1dB [W]\n80,10\n1000,1\n",
                                                       "amp.csv", Interpolation::Linear);
    const ImmunityPlan plan = PlanImmunity(in);
    // The 10 W end is 40 dBm, and 2.70 W is 10·log10(2700 mW) = 34.3136 dBm, so 40 − 34.3136 =
    // 5.6864 dB.
    EXPECT_NEAR(*plan.points.front().headroom_dB, 5.6864, 1e-4);
    EXPECT_FALSE(plan.points.front().shortOfPower);
    EXPECT_NEAR(*plan.points.back().headroom_dB, -4.3136, 1e-4);
    EXPECT_TRUE(plan.points.back().shortOfPower);
    // Short and marginal are counted apart: 51 frequencies with a negative headroom and 17 more
    // below 1 dB, which together are the top 68 of the 255.
    EXPECT_EQ(plan.tally.shortCount, 51u);
    EXPECT_EQ(plan.tally.marginalCount, 17u);
    // The worst frequency is the last one, where the rating is lowest while the required power
    // stays 2.70 W. worstPower_W is that required power, not the rating.
    EXPECT_EQ(plan.tally.worst, 254u);
    EXPECT_EQ(plan.tally.worstFrequency, 1e9);
    EXPECT_NEAR(plan.tally.worstPower_W, 2.70, 1e-9);
}

// A "[dBm]" header keeps the values as written (40 stays 40). 100 W becomes 10·log10(100 000 mW) =
// 50 dBm.
TEST(ImmunityPlan, AmplifierTables) {
    const TransducerTable dBm = AmplifierPowerTableFromText("f [MHz],P [dBm]\n80,40\n1000,30\n",
                                                            "a.csv", Interpolation::Linear);
    EXPECT_EQ(dBm.Values()[0], 40.0);
    EXPECT_NEAR(RatedPowerFromWatts(100).constant, 50.0, 1e-12);
    try {
        AmplifierPowerTableFromText("f [MHz],P [W]\n80,10\n1000,0\n", "a.csv",
                                    Interpolation::Linear);
        FAIL() << "read";
    } catch (const EmcInputError& e) {
        EXPECT_EQ(e.Line(), 3u);
        EXPECT_EQ(e.Message(), "a rated power is above 0 W, not 0");
    }
    // kW is not taken as a power unit, and a constant rating of 0 W is refused like a 0 W row.
    EXPECT_THROW(
        AmplifierPowerTableFromText("f [MHz],P [kW]\n80,1\n90,1\n", "a.csv", Interpolation::Linear),
        EmcInputError);
    EXPECT_THROW(RatedPowerFromWatts(0), EmcInputError);
}

// λ/(2·π) is 0.596 m at 80 MHz and 0.048 m at 1 GHz: at 0.5 m the low end lies in the near field.
TEST(ImmunityPlan, NearFieldWarning) {
    ImmunityInputs in = Band(3, Modulation::Cw);
    // λ = c/f is 3.75 m at 80 MHz, so λ/(2·π) = 0.596 m, more than 0.5 m. At 1 GHz it is 0.048 m,
    // less.
    in.distance = 0.5;
    const ImmunityPlan plan = PlanImmunity(in);
    EXPECT_TRUE(plan.points.front().insideNearField);
    EXPECT_FALSE(plan.points.back().insideNearField);
    EXPECT_TRUE(plan.tally.anyInsideNearField);
    // At the default 3 m every frequency of the band lies beyond λ/(2·π).
    EXPECT_FALSE(PlanImmunity(Band(3, Modulation::Cw)).tally.anyInsideNearField);
}

// change alters one field of a valid Band(3, Am); input is the field the error must name, and
// message is the whole expected what() text.
struct RefusedCase {
    const char* name;
    void (*change)(ImmunityInputs&);
    ImmunityInput input;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

using In = ImmunityInput;

// A named, linearly interpolated gain table over the band, so that the messages can quote "antenna
// gain g.csv" and the frequency where a value lies out of range.
DbFigure GainTable(double lowest_dBi, double highest_dBi) {
    DbFigure figure;
    const TablePoint points[] = {{80e6, lowest_dBi}, {1e9, highest_dBi}};
    figure.table = TransducerTable(points, Interpolation::Linear);
    figure.name = "antenna gain g.csv";
    return figure;
}

// Each case breaks exactly one input. 1e200 V/m squared exceeds the range of a double. A 1e-6 %
// step needs about ln(12.5)/1e-8 ≈ 2.5e8 frequencies, over the limit of 1e7. A dwell of 1e307 s
// times 255·8 exceeds about 1.8e308, the largest double.
const RefusedCase kRefused[] = {
    {"LevelZero", [](ImmunityInputs& in) { in.testLevel = 0; }, In::TestLevel,
     "the test level is above 0 V/m, not 0 V/m"},
    {"LevelNegative", [](ImmunityInputs& in) { in.testLevel = -3; }, In::TestLevel,
     "the test level is above 0 V/m, not -3 V/m"},
    {"LevelWhosePowerOverflows", [](ImmunityInputs& in) { in.testLevel = 1e200; }, In::TestLevel,
     "a test level of 1e+200 V/m at 3 m needs a power beyond the range of a double"},
    {"DepthAbove100", [](ImmunityInputs& in) { in.depthPercent = 101; }, In::Depth,
     "the modulation depth is 0 to 100 %, not 101 %"},
    {"DepthNegative", [](ImmunityInputs& in) { in.depthPercent = -1; }, In::Depth,
     "the modulation depth is 0 to 100 %, not -1 %"},
    {"StopBelowStart", [](ImmunityInputs& in) { in.stop = 70e6; }, In::Band,
     "the stop frequency 70 MHz lies below the start 80 MHz"},
    {"DistanceZero", [](ImmunityInputs& in) { in.distance = 0; }, In::Distance,
     "the distance is above 0 m, not 0 m"},
    {"VswrBelowOne", [](ImmunityInputs& in) { in.vswr = 0.5; }, In::Vswr,
     "the antenna's VSWR is 1 to 100, not 0.5"},
    {"VswrBeyondAHundred", [](ImmunityInputs& in) { in.vswr = 1e20; }, In::Vswr,
     "the antenna's VSWR is 1 to 100, not 1e+20"},
    {"GainBelowItsRange", [](ImmunityInputs& in) { in.antennaGain.constant = -400; },
     In::AntennaGain, "the antenna gain is -50 to 60 dBi, not -400 dBi"},
    {"GainAboveItsRange", [](ImmunityInputs& in) { in.antennaGain.constant = 60.5; },
     In::AntennaGain, "the antenna gain is -50 to 60 dBi, not 60.5 dBi"},
    {"GainTableBeyondItsRange", [](ImmunityInputs& in) { in.antennaGain = GainTable(0, 70); },
     In::AntennaGain, "antenna gain g.csv holds 70 dBi at 1 GHz, outside -50 to 60 dBi"},
    {"NegativeCableLoss", [](ImmunityInputs& in) { in.cableLoss.constant = -2; }, In::CableLoss,
     "the cable loss is 0 to 200 dB, not -2 dB"},
    {"CableLossBeyondItsRange", [](ImmunityInputs& in) { in.cableLoss.constant = 250; },
     In::CableLoss, "the cable loss is 0 to 200 dB, not 250 dB"},
    {"FurtherLossesBeyondTheirRange", [](ImmunityInputs& in) { in.furtherLosses_dB = 201; },
     In::FurtherLosses, "further losses are 0 to 200 dB, not 201 dB"},
    {"MarginBeyondItsRange", [](ImmunityInputs& in) { in.margin_dB = -1e308; }, In::Margin,
     "the margin is -200 to 200 dB, not -1e+308 dB"},
    {"NoPositions", [](ImmunityInputs& in) { in.positions = 0; }, In::Positions,
     "there is at least 1 position, not 0"},
    {"StepZero", [](ImmunityInputs& in) { in.stepPercent = 0; }, In::Step,
     "the step is above 0 %, not 0 %"},
    {"TooManyFrequencies", [](ImmunityInputs& in) { in.stepPercent = 1e-6; }, In::Step,
     "a step of 1e-06 % makes more than 10000000 test frequencies"},
    {"OneLogPointForABand", [](ImmunityInputs& in) { in.logPoints = 1; }, In::LogPoints,
     "a band from start to stop needs at least 2 log points"},
    {"DwellTooLongToCount", [](ImmunityInputs& in) { in.dwell = 1e307; }, In::Dwell,
     "a dwell of 1e+307 s makes the test too long to count"},
};

class ImmunityRefused : public ::testing::TestWithParam<RefusedCase> {};

// Catching ImmunityInputError checks both the exact text and which input it names. Any other
// exception type escapes the catch and fails the test.
TEST_P(ImmunityRefused, NamesTheInputAndItsRange) {
    const RefusedCase& c = GetParam();
    ImmunityInputs in = Band(3, Modulation::Am);
    c.change(in);
    try {
        PlanImmunity(in);
        FAIL() << "planned";
    } catch (const ImmunityInputError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
        EXPECT_EQ(e.Input(), c.input);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ImmunityRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// The ends of every range are taken.
TEST(ImmunityPlan, RangesIncludeTheirEnds) {
    // Each value sits exactly on the end of its range: gain −50 and 60 dBi, cable loss 200 dB,
    // VSWR 100, margin −200 dB. The plan must accept all of them and plan all 255 frequencies.
    ImmunityInputs in = Band(3, Modulation::Am);
    in.antennaGain = GainTable(-50, 60);
    in.cableLoss.constant = 200;
    in.vswr = 100;
    in.margin_dB = -200;
    EXPECT_EQ(PlanImmunity(in).points.size(), 255u);
}

// A cable table that ends at 900 MHz leaves the frequencies above it out, each with the reason,
// and plans the rest: 80 MHz·1.01^k ≤ 900 MHz up to k = 243 (891.9 MHz), so 244 are evaluated
// and 11 are not. Without a rating there is no verdict, and the summary's worst frequency is the
// one that needs the most power among those evaluated.
TEST(ImmunityPlan, FrequenciesBeyondATableAreNotEvaluated) {
    ImmunityInputs in = Band(3, Modulation::Am);
    // The cable loss rises linearly from 1 dB at 80 MHz to 2 dB at 900 MHz, and the table ends
    // there.
    const TablePoint points[] = {{80e6, 1}, {900e6, 2}};
    in.cableLoss.table = TransducerTable(points, Interpolation::Linear);
    in.cableLoss.name = "cable c.csv";
    const ImmunityPlan plan = PlanImmunity(in);
    ASSERT_EQ(plan.points.size(), 255u);
    // Indexes 0 to 243 lie within 900 MHz and are planned; 244 to 254 lie beyond it, 11
    // frequencies.
    EXPECT_EQ(plan.tally.notEvaluated, 11u);
    const ImmunityPoint& last = plan.points.back();
    EXPECT_FALSE(last.Evaluated());
    EXPECT_EQ(*last.failure, "outside the range of cable c.csv: 80 MHz to 900 MHz");
    // A frequency that is not evaluated keeps the failure text but has no required power and no
    // loss.
    EXPECT_FALSE(last.requiredPower_W);
    EXPECT_FALSE(last.loss_dB);
    // The gain, which its own table gives there, is kept.
    EXPECT_EQ(last.antennaGain_dBi, 0.0);
    EXPECT_TRUE(plan.points[243].Evaluated());
    EXPECT_FALSE(plan.points[244].Evaluated());
    // The first failure is the first frequency beyond 900 MHz, index 244.
    EXPECT_EQ(*plan.tally.firstFailureFrequency, plan.points[244].frequency);
    // 2 dB of cable at 900 MHz needs the most power.
    ASSERT_TRUE(plan.tally.worst);
    // The gain is constant and the loss grows with frequency, so the last evaluated frequency,
    // index 243, needs the most power.
    EXPECT_EQ(*plan.tally.worst, 243u);
    EXPECT_NEAR(*plan.tally.maxRequiredPower_W, *plan.points[243].requiredPower_W, 1e-12);
}

// A rating table that does not cover the band leaves the frequencies it does not cover without a
// verdict, but with their required power.
TEST(ImmunityPlan, FrequenciesBeyondTheRatingKeepTheirRequiredPower) {
    ImmunityInputs in = Band(3, Modulation::Cw);
    in.ratedPower = DbFigure{};
    // The rating begins at 100 MHz, so the frequencies from 80 MHz up to just below 100 MHz have
    // no rating.
    in.ratedPower->table = AmplifierPowerTableFromText(
        "Frequency [MHz],P1dB [W]\n100,10\n1000,10\n", "amp.csv", Interpolation::Linear);
    in.ratedPower->name = "amplifier rating amp.csv";
    const ImmunityPlan plan = PlanImmunity(in);
    const ImmunityPoint& first = plan.points.front();
    EXPECT_FALSE(first.Evaluated());
    // The required power does not depend on the rating, so it is still 2.70 W even though there is
    // no headroom.
    EXPECT_NEAR(*first.requiredPower_W, 2.70, 1e-9);
    EXPECT_FALSE(first.headroom_dB);
    EXPECT_EQ(*first.failure, "outside the range of amplifier rating amp.csv: 100 MHz to 1 GHz");
    EXPECT_TRUE(plan.points.back().Evaluated());
    // 10 W (40 dBm) exceeds the 34.31 dBm needed wherever the table covers the band, so nothing is
    // short.
    EXPECT_EQ(plan.tally.shortCount, 0u);
    // The worst frequency is one with a headroom.
    EXPECT_TRUE(plan.points[*plan.tally.worst].headroom_dB);
}

struct DurationCase {
    const char* name;
    double seconds;
    const char* text;
};

void PrintTo(const DurationCase& c, std::ostream* os) {
    *os << c.name;
}

// 59.5 s rounds to 60 s, so 0:01:00. 3661 = 3600 + 60 + 1. 100000 s = 27 h (97200 s) + 46 min
// (2760 s) + 40 s; hours are not wrapped at 24.
const DurationCase kDurations[] = {
    {"Zero", 0, "0:00:00"},
    {"RoundedToTheSecond", 59.5, "0:01:00"},
    {"HourMinuteSecond", 3661, "1:01:01"},
    {"MoreThanADay", 100000, "27:46:40"},
};

class Duration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(Duration, AsHoursMinutesSeconds) {
    EXPECT_EQ(DurationText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, Duration, ::testing::ValuesIn(kDurations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
