// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace zantrix {

// Specific attenuation by atmospheric gases, line by line: ITU-R P.676-13 (08/2022), Annex 1,
// section 1, for 1–1000 GHz. The oxygen attenuation sums the 44 oxygen lines of Table 1 and the
// dry continuum (the Debye spectrum of oxygen below 10 GHz and the pressure-induced nitrogen
// attenuation above 100 GHz); the water-vapour attenuation sums the 35 lines of Table 2, the last
// of which (1780 GHz) stands for the water-vapour continuum.

// The state of the air the path runs through.
struct GasConditions {
    double dryPressure_hPa;         // p, dry-air pressure, > 0
    double temperature_K;           // T, > 0
    double waterVapourDensity_gm3;  // ρ, > 0
};

// Raises PropagationInputError for the first of p, T, ρ that is not a finite number above 0.
void CheckGasConditions(const GasConditions& conditions);

// The water-vapour partial pressure e = ρ·T/216.7 in hPa (P.676-13 Annex 1, equation (4)).
double WaterVapourPressure_hPa(double waterVapourDensity_gm3, double temperature_K);

// γo and γw in dB/km at one frequency; their sum is γ, the gaseous specific attenuation.
struct GasAttenuation {
    double oxygen_dBkm;
    double waterVapour_dBkm;
    double Total_dBkm() const { return oxygen_dBkm + waterVapour_dBkm; }
};

inline constexpr int kOxygenLineCount = 44;
inline constexpr int kWaterVapourLineCount = 35;

// One spectral line for fixed conditions: its centre f_i (GHz), its strength S_i, its width Δf
// (GHz, with the Zeeman splitting of oxygen or the Doppler broadening of water vapour) and the
// interference correction δ (zero for water vapour).
struct SpectralLine {
    double centre_GHz;
    double strength;
    double width_GHz;
    double interference;
};

// Everything of equations (1)–(9) that depends on the conditions alone, worked out once so that a
// sweep in frequency costs only the line shapes.
struct GasSpectrum {
    std::array<SpectralLine, kOxygenLineCount> oxygen;
    std::array<SpectralLine, kWaterVapourLineCount> waterVapour;
    double continuumWidth_GHz;  // d of equation (9)
    double debyeFactor;         // p·θ²·6.14e-5
    double nitrogenFactor;      // p·θ²·1.4e-12·p·θ^1.5
};

// Checks the conditions (CheckGasConditions) and works out their spectrum.
GasSpectrum GasSpectrumFor(const GasConditions& conditions);

// γo and γw at f (GHz) for the spectrum's conditions; a frequency outside 1–1000 GHz (or not a
// number) raises PropagationInputError.
GasAttenuation SpecificGasAttenuation(const GasSpectrum& spectrum, double frequency_GHz);
GasAttenuation SpecificGasAttenuation(const GasConditions& conditions, double frequency_GHz);

// The attenuation of a terrestrial path of `distance_km` through uniform air, γ·d in dB
// (P.676-13 Annex 1, section 2.1). A distance below 0 or not finite raises PropagationInputError.
double GasPathAttenuation_dB(double specificAttenuation_dBkm, double distance_km);

}  // namespace zantrix
