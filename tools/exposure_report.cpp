// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/exposure_report.h"

#include <charconv>
#include <exception>

#include "numeric/number_format.h"

namespace zantrix {

namespace {

// The unit the main window has selected for `key`, or the quantity's first unit.
const UnitRule& SelectedUnit(const LinkView& view, Key key) {
    // FindUnit gives null for a unit name it does not know, and the quantity's first unit is used
    // then.
    const UnitRule* rule = FindUnit(key, view.Unit(key));
    return rule ? *rule : Quantity(key).units.front();
}

// A base value in the unit selected for its quantity, as the main window writes it.
std::string InSelectedUnit(const LinkView& view, Key key, double base) {
    const UnitRule& rule = SelectedUnit(view, key);
    // The base value is converted into the shown unit and formatted with that unit's own pattern
    // and prefixes, as the main window writes it.
    return NumFormat(rule.shownFromBase(base), rule.name, rule.pattern, rule.prefixes, view.locale);
}

std::string Field(const LinkView& view, double value, Key key) {
    // Limits and values are written in the base unit with three decimals and prefixes, e.g.
    // 0.397887 W/m2 becomes "397.887 mW/m2".
    return NumFormat(value, Quantity(key).baseUnit, kPattern3Decimals, true, view.locale);
}

std::string Percent(const LinkView& view, double percent) {
    // No prefixes here, so 8.842 stays "8.842 %" rather than being scaled.
    return NumFormat(percent, "%", kPattern3Decimals, false, view.locale);
}

// Four significant digits with the locale's decimal separator: the index runs from far below 1
// to far above it, where a fixed number of decimals would show nothing or too much.
std::string Significant(const LinkView& view, double value) {
    char buffer[32];
    // The general format with precision 4 gives four significant digits, e.g. 0.005526; a very
    // small or large index comes out in exponent form.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
    std::string text(buffer, result.ptr);
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        // std::to_chars writes at most one '.', and only that is swapped for the locale's
        // separator; the exponent is left as it is.
        text.replace(point, 1, view.locale.decimalPoint);
    }
    return text;
}

ExposureTableRow Row(const LinkView& view, std::string quantity, const ExposureFigure& figure,
                     Key key) {
    // The value is always filled in, while the limit and percent stay "-" unless the standard sets
    // a limit.
    ExposureTableRow row{std::move(quantity), std::string(kNoFigure),
                         Field(view, figure.value, key), std::string(kNoFigure)};
    // A figure that has a limit is taken to carry its percent as well.
    if (figure.limit) {
        row.limit = Field(view, *figure.limit, key);
        row.percent = Percent(view, *figure.percent);
    }
    return row;
}

// These are in the same order as the rows, and as the keys EField, HField and PFlux used below.
constexpr const char* kQuantities[] = {"E, electric field", "H, magnetic field",
                                       "S, power density"};

}  // namespace

ExposureReport MakeExposureReport(const LinkView& view, const ExposureOptions& options) {
    ExposureReport report;
    report.options = options;
    // Every figure is set to "-" before the assessment, so an exception leaves dashes and only the
    // verdict changes.
    for (std::size_t i = 0; i < report.rows.size(); ++i) {
        report.rows[i] = {kQuantities[i], std::string(kNoFigure), std::string(kNoFigure),
                          std::string(kNoFigure)};
    }
    report.index = report.complianceDistance = report.maxPower = kNoFigure;
    try {
        // This call may throw, for example on an overflow or R = 0, and the catch below handles
        // it.
        const ExposureAssessment a = AssessExposure(view.link, options);
        // Every text is made before any is stored, so that a failure leaves only dashes.
        const std::array<ExposureTableRow, 3> rows = {
            Row(view, kQuantities[0], a.eField, Key::EField),
            Row(view, kQuantities[1], a.hField, Key::HField),
            Row(view, kQuantities[2], a.powerDensity, Key::PFlux)};
        // These start as "-" and are only moved into the report after all formatting has
        // succeeded.
        std::string index = report.index;
        std::string distance = report.complianceDistance;
        std::string power = report.maxPower;
        // An index is present only inside the standard's frequency range; in that case the
        // compliance distance and the largest power are taken to be present too.
        if (a.index) {
            index = Significant(view, *a.index);
            distance = InSelectedUnit(view, Key::Distance, *a.complianceDistance);
            power = InSelectedUnit(view, Key::TxPow, *a.maxCompliantPower);
        }
        report.rows = rows;
        report.index = index;
        report.complianceDistance = distance;
        report.maxPower = power;
        report.verdict = VerdictText(a);
        // Without an index the kind is None, which is why a verdict outside the range is coloured
        // neither complies nor exceeds.
        report.verdictKind = !a.index       ? ExposureVerdict::None
                             : a.Complies() ? ExposureVerdict::Complies
                                            : ExposureVerdict::Exceeds;
        report.warning = a.insideNearField ? std::string(kNearFieldWarning) : std::string();
        // The assessment is stored only on success, so it stays empty after a failure.
        report.assessment = a;
    } catch (const std::exception& failure) {
        // The failure text becomes the verdict, and verdictKind stays None.
        report.verdict = failure.what();
    }
    return report;
}

std::string ExposureReportText(const LinkView& view, const ExposureReport& report,
                               std::string_view date) {
    const ExposureStandardInfo& info = StandardInfo(report.options.standard);
    std::string text = "Zantrix RF exposure\n";
    const auto line = [&text](std::string_view label, std::string_view value) {
        text += label;
        text += ": ";
        text += value;
        text += '\n';
    };
    line("Date", date);
    // The four inputs are shown in the main window's selected units.
    for (const Key key : {Key::Frequency, Key::TxGain, Key::TxPow, Key::Distance}) {
        const QuantityInfo& q = Quantity(key);
        std::string value;
        // Each input is formatted on its own, so one that fails shows its message in its line
        // while the others still print.
        try {
            value = InSelectedUnit(view, key, view.link[key]);
        } catch (const std::exception& failure) {
            value = failure.what();
        }
        line(std::string(q.name) + " " + std::string(q.symbol), value);
    }
    line("Standard", info.name);
    line("Table", info.tableName);
    line("Duty cycle", Percent(view, report.options.dutyPercent));
    // The 2.56 factor is written out so the reader sees how S was raised.
    line("Ground reflection", report.options.groundReflection ? "yes (S x 2.56)" : "no");
    for (const ExposureTableRow& row : report.rows) {
        // Each row is written as "value (limit L, P)", with "-" standing in for a missing limit
        // and percent.
        line(row.quantity, row.value + " (limit " + row.limit + ", " + row.percent + ")");
    }
    line("Exposure index", report.index);
    line("Verdict", report.verdict);
    line("Compliance distance", report.complianceDistance);
    line("Largest complying power", report.maxPower);
    // The warning line is written only when there is a near-field warning.
    if (!report.warning.empty()) {
        line("Warning", report.warning);
    }
    return text;
}

}  // namespace zantrix
