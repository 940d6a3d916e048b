// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "cli/link_plan.h"

namespace zantrix::cli {

// The CSV header: each quantity's key with its unit in brackets ("Distance [m]"), then, with an
// exposure standard, the exposure's columns.
std::string CsvHeader(const Plan& plan);

// Appends the CSV rows of points [first, last): the nine quantities in their chosen units,
// plain numbers in the shortest text that reads back to the same double, then the exposure's
// report rows: each figure in its base unit, each yes/no as "yes" or "no", and the verdict
// (empty cells where there is no figure). Raises
// ArithmeticFailure where a point cannot be solved or a value has no level in its unit.
void AppendCsvRows(const Plan& plan, std::size_t first, std::size_t last, std::string& out);

// Writes the whole answer in the plan's format to `out`. Every point is solved and converted
// before the first byte is written, so that a failure leaves the stream untouched: it raises
// ArithmeticFailure with nothing written. Returns false when writing to `out` failed; nothing
// more is computed after the first write that fails.
bool WriteAnswer(const Plan& plan, std::FILE* out);

// The same into a text, for the tests and the benchmark.
std::string AnswerText(const Plan& plan);

}  // namespace zantrix::cli
