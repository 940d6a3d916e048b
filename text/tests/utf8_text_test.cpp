// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/utf8_text.h"

#include <gtest/gtest.h>

namespace zantrix {
namespace {

// One table row: the name for the test's label, the text as a string_view because it may hold
// NULs, and the expected answer.
struct Utf8Case {
    const char* name;
    std::string_view text;
    bool wellFormed;
};

// Lets GoogleTest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

using namespace std::string_view_literals;

// The edges of each sequence length and of the ranges Unicode rules out.
const Utf8Case kCases[] = {
    {"Empty", ""sv, true},
    {"AsciiWithNul", "a\0b"sv, true},
    {"MicroSignAndGreekMu", "dB\xC2\xB5V dB\xCE\xBCV"sv, true},
    {"ThreeBytes", "\xE2\x88\x92"sv, true},
    {"FourBytesHighest", "\xF4\x8F\xBF\xBF"sv, true},
    {"LastBeforeSurrogates", "\xED\x9F\xBF"sv, true},
    {"StrayContinuation", "\x80"sv, false},
    {"Latin1MicroSign", "dB\xB5V"sv, false},
    {"OverlongTwoBytes", "\xC0\xAF"sv, false},
    {"OverlongC1", "\xC1\xBF"sv, false},
    {"OverlongThreeBytes", "\xE0\x9F\xBF"sv, false},
    {"OverlongFourBytes", "\xF0\x8F\xBF\xBF"sv, false},
    {"Surrogate", "\xED\xA0\x80"sv, false},
    {"BeyondU10FFFF", "\xF4\x90\x80\x80"sv, false},
    {"LeadF5", "\xF5\x80\x80\x80"sv, false},
    {"CutShort", "ab\xE2\x88"sv, false},
    {"ThirdByteNotContinuation", "\xE2\x88\x41"sv, false},
};

// An empty fixture whose only role is to give TEST_P its parameter type.
class Utf8Text : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Text, TellsWellFormedText) {
    // Each row is checked on its own, so one failing row does not hide the others.
    EXPECT_EQ(IsUtf8Text(GetParam().text), GetParam().wellFormed);
}

// Names each instance after its case, for example Table/Utf8Text.TellsWellFormedText/Surrogate;
// GoogleTest needs these names to be unique and made of letters, digits and underscores, which
// every name in the table is.
INSTANTIATE_TEST_SUITE_P(Table, Utf8Text, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
