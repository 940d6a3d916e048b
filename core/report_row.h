// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/quantities.h"
#include "numeric/number_locale.h"

namespace zantrix {

// What a row holds beside its text: a number, a yes/no, or text alone (a standard's name, a
// verdict, a warning).
enum class RowKind { Figure, Flag, Text };

// How a view may mark a row: a verdict that passes or fails, a warning, a figure that could not
// be computed.
enum class RowState { Plain, Pass, Fail, Warning, Failed };

// A state's name as JSON and HTML carry it: "pass", "fail", "warning", "failed"; empty for Plain.
std::string_view RowStateName(RowState state);

// One figure of a report, decided once for every view: the command line's table, CSV and JSON,
// the tool windows' tables and every Copy. A view chooses rows by key and lays them out; it never
// formats a figure of its own, so the same figure has the same label and digits everywhere.
struct ReportRow {
    std::string key;     // stable name for CSV and JSON: "wavelength", "complianceDistance"
    std::string label;   // "Wavelength"
    std::string symbol;  // "λ", or empty
    RowKind kind = RowKind::Figure;
    std::optional<double> value{};  // a figure in `unit`, its base unit; empty where there is none
    std::optional<bool> flag{};     // a yes/no row's answer
    std::string unit{};             // "m", "dBm", "%"; empty for a plain number, a flag or text
    std::string text{};             // as shown, with its unit: "124.914 mm"; kNoFigure or a message
    RowState state = RowState::Plain;
};

using Report = std::vector<ReportRow>;

// The text of a row that has no figure: outside a table's range, or where another figure failed.
inline constexpr std::string_view kNoFigure = "-";

// How a report writes its texts: the decimal separator of the reader's locale, and the unit the
// main window (or the command line) has chosen for each of the nine quantities, where a figure is
// of that kind (a distance in the unit of Distance, a power in the unit of TxPow).
struct ReportStyle {
    NumberLocale locale = kDotLocale;
    std::array<const UnitRule*, kQuantityCount> units{};  // null: the quantity's first unit

    const UnitRule& Unit(Key key) const;
};

// A column of a table whose rows are report rows of one kind (a reading, a test frequency): the
// CSV's column, the JSON's key, a window's table column.
struct ReportColumn {
    const char* key;    // "margin_dB"
    const char* label;  // "Margin"
    const char* unit;   // "dB"; empty for a text such as a verdict
};

// A column's title as CSV writes it: "Margin [dB]", or the label alone without a unit.
std::string ColumnTitle(std::string_view label, std::string_view unit);
// A column's title as a window or report shows it: "Field (dBµV/m)", or the label alone.
std::string ShownColumnTitle(const ReportColumn& column);
// The CSV header of such columns, with its line end.
std::string CsvHeaderOf(std::span<const ReportColumn> columns);

// A CSV cell: quoted where the text holds a separator, a quote or a line end.
void AppendCsvText(std::string& out, std::string_view text);

// A row's CSV cell: a figure as the shortest text that reads back to it in its unit (a level to
// twelve decimals), a yes/no as "yes" or "no", a text row's text; nothing where there is no
// figure.
void AppendCsvCell(std::string& out, const ReportRow& row);

// The row with `key`, or null.
const ReportRow* FindRow(const Report& report, std::string_view key);

// Texts as every report writes them.
// A linear figure: three decimals after an engineering prefix ("124.914 mm", "1.000 kW").
std::string LinearText(double value, std::string_view unit, const NumberLocale& locale);
// A level or a percent: three decimals, no prefix ("20.000 dBm", "8.842 %").
std::string LevelText(double value, std::string_view unit, const NumberLocale& locale);
// `digits` significant digits ("0.08842"), for figures that range over many decades.
std::string SignificantText(double value, int digits, const NumberLocale& locale);
// A base value in the unit chosen for its quantity, with at least `digits` significant digits
// and never fewer decimals than the unit's pattern: a distance of 2.97354 m reads "2.974 m", or
// "0.002974 km"; 0.4 m reads "0.4000 m". A figure that decides where people may stand must not
// round away.
std::string ChosenUnitText(const ReportStyle& style, Key key, double base, int digits = 4);
// The same in a given unit, followed by `unitName` (after the prefix, where the unit takes one);
// with an empty name, the number as the unit's box shows it ("0.100", "100.000 M").
std::string UnitText(const UnitRule& rule, double base, std::string_view unitName,
                     const NumberLocale& locale, int digits = 4);
std::string YesNo(bool flag);

// A unit of a level ("dB", "dBm", "dBuV/m", "dB/m"), whose numbers are written as levels are.
bool DecibelUnit(std::string_view unit);
// The row's value as CSV and JSON write it: fifteen significant digits, a level to a picobel.
double RowDisplayValue(const ReportRow& row);

// A row of one figure: `compute` gives its value in `unit`, `write` its text. A failure of either
// is this row's alone: its text is the failure's message and its state Failed.
ReportRow ComputedRow(std::string key, std::string label, std::string symbol, std::string unit,
                      const std::function<double()>& compute,
                      const std::function<std::string(double)>& write);

// The rows as plain text, one "label: text" a line, rows with an empty text left out: the Copy
// command of every tool window.
std::string ReportText(const Report& report);

}  // namespace zantrix
