// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report_row.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "numeric/arithmetic_failure.h"
#include "numeric/invariant_number.h"
#include "numeric/number_format.h"

namespace zantrix {

namespace {

// The decimals of a "#0.000" pattern.
int Decimals(std::string_view pattern) {
    // Counts the characters after the first point: "#0.000" has six characters with the point at
    // 2, so 6 - 2 - 1 = 3 decimals. A pattern with no point gives 0.
    const std::size_t point = pattern.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
}

// Beyond this many decimals a double has nothing more to show.
constexpr int kMaxDecimals = 15;

}  // namespace

const UnitRule& ReportStyle::Unit(Key key) const {
    // A null entry stands for the first entry of the quantity's unit list, so a
    // default-constructed style writes every figure in the first unit of its quantity.
    const UnitRule* rule = units[Index(key)];
    return rule ? *rule : Quantity(key).units.front();
}

std::string_view RowStateName(RowState state) {
    switch (state) {
        case RowState::Pass:
            return "pass";
        case RowState::Fail:
            return "fail";
        case RowState::Warning:
            return "warning";
        case RowState::Failed:
            return "failed";
        case RowState::Plain:
            break;
    }
    return {};
}

std::string ColumnTitle(std::string_view label, std::string_view unit) {
    std::string title(label);
    if (!unit.empty()) {
        // CSV titles keep the unit as stored, in square brackets. ShownColumnTitle uses
        // parentheses and a micro sign instead.
        title += " [" + std::string(unit) + "]";
    }
    return title;
}

std::string ShownColumnTitle(const ReportColumn& column) {
    std::string title(column.label);
    if (*column.unit == '\0') {
        return title;
    }
    // The CSV's ASCII "uV" as people read it.
    std::string unit(column.unit);
    // Only the first "uV" is touched, and only its 'u' is replaced, so "dBuV/m" becomes "dBµV/m".
    if (const std::size_t at = unit.find("uV"); at != std::string::npos) {
        unit.replace(at, 1, "\u00b5");
    }
    return title + " (" + unit + ")";
}

std::string CsvHeaderOf(std::span<const ReportColumn> columns) {
    std::string header;
    for (const ReportColumn& column : columns) {
        // A comma goes before every title but the first. An empty span gives a header of the line
        // end alone.
        header += header.empty() ? "" : ",";
        header += ColumnTitle(column.label, column.unit);
    }
    return header + "\n";
}

const ReportRow* FindRow(const Report& report, std::string_view key) {
    // A linear search that stops at the first match, so where two rows share a key the later one
    // is never found.
    const auto row = std::find_if(report.begin(), report.end(),
                                  [key](const ReportRow& r) { return r.key == key; });
    return row == report.end() ? nullptr : &*row;
}

std::string LinearText(double value, std::string_view unit, const NumberLocale& locale) {
    return NumFormat(value, unit, kPattern3Decimals, true, locale);
}

std::string LevelText(double value, std::string_view unit, const NumberLocale& locale) {
    return NumFormat(value, unit, kPattern3Decimals, false, locale);
}

std::string SignificantText(double value, int digits, const NumberLocale& locale) {
    // Infinity and NaN are refused as an overflow before formatting. Inside ComputedRow this marks
    // the row Failed instead of writing "inf".
    if (!std::isfinite(value)) {
        throw ArithmeticFailure(FailureKind::Overflow);
    }
    char buffer[64];
    // The general format gives `digits` significant digits and drops trailing zeros: 0.0884194
    // with 4 digits reads "0.08842". Very large or small values switch to exponent form. to_chars
    // always writes '.', so the locale's separator replaces it below.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, result.ptr);
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, locale.decimalPoint);
    }
    return text;
}

std::string ChosenUnitText(const ReportStyle& style, Key key, double base, int digits) {
    const UnitRule& rule = style.Unit(key);
    return UnitText(rule, base, rule.name, style.locale, digits);
}

std::string UnitText(const UnitRule& rule, double base, std::string_view unitName,
                     const NumberLocale& locale, int digits) {
    const double shown = rule.shownFromBase(base);
    int decimals = Decimals(rule.pattern);
    // A prefixed unit keeps its number between 1 and 1000, where three decimals give at least
    // four digits; a level's decimals are already absolute.
    if (!rule.prefixes && !rule.decibel && std::isfinite(shown) && shown != 0.0) {
        // With digits 4: 2.97354 m has magnitude 0, giving 4 - 1 - 0 = 3 decimals; 0.002974 km has
        // magnitude -3, giving 6; 0.4 m has magnitude -1, giving 4 ("0.4000"). The clamp keeps at
        // least the pattern's decimals for large numbers and at most 15. Zero and non-finite
        // values skip this, since log10 gives them no finite magnitude.
        const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(shown))));
        decimals = std::clamp(digits - 1 - magnitude, decimals, kMaxDecimals);
    }
    const std::string pattern = decimals > 0 ? "#0." + std::string(decimals, '0') : "#0";
    return NumFormat(shown, unitName, pattern, rule.prefixes, locale);
}

ReportRow ComputedRow(std::string key, std::string label, std::string symbol, std::string unit,
                      const std::function<double()>& compute,
                      const std::function<std::string(double)>& write) {
    ReportRow row{std::move(key), std::move(label), std::move(symbol), RowKind::Figure, {}, {},
                  std::move(unit)};
    try {
        // The value is stored only after write succeeds, so a Failed row carries no value, and its
        // CSV cell stays empty. Its key, label and unit are still set.
        const double value = compute();
        row.text = write(value);
        row.value = value;
    } catch (const std::exception& failure) {
        row.text = failure.what();
        row.state = RowState::Failed;
    }
    return row;
}

bool DecibelUnit(std::string_view unit) {
    return unit.starts_with("dB");
}

double RowDisplayValue(const ReportRow& row) {
    // A row without a value is written as 0.
    return DisplayNumber(row.value.value_or(0.0), DecibelUnit(row.unit));
}

void AppendCsvText(std::string& out, std::string_view text) {
    // Text without a comma, quote or line end goes out bare. Otherwise it is wrapped in quotes
    // with each inner quote doubled: a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

void AppendCsvCell(std::string& out, const ReportRow& row) {
    // A value wins over a flag, and text is written only for Text rows. A Figure row whose
    // computation failed therefore leaves an empty cell, not its message.
    if (row.value) {
        AppendDisplayNumber(out, *row.value, DecibelUnit(row.unit));
    } else if (row.flag) {
        out += YesNo(*row.flag);
    } else if (row.kind == RowKind::Text) {
        AppendCsvText(out, row.text);
    }
}

std::string YesNo(bool flag) {
    return flag ? "yes" : "no";
}

std::string ReportText(const Report& report) {
    std::string text;
    for (const ReportRow& row : report) {
        // Rows with empty text are skipped. kNoFigure "-" is not empty, so a missing figure still
        // shows as "label: -".
        if (row.text.empty()) {
            continue;
        }
        text += row.label;
        text += ": ";
        text += row.text;
        text += '\n';
    }
    return text;
}

}  // namespace zantrix
