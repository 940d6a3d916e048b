// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/emission_rows.h"

#include <algorithm>
#include <array>
#include <charconv>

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
    for (const double number : Numbers(result)) {
        end = std::to_chars(end, line.data() + line.size(), number).ptr;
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
        const ReportColumn& column = kColumns[i];
        ReportRow row{column.key, column.label, "", RowKind::Figure, numbers[i], {}, column.unit};
        if (i == 0) {
            row.text = LinearText(numbers[i], "Hz", locale);
        } else if (i == 4) {
            row.text = LinearText(numbers[i] * 1e-6, "V/m", locale);
        } else {
            row.text = LevelText(numbers[i], column.unit, locale);
        }
        rows.push_back(std::move(row));
    }
    ReportRow verdict{"verdict", "Verdict", "", RowKind::Text};
    verdict.text = Verdict(result.pass);
    verdict.state = result.pass ? RowState::Pass : RowState::Fail;
    rows.push_back(std::move(verdict));
    ReportRow detector{"detector", "Detector", "", RowKind::Text};
    detector.text = std::string(DetectorName(result.limit.detector));
    rows.push_back(std::move(detector));
    return rows;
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
    figure("readings", "Readings", "", static_cast<double>(summary.count),
           std::to_string(summary.count));
    if (summary.count > 0) {
        figure("worstMargin_dB", "Worst margin", "dB", summary.worstMargin_dB,
               LevelText(summary.worstMargin_dB, "dB", locale));
        figure("worstFrequency_Hz", "Worst frequency", "Hz", summary.worstFrequency,
               LinearText(summary.worstFrequency, "Hz", locale));
    }
    ReportRow* verdict = text("verdict", "Verdict", Verdict(summary.pass));
    verdict->state = summary.pass ? RowState::Pass : RowState::Fail;
    return rows;
}

}  // namespace zantrix
