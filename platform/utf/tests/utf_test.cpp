// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/utf/utf.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zantrix {
namespace {

// One table row; name becomes the test's name and is what a failure prints.
struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Lets gtest print a row by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Utf8Case& c) {
    return out << c.name;
}

class Utf8ToUtf16Table : public ::testing::TestWithParam<Utf8Case> {};

// Each malformed byte must give exactly one U+FFFD, so the lengths of the expected texts are part
// of the check.
TEST_P(Utf8ToUtf16Table, ReplacesEachMalformedByte) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
}

// "overlong": C0 is below the lowest two-byte lead NextUtf8 accepts (C2), so both bytes are
// replaced one by one; "encodedSurrogate" decodes to U+D800 and is refused, giving three
// replacements; "beyondUnicode" decodes above U+10FFFF and gives four; in "cutShort" the 'a' is
// not a continuation byte, so E2 and 82 are each replaced and the 'a' is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16Table,
    ::testing::Values(Utf8Case{"wellFormed", "caf\xc3\xa9 \xf0\x9f\x98\x80",
                               u"caf\u00e9 \U0001F600"},
                      Utf8Case{"strayByte",
                               "a\xff"
                               "b",
                               u"a\uFFFD"
                               "b"},
                      Utf8Case{"overlong", "\xc0\xaf", u"\uFFFD\uFFFD"},
                      Utf8Case{"encodedSurrogate", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"beyondUnicode", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"cutShort",
                               "\xe2\x82"
                               "a",
                               u"\uFFFD\uFFFD"
                               "a"},
                      Utf8Case{"lastCodePoint", "\xf4\x8f\xbf\xbf", u"\U0010FFFF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16ToUtf8, PairsJoinAndUnpairedSurrogatesAreReplaced) {
    EXPECT_EQ(Utf16ToUtf8(u"caf\u00e9 \U0001F600"), "caf\xc3\xa9 \xf0\x9f\x98\x80");
    // A lone high surrogate gives the three-byte UTF-8 form of U+FFFD.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD83D))), "\xef\xbf\xbd");
    // A low surrogate that opens the text and a high one that ends it are each replaced, while the
    // 'a' between them is kept.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDE00), u'a', char16_t(0xD83D)}),
              "\xef\xbf\xbd"
              "a\xef\xbf\xbd");
}

// Byte formats read raw text with NextUtf8 and give a malformed byte a meaning of their own, so
// the flag must tell a replaced byte from a U+FFFD that the text really holds.
TEST(NextUtf8, FlagsMalformedBytesButNotAnEncodedReplacementCharacter) {
    // An encoded U+FFFD, then a three-byte lead with no continuation bytes after it, then 'x'.
    const std::string text =
        "\xef\xbf\xbd"
        "\xe9"
        "x";
    std::size_t pos = 0;
    // The flag starts true to show that a successful read clears it.
    bool malformed = true;
    EXPECT_EQ(NextUtf8(text, pos, &malformed), U'\uFFFD');
    EXPECT_FALSE(malformed);
    EXPECT_EQ(pos, 3u);
    // The bad byte is consumed alone: pos moves on by one, not by three.
    EXPECT_EQ(NextUtf8(text, pos, &malformed), U'\uFFFD');
    EXPECT_TRUE(malformed);
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(NextUtf8(text, pos, &malformed), U'x');
    EXPECT_FALSE(malformed);
}

TEST(AppendUtf16, WritesPairsAndReplacesWhatIsNoCharacter) {
    std::u16string out;
    // 0xD800 is a surrogate and 0x110000 is beyond U+10FFFF, so both are replaced; U+10FFFF
    // becomes a surrogate pair.
    for (char32_t code : {U'A', U'\uFFFD', U'\U0010FFFF', char32_t(0xD800), char32_t(0x110000)}) {
        AppendUtf16(out, code);
    }
    EXPECT_EQ(out, u"A\uFFFD\U0010FFFF\uFFFD\uFFFD");
}

}  // namespace
}  // namespace zantrix
