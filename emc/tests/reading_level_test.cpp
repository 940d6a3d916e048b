// SPDX-License-Identifier: GPL-3.0-or-later
// The level of a typed reading, on the command line and in the emissions window alike.
#include "emc/reading_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emc/measurement_chain.h"

namespace zantrix {
namespace {

// A typed level is dBµV unless it says dBm; −62 dBm is −62 + 10·log10(50) + 90 = 44.990 dBµV,
// the same double a readings file in dBm gives.
TEST(ReadingLevel, TypedLevels) {
    const struct {
        const char* name;
        const char* text;
        const char* selected;
        double level;
    } read[] = {
        {"plain", "52.5", "dBuV", 52.5},
        {"belowZero", "-3", "dBuV", -3},
        {"unitTyped", "52.5 dBuV", "dBm", 52.5},
        {"microSign", "52.5dB\u00B5V", "dBm", 52.5},
        {"dBmTyped", "-62dBm", "dBuV", DbmToDbuv(-62)},
        {"dBmSelected", "-62", "dBm", DbmToDbuv(-62)},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(c.name);
        const TypedValue value =
            ReadReadingLevel(c.text, ReadingLevelUnit(c.selected), {.syntax = TypedSyntax::Strict});
        ASSERT_TRUE(value.base) << value.refusal;
        EXPECT_EQ(*value.base, c.level);
    }
    EXPECT_EQ(DbmToDbuv(-62), 44.98970004336019);

    const struct {
        const char* name;
        const char* text;
        TypedSyntax syntax;
    } refused[] = {
        {"empty", "", TypedSyntax::Window},
        {"blank", "  ", TypedSyntax::Strict},
        {"word", "loud", TypedSyntax::Window},
        {"prefix", "1k", TypedSyntax::Strict},
        {"otherUnit", "30 dBuV/m", TypedSyntax::Strict},
        // Beyond ±200 dBµV a level is a mistyped number, whose field would overflow.
        {"overflowingLevel", "1e5", TypedSyntax::Strict},
        {"farBelowAnyReceiver", "-250dBuV", TypedSyntax::Window},
        {"dBmAboveTheRange", "100dBm", TypedSyntax::Strict},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const TypedValue value =
            ReadReadingLevel(c.text, ReadingLevelUnit("dBuV"), {.syntax = c.syntax});
        EXPECT_FALSE(value.base);
        EXPECT_FALSE(value.refusal.empty());
    }
    // The range's refusal names it and the level.
    EXPECT_EQ(
        ReadReadingLevel("1e5", ReadingLevelUnit("dBuV"), {.syntax = TypedSyntax::Strict}).refusal,
        "the level is -200 dBuV to 200 dBuV, not 1e+05 dBuV");
    EXPECT_EQ(ReadingLevelRefusal(200), "");
    EXPECT_EQ(ReadingLevelRefusal(-200), "");
}

}  // namespace
}  // namespace zantrix
