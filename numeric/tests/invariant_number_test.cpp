// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/invariant_number.h"

#include <gtest/gtest.h>

#include <optional>

namespace zantrix {
namespace {

struct NumberCase {
    const char* name;
    const char* text;
    std::size_t length;           // of the number at the start
    std::optional<double> value;  // of the whole text
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

const NumberCase kNumbers[] = {
    {"Whole", "42", 2, 42.0},
    {"Fraction", "-2.5", 4, -2.5},
    {"PlusSign", "+7", 2, 7.0},
    {"LeadingPoint", ".5", 2, 0.5},
    {"TrailingPoint", "5.", 2, 5.0},
    {"Exponent", "1.5E-07", 7, 1.5e-7},
    {"ExponentBeforeAPrefix", "1e3k", 3, std::nullopt},
    {"MarkerWithoutDigitsIsNotPartOfIt", "1e", 1, std::nullopt},
    {"SignedMarkerWithoutDigits", "1e+", 1, std::nullopt},
    {"UnitAfter", "3mm", 1, std::nullopt},
    {"LoneSign", "-", 0, std::nullopt},
    {"LonePoint", ".", 0, std::nullopt},
    {"Empty", "", 0, std::nullopt},
    {"Infinity", "inf", 0, std::nullopt},
    {"BlankFirst", " 1", 0, std::nullopt},
    {"BeyondTheDoubleRange", "1e400", 5, std::nullopt},
    {"BelowTheDoubleRange", "-1e-400", 7, std::nullopt},
};

class InvariantNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(InvariantNumbers, LengthAndValue) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(InvariantNumberLength(c.text), c.length);
    EXPECT_EQ(InvariantNumberValue(c.text), c.value);
}

INSTANTIATE_TEST_SUITE_P(InvariantNumber, InvariantNumbers, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return info.param.name; });

// The text written for a double is the shortest that reads back as the same double.
TEST(InvariantNumberText, ReadsBackExactly) {
    EXPECT_EQ(InvariantNumberText(0.1), "0.1");
    EXPECT_EQ(InvariantNumberText(-2.5), "-2.5");
    EXPECT_EQ(InvariantNumberText(1e300), "1e+300");
    for (const double value : {0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, -123456.789}) {
        EXPECT_EQ(InvariantNumberValue(InvariantNumberText(value)), value);
    }
}

// A number in a display unit keeps fifteen significant digits, a level also no more than twelve
// decimals, so the noise of a unit's round trip is gone and a typed value reads back as typed.
TEST(DisplayNumber, FifteenDigitsAndLevelsToAPicobel) {
    struct Case {
        const char* name;
        double value;
        bool decibel;
        const char* text;
    };
    const Case cases[] = {
        {"TypedMinus10dBi", -9.999999999999998, true, "-10"},
        {"TypedMinus10InALinearUnit", -9.999999999999998, false, "-10"},
        {"ZeroDbdThroughItsOffset", -8.881784197001252e-16, true, "0"},
        {"TinyLinearValueKeepsItsDigits", -8.881784197001252e-16, false, "-8.88178419700125e-16"},
        {"LevelWithAFraction", 2.1500000000000004, true, "2.15"},
        {"LevelOfManyDigits", 137.12345678901234, true, "137.123456789012"},
        {"LevelBeyondAThousand", 1234.5678901234567, true, "1234.56789012346"},
        {"WholeFrequency", 1e9, false, "1000000000"},
        {"RatedWattsBack", 30.00000000000001, false, "30"},
        {"Third", 1.0 / 3.0, false, "0.333333333333333"},
        {"Large", 1.23456789012345678e20, false, "1.23456789012346e+20"},
        {"NegativeZero", -0.0, false, "0"},
        {"Smallest", 5e-324, false, "4.94065645841247e-324"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayNumberText(c.value, c.decibel), c.text) << c.name;
        EXPECT_EQ(DisplayNumber(c.value, c.decibel), *InvariantNumberValue(c.text)) << c.name;
    }
}

}  // namespace
}  // namespace zantrix
