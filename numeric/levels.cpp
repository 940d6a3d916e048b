// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/levels.h"

#include <cmath>

#include "numeric/arithmetic_failure.h"

namespace zantrix {

double log10(double arg) {
    // The negated test also rejects NaN.
    if (!(arg > 0.0)) {
        throw ArithmeticFailure(FailureKind::InvalidArgument);
    }
    const double ln10 = std::log(10.0);
    return CheckedDiv(std::log(arg), ln10);
}

double exp10(double arg) {
    // Rejects a NaN or infinite exponent before the power, so exp10 of minus infinity fails
    // instead of giving 0.
    CheckResult(arg);
    return CheckResult(std::pow(10.0, arg));
}

double lin2dB(double arg) {
    return CheckResult(log10(arg) * 10.0);
}

double dB2lin(double arg) {
    // Dividing by 1.0 changes nothing and only checks the result again.
    return CheckedDiv(exp10(CheckedDiv(arg, 10.0)), 1.0);
}

double W2dBm(double arg) {
    return CheckResult(log10(arg) * 10.0 + 30.0);
}

double dBm2W(double arg) {
    // Example: 30 dBm gives 10^(30/10) = 1000, divided by 1000 is 1 W.
    return CheckedDiv(exp10(CheckedDiv(arg, 10.0)), 1000.0);
}

double lin2dBu(double arg) {
    return CheckResult(log10(arg) * 20.0 + 120.0);
}

double dBu2lin(double arg) {
    return CheckedDiv(exp10(CheckedDiv(arg, 20.0)), 1e6);
}

}  // namespace zantrix
