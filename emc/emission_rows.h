// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/report_row.h"
#include "emc/emission_scan.h"

namespace zantrix {

// The figures of one reading, in the order every view shows them: the CSV's columns, the JSON's
// keys, the table's and the window's columns. The rows of a reading hold exactly these, in this
// order, and a reading that was not evaluated a last row "failure" with the reason.
// Against a conducted limit the field's columns are the voltage's at the LISN's port: "Voltage
// [dBuV]", "Voltage [uV]", "Limit [dBuV]".
using ReadingColumn = ReportColumn;
std::span<const ReadingColumn> ReadingColumns(LimitQuantity quantity = LimitQuantity::Field);

// "Frequency [Hz],Level [dBuV],...,Detector,Limit conversion [dB],Scan" and a line end.
std::string ReadingCsvHeader(LimitQuantity quantity = LimitQuantity::Field);

// Whether a reading's rows carry the texts that a table, the window and Copy show, or only the
// values that CSV and JSON write (a million readings are written several times faster so).
enum class FigureTexts { Written, Omitted };

// One reading as report rows, in the columns' order. A figure's text is the window's; the margin
// is rounded towards its verdict (a failing one down: −0.0004 dB reads −0.001; a passing one to
// the nearest, never −0.000), and so is its value where CSV and JSON would round a failing
// margin to 0.
// The verdict is "pass", "check" or "fail", or "not evaluated" (state Failed) for a reading
// without a result, whose figures are then kNoFigure but its frequency and level, and whose
// detector is the one it would have been checked with (ReadingDetector; "band's own" where that
// gives none). `scan` is the Scan column's text: the name of the scan the reading comes from
// (ScanName).
Report ReadingRows(const EvaluatedReading& reading, const EmissionCheck& check,
                   std::string_view scan, const NumberLocale& locale,
                   FigureTexts texts = FigureTexts::Written);

// The same into `rows`, which the rows of an earlier reading may hold: a writer of a million
// readings refills one set of rows rather than making a million.
void FillReadingRows(Report& rows, const EvaluatedReading& reading, const EmissionCheck& check,
                     std::string_view scan, const NumberLocale& locale,
                     FigureTexts texts = FigureTexts::Written);

// A reading's CSV line from its rows: each figure as DisplayNumber writes it, an empty cell where
// there is none, each text as a CSV cell. Allocates nothing beyond what `out` grows by.
void AppendReadingCsv(const Report& rows, std::string& out);

// The scan as `zantrix-cli emission --format csv` writes it for the same chain, check and
// readings: ReadingCsvHeader, then each reading's line.
std::string EmissionCsv(const EmissionScan& scan);
// The suspects of the peak search alike, worst first, as `--peaks --format csv` writes them.
std::string SuspectsCsv(const EmissionScan& scan);

// The chain as the summary names it, its elements in signal order: "antenna factor af.csv,
// cable cable.csv, attenuator 6 dB".
std::string ChainText(const MeasurementChain& chain);

// The summary of a scan as report rows: chain (where the scan names one), limit, distance,
// detector, distanceNote (every conversion of the limit from another distance; empty where there
// is none), nearField (where the distance lies in the reactive near field at some readings),
// readings, coverage (the part of the limit's range the readings cover), passed, checked, failed,
// unevaluated and firstFailure (where a reading was not evaluated), worstMargin_dB and
// worstFrequency_Hz (where a reading was evaluated) and verdict: "pass" (state Pass), "pass over
// part of the limit's range" (state Warning), "check" (Warning), "fail" (Fail), or "none"
// (Failed) without readings or while one is not evaluated and none fails.
Report EmissionSummaryRows(const EmissionScan& scan, const NumberLocale& locale);

// A peak search's settings and what it found, for the summary of a scan whose suspects are
// listed.
struct PeakSearch {
    PeakOptions options;
    std::size_t suspects = 0;
};

// The same for the summary of a scan whose readings were not kept; with a peak search, after
// the counts, peakSearch (its settings) and suspects (how many are listed).
Report EmissionSummaryRows(const EmissionCheck& check, std::string_view chain, bool chainFailed,
                           const ScanSummary& summary, const NumberLocale& locale,
                           const PeakSearch* peaks = nullptr);

}  // namespace zantrix
