// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_rows.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "numeric/invariant_number.h"

namespace zantrix {

namespace {

constexpr std::array<ReportColumn, 8> kColumns = {{
    {"frequency_Hz", "Frequency", "Hz"},
    {"level_dBuV", "Level", "dBuV"},
    {"correction_dB", "Correction", "dB"},
    {"field_dBuVm", "Field", "dBuV/m"},
    {"field_uVm", "Field", "uV/m"},
    {"limit_dBuVm", "Limit", "dBuV/m"},
    {"margin_dB", "Margin", "dB"},
    {"verdict", "Verdict", ""},
}};

// The numbers of a reading in the columns' order, the verdict left out.
std::array<double, 7> Numbers(const ReadingResult& r) {
    return {r.frequency,         r.level_dBuV,      r.field.correction.total,
            r.field.field_dBuVm, r.field.field_uVm, r.limit.level_dBuVm,
            r.margin_dB};
}

std::string Verdict(bool pass) {
    return pass ? "pass" : "fail";
}

// The figure of column i as every view shows it.
ReportRow FigureRow(std::size_t i, double number, const NumberLocale& locale) {
    const ReadingColumn& column = kColumns[i];
    ReportRow row{column.key, column.label, "", RowKind::Figure, number, {}, column.unit};
    if (i == 0) {
        row.text = LinearText(number, "Hz", locale);
    } else if (i == 4) {
        row.text = LinearText(number * 1e-6, "V/m", locale);
    } else {
        row.text = LevelText(number, column.unit, locale);
    }
    return row;
}

ReportRow TextRow(const char* key, const char* label, std::string text, RowState state) {
    ReportRow row{key, label, "", RowKind::Text};
    row.text = std::move(text);
    row.state = state;
    return row;
}

}  // namespace

std::span<const ReportColumn> ReadingColumns() {
    return kColumns;
}

std::string ReadingCsvHeader() {
    return CsvHeaderOf(kColumns);
}

void AppendReadingCsv(const ReadingResult& result, std::string& out) {
    // The line is made in one buffer and appended once: a million readings are seven million
    // numbers, and an append each would cost as much as writing them.
    constexpr std::size_t kLongestNumber = 24;  // "-2.2250738585072014e-308"
    std::array<char, 7 * (kLongestNumber + 1) + 6> line;
    char* end = line.data();
    const std::array<double, 7> numbers = Numbers(result);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        end = DisplayNumberChars(end, line.data() + line.size(), numbers[i],
                                 DecibelUnit(kColumns[i].unit));
        *end++ = ',';
    }
    const std::string_view verdict = result.pass ? "pass\n" : "fail\n";
    end = std::copy(verdict.begin(), verdict.end(), end);
    out.append(line.data(), end);
}

Report ReadingRows(const ReadingResult& result, const NumberLocale& locale) {
    const std::array<double, 7> numbers = Numbers(result);
    Report rows;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        rows.push_back(FigureRow(i, numbers[i], locale));
    }
    rows.push_back(TextRow("verdict", "Verdict", Verdict(result.pass),
                           result.pass ? RowState::Pass : RowState::Fail));
    rows.push_back(TextRow("detector", "Detector", std::string(DetectorName(result.limit.detector)),
                           RowState::Plain));
    return rows;
}

Report UnevaluatedReadingRows(const Reading& reading, std::optional<Detector> detector,
                              std::string_view failure, const NumberLocale& locale) {
    Report rows;
    rows.push_back(FigureRow(0, reading.frequency, locale));
    rows.push_back(FigureRow(1, reading.level_dBuV, locale));
    for (std::size_t i = 2; i < kColumns.size() - 1; ++i) {
        const ReadingColumn& column = kColumns[i];
        rows.push_back({column.key,
                        column.label,
                        "",
                        RowKind::Figure,
                        std::nullopt,
                        {},
                        column.unit,
                        std::string(kNoFigure),
                        RowState::Failed});
    }
    rows.push_back(TextRow("verdict", "Verdict", "not evaluated", RowState::Failed));
    rows.push_back(TextRow("detector", "Detector",
                           detector ? std::string(DetectorName(*detector)) : "band's own",
                           RowState::Plain));
    rows.push_back(TextRow("failure", "Not evaluated", std::string(failure), RowState::Failed));
    return rows;
}

std::string ChainText(const MeasurementChain& chain) {
    std::string text;
    for (const Transducer& element : chain.Elements()) {
        text += (text.empty() ? "" : ", ") + element.Name();
    }
    return text;
}

Report EmissionSummaryRows(const EmissionSetting& setting, const EmissionSummary& summary,
                           const NumberLocale& locale) {
    Report rows;
    const auto text = [&rows](const char* key, const char* label, std::string value) {
        ReportRow row{key, label, "", RowKind::Text};
        row.text = std::move(value);
        rows.push_back(std::move(row));
        return &rows.back();
    };
    const auto figure = [&rows](const char* key, const char* label, const char* unit, double value,
                                std::string shown) {
        rows.push_back({key, label, "", RowKind::Figure, value, {}, unit, std::move(shown)});
    };
    const EmissionCheck& check = setting.check;
    if (!setting.chain.empty()) {
        text("chain", "Chain", setting.chain)->state =
            setting.chainFailed ? RowState::Failed : RowState::Plain;
    }
    text("limit", "Limit", std::string(LimitInfo(check.limit).name));
    figure("distance_m", "Measuring distance", "m", check.distance,
           LevelText(check.distance, "m", locale));
    text("detector", "Detector",
         check.detector ? std::string(DetectorName(*check.detector))
                        : "each band's own (quasi-peak to 1 GHz, average above)");
    std::string note;
    if (setting.converted) {
        const LimitAt& limit = *setting.converted;
        note = "limits converted from the " + LevelText(limit.tableDistance, "m", locale) +
               " table by 20\u00B7log10(" + SignificantText(limit.tableDistance, 6, locale) + "/" +
               SignificantText(check.distance, 6, locale) +
               ") = " + LevelText(limit.distanceCorrection, "dB", locale) +
               ", assuming the inverse-distance fall-off both standards assume above 30 MHz";
    }
    ReportRow* noteRow = text("distanceNote", "Note", note);
    noteRow->state = note.empty() ? RowState::Plain : RowState::Warning;
    const std::size_t readings = summary.count + setting.unevaluated;
    figure("readings", "Readings", "", static_cast<double>(readings), std::to_string(readings));
    if (setting.unevaluated > 0) {
        figure("unevaluated", "Not evaluated", "", static_cast<double>(setting.unevaluated),
               std::to_string(setting.unevaluated));
        rows.back().state = RowState::Failed;
    }
    if (summary.count > 0) {
        figure("worstMargin_dB", "Worst margin", "dB", summary.worstMargin_dB,
               LevelText(summary.worstMargin_dB, "dB", locale));
        figure("worstFrequency_Hz", "Worst frequency", "Hz", summary.worstFrequency,
               LinearText(summary.worstFrequency, "Hz", locale));
    }
    if (summary.count == 0 || setting.unevaluated > 0) {
        text("verdict", "Verdict", "none")->state = RowState::Failed;
    } else {
        text("verdict", "Verdict", Verdict(summary.pass))->state =
            summary.pass ? RowState::Pass : RowState::Fail;
    }
    return rows;
}

}  // namespace zantrix
