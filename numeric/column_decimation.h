// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace zantrix {

// A curve of many points (a scan of 10^5 readings) as a chart draws it: the x range cut into
// `columns` equal columns (in log x where `logX`, every x then above 0), and of the points in
// each the lowest and the highest, in their order, so that no peak and no dip is lost and nothing
// is drawn twice. `x` and `y` are the points' coordinates (as many of each), x ascending. Gives
// the positions of the points kept, ascending; a curve of no more than 2·columns points (or no
// column) keeps every point.
std::vector<std::size_t> DecimatedPositions(std::span<const double> x, std::span<const double> y,
                                            std::size_t columns, bool logX);

}  // namespace zantrix
