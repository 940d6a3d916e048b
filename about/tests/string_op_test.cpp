// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "about/string_op.h"

namespace zantrix {
namespace {

// A text and the result TrimEx must give for it.
struct TrimCase {
    const char* name;
    std::string text;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const TrimCase& c) {
    return out << c.name;
}

class TrimExCases : public ::testing::TestWithParam<TrimCase> {};

// Blanks are stripped from both ends first, then CR, LF and NUL, so a blank standing behind a line
// break survives: "abc \r\n" keeps its blank, and " \r\n abc" loses only its first one. Tabs and
// inner line breaks are kept.
TEST_P(TrimExCases, Trims) {
    EXPECT_EQ(TrimEx(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrimExCases,
    ::testing::Values(TrimCase{"Blanks", "  abc  ", "abc"},
                      TrimCase{"BlankBeforeLineBreakStays", "abc \r\n", "abc "},
                      TrimCase{"LineBreaksAndNul", std::string("\r\nx\0", 4), "x"},
                      TrimCase{"OnlyLineBreaks", "\r\n\r\n", ""}, TrimCase{"OnlyBlanks", "   ", ""},
                      TrimCase{"BlankAfterLeadingBreakStays", " \r\n abc", " abc"},
                      TrimCase{"InnerBreaksStay", "a\r\nb", "a\r\nb"},
                      TrimCase{"TabsAreNotBlanks", "\tx\t", "\tx\t"}, TrimCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The PadText arguments of one case and the expected result.
struct PadCase {
    const char* name;
    std::string text;
    std::int64_t width;
    int alignment;
    std::string fill;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const PadCase& c) {
    return out << c.name;
}

class PadTextCases : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadTextCases, Pads) {
    const PadCase& c = GetParam();
    // PadText fills up to width with the first character of fill; width counts characters, not
    // bytes. Alignment 0 fills on the right, 1 on the left and 2 on both sides. A text already at
    // or over width comes back unchanged, an empty fill or a negative width returns the text, and
    // an unknown alignment gives an empty string.
    EXPECT_EQ(PadText(c.text, c.width, c.alignment, c.fill), c.expected);
}

// When centring, the left share is half the fill rounded half to even: a fill of 5 gives 2 on the
// left, 7 gives 4, 1 gives 0, 3 gives 2, and 4 splits 2 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PadTextCases,
    ::testing::Values(PadCase{"LabelColumn", " Country", 20, 0, " ", " Country            "},
                      PadCase{"NeverCut", "Secondary VISA version:", 22, 0, " ",
                              "Secondary VISA version:"},
                      PadCase{"ExactWidth", "abc", 3, 1, "*", "abc"},
                      PadCase{"Right", "7", 3, 1, "0", "007"},
                      PadCase{"CentreFiveGivesTwoLeft", "ab", 7, 2, "*", "**ab***"},
                      PadCase{"CentreSevenGivesFourLeft", "a", 8, 2, "-", "----a---"},
                      PadCase{"CentreOneGivesNoneLeft", "x", 2, 2, ".", "x."},
                      PadCase{"CentreThreeGivesTwoLeft", "x", 4, 2, ".", "..x."},
                      PadCase{"CentreEvenSplits", "x", 5, 2, ".", "..x.."},
                      PadCase{"FirstFillCharacterOnly", "a", 3, 0, "xyz", "axx"},
                      PadCase{"WidthCountsCharacters", "\xC3\xA4", 3, 0, " ", "\xC3\xA4  "},
                      PadCase{"FillBeyondAscii", "a", 3, 1, "\xC2\xB7-",
                              "\xC2\xB7\xC2\xB7"
                              "a"},
                      PadCase{"UnknownAlignment", "a", 5, 3, " ", ""},
                      PadCase{"NegativeAlignment", "a", 5, -1, " ", ""},
                      PadCase{"EmptyFillLeavesTheText", "a", 5, 0, "", "a"},
                      PadCase{"NegativeWidth", "a", -3, 0, " ", "a"}),
    [](const auto& info) { return std::string(info.param.name); });

// Includes the smallest int64, whose magnitude has no positive int64 counterpart.
TEST(NumText, DecimalWithoutBlanks) {
    EXPECT_EQ(NumText(0), "0");
    EXPECT_EQ(NumText(-5), "-5");
    EXPECT_EQ(NumText(1234567), "1234567");
    EXPECT_EQ(NumText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// LeftText takes the first n characters of UTF-8 text, so 4 keeps a two-byte character whole; a
// count of zero or below gives an empty string, and a count past the end gives the whole text.
TEST(LeftText, CountsCharactersNotBytes) {
    EXPECT_EQ(LeftText("mvpowermeter_vxi_driver_64.dll", 20), "mvpowermeter_vxi_dri");
    EXPECT_EQ(LeftText("short", 20), "short");
    EXPECT_EQ(LeftText("Ger\xC3\xA4tebau", 4), "Ger\xC3\xA4");
    EXPECT_EQ(LeftText("abc", 0), "");
    EXPECT_EQ(LeftText("abc", -1), "");
}

}  // namespace
}  // namespace zantrix
