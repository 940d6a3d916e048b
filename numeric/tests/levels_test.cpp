// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "numeric/arithmetic_failure.h"
#include "numeric/levels.h"
#include "numeric/number_format.h"

namespace zantrix {
namespace {

// One row of the conversion table: a routine taking and returning a double, its argument, and the
// result expected within an absolute tolerance. A tolerance of 0.0 demands the exact double.
struct LevelCase {
    const char* name;
    double (*routine)(double);
    double arg;
    double expected;
    double tolerance;
};

class Levels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(Levels, Converts) {
    const LevelCase& c = GetParam();
    // EXPECT_NEAR passes when the distance from expected is at most the tolerance, so rows such as
    // W2dBm(1) = 30 and dBu2lin(120) = 1 must come out exact.
    EXPECT_NEAR(c.routine(c.arg), c.expected, c.tolerance);
}

// The expected values follow from the scales. lin2dB(2) is 3.0103, so 20 W is 30 + 13.0103 =
// 43.0103 dBm. dBu2lin(120) = 1 and dBu2lin(0) = 1e-6 mean a factor of 10 per 20 dBu.
// dB2lin(-4000) underflows to 0.0 and is expected to return rather than throw.
INSTANTIATE_TEST_SUITE_P(Examples, Levels,
                         ::testing::Values(LevelCase{"lin2dB_1", lin2dB, 1.0, 0.0, 0.0},
                                           LevelCase{"lin2dB_2", lin2dB, 2.0, 3.0103, 5e-5},
                                           LevelCase{"dB2lin_3", dB2lin, 3.0, 1.99526, 5e-6},
                                           LevelCase{"dB2lin_minus3", dB2lin, -3.0, 0.501187, 5e-7},
                                           LevelCase{"W2dBm_1", W2dBm, 1.0, 30.0, 0.0},
                                           LevelCase{"W2dBm_20", W2dBm, 20.0, 43.0103, 5e-5},
                                           LevelCase{"dBm2W_30", dBm2W, 30.0, 1.0, 0.0},
                                           LevelCase{"dBm2W_0", dBm2W, 0.0, 0.001, 0.0},
                                           LevelCase{"W2dBm_milliwatt", W2dBm, 0.001, 0.0, 1e-14},
                                           LevelCase{"lin2dBu_1", lin2dBu, 1.0, 120.0, 0.0},
                                           LevelCase{"dBu2lin_120", dBu2lin, 120.0, 1.0, 0.0},
                                           LevelCase{"dBu2lin_0", dBu2lin, 0.0, 1e-6, 0.0},
                                           LevelCase{"exp10_2", exp10, 2.0, 100.0, 0.0},
                                           LevelCase{"dB2lin_underflow", dB2lin, -4000.0, 0.0,
                                                     0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ln(x)/ln(10), not a library log10: exact powers of ten can land one unit in the last place off.
TEST(Levels, Log10IsQuotientOfNaturalLogarithms) {
    // The quotient ln(1000)/ln(10) must be the exact double log10 returns.
    EXPECT_EQ(log10(1000.0), std::log(1000.0) / std::log(10.0));
    // That double is the one just below 3, not 3 itself.
    EXPECT_EQ(log10(1000.0), 2.9999999999999996);
    // W2dBm(0.001) lies within 1e-14 of zero, yet with three decimals it is written "0.000" with
    // no sign.
    EXPECT_EQ(NumFormat(W2dBm(0.001), "", kPattern3Decimals, false, kDotLocale), "0.000");
}

// One row of the failure table: a routine, an argument it must refuse, and the FailureKind the
// thrown ArithmeticFailure must carry.
struct FailureCase {
    const char* name;
    double (*routine)(double);
    double arg;
    // The kind also indexes the texts at 232, so this test relies on Overflow casting to 0 and
    // InvalidArgument to 2.
    FailureKind kind;
};

class LevelFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LevelFailures, Raise) {
    const FailureCase& c = GetParam();
    // The result is discarded. Only a thrown ArithmeticFailure passes; a normal return reaches
    // FAIL(), and an exception of another type leaves the test, where gtest reports it.
    try {
        c.routine(c.arg);
        FAIL() << "no failure";
    } catch (const ArithmeticFailure& failure) {
        EXPECT_EQ(failure.Kind(), c.kind);
        // The texts the window shows for a failing refresh, worded as the platform words them.
        const char* const texts[] = {"Overflow", "Division by zero",
                                     "Invalid procedure call or argument"};
        EXPECT_EQ(failure.Description(), texts[static_cast<int>(c.kind)]);
    }
}

// Zero, negative and NaN arguments to a logarithm are InvalidArgument, not division by zero.
// Powers of ten beyond the double range raise Overflow: dB2lin(4000) is 10^400, dBm2W(4000) is
// 10^397, dBu2lin(8000) is 10^394 and exp10(309) is 1e309.
INSTANTIATE_TEST_SUITE_P(
    Examples, LevelFailures,
    ::testing::Values(FailureCase{"log10_0", log10, 0.0, FailureKind::InvalidArgument},
                      FailureCase{"log10_minus1", log10, -1.0, FailureKind::InvalidArgument},
                      FailureCase{"log10_nan", log10, NAN, FailureKind::InvalidArgument},
                      FailureCase{"lin2dB_0", lin2dB, 0.0, FailureKind::InvalidArgument},
                      FailureCase{"W2dBm_0", W2dBm, 0.0, FailureKind::InvalidArgument},
                      FailureCase{"lin2dBu_0", lin2dBu, 0.0, FailureKind::InvalidArgument},
                      FailureCase{"dB2lin_4000", dB2lin, 4000.0, FailureKind::Overflow},
                      FailureCase{"dBm2W_4000", dBm2W, 4000.0, FailureKind::Overflow},
                      FailureCase{"dBu2lin_8000", dBu2lin, 8000.0, FailureKind::Overflow},
                      FailureCase{"exp10_309", exp10, 309.0, FailureKind::Overflow}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
