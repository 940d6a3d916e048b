// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zantrix {

// The specific attenuation of rain of ITU-R P.838-3 (03/2005): γR = k·R^α, with k and α from the
// Recommendation's Gaussian-sum fits in frequency (1–1000 GHz), for a polarisation tilt and a
// path elevation.

// The coefficients for horizontal and vertical polarisation at one frequency (equations (2) and
// (3), Tables 1 to 4).
struct RainCoefficients {
    double kH, kV, alphaH, alphaV;
};

// A frequency outside 1–1000 GHz or not a number raises PropagationInputError.
RainCoefficients RainCoefficientsAt(double frequency_GHz);

// k and α of γR = k·R^α.
struct RainPowerLaw {
    double k, alpha;
};

// The polarisation tilt of circular polarisation, degrees.
inline constexpr double kCircularTilt_deg = 45.0;

// k and α for a polarisation tilt τ (degrees from the horizontal: 0 horizontal, 90 vertical, 45
// circular) and a path elevation θ (degrees, -90 to 90), equations (4) and (5). A tilt not a
// finite number or an elevation outside -90–90 raises PropagationInputError.
RainPowerLaw RainPowerLawFor(const RainCoefficients& coefficients, double tilt_deg,
                             double elevation_deg);

// γR = k·R^α in dB/km (equation (1)) for a rain rate R in mm/h; a rate below 0 or not finite
// raises PropagationInputError.
double RainSpecificAttenuation_dBkm(const RainPowerLaw& law, double rainRate_mmh);

}  // namespace zantrix
