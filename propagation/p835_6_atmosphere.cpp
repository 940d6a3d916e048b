// SPDX-License-Identifier: GPL-3.0-or-later
#include "propagation/p835_6_atmosphere.h"

#include <cmath>

#include "propagation/p676_13_gases.h"
#include "propagation/propagation_input.h"

namespace zantrix {

namespace {

// The radius of the Earth that equations (1a) and (1b) use, km.
constexpr double kEarthRadius_km = 6356.766;

// g0·M0/R* in K/km, the exponent's constant of every pressure formula of section 1.1.
constexpr double kHydrostaticConstant = 34.1632;

// One layer of section 1.1, equations (2a)–(2g) and (3a)–(3g): from its base h'_b (geopotential,
// km) the temperature is T_b + L·(h' - h'_b), and the pressure P_b·[T_b/T]^(34.1632/L), or
// P_b·exp(-34.1632·(h' - h'_b)/T_b) where L is 0. The base pressures are the Recommendation's
// own rounded constants.
struct Layer {
    double base_km;        // h'_b
    double temperature_K;  // T_b
    double lapse_Kkm;      // L
    double pressure_hPa;   // P_b
};

// ITU-R P.835-6, section 1.1, the seven layers of the mean annual global reference atmosphere.
constexpr Layer kLayers[] = {
    {0.0, 288.15, -6.5, 1013.25},      // 0 ≤ h' ≤ 11 km: (2a), (3a)
    {11.0, 216.65, 0.0, 226.3226},     // 11 < h' ≤ 20 km: (2b), (3b)
    {20.0, 216.65, 1.0, 54.74980},     // 20 < h' ≤ 32 km: (2c), (3c)
    {32.0, 228.65, 2.8, 8.680422},     // 32 < h' ≤ 47 km: (2d), (3d)
    {47.0, 270.65, 0.0, 1.109106},     // 47 < h' ≤ 51 km: (2e), (3e)
    {51.0, 270.65, -2.8, 0.6694167},   // 51 < h' ≤ 71 km: (2f), (3f)
    {71.0, 214.65, -2.0, 0.03956649},  // 71 < h' ≤ 84.852 km: (2g), (3g)
};

// The geometric altitude where the layers end and the formulas of geometric height begin, km.
constexpr double kUpperRegionBase_km = 86.0;

// Section 1.1, equations (4a), (4b) and (5): the pressure from 86 to 100 km, exp of a polynomial
// in the geometric height, a0 to a4.
constexpr double kUpperPressure[] = {95.571899, -4.011801, 6.424731e-2, -4.789660e-4, 1.340543e-6};

// Section 1.2: ρ = ρ0·exp(-h/h0), and the mixing ratio e/P below which the water vapour is held.
constexpr double kSurfaceWaterVapourDensity_gm3 = 7.5;
constexpr double kWaterVapourScaleHeight_km = 2.0;
constexpr double kMinimumMixingRatio = 2e-6;

struct TemperaturePressure {
    double temperature_K;
    double pressure_hPa;
};

TemperaturePressure InLayers(double geopotential_km) {
    // The layer whose base lies below h' (the first one from h' = 0).
    const Layer* layer = &kLayers[0];
    for (const Layer& candidate : kLayers) {
        if (geopotential_km > candidate.base_km) {
            layer = &candidate;
        }
    }
    const double rise = geopotential_km - layer->base_km;
    const double temperature = layer->temperature_K + layer->lapse_Kkm * rise;
    const double pressure =
        layer->lapse_Kkm == 0.0
            ? layer->pressure_hPa * std::exp(-kHydrostaticConstant * rise / layer->temperature_K)
            : layer->pressure_hPa * std::pow(layer->temperature_K / temperature,
                                             kHydrostaticConstant / layer->lapse_Kkm);
    return {temperature, pressure};
}

TemperaturePressure Above86km(double h) {
    // Equations (4a) and (4b).
    const double temperature =
        h <= 91.0 ? 186.8673
                  : 263.1905 - 76.3232 * std::sqrt(1.0 - std::pow((h - 91.0) / 19.9429, 2.0));
    const double* a = kUpperPressure;
    const double exponent =
        a[0] + a[1] * h + a[2] * h * h + a[3] * h * h * h + a[4] * h * h * h * h;
    return {temperature, std::exp(exponent)};
}

}  // namespace

double GeopotentialHeight_km(double geometricHeight_km) {
    return kEarthRadius_km * geometricHeight_km / (kEarthRadius_km + geometricHeight_km);
}

double GeometricHeight_km(double geopotentialHeight_km) {
    return kEarthRadius_km * geopotentialHeight_km / (kEarthRadius_km - geopotentialHeight_km);
}

ReferenceAtmosphere MeanAnnualGlobalAtmosphere(double altitude_km) {
    RequirePropagationInput(
        altitude_km >= kMinimumAltitude_km && altitude_km <= kMaximumAltitude_km,
        PropagationInput::Altitude, "the altitude must be from 0 km to 100 km");
    const TemperaturePressure tp = altitude_km < kUpperRegionBase_km
                                       ? InLayers(GeopotentialHeight_km(altitude_km))
                                       : Above86km(altitude_km);
    // Section 1.2: equations (6) and (7); where the mixing ratio would fall below 2e-6, the
    // vapour pressure is held at that share of the total pressure and the density follows it.
    const double density =
        kSurfaceWaterVapourDensity_gm3 * std::exp(-altitude_km / kWaterVapourScaleHeight_km);
    const double vapourPressure = WaterVapourPressure_hPa(density, tp.temperature_K);
    const double floor = kMinimumMixingRatio * tp.pressure_hPa;
    if (vapourPressure >= floor) {
        return {tp.temperature_K, tp.pressure_hPa, density, vapourPressure,
                tp.pressure_hPa - vapourPressure};
    }
    return {tp.temperature_K, tp.pressure_hPa, floor * 216.7 / tp.temperature_K, floor,
            tp.pressure_hPa - floor};
}

}  // namespace zantrix
