// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of typed values, in both of its syntaxes: the window's boxes and the plot's range
// (Window) and the command line (Strict). Each row gives what each syntax makes of one text.
#include "core/typed_value.h"

#include <gtest/gtest.h>

#include <string>

namespace zantrix {
namespace {

const std::string kCheck = "Check numeric value, must be > 0!";
const std::string kOverflow = "Overflow, check numerical values";

// A base value, or the refusal's message.
struct Outcome {
    double base;
    std::string refusal;  // empty: read as `base`
};

Outcome Read(double base) {
    return {base, {}};
}
Outcome Refused(std::string message) {
    return {0.0, std::move(message)};
}

struct Row {
    const char* name;
    Key key;
    const char* selected;  // the unit selected beside the box, the default on the command line
    const char* text;
    Outcome window;
    Outcome strict;
    const NumberLocale* locale = &kDotLocale;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Hand values: 10^(-4000/10 - 3) W underflows to 0; 3 kdBm read as ValEx reads it is 3000 dBm,
// 10^297 W; 0 dBm is 1 mW.
const Row kRows[] = {
    {"PrefixInHz", Key::Frequency, "Hz", "10k", Read(1e4), Read(1e4)},
    {"MegahertzUnit", Key::Frequency, "MHz", "2.5", Read(2.5e6), Read(2.5e6)},
    {"Kilometres", Key::Distance, "km", "0.5", Read(500.0), Read(500.0)},
    {"TypedUnitWins", Key::Distance, "m", "5 km", Read(5000.0), Read(5000.0)},
    {"MicroSignForU", Key::EField, "V/m", "5 \u00B5V/m", Read(5e-6), Read(5e-6)},
    {"NotANumber", Key::Frequency, "Hz", "abc",
     Refused("\"abc\" is not a number. Type a number, a prefix such as k or m, and optionally a "
             "unit of this field."),
     Refused("not a number")},
    {"EmptyIsZeroInAWindowOnly", Key::TxPow, "dBm", "", Read(1e-3), Refused("not a number")},
    {"EmptyDistance", Key::Distance, "m", "", Refused(kCheck), Refused("not a number")},
    {"ZeroFrequency", Key::Frequency, "GHz", "0", Refused(kCheck), Refused(kCheck)},
    {"NegativeDistance", Key::Distance, "m", "-5", Refused(kCheck), Refused(kCheck)},
    {"LevelUnderflowingToZero", Key::TxPow, "dBm", "-4000", Refused(kCheck), Refused(kCheck)},
    {"GainUnderflowingToZero", Key::TxGain, "dBi", "-3240", Refused(kCheck), Refused(kCheck)},
    {"OverflowInTheUnit", Key::Frequency, "GHz", "1e300", Refused(kOverflow),
     Refused("the value 1e300 is beyond the range of a double")},
    {"OverflowInTheTypedUnit", Key::TxPow, "W", "4000 dBm", Refused(kOverflow),
     Refused("the value 4000 dBm is beyond the range of a double")},
    {"PrefixBeforeDecibels", Key::TxPow, "dBm", "3k", Read(1e297),
     Refused("prefix \"k\" before the decibel unit \"dBm\"")},
    {"CommaLocale", Key::Distance, "m", "1,5", Read(1.5),
     Refused("unknown unit \",5\" for Distance (units: m, km)"), &kCommaLocale},
    // U+2212, the minus of pasted text, reads as "-", in the exponent too.
    {"UnicodeMinusGain", Key::TxGain, "dBi", "\u22123", Read(0.501187233627272),
     Read(0.501187233627272)},
    {"UnicodeMinusInTheExponent", Key::TxPow, "W", "5e\u22123", Read(5e-3), Read(5e-3)},
    {"UnicodeMinusLevel", Key::TxPow, "dBm", "\u221210 dBm", Read(1e-4), Read(1e-4)},
    {"UnicodeMinusDistance", Key::Distance, "m", "\u22125", Refused(kCheck), Refused(kCheck)},
    {"UnitOfAnotherQuantity", Key::Distance, "m", "3 W",
     Refused("\"3 W\" is not a number. Type a number, a prefix such as k or m, and optionally a "
             "unit of this field."),
     Refused("unknown unit \"W\" for Distance (units: m, km)")},
};

void Expect(const TypedValue& value, const Outcome& expected) {
    EXPECT_EQ(value.refusal, expected.refusal);
    EXPECT_EQ(value.Refused(), !expected.refusal.empty());
    if (expected.refusal.empty()) {
        ASSERT_TRUE(value.base);
        EXPECT_DOUBLE_EQ(*value.base, expected.base);
    } else {
        EXPECT_FALSE(value.base);
    }
}

class Syntaxes : public ::testing::TestWithParam<Row> {};

TEST_P(Syntaxes, ReadOrRefuseEachInItsWay) {
    const Row& row = GetParam();
    const UnitRule* selected = FindUnit(row.key, row.selected);
    {
        SCOPED_TRACE("Window");
        Expect(ReadTypedValue(row.key, row.text, selected,
                              {.syntax = TypedSyntax::Window, .locale = *row.locale}),
               row.window);
    }
    {
        SCOPED_TRACE("Strict");
        Expect(ReadTypedValue(row.key, row.text, selected, {.syntax = TypedSyntax::Strict}),
               row.strict);
    }
}

INSTANTIATE_TEST_SUITE_P(TypedValue, Syntaxes, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A box whose unit list names no unit of the quantity: a typed unit still reads; without one the
// number is read and nothing is converted.
TEST(TypedValue, WithoutASelectedUnitOnlyATypedUnitConverts) {
    const TypedValue bare = ReadTypedValue(Key::Distance, "5", nullptr, {});
    EXPECT_FALSE(bare.Refused());
    EXPECT_EQ(bare.unit, nullptr);
    EXPECT_EQ(bare.number, 5.0);
    EXPECT_FALSE(bare.base);

    const TypedValue typed = ReadTypedValue(Key::Distance, "5 km", nullptr, {});
    EXPECT_EQ(typed.unit, FindUnit(Key::Distance, "km"));
    EXPECT_EQ(typed.base, 5000.0);
    // The refusals before the conversion still hold.
    EXPECT_EQ(ReadTypedValue(Key::Frequency, "0", nullptr, {}).refusal, kCheck);
}

// The main window's fields keep their reader, which takes only the ASCII minus.
TEST(TypedValue, TheMainWindowsReaderRefusesTheUnicodeMinus) {
    const TypedValue value = ReadTypedValue(Key::TxGain, "\u22123", FindUnit(Key::TxGain, "dBi"),
                                            {.syntax = TypedSyntax::Window, .unicodeMinus = false});
    EXPECT_TRUE(value.Refused());
    EXPECT_FALSE(value.base);
}

TEST(TypedValue, UnitList) {
    EXPECT_EQ(UnitList(Key::Distance), "m, km");
    EXPECT_EQ(UnitList(Key::RxPow), "W, mW, dBm, dBuV/50");
}

}  // namespace
}  // namespace zantrix
