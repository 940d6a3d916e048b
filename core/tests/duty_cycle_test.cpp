// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/duty_cycle.h"

#include <gtest/gtest.h>

#include <string>

namespace zantrix {
namespace {

// The Strict syntax answers an out-of-range number with this range alone. The window wraps it with
// the typed text through InTheBox.
const std::string kRange = "the duty cycle must be above 0 % and at most 100 %";
// In a box: the text, and the range whatever was wrong with it.
std::string InTheBox(const std::string& text) {
    return "\"" + text + "\" is not a duty cycle: " + kRange + ".";
}
// These are defined before kRows in the same file, so the c_str() pointers that kRows keeps point
// at strings already built, which live for the whole run.
const std::string kZero = InTheBox("0");
const std::string kAbove = InTheBox("100.5");
const std::string kNegative = InTheBox("-5 %");
const std::string kNoPrefix = InTheBox("50m");
const std::string kWord = InTheBox("half");
const std::string kOverflow = InTheBox("1e400");

struct Row {
    const char* name;
    const char* text;
    double percent;      // 0: refused
    const char* window;  // the refusal in a window's box
    const char* strict;  // the refusal on the command line
    // Only the window read is given this locale; the strict read does not pass it. That is why
    // both "12,5" rows are refused there as the unit ",5".
    const NumberLocale* locale = &kDotLocale;
};

// Lets gtest print a failing row by its name instead of its bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

const Row kRows[] = {
    {"Bare", "50", 50.0, "", ""},
    {"PercentSign", "50%", 50.0, "", ""},
    {"PercentSignAfterABlank", " 12.5 % ", 12.5, "", ""},
    {"All", "100", 100.0, "", ""},
    {"CommaLocale", "12,5", 12.5, "", "unknown unit \",5\" for duty cycle (units: %)",
     &kCommaLocale},
    {"CommaInADotLocale", "12,5", 0,
     "\"12,5\" is not a duty cycle: the decimal separator of this locale is '.', and a number is "
     "typed without group separators; the duty cycle must be above 0 % and at most 100 %.",
     "unknown unit \",5\" for duty cycle (units: %)"},
    {"Zero", "0", 0, kZero.c_str(), kRange.c_str()},
    {"AboveAHundred", "100.5", 0, kAbove.c_str(), kRange.c_str()},
    {"Negative", "-5 %", 0, kNegative.c_str(), kRange.c_str()},
    {"NoPrefix", "50m", 0, kNoPrefix.c_str(), "unknown unit \"m\" for duty cycle (units: %)"},
    {"Word", "half", 0, kWord.c_str(), "not a number"},
    {"BeyondTheDoubleRange", "1e400", 0, kOverflow.c_str(),
     "the number 1e400 is beyond the range of a double"},
};

class DutyCycle : public ::testing::TestWithParam<Row> {};

TEST_P(DutyCycle, ReadAsAPercentAboveZeroAndAtMostAHundred) {
    const Row& row = GetParam();
    const TypedValue window =
        ReadDutyCycle(row.text, {.syntax = TypedSyntax::Window, .locale = *row.locale});
    const TypedValue strict = ReadDutyCycle(row.text, {.syntax = TypedSyntax::Strict});
    EXPECT_EQ(window.refusal, row.window);
    EXPECT_EQ(strict.refusal, row.strict);
    if (row.percent > 0.0) {
        EXPECT_EQ(window.base, row.percent);
    } else {
        EXPECT_FALSE(window.base);
        EXPECT_FALSE(strict.base);
    }
    // The strict base is checked only where the strict read accepts. In CommaLocale the window
    // gets 12.5 while the command line refuses the text.
    if (row.percent > 0.0 && row.strict[0] == '\0') {
        EXPECT_EQ(strict.base, row.percent);
    }
}

// Each instance is named after its row, for example
// TypedValue/DutyCycle.ReadAsAPercentAboveZeroAndAtMostAHundred/Zero.
INSTANTIATE_TEST_SUITE_P(TypedValue, DutyCycle, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zantrix
