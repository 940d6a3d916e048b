// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zantrix {

// Conversions between linear values and decibel levels. Each raises ArithmeticFailure: an
// invalid argument for the logarithm of a value that is not positive, an overflow for a power of
// ten beyond the double range. A power below the double range underflows to 0 or a subnormal
// number and is no failure.

// ln(arg) / ln(10), deliberately not a library log10: exact powers of ten can come out one unit
// in the last place off, and the displayed levels are defined by this quotient.
double log10(double arg);
double exp10(double arg);    // 10^arg
double lin2dB(double arg);   // power ratio to dB
double dB2lin(double arg);   // dB to power ratio
double W2dBm(double arg);    // W to dBm, also W/m² to dBm/m²
double dBm2W(double arg);    // dBm to W, also dBm/m² to W/m²
double lin2dBu(double arg);  // V/m to dBµV/m, A/m to dBµA/m
double dBu2lin(double arg);  // dBµV/m to V/m, dBµA/m to A/m

}  // namespace zantrix
