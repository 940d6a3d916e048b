// SPDX-License-Identifier: GPL-3.0-or-later
#include "propagation/p835_6_atmosphere.h"

#include <gtest/gtest.h>

#include "propagation/tests/validation_table.h"

namespace zantrix {
namespace {

using testing::RelativeDifference;

struct AtmosphereCase {
    const char* name;
    double altitude_km;
    double temperature_K, pressure_hPa, density_gm3, vapour_hPa;
};

void PrintTo(const AtmosphereCase& c, std::ostream* os) {
    *os << c.name;
}

// One altitude in each layer, worked from the Recommendation's equations with h' = 6356.766·h/
// (6356.766 + h), ρ = 7.5·exp(-h/2), e = ρ·T/216.7, and e held at 2e-6·P (ρ = e·216.7/T) where
// it would fall below that:
//
// | h (km) | h' (km)     | T (K)                               | P (hPa) | ρ (g/m³) e (hPa)       |
// |--------|-------------|-------------------------------------|----------------------------------------------------|------------------------|
// | 5      | 4.996070274 | 288.15 - 6.5·h' = 255.6755432       | 1013.25·(288.15/T)^(-34.1632/6.5)
// = 540.4828091    | 0.6156374897, 0.7263657111 | | 15     | 14.96468797 | 216.65 |
// 226.3226·exp(-34.1632·(h'-11)/216.65) = 121.1192944 | 0.004148132776, 0.004147175662 | | 25
// | 24.90206473 | 216.65 + (h'-20) = 221.5520647      | 54.74980·(216.65/T)^34.1632 = 25.49265217
// | held: e = 5.098530435e-05 | | 40     | 39.74987361 | 228.65 + 2.8·(h'-32) = 250.3496461
// | 8.680422·(228.65/T)^(34.1632/2.8) = 2.871516855    | held: e = 5.743033709e-06 | | 49
// | 48.62518144 | 270.65                              | 1.109106·exp(-34.1632·(h'-47)/270.65) =
// 0.9034028816 | held: e = 1.806805763e-06 | | 60     | 59.43896972 | 270.65 - 2.8·(h'-51) =
// 247.0208848  | 0.6694167·(270.65/T)^(-34.1632/2.8) = 0.2195957986 | held: e = 4.391915972e-07 |
// | 80     | 79.00571187 | 214.65 - 2.0·(h'-71) = 198.6385763  | 0.03956649·(214.65/T)^(-34.1632/2)
// = 0.01052534134 | held: e = 2.105068268e-08 | | 88     | —           | 186.8673 | exp(95.571899
// - 4.011801·h + 6.424731e-2·h² - 4.789660e-4·h³ + 1.340543e-6·h⁴) = 0.002617340341 | held: e
// = 5.234680681e-09 | | 95     | —           | 263.1905 - 76.3232·sqrt(1 - ((h-91)/19.9429)²) =
// 188.4182764 | the same polynomial = 0.0007596655323 | held: e = 1.519331065e-09 |
//
// At 25 km, for instance, 7.5·exp(-12.5) = 2.7947e-05 g/m³ would give e = 2.857e-05 hPa, below
// 2e-6·25.4927 = 5.0985e-05 hPa: e is held there and ρ = 5.0985e-05·216.7/221.552 = 4.98687e-05.
const AtmosphereCase kAltitudes[] = {
    {"Troposphere5km", 5, 255.67554322180348, 540.482809123109, 0.615637489679241,
     0.7263657111280453},
    {"Tropopause15km", 15, 216.65, 121.1192943739718, 0.0041481327761087525, 0.0041471756619472135},
    {"Stratosphere25km", 25, 221.55206472628424, 25.492652174567194, 4.986870903734195e-05,
     5.098530434913438e-05},
    {"Stratosphere40km", 40, 250.34964610242113, 2.871516854550676, 4.971109103358254e-06,
     5.743033709101352e-06},
    {"Stratopause49km", 49, 270.65, 0.903402881608236, 1.446646254901199e-06,
     1.806805763216472e-06},
    {"Mesosphere60km", 60, 247.02088477279676, 0.21959579859019995, 3.8528248004831684e-07,
     4.391915971803999e-07},
    {"Mesosphere80km", 80, 198.63857625086885, 0.010525341342482796, 2.2964738390346227e-08,
     2.1050682684965593e-08},
    {"Isothermal88km", 88, 186.8673, 0.002617340340687513, 6.070378839176079e-09,
     5.234680681375026e-09},
    {"Thermosphere95km", 95, 188.41827640311323, 0.0007596655323041114, 1.7473837888008716e-09,
     1.5193310646082227e-09},
};

class AtmosphereLayers : public ::testing::TestWithParam<AtmosphereCase> {};

TEST_P(AtmosphereLayers, MatchTheEquationsWorkedByHand) {
    const AtmosphereCase& c = GetParam();
    const ReferenceAtmosphere a = MeanAnnualGlobalAtmosphere(c.altitude_km);
    EXPECT_LE(RelativeDifference(a.temperature_K, c.temperature_K), 1e-12);
    EXPECT_LE(RelativeDifference(a.totalPressure_hPa, c.pressure_hPa), 1e-12);
    EXPECT_LE(RelativeDifference(a.waterVapourDensity_gm3, c.density_gm3), 1e-12);
    EXPECT_LE(RelativeDifference(a.waterVapourPressure_hPa, c.vapour_hPa), 1e-12);
    EXPECT_LE(RelativeDifference(a.dryPressure_hPa, c.pressure_hPa - c.vapour_hPa), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(OneInEachLayer, AtmosphereLayers, ::testing::ValuesIn(kAltitudes),
                         [](const auto& info) { return info.param.name; });

// At sea level the standard atmosphere: 288.15 K, 1013.25 hPa and 7.5 g/m³.
TEST(ReferenceAtmosphere, SeaLevelIsTheStandardState) {
    const ReferenceAtmosphere a = MeanAnnualGlobalAtmosphere(0.0);
    EXPECT_EQ(a.temperature_K, 288.15);
    EXPECT_EQ(a.totalPressure_hPa, 1013.25);
    EXPECT_EQ(a.waterVapourDensity_gm3, 7.5);
    EXPECT_DOUBLE_EQ(a.dryPressure_hPa, 1013.25 - 7.5 * 288.15 / 216.7);
}

// The layers meet: the Recommendation's rounded base pressures leave steps of at most two
// parts in 10^5 at each boundary, and the layers hand over to the formulas of geometric
// height at 86 km within 0.1 % (as the Recommendation's two fits meet there).
TEST(ReferenceAtmosphere, LayersMeetAtTheirBoundaries) {
    for (const double geopotential : {11.0, 20.0, 32.0, 47.0, 51.0, 71.0}) {
        const double h = GeometricHeight_km(geopotential);
        const ReferenceAtmosphere below = MeanAnnualGlobalAtmosphere(h * (1 - 1e-12));
        const ReferenceAtmosphere above = MeanAnnualGlobalAtmosphere(h * (1 + 1e-12));
        EXPECT_LE(RelativeDifference(above.temperature_K, below.temperature_K), 1e-9) << h;
        EXPECT_LE(RelativeDifference(above.totalPressure_hPa, below.totalPressure_hPa), 2e-5) << h;
    }
    const ReferenceAtmosphere below = MeanAnnualGlobalAtmosphere(86.0 - 1e-9);
    const ReferenceAtmosphere above = MeanAnnualGlobalAtmosphere(86.0);
    EXPECT_LE(RelativeDifference(above.temperature_K, below.temperature_K), 1e-3);
    EXPECT_LE(RelativeDifference(above.totalPressure_hPa, below.totalPressure_hPa), 1e-3);
}

TEST(ReferenceAtmosphere, GeometricAndGeopotentialHeightsRoundTrip) {
    for (const double h : {0.0, 1.0, 11.0, 50.0, 86.0, 100.0}) {
        EXPECT_NEAR(GeometricHeight_km(GeopotentialHeight_km(h)), h, 1e-12);
    }
    EXPECT_NEAR(GeopotentialHeight_km(86.0), 84.852, 1e-4);
}

}  // namespace
}  // namespace zantrix
