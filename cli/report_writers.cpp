// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report_writers.h"

#include "numeric/invariant_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace zantrix::cli {

// Counts every byte whose top two bits are not 10, so ASCII bytes and UTF-8 lead bytes count and
// continuation bytes do not: "µV/m" is five bytes but four columns.
std::size_t Columns(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width, bool right) {
    // When the text is already as wide as the column or wider, the padding is zero; the text is
    // never cut, so an over-wide cell pushes the rest of its line to the right.
    const std::size_t pad = width > Columns(text) ? width - Columns(text) : 0;
    if (right) {
        out.append(pad, ' ');
    }
    out += text;
    if (!right) {
        out.append(pad, ' ');
    }
}

void AppendLabelledRows(std::string& out, const std::vector<LabelledRow>& rows) {
    // Only the first two widths are measured. The text column ends the line unpadded, so widths[2]
    // stays zero and no line ends in blanks.
    std::array<std::size_t, 3> widths{};
    for (const LabelledRow& row : rows) {
        for (std::size_t c = 0; c < 2; ++c) {
            widths[c] = std::max(widths[c], Columns(row[c]));
        }
    }
    for (const LabelledRow& row : rows) {
        // The +2 makes the two blanks between columns. For example, with "Frequency" (9 columns)
        // as the widest label, every label is padded to 11: "Frequency  f".
        AppendPadded(out, row[0], widths[0] + 2, false);
        AppendPadded(out, row[1], widths[1] + 2, false);
        out += row[2];
        out += '\n';
    }
}

void AppendReportTable(std::string& out, const Report& report) {
    std::vector<LabelledRow> rows;
    for (const ReportRow& row : report) {
        // Rows without text are dropped before any width is measured, so they never widen a
        // column.
        if (!row.text.empty()) {
            rows.push_back({row.label, row.symbol, row.text});
        }
    }
    AppendLabelledRows(out, rows);
}

void AppendColumnTable(std::string& out, const std::vector<std::string>& titles,
                       const std::vector<std::vector<std::string>>& rows) {
    // The widths start from the titles. A cell beyond the number of titles is neither measured nor
    // written, here or in AppendTableRow.
    std::vector<std::size_t> widths;
    for (const std::string& title : titles) {
        widths.push_back(Columns(title));
    }
    for (const auto& cells : rows) {
        for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
            widths[c] = std::max(widths[c], Columns(cells[c]));
        }
    }
    AppendTableRow(out, titles, widths);
    for (const auto& cells : rows) {
        AppendTableRow(out, cells, widths);
    }
}

void AppendTableRow(std::string& out, const std::vector<std::string>& cells,
                    std::span<const std::size_t> widths) {
    // A row shorter than the widths simply ends early. Blanks separate cells, never follow the
    // last one.
    for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
        if (c > 0) {
            out += "  ";
        }
        AppendPadded(out, cells[c], widths[c], true);
    }
    out += '\n';
}

bool CsvColumn(const ReportRow& row) {
    // This is the same test that chooses the CSV titles, so cells and titles stay in the same
    // order and the same count.
    return row.kind != RowKind::Text || row.key == "verdict";
}

std::string CsvTitle(const ReportRow& row) {
    return ColumnTitle(row.label, row.unit);
}

// Each cell is written after its comma, so the caller writes the row's first column itself,
// without one.
void AppendCsvCells(const Report& report, std::string& out) {
    for (const ReportRow& row : report) {
        if (!CsvColumn(row)) {
            continue;
        }
        out += ',';
        AppendCsvCell(out, row);
    }
}

nlohmann::ordered_json ReportObject(const Report& report) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const ReportRow& row : report) {
        nlohmann::ordered_json item = {{"label", row.label}};
        if (!row.symbol.empty()) {
            item["symbol"] = row.symbol;
        }
        if (row.kind == RowKind::Figure) {
            // A figure with no value becomes null but keeps its unit.
            item["value"] = row.value ? nlohmann::ordered_json(RowDisplayValue(row)) : nullptr;
            item["unit"] = row.unit;
        } else if (row.kind == RowKind::Flag) {
            item["value"] = row.flag ? nlohmann::ordered_json(*row.flag) : nullptr;
        }
        if (const std::string_view state = RowStateName(row.state); !state.empty()) {
            item["state"] = std::string(state);
        }
        // A failed row's reason is written under "error", and that row has no "text" key.
        if (row.state == RowState::Failed) {
            item["error"] = row.text;
        } else {
            item["text"] = row.text.empty() ? nlohmann::ordered_json(nullptr)
                                            : nlohmann::ordered_json(row.text);
        }
        // A later row with the same key replaces the earlier one's item.
        object[row.key] = std::move(item);
    }
    return object;
}

nlohmann::ordered_json ReportValues(const Report& report) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const ReportRow& row : report) {
        if (row.kind == RowKind::Figure) {
            // A count (a plain number, whole) is written as an integer: 255, not 255.0.
            constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
            // Below 2^53 every whole number is an exact double and fits in int64_t. Only unitless
            // figures qualify: 255.0 with no unit becomes 255, while 255.0 in dB stays 255.0.
            if (row.value && row.unit.empty() && std::trunc(*row.value) == *row.value &&
                std::fabs(*row.value) < kExactIntegers) {
                object[row.key] = static_cast<std::int64_t>(*row.value);
                continue;
            }
            object[row.key] = row.value ? nlohmann::ordered_json(RowDisplayValue(row)) : nullptr;
        } else if (row.kind == RowKind::Flag) {
            object[row.key] = row.flag ? nlohmann::ordered_json(*row.flag) : nullptr;
        } else {
            object[row.key] = row.text.empty() ? nlohmann::ordered_json(nullptr)
                                               : nlohmann::ordered_json(row.text);
        }
    }
    return object;
}

void AppendNested(std::string& out, const nlohmann::ordered_json& value, std::size_t indent) {
    // dump(2) indents as if the value stood at column zero. Each newline therefore gets `indent`
    // more blanks, and the first line is left for the caller to place. With indent 2, {"a":1}
    // becomes "{\n    \"a\": 1\n  }".
    const std::string text = value.dump(2);
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        out.append(text, start, end + 1 - start);
        out.append(indent, ' ');
    }
    // Appends the last line, or the whole text if it has no newline, with no line end after it.
    out.append(text, start);
}

}  // namespace zantrix::cli
