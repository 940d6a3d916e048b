// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "core/link_calculation.h"
#include "core/tests/default_link.h"
#include "numeric/arithmetic_failure.h"

namespace zantrix {
namespace {

// Checks three things for each quantity. Entry i of Quantities() belongs to the key with index i.
// Each entry carries its name, a text box named "txt" plus that name, and a unit list control.
// KeyFromName maps the name back to the same key.
TEST(Quantities, TableIsInKeyOrderAndNamesItsControls) {
    ASSERT_EQ(Quantities().size(), kQuantityCount);
    const char* names[] = {"Frequency", "TxGain", "RxGain", "Distance", "TxPow",
                           "RxPow",     "EField", "HField", "PFlux"};
    const char* lists[] = {"cmbFreq", "cmbTxGain", "cmbRxGain", "cmbDistance", "cmbTx",
                           "cmbRx",   "cmbEl",     "cmbMd",     "cmbPd"};
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        const QuantityInfo& q = Quantities()[i];
        // Position in the table must equal Index(key), so Quantities()[Index(key)] finds a key's
        // entry without a search.
        EXPECT_EQ(Index(q.key), i);
        EXPECT_EQ(q.name, names[i]);
        EXPECT_EQ(q.textBox, "txt" + std::string(names[i]));
        EXPECT_EQ(q.unitList, lists[i]);
        EXPECT_EQ(KeyFromName(names[i]), q.key);
    }
    // KeyFromName matches names exactly: "frequency" differs from "Frequency" only in case and
    // still finds no key, and the empty name finds none either.
    EXPECT_FALSE(KeyFromName("frequency"));
    EXPECT_FALSE(KeyFromName(""));
}

// The order of each unit list is checked as well as its contents, because UnitIndex reports a
// unit's position in that list.
TEST(Quantities, UnitListsAreExact) {
    const std::vector<std::vector<std::string>> expected = {{"Hz", "kHz", "MHz", "GHz"},
                                                            {"dBi", "dBd"},
                                                            {"dBi", "dBd"},
                                                            {"m", "km"},
                                                            {"W", "mW", "dBm"},
                                                            {"W", "mW", "dBm", "dBuV/50"},
                                                            {"V/m", "uV/m", "dBuV/m"},
                                                            {"A/m", "uA/m", "dBuA/m"},
                                                            {"W/m2", "uW/m2", "dBm/m2"}};
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        std::vector<std::string> names;
        for (const UnitRule& u : Quantities()[i].units) {
            names.emplace_back(u.name);
        }
        EXPECT_EQ(names, expected[i]) << Quantities()[i].name;
    }
    // FindUnit compares unit names with their exact letter case, so "mhz" finds no frequency unit.
    EXPECT_EQ(FindUnit(Key::Frequency, "mhz"), nullptr);  // case-sensitive
    // "dBuV/50" is the fourth receiver power unit, so its index is 3.
    EXPECT_EQ(UnitIndex(Key::RxPow, "dBuV/50"), 3u);
}

struct DisplayCase {
    Key key;
    const char* unit;
    const char* text;
};

class DefaultDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DefaultDisplay, ShowsTheDefaultLinkInEveryUnit) {
    const LinkState state = DefaultLink();
    const DisplayCase& c = GetParam();
    const UnitRule* rule = FindUnit(c.key, c.unit);
    ASSERT_NE(rule, nullptr);
    // DisplayText converts the stored base value through the unit rule and formats it with the dot
    // locale.
    EXPECT_EQ(DisplayText(*rule, state[c.key], kDotLocale), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    AllUnits, DefaultDisplay,
    ::testing::Values(
        DisplayCase{Key::Frequency, "Hz", "1.000 G"},
        DisplayCase{Key::Frequency, "kHz", "1000000.000"},
        DisplayCase{Key::Frequency, "MHz", "1000.000"}, DisplayCase{Key::Frequency, "GHz", "1.000"},
        DisplayCase{Key::TxGain, "dBi", "0.0"}, DisplayCase{Key::TxGain, "dBd", "-2.1"},
        DisplayCase{Key::RxGain, "dBi", "0.0"}, DisplayCase{Key::Distance, "m", "10.000"},
        DisplayCase{Key::Distance, "km", "0.010"}, DisplayCase{Key::TxPow, "W", "20.000"},
        DisplayCase{Key::TxPow, "mW", "20000.000"}, DisplayCase{Key::TxPow, "dBm", "43.010"},
        DisplayCase{Key::RxPow, "W", "113.829 \u00B5"}, DisplayCase{Key::RxPow, "mW", "0.114"},
        DisplayCase{Key::RxPow, "dBm", "-9.437"}, DisplayCase{Key::RxPow, "dBuV/50", "97.563"},
        DisplayCase{Key::EField, "V/m", "2.449"}, DisplayCase{Key::EField, "uV/m", "2449489.743"},
        DisplayCase{Key::EField, "dBuV/m", "127.782"}, DisplayCase{Key::HField, "A/m", "6.497 m"},
        DisplayCase{Key::HField, "uA/m", "6497.473"}, DisplayCase{Key::HField, "dBuA/m", "76.255"},
        DisplayCase{Key::PFlux, "W/m2", "15.915 m"}, DisplayCase{Key::PFlux, "uW/m2", "15915.494"},
        DisplayCase{Key::PFlux, "dBm/m2", "12.018"}),
    [](const auto& info) {
        // Builds the test name from the quantity name and unit. Every character that is not a
        // letter or digit becomes an underscore, so RxPow with "dBuV/50" gives "RxPow_dBuV_50", a
        // name GoogleTest accepts.
        std::string name = std::string(Quantity(info.param.key).name) + "_" + info.param.unit;
        for (char& c : name) {
            // The cast to unsigned char keeps std::isalnum defined for bytes above 127, such as
            // those of a UTF-8 micro sign.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

// baseFromShown turns a shown number back into the base unit. For example, 0 dBd is the dipole
// gain 1.64000057, 0 dBm is 0.001 W, and 107 dBuV/50 is also 0.001 W.
TEST(UnitRules, BaseValuesFromShownValues) {
    EXPECT_NEAR(FindUnit(Key::TxGain, "dBd")->baseFromShown(0.0), 1.64000057, 5e-9);
    EXPECT_EQ(FindUnit(Key::TxGain, "dBi")->baseFromShown(0.0), 1.0);
    EXPECT_EQ(FindUnit(Key::Distance, "km")->baseFromShown(10.0), 10000.0);
    // The unit "m" takes no prefixes, so 10000 m stays "10000.000" rather than becoming a "k"
    // form.
    EXPECT_EQ(DisplayText(*FindUnit(Key::Distance, "m"), 10000.0, kDotLocale), "10000.000");
    EXPECT_DOUBLE_EQ(FindUnit(Key::TxPow, "dBm")->baseFromShown(0.0), 0.001);
    EXPECT_DOUBLE_EQ(FindUnit(Key::RxPow, "dBuV/50")->baseFromShown(107.0), 0.001);
    EXPECT_EQ(DisplayText(*FindUnit(Key::RxPow, "dBuV/50"), 0.001, kDotLocale), "107.000");
    EXPECT_EQ(DisplayText(*FindUnit(Key::TxPow, "dBm"), 0.001, kDotLocale), "0.000");
    EXPECT_DOUBLE_EQ(FindUnit(Key::PFlux, "dBm/m2")->baseFromShown(30.0), 1.0);
    EXPECT_DOUBLE_EQ(FindUnit(Key::EField, "dBuV/m")->baseFromShown(120.0), 1.0);
    EXPECT_DOUBLE_EQ(FindUnit(Key::HField, "uA/m")->baseFromShown(5.0), 5e-6);
    EXPECT_DOUBLE_EQ(FindUnit(Key::Frequency, "GHz")->baseFromShown(1.5), 1.5e9);
}

// Every rule in both directions, from values worked out by hand: a rule whose two functions were
// swapped, or that borrowed another unit's, shows here.
TEST(UnitRules, EveryRuleBothWays) {
    // base is the value in the quantity's base unit; shown is the same value as the unit displays
    // it.
    struct Row {
        Key key;
        const char* unit;
        double base;
        double shown;
    };
    const Row rows[] = {
        {Key::Frequency, "Hz", 2.5e9, 2.5e9},
        {Key::Frequency, "kHz", 2.5e9, 2.5e6},
        {Key::Frequency, "MHz", 2.5e9, 2500.0},
        {Key::Frequency, "GHz", 2.5e9, 2.5},
        {Key::TxGain, "dBi", 100.0, 20.0},
        {Key::TxGain, "dBd", 100.0, 17.85156},
        {Key::RxGain, "dBi", 0.5, -3.0102999566398},
        {Key::RxGain, "dBd", 0.5, -5.1587399566398},
        {Key::Distance, "m", 1500.0, 1500.0},
        {Key::Distance, "km", 1500.0, 1.5},
        {Key::TxPow, "W", 2.0, 2.0},
        {Key::TxPow, "mW", 2.0, 2000.0},
        {Key::TxPow, "dBm", 2.0, 33.010299956640},
        {Key::RxPow, "W", 1e-3, 1e-3},
        {Key::RxPow, "mW", 1e-3, 1.0},
        {Key::RxPow, "dBm", 1e-3, 0.0},
        {Key::RxPow, "dBuV/50", 1e-3, 107.0},
        {Key::EField, "V/m", 0.5, 0.5},
        {Key::EField, "uV/m", 0.5, 5e5},
        {Key::EField, "dBuV/m", 0.5, 113.979400086720},
        {Key::HField, "A/m", 2e-3, 2e-3},
        {Key::HField, "uA/m", 2e-3, 2000.0},
        {Key::HField, "dBuA/m", 2e-3, 66.020599913280},
        {Key::PFlux, "W/m2", 4.0, 4.0},
        {Key::PFlux, "uW/m2", 4.0, 4e6},
        {Key::PFlux, "dBm/m2", 4.0, 36.020599913280},
    };
    // Counts every unit rule in the table. The rows must then name exactly one case per rule, 26
    // here, so a unit added without a row makes the test fail.
    std::size_t rules = 0;
    for (const QuantityInfo& q : Quantities()) {
        rules += q.units.size();
    }
    EXPECT_EQ(std::size(rows), rules);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(Quantity(row.key).name) + " " + row.unit);
        const UnitRule* rule = FindUnit(row.key, row.unit);
        ASSERT_NE(rule, nullptr);
        const double shown = rule->shownFromBase(row.base);
        // The tolerance scales with the shown value but never drops below 1e-9 absolute. Without
        // that floor, a shown value of 0, as for 0 dBm, would need an exact match.
        EXPECT_NEAR(shown, row.shown, 1e-9 * std::max(1.0, std::abs(row.shown)));
        EXPECT_NEAR(rule->baseFromShown(row.shown), row.base, 1e-9 * row.base);
        // Converting the computed shown value back must return the base value to 1e-12 relative,
        // which is tighter than the check against the hand-worked number.
        EXPECT_NEAR(rule->baseFromShown(shown), row.base, 1e-12 * row.base);
    }
}

TEST(UnitRules, ConversionFailures) {
    // Each of these throws ArithmeticFailure. 1e300 GHz would be 1e309 Hz, beyond double range,
    // and 4000 dBm would be 10^397 mW. A gain of 0 and a field of -1 have no logarithm for the
    // decibel display.
    EXPECT_THROW(FindUnit(Key::Frequency, "GHz")->baseFromShown(1e300), ArithmeticFailure);
    EXPECT_THROW(FindUnit(Key::TxPow, "dBm")->baseFromShown(4000.0), ArithmeticFailure);
    EXPECT_THROW(DisplayText(*FindUnit(Key::TxGain, "dBi"), 0.0, kDotLocale), ArithmeticFailure);
    EXPECT_THROW(DisplayText(*FindUnit(Key::EField, "dBuV/m"), -1.0, kDotLocale),
                 ArithmeticFailure);
}

// Lists the units whose rules take prefixes, in table order. Only the linear base units of
// frequency, both powers, both fields and flux do; the gains, metres and every derived unit do
// not.
TEST(UnitRules, PrefixesOnlyForTheLinearBaseUnits) {
    std::vector<std::string> withPrefixes;
    for (const QuantityInfo& q : Quantities()) {
        for (const UnitRule& u : q.units) {
            if (u.prefixes) {
                withPrefixes.emplace_back(u.name);
            }
        }
    }
    EXPECT_EQ(withPrefixes, (std::vector<std::string>{"Hz", "W", "W", "V/m", "A/m", "W/m2"}));
}

}  // namespace
}  // namespace zantrix
