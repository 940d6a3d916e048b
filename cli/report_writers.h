// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/report_row.h"

namespace zantrix::cli {

// How the command line lays out report rows in its three formats; every subcommand uses these.

// Characters as a terminal counts them: UTF-8 continuation bytes take no column.
std::size_t Columns(std::string_view text);
void AppendPadded(std::string& out, std::string_view text, std::size_t width, bool right);

// Label, symbol and text, in columns two blanks apart.
using LabelledRow = std::array<std::string, 3>;
void AppendLabelledRows(std::string& out, const std::vector<LabelledRow>& rows);
// A report's rows so; rows without a text (a warning that does not apply) are left out.
void AppendReportTable(std::string& out, const Report& report);

// A table of titled columns, each right-aligned to its widest cell, two blanks apart.
void AppendColumnTable(std::string& out, const std::vector<std::string>& titles,
                       const std::vector<std::vector<std::string>>& rows);
// One line of such a table whose columns' widths are known, for a writer that streams its rows.
void AppendTableRow(std::string& out, const std::vector<std::string>& cells,
                    std::span<const std::size_t> widths);

// The rows CSV writes as columns: every figure and yes/no, and the verdict.
bool CsvColumn(const ReportRow& row);
// "Label [unit]", or the label alone.
std::string CsvTitle(const ReportRow& row);
// The CSV cells of a report's columns, each after a comma: a figure as the shortest number that
// reads back to it, a yes/no as "yes" or "no", an empty cell where there is no figure.
void AppendCsvCells(const Report& report, std::string& out);

// A report as a JSON object keyed by its rows' keys: label, symbol, the value in its unit (or the
// yes/no, or null), the unit and the text as every view shows it; a row that failed has an
// "error" with the reason instead of its text.
nlohmann::ordered_json ReportObject(const Report& report);
// A report whose keys name their units ("margin_dB"), as a JSON object of plain values: the
// number, the yes/no, the text of a text row, null where there is no figure.
nlohmann::ordered_json ReportValues(const Report& report);

// A JSON value as dump(2) writes it nested in an object: every line after the first indented by
// `indent` more, so that an answer streamed a value at a time reads as the whole object dumped.
void AppendNested(std::string& out, const nlohmann::ordered_json& value, std::size_t indent);

}  // namespace zantrix::cli
