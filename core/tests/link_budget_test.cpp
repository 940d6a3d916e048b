// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_budget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/link_figures.h"
#include "core/tests/default_link.h"
#include "numeric/levels.h"

namespace zantrix {
namespace {

void ExpectRelative(double actual, double expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual / expected, 1.0, tolerance) << actual << " vs " << expected;
}

// Levels in dB and dBm are compared to a fixed number of digits, not relatively: a margin may be
// near 0.
void ExpectFigure(const std::optional<double>& actual, const std::optional<double>& expected,
                  const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-9 * std::max(1.0, std::fabs(*expected)));
    }
}

struct BudgetCase {
    const char* name;
    double f, gt_dB, gr_dB, r, ptx;
    LinkBudgetInputs inputs;
    double eirpW, eirpDbm, inputDbm;
    std::optional<double> noiseFloor, sensitivity, margin, snr, zeroMarginRange, chosenRange;
    double fresnelMid;
    std::optional<double> fresnelPoint, txFarField;
    std::optional<bool> txShorter;
    std::optional<double> rxFarField;
    std::optional<bool> rxShorter;
};

void PrintTo(const BudgetCase& c, std::ostream* os) {
    *os << c.name;
}

// Worked by hand with k·T0 = 1.380649e-23 · 290 = 4.00388e-21 W/Hz = -173.975187 dBm/Hz,
// λ = 299792458/f, Prx = Ptx·Gt·Gr·(λ/(4·π·R))², and the range R·10^(margin/20).
//
// | case           | B       | NF | SNR | N (dBm)     | sensitivity (dBm) | input (dBm) | margin
// (dB) |
// |----------------|---------|----|-----|-------------|-------------------|-------------|-------------|
// | Pmr            | 25 kHz  | 5  | 12  | -124.995787 | -112.995787       | -64.465380  | 48.530407
// | | WlanWithLosses | 1 MHz   | 3  | 10  | -110.975187 | -100.975187       | -77.052008
// | 23.923179   | | Typed          | —       | —  | —   | —           | -90 (typed)       |
// -71.052008  | 18.947992   |
//
// 25 kHz: 10·log10(25000) = 43.979400, so N = -173.975187 + 43.979400 + 5 = -124.995787 dBm
// (-125.0, not -124.0) and the sensitivity -112.995787 dBm = -113.0.
const BudgetCase kBudgets[] = {
    // 446 MHz, 0 dBi both, 2 km, 0.5 W: λ = 0.672180 m, path loss 91.455080 dB, so Prx = 26.989700
    // - 91.455080 = -64.465380 dBm. Margin 48.530407 dB, SNR 60.530407 dB, range 2000·10^2.426520
    // = 534011.17 m. Fresnel radius at 1 km: sqrt(λ·500) = 18.332763 m.
    {"Pmr",
     446e6,
     0,
     0,
     2000,
     0.5,
     {.receiver = ReceiverNoise{25e3, 5.0, 12.0}},
     0.5,
     26.989700043360188,
     -64.46538026604565,
     -124.99578710750773,
     -112.99578710750773,
     48.53040684146208,
     60.53040684146208,
     534011.16557831602,
     std::nullopt,
     18.332763009202118,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt},
    // 2.4 GHz, 6 dBi and 3 dBi, 1 km, 100 mW; feeders 2 dB and 1 dB, 3 dB further. λ = 0.124914 m,
    // path loss 100.052008 dB: Prx = 20 + 6 + 3 - 100.052008 = -71.052008 dBm, less 6 dB of
    // losses: -77.052008 dBm. EIRP 0.1·10^((6 - 2)/10) = 0.251189 W = 24 dBm. Margin 23.923179
    // dB: range 1000·10^1.196159 = 15709.377 m; with 10 dB kept 1000·10^0.696159 = 4967.741 m.
    // Fresnel: sqrt(λ·250) = 5.588236 m at 500 m, sqrt(λ·250·750/1000) = 4.839554 m at 250 m.
    // Far field: 2·0.36/λ = 5.763988 m and 2·0.01/λ = 0.160111 m, both below 1 km.
    {"WlanWithLosses",
     2.4e9,
     6,
     3,
     1000,
     0.1,
     {.txFeederLoss_dB = 2.0,
      .rxFeederLoss_dB = 1.0,
      .furtherLosses_dB = 3.0,
      .receiver = ReceiverNoise{1e6, 3.0, 10.0},
      .txAntennaSize = 0.6,
      .rxAntennaSize = 0.1,
      .chosenMargin_dB = 10.0,
      .fresnelPoint = 250.0},
     0.25118864315095801,
     24.0,
     -77.05200805611549,
     -110.9751871942281,
     -100.9751871942281,
     23.92317913811261,
     33.92317913811261,
     15709.376808516906,
     4967.741133674024,
     5.588235950786855,
     4.839554295722903,
     5.763987565024067,
     false,
     0.16011076569511298,
     false},
    // The same link without losses and with a typed sensitivity of -90 dBm: no noise floor and
    // no SNR; margin -71.052008 + 90 = 18.947992 dB, range 1000·10^0.947400 = 8859.304 m.
    {"TypedSensitivity",
     2.4e9,
     6,
     3,
     1000,
     0.1,
     {.receiver = TypedSensitivity{-90.0}},
     0.39810717055349725,
     26.0,
     -71.05200805611549,
     std::nullopt,
     -90.0,
     18.947991943884506,
     std::nullopt,
     8859.30385277048,
     std::nullopt,
     5.588235950786855,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt},
    // 2.4 GHz at 3 m with a 0.6 m dish: its far field begins at 5.763988 m, beyond the receiver;
    // a 0.1 m antenna's at 0.160111 m. No receiver: no sensitivity and nothing after it.
    // Prx = 20 - 49.594433 = -29.594433 dBm; Fresnel radius sqrt(λ·0.75) = 0.306080 m.
    {"InsideTheDishFarField",
     2.4e9,
     0,
     0,
     3,
     0.1,
     {.txAntennaSize = 0.6, .rxAntennaSize = 0.1},
     0.1,
     20.0,
     -29.594433150508743,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     0.30608028869072899,
     std::nullopt,
     5.763987565024067,
     true,
     0.16011076569511298,
     false},
};

class Budgets : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(Budgets, WorkedByHand) {
    const BudgetCase& c = GetParam();
    const LinkState link = LinkWith(c.f, dB2lin(c.gt_dB), dB2lin(c.gr_dB), c.r, c.ptx);
    const LinkBudget got = ComputeLinkBudget(link, c.inputs);
    EXPECT_TRUE(got.failures.empty());
    ExpectFigure(got.eirp_W, c.eirpW, "EIRP W");
    ExpectFigure(got.eirp_dBm, c.eirpDbm, "EIRP dBm");
    ExpectFigure(got.inputPower_dBm, c.inputDbm, "input power");
    ExpectFigure(got.noiseFloor_dBm, c.noiseFloor, "noise floor");
    ExpectFigure(got.sensitivity_dBm, c.sensitivity, "sensitivity");
    ExpectFigure(got.margin_dB, c.margin, "margin");
    ExpectFigure(got.snr_dB, c.snr, "SNR");
    ExpectFigure(got.zeroMarginRange, c.zeroMarginRange, "greatest range");
    ExpectFigure(got.chosenMarginRange, c.chosenRange, "range for the chosen margin");

    ASSERT_TRUE(got.fresnelMidpoint);
    ExpectRelative(got.fresnelMidpoint->radius, c.fresnelMid);
    ExpectRelative(got.fresnelMidpoint->clearance, 0.6 * c.fresnelMid);
    ASSERT_EQ(got.fresnelAtPoint.has_value(), c.fresnelPoint.has_value());
    if (c.fresnelPoint) {
        ExpectRelative(got.fresnelAtPoint->radius, *c.fresnelPoint);
        ExpectRelative(got.fresnelAtPoint->clearance, 0.6 * *c.fresnelPoint);
    }
    ASSERT_EQ(got.txFarField.has_value(), c.txFarField.has_value());
    if (c.txFarField) {
        ExpectRelative(got.txFarField->distance, *c.txFarField);
        EXPECT_EQ(got.txFarField->pathShorter, *c.txShorter);
    }
    ASSERT_EQ(got.rxFarField.has_value(), c.rxFarField.has_value());
    if (c.rxFarField) {
        ExpectRelative(got.rxFarField->distance, *c.rxFarField);
        EXPECT_EQ(got.rxFarField->pathShorter, *c.rxShorter);
    }
    // The near-field rule is the link figures' own.
    EXPECT_EQ(got.nearFieldBoundary, NearFieldBoundary(Wavelength(link), link.pi));
    EXPECT_EQ(got.insideNearField, false);
}

INSTANTIATE_TEST_SUITE_P(LinkBudget, Budgets, ::testing::ValuesIn(kBudgets),
                         [](const auto& info) { return info.param.name; });

TEST(LinkBudget, RangeDoublesForSixDecibelsOfMargin) {
    // A sensitivity 20·log10(2) = 6.0206 dB below the input power: the link reaches twice as far,
    // and keeping all of that margin leaves it where it is.
    const LinkState link = LinkWith(2.4e9, 1, 1, 700, 0.1);
    const double sixDb = 20.0 * std::log10(2.0);
    const double input = W2dBm(link[Key::RxPow]);
    const LinkBudget got = ComputeLinkBudget(
        link, {.receiver = TypedSensitivity{input - sixDb}, .chosenMargin_dB = sixDb});
    ExpectRelative(*got.zeroMarginRange, 1400.0, 1e-12);
    ExpectRelative(*got.chosenMarginRange, 700.0, 1e-12);
}

TEST(LinkBudget, NegativeLossIsAGain) {
    const LinkState link = LinkWith(2.4e9, 1, 1, 1000, 0.1);
    const LinkBudget plain = ComputeLinkBudget(link, {});
    const LinkBudget amplified =
        ComputeLinkBudget(link, {.txFeederLoss_dB = -3.0, .furtherLosses_dB = -2.0});
    EXPECT_NEAR(*amplified.inputPower_dBm - *plain.inputPower_dBm, 5.0, 1e-12);
    EXPECT_NEAR(*amplified.eirp_dBm - *plain.eirp_dBm, 3.0, 1e-12);
}

struct PartialCase {
    const char* name;
    ReceiverInput receiver;
    bool noiseFloor, sensitivity, margin, snr;
};

void PrintTo(const PartialCase& c, std::ostream* os) {
    *os << c.name;
}

// Each receiver figure needs its own inputs only; the antennas' far field needs none of them.
const PartialCase kPartial[] = {
    {"NoReceiver", ReceiverNoise{}, false, false, false, false},
    {"NoBandwidth", ReceiverNoise{std::nullopt, 5.0, 12.0}, false, false, false, false},
    {"NoNoiseFigure", ReceiverNoise{25e3, std::nullopt, 12.0}, false, false, false, false},
    {"NoRequiredSnr", ReceiverNoise{25e3, 5.0, std::nullopt}, true, false, false, true},
    {"NoiseFigureOfZero", ReceiverNoise{25e3, 0.0, 12.0}, true, true, true, true},
    {"TypedSensitivity", TypedSensitivity{-100.0}, false, true, true, false},
};

class PartialReceiver : public ::testing::TestWithParam<PartialCase> {};

TEST_P(PartialReceiver, LeavesTheOtherFigures) {
    const PartialCase& c = GetParam();
    const LinkBudget got =
        ComputeLinkBudget(DefaultLink(), {.receiver = c.receiver, .txAntennaSize = 0.5});
    EXPECT_EQ(got.noiseFloor_dBm.has_value(), c.noiseFloor);
    EXPECT_EQ(got.sensitivity_dBm.has_value(), c.sensitivity);
    EXPECT_EQ(got.margin_dB.has_value(), c.margin);
    EXPECT_EQ(got.zeroMarginRange.has_value(), c.margin);
    EXPECT_EQ(got.snr_dB.has_value(), c.snr);
    EXPECT_TRUE(got.txFarField);
    EXPECT_TRUE(got.inputPower_dBm);
    EXPECT_TRUE(got.fresnelMidpoint);
    EXPECT_TRUE(got.failures.empty());
}

INSTANTIATE_TEST_SUITE_P(LinkBudget, PartialReceiver, ::testing::ValuesIn(kPartial),
                         [](const auto& info) { return info.param.name; });

TEST(LinkBudget, APowerOfZeroWattsLeavesTheGeometry) {
    // No level in dBm for 0 W: EIRP, input power and everything after them are empty, once
    // reported; the wavelength, Fresnel zone and far field do not depend on the power.
    LinkState link = LinkWith(2.4e9, 1, 1, 1000, 0.1);
    link[Key::TxPow] = 0.0;
    link[Key::RxPow] = 0.0;
    const LinkBudget got =
        ComputeLinkBudget(link, {.receiver = ReceiverNoise{1e6, 3.0, 10.0}, .txAntennaSize = 0.6});
    EXPECT_EQ(got.eirp_W, 0.0);
    EXPECT_FALSE(got.eirp_dBm);
    EXPECT_FALSE(got.inputPower_dBm);
    EXPECT_FALSE(got.margin_dB);
    EXPECT_FALSE(got.snr_dB);
    EXPECT_FALSE(got.zeroMarginRange);
    EXPECT_TRUE(got.noiseFloor_dBm);
    EXPECT_TRUE(got.sensitivity_dBm);
    EXPECT_TRUE(got.fresnelMidpoint);
    EXPECT_TRUE(got.txFarField);
    EXPECT_EQ(got.failures.size(), 1u);
}

TEST(LinkBudget, AFrequencyOfZeroLeavesThePowers) {
    LinkState link = LinkWith(2.4e9, 1, 1, 1000, 0.1);
    link[Key::Frequency] = 0.0;
    const LinkBudget got = ComputeLinkBudget(
        link, {.receiver = TypedSensitivity{-90.0}, .txAntennaSize = 0.6, .fresnelPoint = 100.0});
    EXPECT_FALSE(got.wavelength);
    EXPECT_FALSE(got.nearFieldBoundary);
    EXPECT_FALSE(got.insideNearField);
    EXPECT_FALSE(got.fresnelMidpoint);
    EXPECT_FALSE(got.fresnelAtPoint);
    EXPECT_FALSE(got.txFarField);
    EXPECT_TRUE(got.margin_dB);
    EXPECT_TRUE(got.zeroMarginRange);
    ASSERT_EQ(got.failures.size(), 1u);
    EXPECT_EQ(got.failures[0], "Division by zero");
}

TEST(LinkBudget, AMarginBeyondTheDoubleRangeLeavesTheRangeEmpty) {
    // 10^(7000/20) overflows: the range is empty, the margin itself stands.
    const LinkBudget got = ComputeLinkBudget(LinkWith(2.4e9, 1, 1, 1000, 0.1),
                                             {.receiver = TypedSensitivity{-7000.0}});
    EXPECT_TRUE(got.margin_dB);
    EXPECT_FALSE(got.zeroMarginRange);
    ASSERT_EQ(got.failures.size(), 1u);
    EXPECT_EQ(got.failures[0], "Overflow");
}

struct RefusalCase {
    const char* name;
    LinkBudgetInputs inputs;
    BudgetInput refused;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Refused on a 1 km path.
const RefusalCase kRefusals[] = {
    {"LossNotANumber", {.txFeederLoss_dB = kNaN}, BudgetInput::TxFeederLoss},
    {"RxLossInfinite", {.rxFeederLoss_dB = kInf}, BudgetInput::RxFeederLoss},
    {"FurtherLossInfinite", {.furtherLosses_dB = -kInf}, BudgetInput::FurtherLosses},
    {"BandwidthZero", {.receiver = ReceiverNoise{0.0, 5.0, 12.0}}, BudgetInput::NoiseBandwidth},
    {"BandwidthNegative",
     {.receiver = ReceiverNoise{-25e3, 5.0, 12.0}},
     BudgetInput::NoiseBandwidth},
    {"BandwidthInfinite",
     {.receiver = ReceiverNoise{kInf, 5.0, 12.0}},
     BudgetInput::NoiseBandwidth},
    {"BandwidthNotANumber",
     {.receiver = ReceiverNoise{kNaN, std::nullopt, std::nullopt}},
     BudgetInput::NoiseBandwidth},
    {"NoiseFigureBelowZero",
     {.receiver = ReceiverNoise{25e3, -0.1, 12.0}},
     BudgetInput::NoiseFigure},
    {"SnrNotANumber", {.receiver = ReceiverNoise{25e3, 5.0, kNaN}}, BudgetInput::RequiredSnr},
    {"SensitivityInfinite", {.receiver = TypedSensitivity{-kInf}}, BudgetInput::Sensitivity},
    {"TxSizeZero", {.txAntennaSize = 0.0}, BudgetInput::TxAntennaSize},
    {"RxSizeNegative", {.rxAntennaSize = -0.5}, BudgetInput::RxAntennaSize},
    {"ChosenMarginNotANumber", {.chosenMargin_dB = kNaN}, BudgetInput::ChosenMargin},
    {"FresnelPointAtTheTransmitter", {.fresnelPoint = 0.0}, BudgetInput::FresnelPoint},
    {"FresnelPointAtTheReceiver", {.fresnelPoint = 1000.0}, BudgetInput::FresnelPoint},
    {"FresnelPointBeyondTheReceiver", {.fresnelPoint = 1500.0}, BudgetInput::FresnelPoint},
    {"FresnelPointBehindTheTransmitter", {.fresnelPoint = -1.0}, BudgetInput::FresnelPoint},
    {"FresnelPointNotANumber", {.fresnelPoint = kNaN}, BudgetInput::FresnelPoint},
    // Beyond ±200 dB a loss or a margin is a typing error.
    {"TxLossBeyondItsRange", {.txFeederLoss_dB = 200.5}, BudgetInput::TxFeederLoss},
    {"RxGainBeyondItsRange", {.rxFeederLoss_dB = -1e300}, BudgetInput::RxFeederLoss},
    {"FurtherLossBeyondItsRange", {.furtherLosses_dB = 1e20}, BudgetInput::FurtherLosses},
    {"ChosenMarginBeyondItsRange", {.chosenMargin_dB = -250}, BudgetInput::ChosenMargin},
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, NameTheInput) {
    const RefusalCase& c = GetParam();
    try {
        ComputeLinkBudget(LinkWith(2.4e9, 1, 1, 1000, 0.1), c.inputs);
        FAIL() << "accepted";
    } catch (const BudgetInputError& error) {
        EXPECT_EQ(error.Input(), c.refused);
        EXPECT_EQ(error.Kind(), FailureKind::InvalidArgument);
        EXPECT_FALSE(error.Description().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(LinkBudget, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return info.param.name; });

// A refusal says the input's range and the value refused; the ends of the range are taken.
TEST(LinkBudget, LossesAndMarginWithinTwoHundredDecibels) {
    const LinkState link = LinkWith(2.4e9, 1, 1, 1000, 0.1);
    try {
        ComputeLinkBudget(link, {.txFeederLoss_dB = 300});
        FAIL() << "accepted";
    } catch (const BudgetInputError& error) {
        EXPECT_EQ(error.Description(),
                  "the transmitter's feeder loss must be -200 to 200 dB, not 300 dB");
    }
    try {
        ComputeLinkBudget(link, {.chosenMargin_dB = -1e308});
        FAIL() << "accepted";
    } catch (const BudgetInputError& error) {
        EXPECT_EQ(error.Description(), "the chosen margin must be -200 to 200 dB, not -1e+308 dB");
    }
    EXPECT_NO_THROW(ComputeLinkBudget(link, {.txFeederLoss_dB = 200,
                                             .rxFeederLoss_dB = -200,
                                             .furtherLosses_dB = 200,
                                             .chosenMargin_dB = -200}));
}

}  // namespace
}  // namespace zantrix
