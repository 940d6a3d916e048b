// SPDX-License-Identifier: GPL-3.0-or-later
#include "propagation/p676_13_gases.h"

#include <cmath>
#include <cstddef>

#include "propagation/propagation_input.h"

namespace zantrix {

namespace {

// A row of Table 1 or Table 2: the line's centre f0 (GHz) and its coefficients a1…a6 (oxygen) or
// b1…b6 (water vapour).
struct LineRow {
    // The columns are used by position. GasSpectrumFor scales c1 by 1e-7 for oxygen rows and by
    // 1e-1 for water-vapour rows, and reads c2 to c6 by different formulas for each table.
    double f0, c1, c2, c3, c4, c5, c6;
};

// ITU-R P.676-13 Annex 1, Table 1, "Spectroscopic data for oxygen attenuation", in the table's
// order, rows 1 to 44 (unchanged since P.676-11).
constexpr LineRow kOxygenTable[kOxygenLineCount] = {
    {50.474214, 0.975, 9.651, 6.690, 0.0, 2.566, 6.850},       // 1
    {50.987745, 2.529, 8.653, 7.170, 0.0, 2.246, 6.800},       // 2
    {51.503360, 6.193, 7.709, 7.640, 0.0, 1.947, 6.729},       // 3
    {52.021429, 14.320, 6.819, 8.110, 0.0, 1.667, 6.640},      // 4
    {52.542418, 31.240, 5.983, 8.580, 0.0, 1.388, 6.526},      // 5
    {53.066934, 64.290, 5.201, 9.060, 0.0, 1.349, 6.206},      // 6
    {53.595775, 124.600, 4.474, 9.550, 0.0, 2.227, 5.085},     // 7
    {54.130025, 227.300, 3.800, 9.960, 0.0, 3.170, 3.750},     // 8
    {54.671180, 389.700, 3.182, 10.370, 0.0, 3.558, 2.654},    // 9
    {55.221384, 627.100, 2.618, 10.890, 0.0, 2.560, 2.952},    // 10
    {55.783815, 945.300, 2.109, 11.340, 0.0, -1.172, 6.135},   // 11
    {56.264774, 543.400, 0.014, 17.030, 0.0, 3.525, -0.978},   // 12
    {56.363399, 1331.800, 1.654, 11.890, 0.0, -2.378, 6.547},  // 13
    {56.968211, 1746.600, 1.255, 12.230, 0.0, -3.545, 6.451},  // 14
    {57.612486, 2120.100, 0.910, 12.620, 0.0, -5.416, 6.056},  // 15
    {58.323877, 2363.700, 0.621, 12.950, 0.0, -1.932, 0.436},  // 16
    {58.446588, 1442.100, 0.083, 14.910, 0.0, 6.768, -1.273},  // 17
    {59.164204, 2379.900, 0.387, 13.530, 0.0, -6.561, 2.309},  // 18
    {59.590983, 2090.700, 0.207, 14.080, 0.0, 6.957, -0.776},  // 19
    {60.306056, 2103.400, 0.207, 14.150, 0.0, -6.395, 0.699},  // 20
    {60.434778, 2438.000, 0.386, 13.390, 0.0, 6.342, -2.825},  // 21
    {61.150562, 2479.500, 0.621, 12.920, 0.0, 1.014, -0.584},  // 22
    {61.800158, 2275.900, 0.910, 12.630, 0.0, 5.014, -6.619},  // 23
    {62.411220, 1915.400, 1.255, 12.170, 0.0, 3.029, -6.759},  // 24
    {62.486253, 1503.000, 0.083, 15.130, 0.0, -4.499, 0.844},  // 25
    {62.997984, 1490.200, 1.654, 11.740, 0.0, 1.856, -6.675},  // 26
    {63.568526, 1078.000, 2.108, 11.340, 0.0, 0.658, -6.139},  // 27
    {64.127775, 728.700, 2.617, 10.880, 0.0, -3.036, -2.895},  // 28
    {64.678910, 461.300, 3.181, 10.380, 0.0, -3.968, -2.590},  // 29
    {65.224078, 274.000, 3.800, 9.960, 0.0, -3.528, -3.680},   // 30
    {65.764779, 153.000, 4.473, 9.550, 0.0, -2.548, -5.002},   // 31
    {66.302096, 80.400, 5.200, 9.060, 0.0, -1.660, -6.091},    // 32
    {66.836834, 39.800, 5.982, 8.580, 0.0, -1.680, -6.393},    // 33
    {67.369601, 18.560, 6.818, 8.110, 0.0, -1.956, -6.475},    // 34
    {67.900868, 8.172, 7.708, 7.640, 0.0, -2.216, -6.545},     // 35
    {68.431006, 3.397, 8.652, 7.170, 0.0, -2.492, -6.600},     // 36
    {68.960312, 1.334, 9.650, 6.690, 0.0, -2.773, -6.650},     // 37
    {118.750334, 940.300, 0.010, 16.640, 0.0, -0.439, 0.079},  // 38
    {368.498246, 67.400, 0.048, 16.400, 0.0, 0.0, 0.0},        // 39
    {424.763020, 637.700, 0.044, 16.400, 0.0, 0.0, 0.0},       // 40
    {487.249273, 237.400, 0.049, 16.000, 0.0, 0.0, 0.0},       // 41
    {715.392902, 98.100, 0.145, 16.000, 0.0, 0.0, 0.0},        // 42
    {773.839490, 572.300, 0.141, 16.200, 0.0, 0.0, 0.0},       // 43
    {834.145546, 183.100, 0.145, 14.700, 0.0, 0.0, 0.0},       // 44
};

// ITU-R P.676-13 Annex 1, Table 2, "Spectroscopic data for water-vapour attenuation", in the
// table's order, rows 1 to 35.
constexpr LineRow kWaterVapourTable[kWaterVapourLineCount] = {
    {22.235080, 0.1079, 2.144, 26.38, 0.76, 5.087, 1.00},     // 1
    {67.803960, 0.0011, 8.732, 28.58, 0.69, 4.930, 0.82},     // 2
    {119.995940, 0.0007, 8.353, 29.48, 0.70, 4.780, 0.79},    // 3
    {183.310087, 2.273, 0.668, 29.06, 0.77, 5.022, 0.85},     // 4
    {321.225630, 0.0470, 6.179, 24.04, 0.67, 4.398, 0.54},    // 5
    {325.152888, 1.514, 1.541, 28.23, 0.64, 4.893, 0.74},     // 6
    {336.227764, 0.0010, 9.825, 26.93, 0.69, 4.740, 0.61},    // 7
    {380.197353, 11.67, 1.048, 28.11, 0.54, 5.063, 0.89},     // 8
    {390.134508, 0.0045, 7.347, 21.52, 0.63, 4.810, 0.55},    // 9
    {437.346667, 0.0632, 5.048, 18.45, 0.60, 4.230, 0.48},    // 10
    {439.150807, 0.9098, 3.595, 20.07, 0.63, 4.483, 0.52},    // 11
    {443.018343, 0.1920, 5.048, 15.55, 0.60, 5.083, 0.50},    // 12
    {448.001085, 10.41, 1.405, 25.64, 0.66, 5.028, 0.67},     // 13
    {470.888999, 0.3254, 3.597, 21.34, 0.66, 4.506, 0.65},    // 14
    {474.689092, 1.260, 2.379, 23.20, 0.65, 4.804, 0.64},     // 15
    {488.490108, 0.2529, 2.852, 25.86, 0.69, 5.201, 0.72},    // 16
    {503.568532, 0.0372, 6.731, 16.12, 0.61, 3.980, 0.43},    // 17
    {504.482692, 0.0124, 6.731, 16.12, 0.61, 4.010, 0.45},    // 18
    {547.676440, 0.9785, 0.158, 26.00, 0.70, 4.500, 1.00},    // 19
    {552.020960, 0.1840, 0.158, 26.00, 0.70, 4.500, 1.00},    // 20
    {556.935985, 497.0, 0.159, 30.86, 0.69, 4.552, 1.00},     // 21
    {620.700807, 5.015, 2.391, 24.38, 0.71, 4.856, 0.68},     // 22
    {645.766085, 0.0067, 8.633, 18.00, 0.60, 4.000, 0.50},    // 23
    {658.005280, 0.2732, 7.816, 32.10, 0.69, 4.140, 1.00},    // 24
    {752.033113, 243.4, 0.396, 30.86, 0.68, 4.352, 0.84},     // 25
    {841.051732, 0.0134, 8.177, 15.90, 0.33, 5.760, 0.45},    // 26
    {859.965698, 0.1325, 8.055, 30.60, 0.68, 4.090, 0.84},    // 27
    {899.303175, 0.0547, 7.914, 29.85, 0.68, 4.530, 0.90},    // 28
    {902.611085, 0.0386, 8.429, 28.65, 0.70, 5.100, 0.95},    // 29
    {906.205957, 0.1836, 5.110, 24.08, 0.70, 4.700, 0.53},    // 30
    {916.171582, 8.400, 1.441, 26.73, 0.70, 5.150, 0.78},     // 31
    {923.112692, 0.0079, 10.293, 29.00, 0.70, 5.000, 0.80},   // 32
    {970.315022, 9.009, 1.919, 25.50, 0.64, 4.940, 0.67},     // 33
    {987.926764, 134.6, 0.257, 29.85, 0.68, 4.550, 0.90},     // 34
    {1780.000000, 17506.0, 0.952, 196.3, 2.00, 24.15, 5.00},  // 35
};

// γ = 0.1820·f·N''(f), dB/km (equations (1) and (2)).
constexpr double kAttenuationFactor = 0.1820;

// The line shape factor of equation (5): both terms, the resonance at +f_i and its image at -f_i,
// over one common denominator (one division a line instead of three, in a sweep's inner loop).
double LineShape(const SpectralLine& line, double f) {
    // below is f_i − f and above is f_i + f. These are the offsets of the resonance and of its
    // image.
    const double below = line.centre_GHz - f;
    const double above = line.centre_GHz + f;
    const double width2 = line.width_GHz * line.width_GHz;
    const double nearDenominator = below * below + width2;
    const double imageDenominator = above * above + width2;
    // Cross-multiplies the two terms (Δf − δ(f_i − f))/((f_i − f)² + Δf²) and (Δf − δ(f_i +
    // f))/((f_i + f)² + Δf²): each numerator is scaled by the other term's denominator.
    const double numerator = (line.width_GHz - line.interference * below) * imageDenominator +
                             (line.width_GHz - line.interference * above) * nearDenominator;
    // Multiplies by f/f_i. For example, with f_i = f = 10, Δf = 1 and δ = 0: near = 1, image =
    // 401, numerator = 401 + 1 = 402, and the result is 10·402/(10·1·401) ≈ 1.0025, the same as
    // (1/1 + 1/401)·10/10.
    return f * numerator / (line.centre_GHz * nearDenominator * imageDenominator);
}

// Sums S_i·F_i over the lines in table order. The template on the array size lets the same code
// serve the 44 oxygen lines and the 35 water-vapour lines.
template <std::size_t N>
double LineSum(const std::array<SpectralLine, N>& lines, double f) {
    double sum = 0.0;
    for (const SpectralLine& line : lines) {
        sum += line.strength * LineShape(line, f);
    }
    return sum;
}

// Rejects NaN and both infinities through isfinite, and rejects zero and negative values.
bool PositiveFinite(double value) {
    return std::isfinite(value) && value > 0.0;
}

}  // namespace

// Checks in the order p, T, ρ, so the first bad field raises. T must be above 0 because θ = 300/T.
void CheckGasConditions(const GasConditions& conditions) {
    RequirePropagationInput(PositiveFinite(conditions.dryPressure_hPa),
                            PropagationInput::DryPressure,
                            "the dry-air pressure must be a finite number of hPa above 0");
    RequirePropagationInput(PositiveFinite(conditions.temperature_K), PropagationInput::Temperature,
                            "the temperature must be a finite number of K above 0");
    RequirePropagationInput(PositiveFinite(conditions.waterVapourDensity_gm3),
                            PropagationInput::WaterVapourDensity,
                            "the water-vapour density must be a finite number of g/m³ above 0");
}

double WaterVapourPressure_hPa(double waterVapourDensity_gm3, double temperature_K) {
    return waterVapourDensity_gm3 * temperature_K / 216.7;
}

// The conditions are checked first, so θ and every power below are taken of finite positive
// numbers.
GasSpectrum GasSpectrumFor(const GasConditions& conditions) {
    CheckGasConditions(conditions);
    const double p = conditions.dryPressure_hPa;
    const double e =
        WaterVapourPressure_hPa(conditions.waterVapourDensity_gm3, conditions.temperature_K);
    // For example, T = 300 K gives θ = 1, which makes every exp(c2·(1 − θ)) factor equal to 1.
    const double theta = 300.0 / conditions.temperature_K;  // θ, equation (3)

    GasSpectrum spectrum{};
    for (int i = 0; i < kOxygenLineCount; ++i) {
        const LineRow& a = kOxygenTable[i];
        // Equations (3), (6a), (6b) and (7).
        const double strength =
            a.c1 * 1e-7 * p * std::pow(theta, 3.0) * std::exp(a.c2 * (1.0 - theta));
        // Every oxygen row has a4 = 0, so the pressure exponent is 0.8 throughout.
        const double width = a.c3 * 1e-4 * (p * std::pow(theta, 0.8 - a.c4) + 1.1 * e * theta);
        // The Zeeman term adds 2.25e-6 GHz² under the root, which keeps the width at or above
        // 1.5e-3 GHz even at very low pressure.
        const double zeeman = std::sqrt(width * width + 2.25e-6);
        // Rows 39 to 44 have a5 = a6 = 0, so their δ is 0.
        const double interference = (a.c5 + a.c6 * theta) * 1e-4 * (p + e) * std::pow(theta, 0.8);
        spectrum.oxygen[i] = {a.f0, strength, zeeman, interference};
    }
    // Water-vapour line strengths are proportional to e. As ρ tends to 0, these lines vanish,
    // while the oxygen lines still carry e inside their widths and δ.
    for (int i = 0; i < kWaterVapourLineCount; ++i) {
        const LineRow& b = kWaterVapourTable[i];
        // Equations (3), (6a), (6b) and (7): no interference correction for water vapour.
        const double strength =
            b.c1 * 1e-1 * e * std::pow(theta, 3.5) * std::exp(b.c2 * (1.0 - theta));
        const double width =
            b.c3 * 1e-4 * (p * std::pow(theta, b.c4) + b.c5 * e * std::pow(theta, b.c6));
        // The Doppler term depends on the line centre and on θ, so high-frequency lines such as
        // the 1780 GHz row widen most at high temperatures.
        const double doppler =
            0.535 * width + std::sqrt(0.217 * width * width + 2.1316e-12 * b.f0 * b.f0 / theta);
        // δ is 0 for every water-vapour line, so LineShape reduces to the plain two-term shape.
        spectrum.waterVapour[i] = {b.f0, strength, doppler, 0.0};
    }
    // Equations (8) and (9).
    spectrum.continuumWidth_GHz = 5.6e-4 * (p + e) * std::pow(theta, 0.8);
    // These two factors carry the condition-only parts of equation (8). SpecificGasAttenuation
    // supplies the frequency terms.
    spectrum.debyeFactor = p * theta * theta * 6.14e-5;
    spectrum.nitrogenFactor = p * theta * theta * 1.4e-12 * p * std::pow(theta, 1.5);
    return spectrum;
}

// Only the frequency is checked here. The spectrum is taken as built by GasSpectrumFor.
GasAttenuation SpecificGasAttenuation(const GasSpectrum& spectrum, double frequency_GHz) {
    CheckFrequency_GHz(frequency_GHz);
    const double f = frequency_GHz;
    const double d = spectrum.continuumWidth_GHz;
    // The Debye term falls off as 1/(1 + (f/d)²), and the nitrogen term is divided by 1 +
    // 1.9e-5·f^1.5.
    const double ratio = f / d;
    // N''_D(f), equation (8): the Debye spectrum of oxygen and the nitrogen term.
    const double dryContinuum = f * (spectrum.debyeFactor / (d * (1.0 + ratio * ratio)) +
                                     spectrum.nitrogenFactor / (1.0 + 1.9e-5 * f * std::sqrt(f)));
    // The dry continuum is counted with oxygen, so γo includes the nitrogen term and γw holds the
    // water-vapour lines alone.
    const double oxygen = LineSum(spectrum.oxygen, f) + dryContinuum;
    const double waterVapour = LineSum(spectrum.waterVapour, f);
    // γ = 0.1820·f·N''. For example, N'' = 1 at f = 10 GHz gives 1.82 dB/km.
    return {kAttenuationFactor * f * oxygen, kAttenuationFactor * f * waterVapour};
}

// Checks the frequency before the conditions, so a bad frequency is reported even when the
// conditions are also bad. This overload rebuilds the whole spectrum on every call.
GasAttenuation SpecificGasAttenuation(const GasConditions& conditions, double frequency_GHz) {
    CheckFrequency_GHz(frequency_GHz);
    return SpecificGasAttenuation(GasSpectrumFor(conditions), frequency_GHz);
}

// Only the distance is checked. The specific attenuation is used as given, and 0 km gives 0 dB.
// For example, 0.01 dB/km over 20 km gives 0.2 dB.
double GasPathAttenuation_dB(double specificAttenuation_dBkm, double distance_km) {
    RequirePropagationInput(std::isfinite(distance_km) && distance_km >= 0.0,
                            PropagationInput::PathLength,
                            "the path length must be a finite number of km, 0 or more");
    return specificAttenuation_dBkm * distance_km;
}

}  // namespace zantrix
