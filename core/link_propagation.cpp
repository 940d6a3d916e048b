// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link_propagation.h"

#include <cmath>
#include <optional>

#include "numeric/arithmetic_failure.h"
#include "propagation/p835_6_atmosphere.h"

namespace zantrix {

namespace {

// Distances arrive in m and the P.676 and P.530 figures take km; frequencies arrive in Hz and they
// take GHz.
constexpr double kMetresPerKm = 1000.0;
constexpr double kHzPerGHz = 1e9;

// The spectrum of the last air asked for: a sweep keeps its air from point to point, and working
// out the 79 lines' strengths and widths costs far more than the line shapes at one frequency.
const GasSpectrum& SpectrumOf(const GasConditions& conditions) {
    // thread_local gives each thread its own cache without a lock. The reference returned stays
    // valid only until the same thread asks for different air.
    thread_local GasConditions last{0.0, 0.0, 0.0};
    thread_local GasSpectrum spectrum{};
    // The three fields are compared exactly, so any change, however small, recomputes the
    // spectrum.
    if (conditions.dryPressure_hPa != last.dryPressure_hPa ||
        conditions.temperature_K != last.temperature_K ||
        conditions.waterVapourDensity_gm3 != last.waterVapourDensity_gm3) {
        spectrum = GasSpectrumFor(conditions);
        last = conditions;
    }
    return spectrum;
}

// e = ρ·T/216.7 of a ρ and T each finite may still leave the double range.
double VapourPressure(double density, double temperature) {
    // Using the formula in the message, ρ = 7.5 g/m³ and T = 288.15 K give e = 2161.125/216.7 ≈
    // 9.97 hPa.
    const double e = WaterVapourPressure_hPa(density, temperature);
    RequirePropagationInput(std::isfinite(e), PropagationInput::WaterVapourDensity,
                            "the water-vapour pressure e = \u03C1\u00B7T/216.7 must be a finite "
                            "number of hPa");
    return e;
}

PathAir FromDryAir(const GasConditions& conditions) {
    // The conditions are checked before e is formed, so VapourPressure only sees a checked T and
    // ρ.
    CheckGasConditions(conditions);
    const double e = VapourPressure(conditions.waterVapourDensity_gm3, conditions.temperature_K);
    // p + e of two finite numbers can still overflow. The refusal is reported against the dry
    // pressure, the value the user gave.
    const double total = conditions.dryPressure_hPa + e;
    RequirePropagationInput(std::isfinite(total), PropagationInput::DryPressure,
                            "the total pressure p + e must be a finite number of hPa");
    return {conditions, total, e};
}

PathAir FromTotalPressure(const TotalPressureAir& air) {
    RequirePropagationInput(std::isfinite(air.totalPressure_hPa) && air.totalPressure_hPa > 0.0,
                            PropagationInput::TotalPressure,
                            "the total pressure must be a finite number of hPa above 0");
    // T and ρ are checked before e is formed from them.
    CheckGasConditions({air.totalPressure_hPa, air.temperature_K, air.waterVapourDensity_gm3});
    const double e = VapourPressure(air.waterVapourDensity_gm3, air.temperature_K);
    // P must exceed e so that p = P − e comes out above 0: P = 1013.25 hPa and e = 9.97 hPa leave
    // p = 1003.28 hPa.
    RequirePropagationInput(air.totalPressure_hPa > e, PropagationInput::TotalPressure,
                            "the total pressure must be above the water-vapour pressure "
                            "e = \u03C1\u00B7T/216.7 hPa");
    return {{air.totalPressure_hPa - e, air.temperature_K, air.waterVapourDensity_gm3},
            air.totalPressure_hPa,
            e};
}

PathAir FromAltitude(const ReferenceAltitude& altitude) {
    // The last altitude's air, kept for the points of a sweep.
    thread_local std::optional<double> lastAltitude;
    thread_local PathAir air{};
    // An empty optional never equals a value, so the first call always computes. If the atmosphere
    // call throws, neither the cached air nor lastAltitude changes, and the next call tries again.
    if (lastAltitude != altitude.altitude) {
        // The altitude goes in as km: 2500 m becomes 2.5.
        const ReferenceAtmosphere a = MeanAnnualGlobalAtmosphere(altitude.altitude / kMetresPerKm);
        air = {{a.dryPressure_hPa, a.temperature_K, a.waterVapourDensity_gm3},
               a.totalPressure_hPa,
               a.waterVapourPressure_hPa};
        lastAltitude = altitude.altitude;
    }
    return air;
}

void CheckRain(const RainInput& rain) {
    RequirePropagationInput(std::isfinite(rain.rainRate_mmh) && rain.rainRate_mmh >= 0.0,
                            PropagationInput::RainRate,
                            "the rain rate must be a finite number of mm/h, 0 or more");
    // The coefficients of any frequency do for the checks of the tilt and elevation.
    RainPowerLawFor(RainCoefficients{1.0, 1.0, 1.0, 1.0}, rain.tilt_deg, rain.elevation_deg);
    CheckTimePercent(rain.timePercent);
}

}  // namespace

PathAir ResolveAtmosphere(const AtmosphereInput& atmosphere) {
    // The variant's alternatives are tried in their declared order, and the last one is taken with
    // std::get.
    if (const auto* dry = std::get_if<GasConditions>(&atmosphere)) {
        return FromDryAir(*dry);
    }
    if (const auto* total = std::get_if<TotalPressureAir>(&atmosphere)) {
        return FromTotalPressure(*total);
    }
    return FromAltitude(std::get<ReferenceAltitude>(atmosphere));
}

void CheckPropagationInputs(const PropagationInputs& inputs) {
    if (inputs.atmosphere) {
        // Resolving the air is the check; the resolved air is dropped.
        ResolveAtmosphere(*inputs.atmosphere);
    }
    if (inputs.rain) {
        CheckRain(*inputs.rain);
    }
}

double PathPropagation::Loss_dB() const {
    // An absent part counts as 0 dB, so a path with neither part reads 0.
    return CheckResult((gas ? gas->loss_dB : 0.0) + (rain ? rain->loss_dB : 0.0));
}

double PathPropagation::LossAt_dB(double distance) const {
    // A 5000 m distance gives d = 5, so γ = 0.01 dB/km adds 0.05 dB of gas loss.
    const double d = distance / kMetresPerKm;
    double loss = 0.0;
    if (gas) {
        // Only the gas loss is scaled linearly with the new length.
        loss += gas->specific.Total_dBkm() * d;
    }
    if (rain) {
        // The rain loss is recomputed from the stored γR, α, frequency and inputs for the new
        // length, not scaled from the stored loss.
        loss += RainPathAttenuation_dB(rain->specific_dBkm, rain->law.alpha, frequency_GHz,
                                       rain->input.rainRate_mmh, d, rain->input.timePercent);
    }
    return CheckResult(loss);
}

PathPropagation ComputePathPropagation(double frequency, double distance,
                                       const PropagationInputs& inputs) {
    PathPropagation path;
    // A frequency of 1e9 Hz becomes 1 GHz, and the stored distance is in km.
    path.frequency_GHz = frequency / kHzPerGHz;
    path.distance_km = distance / kMetresPerKm;
    if (inputs.atmosphere) {
        const PathAir air = ResolveAtmosphere(*inputs.atmosphere);
        const GasAttenuation specific =
            SpecificGasAttenuation(SpectrumOf(air.conditions), path.frequency_GHz);
        path.gas =
            GasFigures{air, specific,
                       CheckResult(GasPathAttenuation_dB(specific.Total_dBkm(), path.distance_km))};
    }
    if (inputs.rain) {
        // The rain's inputs are checked as they are used.
        const RainInput& rain = *inputs.rain;
        const TerrestrialRain figures =
            TerrestrialRainAttenuation(path.frequency_GHz, path.distance_km, rain.rainRate_mmh,
                                       rain.tilt_deg, rain.elevation_deg, rain.timePercent);
        path.rain =
            RainFigures{rain, figures.law, figures.specific_dBkm, CheckResult(figures.exceeded_dB)};
    }
    // Any throw, from the air or from the rain, leaves before this point, so a caller never
    // receives a half-filled path.
    return path;
}

}  // namespace zantrix
