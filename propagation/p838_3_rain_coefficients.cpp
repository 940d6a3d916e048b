// SPDX-License-Identifier: GPL-3.0-or-later
#include "propagation/p838_3_rain_coefficients.h"

#include <cmath>
#include <numbers>

#include "propagation/propagation_input.h"

namespace zantrix {

namespace {

// One Gaussian term a·exp(-((log10 f - b)/c)²).
struct GaussianTerm {
    // Each term is a·exp(-((log10 f - b)/c)²): a scales it, b is its centre in log10 f and c its
    // width. Since the quotient is squared, the negative c in the first rows of the α tables works
    // as its absolute value.
    double a, b, c;
};

// ITU-R P.838-3, Table 1: coefficients for kH (j = 1…4), m_k, c_k.
constexpr GaussianTerm kKH[] = {
    {-5.33980, -0.10008, 1.13098},
    {-0.35351, 1.26970, 0.45400},
    {-0.23789, 0.86036, 0.15354},
    {-0.94158, 0.64552, 0.16817},
};
// After the Gaussian sum, m·log10 f + c is added. For k the whole fit is log10 k, so
// RainCoefficientsAt raises 10 to it.
constexpr double kKHm = -0.18961, kKHc = 0.71147;

// ITU-R P.838-3, Table 2: coefficients for kV (j = 1…4), m_k, c_k.
constexpr GaussianTerm kKV[] = {
    {-3.80595, 0.56934, 0.81061},
    {-3.44965, -0.22911, 0.51059},
    {-0.39902, 0.73042, 0.11899},
    {0.50167, 1.07319, 0.27195},
};
constexpr double kKVm = -0.16398, kKVc = 0.63297;

// ITU-R P.838-3, Table 3: coefficients for αH (j = 1…5), m_α, c_α.
constexpr GaussianTerm kAlphaH[] = {
    {-0.14318, 1.82442, -0.55187}, {0.29591, 0.77564, 0.19822},  {0.32177, 0.63773, 0.13164},
    {-5.37610, -0.96230, 1.47828}, {16.1721, -3.29980, 3.43990},
};
// For α the fit is α itself, with no power of ten taken.
constexpr double kAlphaHm = 0.67849, kAlphaHc = -1.95537;

// ITU-R P.838-3, Table 4: coefficients for αV (j = 1…5), m_α, c_α.
constexpr GaussianTerm kAlphaV[] = {
    {-0.07771, 2.33840, -0.76284},  {0.56727, 0.95545, 0.54039},   {-0.20238, 1.14520, 0.26809},
    {-48.2991, 0.791669, 0.116226}, {48.5833, 0.791459, 0.116479},
};
constexpr double kAlphaVm = -0.053739, kAlphaVc = 0.83433;

// Σ a_j·exp(-((log10 f - b_j)/c_j)²) + m·log10 f + c.
template <int N>
double Fit(const GaussianTerm (&terms)[N], double m, double c, double logF) {
    double sum = 0.0;
    for (const GaussianTerm& t : terms) {
        // Because x is squared, the sign of c does not change the term.
        const double x = (logF - t.b) / t.c;
        sum += t.a * std::exp(-x * x);
    }
    return sum + m * logF + c;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

RainCoefficients RainCoefficientsAt(double frequency_GHz) {
    // The check throws before std::log10, so a zero, negative or NaN frequency never reaches the
    // logarithm. For example, 23 GHz gives logF = 1.361728.
    CheckFrequency_GHz(frequency_GHz);
    const double logF = std::log10(frequency_GHz);
    // At 23 GHz this yields kH = 0.1286420, kV = 0.1283632, αH = 1.0213699 and αV = 0.9629967.
    return {std::pow(10.0, Fit(kKH, kKHm, kKHc, logF)), std::pow(10.0, Fit(kKV, kKVm, kKVc, logF)),
            Fit(kAlphaH, kAlphaHm, kAlphaHc, logF), Fit(kAlphaV, kAlphaVm, kAlphaVc, logF)};
}

RainPowerLaw RainPowerLawFor(const RainCoefficients& c, double tilt_deg, double elevation_deg) {
    // Any finite tilt is taken: cos 2τ repeats every 180°, so 135° acts as 45°. A NaN tilt would
    // turn the weight into NaN.
    RequirePropagationInput(std::isfinite(tilt_deg), PropagationInput::PolarisationTilt,
                            "the polarisation tilt must be a finite number of degrees");
    // The check is written as two ordered comparisons, so a NaN elevation fails both.
    RequirePropagationInput(elevation_deg >= -90.0 && elevation_deg <= 90.0,
                            PropagationInput::PathElevation,
                            "the path elevation must be from -90° to 90°");
    const double cosElevation = std::cos(Radians(elevation_deg));
    // The weight cos²θ·cos 2τ lies between -1 and 1. It is 1 on a horizontal path at τ = 0, which
    // gives kH and αH. It is -1 at τ = 90°, which gives kV and αV. It is 0 at τ = 45° or θ = ±90°,
    // which gives the mean of the two.
    const double weight = cosElevation * cosElevation * std::cos(2.0 * Radians(tilt_deg));
    const double k = (c.kH + c.kV + (c.kH - c.kV) * weight) / 2.0;
    // α is weighted by kH and kV and then divided by 2k. Here k = (kH(1+w) + kV(1-w))/2 has two
    // non-negative weights and positive coefficients, so k stays above 0.
    const double alpha =
        (c.kH * c.alphaH + c.kV * c.alphaV + (c.kH * c.alphaH - c.kV * c.alphaV) * weight) /
        (2.0 * k);
    return {k, alpha};
}

double RainSpecificAttenuation_dBkm(const RainPowerLaw& law, double rainRate_mmh) {
    RequirePropagationInput(std::isfinite(rainRate_mmh) && rainRate_mmh >= 0.0,
                            PropagationInput::RainRate,
                            "the rain rate must be a finite number of mm/h, 0 or more");
    // For R = 0 and α > 0, pow gives 0. At 23 GHz, circular polarisation and 42 mm/h:
    // 0.1285026·42^0.9922150 = 5.242326 dB/km.
    return law.k * std::pow(rainRate_mmh, law.alpha);
}

}  // namespace zantrix
