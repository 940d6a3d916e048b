// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <variant>

#include "propagation/p530_18_rain.h"
#include "propagation/p676_13_gases.h"
#include "propagation/p838_3_rain_coefficients.h"
#include "propagation/propagation_input.h"

namespace zantrix {

// The losses of a terrestrial path beyond free space that the link budget adds: the attenuation
// by the gases of the air along the path (ITU-R P.676-13) and the rain fade exceeded for a chosen
// percentage of the time (ITU-R P.838-3, P.530-18). Distances in m, as the link keeps them.

// The air of the path as the user gives it: the dry-air pressure p (as P.676 takes it), the total
// barometric pressure P (p = P - e), or an altitude of the mean annual global reference
// atmosphere of P.835-6.
struct TotalPressureAir {
    double totalPressure_hPa;
    double temperature_K;
    double waterVapourDensity_gm3;
};
struct ReferenceAltitude {
    double altitude;  // m, 0 to 100 km
};
using AtmosphereInput = std::variant<GasConditions, TotalPressureAir, ReferenceAltitude>;

// The sea-level state of the reference atmosphere, the "standard" air.
inline constexpr ReferenceAltitude kStandardAtmosphere{0.0};

// The rain of the path: the rate exceeded for 0.01 % of the time, the polarisation, the path's
// elevation and the percentage of the time the fade is exceeded.
struct RainInput {
    double rainRate_mmh;  // R0.01
    double tilt_deg = kCircularTilt_deg;
    double elevation_deg = 0.0;
    double timePercent = kReferenceTimePercent;
};

struct PropagationInputs {
    std::optional<AtmosphereInput> atmosphere;
    std::optional<RainInput> rain;

    bool Any() const { return atmosphere || rain; }
};

// The air resolved to what P.676 takes, with the pressures beside it.
struct PathAir {
    GasConditions conditions;        // p, T, ρ
    double totalPressure_hPa;        // P = p + e
    double waterVapourPressure_hPa;  // e
};

// Resolves the air; raises PropagationInputError for a value out of range (p, P, T, ρ not a
// finite number above 0, P not above e, an altitude outside 0–100 km).
PathAir ResolveAtmosphere(const AtmosphereInput& atmosphere);

// Raises PropagationInputError for the first refused input: the air (ResolveAtmosphere), then
// the rain's rate (< 0), tilt (not finite), elevation (outside -90–90°) and time percentage
// (outside 0.001–1 %).
void CheckPropagationInputs(const PropagationInputs& inputs);

struct GasFigures {
    PathAir air;
    GasAttenuation specific;  // γo, γw in dB/km
    double loss_dB;           // γ·d
};

struct RainFigures {
    RainInput input;
    RainPowerLaw law;      // k, α
    double specific_dBkm;  // γR for R0.01
    double loss_dB;        // Ap for the chosen p
    double AvailabilityPercent() const { return 100.0 - input.timePercent; }
};

// The figures of one path; each part only where its input is given.
struct PathPropagation {
    std::optional<GasFigures> gas;
    std::optional<RainFigures> rain;
    double frequency_GHz = 0.0;
    double distance_km = 0.0;

    // The gaseous and rain losses of the path, dB.
    double Loss_dB() const;
    // The same air and rain over a path of `distance` m instead, for finding a range.
    double LossAt_dB(double distance) const;
};

// The figures for a link at `frequency` (Hz) over `distance` (m). Raises PropagationInputError
// for a refused input or a frequency outside 1–1000 GHz, and ArithmeticFailure where a figure
// overflows.
PathPropagation ComputePathPropagation(double frequency, double distance,
                                       const PropagationInputs& inputs);

}  // namespace zantrix
