// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/whole_count.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace zantrix {
namespace {

// One ReadCount row: the number, the inclusive upper bound `most`, the count expected or nullopt,
// and the refusal text, which is empty when the number is accepted.
struct CountCase {
    const char* name;
    double number;
    std::size_t most;
    std::optional<std::size_t> count;
    const char* refusal;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

// Both bounds are inclusive: 0 and 100 pass, and 101 does not. Infinity and NaN fail the wholeness
// check before any range check. The range refusal names `most` through std::to_string.
const CountCase kCounts[] = {
    {"Whole", 8, 100, 8, ""},
    {"Zero", 0, 100, 0, ""},
    {"Most", 100, 100, 100, ""},
    {"WrittenWithAnExponent", 1e2, 100, 100, ""},
    {"Fraction", 2.5, 100, std::nullopt, "not a whole number"},
    {"Negative", -1, 100, std::nullopt, "outside 0 to 100"},
    {"BeyondMost", 101, 100, std::nullopt, "outside 0 to 100"},
    // Beyond the range of the type the count is converted to: refused, not converted.
    {"BeyondInt", 1e20, 2147483647, std::nullopt, "outside 0 to 2147483647"},
    {"Infinite", std::numeric_limits<double>::infinity(), 100, std::nullopt, "not a whole number"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 100, std::nullopt,
     "not a whole number"},
};

class WholeCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(WholeCount, WholeAndInRange) {
    const CountCase& c = GetParam();
    const CountReading read = ReadCount(c.number, c.most);
    EXPECT_EQ(read.count, c.count);
    // The refusal is compared with a C string, so an accepted count must leave it empty.
    EXPECT_EQ(read.refusal, c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Table, WholeCount, ::testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
