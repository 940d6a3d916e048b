// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exposure_rows.h"

#include <exception>
#include <stdexcept>

namespace zantrix {

namespace {

// A text row has no symbol; its state defaults to Plain unless given.
ReportRow TextRow(std::string key, std::string label, std::string text,
                  RowState state = RowState::Plain) {
    ReportRow row{std::move(key), std::move(label), "", RowKind::Text};
    row.text = std::move(text);
    row.state = state;
    return row;
}

// A figure row starts as kNoFigure, so any row left unfilled still says there is no figure.
ReportRow NumberRow(std::string key, std::string label, std::string symbol, std::string unit) {
    ReportRow row{std::move(key), std::move(label), std::move(symbol), RowKind::Figure};
    row.unit = std::move(unit);
    row.text = std::string(kNoFigure);
    return row;
}

// A flag row also starts as kNoFigure; SetFlag, or a direct assignment, gives it yes or no.
ReportRow FlagRow(std::string key, std::string label) {
    ReportRow row{std::move(key), std::move(label), "", RowKind::Flag};
    row.text = std::string(kNoFigure);
    return row;
}

// Every flag set through this function is a near-field flag, so a true one is shown as a warning.
void SetFlag(ReportRow& row, bool flag) {
    row.flag = flag;
    row.text = YesNo(flag);
    row.state = flag ? RowState::Warning : RowState::Plain;
}

struct FieldNames {
    const char* key;
    const char* name;  // "Electric field"
    const char* symbol;
    const char* unit;
    bool field;  // E or H: a field ratio beside the percent
};

// The order must match the figures array in FillFigures, which indexes both together.
constexpr FieldNames kFields[] = {
    {"eField", "Electric field", "E", "V/m", true},
    {"hField", "Magnetic field", "H", "A/m", true},
    {"powerDensity", "Power density", "S", "W/m2", false},
};

// The rows of the options, which stand whatever the assessment gives.
Report OptionRows(const ExposureOptions& options, const ReportStyle& style) {
    const ExposureStandardInfo& info = StandardInfo(options.standard);
    Report rows;
    rows.push_back(TextRow("standard", "Standard", std::string(info.name)));
    rows.push_back(TextRow("table", "Limits", std::string(info.tableName)));
    ReportRow duty = NumberRow("dutyCycle", "Duty cycle", "d", "%");
    duty.value = options.dutyPercent;
    // The duty cycle is echoed as given, to six significant digits, with its unit appended.
    duty.text = SignificantText(options.dutyPercent, 6, style.locale) + " %";
    rows.push_back(std::move(duty));
    ReportRow reflection = FlagRow("groundReflection", "Ground reflection");
    reflection.flag = options.groundReflection;
    reflection.text = options.groundReflection ? "yes (S \u00D7 2.56, E and H \u00D7 1.6)" : "no";
    rows.push_back(std::move(reflection));
    return rows;
}

// Every figure row with no figure yet, in the order of the report.
Report EmptyFigureRows() {
    Report rows;
    for (const FieldNames& f : kFields) {
        // Each quantity yields a value, a limit and a percent row, plus a ratio row for E and H:
        // eleven rows in all, each keyed by a suffix on f.key.
        rows.push_back(NumberRow(f.key, f.name, f.symbol, f.unit));
        rows.push_back(NumberRow(std::string(f.key) + "Limit", std::string(f.name) + " limit",
                                 std::string(f.symbol) + "L", f.unit));
        rows.push_back(NumberRow(std::string(f.key) + "Percent",
                                 std::string(f.name) + " percent of the limit (power)", "", "%"));
        if (f.field) {
            rows.push_back(NumberRow(std::string(f.key) + "Ratio",
                                     std::string(f.name) + " ratio to the limit (field)", "", "%"));
        }
    }
    // The rows after the figures carry the verdict and the results that exist only within the
    // standard's range.
    rows.push_back(NumberRow("index", "Exposure index", "", ""));
    rows.push_back(TextRow("verdict", "Verdict", std::string(kNoFigure)));
    // The verdict as a yes or no for a program; none outside the standard's range, where the link
    // was never assessed.
    rows.push_back(FlagRow("complies", "Complies"));
    rows.push_back(NumberRow("complianceDistance", "Compliance distance", "", "m"));
    rows.push_back(FlagRow("complianceInsideNearField", "Compliance distance in the near field"));
    rows.push_back(NumberRow("maxCompliantPower", "Largest complying power", "", "W"));
    rows.push_back(FlagRow("insideNearField", "Distance inside the near field"));
    rows.push_back(TextRow("nearFieldWarning", "Warning", ""));
    rows.push_back(TextRow("complianceNearFieldWarning", "Warning", ""));
    return rows;
}

// A key that EmptyFigureRows does not create throws logic_error. ExposureRows catches it like any
// other failure and reports it in the verdict.
ReportRow& Row(Report& rows, std::string_view key) {
    for (ReportRow& row : rows) {
        if (row.key == key) {
            return row;
        }
    }
    throw std::logic_error("no report row " + std::string(key));
}

// The numeric value is stored next to its text, so a program reading the report need not parse the
// text.
void SetFigure(ReportRow& row, double value, std::string text) {
    row.text = std::move(text);
    row.value = value;
}

// Fills the figure rows; every text is made before it is stored, so a failure half-way leaves
// the rows it had not reached with kNoFigure and the caller reports it in the verdict.
void FillFigures(const ExposureAssessment& a, const ReportStyle& style, Report& rows) {
    const NumberLocale& locale = style.locale;
    const ExposureFigure* figures[] = {&a.eField, &a.hField, &a.powerDensity};
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const FieldNames& f = kFields[i];
        const ExposureFigure& figure = *figures[i];
        // The value is written even where the standard sets no limit; the limit-based rows below
        // need one.
        SetFigure(Row(rows, f.key), figure.value, LinearText(figure.value, f.unit, locale));
        if (figure.limit) {
            const std::string key = f.key;
            SetFigure(Row(rows, key + "Limit"), *figure.limit,
                      LinearText(*figure.limit, f.unit, locale));
            // percent is dereferenced unchecked because Figure always sets it when a limit exists.
            SetFigure(Row(rows, key + "Percent"), *figure.percent,
                      LevelText(*figure.percent, "%", locale));
            // Only E and H carry a field ratio; S has neither the value nor the row.
            if (figure.fieldPercent) {
                SetFigure(Row(rows, key + "Ratio"), *figure.fieldPercent,
                          LevelText(*figure.fieldPercent, "%", locale));
            }
        }
    }
    // The near-field rows are filled before the range check, so they appear even out of range.
    SetFlag(Row(rows, "insideNearField"), a.insideNearField);
    if (a.insideNearField) {
        Row(rows, "nearFieldWarning").text = std::string(kNearFieldWarning);
        Row(rows, "nearFieldWarning").state = RowState::Warning;
    }
    ReportRow& verdict = Row(rows, "verdict");
    verdict.text = VerdictText(a);
    // Out of range, the verdict keeps the out-of-range message in Plain state, and the compliance
    // rows keep kNoFigure.
    if (!a.index) {
        return;
    }
    // MakeExposureReport reads this Pass or Fail state to choose the window's verdict kind.
    verdict.state = a.Complies() ? RowState::Pass : RowState::Fail;
    ReportRow& complies = Row(rows, "complies");
    complies.flag = a.Complies();
    complies.text = YesNo(a.Complies());
    complies.state = verdict.state;
    SetFigure(Row(rows, "index"), *a.index, SignificantText(*a.index, 4, locale));
    // Compliance distance and largest power are written in the units the style has chosen for R
    // and Ptx.
    SetFigure(Row(rows, "complianceDistance"), *a.complianceDistance,
              ChosenUnitText(style, Key::Distance, *a.complianceDistance));
    SetFlag(Row(rows, "complianceInsideNearField"), a.complianceInsideNearField);
    if (a.complianceInsideNearField) {
        Row(rows, "complianceNearFieldWarning").text = std::string(kComplianceNearFieldWarning);
        Row(rows, "complianceNearFieldWarning").state = RowState::Warning;
    }
    SetFigure(Row(rows, "maxCompliantPower"), *a.maxCompliantPower,
              ChosenUnitText(style, Key::TxPow, *a.maxCompliantPower));
}

// Option rows always come first; the figure rows follow in the order EmptyFigureRows made them.
Report Assembled(const ExposureOptions& options, const ReportStyle& style, Report figures) {
    Report rows = OptionRows(options, style);
    rows.insert(rows.end(), std::make_move_iterator(figures.begin()),
                std::make_move_iterator(figures.end()));
    return rows;
}

}  // namespace

Report ExposureRows(const ExposureAssessment& assessment, const ReportStyle& style) {
    Report figures = EmptyFigureRows();
    try {
        // Filling a copy means a failure discards every partial figure. All figure rows then keep
        // kNoFigure, and only the verdict carries the failure message.
        Report filled = figures;
        FillFigures(assessment, style, filled);
        figures = std::move(filled);
    } catch (const std::exception& failure) {
        Row(figures, "verdict").text = failure.what();
        Row(figures, "verdict").state = RowState::Failed;
    }
    return Assembled(assessment.options, style, std::move(figures));
}

Report ExposureRows(const LinkState& link, const ExposureOptions& options,
                    const ReportStyle& style) {
    try {
        // AssessExposure throws for an invalid duty cycle, an overflow or a division by zero (for
        // example R = 0). The catch builds the same empty rows, with the message and a Failed
        // state on the verdict.
        return ExposureRows(AssessExposure(link, options), style);
    } catch (const std::exception& failure) {
        Report figures = EmptyFigureRows();
        Row(figures, "verdict").text = failure.what();
        Row(figures, "verdict").state = RowState::Failed;
        return Assembled(options, style, std::move(figures));
    }
}

}  // namespace zantrix
