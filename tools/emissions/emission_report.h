// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "emc/emission_rows.h"

namespace zantrix {

// A reading of the emissions window with where it comes from, so that a message names it: the
// readings file or the pasted text (with the reading's line), or nothing for a typed reading.
struct ScanReading {
    Reading reading;
    std::filesystem::path source;
};

// What the window shows for one reading: its result and ReadingRows, or, where it cannot be
// evaluated, UnevaluatedReadingRows with the reason.
struct ReadingReport {
    std::optional<ReadingResult> result;
    Report rows;
};

// A scan as the emissions window shows it: a report of rows per reading and the summary rows,
// all from the EMC core.
struct EmissionReport {
    EmissionCheck check;
    std::vector<ReadingReport> readings;  // in the order given
    EmissionSummary summary;              // over the readings that were evaluated
    std::optional<std::size_t> worst;     // the position of the summary's worst reading
    std::size_t unevaluated = 0;
    std::string firstFailure;  // why the first reading that was not evaluated was not
    Report summaryRows;        // EmissionSummaryRows, the chain first
};

// Evaluates every reading as the command line does (EvaluateReading of a reading of a file). A
// reading that raises an ArithmeticFailure (an OutOfRangeFailure above all) is not evaluated and
// keeps its reason; the others stand. Without a chain (chain null, chainProblem saying why, such
// as a chain without its antenna) no reading is evaluated.
EmissionReport MakeEmissionReport(const MeasurementChain* chain, std::string_view chainProblem,
                                  const EmissionCheck& check, std::span<const ScanReading> readings,
                                  const NumberLocale& locale);

// The results as `zantrix-cli emission --format csv` writes them for the same chain and
// readings: ReadingCsvHeader, then AppendReadingCsv for each reading. Where the command line would
// write no CSV (no readings, or a reading that cannot be evaluated), none, and `refusal` says why.
std::optional<std::string> EmissionCsv(const EmissionReport& report, std::string& refusal);

// The Copy command's plain text: the title, the date, the summary rows, then each reading's rows
// after an empty line; every row "label: text" as ReportText writes it.
std::string EmissionReportText(const EmissionReport& report, std::string_view date);

}  // namespace zantrix
