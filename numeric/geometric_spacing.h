// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace zantrix {

// Point `index` of `count` points spaced evenly in log between `from` and `to` (both above 0,
// either may be the larger): from·(to/from)^(index/(count − 1)). The first point is `from` and
// the last `to`, exactly; every point lies between them, and the points rise (or fall) with the
// index, as far as a double tells points apart. One point (count 1) is `from`. The sweeps of the
// command line, the immunity planner's log points and the plot's log axis all space so.
double GeometricPoint(double from, double to, std::size_t index, std::size_t count);

}  // namespace zantrix
