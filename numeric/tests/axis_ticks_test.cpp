// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zantrix {
namespace {

std::vector<std::string> Texts(const std::vector<AxisTick>& ticks) {
    std::vector<std::string> texts;
    for (const AxisTick& t : ticks) {
        texts.push_back(t.text);
    }
    return texts;
}

// Each case names the exact labels expected for a range. Every tick must then also lie inside [lo,
// hi], with a relative slack of 1e-12. Its label must read back through std::stod to exactly the
// tick's value, so a label never rounds what it marks.
TEST(LogAxisTicks, AtLeastThreeLabelsWhateverTheRange) {
    const struct {
        const char* name;
        double lo;
        double hi;
        std::vector<std::string> texts;
    } cases[] = {
        {"decades where three fall inside", 0.1, 1000.0, {"0.1", "1", "10", "100", "1000"}},
        {"one decade, its ends labelled", 1000.0, 10000.0, {"1000", "2000", "5000", "10000"}},
        {"inside one decade", 2000.0, 5000.0, {"2000", "3000", "5000"}},
        {"across a decade", 6000.0, 12000.0, {"6000", "7000", "8000", "9000", "10000"}},
        {"two decades inside", 0.5, 20.0, {"0.5", "1", "2", "5", "10", "20"}},
        {"too narrow for 1 to 9: linear steps",
         2000.0,
         2400.0,
         {"2000", "2050", "2100", "2150", "2200", "2250", "2300", "2350", "2400"}},
        {"small numbers stay plain",
         3e-4,
         8e-4,
         {"0.0003", "0.0004", "0.0005", "0.0006", "0.0007", "0.0008"}},
        {"fractions exact",
         0.2,
         0.27,
         {"0.2", "0.21", "0.22", "0.23", "0.24", "0.25", "0.26", "0.27"}},
        {"large numbers as powers of ten", 1e8, 1e9, {"1e+08", "2e+08", "5e+08", "1e+09"}},
        {"their figures kept when narrow",
         1.2e6,
         1.25e6,
         {"1.2e+06", "1.21e+06", "1.22e+06", "1.23e+06", "1.24e+06", "1.25e+06"}},
        {"plain up to 1e5", 20000.0, 100000.0, {"20000", "50000", "100000"}},
    };
    // The case name goes into every failure message, since all cases share one test body.
    for (const auto& c : cases) {
        const std::vector<AxisTick> ticks = LogAxisTicks(c.lo, c.hi);
        EXPECT_EQ(Texts(ticks), c.texts) << c.name;
        for (const AxisTick& t : ticks) {
            // The slack of 1e-12 lets a tick computed for an end such as 1000.0 pass when it
            // differs from that end by a rounding step.
            EXPECT_GE(t.value, c.lo * (1 - 1e-12)) << c.name << " " << t.text;
            EXPECT_LE(t.value, c.hi * (1 + 1e-12)) << c.name << " " << t.text;
            EXPECT_EQ(std::stod(t.text), t.value) << c.name << " " << t.text;
        }
    }
}

// A logarithmic axis needs 0 < lo < hi, both finite. Cases here are a zero or negative lower end
// (no logarithm), an empty range, an infinite upper end and a NaN. For each, LogAxisTicks must
// return no ticks and DecadesWithin must return 0.
TEST(LogAxisTicks, NoneWithoutARangeALogarithmicAxisCanDraw) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double lo;
        double hi;
    } cases[] = {{"zero", 0.0, 10.0},
                 {"negative", -5.0, 10.0},
                 {"empty", 3.0, 3.0},
                 {"endless", 1.0, inf},
                 {"not a number", std::nan(""), 10.0}};
    for (const auto& c : cases) {
        EXPECT_TRUE(LogAxisTicks(c.lo, c.hi).empty()) << c.name;
        EXPECT_EQ(DecadesWithin(c.lo, c.hi), 0) << c.name;
    }
}

// The tick count is recomputed from the chosen step. For "negative dB", step 10 gives floor(-1.21)
// - ceil(-8.73) + 1 = -2 + 8 + 1 = 7. For "narrow", 504 - 500 + 1 = 5.
TEST(LinearTickStep, OneTwoOrFiveTimesAPowerOfTenWithFourToTenTicks) {
    const struct {
        const char* name;
        double lo;
        double hi;
        double step;
    } cases[] = {
        {"100 to 1000", 100.0, 1000.0, 100.0},
        {"0 to 1", 0.0, 1.0, 0.2},
        {"just over a step", 0.0, 1.01, 0.2},
        {"negative dB", -87.3, -12.1, 10.0},
        {"hertz", 1e8, 1e9, 1e8},
        {"narrow", 2.5e9, 2.52e9, 5e6},
    };
    for (const auto& c : cases) {
        const double step = LinearTickStep(c.lo, c.hi);
        EXPECT_DOUBLE_EQ(step, c.step) << c.name;
        // The 1e-9 nudges keep an end that lies on a tick, such as 1.0 / 0.2 = 5, counted when the
        // division lands a hair beside the integer.
        const double ticks = std::floor(c.hi / step + 1e-9) - std::ceil(c.lo / step - 1e-9) + 1;
        EXPECT_GE(ticks, 4) << c.name;
        EXPECT_LE(ticks, 10) << c.name;
    }
}

}  // namespace
}  // namespace zantrix

namespace zantrix {
namespace {

// Each widened range must match its expected ends within 1e-12. Both ends, divided by the step
// LinearTickStep picks for the widened range itself, must fall within 1e-9 of an integer. For
// "negative dB", -90 / 10 = -9 and -10 / 10 = -1.
TEST(NiceLinearRange, EndsOnTicksOfItsOwnStep) {
    const struct {
        const char* name;
        double lo;
        double hi;
        double niceLo;
        double niceHi;
    } cases[] = {
        {"already on ticks", 0.0, 1.0, 0.0, 1.0},
        {"widened once", 0.0102, 0.01225, 0.01, 0.0125},
        // 0.2 steps widen 1.449 to 3.449 to 1.4 to 3.6, which takes steps of 0.5.
        {"widened until the step stays", 1.449, 3.449, 1.0, 4.0},
        {"negative dB", -87.3, -12.1, -90.0, -10.0},
    };
    for (const auto& c : cases) {
        const auto [lo, hi] = NiceLinearRange(c.lo, c.hi);
        EXPECT_NEAR(lo, c.niceLo, 1e-12) << c.name;
        EXPECT_NEAR(hi, c.niceHi, 1e-12) << c.name;
        const double step = LinearTickStep(lo, hi);
        EXPECT_NEAR(lo / step, std::round(lo / step), 1e-9) << c.name;
        EXPECT_NEAR(hi / step, std::round(hi / step), 1e-9) << c.name;
    }
}

}  // namespace
}  // namespace zantrix
