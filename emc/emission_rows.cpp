// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "numeric/invariant_number.h"

namespace zantrix {

namespace {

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

constexpr std::array<ReportColumn, kColumnCount> kColumns = {{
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

// The margin's text, rounded towards its verdict at three decimals: a failing margin down, so
// that it never reads 0.000 (−0.0004 dB reads −0.001), a passing one to the nearest, never below
// 0.000 (0.0004 dB reads 0.000, never −0.000).
std::string MarginText(double margin, const NumberLocale& locale) {
    if (margin < 0.0) {
        // A nanobel of rounding noise in the difference of two levels does not take a whole
        // −2 dB down to −2.001.
        const double thousandths = std::floor(margin * 1000.0 + 1e-6);
        return LevelText(std::min(thousandths / 1000.0, -0.001), "dB", locale);
    }
    return LevelText(margin + 0.0, "dB", locale);
}

// The margin's value as CSV and JSON write it (to a picobel): a failing margin that would round
// to 0 is written as the smallest failing one.
double MarginValue(double margin) {
    if (margin < 0.0 && DisplayNumber(margin, true) >= 0.0) {
        return -1e-12;
    }
    return margin;
}

ReportRow FigureRow(Column column, std::optional<double> value, const NumberLocale& locale,
                    FigureTexts texts) {
    const ReportColumn& c = kColumns[column];
    ReportRow row{c.key, c.label, "", RowKind::Figure, value, {}, c.unit};
    if (!value) {
        row.text = std::string(kNoFigure);
        row.state = RowState::Failed;
        return row;
    }
    if (texts == FigureTexts::Omitted) {
        return row;
    }
    switch (column) {
        case kFrequency:
            row.text = LinearText(*value, "Hz", locale);
            break;
        case kFieldLinear:
            row.text = LinearText(*value * 1e-6, "V/m", locale);
            break;
        case kMargin:
            row.text = MarginText(*value, locale);
            break;
        default:
            row.text = LevelText(*value, c.unit, locale);
            break;
    }
    return row;
}

ReportRow TextRow(Column column, std::string text, RowState state) {
    const ReportColumn& c = kColumns[column];
    ReportRow row{c.key, c.label, "", RowKind::Text};
    row.text = std::move(text);
    row.state = state;
    return row;
}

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

std::span<const ReportColumn> ReadingColumns() {
    return kColumns;
}

std::string ReadingCsvHeader() {
    return CsvHeaderOf(kColumns);
}

Report ReadingRows(const EvaluatedReading& evaluated, std::optional<Detector> checkDetector,
                   std::string_view scan, const NumberLocale& locale, FigureTexts texts) {
    Report rows;
    rows.reserve(kColumnCount + 1);
    const Reading& reading = evaluated.reading;
    rows.push_back(FigureRow(kFrequency, reading.frequency, locale, texts));
    rows.push_back(FigureRow(kLevel, reading.level_dBuV, locale, texts));
    if (!evaluated.result) {
        for (const Column column : {kCorrection, kFieldLevel, kFieldLinear, kLimit, kMargin}) {
            rows.push_back(FigureRow(column, std::nullopt, locale, texts));
        }
        rows.push_back(TextRow(kVerdict, "not evaluated", RowState::Failed));
        const std::optional<Detector> detector =
            reading.detector ? reading.detector : checkDetector;
        rows.push_back(TextRow(kDetector,
                               detector ? std::string(DetectorName(*detector)) : "band's own",
                               RowState::Plain));
        rows.push_back(FigureRow(kConversion, std::nullopt, locale, texts));
        rows.push_back(TextRow(kScan, std::string(scan), RowState::Plain));
        ReportRow failure{"failure", "Not evaluated", "", RowKind::Text};
        failure.text = evaluated.failure;
        failure.state = RowState::Failed;
        rows.push_back(std::move(failure));
        return rows;
    }
    const ReadingResult& r = *evaluated.result;
    rows.push_back(FigureRow(kCorrection, r.field.correction.total, locale, texts));
    rows.push_back(FigureRow(kFieldLevel, r.field.field_dBuVm, locale, texts));
    rows.push_back(FigureRow(kFieldLinear, r.field.field_uVm, locale, texts));
    rows.push_back(FigureRow(kLimit, r.limit.level_dBuVm, locale, texts));
    rows.push_back(FigureRow(kMargin, MarginValue(r.margin_dB), locale, texts));
    if (texts == FigureTexts::Written) {
        rows.back().text = MarginText(r.margin_dB, locale);
    }
    rows.push_back(TextRow(kVerdict, std::string(VerdictName(r.verdict)), StateOf(r.verdict)));
    rows.push_back(TextRow(kDetector, std::string(DetectorName(r.detector)), RowState::Plain));
    rows.push_back(FigureRow(kConversion, r.limit.distanceCorrection, locale, texts));
    rows.push_back(TextRow(kScan, std::string(scan), RowState::Plain));
    return rows;
}

void AppendReadingCsv(const Report& rows, std::string& out) {
    // The line is made in one buffer and appended once: a million readings are ten million
    // cells, and an append each would cost as much as writing them.
    constexpr std::size_t kLongestNumber = 24;  // "-2.2250738585072014e-308"
    std::array<char, kColumnCount*(kLongestNumber + 1) + 64> line;
    char* end = line.data();
    char* const last = line.data() + line.size();
    for (std::size_t i = 0; i < kColumnCount && i < rows.size(); ++i) {
        const ReportRow& row = rows[i];
        if (i > 0) {
            *end++ = ',';
        }
        if (row.value) {
            end = DisplayNumberChars(end, last, *row.value, DecibelUnit(row.unit));
        } else if (row.kind == RowKind::Text) {
            out.append(line.data(), end);
            end = line.data();
            AppendCsvText(out, row.text);
        }
    }
    *end++ = '\n';
    out.append(line.data(), end);
}

namespace {

std::string CsvOf(const EmissionScan& scan, std::span<const std::size_t> positions) {
    std::string csv = ReadingCsvHeader();
    for (const std::size_t position : positions) {
        const EvaluatedReading& reading = scan.readings[position];
        AppendReadingCsv(
            ReadingRows(reading, scan.check.detector, ScanName(reading.reading, scan.scans),
                        kDotLocale, FigureTexts::Omitted),
            csv);
    }
    return csv;
}

}  // namespace

std::string EmissionCsv(const EmissionScan& scan) {
    std::vector<std::size_t> all(scan.readings.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    return CsvOf(scan, all);
}

std::string SuspectsCsv(const EmissionScan& scan) {
    return CsvOf(scan, scan.suspects);
}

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
    const auto count = [&figure](const char* key, const char* label, std::size_t n,
                                 RowState state = RowState::Plain) {
        figure(key, label, "", static_cast<double>(n), std::to_string(n), state);
    };
    const EmissionLimitInfo& limit = LimitInfo(check.limit);
    if (!chain.empty()) {
        text("chain", "Chain", std::string(chain),
             chainFailed ? RowState::Failed : RowState::Plain);
    }
    text("limit", "Limit", std::string(limit.name));
    figure("distance_m", "Measuring distance", "m", check.distance,
           LevelText(check.distance, "m", locale));
    text("detector", "Detector",
         check.detector ? std::string(DetectorName(*check.detector))
                        : "each band's own (quasi-peak to 1 GHz, average above)");

    std::string note;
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
    text("distanceNote", "Note", note, note.empty() ? RowState::Plain : RowState::Warning);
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
    const bool covered = CoversLimitRange(summary, limit);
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
    if (peaks) {
        const PeakOptions& o = peaks->options;
        text("peakSearch", "Peak search",
             "excursion " + LevelText(o.excursion_dB, "dB", locale) + ", acceptance " +
                 LevelText(o.acceptance_dB, "dB", locale) + ", at most " +
                 std::to_string(o.maxPeaks) + " suspects");
        count("suspects", "Suspects", peaks->suspects);
    }
    if (summary.unevaluated > 0) {
        count("unevaluated", "Not evaluated", summary.unevaluated, RowState::Failed);
        text("firstFailure", "First not evaluated", summary.firstFailure, RowState::Failed);
    }
    if (summary.worst) {
        figure("worstMargin_dB", "Worst margin", "dB", MarginValue(summary.worstMargin_dB),
               MarginText(summary.worstMargin_dB, locale));
        figure("worstFrequency_Hz", "Worst frequency", "Hz", summary.worstFrequency,
               LinearText(summary.worstFrequency, "Hz", locale));
    }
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
