// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zantrix {

// The cells of one line of a text table or an instrument's export, split at a separator with the
// blanks around each cell dropped (a tab only where it does not separate). The separator ' '
// splits at every run of blanks (spaces and tabs), as small analysers write their columns. Only
// the first kMostCells cells are kept; count counts them all, and filled stops after the last
// cell that is not empty, so that the separators some instruments write at the end of every line
// ("30000000;12.5;") add nothing.
struct LineCells {
    static constexpr std::size_t kMostCells = 4;
    std::array<std::string_view, kMostCells> cell;
    std::size_t count = 0;
    std::size_t filled = 0;
};

LineCells SplitLineCells(std::string_view line, char separator);

}  // namespace zantrix
