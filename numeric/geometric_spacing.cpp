// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/geometric_spacing.h"

#include <algorithm>
#include <cmath>

namespace zantrix {

namespace {

// A number as the unevaluated sum of two doubles, hi the sum rounded, |lo| ≤ half an ulp of hi.
struct DoubleDouble {
    double hi;
    double lo;
};

// The exact product a·b as hi + lo (Dekker's product with Veltkamp's split), in plain IEEE
// additions and multiplications, which every platform rounds alike.
DoubleDouble ExactProduct(double a, double b) {
    const auto split = [](double x) {
        constexpr double kSplitter = 134217729.0;  // 2^27 + 1
        const double t = kSplitter * x;
        const double high = t - (t - x);
        return DoubleDouble{high, x - high};
    };
    const double product = a * b;
    const DoubleDouble x = split(a);
    const DoubleDouble y = split(b);
    const double error = ((x.hi * y.hi - product) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
    return {product, error};
}

DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble p = ExactProduct(a.hi, b.hi);
    const double lo = p.lo + (a.hi * b.lo + a.lo * b.hi);
    const double hi = p.hi + lo;
    return {hi, lo - (hi - p.hi)};
}

}  // namespace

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

double GeometricStep(double from, double factor, std::size_t k) {
    if (k == 0) {
        return from;
    }
    DoubleDouble power{1.0, 0.0};
    DoubleDouble square{factor, 0.0};
    for (std::size_t rest = k;;) {
        if ((rest & 1U) != 0) {
            power = Multiply(power, square);
        }
        rest >>= 1U;
        if (rest == 0) {
            break;
        }
        square = Multiply(square, square);
    }
    const double value = power.hi + power.lo;
    // Beyond the range where the split is exact the sum is no longer finite: the platform's power
    // is as good as any there.
    return from * (std::isfinite(value) ? value : std::pow(factor, static_cast<double>(k)));
}

}  // namespace zantrix
