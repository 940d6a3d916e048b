// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>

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

// Where the readings were checked: the limit, the measuring distance, the detector and, where a
// limit came from a table of another distance, by how much it was converted.
struct EmissionSetting {
    EmissionCheck check;
    std::optional<LimitAt> converted;  // the first limit converted from another distance
};

// The summary of a scan as report rows: limit, distance, detector, distanceNote (empty where no
// limit was converted), readings, worstMargin_dB, worstFrequency_Hz and verdict ("pass" or
// "fail", state Pass or Fail).
Report EmissionSummaryRows(const EmissionSetting& setting, const EmissionSummary& summary,
                           const NumberLocale& locale);

}  // namespace zantrix
