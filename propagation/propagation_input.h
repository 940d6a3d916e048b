// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "numeric/arithmetic_failure.h"

namespace zantrix {

// The inputs of the propagation methods, each named by the refusal of a value outside the range
// its Recommendation takes.
enum class PropagationInput {
    Frequency,           // GHz
    DryPressure,         // hPa
    TotalPressure,       // hPa
    Temperature,         // K
    WaterVapourDensity,  // g/m³
    Altitude,            // km
    PathLength,          // km
    RainRate,            // mm/h
    PolarisationTilt,    // degrees
    PathElevation,       // degrees
    TimePercentage,      // %
};

// A refused propagation input. Like a refused budget input it is an ArithmeticFailure (an invalid
// argument), so that the window's one error trap shows its message, which names the range taken;
// a command line catches it first and reports a usage error for the option that Input() names.
class PropagationInputError : public ArithmeticFailure {
  public:
    PropagationInputError(PropagationInput input, const std::string& message);
    PropagationInput Input() const noexcept { return input_; }

  private:
    PropagationInput input_;
};

// Raises PropagationInputError with `message` unless `valid`.
void RequirePropagationInput(bool valid, PropagationInput input, const char* message);

// The frequency range of P.676 Annex 1 and of P.838: 1 to 1000 GHz.
inline constexpr double kMinimumFrequency_GHz = 1.0;
inline constexpr double kMaximumFrequency_GHz = 1000.0;

// Refuses a frequency that is not a finite number within 1–1000 GHz.
void CheckFrequency_GHz(double frequency_GHz);

}  // namespace zantrix
