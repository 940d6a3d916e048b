// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/tests/default_link.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {
namespace {

void ExpectRelative(double actual, double expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual / expected, 1.0, tolerance) << actual << " vs " << expected;
}

struct FiguresCase {
    const char* name;
    double f, gt, gr, r, ptx;
    double wavelength, boundary;
    bool inside;
    double eirpW, eirpDbm, erpW, erpDbm, pathLoss;
    double afTx, afTxDb, afRx, afRxDb;
};

// Hand calculations, with λ = 299792458/f, Z0 = 120·π, the dipole at 10^0.214844 = 1.64000057
// and AF = (1/λ)·sqrt(4·π·Z0/(50·G)) = 9.73387/(λ·sqrt(G)).
void PrintTo(const FiguresCase& c, std::ostream* os) {
    *os << c.name;
}

const FiguresCase kFigures[] = {
    // The built-in link. λ = 0.299792458 m, λ/(2π) = 0.0477135 m; EIRP 20 W = 43.0103 dBm;
    // ERP 20/1.64000057 = 12.1951177 W = 40.8618600 dBm; 4π·10/λ = 419.169 → 52.44778 dB;
    // AF = 9.73387/0.299792458 = 32.46869 1/m = 30.22930 dB/m for both antennas.
    {"DefaultLink", 1e9, 1, 1, 10, 20, 0.299792458, 0.04771345159236942, false, 20,
     43.01029995663981, 12.195117684353116, 40.86185995663981, 52.44778322188338, 32.46869146500233,
     30.22929572571981, 32.46869146500233, 30.22929572571981},
    // 1 MHz at 10 m: λ = 299.792458 m, λ/(2π) = 47.7135 m, so 10 m is inside; 4π·10/λ = 0.4192
    // gives a negative "loss" of −7.5522 dB; Gt = 10 → AF = 0.0324687/sqrt(10) = 0.01026750 1/m;
    // Gr = 2 → 0.0324687/sqrt(2) = 0.02295883 1/m. EIRP 10 W = 40 dBm, ERP 6.0975588 W.
    {"NearFieldAtOneMegahertz", 1e6, 10, 2, 10, 1, 299.792458, 47.713451592369424, true, 10, 40.0,
     6.097558842176558, 37.85156, -7.552216778116627, 0.010267501767467659, -39.77070427428019,
     0.022958831911156923, -32.781004230920004},
    // 2.4 GHz, 6 dBi and 3 dBi, 3 m, 100 mW: EIRP = 0.1·10^0.6 = 0.398107 W = 26 dBm, ERP 23.85156
    // dBm; λ = 0.1249135 m; 4π·3/λ = 301.80 → 49.5944 dB; AF 31.8335 and 34.8335 dB/m.
    {"WlanLink", 2.4e9, 3.9810717055349722, 1.9952623149688795, 3, 0.1, 0.12491352416666666,
     0.019880604830153928, false, 0.39810717055349726, 26.0, 0.24274818979423685, 23.85156,
     49.59443315050875, 39.05494477162067, 31.833520559951932, 55.16657579308233,
     34.83352055995193},
};

class Figures : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(Figures, FromTheLinkState) {
    const FiguresCase& c = GetParam();
    const LinkFigures got = ComputeLinkFigures(LinkWith(c.f, c.gt, c.gr, c.r, c.ptx));
    ExpectRelative(got.wavelength, c.wavelength);
    ExpectRelative(got.nearFieldBoundary, c.boundary);
    EXPECT_EQ(got.insideNearField, c.inside);
    ExpectRelative(got.eirp_W, c.eirpW);
    ExpectRelative(got.eirp_dBm, c.eirpDbm);
    ExpectRelative(got.erp_W, c.erpW);
    ExpectRelative(got.erp_dBm, c.erpDbm, 1e-8);
    ExpectRelative(got.pathLoss_dB, c.pathLoss);
    ExpectRelative(got.txAntenna.perMetre, c.afTx);
    ExpectRelative(got.txAntenna.dB, c.afTxDb);
    ExpectRelative(got.rxAntenna.perMetre, c.afRx);
    ExpectRelative(got.rxAntenna.dB, c.afRxDb);
}

INSTANTIATE_TEST_SUITE_P(LinkFigures, Figures, ::testing::ValuesIn(kFigures),
                         [](const auto& info) { return info.param.name; });

TEST(LinkFigures, PathLossIsThePowerRatioOfIsotropicAntennas) {
    // With Gt = Gr = 1 the link is Prx = Ptx·(λ/(4πR))², so the loss is 10·log10(Ptx/Prx).
    const LinkState state = LinkWith(868e6, 1, 1, 250, 0.025);
    ExpectRelative(ComputeLinkFigures(state).pathLoss_dB,
                   10.0 * std::log10(state[Key::TxPow] / state[Key::RxPow]), 1e-12);
}

TEST(LinkFigures, FailuresOfTheLink) {
    LinkState noFrequency = LinkWith(1e9, 1, 1, 10, 20);
    noFrequency[Key::Frequency] = 0.0;
    EXPECT_THROW(ComputeLinkFigures(noFrequency), ArithmeticFailure);
    LinkState deadAntenna = LinkWith(1e9, 1, 1, 10, 20);
    deadAntenna[Key::TxGain] = 0.0;  // an EIRP of 0 W has no level in dBm
    EXPECT_THROW(ComputeLinkFigures(deadAntenna), ArithmeticFailure);
}

struct ShownCase {
    const char* name;
    double frequency;
    double distance;
    std::optional<bool> inside;
};

// λ/(2π) with the round 3·10^8 m/s: 47.7465 m at 1 MHz (with c0 it would be 47.7135 m).
void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

const ShownCase kShown[] = {
    {"WellInside", 1e6, 10, true},
    {"WellOutside", 1e6, 100, false},
    {"BetweenTheTwoLightSpeeds", 1e6, 47.73, true},
    {"JustBeyondTheRoundBoundary", 1e6, 47.75, false},
    {"DefaultLink", 1e9, 10, false},
    {"NoFrequencyKeepsTheColour", 0, 10, std::nullopt},
    {"NegativeFrequencyKeepsTheColour", -1e6, 10, std::nullopt},
};

class ShownNearField : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownNearField, UsesTheRoundLightSpeed) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(ShownDistanceInNearField(c.frequency, c.distance, 3.141592653589793), c.inside);
}

INSTANTIATE_TEST_SUITE_P(LinkFigures, ShownNearField, ::testing::ValuesIn(kShown),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zantrix
