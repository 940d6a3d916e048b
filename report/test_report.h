// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/report_row.h"
#include "emc/chain_file.h"
#include "emc/emission_chart.h"
#include "emc/emission_scan.h"
#include "emc/measurement_chain.h"

namespace zantrix {

// The test report of an emission scan: what a lab hands over with its verdict, so that a reader
// can trace every figure to the calibration data, the limit and the readings it came from. It is
// made of texts and chart data alone, every figure written by the report model of emc/ and core/
// as the command line and the window show it; TestReportHtml (test_report_html.h) lays it out.
// The command line and the window make it from the same inputs, and so write the same bytes.

// A text of the report and how a view may mark it (a verdict's pass or fail).
struct ReportCell {
    std::string text;
    RowState state = RowState::Plain;
};

// What the user heads a report with: a title and notes, as typed.
struct ReportHeading {
    std::string title;
    std::vector<std::string> notes;
};

// One element of the measurement chain, in signal order: its kind, and the file its table was
// read from with the frequencies it covers, its interpolation and the SHA-256 of the bytes read;
// or an attenuator's attenuation, which comes from no file.
struct ReportChainElement {
    std::string kind;           // "antenna factor", "attenuator"
    std::string file;           // the file's name, without its folder; empty for an attenuator
    std::string attenuation;    // an attenuator's, "6.000 dB"; empty for a table
    std::string frequencies;    // "30.000 MHz to 1.000 GHz"; empty for an attenuator
    std::string interpolation;  // "linear" or "log" (in dB against f or log f)
    std::string sha256;         // of the file's bytes
};

// The limit the readings are held to.
struct ReportLimit {
    std::string name;                    // "CISPR 32 class B"
    std::vector<std::string> citations;  // the distinct tables its rows come from, in row order
    std::string distance;                // "3.000 m"; empty for a conducted limit
    std::string conversion;              // every conversion from another distance; empty where none
    std::string file;    // a limit-line file's name, without its folder; empty if built in
    std::string sha256;  // of the limit-line file's bytes
};

// The limit of one detector on the chart: a line per stretch where it is set (LimitSteps).
struct DetectorLimit {
    Detector detector;
    std::vector<std::vector<ChartPoint>> pieces;
};

// The chart: the field (or voltage) a trace a detector and the limit against log frequency, the
// suspects marked; frequencies in Hz, levels in dBµV/m (dBµV for a conducted limit). The limit is
// drawn for each detector it sets a level for, since the prescan rule holds a peak reading to
// every limit at its frequency: a reading to be checked lies between two of those lines.
struct ReportChart {
    LimitQuantity quantity = LimitQuantity::Field;
    double from = 0.0;  // Hz
    double to = 0.0;
    std::vector<DetectorTrace> traces;
    std::vector<DetectorLimit> limits;  // quasi-peak, average, peak: those the limit sets
    std::string limitName;
    std::vector<ChartPoint> suspects;
};

// Every reading is listed where there are at most this many; beyond, their count and the scans'
// files (a scan of 10^5 readings would be a report of two thousand pages).
inline constexpr std::size_t kListedReadings = 100;

struct TestReport {
    ReportHeading heading;
    std::string date;     // "2024-05-17 09:30:00 UTC"
    std::string program;  // "Zantrix 1.0.0"
    std::vector<ReportChainElement> chain;
    ReportLimit limit;
    std::string detectors;  // the detectors and the prescan rule, one sentence
    ReportCell verdict;     // the summary's verdict row
    std::string counts;     // "3 readings: 2 passed, 0 to check, 1 failed"
    Report summary;         // the summary rows, the peak search's among them
    ReportChart chart;
    // The reading columns' titles, as the command line's table heads them.
    std::vector<std::string> columns;
    std::string peakSearch;  // the peak search's options: "excursion 6.000 dB, ..."
    std::vector<std::vector<ReportCell>> suspects;  // worst first, as --peaks lists them
    std::size_t readingCount = 0;
    std::vector<std::vector<ReportCell>> readings;  // every reading, up to kListedReadings
    std::vector<std::string> scans;  // the scans' names where the readings are not listed
};

// The report of `scan` (evaluated with its peak search) through `chain`, the chain that
// `description` describes (element for element), headed by the user's texts and dated
// `seconds` after 1970-01-01 00:00:00 UTC (ReportDateText).
TestReport MakeTestReport(const EmissionScan& scan, const ChainDescription& description,
                          const MeasurementChain& chain, const ReportHeading& heading,
                          std::int64_t seconds);

// The report's title: the user's, or "Emission test report" where none was typed.
std::string ReportTitle(const ReportHeading& heading);

// "Zantrix 1.0.0": the program and the version `zantrix-cli --version` shows.
std::string ReportProgram();

}  // namespace zantrix
