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

}  // namespace
}  // namespace zantrix
