// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/column_decimation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zantrix {

std::vector<std::size_t> DecimatedPositions(std::span<const double> x, std::span<const double> y,
                                            std::size_t columns, bool logX) {
    const std::size_t count = std::min(x.size(), y.size());
    std::vector<std::size_t> kept;
    // With no columns the positions 0 to count − 1 are returned at once, which also keeps columns
    // − 1 in the column mapping from wrapping around.
    if (count <= 2 * columns || columns == 0) {
        kept.resize(count);
        std::iota(kept.begin(), kept.end(), std::size_t{0});
        return kept;
    }
    const auto position = [logX](double v) { return logX ? std::log(v) : v; };
    const double first = position(x[0]);
    // The span is measured between the first and last points, which are the ends of the range only
    // because x ascends.
    const double span = position(x[count - 1]) - first;
    // Truncates the point's share of the span times columns: with span 10 and 4 columns, an x 7.5
    // past the first gives 3. The last point gives exactly columns and is clamped to columns − 1.
    // A span that is not positive puts every point in column 0.
    const auto column = [&](std::size_t i) {
        return span > 0.0 ? std::min(static_cast<std::size_t>((position(x[i]) - first) / span *
                                                              static_cast<double>(columns)),
                                     columns - 1)
                          : std::size_t{0};
    };
    kept.reserve(2 * columns);
    std::size_t start = 0;
    while (start < count) {
        const std::size_t here = column(start);
        std::size_t end = start;
        std::size_t low = start;
        std::size_t high = start;
        // Because x ascends, each column's points form one run. Strict comparisons keep the
        // earliest point on a tie.
        while (end < count && column(end) == here) {
            low = y[end] < y[low] ? end : low;
            high = y[end] > y[high] ? end : high;
            ++end;
        }
        // The smaller position goes first, so kept stays ascending. When one point is both lowest
        // and highest, only one entry is added, so a column adds at most two.
        kept.push_back(std::min(low, high));
        if (low != high) {
            kept.push_back(std::max(low, high));
        }
        start = end;
    }
    return kept;
}

}  // namespace zantrix
