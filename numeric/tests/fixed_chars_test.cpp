// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "numeric/fixed_chars.h"

namespace zantrix {
namespace {

// Writes v with FixedChars into a 400-character buffer, which is room enough for 1e24 with its
// decimals. Any error code fails the test, and the text up to the returned end is given back.
std::string Fixed(double v, int decimals) {
    std::array<char, 400> buffer{};
    const auto [end, ec] = FixedChars(buffer.data(), buffer.data() + buffer.size(), v, decimals);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer.data(), end);
}

// The same through std::to_chars in fixed format with the given precision: the reference both the
// cases and the random test compare against.
std::string Library(double v, int decimals) {
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                         std::chars_format::fixed, decimals);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer.data(), end);
}

struct FixedCase {
    const char* name;
    double value;
    int decimals;
    std::string expected;
};

class FixedCharsCases : public ::testing::TestWithParam<FixedCase> {};

// Both functions are checked against the written text, so a wrong expectation shows up as a
// library failure as well, not only as a FixedChars one.
TEST_P(FixedCharsCases, WritesAsTheLibrary) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(Fixed(c.value, c.decimals), c.expected);
    EXPECT_EQ(Library(c.value, c.decimals), c.expected);
}

// Covers ties rounded to even (0.0625 to 0.062, 0.1875 to 0.188, 2.5 to 2, 3.5 to 4) and doubles
// lying just above or below a tie, whose exact expansions the trailing comments give. Also covers
// a carry into the integer digits, the sign kept on zero and on a value rounding to zero, the
// values at and just below 2^52, and 1e24, whose exact double is written out in full.
INSTANTIATE_TEST_SUITE_P(
    Examples, FixedCharsCases,
    ::testing::Values(FixedCase{"tieToEvenDown", 0.0625, 3, "0.062"},
                      FixedCase{"tieToEvenUp", 0.1875, 3, "0.188"},
                      FixedCase{"tieNoDecimals", 2.5, 0, "2"},
                      FixedCase{"tieNoDecimalsUp", 3.5, 0, "4"},
                      FixedCase{"justAboveTie", 0.0005, 3, "0.001"},  // 0.000500000000000000010408
                      FixedCase{"justBelowTie", 0.0155, 3, "0.015"},  // 0.015499999999999999889
                      FixedCase{"carryIntoInteger", 999.9996, 3, "1000.000"},
                      FixedCase{"negativeRoundsToZero", -1e-5, 3, "-0.000"},
                      FixedCase{"negativeZero", -0.0, 1, "-0.0"},
                      FixedCase{"zero", 0.0, 3, "0.000"},
                      FixedCase{"subnormal", 4.9406564584124654e-324, 3, "0.000"},
                      FixedCase{"negative", -2.14844, 1, "-2.1"},
                      FixedCase{"belowIntegerLimit", 0x1p52 - 0.5, 3, "4503599627370495.500"},
                      FixedCase{"atIntegerLimit", 0x1p52, 3, "4503599627370496.000"},
                      FixedCase{"fourDecimals", 1.23456, 4, "1.2346"},
                      FixedCase{"large", 1e24, 3, "999999999999999983222784.000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The integer path must give the library's text for every value, not only the chosen ones: random
// doubles over the magnitudes the display writes and beyond, halves and quarters of
// thousandths (ties), and their neighbours one unit in the last place away.
TEST(FixedChars, AgreesWithTheLibrary) {
    // A fixed seed makes every run draw the same values, so a failure repeats.
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> exponent(-30.0, 17.0);
    // Divided by 1000 and raised by 0.0005, these give ties at three decimals up to about 4e9.
    // Divided by 8 instead, they give exact eighths, whose last digits are ties at fewer decimals.
    std::uniform_int_distribution<std::int64_t> thousandths(-4'000'000'000'000, 4'000'000'000'000);
    for (int i = 0; i < 30'000; ++i) {
        const double sign = (i & 1) ? -1.0 : 1.0;
        const double values[] = {
            sign * std::pow(10.0, exponent(random)),
            static_cast<double>(thousandths(random)) / 1000.0 + 0.0005,
            static_cast<double>(thousandths(random)) / 8.0,
        };
        for (const double v : values) {
            // Each value is tried as it is, one step toward zero, and one step toward larger
            // values, for 0 to 4 decimals.
            for (const double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)}) {
                for (int decimals = 0; decimals <= 4; ++decimals) {
                    // ASSERT stops at the first mismatch. The value is printed in hexfloat so it
                    // can be rebuilt exactly.
                    ASSERT_EQ(Fixed(w, decimals), Library(w, decimals))
                        << std::hexfloat << w << " with " << decimals << " decimals";
                }
            }
        }
    }
}

// 123.456 with 3 decimals needs 7 characters, and the buffer holds 4. As with std::to_chars, the
// result must be value_too_large with end at the buffer's end.
TEST(FixedChars, ShortBufferIsTheLibrarysError) {
    std::array<char, 4> buffer{};
    const auto [end, ec] = FixedChars(buffer.data(), buffer.data() + buffer.size(), 123.456, 3);
    EXPECT_EQ(ec, std::errc::value_too_large);
    EXPECT_EQ(end, buffer.data() + buffer.size());
}

}  // namespace
}  // namespace zantrix
