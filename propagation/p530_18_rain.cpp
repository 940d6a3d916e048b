// SPDX-License-Identifier: GPL-3.0-or-later
#include "propagation/p530_18_rain.h"

#include <cmath>

#include "propagation/propagation_input.h"

namespace zantrix {

void CheckTimePercent(double timePercent) {
    RequirePropagationInput(
        timePercent >= kMinimumTimePercent && timePercent <= kMaximumTimePercent,
        PropagationInput::TimePercentage, "the time percentage must be from 0.001 % to 1 %");
}

double RainPathReduction(double distance_km, double rainRate_mmh, double alpha,
                         double frequency_GHz) {
    const double d = distance_km;
    const double denominator = 0.477 * std::pow(d, 0.633) * std::pow(rainRate_mmh, 0.073 * alpha) *
                                   std::pow(frequency_GHz, 0.123) -
                               10.579 * (1.0 - std::exp(-0.024 * d));
    // "If the denominator is less than 0.4, use r = 2.5": so also where it is 0 or negative,
    // which 1/denominator would turn into an infinite or a negative path.
    if (!(denominator >= 1.0 / kMaximumPathReduction)) {
        return kMaximumPathReduction;
    }
    return 1.0 / denominator;
}

double RainTimeScale(double frequency_GHz, double timePercent) {
    // Equation (35): C0 = 0.12 + 0.4·[log10(f/10)]^0.8 from 10 GHz, 0.12 below.
    const double c0 =
        frequency_GHz >= 10.0 ? 0.12 + 0.4 * std::pow(std::log10(frequency_GHz / 10.0), 0.8) : 0.12;
    const double c1 = std::pow(0.07, c0) * std::pow(0.12, 1.0 - c0);
    const double c2 = 0.855 * c0 + 0.546 * (1.0 - c0);
    const double c3 = 0.139 * c0 + 0.043 * (1.0 - c0);
    // Equation (34).
    return c1 * std::pow(timePercent, -(c2 + c3 * std::log10(timePercent)));
}

namespace {

// Step 5 from step 4's A0.01: the other percentages by the power law, 0.01 % itself as it is
// (where the power law gives not 1 but about 0.998). A percentage within rounding of 0.01 (as
// 100 - 99.99 comes out of an availability) is 0.01.
double ExceededFor(double exceeded001, double frequency_GHz, double timePercent) {
    return std::fabs(timePercent / kReferenceTimePercent - 1.0) <= 1e-9
               ? exceeded001
               : exceeded001 * RainTimeScale(frequency_GHz, timePercent);
}

}  // namespace

double RainPathAttenuation_dB(double specific_dBkm, double alpha, double frequency_GHz,
                              double rainRate_mmh, double distance_km, double timePercent) {
    const double r = RainPathReduction(distance_km, rainRate_mmh, alpha, frequency_GHz);
    return ExceededFor(specific_dBkm * distance_km * r, frequency_GHz, timePercent);
}

TerrestrialRain TerrestrialRainAttenuation(double frequency_GHz, double distance_km,
                                           double rainRate_mmh, double tilt_deg,
                                           double elevation_deg, double timePercent) {
    RequirePropagationInput(std::isfinite(distance_km) && distance_km >= 0.0,
                            PropagationInput::PathLength,
                            "the path length must be a finite number of km, 0 or more");
    CheckTimePercent(timePercent);
    const RainPowerLaw law =
        RainPowerLawFor(RainCoefficientsAt(frequency_GHz), tilt_deg, elevation_deg);
    const double specific = RainSpecificAttenuation_dBkm(law, rainRate_mmh);
    const double r = RainPathReduction(distance_km, rainRate_mmh, law.alpha, frequency_GHz);
    const double exceeded001 = specific * distance_km * r;  // step 4, equation (33)
    return {law, specific, r, exceeded001, ExceededFor(exceeded001, frequency_GHz, timePercent)};
}

}  // namespace zantrix
