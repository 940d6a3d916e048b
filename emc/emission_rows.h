// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/report_row.h"
#include "emc/emission_results.h"

namespace zantrix {

// The figures of one reading, in the order every view shows them: the CSV's columns, the JSON's
// keys, the table's and the window's columns.
using ReadingColumn = ReportColumn;
std::span<const ReadingColumn> ReadingColumns();

// "Frequency [Hz],Level [dBuV],...,Verdict" and a line end.
std::string ReadingCsvHeader();

// One reading's CSV line: each figure as the shortest text that reads back to it, the verdict
// "pass" or "fail". Allocates nothing beyond what `out` grows by.
void AppendReadingCsv(const ReadingResult& result, std::string& out);

// One reading as report rows, in the columns' order, with its detector after the verdict.
Report ReadingRows(const ReadingResult& result, const NumberLocale& locale);

// A reading that could not be evaluated (outside the range of a table or of the limit, or
// without a chain that can be used), in the rows of ReadingRows: its frequency and level, every
// other figure kNoFigure, the verdict "not evaluated" (state Failed), the detector asked for
// (`detector`, the band's own where none), and after them "failure" with the reason.
Report UnevaluatedReadingRows(const Reading& reading, std::optional<Detector> detector,
                              std::string_view failure, const NumberLocale& locale);

// The chain as the summary names it, its elements in signal order: "antenna factor af.csv,
// cable cable.csv, attenuator 6 dB".
std::string ChainText(const MeasurementChain& chain);

// Where the readings were checked: the chain, the limit, the measuring distance, the detector
// and, where a limit came from a table of another distance, by how much it was converted.
struct EmissionSetting {
    EmissionCheck check;
    std::optional<LimitAt> converted;  // the first limit converted from another distance
    // ChainText of the chain, or why there is no chain to use (chainFailed); no row where empty.
    std::string chain;
    bool chainFailed = false;
    // Readings that could not be evaluated: while there is one, the scan has no verdict.
    std::size_t unevaluated = 0;
};

// The summary of a scan as report rows: chain (where the setting names one), limit, distance,
// detector, distanceNote (empty where no limit was converted), readings, unevaluated (where
// there are such), worstMargin_dB, worstFrequency_Hz and verdict: "pass" or "fail" (state Pass
// or Fail), or, without readings or while one is not evaluated, "none" (state Failed): a scan
// that checked nothing, or not everything, never passes.
Report EmissionSummaryRows(const EmissionSetting& setting, const EmissionSummary& summary,
                           const NumberLocale& locale);

}  // namespace zantrix
