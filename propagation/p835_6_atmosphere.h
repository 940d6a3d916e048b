// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zantrix {

// The mean annual global reference atmosphere of ITU-R P.835-6 (12/2017), section 1, from 0 to
// 100 km geometric altitude: temperature and pressure in seven layers of geopotential height up
// to 84.852 km (86 km geometric), then the formulas of geometric height up to 100 km, and the
// water vapour of section 1.2.

// The altitudes it takes, geometric, km.
inline constexpr double kMinimumAltitude_km = 0.0;
inline constexpr double kMaximumAltitude_km = 100.0;

// Geopotential height h' from geometric height h and back, both km (equations (1a) and (1b)).
double GeopotentialHeight_km(double geometricHeight_km);
double GeometricHeight_km(double geopotentialHeight_km);

// The reference atmosphere at one altitude.
struct ReferenceAtmosphere {
    double temperature_K;            // T
    double totalPressure_hPa;        // P, the barometric pressure
    double waterVapourDensity_gm3;   // ρ
    double waterVapourPressure_hPa;  // e = ρ·T/216.7
    double dryPressure_hPa;          // p = P - e
};

// The atmosphere at `altitude_km` (geometric). An altitude outside 0–100 km or not a number
// raises PropagationInputError.
ReferenceAtmosphere MeanAnnualGlobalAtmosphere(double altitude_km);

}  // namespace zantrix
