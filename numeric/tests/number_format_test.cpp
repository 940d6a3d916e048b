// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numeric/arithmetic_failure.h"
#include "numeric/number_format.h"
#include "numeric/number_parsing.h"

namespace zantrix {
namespace {

// One NumFormat row: value, decimal pattern, whether engineering prefixes are used, and the exact
// text expected. Every row is written with an empty base unit in kDotLocale.
struct FormatCase {
    const char* name;
    double value;
    std::string_view pattern;
    bool prefixes;
    std::string expected;
};

class NumFormatDot : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumFormatDot, Writes) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(NumFormat(c.value, "", c.pattern, c.prefixes, kDotLocale), c.expected);
}

// Short aliases keep each row of the table on one line.
constexpr auto k3 = kPattern3Decimals;
constexpr auto k1 = kPattern1Decimal;

// With prefixes the value is scaled into a band and the prefix follows a blank. The band is chosen
// before rounding, so 999.9996 shows as "1000.000" and not as "1.000 k". Zero with prefixes is a
// bare "0". Values outside the bands are written in full: 1e-30 as "0.000", 1e24 with all its
// digits. Exa is never used (2e18 is "2000.000 P"), since ValEx reads "2.000 E" as 0. Rounding
// follows the exact double, so 2.0005 goes up and 0.0155 goes down. A negative value that rounds
// to zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Examples, NumFormatDot,
    ::testing::Values(
        FormatCase{"giga", 1e9, k3, true, "1.000 G"},
        FormatCase{"gigaNoPrefix", 1e9, k3, false, "1000000000.000"},
        FormatCase{"zero", 0.0, k3, true, "0"}, FormatCase{"zeroNoPrefix", 0.0, k3, false, "0.000"},
        FormatCase{"one", 1.0, k3, true, "1.000"},
        FormatCase{"bandBeforeRounding", 999.9996, k3, true, "1000.000"},
        FormatCase{"negativeKilo", -1500.0, k3, true, "-1.500 k"},
        FormatCase{"milli", 0.0025, k3, true, "2.500 m"},
        FormatCase{"micro", 0.000113829, k3, true, "113.829 \u00B5"},
        FormatCase{"belowBands", 1e-30, k3, true, "0.000"},
        FormatCase{"aboveBands", 1e24, k3, true, "999999999999999983222784.000"},
        FormatCase{"exaWrittenInPeta", 2e18, k3, true, "2000.000 P"},
        FormatCase{"exaBandTop", 999.9e18, k3, true, "999900.000 P"},
        FormatCase{"zetta", 1e21, k3, true, "1.000 Z"},
        FormatCase{"yocto", 1e-24, k3, true, "1.000 y"},
        FormatCase{"zepto", 999e-24, k3, true, "999.000 y"},
        FormatCase{"dbd", -2.14844, k1, false, "-2.1"},
        FormatCase{"oneDecimalZero", 0.0, k1, false, "0.0"},
        FormatCase{"negativeRoundsToZero", -1e-15, k3, false, "0.000"},
        FormatCase{"negativeRoundsToZeroOneDecimal", -0.04, k1, false, "0.0"},
        FormatCase{"negativeZero", -0.0, k3, false, "0.000"},
        FormatCase{"roundsExactDouble", 2.0005, k3, false, "2.001"},  // 2.000500000000000167
        FormatCase{"roundsDown", 0.0155, k3, false, "0.015"},         // 0.015499999999999999889
        FormatCase{"kiloLowerEdge", 1000.0, k3, true, "1.000 k"},
        FormatCase{"milliUpperEdge", 0.999, k3, true, "999.000 m"},
        FormatCase{"microLowerEdge", 1e-6, k3, true, "1.000 \u00B5"},
        FormatCase{
            "largest", 1.7976931348623157e308, k3, true,
            "179769313486231570814527423731704356798070567525844996598917476803157260780028"
            "538760589558632766878171540458953514382464234321326889464182768467546703537516"
            "986049910576551282076245490090389328944075868508455133942304583236903222948165"
            "808559332123348274797826204144723168738177180919299881250404026184124858368.000"}),
    [](const auto& info) { return std::string(info.param.name); });

// In kCommaLocale the decimal separator is a comma, and the whole part gets no group separators.
TEST(NumFormat, CommaLocale) {
    EXPECT_EQ(NumFormat(1e9, "", k3, true, kCommaLocale), "1,000 G");
    EXPECT_EQ(NumFormat(-2.14844, "", k1, false, kCommaLocale), "-2,1");
    EXPECT_EQ(NumFormat(1e9, "", k3, false, kCommaLocale), "1000000000,000");  // no grouping
}

// The base unit follows the prefix with no blank between them; a zero still gets the blank before
// its unit, as in "0 Hz".
TEST(NumFormat, BaseUnit) {
    EXPECT_EQ(NumFormat(1e9, "Hz", k3, true, kDotLocale), "1.000 GHz");
    EXPECT_EQ(NumFormat(0.0, "Hz", k3, true, kDotLocale), "0 Hz");
    EXPECT_EQ(NumFormat(1.0, "Hz", k3, true, kDotLocale), "1.000 Hz");
}

// The text is read first and its number then formatted. A leading blank and trailing letters are
// skipped, "7e" reads as 7, and texts that give no number, or one beyond the double range, are
// written as 0.
TEST(NumFormat, TextValue) {
    EXPECT_EQ(NumFormatText("1,5", "", k3, false, kDotLocale), "1.500");
    EXPECT_EQ(NumFormatText("abc", "", k3, false, kDotLocale), "0.000");
    EXPECT_EQ(NumFormatText(" -2.5e3xyz", "", k3, true, kDotLocale), "-2.500 k");
    EXPECT_EQ(NumFormatText("1e400", "", k3, false, kDotLocale), "0.000");
    EXPECT_EQ(NumFormatText("7e", "", k3, false, kDotLocale), "7.000");
    EXPECT_EQ(NumFormatText("", "", k3, false, kDotLocale), "0.000");
}

// Infinity and NaN throw instead of being written, with prefixes or without.
TEST(NumFormat, NonFiniteFails) {
    EXPECT_THROW(NumFormat(INFINITY, "", k3, true, kDotLocale), ArithmeticFailure);
    EXPECT_THROW(NumFormat(NAN, "", k3, false, kDotLocale), ArithmeticFailure);
}

// Convert's second argument leaves its output unchanged: both calls give prefixed text with three
// decimals.
TEST(NumFormat, ConvertIgnoresEngFormat) {
    EXPECT_EQ(Convert(0.0025, false, kDotLocale), "2.500 m");
    EXPECT_EQ(Convert(0.0025, true, kDotLocale), "2.500 m");
}

// Every text NumFormat writes with a prefix reads back through ValEx to the value it shows, and
// that value is written as the same text again: a shown text commits back unchanged. Each band
// is tried at its lower edge, inside and just below its upper edge.
TEST(NumFormat, EveryBandReadsBackThroughValEx) {
    // Exponents -24 to 23 with mantissas 1.0001, 1.2345678 and 9.99 reach every band at its lower
    // edge, inside and near its top. For example, 9.99e-1 is "999.000 m".
    for (const NumberLocale* locale : {&kDotLocale, &kCommaLocale}) {
        for (int e = -24; e < 24; ++e) {
            for (const double mantissa : {1.0001, 1.2345678, 9.99}) {
                const double v = mantissa * std::pow(10.0, e);
                const std::string text = NumFormat(v, "", k3, true, *locale);
                const double back = ValEx(text, *locale);
                // A relative error of 1e-3 covers the three-decimal rounding. For example,
                // 1.2345678e-24 shows as "1.235 y" and reads back about 3.5e-4 high.
                EXPECT_NEAR(back / v, 1.0, 1e-3) << text;
                // Formatting the read-back value must reproduce the text character for character,
                // so a shown value committed unchanged does not drift.
                EXPECT_EQ(NumFormat(back, "", k3, true, *locale), text) << v;
            }
        }
    }
}

}  // namespace
}  // namespace zantrix
