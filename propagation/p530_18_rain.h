// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "propagation/p838_3_rain_coefficients.h"

namespace zantrix {

// The rain attenuation of a terrestrial line-of-sight path, ITU-R P.530-18 (09/2021), section
// 2.4.1: the attenuation exceeded for 0.01 % of the time from the rain rate exceeded for 0.01 %
// of the time (R0.01, the user's figure: no rain-rate map), then for other percentages of time
// from 0.001 % to 1 %.

// The time percentages it takes, %.
inline constexpr double kMinimumTimePercent = 0.001;
inline constexpr double kMaximumTimePercent = 1.0;
inline constexpr double kReferenceTimePercent = 0.01;

// The greatest path-reduction factor the Recommendation advises (step 3).
inline constexpr double kMaximumPathReduction = 2.5;

// Raises PropagationInputError unless 0.001 ≤ p ≤ 1 (%).
void CheckTimePercent(double timePercent);

// The factor r of step 3 (equation (32)): 1/(0.477·d^0.633·R^(0.073·α)·f^0.123 -
// 10.579·(1 - exp(-0.024·d))), d in km, R0.01 in mm/h, f in GHz. Where the denominator is below
// 0.4 (r above 2.5, or the denominator 0 or negative on a short path or in light rain) r is 2.5.
double RainPathReduction(double distance_km, double rainRate_mmh, double alpha,
                         double frequency_GHz);

// Ap/A0.01 = C1·p^-(C2 + C3·log10 p) of step 5 (equations (34) and (35)), p in %.
double RainTimeScale(double frequency_GHz, double timePercent);

// Ap in dB for a path of `distance_km` from γR (dB/km) and α at f (GHz) for R0.01 (mm/h): steps
// 3 to 5, unchecked, for a caller that has checked its inputs once and varies the distance.
double RainPathAttenuation_dB(double specific_dBkm, double alpha, double frequency_GHz,
                              double rainRate_mmh, double distance_km, double timePercent);

// The figures of one path.
struct TerrestrialRain {
    RainPowerLaw law;       // k, α
    double specific_dBkm;   // γR for R0.01
    double pathReduction;   // r
    double exceeded001_dB;  // A0.01 = γR·d·r
    double exceeded_dB;     // Ap for the chosen p
};

// Steps 2 to 5 for a path of `distance_km` at f (GHz): the rain rate R0.01 in mm/h, the
// polarisation tilt and path elevation in degrees, the time percentage p in %. At p = 0.01 % the
// figure is A0.01 itself (step 5 gives the other percentages). Every input out of its range
// raises PropagationInputError.
TerrestrialRain TerrestrialRainAttenuation(double frequency_GHz, double distance_km,
                                           double rainRate_mmh, double tilt_deg,
                                           double elevation_deg, double timePercent);

}  // namespace zantrix
