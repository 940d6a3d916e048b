// SPDX-License-Identifier: GPL-3.0-or-later
#include "propagation/propagation_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "propagation/p530_18_rain.h"
#include "propagation/p676_13_gases.h"
#include "propagation/p835_6_atmosphere.h"
#include "propagation/p838_3_rain_coefficients.h"

namespace zantrix {
namespace {

// NaN fails every ordered comparison, so each range check written as a pair of >= and <= refuses
// it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each case holds a call that must throw, the input the error must name, and a substring the
// message must contain.
struct RefusalCase {
    const char* name;
    std::function<void()> call;
    PropagationInput input;
    const char* range;  // what the message says is taken
};

// This makes gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// The fields are dry pressure (hPa), temperature (K) and water vapour density (g/m³), as the With
// cases below show by the input each one refuses.
const GasConditions kStandard{1013.25, 288.15, 7.5};

GasConditions With(double p, double t, double rho) {
    return {p, t, rho};
}

// The result is dropped so that each lambda fits std::function<void()>. Arguments are frequency,
// path length, rain rate, tilt, elevation and time percentage.
void Rain(double f, double d, double r, double tilt, double elevation, double percent) {
    TerrestrialRainAttenuation(f, d, r, tilt, elevation, percent);
}

// Values just past each end, such as 0.999 and 1000.001 GHz or 0.0009 %, show that a bound is
// refused only once it is crossed. The NaN cases show the comparisons refuse NaN.
const RefusalCase kRefusals[] = {
    {"GasFrequencyBelow1GHz", [] { SpecificGasAttenuation(kStandard, 0.999); },
     PropagationInput::Frequency, "from 1 GHz to 1000 GHz"},
    {"GasFrequencyAbove1000GHz", [] { SpecificGasAttenuation(kStandard, 1000.001); },
     PropagationInput::Frequency, "from 1 GHz to 1000 GHz"},
    {"GasFrequencyNaN", [] { SpecificGasAttenuation(kStandard, kNaN); },
     PropagationInput::Frequency, "from 1 GHz to 1000 GHz"},
    {"DryPressureZero", [] { GasSpectrumFor(With(0, 288, 7.5)); }, PropagationInput::DryPressure,
     "above 0"},
    {"DryPressureInfinite", [] { GasSpectrumFor(With(kInf, 288, 7.5)); },
     PropagationInput::DryPressure, "above 0"},
    {"TemperatureNegative", [] { GasSpectrumFor(With(1013, -1, 7.5)); },
     PropagationInput::Temperature, "above 0"},
    {"TemperatureNaN", [] { GasSpectrumFor(With(1013, kNaN, 7.5)); }, PropagationInput::Temperature,
     "above 0"},
    {"WaterVapourZero", [] { GasSpectrumFor(With(1013, 288, 0)); },
     PropagationInput::WaterVapourDensity, "above 0"},
    {"WaterVapourNaN", [] { GasSpectrumFor(With(1013, 288, kNaN)); },
     PropagationInput::WaterVapourDensity, "above 0"},
    {"GasPathNegative", [] { GasPathAttenuation_dB(0.1, -1); }, PropagationInput::PathLength,
     "0 or more"},
    {"AltitudeBelow0", [] { MeanAnnualGlobalAtmosphere(-0.001); }, PropagationInput::Altitude,
     "from 0 km to 100 km"},
    {"AltitudeAbove100km", [] { MeanAnnualGlobalAtmosphere(100.001); }, PropagationInput::Altitude,
     "from 0 km to 100 km"},
    {"AltitudeNaN", [] { MeanAnnualGlobalAtmosphere(kNaN); }, PropagationInput::Altitude,
     "from 0 km to 100 km"},
    {"RainFrequencyBelow1GHz", [] { RainCoefficientsAt(0.5); }, PropagationInput::Frequency,
     "from 1 GHz to 1000 GHz"},
    {"RainFrequencyAbove1000GHz", [] { Rain(1001, 10, 42, 45, 0, 0.01); },
     PropagationInput::Frequency, "from 1 GHz to 1000 GHz"},
    {"RainRateNegative", [] { Rain(23, 10, -1, 45, 0, 0.01); }, PropagationInput::RainRate,
     "0 or more"},
    {"RainRateInfinite", [] { Rain(23, 10, kInf, 45, 0, 0.01); }, PropagationInput::RainRate,
     "0 or more"},
    {"TiltNaN", [] { Rain(23, 10, 42, kNaN, 0, 0.01); }, PropagationInput::PolarisationTilt,
     "finite number of degrees"},
    {"ElevationAbove90", [] { Rain(23, 10, 42, 45, 90.5, 0.01); }, PropagationInput::PathElevation,
     "from -90° to 90°"},
    {"RainPathNaN", [] { Rain(23, kNaN, 42, 45, 0, 0.01); }, PropagationInput::PathLength,
     "0 or more"},
    {"TimeBelow0Point001", [] { Rain(23, 10, 42, 45, 0, 0.0009); },
     PropagationInput::TimePercentage, "from 0.001 % to 1 %"},
    {"TimeAbove1", [] { Rain(23, 10, 42, 45, 0, 1.01); }, PropagationInput::TimePercentage,
     "from 0.001 % to 1 %"},
    {"TimeNaN", [] { Rain(23, 10, 42, 45, 0, kNaN); }, PropagationInput::TimePercentage,
     "from 0.001 % to 1 %"},
};

class PropagationRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Each refusal names the input and, in its message, the range it takes; it is an invalid
// argument of the one failure type, so that the window's error trap shows it.
TEST_P(PropagationRefusals, NameTheInputAndItsRange) {
    const RefusalCase& c = GetParam();
    // If the call returns, FAIL records it. If it throws any other type, the exception leaves the
    // test body and gtest reports that as a failure.
    try {
        c.call();
        FAIL() << "not refused";
    } catch (const PropagationInputError& error) {
        EXPECT_EQ(error.Input(), c.input);
        EXPECT_EQ(error.Kind(), FailureKind::InvalidArgument);
        // Only the range substring is matched, so the wording around it may change.
        EXPECT_NE(error.Description().find(c.range), std::string::npos) << error.Description();
    }
}

// Case names become test names, so they must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(OutOfRange, PropagationRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return info.param.name; });

// The ends of every range are taken.
TEST(PropagationInputs, TheEndsOfEachRangeAreTaken) {
    // The ends themselves are taken, because every check uses inclusive comparisons.
    EXPECT_NO_THROW(SpecificGasAttenuation(kStandard, 1.0));
    EXPECT_NO_THROW(SpecificGasAttenuation(kStandard, 1000.0));
    EXPECT_NO_THROW(MeanAnnualGlobalAtmosphere(0.0));
    EXPECT_NO_THROW(MeanAnnualGlobalAtmosphere(100.0));
    // One call tests the lower ends of frequency, elevation and time percentage together. The next
    // call tests their upper ends.
    EXPECT_NO_THROW(Rain(1.0, 10, 42, 45, -90, 0.001));
    EXPECT_NO_THROW(Rain(1000.0, 10, 42, 45, 90, 1.0));
}

}  // namespace
}  // namespace zantrix
