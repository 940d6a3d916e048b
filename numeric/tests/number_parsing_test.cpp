// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "numeric/number_parsing.h"

namespace zantrix {
namespace {

// One ValEx row: the text, the value expected, and the prefix ValEx must report through its unit
// argument, in the one spelling it uses for each prefix, such as "k", "G" or "µ".
struct ValExCase {
    const char* name;
    std::string text;
    double expected;
    std::string unit;
};

class ValExDot : public ::testing::TestWithParam<ValExCase> {};

TEST_P(ValExDot, ReadsNumberAndPrefix) {
    const ValExCase& c = GetParam();
    // The unit starts as "stale", so each row proves ValEx overwrites it, with "" where no prefix
    // follows.
    std::string unit = "stale";
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so "2.5m" need only land next to
    // 0.0025.
    EXPECT_DOUBLE_EQ(ValEx(c.text, unit, kDotLocale), c.expected) << "text: " << c.text;
    EXPECT_EQ(unit, c.unit) << "text: " << c.text;
}

// Some prefix letters are read in either case and reported in one spelling: K becomes k, g becomes
// G, N becomes n, and u or U becomes µ. Other letters keep their case apart, as M against m and Z
// against z. The Greek mu is no prefix, and the text then reads as 0. An E with no digits after
// the number gives 0, as does a blank before the exponent. The exponent and the prefix multiply:
// "1E3k" is 1e6. Anything after the prefix is ignored. A product beyond the range gives 0 but
// still reports "k".
INSTANTIATE_TEST_SUITE_P(
    Examples, ValExDot,
    ::testing::Values(
        ValExCase{"kilo", "1k", 1000.0, "k"}, ValExCase{"KiloUpper", "1K", 1000.0, "k"},
        ValExCase{"mega", "2.5M", 2.5e6, "M"}, ValExCase{"milli", "2.5m", 0.0025, "m"},
        ValExCase{"microSign", "10\u00B5", 1e-5, "\u00B5"},
        ValExCase{"microU", "10u", 1e-5, "\u00B5"}, ValExCase{"microUpperU", "10U", 1e-5, "\u00B5"},
        ValExCase{"greekMuIsNoPrefix", "10\u03BC", 0.0, ""},
        ValExCase{"displayGiga", "1.000 G", 1e9, "G"},
        ValExCase{"displayMicro", "113.829 \u00B5", 0.000113829, "\u00B5"},
        ValExCase{"blankThenMilli", "5 m", 0.005, "m"}, ValExCase{"exponent", "1e3", 1000.0, ""},
        ValExCase{"exponentAndPrefix", "1E3k", 1e6, "k"},
        ValExCase{"exponentMarkerAlone", "1.5 E", 0.0, ""},
        ValExCase{"afterPrefixIgnored", "1k5", 1000.0, "k"},
        ValExCase{"unitLetterNoPrefix", "12 V", 0.0, ""}, ValExCase{"atto", "abc", 0.0, "a"},
        ValExCase{"empty", "", 0.0, ""}, ValExCase{"blank", " ", 0.0, ""},
        ValExCase{"lineBreaksOnly", "\r\n\r\n", 0.0, ""},
        ValExCase{"leadingBlanksAndCrLf", "  3\r\n", 3.0, ""},
        ValExCase{"leadingPoint", ".5", 0.5, ""}, ValExCase{"minusPoint", "-.5", -0.5, ""},
        ValExCase{"pointKilo", ".5k", 500.0, "k"}, ValExCase{"plus", "+5", 5.0, ""},
        ValExCase{"minus", "-5", -5.0, ""}, ValExCase{"beyondRange", "1e400", 0.0, ""},
        ValExCase{"productBeyondRange", "1e308k", 0.0, "k"}, ValExCase{"tiny", "1e-400", 0.0, ""},
        ValExCase{"groupSeparator", "1,000", 1000.0, ""}, ValExCase{"trailingPoint", "5.", 5.0, ""},
        ValExCase{"twoPoints", ".5.3", 0.0, ""}, ValExCase{"lonePoint", ".", 0.0, ""},
        ValExCase{"loneComma", ",", 0.0, ""}, ValExCase{"loneMinus", "-", 0.0, ""},
        ValExCase{"exa", "2.000 E", 0.0, ""}, ValExCase{"zetta", "3Z", 3e21, "Z"},
        ValExCase{"zepto", "3z", 3e-21, "z"}, ValExCase{"peta", "1P", 1e15, "P"},
        ValExCase{"pico", "1p", 1e-12, "p"}, ValExCase{"nanoUpper", "4N", 4e-9, "n"},
        ValExCase{"gigaLower", "4g", 4e9, "G"}, ValExCase{"teraLower", "4t", 4e12, "T"},
        ValExCase{"femto", "1f", 1e-15, "f"}, ValExCase{"yocto", "1y", 1e-24, "y"},
        ValExCase{"nulInside", std::string("1\0k", 3), 0.0, ""},
        ValExCase{"invalidUtf8",
                  "\xff\xfe"
                  "1",
                  0.0, ""},
        ValExCase{"truncatedMicro", "5\xC2", 0.0, ""},
        ValExCase{"blankInsideExponent", "1 e5", 0.0, ""},
        ValExCase{"negativeExponent", "25e-1", 2.5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// In kCommaLocale "," is the decimal separator and "." groups, so "1.000,5" is 1000.5 and "1,000
// G" is 1 × 1e9.
TEST(ValEx, CommaLocaleReadsCommaAsDecimal) {
    std::string unit;
    EXPECT_DOUBLE_EQ(ValEx("1,5", unit, kCommaLocale), 1.5);
    EXPECT_DOUBLE_EQ(ValEx("1,000 G", unit, kCommaLocale), 1e9);
    EXPECT_DOUBLE_EQ(ValEx("113,829 \u00B5", unit, kCommaLocale), 0.000113829);
    EXPECT_DOUBLE_EQ(ValEx("1.000,5", unit, kCommaLocale), 1000.5);
    EXPECT_DOUBLE_EQ(ValEx("-,5", unit, kCommaLocale), -0.5);
    // A leading "." still reads as the decimal point: nobody means a group separator there.
    EXPECT_DOUBLE_EQ(ValEx(".5", unit, kCommaLocale), 0.5);
    // The prefix applies after the comma decimal: 1.5 × 1000.
    EXPECT_DOUBLE_EQ(ValEx("1,5k", unit, kCommaLocale), 1500.0);
}

TEST(ValEx, MultiByteGroupSeparator) {
    // The result 1000.25 shows that the first string is the decimal separator and the second the
    // group separator, and that a group separator of several bytes is matched whole.
    const NumberLocale french{",", "\u202F"};
    EXPECT_DOUBLE_EQ(ValEx("1\u202F000,25", french), 1000.25);
}

TEST(ValEx, LongTextsNeverFail) {
    // A run of 32767 or more number characters overflows the scan's position counter.
    // 32766 digits pass the scan, but the number lies beyond the double range.
    EXPECT_EQ(ValEx("1" + std::string(32765, '0'), kDotLocale), 0.0);
    // This run of 32003 characters stays under the limit, but 1e-32001 lies below the double
    // range, so the result is 0.
    EXPECT_DOUBLE_EQ(ValEx("0." + std::string(32000, '0') + "1", kDotLocale), 0.0);
    // Leading zeros count toward the run; 32762 characters still read as 12.
    EXPECT_DOUBLE_EQ(ValEx(std::string(32760, '0') + "12", kDotLocale), 12.0);
    std::string unit = "kept";
    // The run of 32767 digits hits the counter's limit, so ValEx returns 0.
    EXPECT_EQ(ValEx(std::string(32767, '1') + "k", unit, kDotLocale), 0.0);
    // After that failed scan the unit keeps its earlier value. The table rows, which are scanned
    // in full, set it even when the value is 0.
    EXPECT_EQ(unit, "kept");
    // x is no prefix and no digit, so even 100000 of them read as 0.
    EXPECT_EQ(ValEx(std::string(100000, 'x'), kDotLocale), 0.0);
    // Leading blanks, however many, do not reach the limit, and the 7 after them is read.
    EXPECT_EQ(ValEx(std::string(100000, ' ') + "7", kDotLocale), 7.0);
    // The bytes 0 to 255 in order, starting with NUL and including invalid UTF-8, must read as 0
    // without throwing.
    std::string binary;
    for (int i = 0; i < 256; ++i) {
        binary += static_cast<char>(i);
    }
    EXPECT_EQ(ValEx(binary, kDotLocale), 0.0);
}

// A text with "." as its decimal separator and no ",", read where "." is the decimal separator,
// reads as the same text with "," for ".", read where "," is: the first reading takes the short
// way through std::from_chars, the second the full scan of the locale's syntax.
std::string CommaMirror(std::string text) {
    // Only "." is swapped, and the texts given here contain no ",", so the mirror changes the
    // separator and nothing else.
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// The doubles are compared exactly, so the short way and the full scan must round to the same
// double and report the same prefix.
void ExpectSameAsCommaMirror(const std::string& text) {
    std::string dotUnit;
    std::string commaUnit;
    const double dot = ValEx(text, dotUnit, kDotLocale);
    const double comma = ValEx(CommaMirror(text), commaUnit, kCommaLocale);
    EXPECT_EQ(dot, comma) << "text: " << text;
    EXPECT_EQ(dotUnit, commaUnit) << "text: " << text;
}

// The list covers doubled or blank-split signs, points without digits, exponent markers without
// digits, words such as "inf", "nan" and "infinity" that std::from_chars accepts, and values at
// and beyond the limits of the double range.
TEST(ValEx, ShortWayReadsAsTheFullScan) {
    for (const char* text : {"20",
                             "-9.437",
                             "+5",
                             "+-5",
                             "-+5",
                             "--5",
                             "- 5",
                             "+ 5",
                             "5.",
                             ".5",
                             "-.5",
                             "+.5",
                             ".",
                             "-.",
                             "5.e3",
                             ".e3",
                             "1e",
                             "1e+",
                             "1e-5",
                             "1E+05",
                             "  7  ",
                             "7 7",
                             "inf",
                             "-inf",
                             "nan",
                             "infinity",
                             "0x1p3",
                             "1e400",
                             "-1e400",
                             "1e-400",
                             "4.9e-324",
                             "1.5 E",
                             "12 V",
                             "1k5",
                             "007",
                             "0.0000000000000000000000000000001",
                             "1.7976931348623157e308",
                             "1.7976931348623159e308",
                             "5\t",
                             "\t5",
                             "5 e3",
                             "1..5",
                             "1.5.",
                             "e5",
                             "+e5"}) {
        ExpectSameAsCommaMirror(text);
    }
    // And texts drawn at random from the characters that matter.
    std::mt19937 random(15);
    // "." becomes "," in the mirror. k and M are prefixes, x is no prefix, and the blank splits
    // the number.
    const std::string alphabet = "0123456789.+-eE kMx";
    // Lengths run from 0 to 9 inclusive, so the empty text is drawn as well.
    std::uniform_int_distribution<std::size_t> length(0, 9);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    // The fixed seed of 15 draws the same 100000 texts on every run, so a failure repeats.
    for (int i = 0; i < 100'000; ++i) {
        std::string text(length(random), ' ');
        for (char& c : text) {
            c = alphabet[pick(random)];
        }
        ExpectSameAsCommaMirror(text);
    }
}

// Tells the 0 of a text that is no number from a number ValEx reads.
TEST(ReadsAsNumber, TellsNumbersFromTextsThatReadAsZero) {
    // A text and whether ReadsAsNumber must count it as a number rather than as a 0 from text that
    // is none.
    struct Row {
        const char* text;
        bool number;
    };
    // "1e400" counts as a number although ValEx gives 0 for it, and "1k5" counts because the text
    // after the prefix is ignored. "12 V", "2.000 E" and a lone "k" do not count.
    const Row rows[] = {
        {"0", true},       {"2.5k", true},       {"113.829 \u00B5", true},
        {"1k5", true},     {" 3\r\n", true},     {".5k", true},
        {"1e400", true},   {"2000.000 P", true}, {"", false},
        {"  ", false},     {"abc", false},       {"12 V", false},
        {"10 dBx", false}, {"2.000 E", false},   {"k", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ReadsAsNumber(row.text, kDotLocale), row.number) << row.text;
    }
    EXPECT_TRUE(ReadsAsNumber("1,5", kCommaLocale));
    // 40000 digits run past the scan's position counter, so the text does not count as a number.
    EXPECT_FALSE(ReadsAsNumber(std::string(40000, '1'), kDotLocale));
}

// IsNumericEx judges the shape of the text only. Blanks around it are allowed. An exponent marker
// without digits, a doubled separator, a leading "," in the dot locale and a blank after the sign
// are all refused.
TEST(IsNumericEx, Rules) {
    EXPECT_TRUE(IsNumericEx("12", kDotLocale));
    EXPECT_TRUE(IsNumericEx(" -1.5e-3 ", kDotLocale));
    EXPECT_TRUE(IsNumericEx(".5", kDotLocale));
    EXPECT_TRUE(IsNumericEx("-.5", kDotLocale));
    EXPECT_TRUE(IsNumericEx(".5", kCommaLocale));
    EXPECT_TRUE(IsNumericEx(".5.3", kDotLocale));  // "." followed by a number; conversion refuses
    EXPECT_FALSE(IsNumericEx("", kDotLocale));
    EXPECT_FALSE(IsNumericEx("1e", kDotLocale));
    EXPECT_FALSE(IsNumericEx("1,,0", kDotLocale));
    EXPECT_FALSE(IsNumericEx(",5", kDotLocale));
    EXPECT_FALSE(IsNumericEx("- 5", kDotLocale));
}

// Blanks are removed from both ends first, then CR, LF and NUL. So in " 12 \r\n" the blank before
// the line break stays, and line breaks inside the text are kept.
TEST(TrimCrLf, StripsBlanksThenLineBreaks) {
    EXPECT_EQ(TrimCrLf(" 12 \r\n"), "12 ");
    EXPECT_EQ(TrimCrLf("\r\n 12"), " 12");
    EXPECT_EQ(TrimCrLf(std::string("\0\n\r", 3)), "");
    EXPECT_EQ(TrimCrLf("   "), "");
    EXPECT_EQ(TrimCrLf(""), "");
    EXPECT_EQ(TrimCrLf("a\nb"), "a\nb");
}

}  // namespace
}  // namespace zantrix
