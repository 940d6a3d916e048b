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

// The step `k` of a progression by `factor` from `from`: from·factor^k, with factor^k worked to
// twice a double's precision by squaring and then rounded once, so that it is the nearest double
// to the power (but in the rarest of ties) and the same to the last bit on every platform,
// whatever its own pow() makes of it.
double GeometricStep(double from, double factor, std::size_t k);

}  // namespace zantrix
