// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/arithmetic_failure.h"

#include <cmath>

namespace zantrix {

// Delegates to the two-argument constructor, so what() holds the kind's default wording, for
// example "Division by zero".
ArithmeticFailure::ArithmeticFailure(FailureKind kind)
    : ArithmeticFailure(kind, std::string(DefaultDescription(kind))) {}

ArithmeticFailure::ArithmeticFailure(FailureKind kind, const std::string& description)
    : std::runtime_error(description), kind_(kind) {}

std::string_view DefaultDescription(FailureKind kind) noexcept {
    switch (kind) {
        case FailureKind::Overflow:
            return "Overflow";
        case FailureKind::DivisionByZero:
            return "Division by zero";
        case FailureKind::InvalidArgument:
            // InvalidArgument leaves the switch and takes the wording after it, as does any value
            // outside the three enumerators.
            break;
    }
    return "Invalid procedure call or argument";
}

// NaN is tested first and reported as InvalidArgument; an infinity of either sign is reported as
// Overflow.
double CheckResult(double result) {
    if (std::isnan(result)) {
        throw ArithmeticFailure(FailureKind::InvalidArgument);
    }
    if (std::isinf(result)) {
        throw ArithmeticFailure(FailureKind::Overflow);
    }
    return result;
}

double CheckedMul(double a, double b) {
    return CheckResult(a * b);
}

double CheckedDiv(double a, double b) {
    // The zero divisor (also -0.0) is caught before dividing: a/0 would give an infinity or NaN,
    // which CheckResult would report as Overflow or InvalidArgument instead.
    if (b == 0.0) {
        throw ArithmeticFailure(FailureKind::DivisionByZero);
    }
    return CheckResult(a / b);
}

double CheckedSqrt(double a) {
    // The negated test also rejects a NaN argument; -0.0 passes.
    if (!(a >= 0.0)) {
        throw ArithmeticFailure(FailureKind::InvalidArgument);
    }
    return CheckResult(std::sqrt(a));
}

}  // namespace zantrix
