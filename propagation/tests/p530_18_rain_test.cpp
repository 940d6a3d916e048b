// SPDX-License-Identifier: GPL-3.0-or-later
#include "propagation/p530_18_rain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "propagation/tests/validation_table.h"

namespace zantrix {
namespace {

using testing::RelativeDifference;

// A 23 GHz link of 10 km, circular polarisation (τ = 45°), horizontal (θ = 0°), R0.01 = 42 mm/h,
// worked by hand from P.838-3 and P.530-18 section 2.4.1:
//
//   log10 f = 1.361728; Tables 1–4 give kH = 0.1286420, kV = 0.1283632, αH = 1.0213699,
//   αV = 0.9629967. cos²θ·cos 2τ = 0 (cos 90° = 6.1e-17), so
//   k = (kH + kV)/2 = 0.1285026, α = (kH·αH + kV·αV)/(2·k) = 0.9922150,
//   γR = k·R^α = 0.1285026·42^0.9922150 = 5.242326 dB/km.
//   r = 1/(0.477·10^0.633·42^(0.073·α)·23^0.123 - 10.579·(1 - exp(-0.24)))
//     = 1/(2.048889·1.310915·1.470593 - 2.257264) = 1/1.692632 = 0.5907960,
//   A0.01 = γR·d·r = 5.242326·10·0.5907960 = 30.97146 dB.
//   C0 = 0.12 + 0.4·[log10(2.3)]^0.8 = 0.12 + 0.4·0.361728^0.8 = 0.2973232,
//   C1 = 0.07^C0·0.12^(1-C0) = 0.1022311, C2 = 0.855·C0 + 0.546·(1-C0) = 0.6378729,
//   C3 = 0.139·C0 + 0.043·(1-C0) = 0.07154303;
//   A0.1 = A0.01·C1·0.1^-(C2 - C3) = 30.97146·0.3766281 = 11.66472 dB,
//   A1 = A0.01·C1 = 3.166245 dB, A0.001 = A0.01·C1·0.001^-(C2 - 3·C3) = 58.92178 dB.
// (With the exponent inside the logarithm, 0.4·log10(2.3^0.8), C0 would be 0.2357529 and A0.1
// 10.8 dB: the test holds the bracket where it is.)
struct TimeCase {
    double percent, expected_dB;
};

TEST(P530Rain, WorkedExampleAt23GHz) {
    for (const TimeCase& c :
         {TimeCase{0.01, 30.971455031883053}, TimeCase{0.1, 11.6647202798189},
          TimeCase{1.0, 3.166244798895478}, TimeCase{0.001, 58.92177893623554}}) {
        SCOPED_TRACE(c.percent);
        const TerrestrialRain rain =
            TerrestrialRainAttenuation(23.0, 10.0, 42.0, 45.0, 0.0, c.percent);
        EXPECT_LE(RelativeDifference(rain.law.k, 0.12850257213243937), 1e-12);
        EXPECT_LE(RelativeDifference(rain.law.alpha, 0.9922149524743767), 1e-12);
        EXPECT_LE(RelativeDifference(rain.specific_dBkm, 5.242326164851808), 1e-12);
        EXPECT_LE(RelativeDifference(rain.pathReduction, 0.590796033248316), 1e-12);
        EXPECT_LE(RelativeDifference(rain.exceeded001_dB, 30.971455031883053), 1e-12);
        EXPECT_LE(RelativeDifference(rain.exceeded_dB, c.expected_dB), 1e-12);
    }
}

// Below 10 GHz C0 is 0.12: the scale for 0.1 % is 0.07^0.12·0.12^0.88·0.1^-(C2 - C3) with
// C2 = 0.855·0.12 + 0.546·0.88 = 0.58308 and C3 = 0.139·0.12 + 0.043·0.88 = 0.05452: 0.3798842.
TEST(P530Rain, BelowTenGigahertzC0IsFixed) {
    EXPECT_LE(RelativeDifference(RainTimeScale(8.0, 0.1), 0.37988422659585974), 1e-12);
    EXPECT_EQ(RainTimeScale(8.0, 0.1), RainTimeScale(2.0, 0.1));
}

// r is held at 2.5 where its denominator falls below 0.4: a short path, light rain, or none (a
// denominator of 0 or below, which would otherwise give an infinite or negative path).
TEST(P530Rain, PathReductionIsHeldAt2Point5) {
    EXPECT_EQ(RainPathReduction(0.5, 5.0, 1.0, 10.0), kMaximumPathReduction);
    EXPECT_EQ(RainPathReduction(10.0, 0.0, 1.0, 10.0), kMaximumPathReduction);
    EXPECT_EQ(RainPathReduction(0.0, 50.0, 1.0, 10.0), kMaximumPathReduction);
    const TerrestrialRain none = TerrestrialRainAttenuation(23.0, 10.0, 0.0, 45.0, 0.0, 0.01);
    EXPECT_EQ(none.exceeded_dB, 0.0);
    const TerrestrialRain zeroPath = TerrestrialRainAttenuation(23.0, 0.0, 42.0, 45.0, 0.0, 0.1);
    EXPECT_EQ(zeroPath.exceeded_dB, 0.0);
}

// The fade grows as the time percentage falls, across the whole range and at 0.01 % itself.
TEST(P530Rain, LessTimeMoreFade) {
    double previous = 0.0;
    for (const double p : {1.0, 0.5, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001}) {
        const double a = TerrestrialRainAttenuation(38.0, 3.0, 60.0, 90.0, 0.0, p).exceeded_dB;
        EXPECT_GT(a, previous) << p;
        previous = a;
    }
}

}  // namespace
}  // namespace zantrix
