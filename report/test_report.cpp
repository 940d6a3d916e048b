// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/test_report.h"

#include <algorithm>
#include <tuple>

#include "emc/emc_failures.h"
#include "emc/emission_rows.h"
#include "report/report_date.h"
#include "text/utf8_path.h"

namespace zantrix {

namespace {

// A missing row gives empty text, so a report field whose row the summary lacks stays empty.
std::string RowText(const Report& rows, std::string_view key) {
    const ReportRow* row = FindRow(rows, key);
    return row ? row->text : std::string();
}

// Rows follow chain.Elements(); description.elements is consulted at the same index only for a
// table's file name, and a table beyond its end gets none.
std::vector<ReportChainElement> ChainElements(const ChainDescription& description,
                                              const MeasurementChain& chain) {
    std::vector<ReportChainElement> elements;
    const std::span<const Transducer> loaded = chain.Elements();
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const Transducer& element = loaded[i];
        ReportChainElement row;
        row.kind = KindInfo(element.Kind()).name;
        // An element with a table reports its file, range, interpolation and digest; one without,
        // such as an attenuator, its attenuation alone.
        if (const std::optional<TransducerTable>& table = element.Table()) {
            if (i < description.elements.size()) {
                row.file = PathText(description.elements[i].file.filename());
            }
            // Written with kDotLocale, as "30.000 MHz to 1.000 GHz" in the header's example.
            row.frequencies = LinearText(table->Lowest(), "Hz", kDotLocale) + " to " +
                              LinearText(table->Highest(), "Hz", kDotLocale);
            row.interpolation = InterpolationId(table->GetInterpolation());
            row.sha256 = element.Sha256();
        } else {
            row.attenuation = LevelText(element.Attenuation(), "dB", kDotLocale);
        }
        elements.push_back(std::move(row));
    }
    return elements;
}

// Reads distance and conversion from summary, so it needs the rows EmissionSummaryRows has already
// made.
ReportLimit LimitOf(const EmissionCheck& check, const Report& summary) {
    const LimitDefinition& definition = check.Limit();
    ReportLimit limit;
    limit.name = definition.name;
    for (const EmissionLimitRow& row : definition.rows) {
        // Citations keep the order first seen and drop empty and repeated names: rows citing
        // tables A, B and A give A and B.
        if (!row.table.empty() &&
            std::ranges::find(limit.citations, row.table) == limit.citations.end()) {
            limit.citations.push_back(row.table);
        }
    }
    limit.distance = RowText(summary, "distance_m");
    limit.conversion = RowText(summary, "distanceNote");
    // A built-in limit has no file, so its file name and digest stay empty.
    if (!definition.file.empty()) {
        limit.file = PathText(PathFromUtf8(definition.file).filename());
        limit.sha256 = definition.sha256;
    }
    return limit;
}

// The detectors of the evaluated readings (quasi-peak, average, peak, as the limit's tables
// order them), that of readings that name none, and the prescan rule, in one sentence.
std::string DetectorSentence(const Report& summary, const std::vector<DetectorTrace>& traces) {
    std::vector<Detector> used;
    for (const DetectorTrace& trace : traces) {
        used.push_back(trace.detector);
    }
    // Sorting orders the names by the Detector enum's values, not by the traces' order.
    std::ranges::sort(used);
    std::string readings;
    for (const Detector detector : used) {
        readings += (readings.empty() ? "" : ", ") + std::string(DetectorName(detector));
    }
    // One detector gives "Readings of the peak detector", more give "... detectors"; no trace at
    // all gives "No reading evaluated".
    const std::string evaluated =
        used.empty()
            ? std::string("No reading evaluated")
            : "Readings of the " + readings + (used.size() == 1 ? " detector" : " detectors");
    return evaluated +
           "; the detector of readings that name none: " + RowText(summary, "detector") +
           "; by the prescan rule a peak reading fails over a peak limit, passes at or under "
           "every limit at its frequency and is to be checked with a final measurement between "
           "them, and a quasi-peak or average reading is held to the limit of its own detector, "
           "a quasi-peak one passing only at or under the average limit too where one is set.";
}

// "3 readings: 2 passed, 0 to check, 1 failed", and those not evaluated where there are any.
std::string Counts(const Report& summary) {
    // The singular is used only for exactly "1"; "0 readings" stays plural.
    const std::string readings = RowText(summary, "readings");
    std::string counts = readings + (readings == "1" ? " reading: " : " readings: ") +
                         RowText(summary, "passed") + " passed, " + RowText(summary, "checked") +
                         " to check, " + RowText(summary, "failed") + " failed";
    // Those not evaluated are counted only where the summary has a row for them.
    if (const ReportRow* unevaluated = FindRow(summary, "unevaluated")) {
        counts += ", " + unevaluated->text + " not evaluated";
    }
    return counts;
}

// Takes the first ReadingColumns().size() rows, fewer where rows is shorter, each with its text
// and state.
std::vector<ReportCell> Cells(const Report& rows) {
    std::vector<ReportCell> cells;
    const std::size_t columns = ReadingColumns().size();
    for (std::size_t c = 0; c < columns && c < rows.size(); ++c) {
        cells.push_back({rows[c].text, rows[c].state});
    }
    return cells;
}

}  // namespace

std::string ReportTitle(const ReportHeading& heading) {
    return heading.title.empty() ? std::string("Emission test report") : heading.title;
}

std::string ReportProgram() {
    return std::string("Zantrix ") + ZANTRIX_VERSION;
}

TestReport MakeTestReport(const EmissionScan& scan, const ChainDescription& description,
                          const MeasurementChain& chain, const ReportHeading& heading,
                          std::int64_t seconds) {
    TestReport report;
    report.heading = heading;
    report.date = ReportDateText(seconds);
    report.program = ReportProgram();
    report.chain = ChainElements(description, chain);

    // The peak search's options and its number of suspects go to EmissionSummaryRows, which writes
    // the summary's peak search row from them.
    const PeakSearch search{scan.peakOptions, scan.suspects.size()};
    report.summary = EmissionSummaryRows(scan.check, scan.chain, scan.chainFailed, scan.summary,
                                         kDotLocale, &search);
    report.limit = LimitOf(scan.check, report.summary);
    // Without a verdict row the report's verdict keeps its default: empty and plain.
    if (const ReportRow* verdict = FindRow(report.summary, "verdict")) {
        report.verdict = {verdict->text, verdict->state};
    }
    report.counts = Counts(report.summary);
    report.peakSearch = RowText(report.summary, "peakSearch");

    const LimitQuantity quantity = scan.check.Limit().quantity;
    ReportChart& chart = report.chart;
    chart.quantity = quantity;
    std::tie(chart.from, chart.to) = ChartFrequencies(scan);
    chart.traces = FieldTraces(scan);
    // Each detector's limit comes from a copy of the check with its detector replaced, leaving
    // scan.check as it is; a detector whose LimitSteps finds no stretch between from and to gets
    // no line and no legend entry.
    for (const Detector detector : {Detector::QuasiPeak, Detector::Average, Detector::Peak}) {
        EmissionCheck held = scan.check;
        held.detector = detector;
        if (std::vector<std::vector<ChartPoint>> pieces = LimitSteps(held, chart.from, chart.to);
            !pieces.empty()) {
            chart.limits.push_back({detector, std::move(pieces)});
        }
    }
    chart.limitName = scan.check.Limit().name;
    chart.suspects = SuspectPoints(scan);
    // Runs after the traces are filled, since the sentence names their detectors.
    report.detectors = DetectorSentence(report.summary, chart.traces);

    for (const ReportColumn& column : ReadingColumns(quantity)) {
        report.columns.push_back(ShownColumnTitle(column));
    }
    Report rows;
    // cellsOf refills the one rows Report for each reading, and Cells copies the texts out before
    // the next reading refills it.
    const auto cellsOf = [&](std::size_t position) {
        const EvaluatedReading& reading = scan.readings[position];
        FillReadingRows(rows, reading, scan.check, ScanName(reading.reading, scan.scans),
                        kDotLocale);
        return Cells(rows);
    };
    // Suspects are listed in scan.suspects' order.
    for (const std::size_t position : scan.suspects) {
        report.suspects.push_back(cellsOf(position));
    }
    report.readingCount = scan.readings.size();
    // With at most kListedReadings readings, each is listed; beyond that only the scans' names are
    // kept, and TestReportHtml tells the two apart by comparing readings.size() with readingCount.
    if (scan.readings.size() <= kListedReadings) {
        for (std::size_t i = 0; i < scan.readings.size(); ++i) {
            report.readings.push_back(cellsOf(i));
        }
    } else {
        for (const ScanFile& file : scan.scans) {
            report.scans.push_back(file.name);
        }
    }
    return report;
}

}  // namespace zantrix
