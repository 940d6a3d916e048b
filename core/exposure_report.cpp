// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exposure_report.h"

#include <exception>

#include "numeric/number_format.h"

namespace zantrix {

namespace {

// Both arrays follow the E, H, S order of report.table and kFields; index i pairs a display name
// with its row key prefix.
constexpr const char* kQuantities[] = {"E, electric field", "H, magnetic field",
                                       "S, power density"};
constexpr const char* kFigureKeys[] = {"eField", "hField", "powerDensity"};

}  // namespace

// FindRow gives null for an absent key, so a missing row reads as empty text.
std::string ExposureReport::Text(std::string_view key) const {
    const ReportRow* row = FindRow(rows, key);
    return row ? row->text : std::string();
}

// Each quantity's unit slot is filled from the unit the view has selected for it.
ReportStyle ViewStyle(const LinkView& view) {
    ReportStyle style{view.locale, {}};
    for (const QuantityInfo& q : Quantities()) {
        style.units[Index(q.key)] = FindUnit(q.key, view.Unit(q.key));
    }
    return style;
}

ExposureReport MakeExposureReport(const LinkView& view, const ExposureOptions& options) {
    ExposureReport report;
    report.options = options;
    // The LinkState overload of ExposureRows turns an assessment failure into a Failed verdict
    // row, so rows are always present here.
    report.rows = ExposureRows(view.link, options, ViewStyle(view));
    for (std::size_t i = 0; i < report.table.size(); ++i) {
        const std::string key = kFigureKeys[i];
        // The key is built from a suffix, so "eField" + "Ratio" looks up "eFieldRatio". S has no
        // Ratio row, so its text is empty and the cell shows kNoFigure.
        const std::string ratio = report.Text(key + "Ratio");
        report.table[i] = {kQuantities[i], report.Text(key + "Limit"), report.Text(key),
                           report.Text(key + "Percent"),
                           ratio.empty() ? std::string(kNoFigure) : ratio};
    }
    // EmptyFigureRows always adds a "verdict" row. A Failed or Plain state maps to None.
    const RowState verdict = FindRow(report.rows, "verdict")->state;
    report.verdictKind = verdict == RowState::Pass   ? ExposureVerdict::Complies
                         : verdict == RowState::Fail ? ExposureVerdict::Exceeds
                                                     : ExposureVerdict::None;
    return report;
}

std::string LinkInputLines(const LinkView& view, std::span<const Key> keys) {
    const ReportStyle style = ViewStyle(view);
    std::string text;
    for (const Key key : keys) {
        const QuantityInfo& q = Quantity(key);
        std::string value;
        // A value that cannot be formatted shows the exception message in its place, so the copied
        // text still lists every key.
        try {
            const UnitRule& rule = style.Unit(key);
            value = NumFormat(rule.shownFromBase(view.link[key]), rule.name, rule.pattern,
                              rule.prefixes, view.locale);
        } catch (const std::exception& failure) {
            value = failure.what();
        }
        text += std::string(q.name) + " " + std::string(q.symbol) + ": " + value + "\n";
    }
    return text;
}

std::string ExposureReportText(const LinkView& view, const ExposureReport& report,
                               std::string_view date) {
    // These are the four link values the assessment reads.
    static constexpr Key kInputs[] = {Key::Frequency, Key::TxGain, Key::TxPow, Key::Distance};
    std::string text = "Zantrix RF exposure\n";
    text += "Date: " + std::string(date) + "\n";
    text += LinkInputLines(view, kInputs);
    return text + ReportText(report.rows);
}

}  // namespace zantrix
