// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line's table and a window's Copy read back as (label, text) pairs and cells, so that
// the agreement tests compare what each shows.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zantrix::cli {

using Pairs = std::vector<std::pair<std::string, std::string>>;

inline std::vector<std::string> Blocks(const std::string& text) {
    std::vector<std::string> blocks(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            blocks.emplace_back();
        } else {
            blocks.back() += line + "\n";
        }
    }
    return blocks;
}

// The table's lines are label, symbol and text, the columns two blanks or more apart; a text
// keeps its single blanks.
inline Pairs TablePairs(const std::string& block) {
    Pairs pairs;
    std::istringstream in(block);
    for (std::string line; std::getline(in, line);) {
        const std::size_t labelEnd = line.find("  ");
        std::size_t start = line.find_first_not_of(' ', labelEnd);
        // The text begins after the last run of two or more blanks.
        for (std::size_t at = start; at < line.size();) {
            const std::size_t gap = line.find("  ", at);
            if (gap == std::string::npos) {
                break;
            }
            start = line.find_first_not_of(' ', gap);
            at = start;
        }
        pairs.emplace_back(line.substr(0, labelEnd), line.substr(start));
    }
    return pairs;
}

// Copy's lines are "label: text".
inline Pairs CopyPairs(const std::string& text, std::size_t skip) {
    Pairs pairs;
    std::istringstream in(text);
    std::size_t index = 0;
    for (std::string line; std::getline(in, line); ++index) {
        if (index >= skip) {
            const std::size_t colon = line.find(": ");
            pairs.emplace_back(line.substr(0, colon), line.substr(colon + 2));
        }
    }
    return pairs;
}

// The cells of a line of a column table: the columns are two blanks or more apart, a cell keeps
// its single blanks.
inline std::vector<std::string> ColumnCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t at = line.find_first_not_of(' ');
    while (at != std::string::npos) {
        const std::size_t gap = line.find("  ", at);
        cells.push_back(line.substr(at, gap == std::string::npos ? std::string::npos : gap - at));
        at = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
    }
    return cells;
}

}  // namespace zantrix::cli
