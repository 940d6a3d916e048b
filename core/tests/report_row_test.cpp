// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report_row.h"

#include <gtest/gtest.h>

namespace zantrix {
namespace {

// Builds a style with the given locale and a chosen unit for this one key only. Every other
// quantity's unit slot stays value-initialized.
ReportStyle Style(Key key, std::string_view unit, const NumberLocale& locale = kDotLocale) {
    ReportStyle style{locale, {}};
    style.units[Index(key)] = FindUnit(key, unit);
    return style;
}

// A figure in the unit chosen for its quantity never rounds away: at least four significant
// digits, never fewer decimals than the unit's own pattern.
TEST(ChosenUnitText, KeepsFourSignificantDigits) {
    // Each case gives a base value, the chosen unit, and the expected text. For example, 2.97354 m
    // shown in km is 0.00297354, and keeping four significant digits gives "0.002974 km".
    const struct {
        const char* name;
        Key key;
        const char* unit;
        double base;
        const char* text;
    } cases[] = {
        {"MetresOfAFewMetres", Key::Distance, "m", 2.97354, "2.974 m"},
        {"KilometresOfAFewMetres", Key::Distance, "km", 2.97354, "0.002974 km"},
        {"KilometresOfLessThanAMetre", Key::Distance, "km", 0.4, "0.0004000 km"},
        {"MetresBelowOne", Key::Distance, "m", 0.4, "0.4000 m"},
        {"MetresOfCentimetres", Key::Distance, "m", 0.0123456, "0.01235 m"},
        {"ManyMetresKeepThreeDecimals", Key::Distance, "m", 1234.5678, "1234.568 m"},
        {"WattsTakeAPrefix", Key::TxPow, "W", 565.48668, "565.487 W"},
        {"MilliwattsOfALittle", Key::TxPow, "mW", 0.00012346, "0.1235 mW"},
        {"DecibelsKeepTheirDecimals", Key::TxPow, "dBm", 0.00012345, "-9.085 dBm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChosenUnitText(Style(c.key, c.unit), c.key, c.base), c.text) << c.name;
    }
    // The comma locale changes only the decimal separator: 2.97354 m becomes "2,974 m".
    EXPECT_EQ(ChosenUnitText(Style(Key::Distance, "m", kCommaLocale), Key::Distance, 2.97354),
              "2,974 m");
}

TEST(ReportText, LeavesOutRowsWithoutText) {
    // Row b has empty text, so ReportText leaves it out. Every other row becomes a "label: text"
    // line.
    Report rows = {{"a", "First", "", RowKind::Figure, 1.0, {}, "m", "1.000 m"},
                   {"b", "Warning", "", RowKind::Text, {}, {}, "", ""},
                   {"c", "Verdict", "", RowKind::Text, {}, {}, "", "Complies"}};
    EXPECT_EQ(ReportText(rows), "First: 1.000 m\nVerdict: Complies\n");
    // FindRow returns a pointer to the matching row inside the report, or nullptr when no row has
    // that key.
    EXPECT_EQ(FindRow(rows, "c"), &rows[2]);
    EXPECT_EQ(FindRow(rows, "d"), nullptr);
}

}  // namespace
}  // namespace zantrix
