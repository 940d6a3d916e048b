// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zantrix {

// A labelled tick of a chart axis: where it sits, in axis units, and the text it shows.
struct AxisTick {
    double value = 0.0;
    std::string text;
};

// Whether the numbers of an axis over [lo, hi] read plain ("2000", "0.0005") or as powers of ten
// ("2e+06"): plain while they are short, powers of ten throughout beyond, rather than "100000"
// beside "1e+06".
bool PlainAxisNumbers(double lo, double hi);

// The step between the labelled ticks of a linear axis over [lo, hi] (lo < hi): 1, 2 or 5 × 10^n,
// the finest that puts at most ten ticks in the range (four at least).
double LinearTickStep(double lo, double hi);

// [lo, hi] (lo < hi) widened out to the ticks of its own LinearTickStep, so that a linear axis
// over it begins and ends on a labelled value.
std::pair<double, double> NiceLinearRange(double lo, double hi);

// The powers of ten in [lo, hi] (0 < lo < hi): the ticks a logarithmic axis labels by itself.
int DecadesWithin(double lo, double hi);

// The labelled ticks of a logarithmic axis over [lo, hi] (0 < lo < hi), at least three: the
// decades where three fall inside; else 1, 2 and 5 × 10^n, then 1, 2, 3 and 5, then every
// 1 to 9 × 10^n; a range too narrow for those takes the linear ticks of LinearTickStep.
std::vector<AxisTick> LogAxisTicks(double lo, double hi);

}  // namespace zantrix
