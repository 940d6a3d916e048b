// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/frequency_text.h"

#include <gtest/gtest.h>

namespace zantrix {
namespace {

// One expected rendering of a frequency in hertz, named for the test instance.
struct TextCase {
    const char* name;
    double hertz;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

// The cases hit the prefix edges from both sides and cap the output at twelve significant digits:
// 1e9/3 Hz prints "333.333333333 MHz".
const TextCase kCases[] = {
    {"Hertz", 999, "999 Hz"},
    {"KiloAtItsEdge", 1e3, "1 kHz"},
    {"ExposureLowestEdge", 0.1 * 1e6, "100 kHz"},
    {"Mega", 1.34e6, "1.34 MHz"},
    {"Giga", 300e9, "300 GHz"},
    {"JustAboveAnEdgeKeepsItsDigits", 1.000000001e9, "1.000000001 GHz"},
    {"TwelveDigitsAtMost", 1e9 / 3.0, "333.333333333 MHz"},
};

class FrequencyTextCase : public ::testing::TestWithParam<TextCase> {};

TEST_P(FrequencyTextCase, AsPeopleWriteIt) {
    // The text must match character for character, including the space before the unit and no
    // trailing zeros.
    EXPECT_EQ(FrequencyText(GetParam().hertz), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, FrequencyTextCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
