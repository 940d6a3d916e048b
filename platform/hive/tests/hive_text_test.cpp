// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "platform/hive/hive_text.h"

namespace zantrix::hive {
namespace {

// name becomes the test-case suffix; text is the raw name or data; escaped is the expected file
// form without quotes.
struct EscapeCase {
    const char* name;
    std::u16string text;
    std::string escaped;
};

class EscapeTable : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTable, WritesAsWineAndReadsBack) {
    const EscapeCase& c = GetParam();
    std::string out;
    // The same character is passed for both delimiters, as for quoted names and data.
    AppendEscaped(out, c.text, '"', '"');
    EXPECT_EQ(out, c.escaped);

    std::u16string back;
    // The "\"tail" suffix checks that parsing stops at the first unescaped quote. The count covers
    // the escaped text plus that quote, but not the tail.
    const auto consumed = ParseEscaped(c.escaped + "\"tail", '"', back);
    ASSERT_TRUE(consumed.has_value());
    EXPECT_EQ(*consumed, c.escaped.size() + 1);
    EXPECT_EQ(back, c.text);
}

// The split literals keep the compiler from merging the following character into the \x escape.
INSTANTIATE_TEST_SUITE_P(
    Escapes, EscapeTable,
    ::testing::Values(EscapeCase{"plain", u"hello", "hello"},
                      EscapeCase{"quoteAndBackslash", u"say \"hi\" C:\\dir",
                                 "say \\\"hi\\\" C:\\\\dir"},
                      EscapeCase{"cEscapes", u"\a\b\t\n\v\f\r\x1b", "\\a\\b\\t\\n\\v\\f\\r\\e"},
                      // Octal is padded to three digits only where an octal digit follows.
                      EscapeCase{"octalBeforeLetter",
                                 u"\x01"
                                 "b",
                                 "\\1b"},
                      EscapeCase{"octalBeforeDigit",
                                 std::u16string(u"a\0"
                                                "7",
                                                3),
                                 "a\\0007"},
                      EscapeCase{"octalTwoDigits", u"\x1f", "\\37"},
                      EscapeCase{"octalEndOfText", std::u16string(u"a\0", 2), "a\\0"},
                      // \x is padded to four digits only where a hex digit follows.
                      EscapeCase{"hexBeforeBlank", u"caf\u00e9 ", "caf\\xe9 "},
                      EscapeCase{"hexBeforeHexDigit",
                                 u"\u00e9"
                                 "a",
                                 "\\x00e9a"},
                      EscapeCase{"hexBeforeNonHexLetter", u"\u00dcn", "\\xdcn"},
                      EscapeCase{"beyondBmp", u"\U0001F600", "\\xd83d\\xde00"},
                      EscapeCase{"deleteStaysRaw", u"\x7f", "\x7f"}),
    [](const auto& info) { return std::string(info.param.name); });

// Bracket delimiters, as in key headers, are escaped, while quotes pass through unescaped.
TEST(EscapeTest, KeyNamesEscapeBracketsButNotQuotes) {
    std::string out;
    AppendEscaped(out, u"Brackets[1]Quote\"Key", '[', ']');
    EXPECT_EQ(out, "Brackets\\[1\\]Quote\"Key");
}

struct ParseCase {
    const char* name;
    std::string source;
    std::u16string text;  // read up to the closing quote
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, ReadsLikeWine) {
    const ParseCase& c = GetParam();
    std::u16string out;
    // Each source ends with the closing quote that ParseEscaped requires.
    ASSERT_TRUE(ParseEscaped(c.source, '"', out).has_value());
    EXPECT_EQ(out, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ParseTable,
    ::testing::Values(ParseCase{"hexUpToFourDigits", "\\x00e9a\"",
                                u"\u00e9"
                                "a"},
                      ParseCase{"hexWithoutDigitIsX", "\\xg\"", u"xg"},
                      ParseCase{"octalUpToThreeDigits", "\\1011\"", u"A1"},
                      ParseCase{"unknownEscapeIsTheLetter", "\\q\\[\"", u"q["},
                      ParseCase{"rawUtf8", "caf\xc3\xa9 \xf0\x9f\x98\x80\"",
                                u"caf\u00e9 \U0001F600"},
                      ParseCase{"latin1Byte", "caf\xe9\"", u"caf\u00e9"},
                      ParseCase{"cutShortSequenceIsLatin1", "\xc3\"", u"\u00c3"},
                      ParseCase{"escapedLatin1Byte", "\\\xe9\"", u"\u00e9"},
                      ParseCase{"replacementCharacterIsText", "\xef\xbf\xbd\"", u"\uFFFD"},
                      ParseCase{"escapedEndCharacter", "a\\\"b\"", u"a\"b"}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing closing quote, a backslash at the very end and empty input all yield nullopt.
TEST(ParseEscapedTest, RejectsMissingEndAndDanglingBackslash) {
    std::u16string out;
    EXPECT_FALSE(ParseEscaped("no end", '"', out).has_value());
    EXPECT_FALSE(ParseEscaped("dangling\\", '"', out).has_value());
    EXPECT_FALSE(ParseEscaped("", '"', out).has_value());
}

TEST(EscapeTest, EveryCodeUnitSurvivesTheRoundTrip) {
    std::u16string all;
    // Every unit below 0x200 is covered, then every 97th up to 0xFFFF.
    for (char32_t c = 0; c < 0x10000; c += (c < 0x200 ? 1 : 97)) {
        all.push_back(static_cast<char16_t>(c));
        // '7' is both an octal and a hex digit, so it triggers padding after every escape.
        all.push_back(u'7');  // a digit after each unit exercises the padding rules
    }
    std::string escaped;
    AppendEscaped(escaped, all, '"', '"');
    std::u16string back;
    ASSERT_TRUE(ParseEscaped(escaped + "\"", '"', back).has_value());
    EXPECT_EQ(back, all);
}

// Comparison ignores case beyond ASCII. A proper prefix sorts first, and otherwise the first
// differing character decides: in "nonascii" and "none", 'a' comes before 'e'. Because case is
// ignored, "Zeta" comes after "alpha", even though 'Z' is below 'a' in ASCII.
TEST(NameTest, ComparesWithoutCaseAndShorterFirst) {
    EXPECT_TRUE(NamesEqual(u"Software", u"SOFTWARE"));
    EXPECT_TRUE(NamesEqual(u"\u00dcnicode", u"\u00fcNICODE"));
    EXPECT_TRUE(NamesEqual(u"\u0416\u0401", u"\u0436\u0451"));  // Cyrillic
    EXPECT_FALSE(NamesEqual(u"a", u"b"));
    EXPECT_LT(CompareNames(u"", u"a"), 0);
    EXPECT_LT(CompareNames(u"dword", u"dword_be"), 0);
    EXPECT_LT(CompareNames(u"nonascii", u"none"), 0);
    EXPECT_LT(CompareNames(u"Plain", u"quote"), 0);
    EXPECT_GT(CompareNames(u"Zeta", u"alpha"), 0);
}

}  // namespace
}  // namespace zantrix::hive
