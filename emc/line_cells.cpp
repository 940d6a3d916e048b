// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/line_cells.h"

#include <algorithm>

#include "text/ascii.h"

namespace zantrix {

namespace {

// A blank, for the ' ' separator, is a space or a tab; any other whitespace belongs to a cell.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A cell past kMostCells is counted but not stored, so count can exceed the array while cell keeps
// the first four. filled follows count only after a non-empty cell: "30000000;12.5;" split at ';'
// gives count 3 and filled 2.
void AddCell(LineCells& cells, std::string_view cell) {
    if (cells.count < LineCells::kMostCells) {
        cells.cell[cells.count] = cell;
    }
    ++cells.count;
    if (!cell.empty()) {
        cells.filled = cells.count;
    }
}

}  // namespace

LineCells SplitLineCells(std::string_view line, char separator) {
    LineCells cells;
    if (separator == ' ') {
        std::size_t start = 0;
        while (true) {
            while (start < line.size() && IsBlank(line[start])) {
                ++start;
            }
            // A line of blanks only, or an empty line, still gives one empty cell (count 1, filled
            // 0), as the separator branch does for an empty line.
            if (start == line.size()) {
                if (cells.count == 0) {
                    AddCell(cells, {});
                }
                return cells;
            }
            std::size_t end = start;
            while (end < line.size() && !IsBlank(line[end])) {
                ++end;
            }
            AddCell(cells, line.substr(start, end - start));
            start = end;
        }
    }
    // A tab separator trims only spaces, since a tab there splits cells; any other separator trims
    // both spaces and tabs.
    const std::string_view blanks = separator == '\t' ? std::string_view(" ") : " \t";
    std::size_t start = 0;
    while (true) {
        // find gives npos when no separator is left, and min turns that into line.size(), which
        // makes this the last cell.
        const std::size_t end = std::min(line.find(separator, start), line.size());
        AddCell(cells, Trim(line.substr(start, end - start), blanks));
        // A line ending in the separator still gives one last, empty cell, which raises count but
        // not filled.
        if (end == line.size()) {
            return cells;
        }
        start = end + 1;
    }
}

}  // namespace zantrix
