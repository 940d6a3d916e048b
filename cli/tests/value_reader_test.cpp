// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/value_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cli/usage_error.h"

namespace zantrix::cli {
namespace {

// Each case pairs a typed text with what ReadValue returns before any conversion to the base unit:
// the number, with any prefix applied, and the name of the unit it chose. For example, "1.5k" for
// a frequency names no unit, so the prefix k scales 1.5 to 1500 and the quantity's first unit, Hz,
// is taken.
struct ReadCase {
    const char* name;
    Key key;
    const char* text;
    double number;     // with the prefix applied, in `unit`
    const char* unit;  // the unit the text names, or the quantity's first
};

// GoogleTest finds this PrintTo overload by argument-dependent lookup and uses it to print a
// parameter, so a failure names the case instead of dumping its fields.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// A whole unit name is tried before a prefix is split off. So "3m" is metres, not milli-something,
// and "30dBm" is dBm, not milli-dB. "3mm" has no unit of that name, so it becomes prefix m and
// unit m, giving 0.003 m. A lone prefix scales into the first unit: "10m" of power is 0.01 W.
const ReadCase kReads[] = {
    {"GigahertzUnit", Key::Frequency, "2.4GHz", 2.4, "GHz"},
    {"PrefixAlone", Key::Frequency, "1.5k", 1500, "Hz"},
    {"BareNumberTakesTheFirstUnit", Key::Frequency, "868e6", 868e6, "Hz"},
    {"BlanksAround", Key::Frequency, "  2.4 GHz ", 2.4, "GHz"},
    {"PrefixBeforeAScaledUnit", Key::Frequency, "1kMHz", 1000, "MHz"},
    {"GainInDbi", Key::TxGain, "6dBi", 6, "dBi"},
    {"NegativeGainInDbd", Key::RxGain, "-2.5 dBd", -2.5, "dBd"},
    {"MetreIsTheUnitNotMilli", Key::Distance, "3m", 3, "m"},
    {"MilliBeforeMetre", Key::Distance, "3mm", 0.003, "m"},
    {"Kilometre", Key::Distance, "3km", 3, "km"},
    {"PrefixKBeforeMetreIsKilometreToo", Key::Distance, "3 k m", 3000, "m"},
    {"MilliwattUnit", Key::TxPow, "10mW", 10, "mW"},
    {"MilliwattBySpelledPrefix", Key::TxPow, "10 mmW", 0.01, "mW"},
    {"DbmIsNotMilliPrefix", Key::TxPow, "30dBm", 30, "dBm"},
    {"MilliWithoutUnit", Key::TxPow, "10m", 0.01, "W"},
    {"DbuvPerMetre", Key::EField, "140dBuV/m", 140, "dBuV/m"},
    {"MicroSignInTheUnit", Key::EField, "10µV/m", 10, "uV/m"},
    {"MicroSignAsPrefix", Key::EField, "10µ", 10e-6, "V/m"},
    {"MicroLetterAsPrefix", Key::HField, "10u", 10e-6, "A/m"},
    {"LongestUnitFirst", Key::PFlux, "2uW/m2", 2, "uW/m2"},
    {"MilliPrefixBeforeFluxUnit", Key::PFlux, "2mW/m2", 0.002, "W/m2"},
    {"LeadingPoint", Key::Distance, ".5", 0.5, "m"},
    {"TrailingPoint", Key::Distance, "5.", 5, "m"},
    {"PlusSignAndExponent", Key::RxPow, "+1.5E-3 W", 1.5e-3, "W"},
    {"DbuvPer50Ohm", Key::RxPow, "97.5dBuV/50", 97.5, "dBuV/50"},
    // A frequency unit in any letter case; the exact name first, so that the prefix m before Hz
    // stays a millihertz.
    {"FrequencyUnitInLowerCase", Key::Frequency, "100mhz", 100, "MHz"},
    {"FrequencyUnitInUpperCase", Key::Frequency, "100MHZ", 100, "MHz"},
    {"FrequencyUnitCapitalised", Key::Frequency, "2.4 Ghz", 2.4, "GHz"},
    {"KilohertzInUpperCase", Key::Frequency, "12.5 KHZ", 12.5, "kHz"},
    {"HertzInLowerCase", Key::Frequency, "50 hz", 50, "Hz"},
    {"MilliBeforeHertz", Key::Frequency, "1mHz", 1e-3, "Hz"},
    {"TeraBeforeHertzInUpperCase", Key::Frequency, "1 THZ", 1e12, "Hz"},
};

class Reads : public ::testing::TestWithParam<ReadCase> {};

// Only the number in the chosen unit and that unit's name are checked here. The conversion to the
// base unit is checked by the Bases cases.
TEST_P(Reads, NumberAndUnit) {
    const ReadCase& c = GetParam();
    const TypedValue value = ReadValue(c.key, c.text);
    EXPECT_DOUBLE_EQ(value.number, c.number);
    EXPECT_EQ(value.unit->name, c.unit);
}

// The case names become the test names, so GoogleTest requires each one to be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ValueReader, Reads, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return info.param.name; });

// The message is looked for as a substring of the error's text, so a case can check its key words
// without repeating the whole line.
struct ErrorCase {
    const char* name;
    Key key;
    const char* text;
    const char* message;  // part of the error's text
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// The number is read as far as it goes and the rest is taken as a unit. So "1,5" becomes 1 with
// unit ",5", and "0x10" becomes 0 with unit "x10". "1e308k" parses as a number, but the prefix k
// pushes it past the largest double, and that is reported as a range error, as underflow is for
// "1e-400".
const ErrorCase kErrors[] = {
    {"Empty", Key::Distance, "", "not a number"},
    {"OnlyBlanks", Key::Distance, "   ", "not a number"},
    {"UnitWithoutNumber", Key::Distance, "km", "not a number"},
    {"CommaDecimal", Key::Distance, "1,5", "unknown unit \",5\""},
    {"UnknownUnitListsTheUnits", Key::Distance, "3 ft", "(units: m, km)"},
    {"WrongQuantitysUnit", Key::Frequency, "3 W", "unknown unit \"W\" for Frequency"},
    {"MilliIsAPrefixOfHertz", Key::Frequency, "3 mm", "unknown unit \"mm\" for Frequency"},
    // Only the frequency's units are read in any letter case: mW and MW differ by a factor of 10^9.
    {"PowerUnitCaseCounts", Key::TxPow, "10mw", "unknown unit \"mw\""},
    {"DistanceUnitCaseCounts", Key::Distance, "3 KM", "unknown unit \"KM\""},
    {"PrefixBeforeDbm", Key::TxPow, "3kdBm", "prefix \"k\" before the decibel unit \"dBm\""},
    {"PrefixBeforeDbi", Key::TxGain, "3mdBi", "prefix \"m\" before the decibel unit \"dBi\""},
    {"PrefixBeforeDbWithoutUnit", Key::TxGain, "3k", "decibel unit \"dBi\""},
    {"NoExaPrefix", Key::Frequency, "1.5 E", "unknown unit \"E\""},
    {"TwoPrefixes", Key::Frequency, "1kk", "unknown unit \"kk\" for Frequency (units: Hz, kHz"},
    {"TextAfterTheUnit", Key::Frequency, "1GHzz", "unknown unit \"GHzz\" for Frequency"},
    {"Hexadecimal", Key::Frequency, "0x10", "unknown unit \"x10\" for Frequency"},
    {"Infinity", Key::Frequency, "inf", "not a number"},
    {"NotANumber", Key::Frequency, "nan", "not a number"},
    {"BeyondTheDoubleRange", Key::Frequency, "1e400", "beyond the range"},
    {"BelowTheDoubleRange", Key::Frequency, "1e-400", "beyond the range"},
    {"PrefixTakesItBeyondTheDoubleRange", Key::Frequency, "1e308k",
     "the value 1e308k is beyond the range of a double"},
    {"GreekMuIsNoPrefix", Key::EField, "10\xCE\xBC", "unknown unit \"\xCE\xBC\" for EField"},
    {"LoneSign", Key::Distance, "-", "not a number"},
};

class Errors : public ::testing::TestWithParam<ErrorCase> {};

// If ReadValue returns, FAIL records the failure and leaves the test. An exception other than
// UsageError is not caught here, so GoogleTest reports it as a failure too.
TEST_P(Errors, AreUsageErrors) {
    const ErrorCase& c = GetParam();
    try {
        ReadValue(c.key, c.text);
        FAIL() << "read " << c.text;
    } catch (const UsageError& error) {
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(ValueReader, Errors, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return info.param.name; });

// When refused is true, ReadValue must throw a UsageError with exactly the window's message. When
// it is false, the text must read without any exception.
struct RefusalCase {
    const char* name;
    Key key;
    const char* text;
    bool refused;
};

// The window's refusals: a frequency typed as a number that is not positive, and a value whose
// linear value is not positive in any unit; a negative level in decibels is a positive value.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// Decibel levels are converted to a linear value before the positivity check. -4000 dBm is 10^-403
// W, which is below the smallest double and becomes 0. The field levels need -7000 because they
// use 20 log: -4000 dBuV/m would be 10^-206 V/m, which is still representable, while -7000 gives
// 10^-356 V/m.
const RefusalCase kRefusals[] = {
    {"ZeroFrequency", Key::Frequency, "0 GHz", true},
    {"NegativeFrequency", Key::Frequency, "-1k", true},
    {"ZeroDistance", Key::Distance, "0", true},
    {"NegativePower", Key::TxPow, "-1 mW", true},
    {"NegativeDbm", Key::TxPow, "-10 dBm", false},
    {"NegativeDbi", Key::TxGain, "-3", false},
    {"ZeroField", Key::EField, "0 uV/m", true},
    {"NegativeFieldLevel", Key::EField, "-20 dBuV/m", false},
    // A level whose linear value underflows to 0 is refused as 0 W is.
    {"DbmUnderflowingToZero", Key::TxPow, "-4000 dBm", true},
    {"DbuvPer50UnderflowingToZero", Key::RxPow, "-4000 dBuV/50", true},
    {"FieldLevelUnderflowingToZero", Key::EField, "-7000 dBuV/m", true},
    {"MagneticLevelUnderflowingToZero", Key::HField, "-7000 dBuA/m", true},
    {"FluxLevelUnderflowingToZero", Key::PFlux, "-4000 dBm/m2", true},
    {"GainUnderflowingToZero", Key::TxGain, "-4000 dBd", true},
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, WithTheWindowsMessage) {
    const RefusalCase& c = GetParam();
    if (c.refused) {
        EXPECT_THROW(
            {
                try {
                    ReadValue(c.key, c.text);
                } catch (const UsageError& error) {
                    EXPECT_STREQ(error.what(), "Check numeric value, must be > 0!");
                    // The rethrow lets EXPECT_THROW see the UsageError. Without it the block would
                    // end normally and EXPECT_THROW would report that nothing was thrown.
                    throw;
                }
            },
            UsageError);
    } else {
        EXPECT_NO_THROW(ReadValue(c.key, c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(ValueReader, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return info.param.name; });

// A value that leaves the double range in its base unit is an unreadable value too, not a failure
// of the calculation: 10^300 GHz, 10^400 W as 4000 dBm, a gain of 10^400.
TEST(ValueReader, ConversionBeyondTheDoubleRangeIsAUsageError) {
    // Each text is a finite number in its own unit; the overflow comes only with the conversion.
    // 1e300 GHz is 1e309 Hz, past the largest double of about 1.8e308. Comparing the C string from
    // what() with a std::string checks the whole text, not a part.
    for (const auto& [key, text] :
         {std::pair{Key::Frequency, "1e300GHz"}, std::pair{Key::TxPow, "4000dBm"},
          std::pair{Key::TxGain, "4000dBi"}}) {
        SCOPED_TRACE(text);
        try {
            ReadValue(key, text);
            ADD_FAILURE() << "read " << text;
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(),
                      "the value " + std::string(text) + " is beyond the range of a double");
        }
    }
}

// base is the value expected in the quantity's base unit after all unit and decibel rules have
// been applied.
struct BaseCase {
    const char* name;
    Key key;
    const char* text;
    double base;
};

// Base values by hand: 140 dBuV/m = 10^(140/20) µV/m = 10 V/m; 30 dBm = 1 W; 0 dBd = 10^0.214844;
// 12.018 dBm/m2 = 10^1.2018 mW/m² = 0.0159147566 W/m².
void PrintTo(const BaseCase& c, std::ostream* os) {
    *os << c.name;
}

const BaseCase kBases[] = {
    {"DbuvPerMetre", Key::EField, "140dBuV/m", 10.0},
    {"Dbm", Key::TxPow, "30dBm", 1.0},
    {"Dbd", Key::TxGain, "0dBd", 1.64000057},
    {"Kilometre", Key::Distance, "3km", 3000.0},
    {"MicrowattPerSquareMetre", Key::PFlux, "15915.494uW/m2", 0.015915494},
    {"DbmPerSquareMetre", Key::PFlux, "12.018dBm/m2", 0.0159147566},
};

class Bases : public ::testing::TestWithParam<BaseCase> {};

TEST_P(Bases, ConvertByTheUnitRules) {
    const BaseCase& c = GetParam();
    // The check is a ratio, so the same relative tolerance of 1e-6 holds for 3000 m and for 0.0159
    // W/m² alike. It also needs base to be set for every accepted read.
    EXPECT_NEAR(*ReadValue(c.key, c.text).base / c.base, 1.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(ValueReader, Bases, ::testing::ValuesIn(kBases),
                         [](const auto& info) { return info.param.name; });

// Names and symbols match in any ASCII letter case but only as whole words. A shortened name such
// as Dist finds nothing, and the empty text matches no quantity.
TEST(ValueReader, QuantityNames) {
    EXPECT_EQ(FindQuantity("Distance"), Key::Distance);
    EXPECT_EQ(FindQuantity("distance"), Key::Distance);
    EXPECT_EQ(FindQuantity("r"), Key::Distance);
    EXPECT_EQ(FindQuantity("PTX"), Key::TxPow);
    EXPECT_EQ(FindQuantity("s"), Key::PFlux);
    EXPECT_EQ(FindQuantity("Dist"), std::nullopt);
    EXPECT_EQ(FindQuantity(""), std::nullopt);
}

}  // namespace
}  // namespace zantrix::cli
