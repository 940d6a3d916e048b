// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exposure_assessment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/link_calculation.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {
namespace {

void ExpectRelative(double actual, double expected, double tolerance = 1e-6) {
    EXPECT_NEAR(actual / expected, 1.0, tolerance) << actual << " vs " << expected;
}

LinkState Link(double f, double gt, double r, double ptx) {
    LinkState state;
    SetConstants(state);
    state[Key::Frequency] = f;
    state[Key::TxGain] = gt;
    state[Key::RxGain] = 1.0;
    state[Key::Distance] = r;
    state[Key::TxPow] = ptx;
    ApplyEdit(state, Key::Frequency, f);
    return state;
}

struct AssessmentCase {
    const char* name;
    double f, gt, r, ptx;
    ExposureOptions options;
    double s, e, h;
    double eFieldPercent, hFieldPercent, sPercent;  // field ratios for E and H
    double index, distance, power;
    bool complies, nearField;
    const char* verdict;
    bool complianceNearField = false;
};

void PrintTo(const AssessmentCase& c, std::ostream* os) {
    *os << c.name;
}

// Hand calculations, Z0 = 120·π, so S·Z0 = d·k·Ptx·Gt·30/R² and E = sqrt(S·Z0), H = E/Z0.
const AssessmentCase kAssessments[] = {
    // ICNIRP 2020 public, 900 MHz, 10 dBi, 10 m, 50 W. S = 500/(4π·100) = 0.397887 W/m²;
    // S·Z0 = 500·30/100 = 150, E = 12.24745 V/m, H = 0.0324874 A/m. Limits at 900 MHz:
    // 1.375·30 = 41.25 V/m, 0.0037·30 = 0.111 A/m, 900/200 = 4.5 W/m². Percent: 29.6908, 29.2679,
    // 8.84194. Index: (0.296908)² = 0.0881545, (0.292679)² = 0.0856610, 0.0884194 → 0.0884194
    // (S). Distance 10·sqrt(0.0884194) = 2.97354 m; power 50/0.0884194 = 565.487 W.
    // λ/(2π) = 0.0530 m.
    {"IcnirpPublic",
     900e6,
     10,
     10,
     50,
     {ExposureStandard::Icnirp2020Public, 100, false},
     0.3978874,
     12.247449,
     0.03248737,
     29.690785,
     29.267898,
     8.8419413,
     0.088419413,
     2.9735402,
     565.48668,
     true,
     false,
     "Complies: 8.8 % of the limit"},
    // ICNIRP 2020 occupational, 100 MHz, a dipole (1.64), 5 m, 1 kW, 50 % duty, ground
    // reflection. S = 0.5·2.56·1640/(4π·25) = 2099.2/314.159 = 6.681961 W/m²; S·Z0 =
    // 2099.2·30/25 = 2519.04, E = 50.19004 V/m, H = 0.1331332 A/m. Limits 61, 0.16, 10. Percent:
    // 82.27875, 83.20826, 66.81961. Index: 0.676979, 0.692361, 0.668196 → 0.692361 (H).
    // Distance 5·0.832083 = 4.160413 m; power 1000/0.692361 = 1444.332 W.
    {"IcnirpOccupational",
     100e6,
     1.64,
     5,
     1000,
     {ExposureStandard::Icnirp2020Occupational, 50, true},
     6.6819611,
     50.190039,
     0.13313321,
     82.278752,
     83.208258,
     66.819611,
     0.69236142,
     4.1604129,
     1444.3324,
     true,
     false,
     "Complies: 69 % of the limit"},
    // FCC general population, 146 MHz, Gt 3, 2 m, 100 W, 50 % duty, ground reflection.
    // S = 0.5·2.56·300/(4π·4) = 384/50.26548 = 7.639437 W/m²; S·Z0 = 384·30/4 = 2880,
    // E = 53.66563 V/m, H = 0.1423525 A/m. Limits 27.5, 0.073, 2. Percent 195.1478, 195.0034,
    // 381.9719. Index: 3.808264, 3.802634, 3.819719 → 3.819719 (S). Distance 2·1.954410 =
    // 3.908820 m; power 100/3.819719 = 26.17994 W.
    {"FccGeneral",
     146e6,
     3,
     2,
     100,
     {ExposureStandard::FccGeneral, 50, true},
     7.6394373,
     53.665631,
     0.14235251,
     195.14775,
     195.00344,
     381.97186,
     3.8197186,
     3.9088201,
     26.179939,
     false,
     false,
     "Exceeds the limit: 382 %"},
    // FCC occupational, 2 MHz, Gt 1, 5 m, 10 kW. S = 10000/(4π·25) = 31.83099 W/m²; S·Z0 =
    // 10000·30/25 = 12000, E = 109.5445 V/m, H = 0.2905758 A/m. Limits 614, 1.63, 1000. Percent
    // 17.84113, 17.82674, 3.183099. Index: 12000/614² = 0.0318306, 0.0317793, 0.0318310 →
    // 0.0318310 (S). Distance 5·0.178412 = 0.892062 m; power 10000/0.0318310 = 314159.3 W.
    // λ = 149.896 m, λ/(2π) = 23.857 m > 5 m: the near-field warning, and the compliance
    // distance lies inside it too. The verdict's 3.183 % is cut down to 3.1 %.
    {"FccOccupationalInTheNearField",
     2e6,
     1,
     5,
     1e4,
     {ExposureStandard::FccOccupational, 100, false},
     31.830989,
     109.54451,
     0.29057584,
     17.841126,
     17.826739,
     3.1830989,
     0.031830989,
     0.89206206,
     314159.27,
     true,
     true,
     "Complies: 3.1 % of the limit",
     true},
};

class Assessment : public ::testing::TestWithParam<AssessmentCase> {};

TEST_P(Assessment, ByHand) {
    const AssessmentCase& c = GetParam();
    const ExposureAssessment got = AssessExposure(Link(c.f, c.gt, c.r, c.ptx), c.options);
    ExpectRelative(got.powerDensity.value, c.s);
    ExpectRelative(got.eField.value, c.e);
    ExpectRelative(got.hField.value, c.h);
    // Every percent of the limit is a power ratio, the square of the field ratio for E and H.
    ExpectRelative(*got.eField.fieldPercent, c.eFieldPercent);
    ExpectRelative(*got.hField.fieldPercent, c.hFieldPercent);
    ExpectRelative(*got.eField.percent, c.eFieldPercent * c.eFieldPercent / 100);
    ExpectRelative(*got.hField.percent, c.hFieldPercent * c.hFieldPercent / 100);
    ExpectRelative(*got.powerDensity.percent, c.sPercent);
    EXPECT_FALSE(got.powerDensity.fieldPercent);
    EXPECT_EQ(got.complianceInsideNearField, c.complianceNearField);
    ExpectRelative(*got.index, c.index);
    ExpectRelative(*got.complianceDistance, c.distance);
    ExpectRelative(*got.maxCompliantPower, c.power);
    EXPECT_EQ(got.Complies(), c.complies);
    EXPECT_EQ(got.insideNearField, c.nearField);
    EXPECT_TRUE(got.outOfRange.empty());
    EXPECT_EQ(VerdictText(got), c.verdict);
}

INSTANTIATE_TEST_SUITE_P(Exposure, Assessment, ::testing::ValuesIn(kAssessments),
                         [](const auto& info) { return info.param.name; });

// At the compliance distance, and at the largest complying power, the index is 1.
TEST(Exposure, TheAnswersComplyExactly) {
    const ExposureOptions options{ExposureStandard::FccGeneral, 50, true};
    const LinkState link = Link(146e6, 3, 2, 100);
    const ExposureAssessment first = AssessExposure(link, options);
    LinkState atDistance = link;
    ApplyEdit(atDistance, Key::Distance, *first.complianceDistance);
    EXPECT_NEAR(*AssessExposure(atDistance, options).index, 1.0, 1e-12);
    LinkState atPower = link;
    ApplyEdit(atPower, Key::TxPow, *first.maxCompliantPower);
    EXPECT_NEAR(*AssessExposure(atPower, options).index, 1.0, 1e-12);
}

TEST(Exposure, OnlyTheLimitsThatExistCount) {
    // Above 2 GHz ICNIRP sets S alone: E and H have no limit and no percent.
    const ExposureAssessment got = AssessExposure(Link(5.8e9, 1, 1, 1), {});
    EXPECT_FALSE(got.eField.limit);
    EXPECT_FALSE(got.eField.percent);
    EXPECT_FALSE(got.hField.percent);
    ExpectRelative(*got.index, got.powerDensity.value / 10.0, 1e-12);
}

TEST(Exposure, OutsideTheRangeThereIsNoVerdict) {
    const ExposureAssessment got =
        AssessExposure(Link(50e3, 1, 1, 1), {ExposureStandard::Icnirp2020Public, 100, false});
    EXPECT_FALSE(got.index);
    EXPECT_FALSE(got.complianceDistance);
    EXPECT_FALSE(got.maxCompliantPower);
    EXPECT_FALSE(got.powerDensity.limit);
    EXPECT_FALSE(got.Complies());
    EXPECT_EQ(got.outOfRange, "outside the range of ICNIRP 2020: 100 kHz to 300 GHz");
    EXPECT_EQ(VerdictText(got), got.outOfRange);
    ExpectRelative(got.powerDensity.value, 1.0 / (4.0 * std::numbers::pi), 1e-12);
}

TEST(Exposure, NearFieldFollowsTheLinkFiguresRule) {
    // λ/(2π) at 1 GHz with c0 is 0.0477135 m: inside just below, outside at and above.
    EXPECT_TRUE(AssessExposure(Link(1e9, 1, 0.0477, 1), {}).insideNearField);
    EXPECT_FALSE(AssessExposure(Link(1e9, 1, 0.0478, 1), {}).insideNearField);
    EXPECT_EQ(kNearFieldWarning,
              "R lies in the reactive near field: this far-field estimate may understate the "
              "exposure.");
}

TEST(Exposure, DutyAndReflectionScaleThePowerDensity) {
    const LinkState link = Link(900e6, 1, 10, 10);
    const double plain = AssessExposure(link, {}).powerDensity.value;
    ExpectRelative(
        AssessExposure(link, {ExposureStandard::Icnirp2020Public, 25, false}).powerDensity.value,
        plain / 4, 1e-12);
    const ExposureAssessment reflected =
        AssessExposure(link, {ExposureStandard::Icnirp2020Public, 100, true});
    ExpectRelative(reflected.powerDensity.value, plain * 2.56, 1e-12);
    ExpectRelative(reflected.eField.value, AssessExposure(link, {}).eField.value * 1.6, 1e-12);
}

TEST(Exposure, DutyOutsideItsRangeIsRefused) {
    const LinkState link = Link(900e6, 1, 10, 10);
    for (double duty : {0.0, -5.0, 100.0001, std::nan("")}) {
        EXPECT_FALSE(ValidDutyPercent(duty)) << duty;
        EXPECT_THROW(AssessExposure(link, {ExposureStandard::FccGeneral, duty, false}),
                     ArithmeticFailure)
            << duty;
    }
    EXPECT_TRUE(ValidDutyPercent(100.0));
    EXPECT_TRUE(ValidDutyPercent(1e-9));
}

TEST(Exposure, VerdictPercents) {
    ExposureAssessment a;
    const struct {
        double index;
        const char* text;
    } cases[] = {
        {0.37, "Complies: 37 % of the limit"},
        {2.4, "Exceeds the limit: 240 %"},
        {1.0, "Complies: 100 % of the limit"},
        // Just above the limit: never "Exceeds the limit: 100 %".
        {1.000001, "Exceeds the limit: 101 %"},
        {1.002, "Exceeds the limit: 101 %"},
        {2.401, "Exceeds the limit: 241 %"},
        // Just below: never rounded up to the limit.
        {0.999999, "Complies: 99 % of the limit"},
        {0.29, "Complies: 29 % of the limit"},
        {1e-5, "Complies: 0.001 % of the limit"},
        {0.0456, "Complies: 4.5 % of the limit"},
        {0.0999999, "Complies: 9.9 % of the limit"},
    };
    for (const auto& c : cases) {
        a.index = c.index;
        EXPECT_EQ(VerdictText(a), c.text) << c.index;
    }
}

}  // namespace
}  // namespace zantrix
