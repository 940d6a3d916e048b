// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of typed values, in both of its syntaxes: the windows' boxes (Window) and the
// command line (Strict). Each row gives what each syntax makes of one text.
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

// A tool window's box reads every character: a separator is the decimal one only where the
// locale has it so, and a text is never read with a character dropped. Each row: what a dot locale
// and a comma locale make of one text typed for a distance in m.
struct SeparatorRow {
    const char* name;
    const char* text;
    Outcome dot;
    Outcome comma;
};

void PrintTo(const SeparatorRow& row, std::ostream* os) {
    *os << row.name;
}

Outcome NotADecimal(const std::string& text, const char* point) {
    return Refused("\"" + text + "\" is not a number: the decimal separator of this locale is '" +
                   point + "', and a number is typed without group separators.");
}
Outcome NotANumber(const std::string& text) {
    return Refused("\"" + text +
                   "\" is not a number. Type a number, a prefix such as k or m, and optionally a "
                   "unit of this field.");
}

const SeparatorRow kSeparatorRows[] = {
    {"Point", "0.5", Read(0.5), NotADecimal("0.5", ",")},
    {"Comma", "0,5", NotADecimal("0,5", "."), Read(0.5)},
    {"CommaBeforeAUnit", "3,5 km", NotADecimal("3,5 km", "."), Read(3500.0)},
    {"PointBeforeAUnit", "2.5 km", Read(2500.0), NotADecimal("2.5 km", ",")},
    {"LeadingPoint", ".5", Read(0.5), NotADecimal(".5", ",")},
    {"LeadingComma", ",5", NotADecimal(",5", "."), Read(0.5)},
    {"GroupOfThousands", "1,000", NotADecimal("1,000", "."), Read(1.0)},
    {"GroupedThousandsWithADecimal", "1.000,5", NotADecimal("1.000,5", "."),
     NotADecimal("1.000,5", ",")},
    {"TwoPoints", ".5.3", NotANumber(".5.3"), NotADecimal(".5.3", ",")},
    {"DigitsAfterThePrefix", "1k5", NotANumber("1k5"), NotANumber("1k5")},
    {"Prefix", "1.5k", Read(1500.0), NotADecimal("1.5k", ",")},
    {"BlankInTheDigits", "12 500", NotANumber("12 500"), NotANumber("12 500")},
    {"BeyondTheDoubleRange", "1e400", Refused(kOverflow), Refused(kOverflow)},
    {"PrefixBeyondTheDoubleRange", "1e308k", Refused(kOverflow), Refused(kOverflow)},
    {"Empty", "", Refused(kCheck), Refused(kCheck)},
    {"Exponent", "2e-3 km", Read(2.0), Read(2.0)},
};

class ToolWindowSeparators : public ::testing::TestWithParam<SeparatorRow> {};

TEST_P(ToolWindowSeparators, TheLocalesDecimalSeparatorOnly) {
    const SeparatorRow& row = GetParam();
    const UnitRule* metres = FindUnit(Key::Distance, "m");
    {
        SCOPED_TRACE("dot locale");
        Expect(ReadTypedValue(Key::Distance, row.text, metres, {.locale = kDotLocale}), row.dot);
    }
    {
        SCOPED_TRACE("comma locale");
        Expect(ReadTypedValue(Key::Distance, row.text, metres, {.locale = kCommaLocale}),
               row.comma);
    }
}

INSTANTIATE_TEST_SUITE_P(TypedValue, ToolWindowSeparators, ::testing::ValuesIn(kSeparatorRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The main window keeps ValEx's reading, which passes over a group separator between digits.
TEST(TypedValue, TheMainWindowsReaderKeepsValEx) {
    const TypedReading mainWindow{.locale = kDotLocale, .unicodeMinus = false, .valExNumber = true};
    const UnitRule* metres = FindUnit(Key::Distance, "m");
    EXPECT_EQ(ReadTypedValue(Key::Distance, "3,5", metres, mainWindow).base, 35.0);
    EXPECT_EQ(ReadTypedValue(Key::Distance, "1k5", metres, mainWindow).base, 1000.0);
}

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
