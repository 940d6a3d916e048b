// SPDX-License-Identifier: GPL-3.0-or-later
#include "propagation/p676_13_gases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "propagation/propagation_input.h"
#include "propagation/tests/validation_table.h"

namespace zantrix {
namespace {

using testing::ReadValidationTable;
using testing::RelativeDifference;

// Study Group 3's values of γo, γw and γ for 1 to 350 GHz in steps of 1 GHz: the oxygen complex
// at 50–70 GHz, the lines at 22, 60, 118, 183 and 325 GHz, and the continuum between them.
TEST(P676Gases, AgreesWithTheValidationWorkbook) {
    const auto rows = ReadValidationTable("p676_13_spatt_validation.csv");
    ASSERT_EQ(rows.size(), 350u);
    double largest = 0.0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 8u);
        const double f = row[0];
        const GasConditions conditions{row[1], row[3], row[4]};
        SCOPED_TRACE(f);
        EXPECT_LE(RelativeDifference(WaterVapourPressure_hPa(row[4], row[3]), row[2]), 1e-14);
        const GasAttenuation gamma = SpecificGasAttenuation(conditions, f);
        for (const auto& [actual, expected] :
             {std::pair{gamma.oxygen_dBkm, row[5]}, std::pair{gamma.waterVapour_dBkm, row[6]},
              std::pair{gamma.Total_dBkm(), row[7]}}) {
            const double difference = RelativeDifference(actual, expected);
            EXPECT_LE(difference, 1e-9) << actual << " vs " << expected;
            largest = std::max(largest, difference);
        }
    }
    std::cout << "largest relative difference from the workbook: " << largest << "\n";
    ::testing::Test::RecordProperty("largest_relative_difference", std::to_string(largest));
}

// One spectrum serves a whole sweep: the figures equal those worked out afresh.
TEST(P676Gases, ASpectrumGivesWhatTheConditionsGive) {
    const GasConditions conditions{600.0, 250.0, 2.0};
    const GasSpectrum spectrum = GasSpectrumFor(conditions);
    for (const double f : {1.0, 22.235, 60.0, 118.75, 557.0, 1000.0}) {
        const GasAttenuation a = SpecificGasAttenuation(spectrum, f);
        const GasAttenuation b = SpecificGasAttenuation(conditions, f);
        EXPECT_EQ(a.oxygen_dBkm, b.oxygen_dBkm) << f;
        EXPECT_EQ(a.waterVapour_dBkm, b.waterVapour_dBkm) << f;
    }
}

// Beyond the workbook's 350 GHz: the lines up to 1000 GHz are in the sum (the 557 GHz water line
// stands far above its wings, the 834 GHz oxygen line above the oxygen continuum), and the
// attenuation stays finite and positive at both ends of the range.
TEST(P676Gases, LinesAbove350GHzAreInTheSum) {
    const GasConditions standard{1013.25, 288.15, 7.5};
    const auto at = [&](double f) { return SpecificGasAttenuation(standard, f); };
    EXPECT_GT(at(556.936).waterVapour_dBkm, 10.0 * at(530.0).waterVapour_dBkm);
    EXPECT_GT(at(834.145546).oxygen_dBkm, 1.5 * at(800.0).oxygen_dBkm);
    for (const double f : {1.0, 1000.0}) {
        EXPECT_GT(at(f).oxygen_dBkm, 0.0);
        EXPECT_GT(at(f).waterVapour_dBkm, 0.0);
        EXPECT_TRUE(std::isfinite(at(f).Total_dBkm()));
    }
}

TEST(P676Gases, PathAttenuationIsGammaTimesDistance) {
    EXPECT_DOUBLE_EQ(GasPathAttenuation_dB(0.2, 10.0), 2.0);
    EXPECT_EQ(GasPathAttenuation_dB(0.2, 0.0), 0.0);
}

}  // namespace
}  // namespace zantrix
