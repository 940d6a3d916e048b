// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/typed_unit.h"

namespace zantrix {
namespace {

struct Row {
    Key key;
    const char* text;
    const char* number;  // nullptr: no unit found
    const char* unit;
};

TEST(FindTypedUnit, FindsTheLongestUnitNameAtTheEnd) {
    const Row rows[] = {
        {Key::TxPow, "10 dBm", "10", "dBm"},
        {Key::TxPow, "10dBm", "10", "dBm"},
        {Key::TxPow, "500 mW", "500", "mW"},  // mW, not milli-W
        {Key::TxPow, "2 kW", "2 k", "W"},     // a prefix stays with the number
        {Key::TxPow, "10 dBm  ", "10", "dBm"},
        {Key::Frequency, "1 GHz", "1", "GHz"},
        {Key::Frequency, "1 kHz", "1", "kHz"},
        {Key::Frequency, "3 Hz", "3", "Hz"},
        {Key::Distance, "5 m", "5", "m"},
        {Key::Distance, "5 km", "5", "km"},
        {Key::Distance, "2.5mm", "2.5m", "m"},
        {Key::TxGain, "3 dBd", "3", "dBd"},
        {Key::RxGain, "-3dBi", "-3", "dBi"},
        {Key::RxPow, "107 dBuV/50", "107", "dBuV/50"},
        {Key::RxPow, "107 dB\u00B5V/50", "107", "dBuV/50"},
        {Key::EField, "5 uV/m", "5", "uV/m"},
        {Key::EField, "5 \u00B5V/m", "5", "uV/m"},  // the micro sign stands for u
        {Key::EField, "5 mV/m", "5 m", "V/m"},
        {Key::EField, "120 dBuV/m", "120", "dBuV/m"},
        {Key::HField, "7 \u00B5A/m", "7", "uA/m"},
        {Key::PFlux, "3 uW/m2", "3", "uW/m2"},
        {Key::PFlux, "0 dBm/m2", "0", "dBm/m2"},
        {Key::TxPow, "dBm", "", "dBm"},
        // No unit of the quantity at the end.
        {Key::TxPow, "10", nullptr, nullptr},
        {Key::TxPow, "10 dBx", nullptr, nullptr},
        {Key::TxPow, "1.000 m", nullptr, nullptr},  // what the display writes: milli, no unit
        {Key::EField, "6.497 m", nullptr, nullptr},
        {Key::RxPow, "113.829 \u00B5", nullptr, nullptr},
        {Key::Frequency, "1.000 G", nullptr, nullptr},
        {Key::Frequency, "1 ghz", nullptr, nullptr},  // unit names keep their letter case
        {Key::Distance, "5 M", nullptr, nullptr},
        {Key::TxPow, "", nullptr, nullptr},
        // Greek mu is not the micro sign: the unit is V/m, and the number before it is none.
        {Key::EField, "5 \u03BCV/m", "5 \u03BC", "V/m"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto found = FindTypedUnit(row.key, row.text);
        if (!row.number) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->number, row.number);
        EXPECT_EQ(found->unit->name, row.unit);
        EXPECT_EQ(found->unit, FindUnit(row.key, row.unit));
    }
}

// A command line or a file names a frequency unit in any letter case, the exact name first; a
// spelling that reads as a prefix letter before the exact "Hz" is taken for a unit only where the
// two readings agree: "KHz" is a kilohertz both ways, "mHz" a millihertz and never MHz. Every
// other quantity keeps the letter case of its names (mW and MW).
TEST(FindUnitName, FrequencyInAnyLetterCaseWhereNoPrefixReadsOtherwise) {
    const struct {
        Key key;
        const char* name;
        const char* unit;  // nullptr: no unit
    } rows[] = {
        {Key::Frequency, "MHz", "MHz"},     {Key::Frequency, "mhz", "MHz"},
        {Key::Frequency, "MHZ", "MHz"},     {Key::Frequency, "Mhz", "MHz"},
        {Key::Frequency, "ghz", "GHz"},     {Key::Frequency, "KHz", "kHz"},
        {Key::Frequency, "KHZ", "kHz"},     {Key::Frequency, "hz", "Hz"},
        {Key::Frequency, "gHz", "GHz"},     {Key::Frequency, "mHz", nullptr},
        {Key::Frequency, "THz", nullptr},   {Key::Frequency, "MHz/s", nullptr},
        {Key::Frequency, "", nullptr},      {Key::TxPow, "mW", "mW"},
        {Key::TxPow, "mw", nullptr},        {Key::TxPow, "MW", nullptr},
        {Key::EField, "\u00B5V/m", "uV/m"}, {Key::Distance, "KM", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const UnitRule* found = FindUnitName(row.key, row.name);
        if (!row.unit) {
            EXPECT_EQ(found, nullptr);
        } else {
            EXPECT_EQ(found, FindUnit(row.key, row.unit));
        }
    }
}

// The typed reader's search in any letter case, which only the command line asks for: the exact
// names first, so that "1mHz" keeps its prefix and "1 hz" is found.
TEST(FindTypedUnit, AnyLetterCaseAfterTheExactNames) {
    const Row rows[] = {
        {Key::Frequency, "1mHz", "1m", "Hz"},  {Key::Frequency, "1 mhz", "1", "MHz"},
        {Key::Frequency, "1 KHZ", "1", "kHz"}, {Key::Frequency, "1 THZ", "1 T", "Hz"},
        {Key::Frequency, "1 ghz", "1", "GHz"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto found = FindTypedUnit(Quantity(row.key).units, row.text, UnitLetterCase::Any);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->number, row.number);
        EXPECT_EQ(found->unit, FindUnit(row.key, row.unit));
    }
}

}  // namespace
}  // namespace zantrix
