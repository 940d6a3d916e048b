// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/geometric_spacing.h"

#include <algorithm>
#include <cmath>

namespace zantrix {

double GeometricPoint(double from, double to, std::size_t index, std::size_t count) {
    if (index == 0 || count < 2) {
        return from;
    }
    if (index + 1 >= count) {
        return to;
    }
    const double t = static_cast<double>(index) / static_cast<double>(count - 1);
    const double ratio = to / from;
    // Ends too far apart for their ratio to be a double are interpolated between their logarithms.
    const double point = std::isfinite(ratio) && ratio > 0.0
                             ? from * std::pow(ratio, t)
                             : std::exp(std::lerp(std::log(from), std::log(to), t));
    // The rounding of the power may carry a point next to an end just past it.
    return std::clamp(point, std::min(from, to), std::max(from, to));
}

}  // namespace zantrix
