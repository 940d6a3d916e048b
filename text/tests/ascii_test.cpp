// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/ascii.h"

#include <gtest/gtest.h>

#include <utility>

namespace zantrix {
namespace {

// The C library's tests follow the locale; these must not, and must leave every byte of a UTF-8
// sequence alone.
static_assert(AsciiLower('Q') == 'q' && AsciiLower('[') == '[' && AsciiLower('@') == '@');
static_assert(AsciiUpper('q') == 'Q' && AsciiUpper('{') == '{' && AsciiUpper('`') == '`');
static_assert(AsciiLower(u'\u00C4') == u'\u00C4' && AsciiLower(U'Z') == U'z');
static_assert(AsciiLower(static_cast<char>(0xC3)) == static_cast<char>(0xC3));
static_assert(IsAsciiDigit('0') && IsAsciiDigit('9') && !IsAsciiDigit('/') && !IsAsciiDigit(':'));
static_assert(!IsAsciiDigit(U'\u0661'));  // ARABIC-INDIC DIGIT ONE
static_assert(IsAsciiLetter('a') && IsAsciiLetter('Z') && !IsAsciiLetter('@') &&
              !IsAsciiLetter('{'));
static_assert(IsAsciiSpace('\v') && IsAsciiSpace(' ') && !IsAsciiSpace('\0') &&
              !IsAsciiSpace(0x0E));
static_assert(HexDigitValue('7') == 7 && HexDigitValue('a') == 10 && HexDigitValue('F') == 15);
static_assert(IsAsciiText("") && IsAsciiText("StringFileInfo\\040904B0\x7F") &&
              !IsAsciiText("Produkt\xC3\xA4") && !IsAsciiText("\x80"));
static_assert(HexDigitValue('g') == -1 && HexDigitValue('G') == -1 && HexDigitValue('@') == -1);

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(AsciiLowered("C:\\Windows\\SYSTEM32\\\xC3\x84.DLL"),
              "c:\\windows\\system32\\\xC3\x84.dll");
    EXPECT_EQ(AsciiUppered("visa32.dll \xC3\xA4"), "VISA32.DLL \xC3\xA4");
}

TEST(AsciiCase, ComparesIgnoringCase) {
    EXPECT_TRUE(EqualsIgnoringAsciiCase("Settings.INI", "settings.ini"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("settings.ini", "settings.in"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC3\x84", "\xC3\xA4"));
    EXPECT_TRUE(EndsWithIgnoringAsciiCase("Help.CHM", ".chm"));
    EXPECT_FALSE(EndsWithIgnoringAsciiCase("chm", ".chm"));
    EXPECT_TRUE(EndsWithIgnoringAsciiCase("", ""));
}

// The rule TrimEx and TrimCrLf share: blanks first, then line breaks and NULs, so a blank
// inside the line breaks stays.
TEST(Trim, BlanksThenLineBreaks) {
    EXPECT_EQ(TrimBlanksThenLineBreaks("abc \r\n"), "abc ");
    EXPECT_EQ(TrimBlanksThenLineBreaks(" \r\n abc"), " abc");
    EXPECT_EQ(TrimBlanksThenLineBreaks(std::string_view("\0\nx\r\0", 5)), "x");
    EXPECT_EQ(TrimBlanksThenLineBreaks("a\r\nb"), "a\r\nb");
}

TEST(Trim, TakesTheGivenCharactersFromEitherEnd) {
    EXPECT_EQ(Trim(" \t1.5\t ", " \t"), "1.5");
    EXPECT_EQ(Trim("\t1.5\t", " "), "\t1.5\t");
    EXPECT_EQ(TrimStart("  x  ", " "), "x  ");
    EXPECT_EQ(TrimEnd("  x  ", " "), "  x");
    EXPECT_EQ(Trim("    ", " "), "");
}

}  // namespace
// Only the whole U+2212 becomes "-": a cut sequence and its neighbour U+2213 stay as they were.
TEST(AsciiMinus, OnlyTheMinusSign) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\u22123", "-3"},    {"1e\u22125 \u2212 2", "1e-5 - 2"},
        {"\u2213", "\u2213"}, {"\xE2\x88", "\xE2\x88"},
        {"-3", "-3"},         {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(WithAsciiMinus(text), expected) << text;
    }
}

}  // namespace zantrix
