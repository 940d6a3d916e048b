// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/geometric_spacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zantrix {
namespace {

struct SpacingCase {
    const char* name;
    double from;
    double to;
    std::size_t count;
};

void PrintTo(const SpacingCase& c, std::ostream* os) {
    *os << c.name;
}

// Ends whose ratio has no exact double (80 MHz to 1 GHz: 12.5 is exact, 1/12.5 is not), falling
// ends, ends too far apart for their ratio to be a double, and a narrow band of many points.
const SpacingCase kSpacings[] = {
    {"ImmunityBand", 80e6, 1e9, 255},
    {"Falling", 1e3, 0.1, 1000},
    {"RatioBeyondDoubles", 1e-300, 1e300, 601},
    {"NarrowBand", 1e9, 1.001e9, 100000},
    {"TwoPoints", 3, 7, 2},
};

class GeometricSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(GeometricSpacing, EndsExactAndMonotonic) {
    const SpacingCase& c = GetParam();
    std::vector<double> points;
    for (std::size_t i = 0; i < c.count; ++i) {
        points.push_back(GeometricPoint(c.from, c.to, i, c.count));
    }
    ASSERT_EQ(points.size(), c.count);
    EXPECT_EQ(points.front(), c.from);
    EXPECT_EQ(points.back(), c.to);
    const double sign = c.to > c.from ? 1.0 : -1.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        ASSERT_GT(sign * (points[i] - points[i - 1]), 0.0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GeometricSpacing, ::testing::ValuesIn(kSpacings),
                         [](const auto& info) { return std::string(info.param.name); });

// Evenly in log: 10, 100, 1000; the middle of 1e-300 to 1e300 is 1; one point is the start.
TEST(GeometricSpacing, EvenInLog) {
    EXPECT_NEAR(GeometricPoint(10, 1000, 1, 3), 100, 1e-12);
    EXPECT_NEAR(GeometricPoint(1e-300, 1e300, 300, 601), 1.0, 1e-12);
    EXPECT_NEAR(GeometricPoint(80e6, 1e9, 127, 255), std::sqrt(80e6 * 1e9), 1e-3);
    EXPECT_EQ(GeometricPoint(5, 9, 0, 1), 5);
}

// factor^k against the double nearest to the exact power of the double `factor` (worked with
// rational arithmetic), exactly: the immunity planner's step frequencies must not depend on the
// platform's pow().
struct StepCase {
    double factor;
    std::size_t k;
    double nearest;
};

TEST(GeometricStep, TheNearestDoubleToTheExactPower) {
    const StepCase cases[] = {
        {1.01, 7, 1.07213535210701},         {1.01, 98, 2.6515183113631293},
        {1.01, 255, 12.645916636849323},     {1.01, 6931, 8.942144581406408e+29},
        {1.1, 2, 1.2100000000000002},        {1.1, 1000, 2.4699329180060256e+41},
        {1.1, 6931, 7.810895574274726e+286}, {1.001, 2, 1.0020009999999997},
        {1.001, 1000, 2.7169239322355936},   {1.5, 33, 647159.8249109838},  // 3^33 / 2^33, exact
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(GeometricStep(1.0, c.factor, c.k), c.nearest) << c.factor << "^" << c.k;
    }
    EXPECT_EQ(GeometricStep(80e6, 1.01, 0), 80e6);
    EXPECT_EQ(GeometricStep(3.0, 2.0, 10), 3072.0);
}

}  // namespace
}  // namespace zantrix
