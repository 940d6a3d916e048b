// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "core/link_calculation.h"
#include "core/tests/default_link.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {
namespace {

// Compares as a ratio, so one tolerance serves values from about 1e-5 W to hundreds of watts. An
// expected value of 0 would divide by zero, so the tests that expect 0 use EXPECT_EQ instead.
void ExpectRelative(double actual, double expected, double tolerance = 1e-8) {
    EXPECT_NEAR(actual / expected, 1.0, tolerance) << actual << " vs " << expected;
}

// A fresh LinkState holds zeros, and SetConstants must run before anything uses pi, c0 or Z0. Z0
// here is 120·pi = 376.991 Ω.
TEST(LinkState, Constants) {
    LinkState state;
    EXPECT_EQ(state[Key::Frequency], 0.0);
    SetConstants(state);
    EXPECT_EQ(state.pi, 3.141592653589793);
    EXPECT_EQ(state.c0, 299792458.0);
    EXPECT_EQ(state.Z0, 376.99111843077515);
}

// The defaults are 20 W, unity gains, 1 GHz and 10 m. So S = 20/(4π·100) = 0.0159155 W/m², E =
// sqrt(S·Z0) = sqrt(6), H = E/Z0 and Prx = S·λ²/(4π) = 1.13829e-4 W.
TEST(ApplyEdit, ForwardSolutionOfTheDefaults) {
    const LinkState s = DefaultLink();
    ExpectRelative(s[Key::PFlux], 0.0159154943);
    ExpectRelative(s[Key::RxPow], 1.13828673e-4);
    ExpectRelative(s[Key::EField], std::sqrt(6.0), 1e-12);
    ExpectRelative(s[Key::HField], 0.00649747334);
}

// One edited derived quantity, with the values expected for the other derived quantities and for
// the transmit power that is solved back.
struct BackwardCase {
    const char* name;
    Key key;
    double value;
    double flux;
    double rxPow;
    double eField;
    double txPow;
};

class Backward : public ::testing::TestWithParam<BackwardCase> {};

// Editing a derived quantity solves back for TxPow only, so frequency, gains and distance must
// keep the values they were entered with. For E = 1 V/m, S = 1/Z0 = 0.00265258 and Ptx = S·4π·100
// = 10/3 W.
TEST_P(Backward, SolvesForTransmitPowerHoldingTheInputs) {
    const BackwardCase& c = GetParam();
    LinkState s = DefaultLink();
    ApplyEdit(s, c.key, c.value);
    ExpectRelative(s[Key::PFlux], c.flux);
    ExpectRelative(s[Key::RxPow], c.rxPow);
    ExpectRelative(s[Key::EField], c.eField);
    ExpectRelative(s[Key::HField], c.eField / s.Z0);
    ExpectRelative(s[Key::TxPow], c.txPow);
    EXPECT_EQ(s[Key::Frequency], 1e9);
    EXPECT_EQ(s[Key::TxGain], 1.0);
    EXPECT_EQ(s[Key::RxGain], 1.0);
    EXPECT_EQ(s[Key::Distance], 10.0);
}

// The HField and PFlux values are chosen to equal E = 1 V/m, so three of the four cases must reach
// the same state.
INSTANTIATE_TEST_SUITE_P(
    Examples, Backward,
    ::testing::Values(
        BackwardCase{"EField", Key::EField, 1.0, 0.00265258238, 1.89714455e-5, 1.0, 10.0 / 3.0},
        BackwardCase{"RxPow", Key::RxPow, 1e-3, 0.139819730, 1e-3, 7.26022013, 175.702654},
        BackwardCase{"HField", Key::HField, 1.0 / 376.99111843077515, 0.00265258238, 1.89714455e-5,
                     1.0, 10.0 / 3.0},
        BackwardCase{"PFlux", Key::PFlux, 0.00265258238, 0.00265258238, 1.89714455e-5, 1.0,
                     10.0 / 3.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Re-entering the solved TxPow runs the forward direction, so the backward and forward paths must
// agree on the edited value to within 1e-12.
TEST(ApplyEdit, BackwardThenForwardReproducesTheDerivedQuantity) {
    for (const Key key : {Key::RxPow, Key::EField, Key::HField, Key::PFlux}) {
        LinkState s = DefaultLink();
        const double edited = s[key] * 3.7;
        ApplyEdit(s, key, edited);
        ApplyEdit(s, Key::TxPow, s[Key::TxPow]);
        ExpectRelative(s[key], edited, 1e-12);
    }
}

// Doubling R quarters S and Prx and halves both fields. Tripling f leaves S, E and H
// bit-identical, because they do not use λ, while Prx follows λ² and drops to a ninth.
TEST(ApplyEdit, ScalingLaws) {
    const LinkState base = DefaultLink();
    LinkState far = base;
    ApplyEdit(far, Key::Distance, 20.0);
    ExpectRelative(far[Key::PFlux], base[Key::PFlux] / 4, 1e-12);
    ExpectRelative(far[Key::RxPow], base[Key::RxPow] / 4, 1e-12);
    ExpectRelative(far[Key::EField], base[Key::EField] / 2, 1e-12);
    ExpectRelative(far[Key::HField], base[Key::HField] / 2, 1e-12);

    LinkState higher = base;
    ApplyEdit(higher, Key::Frequency, 3e9);
    EXPECT_EQ(higher[Key::PFlux], base[Key::PFlux]);
    EXPECT_EQ(higher[Key::EField], base[Key::EField]);
    EXPECT_EQ(higher[Key::HField], base[Key::HField]);
    ExpectRelative(higher[Key::RxPow], base[Key::RxPow] / 9, 1e-12);
}

// The edit is stored before the division by R² throws. TxPow keeps 5 W while every derived value
// keeps its old number.
TEST(ApplyEdit, ZeroDistanceFailsAfterStoringTheEditedValue) {
    LinkState s = DefaultLink();
    const LinkState before = s;
    s[Key::Distance] = 0.0;  // only a settings file can bring this in
    try {
        ApplyEdit(s, Key::TxPow, 5.0);
        FAIL() << "no failure";
    } catch (const ArithmeticFailure& failure) {
        EXPECT_EQ(failure.Kind(), FailureKind::DivisionByZero);
    }
    EXPECT_EQ(s[Key::TxPow], 5.0);
    for (const Key k : {Key::PFlux, Key::RxPow, Key::EField, Key::HField}) {
        EXPECT_EQ(s[k], before[k]);
    }
}

// Gt·Ptx = 1e400 overflows at the flux step. The stored power and the flux from the earlier gain
// edit both remain.
TEST(ApplyEdit, HugeTransmitPowerOverflowsAtTheFlux) {
    LinkState s = DefaultLink();
    const LinkState before = s;
    ApplyEdit(s, Key::TxGain, 1e200);
    EXPECT_THROW(ApplyEdit(s, Key::TxPow, 1e200), ArithmeticFailure);
    EXPECT_EQ(s[Key::TxPow], 1e200);
    EXPECT_NE(s[Key::PFlux], before[Key::PFlux]);  // from the gain edit, kept
}

TEST(ApplyEdit, FailureKeepsEveryEarlierStep) {
    // Backward from E with Gt = 0: S, H and Prx are stored, the Ptx step divides by zero.
    LinkState s = DefaultLink();
    s[Key::TxGain] = 0.0;
    const double txPow = s[Key::TxPow];
    // Nothing is rolled back after a throw, so callers must treat the state as partly updated.
    EXPECT_THROW(ApplyEdit(s, Key::EField, 1.0), ArithmeticFailure);
    EXPECT_EQ(s[Key::EField], 1.0);
    ExpectRelative(s[Key::PFlux], 0.00265258238);
    ExpectRelative(s[Key::RxPow], 1.89714455e-5);
    EXPECT_EQ(s[Key::TxPow], txPow);
}

// The throw comes before Prx is recomputed, so the old received power survives.
TEST(ApplyEdit, ZeroFrequencyFailsAtTheWavelength) {
    LinkState s = DefaultLink();
    const double rx = s[Key::RxPow];
    EXPECT_THROW(ApplyEdit(s, Key::Frequency, 0.0), ArithmeticFailure);
    EXPECT_EQ(s[Key::RxPow], rx);
}

// S = Ptx·Gt/(4πR²) goes negative without complaint, and only the square root for E throws.
TEST(ApplyEdit, NegativeFluxIsTheSquareRootOfANegativeNumber) {
    LinkState s = DefaultLink();
    try {
        ApplyEdit(s, Key::TxPow, -1.0);
        FAIL() << "no failure";
    } catch (const ArithmeticFailure& failure) {
        EXPECT_EQ(failure.Kind(), FailureKind::InvalidArgument);
    }
    EXPECT_LT(s[Key::PFlux], 0.0);  // S and Prx were stored before the root failed
}

// 1e-320 is subnormal, so Prx underflows to exactly 0, and that counts as a result rather than a
// failure.
TEST(ApplyEdit, UnderflowIsNoFailure) {
    LinkState s = DefaultLink();
    EXPECT_NO_THROW(ApplyEdit(s, Key::TxPow, 1e-320));
    EXPECT_EQ(s[Key::RxPow], 0.0);
}

// Solving back from Prx divides by the effective area Gr·λ²/(4π). With Gr at the smallest
// subnormal, that area is 0.
TEST(ApplyEdit, TinyReceiveGainMakesTheEffectiveAreaZero) {
    LinkState s = DefaultLink();
    ApplyEdit(s, Key::RxGain, 5e-324);  // Gr·λ² underflows to 0
    try {
        ApplyEdit(s, Key::RxPow, 1e-3);
        FAIL() << "no failure";
    } catch (const ArithmeticFailure& failure) {
        EXPECT_EQ(failure.Kind(), FailureKind::DivisionByZero);
    }
}

}  // namespace
}  // namespace zantrix
