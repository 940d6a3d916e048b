// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "numeric/invariant_number.h"

namespace zantrix {

namespace {

// The index of each figure in a reading's rows and in both column tables. FillReadingRows
// addresses rows[k] by these, so the tables' entries must stay in this order. kColumnCount sizes
// the tables, the skeleton and the CSV line buffer.
enum Column : std::size_t {
    kFrequency,
    kLevel,
    kCorrection,
    kFieldLevel,
    kFieldLinear,
    kLimit,
    kMargin,
    kVerdict,
    kDetector,
    kConversion,
    kScan,
    kColumnCount,
};

// The columns against a field-strength limit. They differ from kVoltageColumns only at
// kFieldLevel, kFieldLinear and kLimit, so the key at kFieldLevel tells which of the two tables a
// set of rows was built from.
constexpr std::array<ReportColumn, kColumnCount> kFieldColumns = {{
    {"frequency_Hz", "Frequency", "Hz"},
    {"level_dBuV", "Level", "dBuV"},
    {"correction_dB", "Correction", "dB"},
    {"field_dBuVm", "Field", "dBuV/m"},
    {"field_uVm", "Field", "uV/m"},
    {"limit_dBuVm", "Limit", "dBuV/m"},
    {"margin_dB", "Margin", "dB"},
    {"verdict", "Verdict", ""},
    {"detector", "Detector", ""},
    {"limitConversion_dB", "Limit conversion", "dB"},
    {"scan", "Scan", ""},
}};

// A conducted limit holds the voltage at the LISN's port to it, in dBµV.
constexpr std::array<ReportColumn, kColumnCount> kVoltageColumns = {{
    {"frequency_Hz", "Frequency", "Hz"},
    {"level_dBuV", "Level", "dBuV"},
    {"correction_dB", "Correction", "dB"},
    {"voltage_dBuV", "Voltage", "dBuV"},
    {"voltage_uV", "Voltage", "uV"},
    {"limit_dBuV", "Limit", "dBuV"},
    {"margin_dB", "Margin", "dB"},
    {"verdict", "Verdict", ""},
    {"detector", "Detector", ""},
    {"limitConversion_dB", "Limit conversion", "dB"},
    {"scan", "Scan", ""},
}};

// Any quantity other than Voltage gets the field's columns.
const std::array<ReportColumn, kColumnCount>& ColumnsOf(LimitQuantity quantity) {
    return quantity == LimitQuantity::Voltage ? kVoltageColumns : kFieldColumns;
}

// The margin's text, rounded towards its verdict at three decimals: a failing margin down, so
// that it never reads 0.000 (−0.0004 dB reads −0.001), a passing one to the nearest, never below
// 0.000 (0.0004 dB reads 0.000, never −0.000).
std::string MarginText(double margin, const NumberLocale& locale) {
    if (margin < 0.0) {
        // A nanobel of rounding noise in the difference of two levels does not take a whole
        // −2 dB down to −2.001.
        const double thousandths = std::floor(margin * 1000.0 + 1e-6);
        // Worked: −2.0000000001 × 1000 = −2000.0000001, and adding 1e-6 floors to −2000, so
        // −2.000. The header's −0.0004 gives −0.4 + 1e-6, which floors to −1, so −0.001. −1e-10
        // floors to 0, and the min takes it to −0.001.
        return LevelText(std::min(thousandths / 1000.0, -0.001), "dB", locale);
    }
    // Adding 0.0 turns a margin of −0.0 into +0.0, so a zero margin never shows a minus sign.
    return LevelText(margin + 0.0, "dB", locale);
}

// The margin's value as CSV and JSON write it (to a picobel): a failing margin that would round
// to 0 is written as the smallest failing one.
double MarginValue(double margin) {
    // Example: −1e-15 dB would be written as 0, so it becomes −1e-12 and the value keeps the sign
    // of its failing verdict. −0.5 dB is returned unchanged, and so is every margin at or above 0.
    if (margin < 0.0 && DisplayNumber(margin, true) >= 0.0) {
        return -1e-12;
    }
    return margin;
}

// The figure of a column in its row: its value, and the text the views show (none where CSV and
// JSON read the value alone), kNoFigure where there is none.
void SetFigure(ReportRow& row, Column column, std::optional<double> value,
               const NumberLocale& locale, FigureTexts texts) {
    const std::string_view unit = row.unit;
    // Value, state and text are all reset first, because FillReadingRows refills the rows of an
    // earlier reading and nothing of that reading's figure may remain.
    row.value = value;
    row.state = RowState::Plain;
    row.text.clear();
    // A missing figure shows kNoFigure in state Failed. With no value, AppendReadingCsv writes an
    // empty cell for it.
    if (!value) {
        row.text = kNoFigure;
        row.state = RowState::Failed;
        return;
    }
    // Omitted leaves the text empty and keeps only the value just set.
    if (texts == FigureTexts::Omitted) {
        return;
    }
    switch (column) {
        case kFrequency:
            row.text = LinearText(*value, "Hz", locale);
            break;
        case kFieldLinear:
            // The linear figure is held in µV or µV/m and shown in V or V/m: 316.2 µV/m becomes
            // 3.162e-4 V/m. The unit "uV" marks the voltage table's column.
            row.text = LinearText(*value * 1e-6, unit == "uV" ? "V" : "V/m", locale);
            break;
        case kMargin:
            row.text = MarginText(*value, locale);
            break;
        default:
            // Every other figure is a level or a dB value, shown in its column's own unit.
            row.text = LevelText(*value, unit, locale);
            break;
    }
}

void SetText(ReportRow& row, std::string_view text, RowState state) {
    row.text = text;
    row.state = state;
}

// A reading's rows with their keys, labels and units and no figures yet.
Report ReadingSkeleton(LimitQuantity quantity) {
    Report rows;
    // One slot more than the columns leaves room for the failure row of an unevaluated reading
    // without a reallocation.
    rows.reserve(kColumnCount + 1);
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        const ReportColumn& c = ColumnsOf(quantity)[i];
        // A column with a non-empty unit becomes a figure, whose value is written as a number. The
        // verdict, detector and scan columns have none and become text cells.
        rows.push_back({c.key,
                        c.label,
                        "",
                        *c.unit || i == kConversion ? RowKind::Figure : RowKind::Text,
                        std::nullopt,
                        {},
                        c.unit});
    }
    return rows;
}

// Check maps to Warning. Fail, and any value the switch does not list, map to Fail.
RowState StateOf(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return RowState::Pass;
        case Verdict::Check:
            return RowState::Warning;
        case Verdict::Fail:
            break;
    }
    return RowState::Fail;
}

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const ReportColumn> ReadingColumns(LimitQuantity quantity) {
    return ColumnsOf(quantity);
}

std::string ReadingCsvHeader(LimitQuantity quantity) {
    return CsvHeaderOf(ColumnsOf(quantity));
}

// A new, empty Report makes FillReadingRows build the skeleton first.
Report ReadingRows(const EvaluatedReading& evaluated, const EmissionCheck& check,
                   std::string_view scan, const NumberLocale& locale, FigureTexts texts) {
    Report rows;
    FillReadingRows(rows, evaluated, check, scan, locale, texts);
    return rows;
}

void FillReadingRows(Report& rows, const EvaluatedReading& evaluated, const EmissionCheck& check,
                     std::string_view scan, const NumberLocale& locale, FigureTexts texts) {
    // The rows of every reading share their keys, labels and units: made once, then refilled.
    const LimitQuantity quantity = check.Limit().quantity;
    const auto& columns = ColumnsOf(quantity);
    // Rows are rebuilt when there are fewer rows than columns (a new Report) or their keys belong
    // to the other quantity's table. The kFieldLevel key, field_dBuVm or voltage_dBuV, tells the
    // two tables apart, while the scan key is "scan" in both.
    if (rows.size() < kColumnCount || rows[kScan].key != columns[kScan].key ||
        rows[kFieldLevel].key != columns[kFieldLevel].key) {
        rows = ReadingSkeleton(quantity);
    }
    // Resizing drops the failure row that an earlier unevaluated reading appended, so an evaluated
    // reading's rows end at the scan column.
    rows.resize(kColumnCount);
    const Reading& reading = evaluated.reading;
    // Frequency and level come from the reading itself and are known even where the evaluation
    // failed.
    SetFigure(rows[kFrequency], kFrequency, reading.frequency, locale, texts);
    SetFigure(rows[kLevel], kLevel, reading.level_dBuV, locale, texts);
    SetText(rows[kScan], scan, RowState::Plain);
    // Without a result every derived figure is kNoFigure and the verdict reads not evaluated. The
    // detector shown is still the one the reading would have been held with.
    if (!evaluated.result) {
        for (const Column column :
             {kCorrection, kFieldLevel, kFieldLinear, kLimit, kMargin, kConversion}) {
            SetFigure(rows[column], column, std::nullopt, locale, texts);
        }
        SetText(rows[kVerdict], "not evaluated", RowState::Failed);
        const std::optional<Detector> detector = ReadingDetector(reading, check);
        SetText(rows[kDetector], detector ? DetectorName(*detector) : "band's own",
                RowState::Plain);
        // The reason goes in one row after the columns, at index kColumnCount. AppendReadingCsv
        // stops at kColumnCount, so this row never reaches a CSV line.
        ReportRow failure{"failure", "Not evaluated", "", RowKind::Text};
        failure.text = evaluated.failure;
        failure.state = RowState::Failed;
        rows.push_back(std::move(failure));
        return;
    }
    const ReadingResult& r = *evaluated.result;
    SetFigure(rows[kCorrection], kCorrection, r.field.correction.total, locale, texts);
    SetFigure(rows[kFieldLevel], kFieldLevel, r.field.field_dBuVm, locale, texts);
    SetFigure(rows[kFieldLinear], kFieldLinear, r.field.field_uVm, locale, texts);
    SetFigure(rows[kLimit], kLimit, r.limit.level_dBuVm, locale, texts);
    SetFigure(rows[kMargin], kMargin, MarginValue(r.margin_dB), locale, texts);
    // MarginValue may move the value to −1e-12 so that CSV and JSON keep a failing sign. The shown
    // text is then redone from the unmoved margin.
    if (texts == FigureTexts::Written) {
        rows[kMargin].text = MarginText(r.margin_dB, locale);
    }
    SetText(rows[kVerdict], VerdictName(r.verdict), StateOf(r.verdict));
    SetText(rows[kDetector], DetectorName(r.detector), RowState::Plain);
    // The limit's distance correction in dB is written for every evaluated reading. The summary's
    // note lists only the readings whose limit was converted (distanceConverted).
    SetFigure(rows[kConversion], kConversion, r.limit.distanceCorrection, locale, texts);
}

void AppendReadingCsv(const Report& rows, std::string& out) {
    // The line is made in one buffer and appended once: a million readings are ten million
    // cells, and an append each would cost as much as writing them.
    constexpr std::size_t kLongestNumber = 24;  // "-2.2250738585072014e-308"
    // 11 columns × (24 characters + 1 comma) + 64 = 339 characters hold every number of a line
    // plus its line end. Texts never enter the buffer, so their length cannot overrun it.
    std::array<char, kColumnCount*(kLongestNumber + 1) + 64> line;
    char* end = line.data();
    char* const last = line.data() + line.size();
    // Only the first kColumnCount rows are written, which leaves out the failure row of an
    // unevaluated reading.
    for (std::size_t i = 0; i < kColumnCount && i < rows.size(); ++i) {
        const ReportRow& row = rows[i];
        if (i > 0) {
            *end++ = ',';
        }
        if (row.value) {
            // DisplayNumberChars writes the number at end, given last as the buffer's end, and
            // returns the position after it.
            end = DisplayNumberChars(end, last, *row.value, DecibelUnit(row.unit));
        } else if (row.kind == RowKind::Text) {
            out.append(line.data(), end);
            end = line.data();
            AppendCsvText(out, row.text);
        }
    }
    *end++ = '\n';
    // The rest of the line, with its line end, is appended in one call.
    out.append(line.data(), end);
}

namespace {

// One set of rows is refilled for each position, with the dot locale and texts omitted, because a
// CSV line reads only the values and the text cells. Each position is an index into scan.readings.
std::string CsvOf(const EmissionScan& scan, std::span<const std::size_t> positions) {
    std::string csv = ReadingCsvHeader(scan.check.Limit().quantity);
    Report rows;
    for (const std::size_t position : positions) {
        const EvaluatedReading& reading = scan.readings[position];
        FillReadingRows(rows, reading, scan.check, ScanName(reading.reading, scan.scans),
                        kDotLocale, FigureTexts::Omitted);
        AppendReadingCsv(rows, csv);
    }
    return csv;
}

}  // namespace

// Positions 0 to n−1 write every reading in its own order. An empty scan gives the header alone.
std::string EmissionCsv(const EmissionScan& scan) {
    std::vector<std::size_t> all(scan.readings.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    return CsvOf(scan, all);
}

// The suspects' positions are written in the order FindSuspects gave them.
std::string SuspectsCsv(const EmissionScan& scan) {
    return CsvOf(scan, scan.suspects);
}

// The element names are joined with ", ". A chain without elements gives an empty text, and the
// summary then leaves out the chain row.
std::string ChainText(const MeasurementChain& chain) {
    std::string text;
    for (const Transducer& element : chain.Elements()) {
        text += (text.empty() ? "" : ", ") + element.Name();
    }
    return text;
}

Report EmissionSummaryRows(const EmissionScan& scan, const NumberLocale& locale) {
    return EmissionSummaryRows(scan.check, scan.chain, scan.chainFailed, scan.summary, locale);
}

Report EmissionSummaryRows(const EmissionCheck& check, std::string_view chain, bool chainFailed,
                           const ScanSummary& summary, const NumberLocale& locale,
                           const PeakSearch* peaks) {
    // Rows are pushed in the order the views show them, so the order of the calls below is the
    // summary's order.
    Report rows;
    const auto text = [&rows](const char* key, const char* label, std::string value,
                              RowState state = RowState::Plain) {
        ReportRow row{key, label, "", RowKind::Text};
        row.text = std::move(value);
        row.state = state;
        rows.push_back(std::move(row));
    };
    const auto figure = [&rows](const char* key, const char* label, const char* unit, double value,
                                std::string shown, RowState state = RowState::Plain) {
        rows.push_back({key, label, "", RowKind::Figure, value, {}, unit, std::move(shown), state});
    };
    // A count is a figure without a unit, whose shown text is the integer as std::to_string writes
    // it.
    const auto count = [&figure](const char* key, const char* label, std::size_t n,
                                 RowState state = RowState::Plain) {
        figure(key, label, "", static_cast<double>(n), std::to_string(n), state);
    };
    const LimitDefinition& limit = check.Limit();
    // The chain row appears only where there is chain text. Where no chain was built, EvaluateScan
    // puts the chain's problem in its place, and chainFailed marks the row Failed.
    if (!chain.empty()) {
        text("chain", "Chain", std::string(chain),
             chainFailed ? RowState::Failed : RowState::Plain);
    }
    text("limit", "Limit", std::string(limit.name));
    // A conducted limit has no measuring distance, so its row is left out.
    if (!limit.Conducted()) {
        figure("distance_m", "Measuring distance", "m", check.distance,
               LevelText(check.distance, "m", locale));
    }
    // The check's own detector names itself. Otherwise the text describes the rule that applies to
    // this kind of limit: conducted, from a limit-line file, or built-in.
    text("detector", "Detector",
         check.detector      ? std::string(DetectorName(*check.detector))
         : limit.Conducted() ? "peak where a reading names none, held to the quasi-peak and "
                               "average limits by the prescan rule"
         : limit.limit == EmissionLimit::File
             ? "each band's own (quasi-peak where the limit line sets one, else average, else "
               "peak)"
             : "each band's own (quasi-peak to 1 GHz, average above)");

    std::string note;
    // Each conversion, one per table distance, adds a clause. Example: a 10 m table checked at 3 m
    // reads 20·log10(10/3) = 10.46 dB. The dB figure comes from the summary and is not recomputed
    // here.
    for (const LimitConversion& conversion : summary.conversions) {
        note += note.empty() ? "" : "; ";
        note += conversion.lowest == conversion.highest
                    ? "the limit at " + LinearText(conversion.lowest, "Hz", locale)
                    : "limits from " + LinearText(conversion.lowest, "Hz", locale) + " to " +
                          LinearText(conversion.highest, "Hz", locale);
        note += " converted from the " + LevelText(conversion.tableDistance, "m", locale) +
                " table by 20\u00B7log10(" + SignificantText(conversion.tableDistance, 6, locale) +
                "/" + SignificantText(check.distance, 6, locale) +
                ") = " + LevelText(conversion.correction_dB, "dB", locale);
    }
    if (!note.empty()) {
        note += ", assuming the inverse-distance fall-off both standards assume above 30 MHz";
    }
    // The note row is always written: empty and Plain where no limit was converted, Warning
    // otherwise.
    text("distanceNote", "Note", note, note.empty() ? RowState::Plain : RowState::Warning);
    // Only readings counted by ScanEvaluator::Evaluate, which skips conducted limits, lead to this
    // row.
    if (summary.nearField > 0) {
        text("nearField", "Near field",
             "the measuring distance " + LevelText(check.distance, "m", locale) +
                 " lies inside the reactive near field (\u03BB/2\u03C0) below " +
                 LinearText(summary.nearFieldBelow, "Hz", locale) + ": " +
                 std::to_string(summary.nearField) +
                 (summary.nearField == 1 ? " reading" : " readings") +
                 ", where the far-field limit and antenna factor do not hold",
             RowState::Warning);
    }

    count("readings", "Readings", summary.readings);
    // Computed once, because both the coverage row and the pass verdict depend on it.
    const bool covered = CoversLimitRange(summary, limit);
    // lowest ≤ highest holds only after an evaluated reading, since ScanSummary starts at +∞ and
    // −∞. Without one there is no coverage row.
    if (summary.lowest <= summary.highest) {
        const std::string readings = summary.lowest == summary.highest
                                         ? LinearText(summary.lowest, "Hz", locale)
                                         : LinearText(summary.lowest, "Hz", locale) + " to " +
                                               LinearText(summary.highest, "Hz", locale);
        text("coverage", "Frequencies covered",
             readings + " of the limit's " + LinearText(limit.lowest, "Hz", locale) + " to " +
                 LinearText(limit.highest, "Hz", locale),
             covered ? RowState::Plain : RowState::Warning);
    }
    count("passed", "Passed", summary.passed);
    count("checked", "To check", summary.checked);
    count("failed", "Failed", summary.failed);
    // The peak search's rows appear only where the caller passes its settings. The overload taking
    // a scan passes none.
    if (peaks) {
        const PeakOptions& o = peaks->options;
        text("peakSearch", "Peak search",
             "excursion " + LevelText(o.excursion_dB, "dB", locale) + ", acceptance " +
                 LevelText(o.acceptance_dB, "dB", locale) + ", at most " +
                 std::to_string(o.maxPeaks) + " suspects");
        count("suspects", "Suspects", peaks->suspects);
    }
    // Unevaluated readings add a Failed count and the first failure's text.
    if (summary.unevaluated > 0) {
        count("unevaluated", "Not evaluated", summary.unevaluated, RowState::Failed);
        text("firstFailure", "First not evaluated", summary.firstFailure, RowState::Failed);
    }
    // worst is set only by an evaluated reading. Its margin value is moved like a row's margin,
    // and its text is rounded from the unmoved margin.
    if (summary.worst) {
        figure("worstMargin_dB", "Worst margin", "dB", MarginValue(summary.worstMargin_dB),
               MarginText(summary.worstMargin_dB, locale));
        figure("worstFrequency_Hz", "Worst frequency", "Hz", summary.worstFrequency,
               LinearText(summary.worstFrequency, "Hz", locale));
    }
    // A passing scan is a full pass only where the readings cover the limit's range. Otherwise it
    // is a Warning that names the partial cover.
    switch (VerdictOf(summary)) {
        case ScanVerdict::Pass:
            if (covered) {
                text("verdict", "Verdict", "pass", RowState::Pass);
            } else {
                text("verdict", "Verdict", "pass over part of the limit's range",
                     RowState::Warning);
            }
            break;
        case ScanVerdict::Check:
            text("verdict", "Verdict", "check", RowState::Warning);
            break;
        case ScanVerdict::Fail:
            text("verdict", "Verdict", "fail", RowState::Fail);
            break;
        case ScanVerdict::None:
            text("verdict", "Verdict", "none", RowState::Failed);
            break;
    }
    return rows;
}

}  // namespace zantrix
