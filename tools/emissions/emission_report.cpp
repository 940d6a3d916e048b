// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/emissions/emission_report.h"

#include "numeric/arithmetic_failure.h"

namespace zantrix {

EmissionReport MakeEmissionReport(const MeasurementChain* chain, std::string_view chainProblem,
                                  const EmissionCheck& check, std::span<const ScanReading> readings,
                                  const NumberLocale& locale) {
    EmissionReport report;
    report.check = check;
    // The setting starts with the chain's text, or with the problem when there is no chain, and
    // with no distance conversion; the conversion and the number of unevaluated readings are
    // filled in after the loop.
    EmissionSetting setting{check, std::nullopt,
                            chain ? ChainText(*chain) : std::string(chainProblem), !chain};
    for (const ScanReading& scanned : readings) {
        ReadingReport& shown = report.readings.emplace_back();
        // Without a chain every reading keeps chainProblem as its reason; with a chain, only an
        // ArithmeticFailure replaces it, and any other exception leaves this function.
        std::string failure(chainProblem);
        if (chain) {
            try {
                shown.result = EvaluateReading(*chain, check, scanned.reading, scanned.source);
            } catch (const ArithmeticFailure& e) {
                failure = e.what();
            }
        }
        if (!shown.result) {
            // A reading that names no detector is shown with the check's detector.
            shown.rows = UnevaluatedReadingRows(
                scanned.reading,
                scanned.reading.detector ? scanned.reading.detector : check.detector, failure,
                locale);
            // The post-increment records the failure only for the first unevaluated reading.
            if (report.unevaluated++ == 0) {
                report.firstFailure = failure;
            }
            continue;
        }
        const ReadingResult& result = *shown.result;
        shown.rows = ReadingRows(result, locale);
        report.summary.Add(result);
        // The summary counts only evaluated readings, so when worst + 1 equals count the reading
        // just added is the worst, and report.worst takes its place among all readings. Example: A
        // evaluated, B not, C worse than A: the summary's worst is 1 and report.worst is 2.
        if (report.summary.worst + 1 == report.summary.count) {
            report.worst = report.readings.size() - 1;
        }
        // Only the first distance-converted limit is kept for the summary rows.
        if (result.limit.distanceConverted && !setting.converted) {
            setting.converted = result.limit;
        }
    }
    setting.unevaluated = report.unevaluated;
    report.summaryRows = EmissionSummaryRows(setting, report.summary, locale);
    return report;
}

std::optional<std::string> EmissionCsv(const EmissionReport& report, std::string& refusal) {
    if (report.readings.empty()) {
        refusal = "there are no readings";
        return std::nullopt;
    }
    // With no unevaluated readings every reading has a result, which the dereference in the loop
    // below relies on.
    if (report.unevaluated > 0) {
        refusal = "a reading cannot be evaluated: " + report.firstFailure;
        return std::nullopt;
    }
    std::string csv = ReadingCsvHeader();
    for (const ReadingReport& reading : report.readings) {
        AppendReadingCsv(*reading.result, csv);
    }
    return csv;
}

std::string EmissionReportText(const EmissionReport& report, std::string_view date) {
    std::string text = "Zantrix EMC emissions\n";
    text += "Date: " + std::string(date) + "\n";
    text += ReportText(report.summaryRows);
    for (const ReadingReport& reading : report.readings) {
        // The "\n" in front puts an empty line before each reading's rows.
        text += "\n" + ReportText(reading.rows);
    }
    return text;
}

}  // namespace zantrix
