// SPDX-License-Identifier: GPL-3.0-or-later
#include "propagation/p838_3_rain_coefficients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "propagation/tests/validation_table.h"

namespace zantrix {
namespace {

using testing::ReadValidationTable;
using testing::RelativeDifference;

// Study Group 3's 16 cases: 14.25 and 29 GHz, elevations from 20° to 86°, tilts 0° and 90°.
TEST(P838RainCoefficients, AgreeWithTheValidationWorkbook) {
    // Each row holds frequency, elevation, tilt, rain rate, kH, kV, αH, αV, k, α and γR, in that
    // order.
    const auto rows = ReadValidationTable("p838_3_spatt_validation.csv");
    ASSERT_EQ(rows.size(), 16u);
    double largest = 0.0;
    // The lambda keeps the largest difference over all seven quantities of every row, which is
    // printed at the end.
    const auto expect = [&](double actual, double expected, const char* what) {
        const double difference = RelativeDifference(actual, expected);
        EXPECT_LE(difference, 1e-9) << what << ": " << actual << " vs " << expected;
        largest = std::max(largest, difference);
    };
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 11u);
        SCOPED_TRACE(::testing::Message()
                     << row[0] << " GHz, " << row[1] << "°, " << row[2] << "°");
        const RainCoefficients c = RainCoefficientsAt(row[0]);
        expect(c.kH, row[4], "kH");
        expect(c.kV, row[5], "kV");
        expect(c.alphaH, row[6], "αH");
        expect(c.alphaV, row[7], "αV");
        // Tilt is row[2] and elevation row[1]; RainPowerLawFor takes tilt before elevation.
        const RainPowerLaw law = RainPowerLawFor(c, row[2], row[1]);
        expect(law.k, row[8], "k");
        expect(law.alpha, row[9], "α");
        expect(RainSpecificAttenuation_dBkm(law, row[3]), row[10], "γR");
    }
    std::cout << "largest relative difference from the workbook: " << largest << "\n";
}

// On a horizontal path the tilts 0° and 90° give the coefficients of H and V, and the circular
// tilt of 45° their mean k and the k-weighted mean α.
TEST(P838RainCoefficients, TiltSelectsThePolarisation) {
    const RainCoefficients c = RainCoefficientsAt(23.0);
    const RainPowerLaw h = RainPowerLawFor(c, 0.0, 0.0);
    const RainPowerLaw v = RainPowerLawFor(c, 90.0, 0.0);
    const RainPowerLaw circular = RainPowerLawFor(c, kCircularTilt_deg, 0.0);
    // With θ = 0 and τ = 0 the weight is 1, so k reduces to kH. DOUBLE_EQ leaves room for the
    // rounding of the cosines.
    EXPECT_DOUBLE_EQ(h.k, c.kH);
    EXPECT_DOUBLE_EQ(h.alpha, c.alphaH);
    EXPECT_DOUBLE_EQ(v.k, c.kV);
    EXPECT_DOUBLE_EQ(v.alpha, c.alphaV);
    // At 45° the double cos(π/2) is about 6.1e-17, not 0, so the result only nearly equals the
    // plain mean.
    EXPECT_DOUBLE_EQ(circular.k, (c.kH + c.kV) / 2);
    EXPECT_DOUBLE_EQ(circular.alpha, (c.kH * c.alphaH + c.kV * c.alphaV) / (c.kH + c.kV));
}

TEST(P838RainCoefficients, NoRainNoAttenuation) {
    // With no rain, 0^α is 0 for a positive α.
    EXPECT_EQ(RainSpecificAttenuation_dBkm(RainPowerLawFor(RainCoefficientsAt(30.0), 45, 0), 0.0),
              0.0);
}

}  // namespace
}  // namespace zantrix
