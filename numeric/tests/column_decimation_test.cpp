// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/column_decimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zantrix {
namespace {

// A scan of 150,000 points drawn in 2000 columns: at most two points a column, each column's
// lowest and highest, so that a one-point spike and a one-point dip survive, in ascending x.
TEST(DecimatedPositions, KeepsEveryColumnsHighestAndLowest) {
    std::vector<double> x;
    std::vector<double> y;
    for (int i = 0; i < 150'000; ++i) {
        x.push_back(30e6 * std::pow(1000e6 / 30e6, i / 149'999.0));
        y.push_back(20.0 + (i % 13) * 0.1);
    }
    y[77'777] = 60.0;
    y[12'345] = -10.0;
    const std::vector<std::size_t> kept = DecimatedPositions(x, y, 2000, true);
    EXPECT_LE(kept.size(), 4000u);
    EXPECT_GE(kept.size(), 2000u);
    EXPECT_TRUE(std::ranges::is_sorted(kept));
    EXPECT_EQ(std::ranges::adjacent_find(kept), kept.end());
    EXPECT_TRUE(std::ranges::binary_search(kept, std::size_t{77'777}));
    EXPECT_TRUE(std::ranges::binary_search(kept, std::size_t{12'345}));
    // On a linear axis the columns are equal in x: the first 2000-th of the span holds few of
    // these log-spaced points, the last many, and still no column gives more than two.
    const std::vector<std::size_t> linear = DecimatedPositions(x, y, 2000, false);
    EXPECT_LE(linear.size(), 4000u);
    EXPECT_TRUE(std::ranges::binary_search(linear, std::size_t{77'777}));

    // A short curve is drawn whole, and so is every curve where there is no column.
    const std::vector<double> fewX(x.begin(), x.begin() + 100);
    const std::vector<double> fewY(y.begin(), y.begin() + 100);
    EXPECT_EQ(DecimatedPositions(fewX, fewY, 2000, true).size(), 100u);
    EXPECT_EQ(DecimatedPositions(x, y, 0, true).size(), x.size());
}

}  // namespace
}  // namespace zantrix
